#pragma once
// Test hook for the printer settings dialog, which is the desktop's own.

namespace plat::harness {

// The next settings dialog closes by itself with the button id (1 OK, 2 Cancel) once it
// has been open afterMs milliseconds, its loop running the program's queue meanwhile.
void answerNextDeviceMode(int buttonId, int afterMs);

} // namespace plat::harness
