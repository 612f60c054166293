#pragma once
// Running one of our transfers against a peer program on the port's pseudo-terminal, and
// the files it moved.

#include "../comm/comm_fixture.h"

#include "tests/support/transfer_bytes.h"

#include <cstdint>
#include <string>
#include <vector>

std::string ReadWholeFile(const std::string& path);

class TransferTest : public CommFixture {
public:
    // Ends the peer as a user's kill does (lrzsz then cancels with CANs).
    void stopPeer();
    // What the transfer dialog's Cancel button does.
    void pressCancel() { s->abortRequested = 1; }

protected:
    void SetUp() override;
    void TearDown() override;

    // Starts command (run by sh in dir, its exit status kept) on COM3 as the far side,
    // through the line simulator with the options line.
    void startPeer(const std::string& command, const std::string& dir, const std::string& line = "");
    // Ends the peer as a user's kill does (lrzsz then cancels with CANs).
    // The peer's exit status once it has ended (-1 when it did not within seconds).
    int peerStatus(int seconds = 20);
    // Runs our sender of protocol for paths, or our receiver into receiveDir (a single
    // file protocol, ASCII among them, receives into receiveDir/fileName). Answers the
    // run's result.
    int16_t send(int16_t protocol, const std::vector<std::string>& paths);
    int16_t receive(int16_t protocol, const std::string& fileName = "");

    std::string m_root; // a fresh directory of this test
    std::string m_ours; // our side's files
    std::string m_theirs; // the peer's files
    std::string m_status; // where the peer's exit status is written
};
