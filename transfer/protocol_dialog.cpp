/*
 * Lets the user pick the transfer protocol from a list, and finds a protocol's number from its
 * name. Both use the same string resources, numbered from kProtocolTextBase, so a name shown in
 * the list is also one that ProtocolNamed finds. RunProtocolDialog stores the session for the
 * dialog procedure, which writes the choice into it.
 */
#include "transfer/protocol_dialog.h"

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/resources.h"
#include "transfer/progress.h"

#include <strings.h>

namespace {

constexpr unsigned kProtocolList = 61;

using plat::ControlKind;

const plat::ControlTemplate kControls[] = {
    {ControlKind::Static, plat::kNoId, "&Protocols:", 8, 6, 100, 8},
    {ControlKind::ListBox, kProtocolList, "", 8, 16, 100, 84, plat::ds::tabStop},
    {ControlKind::PushButton, plat::id::ok, "OK", 116, 16, 44, 14, plat::ds::tabStop | plat::ds::defaultButton},
    {ControlKind::PushButton, plat::id::cancel, "Cancel", 116, 34, 44, 14, plat::ds::tabStop},
};
const plat::DialogTemplate kTemplate{"Protocol...", 0, 0, 168, 106, kControls};

// The dialog procedure is not passed a session, so this must be set before the dialog opens.
Session* g_session = nullptr;

void protocolText(int16_t protocol, char* text, int size) {
    plat::loadString(plat::kProgramInstance, uint16_t(kProtocolTextBase + protocol), text, size);
}

void choose(plat::Hwnd dialog) {
    const auto chosen = plat::sendDlgItemMessage(dialog, kProtocolList, plat::lb::getCurSel, 0, 0);
    // With nothing selected the list answers a negative value, and the session keeps its protocol,
    // though the dialog still closes with 1.
    if (chosen >= 0 && chosen < kProtocolCount) g_session->protocol = int16_t(chosen);
    plat::endDialog(dialog, 1);
}

plat::LResult PROTOCOLDLG(plat::Hwnd dialog, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    switch (message) {
    case plat::wm::initDialog:
        for (int16_t p = 0; p < kProtocolCount; ++p) {
            char text[32];
            protocolText(p, text, sizeof text);
            plat::sendDlgItemMessage(dialog, kProtocolList, plat::lb::addString, 0, plat::LParam(text));
        }
        // The names were added in protocol order, so a position in the list is the protocol's
        // number. Sorting the list would break this and choose as well.
        plat::sendDlgItemMessage(dialog, kProtocolList, plat::lb::setCurSel, plat::WParam(g_session->protocol), 0);
        return 1;
    case plat::wm::command:
        if (wParam == plat::id::ok) choose(dialog);
        if (wParam == kProtocolList && plat::hiWord(uint32_t(lParam)) == plat::lbn::dblClk) choose(dialog);
        if (wParam == plat::id::cancel) plat::endDialog(dialog, 0);
        return 1;
    default: return 0;
    }
}

} // namespace

int16_t RunProtocolDialog(Session* s) {
    g_session = s;
    return plat::dialogBoxIndirect(kTemplate, s->mainWindow, PROTOCOLDLG) == 1 ? 1 : 0;
}

// Compares without regard to case and answers -1 when no name matches, so check the result before
// using it as a protocol.
int16_t ProtocolNamed(const char* name) {
    for (int16_t p = 0; p < kProtocolCount; ++p) {
        char text[32];
        protocolText(p, text, sizeof text);
        if (strcasecmp(text, name) == 0) return p;
    }
    return -1;
}
