/*
 * Creates, shows, moves and destroys windows, keeping each record, its Frame and Surface widgets
 * and the messages to its procedure in step. Calls from the program change the record and then
 * carry the change to the widgets. Changes made on the desktop arrive through adoptDesktopGeometry
 * and adoptDesktopState, which update the record and post messages. A sent message runs a window
 * procedure that may destroy the window, so code that follows one goes back to the handle and
 * looks the record up again.
 */
#include "platform/window.h"

#include "platform/core/frame.h"
#include "platform/core/lifecycle.h"
#include "platform/core/surface.h"
#include "platform/core/text_codec.h"
#include "platform/core/window_class.h"
#include "platform/core/window_geometry.h"
#include "platform/core/window_scroll_bars.h"
#include "platform/menus/table.h"
#include "platform/messages.h"
#include "platform/paint.h"
#include "platform/queue.h"
#include "platform/system.h"

#include <algorithm>

namespace plat {

namespace {

bool isChildStyle(uint32_t style) { return (style & ws::child) != 0; }

// Where a top-level window goes when its creator lets the platform choose.
Rect placeTopLevel(int x, int y, int width, int height) {
    int screenW = getSystemMetrics(SystemMetric::CxScreen);
    int screenH = getSystemMetrics(SystemMetric::CyScreen);
    // One defaulted coordinate replaces both, and likewise for the size below. On an 800 by 600
    // screen a defaulted size becomes 600 by 450.
    if (x == kUseDefault || y == kUseDefault) {
        x = 32;
        y = 32;
    }
    if (width == kUseDefault || height == kUseDefault) {
        width = screenW * 3 / 4;
        height = screenH * 3 / 4;
    }
    return Rect{x, y, x + width, y + height};
}

// The frame of a window with a parent sits inside the parent's client widget, so the parent's
// widgets must exist first. Geometry comes last because it needs the frame, client and scroll bars
// in place.
void buildWidgets(WindowRecord& w) {
    QWidget* parentWidget = nullptr;
    if (WindowRecord* p = windowRecord(w.parent)) parentWidget = p->client;
    w.frame = new Frame(w.hwnd, parentWidget);
    if (!parentWidget) w.frame->setWindowTitle(textFromProgram(w.text.c_str()));
    w.client = new Surface(w.hwnd, w.frame);
    w.client->show();
    createScrollBars(w.hwnd);
    applyGeometry(w);
}

void sendSizeAndMove(WindowRecord& w) {
    Rect client = getClientRect(w.hwnd);
    WParam kind = w.iconic ? sizekind::minimized : w.zoomed ? sizekind::maximized : sizekind::restored;
    // The handle is copied out because the size handler may destroy the window and w with it; the
    // move is sent only if the record is still found.
    Hwnd h = w.hwnd;
    if (w.iconic) invalidateRect(h, nullptr, true); // the icon is painted anew
    sendMessage(h, wm::size, kind, LParam(makeLong(uint16_t(client.width()), uint16_t(client.height()))));
    if (WindowRecord* again = windowRecord(h)) {
        // The move message carries the client area's corner, not the frame's: a left edge of 100
        // with a border of 4 reports 104.
        int b = borderWidth(*again);
        sendMessage(h, wm::move, 0, LParam(makeLong(uint16_t(again->rect.left + b), uint16_t(again->rect.top + b))));
    }
}

// Invalidates what a change of client size needs redrawn: everything for classes that
// redraw on resizing, else the newly uncovered strips.
void invalidateAfterResize(WindowRecord& w, QSize before, QSize after) {
    // Width and height are judged separately: a class with only cs::hRedraw is redrawn whole when
    // the width changes, but gets just a strip when only the height grows.
    uint32_t classStyle = w.windowClass ? w.windowClass->style : 0;
    bool whole = (after.width() != before.width() && (classStyle & cs::hRedraw)) ||
        (after.height() != before.height() && (classStyle & cs::vRedraw));
    if (whole) {
        invalidateRect(w.hwnd, nullptr, true);
        return;
    }
    // Growing from 100x50 to 120x60 invalidates x 100 to 120 over the full height and y 50 to 60
    // over the full width; the overlapping corner does no harm. Shrinking uncovers nothing and
    // invalidates nothing.
    if (after.width() > before.width()) {
        Rect strip{before.width(), 0, after.width(), after.height()};
        invalidateRect(w.hwnd, &strip, true);
    }
    if (after.height() > before.height()) {
        Rect strip{0, before.height(), after.width(), after.height()};
        invalidateRect(w.hwnd, &strip, true);
    }
}

// Tears down a window and its descendants. The parent gets wm::destroy before its children do,
// while they still exist; the records go in the opposite order, children first.
void destroyTree(Hwnd hwnd) {
    WindowRecord* w = windowRecord(hwnd);
    if (!w || w->destroying) return;
    // Set before any message goes out, so a handler that destroys the same window again returns at
    // the check above instead of starting a second teardown.
    w->destroying = true;
    if (w->visible && w->frame) w->frame->hide();
    sendMessage(hwnd, wm::destroy, 0, 0);
    w = windowRecord(hwnd);
    // Works on a copy, since each child removes itself from this window's list as it goes.
    std::vector<Hwnd> children = w->children;
    for (Hwnd c : children) destroyTree(c);
    forgetFocusOf(hwnd);
    forgetTimersOf(hwnd);
    forgetMessagesFor(hwnd);
    forgetCaretOf(hwnd);
    destroyMenuOf(hwnd);
    if (WindowRecord* p = windowRecord(w->parent)) std::erase(p->children, hwnd);
    // The widgets go at the toolkit's next turn (this may run inside one of their events);
    // until then they answer to no window.
    if (w->client) w->client->detach();
    if (auto* frame = static_cast<Frame*>(w->frame.data())) {
        frame->detach();
        frame->hide();
        // Unhooked from the parent's client widget, so that deleting the parent's widgets does not
        // depend on this one.
        if (!w->topLevel()) frame->setParent(nullptr);
        frame->deleteLater();
    }
    // Must come last: the steps above still read the record through w.
    deleteWindowRecord(hwnd);
}

bool activatingShow(ShowCommand c) {
    return c == ShowCommand::ShowNormal || c == ShowCommand::ShowMaximized || c == ShowCommand::Show ||
        c == ShowCommand::Restore || c == ShowCommand::ShowMinimized;
}

} // namespace

// Returns Hwnd::None for an unknown class, a child style without a live parent, or a window
// refused or destroyed during creation. The order matters: the record is filled and joined to its
// parent, then the widgets and menu are made, and only then does wm::create reach the procedure,
// which can therefore already use the window.
Hwnd createWindow(const char* className, const char* title, uint32_t style, int x, int y, int width, int height,
                  Hwnd parent, unsigned id, HInstance instance, LParam createParam) {
    WindowClassRecord* cls = findWindowClass(className);
    if (!cls) return Hwnd::None;
    if (isChildStyle(style) && !windowRecord(parent)) return Hwnd::None;
    WindowRecord* w = newWindowRecord();
    if (!w) return Hwnd::None;
    Hwnd hwnd = w->hwnd;
    w->windowClass = cls;
    w->proc = cls->proc;
    w->style = style;
    w->id = id;
    w->instance = instance;
    // A window without the child style may name a parent that does not exist; it is then created
    // with none.
    w->parent = windowRecord(parent) ? parent : Hwnd::None;
    w->text = title ? title : "";
    w->enabled = !(style & ws::disabled);
    if (isChildStyle(style)) {
        w->rect = Rect{x, y, x + width, y + height};
    } else {
        w->rect = placeTopLevel(x, y, width, height);
        w->iconic = (style & ws::minimize) != 0;
        // Minimize wins when both style bits are set, so a window is never created both iconic and
        // zoomed.
        w->zoomed = !w->iconic && (style & ws::maximize);
    }
    if (WindowRecord* p = windowRecord(w->parent)) p->children.push_back(hwnd);
    buildWidgets(*w);
    // A nonzero id overrides the menu named by the class.
    if (w->parent == Hwnd::None) attachMenuOnCreate(hwnd, instance, id ? id : cls->menuId);
    invalidateRect(hwnd, nullptr, true);

    // Carries the position and size as the caller gave them, so kUseDefault is passed on rather
    // than the place chosen. The text pointers refer to the record and the class, not to copies.
    CreateStruct cs{createParam, instance,        w->parent,        id, x, y, width, height,
                    style,       w->text.c_str(), cls->name.c_str()};
    // The procedure refuses creation by answering -1. If it destroyed the window itself, the
    // destroyWindow call finds no record and does nothing.
    if (sendMessage(hwnd, wm::create, 0, LParam(&cs)) == -1 || !windowRecord(hwnd)) {
        destroyWindow(hwnd);
        return Hwnd::None;
    }
    if (!(w = windowRecord(hwnd))) return Hwnd::None;
    sendSizeAndMove(*w);
    if (isWindow(hwnd) && (style & ws::visible)) showWindow(hwnd, ShowCommand::ShowNormal);
    // The size, move and show messages may also have ended the window, so the handle is checked
    // once more.
    return isWindow(hwnd) ? hwnd : Hwnd::None;
}

bool destroyWindow(Hwnd hwnd) {
    if (!windowRecord(hwnd)) return false;
    destroyTree(hwnd);
    return true;
}

// Returns whether the window was visible before, not whether the call succeeded; an unknown window
// also gives false.
bool showWindow(Hwnd hwnd, ShowCommand command) {
    WindowRecord* w = windowRecord(hwnd);
    if (!w) return false;
    bool wasVisible = w->visible;
    bool topLevel = w->topLevel();
    bool wasIconic = w->iconic, wasZoomed = w->zoomed;
    switch (command) {
    case ShowCommand::Hide: w->visible = false; break;
    case ShowCommand::ShowMinimized:
    case ShowCommand::Minimize:
    case ShowCommand::ShowMinNoActive:
        w->visible = true;
        // Only top-level windows become iconic or zoomed; for a child these commands merely show
        // it.
        w->iconic = topLevel;
        w->zoomed = false;
        break;
    case ShowCommand::ShowMaximized:
        w->visible = true;
        w->iconic = false;
        w->zoomed = topLevel;
        break;
    case ShowCommand::ShowNormal:
    case ShowCommand::Restore:
        w->visible = true;
        w->iconic = w->zoomed = false;
        break;
    // These leave iconic and zoomed as they are, so a minimized window shown this way stays
    // minimized.
    case ShowCommand::ShowNoActivate:
    case ShowCommand::Show:
    case ShowCommand::ShowNa: w->visible = true; break;
    }
    // The style bit mirrors the visible flag and must change along with it.
    if (w->visible)
        w->style |= ws::visible;
    else
        w->style &= ~ws::visible;
    if (topLevel && w->frame) {
        if (!w->visible)
            w->frame->hide();
        else if (w->iconic)
            w->frame->showMinimized();
        else if (w->zoomed)
            w->frame->showMaximized();
        else
            w->frame->showNormal();
    } else if (w->frame) {
        w->frame->setVisible(w->visible);
    }
    if (wasVisible != w->visible) sendMessage(hwnd, wm::showWindow, w->visible, 0);
    // The frame's new geometry is taken over first, so that the size message reports the client
    // area of the new state.
    if ((w = windowRecord(hwnd)) && (wasIconic != w->iconic || wasZoomed != w->zoomed))
        adoptDesktopGeometry(hwnd), sendSizeAndMove(*w);
    if (topLevel && isWindow(hwnd) && w->visible && activatingShow(command)) activateWindow(hwnd);
    return wasVisible;
}

// Sends the paint message directly instead of leaving it to the queue, and only when something is
// invalid.
void updateWindow(Hwnd hwnd) {
    WindowRecord* w = windowRecord(hwnd);
    if (w && !w->invalid.isEmpty()) sendMessage(hwnd, wm::paint, 0, 0);
}

bool bringWindowToTop(Hwnd hwnd) {
    WindowRecord* w = windowRecord(hwnd);
    if (!w || !w->frame) return false;
    w->frame->raise();
    return true;
}

bool moveWindow(Hwnd hwnd, int x, int y, int width, int height, bool repaint) {
    WindowRecord* w = windowRecord(hwnd);
    if (!w) return false;
    Rect old = w->rect;
    // Measured before the rectangle changes; the comparison with the size afterwards decides on
    // redrawing and on the size message.
    QSize before = clientSizeOf(*w);
    w->rect = Rect{x, y, x + std::max(width, 0), y + std::max(height, 0)};
    applyGeometry(*w);
    QSize after = clientSizeOf(*w);
    if (repaint || after != before) invalidateAfterResize(*w, before, after);
    if (old.left != w->rect.left || old.top != w->rect.top) {
        int b = borderWidth(*w);
        sendMessage(hwnd, wm::move, 0, LParam(makeLong(uint16_t(x + b), uint16_t(y + b))));
    }
    // The move handler may have destroyed the window, hence the fresh lookup; the sizes were saved
    // beforehand.
    if ((w = windowRecord(hwnd)) && after != before)
        sendMessage(hwnd, wm::size, w->zoomed ? sizekind::maximized : sizekind::restored,
                    LParam(makeLong(uint16_t(after.width()), uint16_t(after.height()))));
    return true;
}

// Takes over a position or size the desktop gave the frame. It does nothing while
// applyingGeometry() holds, so that the platform's own changes to the widgets are not mistaken for
// the user's.
void adoptDesktopGeometry(Hwnd hwnd) {
    WindowRecord* w = windowRecord(hwnd);
    if (!w || !w->frame || applyingGeometry() || w->destroying) return;
    QRect g = w->frame->geometry();
    // QRect's right and bottom are inclusive while Rect's are not: left 10 and width 100 give
    // right() 109, stored as 110.
    Rect now{g.left(), g.top(), g.right() + 1, g.bottom() + 1};
    if (now == w->rect) return;
    bool moved = now.left != w->rect.left || now.top != w->rect.top;
    QSize before = clientSizeOf(*w);
    w->rect = now;
    applyGeometry(*w);
    QSize after = clientSizeOf(*w);
    if (after != before) invalidateAfterResize(*w, before, after);
    // Posted rather than sent, so the window procedure does not run inside the toolkit's event.
    if (moved) postMessage(hwnd, wm::move, 0, LParam(makeLong(uint16_t(now.left), uint16_t(now.top))));
    if (after != before)
        postMessage(hwnd, wm::size,
                    w->iconic       ? sizekind::minimized
                        : w->zoomed ? sizekind::maximized
                                    : sizekind::restored,
                    LParam(makeLong(uint16_t(after.width()), uint16_t(after.height()))));
}

// Records a minimize, maximize or restore made on the desktop. An unchanged state returns early,
// so changes showWindow has already recorded are not reported twice.
void adoptDesktopState(Hwnd hwnd, bool minimized, bool maximized) {
    WindowRecord* w = windowRecord(hwnd);
    if (!w || w->destroying || (w->iconic == minimized && w->zoomed == maximized)) return;
    w->iconic = minimized;
    // Minimized takes precedence, keeping the two flags exclusive.
    w->zoomed = !minimized && maximized;
    if (w->iconic) invalidateRect(hwnd, nullptr, true);
    Rect client = getClientRect(hwnd);
    postMessage(hwnd, wm::size,
                w->iconic       ? sizekind::minimized
                    : w->zoomed ? sizekind::maximized
                                : sizekind::restored,
                LParam(makeLong(uint16_t(client.width()), uint16_t(client.height()))));
}

} // namespace plat
