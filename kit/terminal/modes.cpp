#include "kit/terminal/interpreter.h"

#include "kit/terminal/display.h"

#include <algorithm>

void SetModes(Session* s, bool set) {
    const int count = std::min(int(s->csiParameterCount), kMaxCsiParameters);
    for (int i = 0; i < count; ++i) {
        switch (CsiParameter(s, i, 0)) {
        case 4: s->insertMode = set; break; // IRM: insert characters
        case 12: s->terminalSettings.localEcho = !set; break; // SRM: set means no local echo
        case 20: s->newLineMode = set; break; // LNM: LF also returns
        default: break;
        }
    }
}

void SetPrivateModes(Session* s, bool set) {
    const int count = std::min(int(s->csiParameterCount), kMaxCsiParameters);
    for (int i = 0; i < count; ++i) {
        const int mode = CsiParameter(s, i, 0);
        if (s->csiPrivateMarker == '=' && mode != 7) continue;
        switch (mode) {
        case 1: s->cursorKeyPrefix = set ? 'O' : '['; break; // DECCKM: cursor keys
        case 3: SetColumnMode(s, set ? 132 : 80); break; // DECCOLM: 132 / 80 columns
        case 5: // DECSCNM: reverse screen
            if (s->reverseScreen != int16_t(set)) RequestFullRepaint(s);
            s->reverseScreen = set;
            break;
        case 6: // DECOM: origin mode
            s->originMode = set;
            PlaceCursor(s, 1, 1);
            break;
        case 7: s->autoWrapMode = set; break; // DECAWM: auto wrap
        case 25: s->caretEnabled = set; break; // DECTCEM: caret visible, shown once the block ends
        default: break;
        }
    }
}
