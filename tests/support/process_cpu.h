#pragma once
// The processor time a running process has used so far.

#include "tests/support/file_text.h"

#include <sstream>
#include <string>
#include <sys/types.h>

// utime + stime of a running process, in clock ticks.
inline long cpuTicks(pid_t pid) {
    std::string stat = FileText("/proc/" + std::to_string(pid) + "/stat");
    size_t close = stat.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(stat.substr(close + 2));
    std::string skip;
    for (int i = 0; i < 11; ++i) fields >> skip; // state .. cmajflt
    long utime = 0, stime = 0;
    fields >> utime >> stime;
    return utime + stime;
}
