#pragma once
// Copy All (the whole buffer onto the clipboard) and Copy To (the selected text into a file).

#include "common/session.h"

// Every line of the buffer, each followed by CR LF, onto the clipboard; nothing when the
// buffer is empty or the clipboard cannot be opened. However long the buffer, all of it.
void CopyAll(Session* s);
// The selected text into the file at path (created, or emptied when it exists) as
// the desktop's text (UTF-8), its CR LF line ends kept and a NUL at the end; then the
// selection is removed. A file that cannot be opened or written is said in a message box
// with the reason, and the selection stays. Answers whether the file was written.
bool CopySelectionTo(Session* s, const char* path);
// Copy To...: the file picker, then the selected text into the chosen file.
void CopyToCommand(Session* s);
