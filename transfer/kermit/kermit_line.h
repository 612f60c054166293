#pragma once
// Kermit packets to and from the line.

#include "common/session.h"
#include "transfer/kermit/kermit_run.h"

#include <cstdint>
#include <vector>

// Results of a packet read besides 0 (a packet came).
enum KermitReadResult : int16_t {
    kReadBadLength = -2,
    kReadBadCheck = -3,
    kReadTimedOut = -5,
    kReadCancelled = -6,
};

// Reads one packet within timeout seconds into r.packet, its data copied into r.decoded,
// decoded with the agreed prefixes when decode is set (a Send-Init is not).
int16_t ReadKermitPacket(Session* s, KermitRun& r, int16_t timeout, bool decode);
// True when a packet has begun to come (what came before its MARK is dropped); never waits.
bool KermitInputWaiting(Session* s, KermitRun& r);
// Builds a packet with the check in use into into, and writes it; negative on failure.
int16_t SendKermitPacket(Session* s, KermitRun& r, uint8_t type, int seq, const uint8_t* data, size_t length,
                         std::vector<uint8_t>& into);
// Writes a built packet again; negative on failure.
int16_t WriteKermitBytes(Session* s, const std::vector<uint8_t>& bytes);
// The text for a failed read: time-out, bad check, bad length.
int16_t ReadFailureText(int16_t result, int checkType);
