/*
 * Puts failures into words and sets the session flags that close the program. The text comes from
 * the program's string resources, where a failure's code serves as the string number.
 * RequestProgramExit only leaves requests in the Session, for other code to act on.
 */
#include "script/script_report.h"

#include "platform/msgbox.h"
#include "platform/resources.h"

#include <cstdio>

namespace {

std::string stringText(uint16_t number) {
    // The zeroed buffer gives an empty string if nothing is loaded.
    char text[128] = {};
    plat::loadString(plat::kProgramInstance, number, text, sizeof text);
    return text;
}

} // namespace

std::string ScriptFailureText(const std::string& fileName, ScriptFailure failure) {
    const std::string where = failure.line > 0 ? fileName + ", line " + std::to_string(failure.line) : fileName;
    return where + ": " + stringText(failure.code);
}

void ReportScriptFailure(Session* s, const std::string& fileName, ScriptFailure failure, bool fromCommandLine) {
    const std::string text = ScriptFailureText(fileName, failure);
    if (fromCommandLine) {
        std::fprintf(stderr, "ostra: %s\n", text.c_str());
        RequestProgramExit(s, kScriptFailedStatus);
        return;
    }
    plat::messageBox(s->mainWindow, text.c_str(), "Error", plat::mb::ok | plat::mb::iconExclamation);
}

void RequestProgramExit(Session* s, int16_t status) {
    s->exitStatus = status;
    s->exitWithoutAsking = 1;
    // This flag also makes ScriptRunner::stopAsked end a running script without asking the user.
    s->exitRequested = 1;
    s->online = 0;
}

bool ConfirmScriptAbort(Session* s) {
    const std::string text = stringText(kAbortAccepted);
    return plat::messageBox(s->mainWindow, text.c_str(), "Error", plat::mb::okCancel | plat::mb::iconQuestion) ==
        plat::id::ok;
}
