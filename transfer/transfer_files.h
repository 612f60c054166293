#pragma once
// The files a transfer starts with, opened for the protocols: the file of a single-file
// send or receive, and the directories batch transfers work in.

#include "common/session.h"
#include "platform/files.h"

#include <string>

// Opens path into transferFile, its path in transferFileName; false (nothing open) when it
// cannot be opened or its path does not fit. A file to send is only read, so a read-only
// file can be sent.
bool OpenTransferFile(Session* s, const std::string& path, plat::FileAccess access);
// The next file of a send: opened read-only into transferFile with its path in
// transferFileName, shown in the dialog (bare name, size, the bar at zero), its position
// and clock back at the start. false, with nothing open, when it cannot be opened.
bool OpenFileToSend(Session* s, const std::string& path);
// The file name of path without its directories: what a sender tells the far side.
std::string BareFileName(const std::string& path);
// Makes the send path (or the receive path) the current directory, when one is set.
void EnterSendPath(Session* s);
void EnterReceivePath(Session* s);
