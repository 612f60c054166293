#pragma once
// One port kind: what lies at the far end of a COM port. The driver owns the queues; a
// link moves bytes between them and its descriptors, and reports its modem lines.

#include "platform/serial/byte_ring.h"
#include "platform/serial/terminal_shape.h"

#include <cstdint>
#include <functional>

namespace plat::serial {

// Line settings taken from the device control block.
struct LineSettings {
    uint32_t bitsPerSecond = 9600;
    uint8_t dataBits = 8;
    uint8_t parity = 0; // 0 none, 1 odd, 2 even, 3 mark, 4 space
    uint8_t stopBits = 0; // 0 one, 1 one and a half, 2 two
    bool rtsCtsFlow = false;
    bool xonXoffOutput = false; // the far side's XOFF holds our output
    bool xonXoffInput = false; // we send XOFF while our input backs up
    uint8_t xonChar = 0x11;
    uint8_t xoffChar = 0x13;
};

class PortLink {
public:
    virtual ~PortLink() = default;

    // Starts watching the link's descriptors; wake() is called (from inside the message
    // queue's pump) whenever the link may have something to move.
    virtual void startWatching(std::function<void()> wake) = 0;
    // Moves what arrived into received, no more than it has room for. Never blocks.
    virtual void receive(ByteRing& received) = 0;
    // Passes on as much of toSend as the far side takes now. Never blocks.
    virtual void send(ByteRing& toSend) = 0;
    // With nothing queued before them, passes on what the far side takes of count bytes
    // at once, without their going through the queue; answers how many. Never blocks.
    virtual size_t sendNow(const uint8_t*, size_t) { return 0; }
    // Whether the link itself has bytes for the receive queue (a modem's answer to what
    // was just sent), which receive() then delivers.
    virtual bool hasOwnInput() const { return false; }
    // Bytes taken from toSend but not yet passed on to the far side.
    virtual size_t bufferedOutput() const { return 0; }
    // CTS, DSR, RI and carrier detect (ms:: bits).
    virtual uint8_t modemStatus() const = 0;
    // Whether the line itself has gone (a USB adapter unplugged): a carrier loss, whatever
    // the carrier-detect line said before.
    virtual bool lineGone() const { return false; }
    // Line errors since the last call (ce:: bits).
    virtual uint16_t takeLineErrors() { return 0; }
    // 0, or an ie:: error when the settings cannot be applied.
    virtual int16_t apply(const LineSettings&) { return 0; }
    virtual void setDtr(bool) {}
    virtual void setRts(bool) {}
    // DTR and RTS (ol:: bits): by default as they were last set (asSet).
    virtual uint8_t outputLines(uint8_t asSet) const { return asSet; }
    virtual void setBreak(bool) {}
    // While paused (the receive queue is full) the link leaves data with the far side.
    virtual void pauseReading(bool paused) = 0;
    // Discards what the link itself holds for the far side (transmit) or has read ahead.
    virtual void discardOutput() {}
    // The program's terminal changed its type or size.
    virtual void setTerminal(const TerminalShape&) {}
};

} // namespace plat::serial
