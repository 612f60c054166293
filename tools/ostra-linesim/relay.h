#pragma once
// The relay of the simulated line: standard input and output on one side, a program on a
// socket pair on the other, bytes paced and delayed on the way.

#include "line_faults.h"

#include <string>

struct RelaySettings {
    long bitsPerSecond = 0; // 0: as fast as the two sides go
    long delayMs = 0; // one way
    std::string statsFile;
    std::string timelineFile; // a line "A|B bytes ms" each time the line takes bytes from a writer
};

// Starts command and relays until it has ended and its last bytes are delivered (or our
// side hangs up). Answers the program's exit status.
int RunRelay(const RelaySettings& settings, const char* command, FaultyDirection& toProgram, FaultyDirection& toUs);
