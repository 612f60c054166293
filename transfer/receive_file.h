#pragma once
// Creating a received file in the receive directory.

#include "common/session.h"
#include "platform/files.h"

#include <string>

// The path name takes in the receive path (the current directory when that is empty).
std::string ReceivePathOf(const Session* s, const std::string& name);
// Creates the file for a received name. An existing file is replaced only when the
// receiver's setting says to overwrite; otherwise, or when it cannot be created, -1.
plat::HFile CreateReceivedFile(const Session* s, const std::string& name);
// The same for a file named by its path.
plat::HFile CreateReceivedPath(const Session* s, const std::string& path);
// Deletes a partly received file when the preference asks for it.
void DeletePartialFile(const Session* s, const std::string& name);
