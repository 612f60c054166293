// The pieces every file picker uses: templates, the file property, failing fields, the OK button.

#include "dialogs/file_picker_dialogs.h"

#include "dialogs/file_pickers.h"
#include "kit/util/util_api.h"
#include "platform/controls.h"
#include "platform/memory.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/queue.h"
#include "platform/resources.h"
#include "platform/window.h"

namespace file_picker {

namespace {

using plat::ControlKind;
// Short names for the style bits that the three tables below repeat.
constexpr uint32_t kTab = plat::ds::tabStop;
constexpr uint32_t kSortedTab = plat::ds::tabStop | plat::ds::sorted;

// The fullest layout, and the only one with a directory list; the others share its ids, so common
// code can address the name, the file list and OK in each of them.
const plat::ControlTemplate kPathControls[] = {
    {ControlKind::Static, plat::kNoId, "File &Name:", 6, 6, 60, 8},
    {ControlKind::Edit, kName, "", 6, 16, 150, 12, kTab},
    {ControlKind::Static, plat::kNoId, "Directory:", 6, 32, 40, 8},
    {ControlKind::Static, kDirectory, "", 48, 32, 160, 8, plat::ds::noPrefix},
    {ControlKind::Static, plat::kNoId, "&Files:", 6, 44, 60, 8},
    {ControlKind::ListBox, kFiles, "", 6, 54, 90, 80, kTab},
    {ControlKind::Static, plat::kNoId, "&Directories:", 102, 44, 60, 8},
    {ControlKind::ListBox, kDirectories, "", 102, 54, 70, 80, kTab},
    {ControlKind::PushButton, plat::id::ok, "OK", 180, 6, 44, 14, plat::ds::defaultButton | kTab},
    {ControlKind::PushButton, plat::id::cancel, "Cancel", 180, 24, 44, 14, kTab},
    {ControlKind::PushButton, kHelp, "&Help", 180, 42, 44, 14, kTab},
};

// Shows the current directory as text but offers no list for changing it.
const plat::ControlTemplate kRecordControls[] = {
    {ControlKind::Static, plat::kNoId, "File &Name:", 6, 6, 60, 8},
    {ControlKind::Edit, kName, "", 6, 16, 110, 12, kTab},
    {ControlKind::Static, plat::kNoId, "Directory:", 6, 32, 40, 8},
    {ControlKind::Static, kDirectory, "", 48, 32, 120, 8, plat::ds::noPrefix},
    {ControlKind::Static, plat::kNoId, "&Files:", 6, 44, 60, 8},
    {ControlKind::ListBox, kFiles, "", 6, 54, 110, 80, kTab},
    {ControlKind::PushButton, plat::id::ok, "OK", 124, 6, 44, 14, plat::ds::defaultButton | kTab},
    {ControlKind::PushButton, plat::id::cancel, "Cancel", 124, 24, 44, 14, kTab},
    {ControlKind::PushButton, kHelp, "&Help", 124, 42, 44, 14, kTab},
};

// Has neither directory text nor directory list, so code for this layout must not count on
// kDirectory or kDirectories. Its file list is the only one of the three that sorts its entries.
const plat::ControlTemplate kNameControls[] = {
    {ControlKind::Static, plat::kNoId, "File &Name:", 6, 6, 60, 8},
    {ControlKind::Edit, kName, "", 6, 16, 90, 12, kTab},
    {ControlKind::ListBox, kFiles, "", 6, 32, 90, 80, kSortedTab},
    {ControlKind::PushButton, plat::id::ok, "OK", 104, 6, 44, 14, plat::ds::defaultButton | kTab},
    {ControlKind::PushButton, plat::id::cancel, "Cancel", 104, 24, 44, 14, kTab},
    {ControlKind::PushButton, kHelp, "&Help", 104, 42, 44, 14, kTab},
};

// One Session for all pickers, held here because a dialog procedure has no parameter for it; set
// it before a picker needs it.
Session* g_session = nullptr;

// The handle is kept as a property of the main window, so it is looked up anew on each call and
// outlives a single dialog.
plat::HGlobal FileBlock(Session* s) { return plat::HGlobal(plat::getProp(s->mainWindow, kFileProperty)); }

} // namespace

const plat::DialogTemplate kPathTemplate{"", 0, 0, 232, 140, kPathControls};
const plat::DialogTemplate kRecordTemplate{"", 0, 0, 176, 140, kRecordControls};
const plat::DialogTemplate kNameTemplate{"", 0, 0, 156, 118, kNameControls};

Session* CurrentSession() { return g_session; }
void SetCurrentSession(Session* s) { g_session = s; }

// Each lock needs a matching UnlockFileProperty, and the pointer must not be used after it. The
// property must not be exchanged in between, or the unlock would reach a different block.
char* LockFileProperty(Session* s) { return static_cast<char*>(plat::globalLock(FileBlock(s))); }
void UnlockFileProperty(Session* s) { plat::globalUnlock(FileBlock(s)); }

// The error box comes before the sound and the focus change, so the field receives the focus after
// the box has closed. The whole text is selected, so the next key typed replaces it.
void RejectField(Session* s, plat::Hwnd dialog, unsigned id, uint16_t message) {
    ERRORBOX(dialog, plat::kProgramInstance, message);
    GENERATESOUND(s, 1);
    const plat::Hwnd field = plat::getDlgItem(dialog, id);
    plat::setFocus(field);
    plat::sendMessage(field, plat::em::setSel, 0, -1);
}

std::string ItemText(plat::Hwnd dialog, unsigned id) {
    // Longer text is cut to fit, leaving at most 4095 characters and the closing NUL.
    char text[4096];
    plat::getDlgItemText(dialog, id, text, sizeof text);
    return text;
}

void EnableOkForName(plat::Hwnd dialog) {
    // Only an empty field disables OK; a name made of spaces still enables it, so the check of the
    // name itself belongs to the OK handling.
    plat::enableWindow(plat::getDlgItem(dialog, plat::id::ok), !ItemText(dialog, kName).empty());
}

// The templates have empty titles, so one layout can serve several pickers, each with its own
// caption string. A caption has room for 63 characters and the NUL.
void SetCaption(plat::Hwnd dialog, plat::LParam captionId) {
    char caption[64];
    plat::loadString(plat::kProgramInstance, unsigned(captionId), caption, sizeof caption);
    plat::setWindowText(dialog, caption);
}

} // namespace file_picker
