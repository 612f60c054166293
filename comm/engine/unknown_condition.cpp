/*
 * The message box holds up the engine until it is answered; Judge then ends the run as completed.
 */
#include "comm/engine/engine_hooks.h"

#include "common/session.h"
#include "platform/msgbox.h"

void ShowUnknownCondition(Session* session) {
    plat::messageBox(session->mainWindow, "Unknown Condition", "State Analysis",
                     plat::mb::ok | plat::mb::iconInformation);
}
