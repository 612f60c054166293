/*
 * Turns a protocol number and a direction into the state table and handler that run it, by
 * scanning a constant list of number ranges for the first match. Getters that need only the
 * direction are wrapped in small lambdas, so every row has the same shape.
 */
#include "transfer/protocol_tables.h"

#include "transfer/ascii/ascii.h"
#include "transfer/kermit/kermit.h"
#include "transfer/xymodem/xmodem.h"
#include "transfer/zmodem/zmodem.h"

namespace {

struct ProtocolEntry {
    int16_t first, last; // the protocol numbers the entry serves
    const StateRow* (*table)(int16_t protocol, int16_t direction);
    StateHandler handler;
};

// A new protocol is one row here.
constexpr ProtocolEntry kProtocols[] = {
    {0, 0, [](int16_t, int16_t direction) { return AsciiTableFor(direction); }, AsciiStep},
    {1, 6, XmodemTableFor, XmodemStep},
    {7, 7, [](int16_t, int16_t direction) { return ZmodemTableFor(direction); }, ZmodemStep},
    {8, 8, [](int16_t, int16_t direction) { return KermitTableFor(direction); }, KermitStep},
};

} // namespace

ProtocolRun ProtocolRunFor(int16_t protocol, int16_t direction) {
    // Protocol 3 lies in the row 1 to 6, so XmodemTableFor receives the 3 itself; 9 matches no row
    // and gets the null pair.
    for (const ProtocolEntry& p : kProtocols)
        if (protocol >= p.first && protocol <= p.last) return {p.table(protocol, direction), p.handler};
    return {nullptr, nullptr};
}
