#pragma once
// Finding and reading a script file.

#include "common/session.h"
#include "script/script_errors.h"

#include <string>

// An absolute name as it is; a command-line name relative to the current directory when
// the file is there; otherwise the name in the script path.
std::string ScriptFilePath(const Session* s, const std::string& name, bool fromCommandLine);
// The whole file: kScriptNotFound when it does not exist, kFileOpenError when it cannot be
// read or is too large to be a script.
ScriptError ReadScriptFile(const std::string& path, std::string& text);
