/*
 * Lets a test act as the user and see the result, all inside the program's own process. Input is
 * built as Qt events and sent straight to the widget behind a window handle, which windowRecord()
 * looks up; the messages that result wait in the queue until pumpUntil() or pumpPending()
 * dispatches them. A test therefore sends input, pumps, and then inspects windows, scroll bars or
 * pixels. A handle without a record makes the input calls do nothing and the queries return an
 * empty value or -1.
 */
#include "platform/testing.h"

#include "platform/core/surface.h"
#include "platform/core/text_codec.h"
#include "platform/core/window_record.h"
#include "platform/eventwait.h"
#include "platform/keyboard.h"
#include "platform/messages.h"
#include "platform/queue.h"
#include "platform/scroll_bars.h"
#include "platform/system.h"
#include "platform/window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <cstring>
#include <strings.h>

namespace plat::harness {

namespace {

// A parent is listed before its children and siblings keep their order, so findWindow() prefers an
// outer window to a matching one inside it.
void collect(Hwnd hwnd, std::vector<Hwnd>& out) {
    out.push_back(hwnd);
    for (Hwnd c = getFirstChild(hwnd); c != Hwnd::None; c = getNextSibling(c)) collect(c, out);
}

QWidget* keyboardWidget() {
    // Without a focused window the active one gets the keys; if that has no client widget either,
    // sendKey() drops the event.
    Hwnd target = getFocus() != Hwnd::None ? getFocus() : getActiveWindow();
    WindowRecord* w = windowRecord(target);
    return w ? static_cast<QWidget*>(w->client) : nullptr;
}

Qt::KeyboardModifiers qtModifiers(unsigned modifiers) {
    Qt::KeyboardModifiers m;
    if (modifiers & mod::shift) m |= Qt::ShiftModifier;
    if (modifiers & mod::control) m |= Qt::ControlModifier;
    if (modifiers & mod::alt) m |= Qt::AltModifier;
    return m;
}

// The toolkit key for a virtual key (the reverse of the platform's key table, for the keys tests type).
int qtKeyOf(uint16_t virtualKey) {
    // Qt's codes for digits and capital letters equal their ASCII values, as do these virtual
    // keys, so 'A' (65) needs no table.
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z')) return virtualKey;
    // Function keys run in sequence on both sides: vk::f1 + 3 becomes Qt::Key_F4.
    if (virtualKey >= vk::f1 && virtualKey < vk::f1 + 24) return Qt::Key_F1 + (virtualKey - vk::f1);
    switch (virtualKey) {
    case vk::back: return Qt::Key_Backspace;
    case vk::tab: return Qt::Key_Tab;
    case vk::enter: return Qt::Key_Return;
    case vk::shift: return Qt::Key_Shift;
    case vk::control: return Qt::Key_Control;
    case vk::alt: return Qt::Key_Alt;
    case vk::escape: return Qt::Key_Escape;
    case vk::space: return Qt::Key_Space;
    case vk::pageUp: return Qt::Key_PageUp;
    case vk::pageDown: return Qt::Key_PageDown;
    case vk::end: return Qt::Key_End;
    case vk::home: return Qt::Key_Home;
    case vk::left: return Qt::Key_Left;
    case vk::up: return Qt::Key_Up;
    case vk::right: return Qt::Key_Right;
    case vk::down: return Qt::Key_Down;
    case vk::insert: return Qt::Key_Insert;
    case vk::del: return Qt::Key_Delete;
    case vk::scrollLock: return Qt::Key_ScrollLock;
    // A key without an entry can still type, since the event carries its text separately;
    // typeText() relies on this for punctuation.
    default: return Qt::Key_unknown;
    }
}

void sendKey(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    // The target is looked up for each event, so if handling a press moves the focus, the release
    // goes to the newly focused widget.
    if (QWidget* target = keyboardWidget()) {
        QKeyEvent event(type, key, modifiers, text);
        QCoreApplication::sendEvent(target, &event);
    }
}

void holdModifiers(unsigned modifiers, QEvent::Type type) {
    const std::pair<unsigned, int> keys[] = {
        {mod::control, Qt::Key_Control}, {mod::shift, Qt::Key_Shift}, {mod::alt, Qt::Key_Alt}};
    for (const auto& [flag, key] : keys)
        if (modifiers & flag) sendKey(type, key, qtModifiers(modifiers), QString());
}

} // namespace

Hwnd findWindow(const char* className, const char* title) {
    for (Hwnd h : allWindows()) {
        char cls[64], text[256];
        getClassName(h, cls, sizeof cls);
        getWindowText(h, text, sizeof text);
        // The class matches in any letter case, the title only exactly.
        if (strcasecmp(cls, className) == 0 && (!title || std::strcmp(text, title) == 0)) return h;
    }
    return Hwnd::None;
}

std::vector<Hwnd> allWindows() {
    std::vector<Hwnd> out;
    for (Hwnd h = getFirstTopLevel(); h != Hwnd::None; h = getNextSibling(h)) collect(h, out);
    return out;
}

void typeKey(uint16_t virtualKey, char text, unsigned modifiers) {
    initToolkit();
    int key = qtKeyOf(virtualKey);
    Qt::KeyboardModifiers m = qtModifiers(modifiers);
    QString typed = text ? textFromProgram(&text, 1) : QString();
    // Modifiers enclose the key as on a keyboard: for Control+C, Control goes down, C goes down
    // and up, then Control goes up.
    holdModifiers(modifiers, QEvent::KeyPress);
    sendKey(QEvent::KeyPress, key, m, typed);
    sendKey(QEvent::KeyRelease, key, m, typed);
    holdModifiers(modifiers, QEvent::KeyRelease);
}

void typeText(const char* text) {
    for (; text && *text; ++text) {
        // A lower-case letter needs its capital as virtual key: 'a' (97) minus 32 is 'A' (65),
        // while the text stays 'a'. A capital adds shift, a line feed counts as Enter, and null
        // text types nothing.
        char c = *text;
        if (c == '\r' || c == '\n')
            typeKey(vk::enter, '\r');
        else if (c >= 'a' && c <= 'z')
            typeKey(uint16_t(c - 32), c);
        else if (c >= 'A' && c <= 'Z')
            typeKey(uint16_t(c), c, mod::shift);
        else if ((c >= '0' && c <= '9') || c == ' ')
            typeKey(uint16_t(c), c);
        else
            typeKey(0, c);
    }
}

void click(Hwnd hwnd, int x, int y, unsigned modifiers) {
    WindowRecord* w = windowRecord(hwnd);
    if (!w || !w->client) return;
    QPointF local(x, y);
    QPointF global = w->client->mapToGlobal(local);
    Qt::KeyboardModifiers m = qtModifiers(modifiers);
    // Qt's second button argument is the state after the event, hence the left button here and
    // none in the release.
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, m);
    QCoreApplication::sendEvent(w->client, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, m);
    QCoreApplication::sendEvent(w->client, &release);
}

void doubleClick(Hwnd hwnd, int x, int y) {
    click(hwnd, x, y);
    // Looked up again because the first click runs handlers that could have destroyed the window.
    WindowRecord* w = windowRecord(hwnd);
    if (!w || !w->client) return;
    QPointF local(x, y);
    QPointF global = w->client->mapToGlobal(local);
    QMouseEvent second(QEvent::MouseButtonDblClick, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w->client, &second);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w->client, &release);
}

void closeFromDesktop(Hwnd hwnd) {
    // close() sends a close event that the window may refuse, so it can still be open afterwards.
    if (WindowRecord* w = windowRecord(hwnd); w && w->topLevel() && w->frame) w->frame->close();
}

void resizeFromDesktop(Hwnd hwnd, int width, int height) {
    if (WindowRecord* w = windowRecord(hwnd); w && w->topLevel() && w->frame) w->frame->resize(width, height);
}

void minimizeFromDesktop(Hwnd hwnd) {
    // Adding the flag keeps the other state bits, so a maximised window is still maximised when
    // restored.
    if (WindowRecord* w = windowRecord(hwnd); w && w->topLevel() && w->frame)
        w->frame->setWindowState(w->frame->windowState() | Qt::WindowMinimized);
}

void useScrollBar(Hwnd hwnd, int bar, uint16_t request) {
    WindowRecord* w = windowRecord(hwnd);
    if (!w || bar < 0 || bar > 1 || !w->scroll[bar].bar) return;
    // The request is the index into this array, so its order has to follow the numbering of the
    // sb:: constants: 0 steps back a line, 3 goes forward a page. Higher requests are ignored.
    QAbstractSlider::SliderAction actions[] = {QAbstractSlider::SliderSingleStepSub,
                                               QAbstractSlider::SliderSingleStepAdd, QAbstractSlider::SliderPageStepSub,
                                               QAbstractSlider::SliderPageStepAdd};
    if (request <= sb::pageDown) w->scroll[bar].bar->triggerAction(actions[request]);
}

int scrollBarThumb(Hwnd hwnd, int bar) {
    WindowRecord* w = windowRecord(hwnd);
    return w && bar >= 0 && bar <= 1 && w->scroll[bar].bar ? w->scroll[bar].bar->value() : -1;
}

bool pumpUntil(const std::function<bool()>& done, int timeoutMs) {
    uint32_t start = tickCount();
    // The condition is tested before the clock, so one that already holds succeeds even with a
    // timeout of 0.
    while (!done()) {
        // The unsigned difference survives a wrap of the counter: from 0xFFFFFFF0 to 0x10 it is 32
        // ms.
        if (int32_t(tickCount() - start) >= timeoutMs) return false;
        Message msg;
        if (!peekMessage(msg, PeekMode::Remove)) continue;
        if (msg.message == wm::quit) {
            postQuitMessage(int(msg.wParam)); // left for the loop that ends on it
            return done();
        }
        translateMessage(msg);
        dispatchMessage(msg);
    }
    return true;
}

void pumpPending() {
    Message msg;
    // Looking without removing leaves a quit message in the queue for the program's own loop.
    // Messages posted by the handlers are dispatched too, so one that keeps posting to itself
    // keeps this loop running.
    while (peekMessage(msg, PeekMode::NoRemove) && msg.message != wm::quit) {
        peekMessage(msg, PeekMode::Remove);
        translateMessage(msg);
        dispatchMessage(msg);
    }
}

unsigned drawingsOn(Hwnd hwnd) {
    const WindowRecord* w = windowRecord(hwnd);
    return w ? w->drawings : 0;
}

Image grabWindow(Hwnd hwnd) {
    WindowRecord* w = windowRecord(hwnd);
    if (!w || !w->client) return Image{};
    // ARGB32 stores each pixel as the 0xAARRGGBB word that Image promises. The size is in device
    // pixels: at a pixel ratio of 2, a 100 by 50 client gives a 200 by 100 image.
    QImage shot = w->client->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    Image out{shot.width(), shot.height(), std::vector<uint32_t>(size_t(shot.width()) * size_t(shot.height()))};
    for (int y = 0; y < shot.height(); ++y)
        std::memcpy(&out.pixels[size_t(y) * size_t(shot.width())], shot.constScanLine(y), size_t(shot.width()) * 4);
    return out;
}

bool saveImagePng(const Image& image, const char* path) {
    if (image.width <= 0 || image.height <= 0) return false;
    // This QImage borrows the pixel memory without copying it, so image must outlive it and hold
    // width × height values.
    QImage q(reinterpret_cast<const uchar*>(image.pixels.data()), image.width, image.height, QImage::Format_ARGB32);
    return q.save(QString::fromLocal8Bit(path), "PNG");
}

} // namespace plat::harness
