#pragma once
// The platform's record of one window, and the table that maps handles to records.
// Private to platform/.

#include "platform/types.h"

#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <map>
#include <string>
#include <vector>

class QScrollBar;

namespace plat {

class Surface;
struct WindowClassRecord;

struct ScrollBarState {
    QScrollBar* bar = nullptr;
    int minPos = 0;
    int maxPos = 100;
    int pos = 0;
};

struct WindowRecord {
    Hwnd hwnd = Hwnd::None;
    const WindowClassRecord* windowClass = nullptr;
    WindowProc proc = nullptr;
    uint32_t style = 0;
    unsigned id = 0;
    HInstance instance = HInstance::None;
    Hwnd parent = Hwnd::None;
    bool topLevel() const { return parent == Hwnd::None; }
    std::vector<Hwnd> children; // in creation order
    Rect rect; // outer rectangle: parent's client coordinates, or screen
    std::string text;
    bool visible = false;
    bool enabled = true;
    bool iconic = false;
    bool zoomed = false;
    bool destroying = false;
    std::map<int, LParam> extra; // per-window data by byte offset
    std::map<uint16_t, LParam> props;

    // Painting: the invalid area of the client, and whether it asks for an erase.
    QRegion invalid;
    bool eraseAsked = false;
    unsigned drawings = 0; // drawings shown on the client (for tests that want none)

    ScrollBarState scroll[2]; // horizontal, vertical

    QPointer<QWidget> frame; // outer widget (the Qt window of a top-level window)
    QPointer<Surface> client; // client area with the backing image
};

// A new record with a free handle (nullptr when every handle is taken), and its removal.
WindowRecord* newWindowRecord();
void deleteWindowRecord(Hwnd hwnd);
// The record of a live window, or nullptr.
WindowRecord* windowRecord(Hwnd hwnd);
// The window whose frame or client is widget (or one of its ancestors), Hwnd::None for none.
Hwnd hwndOfWidget(const QWidget* widget);
// The top-level window that hwnd is (or lies in).
Hwnd topLevelOf(Hwnd hwnd);
// Every live window, in creation order.
std::vector<Hwnd> liveWindows();

// What the default window procedure does with wm::setText: keep the text, show a title.
void storeWindowText(Hwnd hwnd, const char* text);

// Border width of a child's frame and the scroll bar thickness (the non-client metrics).
int borderWidth(const WindowRecord& w);
int scrollBarExtent();

// The backing image of a window's client area (nullptr for none).
QImage* backingImage(Hwnd hwnd);
// Shows the changed pixels of the backing image on screen.
void showBackingChange(Hwnd hwnd, const QRect& area);

} // namespace plat
