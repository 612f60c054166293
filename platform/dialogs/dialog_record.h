#pragma once
// What the dialog manager keeps about each running dialog. Private to platform/.

#include "platform/dialog.h"

namespace plat {

struct DialogRecord {
    Hwnd hwnd = Hwnd::None;
    DialogProc proc = nullptr;
    bool initialised = false; // the procedure sees messages from wm::initDialog on
    bool ended = false;
    int result = 0;
    unsigned defaultId = 1; // the push button Enter presses
};

// The record of a running dialog, or nullptr.
DialogRecord* dialogRecord(Hwnd dialog);

// Builds the windows of a dialog from its template (hidden, centred on owner); Hwnd::None
// when a window cannot be made. The record is the dialog's from then on.
Hwnd buildDialog(const DialogTemplate& dialog, HInstance module, Hwnd owner, DialogRecord* record);

} // namespace plat
