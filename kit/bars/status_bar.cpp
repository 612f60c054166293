// The status bar "StatusBar": one line of text along the bottom of the main window, the
// help line of a command, a prompt or an outcome.

#include "common/program_messages.h"
#include "kit/bars/bar_common.h"
#include "kit/library.h"
#include "platform/gdi.h"
#include "platform/messages.h"
#include "platform/paint.h"
#include "platform/resources.h"

#include <cstdio>
#include <cstring>

namespace {

// Keeps one line of text in a StatusRecord and shows it in the bar font. Text arrives as a string
// resource through um::showString or as a pointer through um::showText, and both end in
// ReplaceText, which erases, stores and draws without waiting for a paint message. OnPaint draws
// the stored text again when the window needs it. Layout attaches the bar to the bottom edge of
// its parent.
constexpr const char* kClassName = "StatusBar";
constexpr int kTextTop = 4;

struct StatusRecord {
    int16_t width;
    char text[kStatusTextBytes];
};

void DrawText(plat::HDc dc, const StatusRecord& r) {
    const LibraryObjects& lib = Library();
    const plat::HGdi old = plat::selectObject(dc, lib.barFont);
    // The same grey as the library's background brush, so the cells behind the letters do not
    // stand out.
    plat::setBkColor(dc, plat::rgb(192, 192, 192));
    plat::setTextColor(dc, plat::rgb(0, 0, 0));
    plat::textOut(dc, lib.barCharWidth, kTextTop, r.text, int(std::strlen(r.text)));
    plat::selectObject(dc, old);
}

// Erases the old text (its width and a little more), then draws the new one in its place.
void ReplaceText(plat::Hwnd hwnd, StatusRecord& r, const char* text) {
    const LibraryObjects& lib = Library();
    const plat::HDc dc = plat::getDc(hwnd);
    const plat::HGdi old = plat::selectObject(dc, lib.barFont);
    // The old text has to be measured before it is overwritten, and in the font it was drawn with.
    const int oldWidth = plat::getTextExtent(dc, r.text, int(std::strlen(r.text))).cx;
    // With a character width of 6 and an old text 100 wide, columns 6 to 115 are cleared. The rest
    // of the bar is left alone, which avoids flicker.
    const plat::Rect erase{lib.barCharWidth, kTextTop, lib.barCharWidth + oldWidth + 10, lib.barCharHeight + kTextTop};
    plat::fillRect(dc, erase, lib.lightGreyBrush);
    plat::selectObject(dc, old);
    // Longer text is cut to the buffer, and a null pointer clears the line.
    std::snprintf(r.text, sizeof r.text, "%s", text ? text : "");
    plat::setWindowText(hwnd, r.text); // what the snapshot's dump shows
    DrawText(dc, r);
    plat::releaseDc(hwnd, dc);
}

void OnPaint(plat::Hwnd hwnd, const StatusRecord& r) {
    plat::PaintInfo info;
    const plat::HDc dc = plat::beginPaint(hwnd, info);
    const plat::Rect client = plat::getClientRect(hwnd);
    const plat::ColorRef white = plat::rgb(255, 255, 255);
    // No fill is needed here: the window class has the light grey brush, and beginPaint erases
    // with it.
    ColouredLine(dc, white, 0, client.bottom, 0, 0);
    ColouredLine(dc, white, 0, 0, client.right, 0);
    DrawText(dc, r);
    plat::endPaint(hwnd, info);
}

plat::LResult OnLayout(plat::Hwnd hwnd, StatusRecord& r, plat::WParam kind, plat::LParam lParam) {
    // Answers 0 for a minimized parent, where the information bar still answers its height.
    if (kind == plat::sizekind::minimized) return 0;
    // The high word is the parent's height here, whereas the function-key and lights bars get
    // their top in it.
    const int width = plat::loWord(uint32_t(lParam)), height = plat::hiWord(uint32_t(lParam));
    const int barHeight = Library().barHeight;
    r.width = int16_t(width + 2);
    // One pixel larger than the parent on the left, right and bottom hides those borders. In a
    // parent 480 high with a bar height of 24, the window starts at 456 and is 25 high.
    plat::moveWindow(hwnd, -1, height - barHeight, width + 2, barHeight + 1, true);
    return barHeight;
}

void ShowString(plat::Hwnd hwnd, StatusRecord& r, plat::LParam lParam) {
    char text[kStatusTextBytes];
    // The low word of lParam names the module, the high word the string in it.
    plat::loadString(plat::HInstance(plat::loWord(uint32_t(lParam))), plat::hiWord(uint32_t(lParam)), text,
                     sizeof text);
    ReplaceText(hwnd, r, text);
}

} // namespace

plat::Hwnd CREATESTATUSBAR(plat::Hwnd parent) {
    using namespace plat::ws;
    // Clipping the children keeps the bar's own drawing off any window placed on it.
    return plat::createWindow(kClassName, "", child | visible | clipSiblings | clipChildren | border, 0, 0, 0, 0,
                              parent, 0, Library().instance);
}

plat::LResult STATUSBARWNDPROC(plat::Hwnd hwnd, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    StatusRecord* r = BarRecord<StatusRecord>(hwnd);
    switch (message) {
    case plat::wm::create: AttachBarRecord<StatusRecord>(hwnd); return 0;
    case plat::wm::destroy: FreeBarRecord<StatusRecord>(hwnd); return 0;
    case plat::wm::paint:
        // Without a record the paint goes to the default handler, which validates the window.
        if (!r) break;
        OnPaint(hwnd, *r);
        return 0;
    case um::layout: return r ? OnLayout(hwnd, *r, wParam, lParam) : 0;
    case um::showString:
        if (r) ShowString(hwnd, *r, lParam);
        return 0;
    case um::showText:
        if (r) ReplaceText(hwnd, *r, reinterpret_cast<const char*>(lParam));
        return 0;
    default: break;
    }
    return plat::defWindowProc(hwnd, message, wParam, lParam);
}
