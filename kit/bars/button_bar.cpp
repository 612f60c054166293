// The button bar "ButtonBar": an ordered list of picture buttons laid out in rows, the
// main window's tool bar.

#include "common/program_messages.h"
#include "kit/bars/bar_common.h"
#include "kit/bars/bar_layout.h"
#include "kit/library.h"
#include "platform/messages.h"
#include "platform/mouse.h"
#include "platform/paint.h"
#include "platform/queue.h"
#include "platform/timer.h"

#include <algorithm>
#include <vector>

// Runs a bar that owns an ordered list of child picture buttons and is driven by messages.
// BUTTONBARWNDPROC attaches a ButtonBarRecord on creation, hands the um messages to the helpers
// with that record, and frees it on destruction. Positions in those messages are indexes into the
// list, so they shift when a button is inserted or removed. Inserting and removing do not move the
// other buttons; that happens at the next um::layout. A flash spans two messages: Flash presses
// the button and EndFlash releases it when the timer fires.
plat::Hwnd CreatePictureButton(plat::Hwnd bar);

namespace {

constexpr const char* kClassName = "ButtonBar";
constexpr unsigned kFlashTimer = 1;
constexpr unsigned kFlashMs = 200;
// Stands in the high word of Find's answer, where a real index stays below kMaxBarButtons.
constexpr uint32_t kNotFound = 0xFFFF;

struct ButtonBarRecord {
    std::vector<plat::Hwnd> buttons; // in display order, at most kMaxBarButtons
    plat::Hwnd flashing;
};

// Packs x into the low word and y into the high word; -1 becomes 0xFFFF in its word.
plat::LParam MouseAt(int x, int y) { return plat::LParam(plat::makeLong(uint16_t(x), uint16_t(y))); }

void Insert(plat::Hwnd hwnd, ButtonBarRecord& r, plat::WParam position, const ButtonDescription* d) {
    if (!d || r.buttons.size() >= size_t(kMaxBarButtons)) return;
    const plat::Hwnd button = CreatePictureButton(hwnd);
    if (button == plat::Hwnd::None) return;
    // A position past the end appends: position 9 in a bar of 3 buttons inserts at index 3.
    r.buttons.insert(r.buttons.begin() + std::min<size_t>(position, r.buttons.size()), button);
    plat::sendMessage(button, um::update, 0, reinterpret_cast<plat::LParam>(d));
}

void Remove(ButtonBarRecord& r, plat::WParam position) {
    if (position >= r.buttons.size()) return;
    // Forgotten before the window goes, so a timer still running does not send the release to a
    // destroyed button.
    if (r.flashing == r.buttons[position]) r.flashing = plat::Hwnd::None;
    plat::destroyWindow(r.buttons[position]);
    r.buttons.erase(r.buttons.begin() + long(position));
}

// Asks the buttons in display order and stops at the first that answers. The result holds the
// button's handle in the low word and its index in the high word, or 0 and kNotFound.
plat::LResult Find(const ButtonBarRecord& r, plat::WParam command) {
    for (size_t i = 0; i < r.buttons.size(); ++i)
        if (plat::sendMessage(r.buttons[i], um::find, command, 0))
            return plat::LParam(plat::makeLong(uint16_t(r.buttons[i]), uint16_t(i)));
    return plat::LParam(plat::makeLong(0, uint16_t(kNotFound)));
}

// The press shows at once; the release comes from a timer, off the pointer, so no command
// is sent and nothing waits here while other messages are due.
void Flash(plat::Hwnd hwnd, ButtonBarRecord& r, plat::WParam position) {
    if (position >= r.buttons.size()) return;
    const plat::Hwnd button = r.buttons[position];
    r.flashing = button;
    plat::sendMessage(button, plat::wm::lButtonDown, plat::mk::lButton, MouseAt(1, 1));
    plat::sendMessage(button, plat::wm::mouseMove, plat::mk::lButton, MouseAt(1, 1));
    plat::setTimer(hwnd, kFlashTimer, kFlashMs);
}

void EndFlash(plat::Hwnd hwnd, ButtonBarRecord& r) {
    // The timer would go on firing every 200 ms, so it is stopped before anything else, even if
    // the button is gone.
    plat::killTimer(hwnd, kFlashTimer);
    if (!plat::isWindow(r.flashing)) return;
    // The move off the button must come before the release; the other way round the button would
    // be let go with the pointer still on it.
    plat::sendMessage(r.flashing, plat::wm::mouseMove, plat::mk::lButton, MouseAt(-1, -1));
    plat::sendMessage(r.flashing, plat::wm::lButtonUp, 0, MouseAt(-1, -1));
    r.flashing = plat::Hwnd::None;
}

plat::LResult OnLayout(plat::Hwnd hwnd, ButtonBarRecord& r, plat::WParam kind, plat::LParam lParam) {
    if (kind == plat::sizekind::minimized) return 0;
    const int width = plat::loWord(uint32_t(lParam));
    const plat::Size size = Library().buttonSize;
    const int height = LayOutButtonRows(r.buttons, {width, size.cx, size.cy, 3, 6});
    // Starting at -1 and being 2 wider puts the left, top and right borders just outside the
    // parent's area. With 40-pixel buttons one row gives a height of 40 + 6 + 2 = 48, and the
    // answer 47 is the first y below the bar.
    plat::moveWindow(hwnd, -1, -1, width + 2, height, true);
    return height - 1;
}

} // namespace

plat::Hwnd CREATEBUTTONBAR(plat::Hwnd parent) {
    using namespace plat::ws;
    // Created with no size; OnLayout gives it one.
    return plat::createWindow(kClassName, "", child | visible | clipSiblings | clipChildren | border, 0, 0, 0, 0,
                              parent, 0, Library().instance);
}

plat::LResult BUTTONBARWNDPROC(plat::Hwnd hwnd, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    ButtonBarRecord* r = BarRecord<ButtonBarRecord>(hwnd);
    switch (message) {
    case plat::wm::create: AttachBarRecord<ButtonBarRecord>(hwnd); return 0;
    case plat::wm::destroy: FreeBarRecord<ButtonBarRecord>(hwnd); return 0; // the buttons go with their parent
    case plat::wm::paint: PaintBarEdges(hwnd); return 0;
    case plat::wm::timer:
        if (r && wParam == kFlashTimer) EndFlash(hwnd, *r);
        return 0;
    default: break;
    }
    // Messages that come before creation or after destruction find no record and get the default
    // handling, so the cases below can use r freely.
    if (!r) return plat::defWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case um::layout: return OnLayout(hwnd, *r, wParam, lParam);
    case um::insert: Insert(hwnd, *r, wParam, reinterpret_cast<const ButtonDescription*>(lParam)); return 0;
    case um::remove: Remove(*r, wParam); return 0;
    case um::find: return Find(*r, wParam);
    case um::update:
        if (wParam < r->buttons.size()) plat::sendMessage(r->buttons[wParam], um::update, 0, lParam);
        return 0;
    case um::flash: Flash(hwnd, *r, wParam); return 0;
    default: return plat::defWindowProc(hwnd, message, wParam, lParam);
    }
}

void REPAINTBUTTONS(plat::Hwnd bar) {
    ButtonBarRecord* r = BarRecord<ButtonBarRecord>(bar);
    if (!r) return;
    for (plat::Hwnd button : r->buttons) {
        plat::invalidateRect(button, nullptr, false);
        // Paints the button now instead of waiting for its paint message.
        plat::updateWindow(button);
    }
}
