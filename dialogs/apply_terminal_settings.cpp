/*
 * Brings a running terminal to an edited settings record by comparing it group by group with the
 * record in the Session. A differing group is first stored in the Session, because the calls that
 * follow are handed only the Session, and then the matching parts are rebuilt: screen buffer,
 * emulation, colours, caret or font. The groups only note that a repaint is needed, so several
 * changes at once lead to one invalidation at the end.
 */
#include "dialogs/apply_terminal_settings.h"

#include "dialogs/terminal_font.h"
#include "kit/terminal/terminal_api.h"
#include "platform/gdi.h"
#include "platform/paint.h"
#include "platform/window.h"

#include <cstring>

namespace {

constexpr int16_t kClearBufferKey = 12;

// Runs the geometry calculation again for the present client size, width first and height second,
// as after a resize.
void LayOutAgain(Session* s) {
    SETSESSIONGEOMETRY(s, plat::makeLong(uint16_t(s->clientRect.width()), uint16_t(s->clientRect.height())));
}

void RecreateCaret(Session* s) {
    CARETSUPPORT(caret_op::destroy, s, 0, 0, 0);
    CARETSUPPORT(caret_op::create, s, 0, 0, 0);
    CARETSUPPORT(caret_op::show, s, 0, 0, 0);
}

// SGR 0, or SGR 7 for a TTY that keeps the ANSI colours, then the drawing colours.
void ResetColours(Session* s, const TerminalSettings& t) {
    // The record is a parameter because the first call passes the edited one before the Session
    // holds it.
    const bool reverse = t.terminalType == kTerminalTty && t.ansiColors;
    PROCESSCOLORFUNC(s, reverse ? 7 : 0);
}

bool SameFont(const TerminalSettings& a, const TerminalSettings& b) {
    // The bound lets a name fill the whole array without a NUL; names differing only in case count
    // as different.
    return a.fontSize == b.fontSize && std::strncmp(a.fontName, b.fontName, sizeof a.fontName) == 0;
}

} // namespace

void ApplyTerminalSettings(Session* s, const TerminalSettings& edited) {
    TerminalSettings& t = s->terminalSettings;
    bool repaint = false;
    ResetColours(s, edited);
    if (edited.screenRows != t.screenRows || edited.screenColumns != t.screenColumns) {
        t.screenRows = edited.screenRows;
        t.screenColumns = edited.screenColumns;
        // The selection and the old buffer go before the new buffer is created, and the layout
        // comes last because it has to fit the new size.
        CLEANUPRECTQ(s);
        BLKSCRMGR(screen_op::release, s, 0, 0);
        BLKSCRMGR(screen_op::create, s, 0, intptr_t(plat::makeLong(uint16_t(t.screenColumns), uint16_t(t.screenRows))));
        LayOutAgain(s);
        repaint = true;
    }
    if (edited.bufferLines != t.bufferLines) {
        t.bufferLines = edited.bufferLines;
        CLEANUPRECTQ(s); // a selection would outlive the text it covered
        VKKEY(s, kClearBufferKey);
    }
    if (edited.terminalType != t.terminalType) {
        t.terminalType = edited.terminalType;
        LayOutAgain(s);
        INITTERMINALMODE(s);
        if (edited.caretType != t.caretType) {
            // Storing the caret type here makes the later caret test find no difference, so the
            // caret is not made twice.
            t.caretType = edited.caretType;
            RecreateCaret(s);
        }
        CLEARSCR(s);
        repaint = true;
    }
    if (edited.ansiColors != t.ansiColors || edited.forceHighIntensity != t.forceHighIntensity ||
        edited.textColorSetting != t.textColorSetting || edited.backColorSetting != t.backColorSetting) {
        t.ansiColors = edited.ansiColors;
        t.forceHighIntensity = edited.forceHighIntensity;
        t.textColorSetting = edited.textColorSetting;
        t.backColorSetting = edited.backColorSetting;
        TXTPNT_GETCOLORCODES(s);
        ResetColours(s, t);
        repaint = true;
    }
    if (edited.autoWrap != t.autoWrap) {
        t.autoWrap = edited.autoWrap;
        s->autoWrapMode = edited.autoWrap;
    }
    if (edited.caretType != t.caretType) {
        t.caretType = edited.caretType;
        RecreateCaret(s);
    }
    if (!SameFont(edited, t)) {
        std::memcpy(t.fontName, edited.fontName, sizeof t.fontName);
        t.fontSize = edited.fontSize;
        // The font comes before the layout and the caret, which are both made again for it.
        MakeTerminalFont(s);
        LayOutAgain(s);
        RecreateCaret(s);
        CLEARSCR(s);
        repaint = true;
    }
    // Takes over the fields that no test above compares.
    t = edited;
    ResetColours(s, t);
    if (repaint && plat::isWindow(s->terminalWindow)) plat::invalidateRect(s->terminalWindow, nullptr, true);
}
