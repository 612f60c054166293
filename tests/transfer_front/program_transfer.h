#pragma once
// The real program running a transfer script unattended (`ostra -sJOB.osp`, no display)
// with a peer program on the far side of COM1: the peer runs behind the line simulator
// on an exec: port, in its own directory, its exit status kept.

#include "tests/support/transfer_bytes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

struct ProgramRun {
    int status = 0; // the program's exit status; -1 when it had to be killed
    std::string errors; // what it wrote on standard error
    double seconds = 0; // how long it ran
};

std::string ReadWholeFile(const std::string& path);
// A script that runs statement, then ends with status 0 when it succeeded, 3 when not. A
// receive waits a second before: an exec: port starts as a login terminal that echoes and
// holds what is typed until the far side's program has made it raw (a send speaks only
// once the far side has). It stays on the line a second after: the far side may not have
// read our last ACK yet, and a pseudo-terminal closed before that throws it away.
std::string TransferScript(const std::string& statement);
// A script text: the double quotes of name doubled.
std::string Quoted(const std::string& name);

class ProgramTransfer : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The program's configuration: send and receive paths (ours/ unless given), the
    // "Delete Partial Files" and "Prompts" preferences, and COM1 at 115200 bits per second, 8N1, no flow
    // control and no carrier watch.
    void configure(bool deletePartialFiles, const std::string& receivePath = "", bool prompts = false);
    // Runs the program on script with peer (a shell command run in theirs/) on COM1
    // through the line simulator with the options line; killed after limitSeconds.
    ProgramRun run(const std::string& script, const std::string& peer, const std::string& line = "",
                   int limitSeconds = 120);
    // The same in two halves: the program started with env added to its environment (with
    // no script when script is empty), and its end awaited.
    void start(const std::string& script, const std::string& peer, const std::string& line,
               const std::vector<std::pair<std::string, std::string>>& env = {});
    ProgramRun finish(int limitSeconds);
    // The peer's exit status once it has ended (-1 when it did not within seconds).
    int peerStatus(int seconds = 30);
    // Ends the peer as a user's kill does.
    void stopPeer();

    std::string m_root, m_home, m_ours, m_theirs;

private:
    pid_t m_program = -1;
    std::chrono::steady_clock::time_point m_started;
};
