// The lights bar "LightsBar": twelve lamps with two-letter labels on black, like the front
// panel of an external modem: the modem's nine, then the ring indicator, CTS and our RTS. A lamp is drawn only when its state changes, so the bar costs
// nothing while the lines stand still.

#include "common/program_messages.h"
#include "kit/bars/bar_common.h"
#include "kit/bars/bar_pictures.h"
#include "kit/library.h"
#include "platform/gdi.h"
#include "platform/messages.h"
#include "platform/paint.h"
#include "platform/resources.h"
#include "platform/snapshot.h"
#include "platform/system.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Draws a row of labelled lamps from two shared bitmaps, one for off and one for on. Creation
// loads the bitmaps, takes the bar's height from them and attaches a LightsRecord that holds the
// lamp states. SetLamp, reached by um::setLamp or SETLIGHTS, records a state and draws that lamp
// at once, while painting and um::redrawLamps draw the whole row from the record. Lamps are
// numbered from 1, and the same number serves as the string id of the label.
constexpr const char* kClassName = "LightsBar";
constexpr plat::ColorRef kLabelGrey = plat::rgb(192, 192, 192);

struct LightsRecord {
    int16_t width;
    int16_t height;
    // Holds 0 or 1 per lamp; lamp n is at index n - 1.
    int16_t lamps[kLampCount];
};

// The pictures belong to the library, not to one bar, so a reload changes them for whoever draws
// next. A null session gives the colour set.
void LoadLampPictures(const Session* s) {
    LibraryObjects& lib = Library();
    // The old pictures go before the handles are overwritten, or they would be lost without being
    // freed. On the first load both are still None.
    for (plat::HGdi* picture : {&lib.lampOff, &lib.lampOn})
        if (*picture != plat::HGdi::None) plat::deleteObject(*picture);
    const bool mono = s && s->monochromeLights;
    lib.lampOff = plat::loadBitmap(lib.instance, mono ? kLampOffMono : kLampOffColour);
    lib.lampOn = plat::loadBitmap(lib.instance, mono ? kLampOnMono : kLampOnColour);
}

plat::Size LampSize() { return plat::getBitmapSize(Library().lampOff); }

// Three pixels above and below the lamp, but at least as high as a menu line. LampSize reads
// lampOff, so the pictures must be loaded before this is called.
int BarHeight() { return std::max(LampSize().cy + 6, plat::getSystemMetrics(plat::SystemMetric::CyMenu)); }

void DrawLamp(plat::HDc dc, const LightsRecord& r, int lamp) {
    const LibraryObjects& lib = Library();
    const int c = lib.systemCharWidth, h = lib.systemCharHeight;
    const plat::Size size = LampSize();
    // A lamp takes its picture plus five character widths. With characters 8 wide and pictures 16
    // wide the step is 56, so lamp 1 starts at 8 and lamp 3 at 8 + 2 * 56 = 120.
    const int x0 = c + (lamp - 1) * (5 * c + size.cx);
    const plat::HDc memory = plat::createCompatibleDc(dc);
    const plat::HGdi old = plat::selectObject(memory, r.lamps[lamp - 1] ? lib.lampOn : lib.lampOff);
    plat::bitBlt(dc, x0, (r.height - size.cy) / 2, size.cx, size.cy, memory, 0, 0, plat::RasterOp::SrcCopy);
    // The shared picture must be out of the memory context before that is deleted, since a bitmap
    // can be selected into one context at a time.
    plat::selectObject(memory, old);
    plat::deleteDc(memory);
    char label[4];
    const int length = plat::loadString(lib.instance, unsigned(lamp), label, sizeof label);
    const plat::HGdi oldFont = plat::selectObject(dc, plat::getStockObject(plat::StockObject::SystemFont));
    plat::setTextColor(dc, kLabelGrey);
    plat::setBkColor(dc, plat::rgb(0, 0, 0));
    // The label starts one character to the right of the picture: in the same example, lamp 1's
    // label is at 8 + 8 + 16 = 32.
    plat::textOut(dc, x0 + c + size.cx, (r.height - h) / 2, label, length);
    plat::selectObject(dc, oldFont);
}

void DrawLamps(plat::Hwnd hwnd, const LightsRecord& r) {
    const plat::HDc dc = plat::getDc(hwnd);
    for (int lamp = 1; lamp <= kLampCount; ++lamp) DrawLamp(dc, r, lamp);
    plat::releaseDc(hwnd, dc);
}

void OnPaint(plat::Hwnd hwnd, LightsRecord& r) {
    plat::PaintInfo info;
    const plat::HDc dc = plat::beginPaint(hwnd, info);
    const plat::ColorRef white = plat::rgb(255, 255, 255), grey = plat::rgb(128, 128, 128);
    // The window's height includes a one-pixel border above and below, so the last row inside is
    // height - 3. White on the left and top and grey on the right and bottom make the panel look
    // raised.
    ColouredLine(dc, white, 0, r.height - 2, 0, -1);
    ColouredLine(dc, white, 0, 0, r.width, 0);
    ColouredLine(dc, grey, r.width - 1, 0, r.width - 1, r.height - 2);
    ColouredLine(dc, grey, r.width - 1, r.height - 3, -1, r.height - 3);
    for (int lamp = 1; lamp <= kLampCount; ++lamp) DrawLamp(dc, r, lamp);
    plat::endPaint(hwnd, info);
}

plat::LResult OnLayout(plat::Hwnd hwnd, LightsRecord& r, plat::LParam lParam) {
    const int width = plat::loWord(uint32_t(lParam));
    const int top = int16_t(plat::hiWord(uint32_t(lParam)));
    // Kept for OnPaint, which draws the right and bottom edges from it. The window itself is two
    // pixels wider, so that its side borders fall outside the parent.
    r.width = int16_t(width);
    plat::moveWindow(hwnd, -1, top, width + 2, r.height, true);
    return r.height;
}

bool SetLamp(plat::Hwnd hwnd, int lamp, int16_t state) {
    LightsRecord* r = BarRecord<LightsRecord>(hwnd);
    if (!r || lamp < 1 || lamp > kLampCount) return false;
    // Folds any non-zero state to 1, so that 1 followed by 4 counts as no change and draws
    // nothing.
    const int16_t on = state ? 1 : 0;
    // True also without a change: the result tells whether the lamp exists, not whether it was
    // drawn.
    if (r->lamps[lamp - 1] == on) return true;
    r->lamps[lamp - 1] = on;
    const plat::HDc dc = plat::getDc(hwnd);
    DrawLamp(dc, *r, lamp);
    plat::releaseDc(hwnd, dc);
    return true;
}

// The dump lists the lamps that are on by their labels.
void SnapshotLamps(plat::Hwnd hwnd, std::string& out) {
    const LightsRecord* r = BarRecord<LightsRecord>(hwnd);
    if (!r) return;
    out += "    lamps on:";
    for (int lamp = 1; lamp <= kLampCount; ++lamp) {
        char label[4];
        plat::loadString(Library().instance, unsigned(lamp), label, sizeof label);
        if (r->lamps[lamp - 1]) out += std::string(" ") + label;
    }
    out += '\n';
}

} // namespace

plat::Hwnd CREATELIGHTSBAR(plat::Hwnd parent) {
    plat::setSnapshotDetail(kClassName, SnapshotLamps);
    using namespace plat::ws;
    return plat::createWindow(kClassName, "", child | visible | clipSiblings | border, 0, 0, 0, 0, parent, 0,
                              Library().instance);
}

plat::LResult LIGHTSBARWNDPROC(plat::Hwnd hwnd, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    LightsRecord* r = BarRecord<LightsRecord>(hwnd);
    switch (message) {
    case plat::wm::create:
        // This order matters: BarHeight measures the picture loaded here.
        LoadLampPictures(SessionOfWindow(plat::getParent(hwnd)));
        AttachBarRecord<LightsRecord>(hwnd)->height = int16_t(BarHeight());
        return 0;
    case plat::wm::destroy: FreeBarRecord<LightsRecord>(hwnd); return 0;
    case plat::wm::paint:
        if (!r) break;
        OnPaint(hwnd, *r);
        return 0;
    case um::layout: return r ? OnLayout(hwnd, *r, lParam) : 0;
    case um::setLamp: SetLamp(hwnd, int(wParam), int16_t(lParam)); return 0;
    case um::redrawLamps:
        if (r) DrawLamps(hwnd, *r);
        return 0;
    default: break;
    }
    return plat::defWindowProc(hwnd, message, wParam, lParam);
}

int16_t SETLIGHTS(plat::Hwnd bar, int16_t lamp, int16_t state) {
    // The result of SetLamp is dropped; callers get 1 even for a lamp number out of range.
    SetLamp(bar, lamp, state);
    return 1;
}

int16_t REPROCESSLIGHTS(Session* s) {
    // The session must not be null here, although the loader would accept that, because its
    // lightsBar is read next.
    LoadLampPictures(s);
    if (plat::isWindow(s->lightsBar)) plat::invalidateRect(s->lightsBar, nullptr, true);
    // Forces the repaint now instead of when the message queue gets round to it.
    if (plat::isWindow(s->lightsBar)) plat::updateWindow(s->lightsBar);
    return 0;
}
