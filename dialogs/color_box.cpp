/*
 * Implements a small window that shows one fixed colour and reports it to its parent when chosen.
 * The low byte of the window style picks the colour at creation; from then on the colour and a
 * focus flag live in the window's own data, so boxes share no changing state. Focus changes update
 * the flag and force a repaint, while a click or the space bar sends the colour to the parent.
 */
#include "dialogs/color_box.h"

#include "platform/gdi.h"
#include "platform/keyboard.h"
#include "platform/messages.h"
#include "platform/paint.h"
#include "platform/queue.h"
#include "platform/window.h"

namespace {

using plat::rgb;

// The index works as bits: 1 blue, 2 green, 4 red, 8 bright, so index 12 (8 + 4) is bright red.
// The greys at 7 and 8 are the exceptions.
constexpr plat::ColorRef kColors[16] = {
    rgb(0, 0, 0),     rgb(0, 0, 128),     rgb(0, 128, 0),     rgb(0, 128, 128),   rgb(128, 0, 0), rgb(128, 0, 128),
    rgb(128, 128, 0), rgb(192, 192, 192), rgb(128, 128, 128), rgb(0, 0, 255),     rgb(0, 255, 0), rgb(0, 255, 255),
    rgb(255, 0, 0),   rgb(255, 0, 255),   rgb(255, 255, 0),   rgb(255, 255, 255),
};

plat::ColorRef boxColor(plat::Hwnd hwnd) { return plat::ColorRef(plat::getWindowLong(hwnd, kColorBoxColor)); }

plat::LResult OnCreate(plat::Hwnd hwnd, const plat::CreateStruct* cs) {
    plat::ColorRef color;
    // A style number outside 1 to 16 returns -1, which makes the window's creation fail.
    if (!ColorBoxColor(int(cs->style & 0xFF), color)) return -1;
    plat::setWindowLong(hwnd, kColorBoxColor, plat::LParam(color));
    plat::setWindowWord(hwnd, kColorBoxFocus, 0);
    return 0;
}

void OnFocus(plat::Hwnd hwnd, bool hasFocus) {
    plat::setWindowWord(hwnd, kColorBoxFocus, hasFocus ? 1 : 0);
    // No erase is needed, since painting fills the whole client area and so also wipes the old
    // inner frame.
    plat::invalidateRect(hwnd, nullptr, false);
}

// A one-pixel black frame filled with the colour; a second frame inside it while focused.
void OnPaint(plat::Hwnd hwnd) {
    plat::PaintInfo info;
    plat::HDc dc = plat::beginPaint(hwnd, info);
    plat::Rect r = plat::getClientRect(hwnd);
    plat::HGdi pen = plat::createPen(plat::PenStyle::Solid, 1, rgb(0, 0, 0));
    plat::HGdi brush = plat::createSolidBrush(boxColor(hwnd));
    plat::HGdi oldPen = plat::selectObject(dc, pen);
    plat::HGdi oldBrush = plat::selectObject(dc, brush);
    plat::rectangle(dc, r.left, r.top, r.right, r.bottom);
    if (plat::getWindowWord(hwnd, kColorBoxFocus)) {
        // The hollow brush draws only the outline. In a box 20 pixels wide the outer frame lies on
        // columns 0 and 19, the inner one on 1 and 18.
        plat::selectObject(dc, plat::getStockObject(plat::StockObject::HollowBrush));
        plat::rectangle(dc, r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
    }
    // The old pen and brush go back first, because an object still selected into a device context
    // must not be deleted.
    plat::selectObject(dc, oldPen);
    plat::selectObject(dc, oldBrush);
    plat::deleteObject(pen);
    plat::deleteObject(brush);
    plat::endPaint(hwnd, info);
}

// The box was chosen: the parent hears the box's id with its colour.
void Choose(plat::Hwnd hwnd) {
    // The colour travels in lParam, where an ordinary control would put its window handle.
    plat::sendMessage(plat::getParent(hwnd), plat::wm::command, plat::getDlgCtrlId(hwnd), plat::LParam(boxColor(hwnd)));
}

} // namespace

bool ColorBoxColor(int styleNumber, plat::ColorRef& color) {
    if (styleNumber < 1 || styleNumber > 16) return false;
    color = kColors[styleNumber - 1];
    return true;
}

plat::LResult COLORPROC(plat::Hwnd hwnd, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    switch (message) {
    case plat::wm::create: return OnCreate(hwnd, reinterpret_cast<const plat::CreateStruct*>(lParam));
    case plat::wm::setFocus: OnFocus(hwnd, true); return 0;
    case plat::wm::killFocus: OnFocus(hwnd, false); return 0;
    case plat::wm::paint: OnPaint(hwnd); return 0;
    case plat::wm::lButtonDown:
        // A click does not move the focus to a custom window by itself.
        plat::setFocus(hwnd);
        Choose(hwnd);
        return 0;
    case plat::wm::keyUp:
        // Acting on release means a held, repeating space bar chooses once.
        if (wParam == plat::vk::space) Choose(hwnd);
        return 0;
    default: return plat::defWindowProc(hwnd, message, wParam, lParam);
    }
}
