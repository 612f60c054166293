#pragma once
// What the file pickers share: their controls, templates and procedures.

#include "common/session.h"
#include "platform/dialog.h"
#include "platform/types.h"

#include <string>

namespace file_picker {

constexpr unsigned kName = 71, kDirectory = 40, kFiles = 41, kDirectories = 42, kHelp = 5;

// 2120: name, current directory, files, directories; 2330: the same without directories;
// 2310: name and files.
extern const plat::DialogTemplate kPathTemplate;
extern const plat::DialogTemplate kRecordTemplate;
extern const plat::DialogTemplate kNameTemplate;

// The Session of the picker that is open (pickers do not nest).
Session* CurrentSession();
void SetCurrentSession(Session* s);

// The file property's block on the main window, as text.
char* LockFileProperty(Session* s);
void UnlockFileProperty(Session* s);

// A field that fails: its message in the error box, the warning beep, the field focused
// with its text selected; the dialog stays open.
void RejectField(Session* s, plat::Hwnd dialog, unsigned id, uint16_t message);
std::string ItemText(plat::Hwnd dialog, unsigned id);
// OK is enabled only while the name field holds text.
void EnableOkForName(plat::Hwnd dialog);
void SetCaption(plat::Hwnd dialog, plat::LParam captionId);

} // namespace file_picker

plat::LResult SELECTFILEDLG(plat::Hwnd dialog, uint16_t message, plat::WParam wParam, plat::LParam lParam);
plat::LResult CREATEFILEDLG(plat::Hwnd dialog, uint16_t message, plat::WParam wParam, plat::LParam lParam);
plat::LResult OPENLOGFILEDLG(plat::Hwnd dialog, uint16_t message, plat::WParam wParam, plat::LParam lParam);
plat::LResult OPENRECFILEDLG(plat::Hwnd dialog, uint16_t message, plat::WParam wParam, plat::LParam lParam);
plat::LResult SELDIRFILEDLG(plat::Hwnd dialog, uint16_t message, plat::WParam wParam, plat::LParam lParam);
plat::LResult SELSCRIPTFILEDLG(plat::Hwnd dialog, uint16_t message, plat::WParam wParam, plat::LParam lParam);
plat::LResult SELHOSTFILEDLG(plat::Hwnd dialog, uint16_t message, plat::WParam wParam, plat::LParam lParam);
