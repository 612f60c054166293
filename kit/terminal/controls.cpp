#include "kit/terminal/interpreter.h"

#include "kit/terminal/screen_buffer.h"
#include "kit/terminal/tab_stops.h"
#include "kit/terminal/terminal_api.h"

namespace {

bool Destructive(int16_t setting) { return setting == 1 || setting == 3; }

// BS: one column left (never past column 1), erasing the cell with the destructive setting.
void Backspace(Session* s) {
    const bool wasPending = s->lastColumnFlag != 0;
    s->lastColumnFlag = 0;
    if (s->cursorColumn <= 1 && !wasPending) return;
    MoveColumn(s, -1);
    const int16_t setting = IsVt100Mode(s) ? s->vt100DestructiveBackspace : s->ansiDestructiveBackspace;
    if (Destructive(setting)) EraseCharacters(s, 1);
}

// HT: to the next tab stop, or to the right margin when none lies ahead.
void Tab(Session* s) {
    s->lastColumnFlag = 0;
    SetColumn(s, NextTabStop(s, s->cursorColumn, RightMargin(s, s->cursorRow)));
}

void LineFeedControl(Session* s) {
    s->lastColumnFlag = 0;
    Index(s);
    if (s->newLineMode) SetColumn(s, 1);
}

void CarriageReturn(Session* s) {
    s->lastColumnFlag = 0;
    SetColumn(s, 1);
}

} // namespace

bool IsVt100Mode(const Session* s) { return s->terminalSettings.terminalType == kTerminalVt100; }
bool IsTtyMode(const Session* s) { return s->terminalSettings.terminalType == kTerminalTty; }

void ExecuteControl(Session* s, uint8_t byte) {
    switch (byte) {
    case 7: Ring(s); break; // BEL
    case 8: Backspace(s); break; // BS
    case 9: Tab(s); break; // HT
    case 10: LineFeedControl(s); break; // LF
    case 11: // VT: a line feed on a VT100
    case 12: // FF: a line feed on a VT100, clear screen else
        if (IsVt100Mode(s))
            LineFeedControl(s);
        else
            SCREENUP(s);
        break;
    case 13: CarriageReturn(s); break; // CR
    case 14: s->shiftOut = 1; break; // SO: G1
    case 15: s->shiftOut = 0; break; // SI: G0
    default: break;
    }
}
