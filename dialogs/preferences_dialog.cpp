// "Preferences...": the redial count, the dial time-out and pause, the dialing-directory file,
// the trace notice size and the option boxes. A value out of its range is refused on its
// field, and nothing reaches the Session until the command takes the copy after OK.
#include "dialogs/field_error.h"
#include "dialogs/file_pickers.h"
#include "dialogs/help.h"
#include "dialogs/preferences_dialogs.h"
#include "dialogs/record_copy.h"
#include "kit/util/util_api.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "platform/msgbox.h"

#include <cstring>

namespace {

// PREFERDLG, the two tables and the template share these ids, so a control keeps one id
// everywhere.
constexpr unsigned kRedialEdit = 80, kTimeoutEdit = 81, kPauseEdit = 18, kTraceEdit = 83;
constexpr unsigned kDirectoryButton = 74, kDirectoryEdit = 71, kHelpButton = 127;
constexpr unsigned kDeletePartial = 78, kElapsedClock = 76, kQuickInit = 146, kMonochromeLights = 226;
constexpr unsigned kQuickHangup = 242, kPrompts = 77, kReturnFromIconic = 79, kWarningBeeps = 75;
constexpr uint16_t kBadDirectoryFile = 5006;
// One character more than the largest value, so that a longer number is refused, not cut.
constexpr int kNumberLimit = 4;
// Twelve characters, which leaves the last of the 13 bytes of directoryFileName for the
// terminator.
constexpr int kFileNameLimit = 12;

// One numeric edit field: its inclusive range, the message shown on refusal and where the value
// lives. One of the two member pointers is set and the other is null.
struct NumberField {
    unsigned id;
    int lowest, highest;
    uint16_t message;
    int16_t PreferenceSettings::*field; // or a word of the Preferences record
    int16_t Preferences::*preference;
};

// In the order they are checked.
constexpr NumberField kNumbers[] = {
    {kRedialEdit, 0, 999, 5000, nullptr, &Preferences::redialCount},
    {kTimeoutEdit, 15, 120, 5004, nullptr, &Preferences::timeoutSeconds},
    {kPauseEdit, 0, 120, 5002, nullptr, &Preferences::pauseSeconds},
    {kTraceEdit, 0, kLargestTraceNotice, 5038, &PreferenceSettings::traceNoticeMegabytes, nullptr},
};

// Answers a reference into p, so Show reads through it and Read writes through it. A row with both
// pointers null would break here.
int16_t& NumberOf(PreferenceSettings& p, const NumberField& n) {
    return n.field ? p.*n.field : p.preferences.*n.preference;
}

// An option box, with the same either-or pair of member pointers as NumberField.
struct CheckBox {
    unsigned id;
    int16_t PreferenceSettings::*field;
    int16_t Preferences::*preference;
};

// Show and Read both walk this table, so a new box needs only a row here and a control with the
// same id in kControls.
constexpr CheckBox kBoxes[] = {
    {kDeletePartial, nullptr, &Preferences::deletePartialFiles},
    {kElapsedClock, nullptr, &Preferences::elapsedClock},
    {kQuickInit, nullptr, &Preferences::quickInit},
    {kMonochromeLights, &PreferenceSettings::monochromeLights, nullptr},
    {kQuickHangup, &PreferenceSettings::quickHangup, nullptr},
    {kPrompts, nullptr, &Preferences::prompts},
    {kReturnFromIconic, nullptr, &Preferences::returnFromIconic},
    {kWarningBeeps, nullptr, &Preferences::warningBeeps},
};

int16_t& BoxOf(PreferenceSettings& p, const CheckBox& b) { return b.field ? p.*b.field : p.preferences.*b.preference; }

using plat::ControlKind;

const plat::ControlTemplate kControls[] = {
    {ControlKind::Static, plat::kNoId, "&Redial:", 8, 10, 50, 10},
    {ControlKind::Edit, kRedialEdit, "", 60, 8, 22, 12, plat::ds::tabStop | plat::ds::group},
    {ControlKind::Static, plat::kNoId, "Times.", 86, 10, 112, 10},
    {ControlKind::Static, plat::kNoId, "&Timeout in:", 8, 26, 50, 10},
    {ControlKind::Edit, kTimeoutEdit, "", 60, 24, 22, 12, plat::ds::tabStop},
    {ControlKind::Static, plat::kNoId, "seconds.", 86, 26, 112, 10},
    {ControlKind::Static, plat::kNoId, "&Pause:", 8, 42, 50, 10},
    {ControlKind::Edit, kPauseEdit, "", 60, 40, 22, 12, plat::ds::tabStop},
    {ControlKind::Static, plat::kNoId, "seconds before redialing.", 86, 42, 112, 10},
    {ControlKind::Static, plat::kNoId, "Tr&ace:", 8, 58, 50, 10},
    {ControlKind::Edit, kTraceEdit, "", 60, 56, 22, 12, plat::ds::tabStop},
    {ControlKind::Static, plat::kNoId, "MB, then a notice (0: never).", 86, 58, 112, 10},
    {ControlKind::PushButton, kDirectoryButton, "&Directory...", 8, 76, 52, 14, plat::ds::tabStop},
    {ControlKind::Edit, kDirectoryEdit, "", 64, 77, 64, 12, plat::ds::tabStop},
    {ControlKind::CheckBox, kDeletePartial, "Delete Partial &Files", 204, 8, 100, 10,
     plat::ds::tabStop | plat::ds::group},
    {ControlKind::CheckBox, kElapsedClock, "&Elapsed Time Clock", 204, 20, 100, 10, plat::ds::tabStop},
    {ControlKind::CheckBox, kQuickInit, "&Quick Initialization", 204, 32, 100, 10, plat::ds::tabStop},
    {ControlKind::CheckBox, kMonochromeLights, "&Monochrome Lights", 204, 44, 100, 10, plat::ds::tabStop},
    {ControlKind::CheckBox, kQuickHangup, "Quick &Hangup", 204, 56, 100, 10, plat::ds::tabStop},
    {ControlKind::CheckBox, kPrompts, "&Prompts", 204, 68, 100, 10, plat::ds::tabStop},
    {ControlKind::CheckBox, kReturnFromIconic, "Return From &Iconic", 204, 80, 100, 10, plat::ds::tabStop},
    {ControlKind::CheckBox, kWarningBeeps, "&Warning Beeps", 204, 92, 100, 10, plat::ds::tabStop},
    {ControlKind::PushButton, plat::id::ok, "OK", 82, 112, 44, 14,
     plat::ds::defaultButton | plat::ds::tabStop | plat::ds::group},
    {ControlKind::PushButton, plat::id::cancel, "Cancel", 134, 112, 44, 14, plat::ds::tabStop},
    {ControlKind::PushButton, kHelpButton, "&Help", 186, 112, 44, 14, plat::ds::tabStop},
};

const plat::DialogTemplate kTemplate{"Preferences...", 0, 0, 312, 134, kControls};

// Set only while PreferencesDialog runs, because the dialog procedure receives no Session of its
// own.
Session* g_session = nullptr;

// Fills the controls from the record copy and sets how much can be typed into each edit.
void Show(plat::Hwnd dialog, PreferenceSettings& p) {
    for (const NumberField& n : kNumbers) {
        plat::sendDlgItemMessage(dialog, n.id, plat::em::limitText, kNumberLimit, 0);
        plat::setDlgItemInt(dialog, n.id, NumberOf(p, n), false);
    }
    plat::sendDlgItemMessage(dialog, kDirectoryEdit, plat::em::limitText, kFileNameLimit, 0);
    // The extra zero byte ends the text even if the name fills its whole array.
    char name[sizeof p.directoryFileName + 1] = {};
    std::memcpy(name, p.directoryFileName, sizeof p.directoryFileName);
    plat::setDlgItemText(dialog, kDirectoryEdit, name);
    for (const CheckBox& b : kBoxes) plat::checkDlgButton(dialog, b.id, BoxOf(p, b) ? 1 : 0);
}

// A directory file: a valid name with the extension "dr1" (added to a name without one)
// that fits its field; a tilde would break the stored record, so it is refused too.
bool ReadDirectoryFile(plat::Hwnd dialog, char (&name)[sizeof PreferenceSettings::directoryFileName]) {
    // Much larger than the limit of 12, because the edit's limit holds back typing but not text
    // set by the program. A longer name then arrives long and is refused instead of being cut to a
    // different valid one.
    char typed[64] = {};
    plat::getDlgItemText(dialog, kDirectoryEdit, typed, sizeof typed);
    if (std::strlen(typed) > size_t(kFileNameLimit) || std::strchr(typed, '~')) return false;
    // The length is measured again because the check may have added the extension: "dialing8"
    // grows to 12 characters and fits, while "directory" grows from 9 to 13 and is refused.
    if (!ISVALIDFILENAME(typed, "dr1") || std::strlen(typed) > size_t(kFileNameLimit)) return false;
    // Clearing first leaves no tail of a longer old name, and with at most 12 characters copied
    // the last byte stays zero.
    std::memset(name, 0, sizeof name);
    std::memcpy(name, typed, std::strlen(typed));
    return true;
}

// Checks the fields in order; the first that fails is refused on its field.
bool Read(plat::Hwnd dialog, PreferenceSettings& p) {
    // Works on a second copy, so a refused field leaves p as it was. Starting from p also carries
    // over the preferences that have no control here.
    PreferenceSettings read = p;
    for (const NumberField& n : kNumbers) {
        bool translated = false;
        // translated tells an empty or non-numeric field from a typed 0, which is a valid value
        // for all but the time-out.
        const int value = plat::getDlgItemInt(dialog, n.id, &translated, false);
        if (!translated || value < n.lowest || value > n.highest) {
            FieldError(g_session, dialog, n.id, n.message);
            return false;
        }
        NumberOf(read, n) = int16_t(value);
    }
    // Checked after the numbers, so with both a bad number and a bad name the number is reported
    // first.
    if (!ReadDirectoryFile(dialog, read.directoryFileName)) {
        FieldError(g_session, dialog, kDirectoryEdit, kBadDirectoryFile);
        return false;
    }
    for (const CheckBox& b : kBoxes) BoxOf(read, b) = int16_t(plat::isDlgButtonChecked(dialog, b.id) ? 1 : 0);
    // Reached only when each field has passed, so p takes the new values all together or not at
    // all.
    p = read;
    return true;
}

// Answers 1 for what it handles and 0 for the rest. The record copy is looked up anew for each
// message that needs it, through the property set at the start.
plat::LResult PREFERDLG(plat::Hwnd dialog, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    if (message == plat::wm::initDialog) {
        // Must come before Show, since RecordCopy finds the block through this property.
        KeepRecordCopy(dialog, lParam);
        Show(dialog, *RecordCopy<PreferenceSettings>(dialog));
        return 1;
    }
    if (message != plat::wm::command) return 0;
    switch (wParam) {
    case kDirectoryButton:
        CHGDIR(g_session->pathDirectory);
        // The picker is given the edit's id, not the record, so whatever stands in the edit
        // afterwards still goes through ReadDirectoryFile on OK.
        BrowseFileName(g_session, dialog, kDirectoryEdit, FilePicker::DirectoryFile);
        return 1;
    case plat::id::ok:
        // The temporary RecordCopy lives to the end of the condition, so the block is unlocked
        // again before the dialog ends. After a refusal the dialog stays open.
        if (Read(dialog, *RecordCopy<PreferenceSettings>(dialog))) plat::endDialog(dialog, 1);
        return 1;
    case plat::id::cancel: plat::endDialog(dialog, 0); return 1;
    case kHelpButton: ShowHelp(dialog, 1563); return 1;
    default: return 0;
    }
}

} // namespace

// Takes the whole Preferences record, not just the shown members, so the others survive the way
// there and back.
PreferenceSettings PreferenceSettingsOf(const Session& s) {
    PreferenceSettings p{};
    p.preferences = s.preferences;
    std::memcpy(p.directoryFileName, s.directoryFileName, sizeof p.directoryFileName);
    // The Session's bytes are copied as they are; this ends the name even if they held no
    // terminator.
    p.directoryFileName[sizeof p.directoryFileName - 1] = '\0';
    p.monochromeLights = s.monochromeLights;
    p.quickHangup = s.quickHangup;
    p.traceNoticeMegabytes = s.traceNoticeMegabytes;
    return p;
}

// Copies by the size of the Session's name array, while PreferenceSettingsOf copies by the size of
// the dialog's, so the two arrays must keep the same length.
void StorePreferenceSettings(Session* s, const PreferenceSettings& p) {
    s->preferences = p.preferences;
    std::memcpy(s->directoryFileName, p.directoryFileName, sizeof s->directoryFileName);
    s->monochromeLights = p.monochromeLights;
    s->quickHangup = p.quickHangup;
    s->traceNoticeMegabytes = p.traceNoticeMegabytes;
}

// Reads s to make the copy but does not write the settings back; the caller does that with edited.
// An answer of 0 also covers a block that could not be allocated, and edited is then untouched.
int16_t PreferencesDialog(Session* s, PreferenceSettings& edited) {
    g_session = s;
    const int result = RunOnRecordCopy(s, PreferenceSettingsOf(*s), kTemplate, PREFERDLG, edited);
    g_session = nullptr;
    return result == 1 ? 1 : 0;
}
