// "Exit Ostrapine...": the question before the program ends, centred on the screen, with
// "Save changes" set from and kept in saveOnExit.
#include "dialogs/preferences_dialogs.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/paint.h"
#include "platform/system.h"
#include "platform/window.h"

namespace {

// These ids tie the table below to the handlers that fetch the check box and the icon area.
constexpr unsigned kSaveChanges = 43, kIcon = 45;

using plat::ControlKind;

const plat::ControlTemplate kControls[] = {
    {ControlKind::Static, kIcon, "", 10, 10, 20, 20, plat::ds::ownerPainted},
    {ControlKind::Static, plat::kNoId, "This will terminate the current session.", 38, 14, 190, 10},
    {ControlKind::CheckBox, kSaveChanges, "&Save changes", 38, 32, 80, 10, plat::ds::tabStop},
    {ControlKind::PushButton, plat::id::ok, "OK", 64, 50, 44, 14, plat::ds::defaultButton | plat::ds::tabStop},
    {ControlKind::PushButton, plat::id::cancel, "Cancel", 120, 50, 44, 14, plat::ds::tabStop},
};

const plat::DialogTemplate kTemplate{"Exit Ostrapine...", 0, 0, 236, 72, kControls};

// The dialog procedure is given no Session of its own, so it finds it here; set only while the
// dialog runs.
Session* g_session = nullptr;

void CentreOnScreen(plat::Hwnd dialog) {
    const plat::Rect r = plat::getWindowRect(dialog);
    // Half of the space left over goes on each side: a dialog 400 wide on a screen 1024 wide
    // starts at x = 312.
    const int x = (plat::getSystemMetrics(plat::SystemMetric::CxScreen) - r.width()) / 2;
    const int y = (plat::getSystemMetrics(plat::SystemMetric::CyScreen) - r.height()) / 2;
    plat::moveWindow(dialog, x, y, r.width(), r.height(), false);
}

void PaintIcon(plat::Hwnd dialog) {
    const plat::Hwnd control = plat::getDlgItem(dialog, kIcon);
    const plat::HIcon icon = plat::loadStandardIcon(plat::StandardIcon::Information);
    // Drawn straight into the control's own device context, so 0, 0 is the control's corner and
    // not the dialog's.
    const plat::HDc dc = plat::getDc(control);
    plat::drawIcon(dc, 0, 0, icon);
    plat::releaseDc(control, dc);
    plat::destroyIcon(icon);
}

plat::LResult EXITDLG(plat::Hwnd dialog, uint16_t message, plat::WParam wParam, plat::LParam) {
    switch (message) {
    case plat::wm::initDialog:
        CentreOnScreen(dialog);
        plat::checkDlgButton(dialog, kSaveChanges, g_session->saveOnExit ? 1 : 0);
        return 1;
    case plat::wm::paint: PaintIcon(dialog); return 0;
    case plat::wm::command:
        if (wParam == plat::id::ok) {
            // The check box is read only on OK; Cancel leaves saveOnExit as it was before the
            // dialog opened.
            g_session->saveOnExit = int16_t(plat::isDlgButtonChecked(dialog, kSaveChanges) ? 1 : 0);
            // The result carries the save choice as well, so the caller can act on it without
            // reading the Session.
            plat::endDialog(dialog, g_session->saveOnExit ? kExitAndSave : kExitOnly);
            return 1;
        }
        if (wParam == plat::id::cancel) {
            plat::endDialog(dialog, 0);
            return 1;
        }
        return 0;
    default: return 0;
    }
}

} // namespace

// Returns kExitAndSave or kExitOnly when the user confirmed, and 0 when the program is to go on.
int16_t ExitDialog(Session* s) {
    g_session = s;
    const int result = plat::dialogBoxIndirect(kTemplate, s->mainWindow, EXITDLG);
    g_session = nullptr;
    // Any other result, such as one reporting that the dialog could not be opened, also becomes 0,
    // so a failure never ends the session.
    return result == kExitAndSave || result == kExitOnly ? int16_t(result) : 0;
}
