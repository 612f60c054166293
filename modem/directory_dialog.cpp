/*
 * Runs the directory dialog on a copy of the caller's record, with the file's titles in a sorted
 * combo box. Port and terminal edits go straight into the working record, while number, script and
 * protocol stay in their controls until ReadEntryFields checks and reads them. The Change button
 * doubles as the mark for unsaved edits: handlers turn it on, a successful store turns it off, and
 * offerUpdate reads it before the dialog moves to another title or ends with OK or Dial. Add,
 * Change and Delete write the file at once, so Cancel does not undo them.
 */
#include "modem/directory_dialog.h"

#include "comm/port_dialog.h"
#include "comm/port_setup.h"
#include "dialogs/file_pickers.h"
#include "dialogs/help.h"
#include "dialogs/terminal_dialog.h"
#include "kit/util/util_api.h"
#include "modem/directory_file.h"
#include "modem/entry_fields.h"
#include "modem/title_dialog.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/queue.h"
#include "platform/resources.h"
#include "platform/window.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr unsigned kTitleList = 107, kNumberEdit = 108, kProtocolList = 61, kConfigureButton = 70;
constexpr unsigned kScriptButton = 109, kScriptEdit = 71, kPortButton = 135, kTerminalButton = 131;
constexpr unsigned kAddButton = 112, kChangeButton = 128, kDeleteButton = 78, kHelpButton = 5, kDialButton = 10;
constexpr uint16_t kNotFoundCaption = 2574, kNotFoundText = 2576, kChangedCaption = 2578, kChangedText = 2580;
constexpr uint16_t kFileTrouble = 5006;
constexpr unsigned kFirstTerminalName = 4020;

using plat::ControlKind;
constexpr uint32_t kTab = plat::ds::tabStop;

const plat::ControlTemplate kControls[] = {
    {ControlKind::Static, plat::kNoId, "&Title:", 6, 6, 60, 8},
    {ControlKind::ComboBox, kTitleList, "", 6, 16, 142, 90, kTab | plat::ds::sorted},
    {ControlKind::Static, plat::kNoId, "&Number:", 6, 34, 60, 8},
    {ControlKind::Edit, kNumberEdit, "", 6, 44, 142, 12, kTab},
    {ControlKind::PushButton, kScriptButton, "&Logon Script...", 6, 62, 66, 14, kTab},
    {ControlKind::Edit, kScriptEdit, "", 78, 63, 70, 12, kTab},
    {ControlKind::Static, plat::kNoId, "Port:", 6, 82, 60, 8},
    {ControlKind::PushButton, kPortButton, "", 6, 92, 142, 14, kTab},
    {ControlKind::Static, plat::kNoId, "Terminal:", 6, 110, 60, 8},
    {ControlKind::PushButton, kTerminalButton, "", 6, 120, 142, 14, kTab},
    {ControlKind::Static, plat::kNoId, "Transfer &Protocol:", 156, 6, 84, 8},
    {ControlKind::ListBox, kProtocolList, "", 156, 16, 84, 100, kTab},
    {ControlKind::PushButton, kConfigureButton, "Configure...", 156, 120, 84, 14, kTab},
    {ControlKind::PushButton, plat::id::ok, "OK", 250, 6, 50, 14, kTab | plat::ds::defaultButton},
    {ControlKind::PushButton, plat::id::cancel, "Cancel", 250, 24, 50, 14, kTab},
    {ControlKind::PushButton, kDialButton, "D&ial", 250, 42, 50, 14, kTab},
    {ControlKind::PushButton, kAddButton, "&Add", 250, 66, 50, 14, kTab},
    {ControlKind::PushButton, kChangeButton, "&Change", 250, 84, 50, 14, kTab},
    {ControlKind::PushButton, kDeleteButton, "&Delete", 250, 102, 50, 14, kTab},
    {ControlKind::PushButton, kHelpButton, "&Help", 250, 120, 50, 14, kTab},
};
const plat::DialogTemplate kTemplate{"Directory...", 0, 0, 306, 142, kControls};

// The open dialog: its file, the titles of the file's records and the working record.
struct OpenDirectory {
    Session* s;
    std::string path;
    // Positions here are record numbers. The combo box is sorted, so its positions differ, and the
    // way from one to the other is by title through FindTitle.
    TitleIndex index;
    // May run ahead of the file, since editPort and editTerminal change it without storing it.
    DirectoryRecord work;
    bool showing = false; // fields being filled by the dialog itself, not typed
};
// The dialog procedure gets no context argument and finds its state here, so this must be set for
// as long as the dialog can receive messages.
OpenDirectory* g_open = nullptr;

void enable(plat::Hwnd dialog, unsigned id, bool on) { plat::enableWindow(plat::getDlgItem(dialog, id), on); }
bool enabled(plat::Hwnd dialog, unsigned id) { return plat::isWindowEnabled(plat::getDlgItem(dialog, id)); }

// The text resource is used as the printf format with value as its one argument, so it may hold a
// single %s and no other conversion.
int askYesNo(plat::Hwnd dialog, const char* value, uint16_t textId, uint16_t captionId) {
    char format[128], caption[64], text[192];
    plat::loadString(plat::kProgramInstance, textId, format, sizeof format);
    plat::loadString(plat::kProgramInstance, captionId, caption, sizeof caption);
    std::snprintf(text, sizeof text, format, value);
    return plat::messageBox(dialog, text, caption, plat::mb::yesNo | plat::mb::iconQuestion);
}

// The selected title of the combo box, or "" when none is selected.
std::string selectedTitle(plat::Hwnd dialog) {
    const plat::LResult at = plat::sendDlgItemMessage(dialog, kTitleList, plat::cb::getCurSel, 0, 0);
    if (at < 0) return {};
    // getLbText is given no buffer size. The titles in the list come from title fields, so one
    // byte more than the field holds each of them.
    char title[sizeof(DirectoryEntry::title) + 1] = {};
    plat::sendDlgItemMessage(dialog, kTitleList, plat::cb::getLbText, plat::WParam(at), plat::LParam(title));
    return title;
}

void selectTitle(plat::Hwnd dialog, const char* title) {
    // The search starts at the top because of the -1. A title that is not in the list gives a
    // negative position, which clears the selection.
    const plat::LResult at =
        plat::sendDlgItemMessage(dialog, kTitleList, plat::cb::findStringExact, plat::WParam(-1), plat::LParam(title));
    plat::sendDlgItemMessage(dialog, kTitleList, plat::cb::setCurSel, plat::WParam(at), 0);
}

int titleCount(plat::Hwnd dialog) {
    return int(plat::sendDlgItemMessage(dialog, kTitleList, plat::cb::getCount, 0, 0));
}

void showSettings(plat::Hwnd dialog, OpenDirectory& d) {
    char text[64];
    FormatPortSetup(d.s, text, &d.work.port);
    plat::setDlgItemText(dialog, kPortButton, text);
    FormatTerminalSetup(d.work.terminal, text, sizeof text);
    plat::setDlgItemText(dialog, kTerminalButton, text);
}

void showEntry(plat::Hwnd dialog, OpenDirectory& d) {
    // Filling an edit field raises the same change notification as typing. Without the flag
    // onEdited would turn Change on for an entry nobody touched.
    d.showing = true;
    plat::setDlgItemText(dialog, kNumberEdit, d.work.entry.phoneNumber);
    plat::setDlgItemText(dialog, kScriptEdit, d.work.entry.logonScript);
    // The list is unsorted and FillProtocolList adds the names in code order, so the protocol code
    // is also the list position.
    plat::sendDlgItemMessage(dialog, kProtocolList, plat::lb::setCurSel, plat::WParam(d.work.entry.protocol), 0);
    d.showing = false;
    showSettings(dialog, d);
    // Comes after the selection is set, because EnableConfigure reads it back from the list.
    EnableConfigure(dialog, kProtocolList, kConfigureButton);
}

// The stored record of title becomes the working record.
void loadTitle(plat::Hwnd dialog, OpenDirectory& d, const std::string& title) {
    // When the title is unknown or the read fails, d.work stays as it was, and selectTitle moves
    // the combo box back to it so that list and fields agree.
    const int n = FindTitle(d.index, title.c_str());
    if (n >= 0) ReadRecord(d.path, n, d.work);
    selectTitle(dialog, d.work.entry.title);
    showEntry(dialog, d);
    enable(dialog, kChangeButton, false);
}

void loadFirstTitle(plat::Hwnd dialog, OpenDirectory& d) {
    // The first title in sorted order, which need not be record 0.
    plat::sendDlgItemMessage(dialog, kTitleList, plat::cb::setCurSel, 0, 0);
    loadTitle(dialog, d, selectedTitle(dialog));
}

// Adds record to the file and its title to the list; false (after the file's message) when
// the file takes no record.
bool addToFile(plat::Hwnd dialog, OpenDirectory& d, const DirectoryRecord& record) {
    if (AddRecord(d.path, d.index, record, true) < 0) {
        ERRORBOX(dialog, plat::kProgramInstance, kFileTrouble);
        return false;
    }
    plat::sendDlgItemMessage(dialog, kTitleList, plat::cb::addString, 0, plat::LParam(record.entry.title));
    return true;
}

// The working record as the dialog opens: the current entry, added to the file when the user
// wants it there, or the file's first entry.
void chooseOpeningEntry(plat::Hwnd dialog, OpenDirectory& d) {
    const char* title = d.work.entry.title;
    if (title[0] == '\0') {
        if (titleCount(dialog) > 0)
            loadFirstTitle(dialog, d);
        else
            enable(dialog, kDeleteButton, false);
        return;
    }
    // A title the file lacks is offered for adding. If that is declined or fails, the first stored
    // entry takes its place; only with an empty list does the unsaved entry stay on show, with n
    // still -1 and Delete off.
    int n = FindTitle(d.index, title);
    if (n < 0) {
        if (askYesNo(dialog, title, kNotFoundText, kNotFoundCaption) == plat::id::yes && addToFile(dialog, d, d.work))
            n = FindTitle(d.index, title);
        else if (titleCount(dialog) > 0) {
            loadFirstTitle(dialog, d);
            return;
        }
    } else if (!RecordEquals(d.path, n, d.work)) {
        // Another entry of that title may hold settings of its own: overwrite it only when asked.
        if (askYesNo(dialog, title, kChangedText, kChangedCaption) == plat::id::yes)
            StoreRecord(d.path, n, d.index, d.work, true);
        else
            ReadRecord(d.path, n, d.work);
    }
    if (n < 0) enable(dialog, kDeleteButton, false);
    selectTitle(dialog, d.work.entry.title);
    showEntry(dialog, d);
}

void onInit(plat::Hwnd dialog, OpenDirectory& d) {
    enable(dialog, kDialButton, d.s->activeSessionCommand == 0);
    // Limits typing only; the shorter field lengths are enforced by ReadEntryFields.
    plat::sendDlgItemMessage(dialog, kNumberEdit, plat::em::limitText, kEntryEditLimit, 0);
    plat::sendDlgItemMessage(dialog, kScriptEdit, plat::em::limitText, kEntryEditLimit, 0);
    if (LoadTitleIndex(d.path, d.index))
        for (const std::string& title : d.index.titles)
            if (!title.empty())
                plat::sendDlgItemMessage(dialog, kTitleList, plat::cb::addString, 0, plat::LParam(title.c_str()));
    FillProtocolList(dialog, kProtocolList);
    // Needs the index, the title list and the protocol list filled, since it looks titles up,
    // counts them and selects a protocol.
    chooseOpeningEntry(dialog, d);
    // The template creates the button enabled. It has to start off, because offerUpdate takes an
    // enabled Change for unsaved edits.
    enable(dialog, kChangeButton, false);
}

void onAdd(plat::Hwnd dialog, OpenDirectory& d) {
    std::string title;
    if (AddRecordDialog(d.s, dialog, d.index, title) != 1) return;
    // The new title waits beside the record until the record is in the file.
    DirectoryRecord added = d.work;
    // Of the fields read here only the protocol lasts, as number and script are cleared below. The
    // port and terminal settings come over from the working record.
    if (!ReadEntryFields(d.s, dialog, kNumberEdit, kScriptEdit, kProtocolList, added.entry)) return;
    // Clearing first keeps the tail of the old title out: "Office" copied over "Headquarters"
    // would otherwise read "Officearters".
    std::memset(added.entry.title, 0, sizeof added.entry.title);
    std::memcpy(added.entry.title, title.data(), title.size());
    std::memset(added.entry.phoneNumber, 0, sizeof added.entry.phoneNumber);
    std::memset(added.entry.logonScript, 0, sizeof added.entry.logonScript);
    // The working record changes only once the file has taken the new one, so a failure leaves the
    // shown entry in place.
    if (!addToFile(dialog, d, added)) return;
    d.work = added;
    selectTitle(dialog, d.work.entry.title);
    showEntry(dialog, d);
    enable(dialog, kChangeButton, false);
    enable(dialog, kDeleteButton, true);
    // Makes OK the button that Enter presses, in place of Add.
    plat::sendMessage(dialog, plat::dm::setDefId, plat::id::ok, 0);
    plat::setFocus(plat::getDlgItem(dialog, kNumberEdit));
}

// Stores the fields over the record of the shown title; a title the file does not hold is
// added instead.
void onChange(plat::Hwnd dialog, OpenDirectory& d) {
    // The title comes from the working record and not from the combo box, because onTitleChosen
    // gets here when the box already shows the next title.
    const int n = FindTitle(d.index, d.work.entry.title);
    if (selectedTitle(dialog).empty() || n < 0) {
        onAdd(dialog, d);
        return;
    }
    // Edits are gathered in a copy, so a refused field or a failed write leaves d.work unchanged
    // and Change still on.
    DirectoryRecord changed = d.work;
    if (!ReadEntryFields(d.s, dialog, kNumberEdit, kScriptEdit, kProtocolList, changed.entry)) return;
    if (!StoreRecord(d.path, n, d.index, changed, true)) {
        ERRORBOX(dialog, plat::kProgramInstance, kFileTrouble);
        return;
    }
    d.work = changed;
    // This is how offerUpdate learns that the store went through.
    enable(dialog, kChangeButton, false);
    plat::setFocus(plat::getDlgItem(dialog, plat::id::ok));
}

void onDelete(plat::Hwnd dialog, OpenDirectory& d) {
    const int n = FindTitle(d.index, d.work.entry.title);
    if (n < 0) return;
    // Deleting only blanks the title, which marks the record free for a later AddRecord. No record
    // moves, so the other record numbers in the index stay valid.
    DirectoryRecord freed = d.work;
    std::memset(freed.entry.title, 0, sizeof freed.entry.title);
    if (!StoreRecord(d.path, n, d.index, freed, true)) {
        ERRORBOX(dialog, plat::kProgramInstance, kFileTrouble);
        return;
    }
    const plat::LResult at = plat::sendDlgItemMessage(dialog, kTitleList, plat::cb::findStringExact, plat::WParam(-1),
                                                      plat::LParam(d.work.entry.title));
    if (at >= 0) plat::sendDlgItemMessage(dialog, kTitleList, plat::cb::deleteString, plat::WParam(at), 0);
    // Done after the list lookup above, which still needs the old title.
    d.work = freed;
    // With no title left the freed record stays on show, untitled but with its other settings;
    // otherwise the first remaining title is loaded.
    if (titleCount(dialog) == 0) {
        enable(dialog, kDeleteButton, false);
        showEntry(dialog, d);
    } else {
        loadFirstTitle(dialog, d);
    }
    enable(dialog, kChangeButton, false);
    plat::setFocus(plat::getDlgItem(dialog, plat::id::ok));
}

// Unsaved edits are stored when the user says so; false when they were refused.
bool offerUpdate(plat::Hwnd dialog, OpenDirectory& d) {
    if (!enabled(dialog, kChangeButton)) return true;
    const char* title = d.work.entry.title[0] ? d.work.entry.title : "Untitled";
    // Any answer but Yes lets the caller go on without writing the file.
    if (askYesNo(dialog, title, kChangedText, kChangedCaption) != plat::id::yes) return true;
    onChange(dialog, d);
    // onChange returns nothing, so the button tells the outcome: still enabled means a field was
    // refused, the write failed or the title dialog was left.
    return !enabled(dialog, kChangeButton);
}

void onTitleChosen(plat::Hwnd dialog, OpenDirectory& d) {
    // Kept as a copy, since storing the old entry may go through onAdd and move the selection.
    const std::string chosen = selectedTitle(dialog);
    if (chosen.empty() || chosen == d.work.entry.title) return;
    const int n = FindTitle(d.index, d.work.entry.title);
    // Compares with the raw stored bytes, so a record whose out-of-range fields were replaced on
    // reading also counts as changed and brings up the question.
    if (n >= 0 && !RecordEquals(d.path, n, d.work)) enable(dialog, kChangeButton, true); // edited settings
    if (!offerUpdate(dialog, d)) {
        // The combo box has already moved to the new title; this moves it back to the record the
        // fields still show.
        selectTitle(dialog, d.work.entry.title);
        return;
    }
    loadTitle(dialog, d, chosen);
}

// A copy of the working record's port or terminal settings edited in its own dialog.
void editPort(plat::Hwnd dialog, OpenDirectory& d) {
    // PortDialog edits the session's own port settings. The record's settings are lent to it
    // there, and those in use are put back whether or not it was confirmed.
    const PortSettings inUse = d.s->portSettings;
    d.s->portSettings = d.work.port;
    const bool changed = PortDialog(d.s) == 1;
    if (changed) d.work.port = d.s->portSettings;
    d.s->portSettings = inUse;
    if (!changed) return;
    showSettings(dialog, d);
    enable(dialog, kChangeButton, true);
}

void editTerminal(plat::Hwnd dialog, OpenDirectory& d) {
    // TerminalDialog writes its result to a separate record, so nothing has to be put back when it
    // is cancelled.
    TerminalSettings edited{};
    if (TerminalDialog(d.s, d.work.terminal, edited) != 1) return;
    d.work.terminal = edited;
    showSettings(dialog, d);
    enable(dialog, kChangeButton, true);
}

void onEdited(plat::Hwnd dialog, OpenDirectory& d, unsigned id, uint16_t notification) {
    if (d.showing) return;
    // A notification code has a meaning only for its kind of control, so it is tested together
    // with the id.
    if (id == kProtocolList && notification == plat::lbn::selChange) {
        EnableConfigure(dialog, kProtocolList, kConfigureButton);
        enable(dialog, kChangeButton, true);
    } else if (id != kProtocolList && notification == plat::en::change) {
        enable(dialog, kChangeButton, true);
    }
}

plat::LResult DIRECTORYDLG(plat::Hwnd dialog, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    OpenDirectory& d = *g_open;
    if (message == plat::wm::initDialog) {
        onInit(dialog, d);
        return 1;
    }
    if (message != plat::wm::command) return 0;
    // Commands use the 16-bit message layout: wParam is the control id alone, and the notification
    // code is the high word of lParam.
    const uint16_t notification = plat::hiWord(uint32_t(lParam));
    switch (wParam) {
    case plat::id::ok:
    case kDialButton:
        // When the update was refused the dialog stays open, so the user can correct the field.
        if (offerUpdate(dialog, d)) plat::endDialog(dialog, wParam == kDialButton ? kDirectoryDial : 1);
        return 1;
    case plat::id::cancel: plat::endDialog(dialog, 0); return 1;
    case kTitleList:
        if (notification == plat::cbn::selChange) onTitleChosen(dialog, d);
        return 1;
    case kNumberEdit:
    case kScriptEdit:
    case kProtocolList: onEdited(dialog, d, unsigned(wParam), notification); return 1;
    case kScriptButton: BrowseFileName(d.s, dialog, kScriptEdit, FilePicker::ScriptFile); return 1;
    case kPortButton: editPort(dialog, d); return 1;
    case kTerminalButton: editTerminal(dialog, d); return 1;
    case kAddButton: onAdd(dialog, d); return 1;
    case kChangeButton: onChange(dialog, d); return 1;
    case kDeleteButton: onDelete(dialog, d); return 1;
    case kConfigureButton: return 1; // FIXME: the ZModem and Kermit option dialogs once they exist.
    case kHelpButton: ShowHelp(dialog, 1500); return 1;
    default: return 0;
    }
}

} // namespace

// The type picks the string by offset: type 1 loads string 4021, and with both flags set
// ",CrLf,Echo" follows that name. Output longer than size is cut.
void FormatTerminalSetup(const TerminalSettings& terminal, char* text, size_t size) {
    char type[16] = {};
    plat::loadString(plat::kProgramInstance, kFirstTerminalName + unsigned(terminal.terminalType), type, sizeof type);
    std::snprintf(text, size, "%s%s%s", type, terminal.outboundCrLf ? ",CrLf" : "", terminal.localEcho ? ",Echo" : "");
}

int16_t DirectoryDialog(Session* s, DirectoryRecord& work) {
    OpenDirectory open{s, DirectoryFilePath(s), {}, work};
    // Restored afterwards, so a dialog that was already open finds its own state again.
    OpenDirectory* outer = g_open;
    g_open = &open;
    const int result = plat::dialogBoxIndirect(kTemplate, s->mainWindow, DIRECTORYDLG);
    g_open = outer;
    // After any other result the caller's record is untouched, though records added, changed or
    // deleted meanwhile stay that way in the file.
    if (result == 1 || result == kDirectoryDial) work = open.work;
    return result == 1 || result == kDirectoryDial ? int16_t(result) : 0;
}
