/*
 * Lets the user gather files from several directories and hands them over as a batch list.
 * RunBatchFileDialog stores the session in g_session, then BATCHFILEDLG turns the dialog's
 * messages into listing, adding, removing and finishing. The chosen paths live only in the
 * selected list box until OK, when finish copies them into the session. Add, Delete and OK are
 * switched by hand as selections and entries change, so code that changes a list must also bring
 * its buttons up to date.
 */
#include "transfer/batch_file_dialog.h"

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "transfer/batch_list.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr unsigned kPathField = 40, kFiles = 41, kDirectories = 42, kDeleteButton = 78, kSelected = 110,
                   kAddButton = 112;
constexpr int kSelectedExtent = 2000; // pixels: room to scroll to the end of a long path
constexpr int kPathBytes = 4096;
// The exclusive flag keeps plain files out of the directories box.
constexpr unsigned kDirectoriesOnly = plat::ddl::directory | plat::ddl::drives | plat::ddl::exclusive;

using plat::ControlKind;

// Add, Delete and OK start disabled, as nothing is selected or collected yet.
const plat::ControlTemplate kControls[] = {
    {ControlKind::Static, plat::kNoId, "Source &Files", 8, 6, 90, 8},
    {ControlKind::ListBox, kFiles, "", 8, 16, 90, 84, plat::ds::tabStop | plat::ds::multipleSelection},
    {ControlKind::Static, plat::kNoId, "File's Path:", 8, 104, 50, 8},
    {ControlKind::Static, kPathField, "", 60, 104, 190, 8, plat::ds::noPrefix},
    {ControlKind::Static, plat::kNoId, "D&irectories", 8, 116, 90, 8},
    {ControlKind::ListBox, kDirectories, "", 8, 126, 90, 60, plat::ds::tabStop},
    {ControlKind::PushButton, kAddButton, "&Add", 106, 40, 44, 14, plat::ds::tabStop | plat::ds::disabled},
    {ControlKind::PushButton, kDeleteButton, "&Delete", 106, 58, 44, 14, plat::ds::tabStop | plat::ds::disabled},
    {ControlKind::Static, plat::kNoId, "&Selected Files", 158, 6, 100, 8},
    {ControlKind::ListBox, kSelected, "", 158, 16, 100, 84,
     plat::ds::tabStop | plat::ds::sorted | plat::ds::multipleSelection},
    {ControlKind::PushButton, plat::id::ok, "OK", 158, 126, 44, 14,
     plat::ds::tabStop | plat::ds::defaultButton | plat::ds::disabled},
    {ControlKind::PushButton, plat::id::cancel, "Cancel", 210, 126, 44, 14, plat::ds::tabStop},
};
const plat::DialogTemplate kTemplate{"Send Files...", 0, 0, 266, 192, kControls};

// Set before the dialog runs and read by finish. There is one for the whole program, so only one
// such dialog can be open at a time.
Session* g_session = nullptr;

plat::LResult send(plat::Hwnd dialog, unsigned id, uint16_t message, plat::WParam w = 0, plat::LParam l = 0) {
    return plat::sendDlgItemMessage(dialog, id, message, w, l);
}

void enable(plat::Hwnd dialog, unsigned id, bool on) { plat::enableWindow(plat::getDlgItem(dialog, id), on); }

// Asks for the length first, so a path of any length fits. A negative length, the list box's error
// answer, gives an empty string.
std::string itemText(plat::Hwnd dialog, unsigned list, int index) {
    const auto length = send(dialog, list, plat::lb::getTextLen, plat::WParam(index));
    if (length < 0) return {};
    // One byte more than the length, for the NUL the list box writes; the resize below takes it
    // off again.
    std::string text(size_t(length) + 1, '\0');
    send(dialog, list, plat::lb::getText, plat::WParam(index), plat::LParam(text.data()));
    text.resize(std::strlen(text.c_str()));
    return text;
}

std::vector<int> selectedItems(plat::Hwnd dialog, unsigned list) {
    const auto count = send(dialog, list, plat::lb::getSelCount);
    // An error answer is negative and counts as no selection.
    std::vector<int> items(size_t(count > 0 ? count : 0));
    if (!items.empty())
        send(dialog, list, plat::lb::getSelItems, plat::WParam(items.size()), plat::LParam(items.data()));
    return items;
}

int selectedCount(plat::Hwnd dialog) { return int(send(dialog, kSelected, plat::lb::getCount)); }

void listDirectory(plat::Hwnd dialog, const std::string& pathPattern) {
    char work[kPathBytes];
    // The directory call may change the text it is given, so it gets a copy.
    std::snprintf(work, sizeof work, "%s", pathPattern.c_str());
    if (!plat::dlgDirList(dialog, work, sizeof work, kFiles, kPathField, plat::ddl::readWrite)) return;
    // The first call has made the listed directory the current one, so a bare "*" now lists its
    // subdirectories and the drives.
    char all[] = "*";
    plat::dlgDirList(dialog, all, sizeof all, kDirectories, 0, kDirectoriesOnly);
    // The refilled file list has no selection, so there is nothing to add.
    enable(dialog, kAddButton, false);
}

// Every selected source file by its full path (its case kept), once.
void add(plat::Hwnd dialog) {
    for (const int index : selectedItems(dialog, kFiles)) {
        std::error_code ec;
        // The list holds bare names, which are resolved against the current directory; it must
        // still be the one listed. Links are resolved too, so two links to one file give one
        // entry.
        const std::string path = std::filesystem::canonical(itemText(dialog, kFiles, index), ec).string();
        // A file that has gone since it was listed is passed over, and the others are still added.
        if (ec || path.empty()) continue;
        if (send(dialog, kSelected, plat::lb::findStringExact, plat::WParam(-1), plat::LParam(path.c_str())) >= 0)
            continue;
        send(dialog, kSelected, plat::lb::addString, 0, plat::LParam(path.c_str()));
    }
    // The index -1 stands for all items: this clears the whole selection.
    send(dialog, kFiles, plat::lb::setSel, 0, -1);
    send(dialog, kAddButton, plat::bm::setStyle, plat::bs::pushButton, 1);
    enable(dialog, kAddButton, false);
    // OK must be enabled before the next line, since a disabled button cannot take the focus.
    enable(dialog, plat::id::ok, selectedCount(dialog) > 0);
    plat::setFocus(plat::getDlgItem(dialog, plat::id::ok));
    send(dialog, plat::id::ok, plat::bm::setStyle, plat::bs::defPushButton, 1);
}

void remove(plat::Hwnd dialog) {
    const std::vector<int> items = selectedItems(dialog, kSelected);
    // Deletes from the highest index down, because each deletion moves the later items up. With 1
    // and 3 selected, removing 1 first would make index 3 point at the former item 4.
    for (auto it = items.rbegin(); it != items.rend(); ++it) send(dialog, kSelected, plat::lb::deleteString, *it);
    send(dialog, kSelected, plat::lb::setSel, 0, -1);
    enable(dialog, kDeleteButton, false);
    send(dialog, kAddButton, plat::bm::setStyle, plat::bs::pushButton, 1);
    plat::setFocus(plat::getDlgItem(dialog, kFiles));
    enable(dialog, plat::id::ok, selectedCount(dialog) > 0);
}

// The list's last entry goes first: senders take the entries from the start.
void finish(plat::Hwnd dialog) {
    std::vector<std::string> paths;
    // For a, b, c in the list box the batch list becomes c, b, a.
    for (int i = selectedCount(dialog) - 1; i >= 0; --i) paths.push_back(itemText(dialog, kSelected, i));
    g_session->batchList = MakeBatchList(paths);
    // When no list could be made the dialog closes with 0, the same answer as Cancel.
    plat::endDialog(dialog, g_session->batchList != plat::HGlobal::None ? 1 : 0);
}

void onDirectory(plat::Hwnd dialog, uint16_t code) {
    if (code != plat::lbn::dblClk) return;
    char entry[kPathBytes];
    // The selection is answered as a directory prefix; the added "*" makes it a pattern for
    // everything in that directory.
    if (plat::dlgDirSelect(dialog, entry, sizeof entry, kDirectories)) listDirectory(dialog, std::string(entry) + "*");
}

plat::LResult BATCHFILEDLG(plat::Hwnd dialog, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    if (message == plat::wm::initDialog) {
        listDirectory(dialog, "*");
        send(dialog, kSelected, plat::lb::setHorizontalExtent, kSelectedExtent);
        return 1;
    }
    if (message != plat::wm::command) return 0;
    // A command message carries the control's id in wParam and the notification code in the high
    // word of lParam.
    const uint16_t code = plat::hiWord(uint32_t(lParam));
    switch (wParam) {
    case kFiles:
        // Add follows the selection, so clearing the last selected file disables it again.
        if (code == plat::lbn::selChange) enable(dialog, kAddButton, !selectedItems(dialog, kFiles).empty());
        if (code == plat::lbn::dblClk) add(dialog);
        break;
    case kSelected:
        if (code == plat::lbn::selChange) {
            enable(dialog, kDeleteButton, !selectedItems(dialog, kSelected).empty());
            enable(dialog, plat::id::ok, selectedCount(dialog) > 0);
        }
        if (code == plat::lbn::dblClk) remove(dialog);
        break;
    case kDirectories: onDirectory(dialog, code); break;
    case kAddButton: add(dialog); break;
    case kDeleteButton: remove(dialog); break;
    case plat::id::ok: finish(dialog); break;
    case plat::id::cancel: plat::endDialog(dialog, 0); break;
    default: break;
    }
    return 1;
}

} // namespace

int16_t RunBatchFileDialog(Session* s) {
    g_session = s;
    // Cleared before the dialog opens, so Cancel leaves no list from an earlier run in the
    // session.
    s->batchList = plat::HGlobal::None;
    // Any answer but 1, such as a dialog that could not be opened, counts as Cancel.
    return plat::dialogBoxIndirect(kTemplate, s->mainWindow, BATCHFILEDLG) == 1 ? 1 : 0;
}
