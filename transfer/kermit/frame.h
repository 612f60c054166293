#pragma once
// One Kermit packet on the line: MARK, LEN, SEQ, TYPE, the data and the block check, in the
// short form (LEN up to 94) or the long form (LEN blank, then a two-character length and a
// header check), then the end-of-line character.

#include <cstddef>
#include <cstdint>
#include <vector>

// The longest data field of a short packet is 94 less the check and two; beyond it a
// packet takes the long form. kLongestPacket bounds what this side announces and accepts.
constexpr int kShortestLen = 3;
constexpr int kLongestShortLen = 94;
constexpr size_t kLongestPacket = 9024;
// What this side accepts: C-Kermit fills its longest packets beyond what two length digits
// can say (its first digit then reads 95).
constexpr size_t kLongestAccepted = 7 + 95 * 95 + 94;

struct Frame {
    uint8_t type = 0;
    int seq = 0;
    const uint8_t* data = nullptr;
    size_t length = 0;
};

// Builds the packet into out (replacing what it held).
void BuildFrame(std::vector<uint8_t>& out, uint8_t mark, int seq, uint8_t type, const uint8_t* data, size_t length,
                int checkType, uint8_t eol);

enum class FrameResult {
    Complete, // frame holds the packet; used counts its bytes
    NeedMore, // the packet is not all there yet
    BadLength, // its length field cannot be right; used: skip the MARK
    BadCheck, // it came whole but its check fails; used counts its bytes
    Interrupted, // another MARK came inside it: used counts the bytes before that MARK
};

// Reads the packet that starts at bytes[0] (a MARK) from count bytes, checked with
// checkType; a packet longer than longest is a bad length.
FrameResult ParseFrame(const uint8_t* bytes, size_t count, uint8_t mark, int checkType, size_t longest, Frame& frame,
                       size_t& used);
