// The function-key bar "FuncBar": a row of push buttons "F1".."F12". A click sends the
// key's command to the main window and gives it the keyboard back.

#include "common/program_messages.h"
#include "kit/bars/bar_common.h"
#include "kit/bars/bar_layout.h"
#include "kit/library.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/paint.h"
#include "platform/queue.h"
#include "platform/timer.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Keeps a child window with a row of push buttons and turns their clicks into commands for the
// window that owns the bar. The create message attaches a FuncBarRecord, on which the later
// messages work. Buttons arrive through um::insert and um::update, which the two exported helpers
// send with a description built on the stack, and um::layout then places them and sizes the bar. A
// flash shows a button pressed until a timer lets it go.
constexpr const char* kClassName = "FuncBar";
constexpr unsigned kFlashTimer = 1;
constexpr unsigned kFlashMs = 100;

struct FuncBarRecord {
    plat::Hwnd owner;
    // Both sizes are derived from the system font at creation; layout passes them on unchanged.
    int16_t buttonWidth;
    int16_t buttonHeight;
    std::vector<plat::Hwnd> buttons; // in display order, at most kMaxBarButtons
    // The button held down by a flash; EndFlash sets it back to None.
    plat::Hwnd flashing;
};

bool Enabled(const FuncButtonDescription& d) { return (d.flags & kFuncButtonEnabled) != 0; }

void Insert(plat::Hwnd hwnd, FuncBarRecord& r, plat::WParam position, const FuncButtonDescription* d) {
    if (!d || r.buttons.size() >= size_t(kMaxBarButtons)) return;
    // The description's text may fill its array without a closing zero, so the copy has one byte
    // more and the precision stops the read at the array's end.
    char text[sizeof d->text + 1];
    std::snprintf(text, sizeof text, "%.*s", int(sizeof d->text), d->text);
    using namespace plat::ws;
    // The command doubles as the control id, so a click brings it back in wParam and needs no
    // lookup.
    const plat::Hwnd button = plat::createWindow(plat::controlclass::button, text, child | plat::bs::pushButton, 0, 0,
                                                 r.buttonWidth, r.buttonHeight, hwnd, d->command, Library().instance);
    if (button == plat::Hwnd::None) return;
    plat::enableWindow(button, Enabled(*d));
    plat::sendMessage(button, plat::wm::setFont, plat::WParam(Library().barFont), 0);
    // A position past the end appends: with 3 buttons, position 9 becomes min(9, 3) = 3.
    r.buttons.insert(r.buttons.begin() + std::min<size_t>(position, r.buttons.size()), button);
}

void Update(const FuncBarRecord& r, plat::WParam position, const FuncButtonDescription* d) {
    // Unlike Insert, a position past the end is dropped here, since there is no button to change.
    if (!d || position >= r.buttons.size()) return;
    plat::enableWindow(r.buttons[position], Enabled(*d));
    // Later clicks report the new id, and with it the new command.
    plat::setDlgCtrlId(r.buttons[position], d->command);
}

// Shown pressed now and released by a timer, so no click results and nothing waits here.
void Flash(plat::Hwnd hwnd, FuncBarRecord& r, plat::WParam position) {
    if (position >= r.buttons.size()) return;
    r.flashing = r.buttons[position];
    plat::sendMessage(r.flashing, plat::bm::setState, 1, 0);
    plat::setTimer(hwnd, kFlashTimer, kFlashMs);
}

void EndFlash(plat::Hwnd hwnd, FuncBarRecord& r) {
    // The timer would go on firing every kFlashMs, so it is stopped first and a flash ends once.
    plat::killTimer(hwnd, kFlashTimer);
    // The button may have been destroyed while the timer ran.
    if (plat::isWindow(r.flashing)) plat::sendMessage(r.flashing, plat::bm::setState, 0, 0);
    r.flashing = plat::Hwnd::None;
    plat::setFocus(r.owner);
}

plat::LResult OnLayout(plat::Hwnd hwnd, FuncBarRecord& r, plat::WParam kind, plat::LParam lParam) {
    if (kind == plat::sizekind::minimized) return 0;
    const int width = plat::loWord(uint32_t(lParam));
    // The top is read as a signed 16-bit value, so a bar may start above the parent's client area.
    const int top = int16_t(plat::hiWord(uint32_t(lParam)));
    const int height = LayOutButtonRows(r.buttons, {width, r.buttonWidth, r.buttonHeight, 2, 4});
    // One pixel too far left and two too wide puts the side borders just outside the parent's
    // edges.
    plat::moveWindow(hwnd, -1, top, width + 2, height, true);
    return height - 1;
}

void OnCreate(plat::Hwnd hwnd) {
    FuncBarRecord* r = AttachBarRecord<FuncBarRecord>(hwnd);
    r->owner = plat::getParent(hwnd);
    // With a system character of 8 by 16 pixels a button becomes 56 wide and 22 high.
    r->buttonWidth = int16_t(7 * Library().systemCharWidth);
    r->buttonHeight = int16_t(Library().systemCharHeight + 6);
}

plat::LResult SendDescription(plat::Hwnd bar, uint16_t message, int16_t position, const char* text, uint16_t command,
                              uint16_t flags) {
    // The description lives on this stack frame, which is enough because sendMessage returns only
    // after the bar has handled it.
    FuncButtonDescription d{};
    std::snprintf(d.text, sizeof d.text, "%s", text ? text : "");
    d.command = command;
    d.flags = flags;
    // The cast through uint16_t keeps a negative position from being sign-extended: -1 arrives as
    // 65535, which Insert brings down to the end of the row.
    return plat::sendMessage(bar, message, plat::WParam(uint16_t(position)), reinterpret_cast<plat::LParam>(&d));
}

} // namespace

plat::Hwnd CREATEFUNCBAR(plat::Hwnd parent) {
    using namespace plat::ws;
    return plat::createWindow(kClassName, "", child | visible | clipSiblings | clipChildren | border, 0, 0, 0, 0,
                              parent, 0, Library().instance);
}

plat::LResult FUNCBARWNDPROC(plat::Hwnd hwnd, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    switch (message) {
    case plat::wm::create: OnCreate(hwnd); return 0;
    case plat::wm::destroy: FreeBarRecord<FuncBarRecord>(hwnd); return 0; // the buttons go with their parent
    case plat::wm::paint: PaintBarEdges(hwnd); return 0;
    default: break;
    }
    // Fetched after the first switch, because create is what attaches the record and destroy frees
    // it.
    FuncBarRecord* r = BarRecord<FuncBarRecord>(hwnd);
    if (!r) return plat::defWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case plat::wm::timer:
        if (wParam == kFlashTimer) EndFlash(hwnd, *r);
        return 0;
    case plat::wm::command:
        // The high word of lParam carries the button's notification code; notifications other than
        // a click are swallowed.
        if (plat::hiWord(uint32_t(lParam)) != plat::bn::clicked) return 0;
        // Sent with lParam 0, so the owner sees no trace of the button; the focus goes back once
        // the command has been handled.
        plat::sendMessage(r->owner, plat::wm::command, wParam, 0);
        plat::setFocus(r->owner);
        return 0;
    case um::layout: return OnLayout(hwnd, *r, wParam, lParam);
    case um::insert: Insert(hwnd, *r, wParam, reinterpret_cast<const FuncButtonDescription*>(lParam)); return 0;
    case um::update: Update(*r, wParam, reinterpret_cast<const FuncButtonDescription*>(lParam)); return 0;
    case um::flash: Flash(hwnd, *r, wParam); return 0;
    default: return plat::defWindowProc(hwnd, message, wParam, lParam);
    }
}

plat::LResult CREATEFUNCBARBUTTON(plat::Hwnd bar, int16_t position, const char* text, uint16_t command,
                                  uint16_t flags) {
    return SendDescription(bar, um::insert, position, text, command, flags);
}

plat::LResult CHANGEFUNCBARBUTTON(plat::Hwnd bar, int16_t position, const char* text, uint16_t command,
                                  uint16_t flags) {
    return SendDescription(bar, um::update, position, text, command, flags);
}
