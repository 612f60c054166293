#pragma once
// What one Kermit run keeps between its steps: the settled link, the sequence numbers,
// the bytes read from the line, the packet being sent (for sending again), the last
// acknowledgement (for a sender that did not hear it) and the file bytes not yet sent.

#include "common/session.h"
#include "transfer/kermit/frame.h"
#include "transfer/kermit/send_init.h"

#include <chrono>
#include <cstdint>
#include <vector>

using Clock = std::chrono::steady_clock;

struct KermitRun {
    SendInit own; // what this side announced
    KermitLink link;
    int seq = 0; // sending: the packet sent and awaited; receiving: the packet expected
    // The line's bytes not yet taken into a packet.
    std::vector<uint8_t> input;
    size_t head = 0, tail = 0;
    Frame packet; // the packet just read (its data points into input)
    std::vector<uint8_t> decoded; // its data, decoded
    std::vector<uint8_t> outgoing; // the last data, file or end packet sent
    std::vector<uint8_t> lastAnswer; // the receiver's last acknowledgement
    std::vector<uint8_t> scratch; // a packet being built
    // Sending: file bytes read and not yet in a packet.
    std::vector<uint8_t> fileBytes;
    size_t fileHead = 0, fileTail = 0;
    bool fileEnded = false;
    int32_t carried = 0; // file bytes in the last data packet
    bool peerFailed = false; // the other side sent "E"
    Clock::time_point nextPump{}; // when a streaming sender next lets a window message through
    bool parityStripped = false; // the other side's characters carry parity: their eighth bit is dropped
};

// The run of the Kermit conversation in progress (one at a time); made by StartRun, ended
// by EndRun.
KermitRun& CurrentRun();
void StartRun();
void EndRun();
