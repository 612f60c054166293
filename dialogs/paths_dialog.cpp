// "Paths...": the five working directories. Each must name a directory that exists, by an
// absolute path that fits its field; the first that does not is refused on its field, and no
// path changes unless all five are good.
#include "dialogs/field_error.h"
#include "dialogs/help.h"
#include "dialogs/preferences_dialogs.h"
#include "kit/util/util_api.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "platform/msgbox.h"

#include <cstring>

namespace {

constexpr unsigned kDirectoryEdit = 147, kLogEdit = 148, kScriptEdit = 149, kSendEdit = 150, kReceiveEdit = 151;
constexpr unsigned kHelpButton = 127;
constexpr uint16_t kInvalidPath = 5010;
constexpr size_t kPathBytes = sizeof Session::pathSend;
// One character more than a path may have, so that a longer one is refused, never cut.
constexpr int kPathLimit = int(kPathBytes);

struct PathField {
    unsigned id;
    char (Session::*path)[kPathBytes];
};

// In the order they are checked.
constexpr PathField kPaths[] = {
    {kDirectoryEdit, &Session::pathDirectory}, {kLogEdit, &Session::pathLog},
    {kScriptEdit, &Session::pathScript},       {kSendEdit, &Session::pathSend},
    {kReceiveEdit, &Session::pathReceive},
};

using plat::ControlKind;

const plat::ControlTemplate kControls[] = {
    {ControlKind::Static, plat::kNoId, "&Directory:", 8, 10, 44, 10},
    {ControlKind::Edit, kDirectoryEdit, "", 54, 8, 190, 12, plat::ds::tabStop},
    {ControlKind::Static, plat::kNoId, "&Log:", 8, 26, 44, 10},
    {ControlKind::Edit, kLogEdit, "", 54, 24, 190, 12, plat::ds::tabStop},
    {ControlKind::Static, plat::kNoId, "&Script:", 8, 42, 44, 10},
    {ControlKind::Edit, kScriptEdit, "", 54, 40, 190, 12, plat::ds::tabStop},
    {ControlKind::Static, plat::kNoId, "S&end:", 8, 58, 44, 10},
    {ControlKind::Edit, kSendEdit, "", 54, 56, 190, 12, plat::ds::tabStop},
    {ControlKind::Static, plat::kNoId, "&Receive:", 8, 74, 44, 10},
    {ControlKind::Edit, kReceiveEdit, "", 54, 72, 190, 12, plat::ds::tabStop},
    {ControlKind::PushButton, plat::id::ok, "OK", 54, 92, 44, 14, plat::ds::defaultButton | plat::ds::tabStop},
    {ControlKind::PushButton, plat::id::cancel, "Cancel", 106, 92, 44, 14, plat::ds::tabStop},
    {ControlKind::PushButton, kHelpButton, "&Help", 158, 92, 44, 14, plat::ds::tabStop},
};

const plat::DialogTemplate kTemplate{"Paths...", 0, 0, 252, 114, kControls};

Session* g_session = nullptr;

// An absolute path of an existing directory, with its trailing slash removed (but "/" kept).
bool Acceptable(char* path) {
    const size_t length = std::strlen(path);
    if (length == 0 || length >= kPathBytes || path[0] != '/') return false;
    return CHGDIR(path) == 0;
}

bool Read(plat::Hwnd dialog) {
    char paths[std::size(kPaths)][kPathBytes + 1] = {};
    for (size_t i = 0; i < std::size(kPaths); ++i) {
        plat::getDlgItemText(dialog, kPaths[i].id, paths[i], sizeof paths[i]);
        if (!Acceptable(paths[i])) {
            FieldError(g_session, dialog, kPaths[i].id, kInvalidPath);
            return false;
        }
    }
    for (size_t i = 0; i < std::size(kPaths); ++i) {
        char(&field)[kPathBytes] = g_session->*kPaths[i].path;
        std::memset(field, 0, kPathBytes);
        std::memcpy(field, paths[i], std::strlen(paths[i]));
    }
    return true;
}

plat::LResult PATHSDLG(plat::Hwnd dialog, uint16_t message, plat::WParam wParam, plat::LParam) {
    if (message == plat::wm::initDialog) {
        for (const PathField& p : kPaths) {
            plat::sendDlgItemMessage(dialog, p.id, plat::em::limitText, kPathLimit, 0);
            char path[kPathBytes + 1] = {};
            std::memcpy(path, g_session->*p.path, kPathBytes);
            plat::setDlgItemText(dialog, p.id, path);
        }
        return 1;
    }
    if (message != plat::wm::command) return 0;
    switch (wParam) {
    case plat::id::ok:
        if (Read(dialog)) plat::endDialog(dialog, 1);
        return 1;
    case plat::id::cancel: plat::endDialog(dialog, 0); return 1;
    case kHelpButton: ShowHelp(dialog, 1562); return 1;
    default: return 0;
    }
}

} // namespace

int16_t PathsDialog(Session* s) {
    g_session = s;
    const int result = plat::dialogBoxIndirect(kTemplate, s->mainWindow, PATHSDLG);
    g_session = nullptr;
    return result == 1 ? 1 : 0;
}
