/*
 * Shows one string resource in a modal box. ERRORBOX packs the module instance and the string
 * number into the single dialog parameter; ERRORDLG unpacks them when the dialog is initialised,
 * loads the string and puts it in the text control. Ok or Esc ends the dialog, but ERRORBOX drops
 * the result.
 */
#include "kit/util/util_api.h"

#include "platform/dialog.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/resources.h"
#include "platform/system.h"
#include "platform/window.h"

namespace {

constexpr int kMaxErrorText = 256;

const plat::ControlTemplate kErrorControls[] = {
    {plat::ControlKind::Picture, plat::kNoId, "BOMB", 8, 8, 20, 20},
    {plat::ControlKind::Static, kErrorDialogText, "", 36, 8, 104, 56, plat::ds::noPrefix},
    {plat::ControlKind::PushButton, plat::id::ok, "Ok", 54, 70, 40, 14, plat::ds::defaultButton | plat::ds::tabStop},
};

// Dialog 750 of the library.
const plat::DialogTemplate kErrorDialog = {"Error", 0, 0, 148, 90, kErrorControls};

void CentreOnScreen(plat::Hwnd dialog) {
    plat::Rect frame = plat::getWindowRect(dialog);
    // Half the spare space goes on each side: an 800-pixel screen and a 300-pixel frame give x
    // 250.
    int x = (plat::getSystemMetrics(plat::SystemMetric::CxScreen) - frame.width()) / 2;
    int y = (plat::getSystemMetrics(plat::SystemMetric::CyScreen) - frame.height()) / 2;
    plat::moveWindow(dialog, x, y, frame.width(), frame.height(), false);
}

} // namespace

int16_t ERRORBOX(plat::Hwnd owner, plat::HInstance instance, uint16_t stringNumber) {
    // The instance goes in the low word and the string number in the high word; ERRORDLG must
    // split them the same way.
    plat::dialogBoxIndirect(kErrorDialog, owner, ERRORDLG,
                            plat::LParam(plat::makeLong(uint16_t(instance), stringNumber)), plat::kLibraryInstance);
    return 1;
}

plat::LResult ERRORDLG(plat::Hwnd dialog, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    switch (message) {
    case plat::wm::initDialog: {
        CentreOnScreen(dialog);
        char text[kMaxErrorText + 1];
        plat::HInstance instance{plat::loWord(uint32_t(lParam))};
        plat::loadString(instance, plat::hiWord(uint32_t(lParam)), text, sizeof text);
        plat::setDlgItemText(dialog, kErrorDialogText, text);
        return 1;
    }
    case plat::wm::command:
        if (wParam == plat::id::ok) plat::endDialog(dialog, 1);
        // Esc arrives as the cancel command, though no control has that id.
        if (wParam == plat::id::cancel) plat::endDialog(dialog, 0);
        return 1;
    }
    return 0;
}
