/*
 * Runs one modal file picker at a time and carries text in and out of it through a global memory
 * block. PickFile writes the starting specification to the block, hangs its handle on the main
 * window and publishes the session; the dialog procedure chosen by DialogOf then works on both.
 * After OK the block holds the answer, which is copied out before the block is detached and freed.
 * BrowseFileName makes the same round trip from the edit of another dialog.
 */
#include "dialogs/file_pickers.h"

#include "dialogs/file_picker_dialogs.h"
#include "platform/dialog.h"
#include "platform/memory.h"
#include "platform/window.h"

#include <cstdio>
#include <cstring>

using namespace file_picker;

namespace {

struct PickerDialog {
    const plat::DialogTemplate* dialog;
    plat::DialogProc proc;
};

PickerDialog DialogOf(FilePicker picker) {
    switch (picker) {
    case FilePicker::CopyTo: return {&kPathTemplate, CREATEFILEDLG};
    case FilePicker::OpenLog: return {&kPathTemplate, OPENLOGFILEDLG};
    case FilePicker::RecordScript: return {&kRecordTemplate, OPENRECFILEDLG};
    case FilePicker::PasteFrom:
    case FilePicker::SendFile: return {&kPathTemplate, SELECTFILEDLG};
    case FilePicker::ReceiveFile: return {&kPathTemplate, CREATEFILEDLG};
    case FilePicker::DirectoryFile: return {&kNameTemplate, SELDIRFILEDLG};
    case FilePicker::ScriptFile: return {&kNameTemplate, SELSCRIPTFILEDLG};
    case FilePicker::HostFile: return {&kNameTemplate, SELHOSTFILEDLG};
    }
    return {&kPathTemplate, SELECTFILEDLG};
}

} // namespace

int16_t PickFile(Session* s, FilePicker picker, const char* spec, char* out, int size) {
    if (CurrentSession() || !plat::isWindow(s->mainWindow)) return 0; // one picker at a time
    const plat::HGlobal block = plat::globalAlloc(plat::gmem::moveable | plat::gmem::zeroInit, kFilePropertySize);
    if (block == plat::HGlobal::None) return 0;
    std::snprintf(static_cast<char*>(plat::globalLock(block)), kFilePropertySize, "%s", spec);
    plat::globalUnlock(block);
    // Property and session must both be set before the dialog runs, because the picker procedures
    // use them from their first message on.
    plat::setProp(s->mainWindow, kFileProperty, plat::LParam(block));
    SetCurrentSession(s);
    const PickerDialog d = DialogOf(picker);
    const int result = plat::dialogBoxIndirect(*d.dialog, s->mainWindow, d.proc, plat::LParam(picker));
    SetCurrentSession(nullptr);
    // An answer longer than size - 1 characters is cut to fit; any result but 1, a failed dialog
    // included, leaves out untouched.
    if (result == 1 && out && size > 0) {
        std::snprintf(out, size_t(size), "%s", static_cast<const char*>(plat::globalLock(block)));
        plat::globalUnlock(block);
    }
    plat::removeProp(s->mainWindow, kFileProperty);
    plat::globalFree(block);
    return result == 1 ? 1 : 0;
}

int16_t BrowseFileName(Session* s, plat::Hwnd dialog, unsigned editId, FilePicker picker) {
    char name[14];
    plat::getDlgItemText(dialog, editId, name, sizeof name);
    char answer[kFilePropertySize];
    const int16_t result = PickFile(s, picker, name, answer, sizeof answer);
    if (result == 1) plat::setDlgItemText(dialog, editId, answer);
    return result;
}
