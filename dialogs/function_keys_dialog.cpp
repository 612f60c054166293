/*
 * Lets the user edit the twelve function-key texts without touching the session's own.
 * FunctionKeysDialog copies them into a Keys record and RunOnRecordCopy runs FUNCKEYSDLG on it;
 * the procedure fills the edits at the start and Read gathers them on OK. Only an answer of 1
 * reaches the caller's array, and storing the texts is left to the caller. g_session is set just
 * for the run, for Read's error report.
 */
#include "dialogs/field_error.h"
#include "dialogs/help.h"
#include "dialogs/key_button_dialogs.h"
#include "dialogs/record_copy.h"
#include "kit/util/util_api.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "platform/msgbox.h"

#include <array>
#include <cstring>

namespace {

// The struct makes the texts assignable, as Read needs for k = read; a bare array is not.
struct Keys {
    FunctionKeyTexts texts;
};

constexpr unsigned kFirstEdit = 205, kKeys = 12, kHelpButton = 5;
constexpr int kTextLimit = 29;
constexpr uint16_t kTildeMessage = 5034;

using plat::ControlKind;

constexpr const char* kLabels[kKeys] = {
    "F1:", "F2:", "F3:", "F4:", "F5:", "F6:", "F7:", "F8:", "F9:", "F10:", "F11:", "F12:"};

// Label and edit of key i sit at 2 * i and 2 * i + 1, six rows to a column, and the buttons follow
// at 24 to 26. For F8, i is 7: x is 130, y is 8 + 16 * 1 = 24, and the edit's id is 212.
constexpr auto kControls = [] {
    std::array<plat::ControlTemplate, 2 * kKeys + 3> c{};
    for (unsigned i = 0; i < kKeys; ++i) {
        const int x = i < 6 ? 6 : 130, y = 8 + 16 * int(i % 6);
        c[2 * i] = {ControlKind::Static, plat::kNoId, kLabels[i], x, y + 2, 18, 8};
        c[2 * i + 1] = {ControlKind::Edit, kFirstEdit + i, "", x + 20, y, 96, 12, plat::ds::tabStop};
    }
    c[2 * kKeys] = {
        ControlKind::PushButton, plat::id::ok, "OK", 60, 106, 44, 14, plat::ds::defaultButton | plat::ds::tabStop};
    c[2 * kKeys + 1] = {ControlKind::PushButton, plat::id::cancel, "Cancel", 110, 106, 44, 14, plat::ds::tabStop};
    c[2 * kKeys + 2] = {ControlKind::PushButton, kHelpButton, "&Help", 160, 106, 44, 14, plat::ds::tabStop};
    return c;
}();

const plat::DialogTemplate kTemplate{"Function Keys...", 0, 0, 252, 126, kControls};

const Session* g_session = nullptr;

void Show(plat::Hwnd dialog, const Keys& k) {
    for (unsigned i = 0; i < kKeys; ++i) {
        plat::sendDlgItemMessage(dialog, kFirstEdit + i, plat::em::limitText, kTextLimit, 0);
        // The extra zero byte ends the string even when all 30 bytes of an entry are in use.
        char text[sizeof k.texts[i] + 1] = {};
        std::memcpy(text, k.texts[i], sizeof k.texts[i]);
        plat::setDlgItemText(dialog, kFirstEdit + i, text);
    }
}

// The texts in order; the first holding a tilde is refused (it would break the stored value).
bool Read(plat::Hwnd dialog, Keys& k) {
    // Gathered apart from k, so a refusal halfway leaves the dialog's record as it was.
    Keys read{};
    for (unsigned i = 0; i < kKeys; ++i) {
        plat::getDlgItemText(dialog, kFirstEdit + i, read.texts[i], sizeof read.texts[i]);
        if (!ISVALIDFUNCTIONKEY(read.texts[i])) {
            FieldError(g_session, dialog, kFirstEdit + i, kTildeMessage);
            return false;
        }
    }
    k = read;
    return true;
}

plat::LResult FUNCKEYSDLG(plat::Hwnd dialog, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    if (message == plat::wm::initDialog) {
        // The record comes in lParam with this message, so it is tied to the dialog here, before
        // the first RecordCopy call.
        KeepRecordCopy(dialog, lParam);
        Show(dialog, *RecordCopy<Keys>(dialog));
        return 1;
    }
    if (message != plat::wm::command) return 0;
    switch (wParam) {
    case plat::id::ok:
        if (Read(dialog, *RecordCopy<Keys>(dialog))) plat::endDialog(dialog, 1);
        return 1;
    case plat::id::cancel: plat::endDialog(dialog, 0); return 1;
    case kHelpButton: ShowHelp(dialog, 1560); return 1;
    default: return 0;
    }
}

} // namespace

int16_t FunctionKeysDialog(Session* s, FunctionKeyTexts& edited) {
    g_session = s;
    Keys keys{}, result{};
    std::memcpy(keys.texts, s->funcKeyStrings, sizeof keys.texts);
    const int answer = RunOnRecordCopy(s, keys, kTemplate, FUNCKEYSDLG, result);
    g_session = nullptr;
    if (answer == 1) std::memcpy(edited, result.texts, sizeof result.texts);
    return answer == 1 ? 1 : 0;
}
