#include "kit/terminal/interpreter.h"

#include "kit/terminal/charsets.h"
#include "kit/terminal/screen_buffer.h"
#include "kit/terminal/tab_stops.h"
#include "kit/terminal/terminal_api.h"

namespace {

// RIS: the terminal as the set-up leaves it, the screen cleared into the scroll-back.
void FullReset(Session* s) {
    INITTERMINALMODE(s);
    PROCESSCOLORFUNC(s, 0);
    if (IsVt100Mode(s) && s->columns != s->terminalSettings.screenColumns)
        SetColumnMode(s, s->terminalSettings.screenColumns);
    SCREENUP(s);
    PlaceCursor(s, 1, 1);
}

// DECALN: every cell of the screen becomes 'E', the cursor goes home.
void AlignmentTest(Session* s) {
    FillScreen(s, 'E');
    s->lastColumnFlag = 0;
    SetRow(s, 1);
    SetColumn(s, 1);
}

} // namespace

void DispatchEscape(Session* s, uint8_t final) {
    switch (final) {
    case '7': SaveCursorState(s); break; // DECSC: save the cursor state
    case '8': RestoreCursorState(s); break; // DECRC: restore it
    case '=': s->keypadMode = 1; break; // DECKPAM
    case '>': s->keypadMode = 0; break; // DECKPNM
    case 'D': // IND: down one row, scrolling at the margin
        s->lastColumnFlag = 0;
        Index(s);
        break;
    case 'E': // NEL: IND, then column 1
        s->lastColumnFlag = 0;
        Index(s);
        SetColumn(s, 1);
        break;
    case 'H': SetTabStop(s, s->cursorColumn); break; // HTS: tab stop at the cursor
    case 'M': // RI: up one row, scrolling at the margin
        s->lastColumnFlag = 0;
        ReverseIndex(s);
        break;
    case 'Z': RequestReply(s, kRequestIdentify); break; // DECID: identify
    case 'c': FullReset(s); break; // RIS: full reset
    default: IgnoreSequence(s); break;
    }
}

void DispatchIntermediate(Session* s, uint8_t intermediate, uint8_t final) {
    switch (intermediate) {
    case '(': DesignateCharset(s, 0, final); break; // SCS G0
    case ')': DesignateCharset(s, 1, final); break; // SCS G1
    case '*': DesignateCharset(s, 2, final); break; // SCS G2
    case '+': DesignateCharset(s, 3, final); break; // SCS G3
    case '#':
        switch (final) {
        case '3':
        case '4': // DECDHL: shown double width, single height
        case '6': SetLineDoubleWidth(s, true); break; // DECDWL: double-width line
        case '5': SetLineDoubleWidth(s, false); break; // DECSWL: single-width line
        case '8': AlignmentTest(s); break; // DECALN: screen of E
        default: IgnoreSequence(s); break;
        }
        break;
    default: IgnoreSequence(s); break;
    }
}
