#pragma once
// Unattended runs. With no display (the offscreen platform) and the program run as an
// unattended job, nobody answers a message box or a modal dialog: each is printed to
// standard error with what it shows and takes its default answer at once.

namespace plat {

// The program says whether this run is an unattended job (a command-line script).
void setUnattendedRun(bool unattended);
// True when the run is an unattended job and has no display.
bool unattendedRun();

} // namespace plat
