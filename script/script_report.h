#pragma once
// How a script's failure reaches the user, and how a command-line script ends the program.

#include "common/session.h"
#include "script/script_errors.h"

#include <string>

// The exit status of a command-line script that cannot be read or fails.
inline constexpr int16_t kScriptFailedStatus = 70;

// "job.osp, line 3: Undefined Statement" (no line for the file as a whole). A command-line
// script's message goes to standard error and the program closes with status 70; any other
// script's is shown in a message box.
void ReportScriptFailure(Session* s, const std::string& fileName, ScriptFailure failure, bool fromCommandLine);
std::string ScriptFailureText(const std::string& fileName, ScriptFailure failure);

// Asks the program to close once the running session has ended, without the Exit dialog
// and without saving the configuration, with status as the process's exit status.
void RequestProgramExit(Session* s, int16_t status);

// Escape during a script: "Abort Request Accepted" with OK (end the script) and Cancel
// (resume it). True for OK.
bool ConfirmScriptAbort(Session* s);
