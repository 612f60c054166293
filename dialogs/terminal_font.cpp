/*
 * Builds the font the terminal draws with and measures its cell. MakeTerminalFont drops the old
 * font, enumerates the chosen face to learn its character set, creates the new font and then reads
 * the cell size from it. The enumeration callback serves two callers: the low word of its data
 * tells whether it fills the dialog's face list or looks for a character set.
 */
#include "dialogs/terminal_font.h"

#include "common/session.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/paint.h"

#include <cstdio>
#include <cstring>

namespace {

// Kept from font to font; until a face has given one, the default set: the cells hold PC
// code page 437 codes.
uint8_t g_terminalCharSet = plat::charset::oem;

// The low two bits hold the pitch and the others the font family, so the family is masked off
// before the comparison.
bool IsFixedPitch(uint8_t pitchAndFamily) { return (pitchAndFamily & 0x03) == plat::pitch::fixed; }

// The size list runs "10", "12" .. "30"; entry n makes a font n - 2 units high.
int HeightOfSizeIndex(int16_t fontSize) { return 2 * fontSize + 8; }

plat::FontSpec TerminalFontSpec(const TerminalSettings& t) {
    plat::FontSpec spec;
    spec.height = HeightOfSizeIndex(t.fontSize);
    spec.width = 0;
    spec.weight = 400;
    spec.pitchAndFamily = plat::pitch::fixed;
    // The precision stops the read at the end of fontName, so a name that fills the array without
    // a NUL is still copied within bounds.
    std::snprintf(spec.faceName, sizeof spec.faceName, "%.*s", int(sizeof t.fontName), t.fontName);
    return spec;
}

// When no fixed-pitch face is shown to the callback, g_terminalCharSet keeps its previous value.
void FindCharSet(plat::Hwnd window, const char* face) {
    const plat::HDc dc = plat::getDc(window);
    plat::enumFonts(dc, face, ENUMFUNC, plat::LParam(plat::makeLong(kEnumFindCharSet, 0)));
    plat::releaseDc(window, dc);
}

void ReadCellSize(Session* s) {
    const plat::HDc dc = plat::getDc(s->mainWindow);
    const plat::HGdi old = plat::selectObject(dc, s->terminalFont);
    plat::TextMetrics metrics;
    plat::getTextMetrics(dc, metrics);
    // The old font goes back before the context is released; a font still selected in a context
    // cannot be deleted reliably later.
    plat::selectObject(dc, old);
    plat::releaseDc(s->mainWindow, dc);
    s->lineHeight = int16_t(metrics.height + metrics.externalLeading);
    s->charWidth = int16_t(metrics.aveCharWidth);
}

} // namespace

int ENUMFUNC(const plat::FontSpec& font, const plat::TextMetrics& metrics, plat::LParam data) {
    switch (plat::loWord(uint32_t(data))) {
    case kEnumFillFontList: {
        if (!IsFixedPitch(metrics.pitchAndFamily) || metrics.charSet != plat::charset::oem) return 1;
        if (std::strlen(font.faceName) >= sizeof(TerminalSettings::fontName)) return 1; // cannot be stored
        const plat::Hwnd dialog{plat::hiWord(uint32_t(data))};
        const auto name = plat::LParam(font.faceName);
        // A face can be enumerated more than once, so it is added only if an exact search from the
        // top (-1) misses it.
        if (plat::sendDlgItemMessage(dialog, kTerminalFontList, plat::cb::findStringExact, plat::WParam(-1), name) < 0)
            plat::sendDlgItemMessage(dialog, kTerminalFontList, plat::cb::addString, 0, name);
        return 1;
    }
    case kEnumFindCharSet:
        if (!IsFixedPitch(metrics.pitchAndFamily)) return 1;
        g_terminalCharSet = metrics.charSet;
        return 0;
    default: return 1;
    }
}

void MakeTerminalFont(Session* s) {
    FreeTerminalFont(s);
    plat::FontSpec spec = TerminalFontSpec(s->terminalSettings);
    // Must come before createFont, because the callback leaves its answer in g_terminalCharSet.
    FindCharSet(s->mainWindow, spec.faceName);
    spec.charSet = g_terminalCharSet;
    s->terminalFont = plat::createFont(spec);
    ReadCellSize(s);
}

void FreeTerminalFont(Session* s) {
    if (s->terminalFont == plat::HGdi::None) return;
    plat::deleteObject(s->terminalFont);
    s->terminalFont = plat::HGdi::None;
}
