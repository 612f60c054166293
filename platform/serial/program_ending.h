#pragma once
// Ending the program that ran on a port, and every process of its group, without making the
// program wait: the group is told to hang up, what is left of it after a short grace is
// killed, and the program itself is waited for (no zombie stays) as soon as it ends.

#include <sys/types.h>

namespace plat::serial {

// leader: a child of ours that leads its own process group (and session).
void endProgramGroup(pid_t leader);

} // namespace plat::serial
