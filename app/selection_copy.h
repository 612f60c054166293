#pragma once
// The selected text of the terminal: built from the selection list and the rows the view
// shows, and put on the clipboard by Copy.

#include "common/session.h"

#include <cstdint>

// Writes the selection's text (CR LF after every rectangle that reaches the end of its row's
// text, a NUL at the end) into out, which has room for size bytes; answers the bytes written
// with the NUL, 0 when there is no selection. A rectangle wider than its row's text (the text
// changed after the selection was made) is cut to the text.
int32_t SelectionText(Session* s, char* out, int32_t size);
// The room SelectionText needs: every character, a CR LF per rectangle and the NUL.
int32_t SelectionTextSize(const Session* s);
// Copy: the selected text onto the clipboard, then the selection removed. A system beep
// when the memory is not there (the selection then stays).
void CopySelection(Session* s);
