/*
 * Asks whether to end the program after an internal error, and gives the warning beep. The
 * question is built in the session's scratchText, so whatever that held is lost.
 */
#include "kit/util/util_api.h"

#include "common/session.h"
#include "platform/msgbox.h"
#include "platform/system.h"

#include <cstdio>

int16_t MSGNOTIFY(Session* session, uint16_t code) {
    std::snprintf(session->scratchText, sizeof session->scratchText, "Error %u Detected\nTerminate?", unsigned(code));
    int answer = plat::messageBox(session->mainWindow, session->scratchText, "Error",
                                  plat::mb::okCancel | plat::mb::iconQuestion);
    if (answer == plat::id::ok) plat::fatalExit(code);
    return 0;
}

int16_t GENERATESOUND(Session* session, int16_t kind) {
    if (kind == 1 && session->preferences.warningBeeps) plat::messageBeep(0);
    return 1;
}
