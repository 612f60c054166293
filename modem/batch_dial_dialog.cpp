/*
 * Runs the modal dialog in which directory entries are gathered into a batch, and writes the
 * outcome into the caller's BatchDialState. RunBatchSelectDialog publishes its working data
 * through g_picking, where proc finds it for every message. On opening, fill loads the directory's
 * titles; addSelected and deleteSelected then move titles in and out of the second list, and dial
 * turns that list into record numbers. The lists hold only text, so titles are what ties a listed
 * item to its record. Cancelling leaves the state as it was.
 */
#include "modem/batch_dial_dialog.h"

#include "dialogs/field_error.h"
#include "dialogs/help.h"
#include "modem/directory_file.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/queue.h"
#include "platform/window.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr unsigned kDirectoryList = 3, kSelectedList = 110, kAddButton = 112, kDeleteButton = 78;
constexpr unsigned kRedialsField = 80, kStopOnConnectBox = 189, kLoopForeverBox = 2272, kHelpButton = 9;
constexpr uint16_t kInvalidRedials = 5000;
constexpr int kMostRedials = 999;
// A title, a "*" and its end: one more than the title field holds.
constexpr size_t kListTextBytes = sizeof(DirectoryEntry::title) + 1;

using plat::ControlKind;
namespace ds = plat::ds;

// The directory list is sorted but the selected list is not, so titles added there keep the order
// in which they were added, and that is the order dial stores.
const plat::ControlTemplate kControls[] = {
    {ControlKind::Static, plat::kNoId, "D&irectory:", 6, 6, 100, 8},
    {ControlKind::ListBox, kDirectoryList, "", 6, 16, 100, 90, ds::sorted | ds::multipleSelection | ds::tabStop},
    {ControlKind::PushButton, kAddButton, "&Add", 112, 40, 44, 14, ds::tabStop | ds::disabled},
    {ControlKind::PushButton, kDeleteButton, "D&elete", 112, 58, 44, 14, ds::tabStop | ds::disabled},
    {ControlKind::Static, plat::kNoId, "&Selected Entries:", 162, 6, 100, 8},
    {ControlKind::ListBox, kSelectedList, "", 162, 16, 100, 90, ds::multipleSelection | ds::tabStop},
    {ControlKind::Static, plat::kNoId, "&Redials:", 6, 114, 34, 8},
    {ControlKind::Edit, kRedialsField, "", 42, 112, 30, 12, ds::tabStop},
    {ControlKind::CheckBox, kStopOnConnectBox, "Stop/Connect", 84, 113, 70, 10, ds::tabStop},
    {ControlKind::CheckBox, kLoopForeverBox, "Loop Forever", 162, 113, 70, 10, ds::tabStop},
    {ControlKind::PushButton, plat::id::ok, "&Dial", 60, 132, 44, 14, ds::tabStop | ds::defaultButton},
    {ControlKind::PushButton, plat::id::cancel, "Cancel", 112, 132, 44, 14, ds::tabStop},
    {ControlKind::PushButton, kHelpButton, "&Help", 164, 132, 44, 14, ds::tabStop},
};
const plat::DialogTemplate kTemplate{"Batch Dial...", 0, 0, 268, 152, kControls};

// Lives on the stack of RunBatchSelectDialog for one run of the dialog; s and state belong to its
// caller.
struct Picking {
    Session* s;
    BatchDialState* state;
    TitleIndex index;
    std::string currentTitle; // as listed: with its "*" when the directory does not hold it
};
// Set only while the dialog runs. As there is one pointer, two of these dialogs cannot be open at
// once.
Picking* g_picking = nullptr;

plat::LResult listMessage(plat::Hwnd dialog, unsigned list, uint16_t message, plat::WParam w = 0, plat::LParam l = 0) {
    return plat::sendDlgItemMessage(dialog, list, message, w, l);
}

std::string listText(plat::Hwnd dialog, unsigned list, int item) {
    char text[kListTextBytes + 1] = {};
    // getText is given no buffer size, so the length is asked for first; a text that would not fit
    // is answered as empty.
    if (listMessage(dialog, list, plat::lb::getTextLen, plat::WParam(item)) > plat::LResult(kListTextBytes)) return "";
    listMessage(dialog, list, plat::lb::getText, plat::WParam(item), plat::LParam(text));
    return text;
}

std::vector<int> selectedItems(plat::Hwnd dialog, unsigned list) {
    const int count = int(listMessage(dialog, list, plat::lb::getSelCount));
    // The vector gets its full size before the list box writes the item numbers into it; a
    // negative count is taken as no selection.
    std::vector<int> items(size_t(count > 0 ? count : 0));
    if (!items.empty())
        listMessage(dialog, list, plat::lb::getSelItems, plat::WParam(count), plat::LParam(items.data()));
    return items;
}

void enable(plat::Hwnd dialog, unsigned id, bool on) { plat::enableWindow(plat::getDlgItem(dialog, id), on); }

// The current entry is listed as itself only when the directory holds it unchanged.
std::string titleOfCurrentEntry(const Picking& p) {
    const DirectoryEntry& e = p.s->currentEntry;
    // A title may fill its field without a terminator, so its length is bounded by the field.
    std::string title = e.title[0] ? std::string(e.title, strnlen(e.title, sizeof e.title)) : "*Untitled";
    const int n = FindTitle(p.index, title.c_str());
    // The record is compared only when the title was found, so RecordEquals gets no negative
    // number. A changed entry titled "Home" is listed as "Home*", beside the directory's own
    // "Home".
    if (n < 0 || !RecordEquals(p.state->directoryPath, n, p.state->savedEntry)) title += "*";
    return title;
}

void fill(plat::Hwnd dialog, Picking& p) {
    // The index must be loaded before titleOfCurrentEntry searches it.
    LoadTitleIndex(p.state->directoryPath, p.index);
    for (const std::string& title : p.index.titles)
        if (!title.empty()) listMessage(dialog, kDirectoryList, plat::lb::addString, 0, plat::LParam(title.c_str()));
    p.currentTitle = titleOfCurrentEntry(p);
    // An unchanged current entry is already listed under its own title; adding it again would show
    // it twice.
    if (listMessage(dialog, kDirectoryList, plat::lb::findStringExact, plat::WParam(-1),
                    plat::LParam(p.currentTitle.c_str())) < 0)
        listMessage(dialog, kDirectoryList, plat::lb::addString, 0, plat::LParam(p.currentTitle.c_str()));
    // The sorted list chooses the place of an added title, so its position has to be searched for
    // afterwards.
    const plat::LResult at = listMessage(dialog, kDirectoryList, plat::lb::findStringExact, plat::WParam(-1),
                                         plat::LParam(p.currentTitle.c_str()));
    if (at >= 0) {
        // The current entry starts out selected, so Add works at once.
        listMessage(dialog, kDirectoryList, plat::lb::setSel, 1, at);
        listMessage(dialog, kDirectoryList, plat::lb::setTopIndex, plat::WParam(at));
    }
    plat::checkDlgButton(dialog, kStopOnConnectBox, 0);
    plat::checkDlgButton(dialog, kLoopForeverBox, 0);
    plat::setDlgItemInt(dialog, kRedialsField, p.s->preferences.redialCount, false);
    enable(dialog, kAddButton, at >= 0);
    // Nothing has been picked yet, so Dial stays off until the selected list has an entry.
    enable(dialog, plat::id::ok, false);
}

// Titles are copied, not moved: an entry stays in the directory list and can be added again to be
// dialled more than once in a pass.
void addSelected(plat::Hwnd dialog) {
    for (int item : selectedItems(dialog, kDirectoryList)) {
        const std::string title = listText(dialog, kDirectoryList, item);
        listMessage(dialog, kSelectedList, plat::lb::addString, 0, plat::LParam(title.c_str()));
    }
    // Item -1 stands for all items, so this clears the whole selection; Add then has nothing to
    // work on and is disabled.
    listMessage(dialog, kDirectoryList, plat::lb::setSel, 0, -1);
    enable(dialog, kAddButton, false);
    const bool any = listMessage(dialog, kSelectedList, plat::lb::getCount) > 0;
    enable(dialog, plat::id::ok, any);
    plat::sendMessage(dialog, plat::dm::setDefId, plat::id::ok, 0);
    // Add has just been disabled and should not keep the focus; Dial can take it only when it is
    // enabled.
    if (any) plat::setFocus(plat::getDlgItem(dialog, plat::id::ok));
}

void deleteSelected(plat::Hwnd dialog) {
    const std::vector<int> items = selectedItems(dialog, kSelectedList);
    // Deleting runs from the highest item down because each deletion moves the later items up.
    // With items 1 and 3 selected, deleting 1 first would make 3 point at the former item 4.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        listMessage(dialog, kSelectedList, plat::lb::deleteString, plat::WParam(*it));
    enable(dialog, kDeleteButton, false);
    plat::setFocus(plat::getDlgItem(dialog, kDirectoryList));
    enable(dialog, plat::id::ok, listMessage(dialog, kSelectedList, plat::lb::getCount) > 0);
}

bool dial(plat::Hwnd dialog, Picking& p) {
    bool translated = false;
    const int redials = plat::getDlgItemInt(dialog, kRedialsField, &translated, false);
    // The redial count is checked before anything is stored, so a refused value leaves state
    // untouched and the dialog open. 0 to 999 is accepted.
    if (!translated || redials < 0 || redials > kMostRedials) {
        FieldError(p.s, dialog, kRedialsField, kInvalidRedials);
        return false;
    }
    BatchDialState& state = *p.state;
    state.redialsLeft = int16_t(redials);
    state.stopOnConnect = plat::isDlgButtonChecked(dialog, kStopOnConnectBox) != 0;
    state.loopForever = plat::isDlgButtonChecked(dialog, kLoopForeverBox) != 0;
    state.entries.clear();
    const int count = int(listMessage(dialog, kSelectedList, plat::lb::getCount));
    for (int i = 0; i < count; ++i) {
        const std::string title = listText(dialog, kSelectedList, i);
        // The starred current entry is recognised by its text and not looked up, as its record is
        // not in the directory in that form. If "Home*" is the current entry, it becomes
        // kBatchCurrentEntry, while "Work" found at record 4 becomes 4. A title that is not found
        // also becomes kBatchCurrentEntry. currentTitle is never empty, so back() has a character
        // to read.
        const int n = title == p.currentTitle && title.back() == '*' ? -1 : FindTitle(p.index, title.c_str());
        state.entries.push_back(int16_t(n < 0 ? kBatchCurrentEntry : n));
    }
    // A new batch has no connection to resume from and begins at the start of a pass.
    state.resumeRemaining = state.resumeRedials = 0;
    state.resumeAt = -1;
    return true;
}

plat::LResult proc(plat::Hwnd dialog, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    Picking& p = *g_picking;
    if (message == plat::wm::initDialog) {
        fill(dialog, p);
        return 1;
    }
    if (message != plat::wm::command) return 0;
    // The notification code of a control is in the high word of lParam; wParam holds the control's
    // number.
    const uint16_t code = plat::hiWord(uint32_t(lParam));
    switch (wParam) {
    case kDirectoryList:
        if (code == plat::lbn::selChange) enable(dialog, kAddButton, !selectedItems(dialog, kDirectoryList).empty());
        if (code == plat::lbn::dblClk) addSelected(dialog);
        return 1;
    case kSelectedList:
        if (code == plat::lbn::selChange) {
            enable(dialog, kDeleteButton, !selectedItems(dialog, kSelectedList).empty());
            enable(dialog, plat::id::ok, listMessage(dialog, kSelectedList, plat::lb::getCount) > 0);
        }
        if (code == plat::lbn::dblClk) deleteSelected(dialog);
        return 1;
    case kAddButton: addSelected(dialog); return 1;
    case kDeleteButton: deleteSelected(dialog); return 1;
    case plat::id::ok:
        // The number of entries becomes the dialog's result; 0 is what Cancel gives.
        if (dial(dialog, p)) plat::endDialog(dialog, int(p.state->entries.size()));
        return 1;
    case plat::id::cancel: plat::endDialog(dialog, 0); return 1;
    case kHelpButton: ShowHelp(dialog, 1541); return 1;
    default: return 0;
    }
}

} // namespace

int16_t RunBatchSelectDialog(Session* s, BatchDialState& state) {
    Picking picking{s, &state, {}, {}};
    g_picking = &picking;
    const int result = plat::dialogBoxIndirect(kTemplate, s->mainWindow, proc);
    // picking ends with this function, so the pointer must not outlive the dialog.
    g_picking = nullptr;
    // A negative result, from a dialog that could not run, counts as cancelled.
    return int16_t(result > 0 ? result : 0);
}
