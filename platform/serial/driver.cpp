// The serial driver's calls: the port table, the queues, the error and event words.

#include "platform/comm.h"

#include "platform/eventwait.h"
#include "platform/serial/dcb_text.h"
#include "platform/serial/link_factory.h"
#include "platform/serial/speed_codes.h"

#include <array>
#include <csignal>
#include <cstddef>
#include <memory>
#include <string>

namespace plat {

namespace {

using serial::ByteRing;
using serial::LineSettings;
using serial::PortLink;

// The event word with the modem-status byte at its fixed distance, as callers address them.
struct EventBlock {
    uint16_t events = 0;
    // The two bytes of events are taken off the distance, so modemStatus lands exactly at
    // kModemStatusOffset from the pointer that setCommEventMask returns.
    uint8_t reserved[kModemStatusOffset - sizeof(uint16_t)] = {};
    uint8_t modemStatus = 0;
};
static_assert(offsetof(EventBlock, modemStatus) == kModemStatusOffset);

// The state of one open port. Both the watch callback and the caller's event pointer refer into
// this object, so it must stay at one address until closeComm.
struct OpenPort {
    std::unique_ptr<PortLink> link;
    ByteRing received;
    ByteRing toSend;
    EventBlock block;
    uint16_t mask = 0;
    uint16_t errors = 0;
    LineSettings line;
    uint8_t outputs = ol::dtr | ol::rts; // as a line opens
    bool servicing = false;
    bool lineWasGone = false;
};

// Slot 0 is COM1 and slot 3 is COM4; a null slot is a closed port.
std::array<std::unique_ptr<OpenPort>, 4> g_ports;
std::string g_lastOpenError;
serial::TerminalShape g_terminal;

OpenPort* portOf(int16_t id) {
    if (id < 0 || id >= int16_t(g_ports.size())) return nullptr;
    return g_ports[size_t(id)].get();
}

// Events outside the mask are dropped, not kept for later: a mask set afterwards doesn't bring
// them back.
void raise(OpenPort& port, uint16_t event) { port.block.events |= uint16_t(event & port.mask); }

// Records the changes of the modem lines as events.
void refreshModemStatus(OpenPort& port) {
    const uint8_t now = port.link->modemStatus();
    const uint8_t changed = now ^ port.block.modemStatus;
    if (changed & ms::cts) raise(port, ev::cts);
    if (changed & ms::dsr) raise(port, ev::dsr);
    // A lost line counts as a carrier change even if the status bits stay the same. lineWasGone
    // makes that happen once per loss, not on every pass.
    if ((changed & ms::rlsd) || (!port.lineWasGone && port.link->lineGone())) raise(port, ev::rlsd);
    port.lineWasGone = port.link->lineGone();
    // Ring is reported only as it rises: with ring clear before and set now, both changed and now
    // hold the bit; when it falls, now lacks it.
    if (changed & now & ms::ring) raise(port, ev::ring);
    port.block.modemStatus = now;
}

// Data moves in three steps, each cheap enough for every call: taking in what arrived,
// passing on what waits, and noting the line changes. None of them pumps messages; the
// flag keeps a watch callback that arrives inside one of them from entering another.
enum class Move { In = 1, Out = 2, Both = 3 };

// Runs the steps chosen by move, then always looks at the modem lines. A nested call returns at
// once without doing anything, so every path that sets servicing must reach the end and clear it.
void service(OpenPort& port, Move move) {
    if (port.servicing) return;
    port.servicing = true;
    if (unsigned(move) & unsigned(Move::Out)) {
        port.link->send(port.toSend);
        // Raised on each Out pass that finds both the queue and the link's own buffer empty, not
        // just on the pass that emptied them.
        if (port.toSend.empty() && port.link->bufferedOutput() == 0) raise(port, ev::txEmpty);
        // Sending may have produced input on such a link, so the same call goes on to take it in.
        if (port.link->hasOwnInput()) move = Move::Both;
    }
    if (unsigned(move) & unsigned(Move::In)) {
        const size_t before = port.received.size();
        port.link->receive(port.received);
        // A full queue stops the reading instead of losing bytes. The pause is lifted only by a
        // later In pass that finds room, which is why readComm and flushComm run one.
        port.link->pauseReading(port.received.room() == 0);
        if (port.received.size() > before) {
            raise(port, ev::rxChar);
            noteDataMoved();
        }
    }
    refreshModemStatus(port);
    port.servicing = false;
}

// "COM1" to "COM4", with or without the colon, in any case: the port index, else -1.
int portIndexOfName(const char* name) {
    if (!name) return -1;
    const std::string s(name);
    if (s.size() < 4 || s.size() > 5 || (s.size() == 5 && s[4] != ':')) return -1;
    // Setting bit 0x20 folds an upper-case letter to lower case, so "COM2" and "com2" both give
    // index 1.
    if ((s[0] | 0x20) != 'c' || (s[1] | 0x20) != 'o' || (s[2] | 0x20) != 'm' || s[3] < '1' || s[3] > '4') return -1;
    return s[3] - '1';
}

void ignoreBrokenPipes() {
    static bool done = false;
    if (!done) std::signal(SIGPIPE, SIG_IGN); // a far side that went away is a carrier loss, not a signal
    done = true;
}

// Low byte first: the bytes 0x80, 0x25 give 0x2580.
uint16_t readWord(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

} // namespace

const serial::TerminalShape& serial::currentTerminalShape() { return g_terminal; }

void setCommTerminal(const char* type, uint16_t rows, uint16_t columns) {
    // Stored as well as passed on, so that a link opened later finds the shape through
    // currentTerminalShape.
    g_terminal = {type, rows, columns};
    for (const std::unique_ptr<OpenPort>& port : g_ports)
        if (port) port->link->setTerminal(g_terminal);
}

int16_t openComm(const char* name, uint16_t inQueueSize, uint16_t outQueueSize) {
    g_lastOpenError.clear();
    const int index = portIndexOfName(name);
    if (index < 0) {
        g_lastOpenError = "not a port name (COM1 to COM4)";
        return ie::badId;
    }
    if (g_ports[size_t(index)]) {
        g_lastOpenError = "the port is already open";
        return ie::open;
    }
    if (inQueueSize == 0 || outQueueSize == 0) {
        g_lastOpenError = "a queue of 0 bytes";
        return ie::memory;
    }
    ignoreBrokenPipes();
    serial::OpenResult opened = serial::openLink(serial::portTarget(index), index);
    if (!opened.link) {
        g_lastOpenError = opened.why;
        return opened.error;
    }
    auto port = std::make_unique<OpenPort>();
    port->link = std::move(opened.link);
    port->received = ByteRing(inQueueSize);
    port->toSend = ByteRing(outQueueSize);
    // The starting state is taken before any comparison, so lines already up at open don't show as
    // changes.
    port->block.modemStatus = port->link->modemStatus();
    OpenPort* raw = port.get();
    g_ports[size_t(index)] = std::move(port);
    // Watching starts last, when the queues and the table entry are in place, since a wake-up runs
    // service on them. The raw pointer is needed because port was moved from.
    raw->link->startWatching([raw] { service(*raw, Move::Both); });
    return int16_t(index);
}

int16_t closeComm(int16_t id) {
    if (!portOf(id)) return -1;
    // Destroys the link, the queues and the event block together; a pointer got from
    // setCommEventMask is invalid from here on.
    g_ports[size_t(id)].reset();
    return 0;
}

int16_t buildCommDcb(const char* text, uint8_t* block) { return serial::parseDcbText(text, block); }

int16_t setCommState(const uint8_t* block) {
    OpenPort* port = portOf(block[dcb::id]);
    if (!port) return ie::notOpen;
    LineSettings line;
    line.bitsPerSecond = serial::bitsPerSecondOf(readWord(block + dcb::baudRate));
    if (line.bitsPerSecond == 0) return ie::baudRate;
    line.dataBits = block[dcb::byteSize];
    if (line.dataBits < 5 || line.dataBits > 8) return ie::byteSize;
    // Unknown parity and stop codes fall back to 0, whereas a bad speed or byte size refuses the
    // whole block.
    line.parity = block[dcb::parity] <= 4 ? block[dcb::parity] : 0;
    line.stopBits = block[dcb::stopBits] <= 2 ? block[dcb::stopBits] : 0;
    const uint16_t flags = readWord(block + dcb::flags);
    line.rtsCtsFlow = (flags & (dcbFlag::outCtsFlow | dcbFlag::rtsFlow)) != 0;
    line.xonXoffOutput = (flags & dcbFlag::outX) != 0;
    line.xonXoffInput = (flags & dcbFlag::inX) != 0;
    // Two equal characters cannot be told apart (a block that never set them has both 0): DC1
    // and DC3 stay.
    if (block[dcb::xonChar] != block[dcb::xoffChar]) {
        line.xonChar = block[dcb::xonChar];
        line.xoffChar = block[dcb::xoffChar];
    }
    // The settings are remembered only once the link has accepted them, so a failure leaves
    // port->line as it was.
    if (const int16_t rc = port->link->apply(line); rc != 0) return rc;
    port->line = line;
    return 0;
}

int16_t readComm(int16_t id, uint8_t* buffer, int16_t count) {
    OpenPort* port = portOf(id);
    if (!port || count < 0) return -1;
    // Noted before the pop, because only a queue that was full can have paused the reading.
    const bool wasFull = port->received.room() == 0;
    const size_t n = port->received.pop(buffer, size_t(count));
    if (n > 0) noteDataMoved();
    if (wasFull && n > 0) service(*port, Move::In); // room was made: reading goes on
    return int16_t(n);
}

int16_t writeComm(int16_t id, const uint8_t* buffer, int16_t count) {
    OpenPort* port = portOf(id);
    if (!port || count < 0) return -1;
    // An empty queue is passed by: what the far side takes at once needs no copy in it.
    const size_t direct = port->toSend.empty() ? port->link->sendNow(buffer, size_t(count)) : 0;
    // Only what the link didn't take is queued, which keeps the order. With 100 bytes, 60 taken
    // directly and room for 30, the result is 90 and ce::txFull is set.
    const size_t n = direct + port->toSend.push(buffer + direct, size_t(count) - direct);
    if (n < size_t(count)) port->errors |= ce::txFull;
    service(*port, Move::Out);
    return int16_t(n);
}

int16_t transmitCommChar(int16_t id, uint8_t c) {
    OpenPort* port = portOf(id);
    // The character goes in front of everything still queued, but not ahead of bytes the link
    // already holds.
    if (!port || !port->toSend.pushFront(c)) return -1;
    service(*port, Move::Out);
    return 1;
}

uint16_t getCommError(int16_t id, uint8_t* status) {
    OpenPort* port = portOf(id);
    if (!port) {
        if (status) std::fill(status, status + kCommStatusBytes, uint8_t(0));
        return 0;
    }
    service(*port, Move::Both);
    // Reading the errors also clears them: the port's word is zeroed below, and the link hands
    // over what it gathered since the last call.
    const uint16_t word = port->errors | port->link->takeLineErrors();
    port->errors = 0;
    if (status) {
        // Counts are capped to fit 16 bits and stored low byte first: 300 waiting bytes give
        // status[1] = 0x2C and status[2] = 0x01. The output count includes what the link still
        // buffers.
        const size_t inQueue = std::min<size_t>(port->received.size(), 0xFFFF);
        const size_t outQueue = std::min<size_t>(port->toSend.size() + port->link->bufferedOutput(), 0xFFFF);
        status[0] = 0;
        status[1] = uint8_t(inQueue);
        status[2] = uint8_t(inQueue >> 8);
        status[3] = uint8_t(outQueue);
        status[4] = uint8_t(outQueue >> 8);
    }
    return word;
}

uint16_t* setCommEventMask(int16_t id, uint16_t mask) {
    OpenPort* port = portOf(id);
    if (!port) return nullptr;
    // Brings the stored modem status up to date first, so a change from before this call isn't
    // reported under the new mask.
    refreshModemStatus(*port);
    port->mask = mask;
    port->block.events = 0;
    return &port->block.events;
}

uint16_t getCommEventMask(int16_t id, uint16_t mask) {
    OpenPort* port = portOf(id);
    if (!port) return 0;
    refreshModemStatus(*port);
    const uint16_t events = port->block.events & mask;
    // Only the events asked for are cleared. With 0b0101 pending and a mask of 0b0001, the caller
    // gets 0b0001 and 0b0100 stays.
    port->block.events &= uint16_t(~mask);
    return events;
}

uint8_t getCommOutputLines(int16_t id) {
    const OpenPort* port = portOf(id);
    // The remembered outputs are passed along for a link that cannot read its lines back, as
    // DeviceLink does when its ioctl fails.
    return port ? port->link->outputLines(port->outputs) : 0;
}

int32_t escapeCommFunction(int16_t id, int16_t function) {
    OpenPort* port = portOf(id);
    if (!port) return -1;
    switch (function) {
    case escape::setRts:
        port->link->setRts(true);
        port->outputs |= ol::rts;
        break;
    case escape::clrRts:
        port->link->setRts(false);
        port->outputs &= uint8_t(~ol::rts);
        break;
    case escape::setDtr:
        port->link->setDtr(true);
        port->outputs |= ol::dtr;
        break;
    case escape::clrDtr:
        port->link->setDtr(false);
        port->outputs &= uint8_t(~ol::dtr);
        break;
    case escape::setXoff:
    case escape::setXon: break; // the program's own flow is never held
    default: return -1;
    }
    service(*port, Move::Both);
    return 0;
}

int16_t flushComm(int16_t id, int16_t queue) {
    OpenPort* port = portOf(id);
    if (!port || (queue != 0 && queue != 1)) return -1;
    if (queue == 0) {
        port->toSend.clear();
        port->link->discardOutput();
    } else {
        port->received.clear();
    }
    // Emptying a full input queue makes room, and this pass lets the link read again. Bytes still
    // waiting in the link may enter the queue right away.
    service(*port, Move::In);
    return 0;
}

int16_t setCommBreak(int16_t id) {
    OpenPort* port = portOf(id);
    if (!port) return -1;
    port->link->setBreak(true);
    return 0;
}

int16_t clearCommBreak(int16_t id) {
    OpenPort* port = portOf(id);
    if (!port) return -1;
    port->link->setBreak(false);
    return 0;
}

// The pointer leads into g_lastOpenError, which the next openComm changes, so a caller that needs
// the text longer must copy it. After a successful open it is empty.
const char* lastCommOpenError() { return g_lastOpenError.c_str(); }

} // namespace plat
