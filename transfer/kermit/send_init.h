#pragma once
// The Send-Init exchange: the nine basic fields, then the capabilities (long packets), the
// window size, the long packet length and what each side is (streaming, binary, names kept
// literally); and what the two sides' fields agree on.

#include "common/records/kermit_options.h"
#include "transfer/kermit/prefixing.h"

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr uint8_t kCapabilityLongPackets = 2;
constexpr uint8_t kCapabilityMore = 1; // another capability byte follows
constexpr uint8_t kWhatAmIValid = 32;
constexpr uint8_t kWhatAmIStreaming = 8;
constexpr uint8_t kWhatAmILiteralNames = 4;
constexpr uint8_t kWhatAmIBinary = 2;

struct SendInit {
    int maxPacket = 80;
    int timeout = 5;
    int padCount = 0;
    uint8_t padChar = 0;
    uint8_t endOfLine = 13;
    uint8_t controlQuote = '#';
    uint8_t eightBitQuote = 'N';
    int checkType = 1;
    uint8_t repeatPrefix = ' '; // blank: no repeat counts
    uint8_t capabilities = 0;
    int window = 1;
    int longPacket = 0; // 0: none announced
    uint8_t whatAmI = 0; // 0: not announced
};

// What the two sides settled on, as this side uses it.
struct KermitLink {
    Prefixes sending; // the prefixes of what this side sends
    Prefixes receiving; // the prefixes of what the other side sends
    int checkType = 1;
    size_t longestSend = 80; // the largest LEN (short) or packet (long) the other side takes
    bool longPackets = false;
    bool streaming = false;
    uint8_t endOfLine = 13; // ends this side's packets
    int timeout = 5; // seconds this side waits for the other side's packets
};

// A prefix character the protocol allows: 33..62 or 96..126.
bool ValidPrefix(uint8_t c);

// This side's own Send-Init from its options; streaming: offer to stream.
SendInit OwnSendInit(const KermitOptions& options, bool streaming);
// The receiver's answer to the sender's Send-Init: its own fields, with the check type,
// eighth-bit prefix and repeat prefix answered as the protocol agrees them.
SendInit AnswerSendInit(const KermitOptions& options, bool streaming, const SendInit& sender);

std::vector<uint8_t> BuildSendInit(const SendInit& init);
// The other side's fields; those missing or invalid take the protocol's defaults.
SendInit ParseSendInit(const uint8_t* data, size_t length);

// What the sender's and the receiver's fields agree on, for the side that is sending
// (weSend) or receiving.
KermitLink Agree(const SendInit& sender, const SendInit& receiver, bool weSend);
