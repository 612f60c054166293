// The ostra-port tool, run as a user runs it.

#include "tests/support/process_cpu.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

struct ToolRun {
    std::string output;
    int status = -1;
};

ToolRun runShell(const std::string& command) {
    ToolRun r;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, p)) r.output.append(buffer, n);
    r.status = pclose(p);
    return r;
}

const std::string kTool = std::string(OSTRA_BINARY_DIR) + "/ostra-port";

} // namespace

TEST(OstraPort, BuiltInModemAnswersOk) {
    const ToolRun r = runShell("printf 'ATZ\\r' | OSTRA_COM1=modem " + kTool + " COM1");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.output.find("OK"), std::string::npos) << r.output;
}

TEST(OstraPort, CopiesBothWaysThroughAProgramWithLineSettings) {
    const ToolRun r =
        runShell("printf 'line one\\nline two\\n' | OSTRA_COM3='exec:tr a-z A-Z' " + kTool + " COM3:9600,N,8,1");
    EXPECT_EQ(r.status, 0);
    // The program's terminal echoes what it is sent and ends its lines in CR LF.
    EXPECT_NE(r.output.find("LINE ONE\r\n"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("LINE TWO\r\n"), std::string::npos) << r.output;
}

TEST(OstraPort, PortThatCannotBeOpenedFailsWithTheReason) {
    const ToolRun r = runShell("OSTRA_COM2=/dev/no-such-line " + kTool + " COM2 </dev/null");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("/dev/no-such-line"), std::string::npos) << r.output;
    EXPECT_NE(runShell(kTool + " COM9 </dev/null").status, 0);
    EXPECT_NE(runShell("OSTRA_COM1=modem " + kTool + " 'COM1:9600,Q,8,1' </dev/null").status, 0);
}

// A resource check, not a benchmark: endless input for a far side that never reads fills
// the line, and then the tool waits on the port instead of trying again and again.
TEST(OstraPort, FarSideThatDoesNotReadCostsNoCpu) {
    const pid_t tool = fork();
    if (tool == 0) {
        dup2(open("/dev/zero", O_RDONLY), 0);
        dup2(open("/dev/null", O_WRONLY), 1);
        setenv("OSTRA_COM3", "exec:stty raw -echo; exec sleep 8", 1);
        execl(kTool.c_str(), kTool.c_str(), "COM3", static_cast<char*>(nullptr));
        _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1500)); // start-up, and the line fills
    const long before = cpuTicks(tool);
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    const long used = cpuTicks(tool) - before;
    int status = 0;
    EXPECT_EQ(waitpid(tool, &status, WNOHANG), 0) << "still waiting for the port";
    kill(tool, SIGTERM);
    waitpid(tool, &status, 0);
    EXPECT_LT(double(used) / double(sysconf(_SC_CLK_TCK)), 0.2) << "seconds of CPU in 2 s of waiting";
}
