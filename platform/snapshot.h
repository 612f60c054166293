#pragma once
// Looking at the program from outside: a picture of every visible top-level window and a
// text dump of the window tree, written on request or after a delay set in the environment.

#include "platform/types.h"

#include <string>

namespace plat {

// Writes every visible top-level window into one PNG at pngPath and, beside it (the same
// name with ".txt" instead of ".png"), the tree: one line per window with its class, id,
// text, position, size and its visible/enabled/checked/focused state. False on a write error.
bool writeSnapshot(const char* pngPath);

// Extra lines for the dump of windows of one class (a terminal's screen rows, say): the
// function appends text, each line ending in '\n'.
using SnapshotDetail = void (*)(Hwnd hwnd, std::string& out);
void setSnapshotDetail(const char* className, SnapshotDetail detail);

// The program's environment variables (platform/program.h) SNAPSHOT=FILE.png with
// SNAPSHOT_AFTER_MS=N write a snapshot N ms after this call, and with SNAPSHOT_EVERY_MS=M
// again every M ms (each replacing the last whole, so a test outside can poll it);
// QUIT_AFTER_MS=N posts the quit message N ms after it. All run from the queue.
void armTimersFromEnvironment();

} // namespace plat
