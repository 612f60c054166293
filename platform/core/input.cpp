// Desktop input becomes queued messages: one event filter on the application catches key
// and mouse events meant for the platform's windows, so message filters see them before
// any window does.

#include "platform/core/input.h"

#include "platform/core/frame.h"
#include "platform/core/queue_sources.h"
#include "platform/core/surface.h"
#include "platform/core/virtual_keys.h"
#include "platform/core/window_record.h"
#include "platform/keyboard.h"
#include "platform/messages.h"
#include "platform/mouse.h"
#include "platform/scroll_bars.h"
#include "platform/window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <array>

namespace plat {

namespace {

// Both tables are indexed by virtual key and change when a key message leaves the queue, not when
// the key moves. A handler therefore sees the keyboard as it was at its message, even if later
// keys are already waiting.
std::array<bool, 256> g_down{};
std::array<bool, 256> g_toggled{};

// Bits of a key message's lParam: the repeat count is 1; the character the key types is
// kept where a scan code would be (bits 16..23), for translateMessage.
constexpr uint32_t kAltHeld = 1u << 29;
constexpr uint32_t kWasDown = 1u << 30;
constexpr uint32_t kReleased = 1u << 31;

// A disabled ancestor blocks input to everything inside it, so the whole chain of parents is
// checked.
bool acceptsInput(Hwnd hwnd) {
    for (Hwnd h = hwnd; h != Hwnd::None; h = getParent(h))
        if (!isWindowEnabled(h)) return false;
    return isWindow(hwnd);
}

// The focus window comes first, whichever widget the toolkit chose; the widget's own window is the
// last resort.
Hwnd keyTarget(const QWidget* widget) {
    if (Hwnd f = getFocus(); f != Hwnd::None) return f;
    if (Hwnd a = getActiveWindow(); a != Hwnd::None) return a;
    return hwndOfWidget(widget);
}

// A key is dropped if its target takes no input, or if it has neither a virtual key nor text. The
// filter still swallows the event, so the toolkit doesn't act on it either.
void queueKey(QObject* watched, const QKeyEvent& event) {
    Hwnd target = keyTarget(qobject_cast<QWidget*>(watched));
    uint16_t virtualKey = virtualKeyOf(event);
    bool released = event.type() == QEvent::KeyRelease;
    if (!acceptsInput(target) || (virtualKey == 0 && event.text().isEmpty())) return;
    // The Alt key itself counts as held (the toolkit leaves it out of its own event's modifiers).
    bool alt = (event.modifiers() & Qt::AltModifier) || virtualKey == vk::alt;
    uint32_t lParam = 1;
    // A first press whose character is 65 gives 0x00410001, or 0x20410001 with Alt held. A release
    // carries no character.
    if (!released) lParam |= uint32_t(characterOf(event, virtualKey)) << 16;
    if (alt) lParam |= kAltHeld;
    // A release with Alt held gives 0xE0000001: bits 29, 30 and 31 and the repeat count.
    if (released)
        lParam |= kWasDown | kReleased;
    else if (event.isAutoRepeat())
        lParam |= kWasDown;
    uint16_t message = released ? (alt ? wm::sysKeyUp : wm::keyUp) : (alt ? wm::sysKeyDown : wm::keyDown);
    queueInputMessage(target, message, virtualKey, LParam(lParam));
}

WParam mouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    WParam flags = 0;
    if (buttons & Qt::LeftButton) flags |= mk::lButton;
    if (buttons & Qt::RightButton) flags |= mk::rButton;
    if (buttons & Qt::MiddleButton) flags |= mk::mButton;
    if (modifiers & Qt::ShiftModifier) flags |= mk::shift;
    if (modifiers & Qt::ControlModifier) flags |= mk::control;
    return flags;
}

// Only the left button has a double-click message here; a right double click arrives as one more
// button-down.
uint16_t mouseMessage(const QMouseEvent& event) {
    bool right = event.button() == Qt::RightButton;
    switch (event.type()) {
    case QEvent::MouseButtonPress: return right ? wm::rButtonDown : wm::lButtonDown;
    case QEvent::MouseButtonRelease: return right ? wm::rButtonUp : wm::lButtonUp;
    case QEvent::MouseButtonDblClick: return right ? wm::rButtonDown : wm::lButtonDblClk;
    default: return wm::mouseMove;
    }
}

void queueMouse(Surface* surface, const QMouseEvent& event) {
    // A window holding the capture gets the mouse wherever it is. The position is then relative to
    // that window's client area and can be negative.
    Hwnd target = getCapture() != Hwnd::None ? getCapture() : surface->hwnd();
    if (!acceptsInput(target)) return;
    WindowRecord* w = windowRecord(target);
    QPoint p = w->client ? w->client->mapFromGlobal(event.globalPosition().toPoint()) : QPoint();
    // Each coordinate is cut to 16 signed bits: x = -5 is stored as 0xFFFB, so a reader must widen
    // it as a signed value.
    LParam lParam = LParam(makeLong(uint16_t(int16_t(p.x())), uint16_t(int16_t(p.y()))));
    WParam flags = mouseFlags(event.buttons(), event.modifiers());
    uint16_t message = mouseMessage(event);
    if (message == wm::mouseMove)
        queueMouseMove(target, flags, lParam);
    else
        queueInputMessage(target, message, flags, lParam);
}

// A wheel turn scrolls a window that has a vertical bar, three lines a notch.
void queueWheel(Surface* surface, const QWheelEvent& event) {
    // The wheel goes to the window under the event even while another holds the capture.
    Hwnd target = surface->hwnd();
    if (!acceptsInput(target) || !(getWindowStyle(target) & ws::vScroll)) return;
    // The toolkit reports 120 for a usual notch, so 240 makes two notches and six messages. A
    // smaller turn gives 0 and queues nothing.
    int notches = event.angleDelta().y() / 120;
    uint16_t request = notches > 0 ? sb::lineUp : sb::lineDown;
    for (int i = 0; i < 3 * std::abs(notches); ++i) queueInputMessage(target, wm::vScroll, request, 0);
}

// Returning true stops an event before its widget sees it; false lets the toolkit carry on as
// usual.
class InputFilter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        // The toolkit asks with this event before treating a key as a shortcut. Accepting it makes
        // the key arrive as an ordinary press, which is then queued.
        case QEvent::ShortcutOverride:
            if (isOurs(watched)) {
                event->accept();
                return true;
            }
            return false;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            if (!isOurs(watched)) return false;
            queueKey(watched, *static_cast<QKeyEvent*>(event));
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            // Mouse events are taken from surfaces alone, so other widgets keep their own mouse
            // handling, whereas keys are taken from any widget that passes isOurs.
            if (auto* surface = dynamic_cast<Surface*>(watched)) {
                queueMouse(surface, *static_cast<QMouseEvent*>(event));
                return true;
            }
            return false;
        case QEvent::Wheel:
            if (auto* surface = dynamic_cast<Surface*>(watched)) {
                queueWheel(surface, *static_cast<QWheelEvent*>(event));
                return true;
            }
            return false;
        default: return false;
        }
    }

private:
    // Pop-ups of menus and native controls are windows of their own, driven by the toolkit.
    static bool isOurs(QObject* watched) {
        auto* widget = qobject_cast<QWidget*>(watched);
        return widget && dynamic_cast<Frame*>(widget->window()) && hwndOfWidget(widget) != Hwnd::None;
    }
};

} // namespace

// The application object must exist by now. Later calls do nothing, as a second filter is never
// needed.
void installInputFilter() {
    static InputFilter* filter = nullptr;
    if (filter) return;
    filter = new InputFilter;
    qApp->installEventFilter(filter);
}

// The queue calls this for each message it removes, not for a peek that leaves it there, so one
// press is counted once. Larger wParam values would run past the tables.
void noteKeyMessageTaken(const Message& msg) {
    if (msg.wParam > 255) return;
    auto key = size_t(msg.wParam);
    switch (msg.message) {
    case wm::keyDown:
    case wm::sysKeyDown: {
        // Auto-repeat presses have kWasDown set, so holding Caps Lock flips its toggle once
        // instead of on every repeat.
        bool repeat = uint32_t(msg.lParam) & kWasDown;
        bool toggles = key == vk::scrollLock || key == vk::capsLock || key == vk::numLock;
        if (toggles && !repeat) g_toggled[key] = !g_toggled[key];
        g_down[key] = true;
        break;
    }
    case wm::keyUp:
    case wm::sysKeyUp: g_down[key] = false; break;
    default: break;
    }
}

// Down is the sign bit and toggled is bit 0. Caps Lock held and on gives 0x8001, which is -32767,
// so a caller can test for a negative result.
int16_t getKeyState(uint16_t virtualKey) {
    if (virtualKey > 255) return 0;
    return int16_t((g_down[virtualKey] ? 0x8000 : 0) | (g_toggled[virtualKey] ? 1 : 0));
}

// This sets the toggle without any key message; the next press of that key flips it from here.
void setKeyToggle(uint16_t virtualKey, bool on) {
    if (virtualKey <= 255) g_toggled[virtualKey] = on;
}

} // namespace plat
