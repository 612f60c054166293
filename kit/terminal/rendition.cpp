/*
 * Keeps a session's drawing colours and cell colour indexes in step with its SGR state.
 * PROCESSCOLORFUNC changes baseFore, baseBack or one bit of renditionFlags, and ApplyRendition
 * then derives the indexes and colours afresh from that state, so the order in which attributes
 * arrived does not matter. Without ANSI colours the two colours from the settings take their
 * place.
 */
#include "kit/terminal/rendition.h"

#include "kit/terminal/terminal_api.h"
#include "kit/terminal/terminal_cell.h"

#include <array>
#include <utility>

namespace {

// Entries 0..7 are the bright colours, 8..15 the normal ones.
constexpr std::array<plat::ColorRef, 16> kColorTable = {
    plat::rgb(128, 128, 128), plat::rgb(255, 0, 0),   plat::rgb(0, 255, 0),   plat::rgb(255, 255, 0),
    plat::rgb(0, 0, 255),     plat::rgb(255, 0, 255), plat::rgb(0, 255, 255), plat::rgb(255, 255, 255),
    plat::rgb(0, 0, 0),       plat::rgb(128, 0, 0),   plat::rgb(0, 128, 0),   plat::rgb(128, 128, 0),
    plat::rgb(0, 0, 128),     plat::rgb(128, 0, 128), plat::rgb(0, 128, 128), plat::rgb(192, 192, 192),
};

// Lies outside the 0..7 that parameters 30..37 and 40..47 store, so an explicit black (0) stays
// distinct from no choice.
constexpr uint8_t kDefaultColor = 8; // baseFore/baseBack: no SGR colour chosen

void SetFlag(Session* s, uint8_t flag, bool on) {
    s->renditionFlags = uint8_t(on ? s->renditionFlags | flag : s->renditionFlags & ~flag);
}

bool Has(const Session* s, uint8_t flag) { return (s->renditionFlags & flag) != 0; }

} // namespace

// The mask drops flag bits such as kCellUnderline, so a cell's fore byte can be passed as it is.
plat::ColorRef TerminalColor(int index) { return kColorTable[size_t(index & kCellColorMask)]; }

// Blink and reverse are ignored: after SGR 44 baseBack is 4 and the result 12, the normal blue.
uint8_t EraseBackIndex(const Session* s) {
    if (!s->terminalSettings.ansiColors) return s->backIndex;
    return s->baseBack == kDefaultColor ? kDefaultBackIndex : uint8_t(s->baseBack + 8);
}

void ApplyRendition(Session* s) {
    const TerminalSettings& settings = s->terminalSettings;
    if (!settings.ansiColors) {
        TXTPNT_GETCOLORCODES(s);
        s->textColor = settings.textColorSetting;
        s->backColor = settings.backColorSetting;
        return;
    }
    s->intensity = int16_t(Has(s, kRenditionBold) ? 0 : 8);
    // forceHighIntensity affects the foreground offset only; SGR 31 gives index 1 with it or with
    // bold, otherwise 1 + 8 = 9.
    const int offset = settings.forceHighIntensity ? 0 : s->intensity;
    uint8_t fore = uint8_t((s->baseFore == kDefaultColor ? 7 : s->baseFore) + offset);
    uint8_t back = uint8_t((s->baseBack == kDefaultColor ? 0 : s->baseBack) + (Has(s, kRenditionBlink) ? 0 : 8));
    if (Has(s, kRenditionReverse)) std::swap(fore, back);
    // Must follow the swap, so that concealed text takes the background actually shown.
    if (Has(s, kRenditionConcealed)) fore = back;
    s->textColor = TerminalColor(fore);
    s->backColor = TerminalColor(back);
    // The underline bit is added after the swap and so stays out of backIndex.
    s->foreIndex = uint8_t(fore | (Has(s, kRenditionUnderline) ? kCellUnderline : 0));
    s->backIndex = back;
}

void ResetRendition(Session* s) {
    s->baseFore = kDefaultColor;
    s->baseBack = kDefaultColor;
    s->renditionFlags = 0;
    ApplyRendition(s);
}

int16_t PROCESSCOLORFUNC(Session* s, int16_t p) {
    switch (p) {
    case 0: ResetRendition(s); return 0;
    case 1: SetFlag(s, kRenditionBold, true); break; // bold: the bright colour
    case 2:
    case 22: SetFlag(s, kRenditionBold, false); break; // normal intensity
    case 4: SetFlag(s, kRenditionUnderline, true); break;
    case 24: SetFlag(s, kRenditionUnderline, false); break;
    case 5: SetFlag(s, kRenditionBlink, true); break; // blink: shown as a bright background
    case 25: SetFlag(s, kRenditionBlink, false); break;
    case 7: SetFlag(s, kRenditionReverse, true); break; // reverse video: colours swapped
    case 27: SetFlag(s, kRenditionReverse, false); break;
    case 8: SetFlag(s, kRenditionConcealed, true); break;
    case 28: SetFlag(s, kRenditionConcealed, false); break;
    case 39: s->baseFore = kDefaultColor; break;
    case 49: s->baseBack = kDefaultColor; break;
    default:
        // Other parameters return before ApplyRendition and leave the rendition as it was.
        if (p >= 30 && p <= 37)
            s->baseFore = uint8_t(p - 30);
        else if (p >= 40 && p <= 47)
            s->baseBack = uint8_t(p - 40);
        else
            return 0;
    }
    ApplyRendition(s);
    return 0;
}

// A setting that matches no table entry leaves its index unchanged.
int16_t TXTPNT_GETCOLORCODES(Session* s) {
    for (int i = 0; i < 16; ++i) {
        if (kColorTable[size_t(i)] == s->terminalSettings.textColorSetting) s->foreIndex = uint8_t(i);
        if (kColorTable[size_t(i)] == s->terminalSettings.backColorSetting) s->backIndex = uint8_t(i);
    }
    return 1;
}
