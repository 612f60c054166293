#pragma once
// The serial driver: COM1 to COM4 with driver-side receive and transmit queues, an error
// word, an event word armed by a mask and the live modem-status byte. Each port name maps
// to a port kind (a real tty, the built-in modem, a TCP or telnet line, a program on a
// pseudo-terminal, an open pseudo-terminal); see platform/serial/port_mapping.h.
// Nothing here blocks: data moves whenever the message queue pumps and on every call.

#include <cstddef>
#include <cstdint>

namespace plat {

// Open errors (negative results of openComm).
namespace ie {
constexpr int16_t badId = -1; // not a port name
constexpr int16_t open = -2; // already open (by us or by another program)
constexpr int16_t notOpen = -3;
constexpr int16_t memory = -4; // the queues cannot be allocated
constexpr int16_t defaults = -5;
constexpr int16_t hardware = -10; // the device or the far side is not there
constexpr int16_t byteSize = -11;
constexpr int16_t baudRate = -12;
} // namespace ie

// Bits of the error word (getCommError).
namespace ce {
constexpr uint16_t none = 0;
constexpr uint16_t rxOver = 0x0001; // receive queue overflow
constexpr uint16_t overrun = 0x0002;
constexpr uint16_t rxParity = 0x0004;
constexpr uint16_t frame = 0x0008;
constexpr uint16_t breakSeen = 0x0010;
constexpr uint16_t rlsdTimeout = 0x0080;
constexpr uint16_t txFull = 0x0100;
constexpr uint16_t mode = 0x8000; // the identifier is not an open port
} // namespace ce

// Bits of the event word.
namespace ev {
constexpr uint16_t rxChar = 0x0001;
constexpr uint16_t txEmpty = 0x0004;
constexpr uint16_t cts = 0x0008;
constexpr uint16_t dsr = 0x0010;
constexpr uint16_t rlsd = 0x0020; // carrier detect changed
constexpr uint16_t breakSeen = 0x0040;
constexpr uint16_t error = 0x0080;
constexpr uint16_t ring = 0x0100;
} // namespace ev

// Bits of the modem-status byte, kept kModemStatusOffset bytes after the event word.
namespace ms {
constexpr uint8_t cts = 0x10;
constexpr uint8_t dsr = 0x20;
constexpr uint8_t ring = 0x40;
constexpr uint8_t rlsd = 0x80;
} // namespace ms
constexpr size_t kModemStatusOffset = 35;

// Bits of our own output lines (getCommOutputLines).
namespace ol {
constexpr uint8_t dtr = 0x01;
constexpr uint8_t rts = 0x02;
} // namespace ol

// Escape functions.
namespace escape {
constexpr int16_t setXoff = 1;
constexpr int16_t setXon = 2;
constexpr int16_t setRts = 3;
constexpr int16_t clrRts = 4;
constexpr int16_t setDtr = 5;
constexpr int16_t clrDtr = 6;
} // namespace escape

// The 25-byte device control block, little-endian, by byte offset.
namespace dcb {
constexpr size_t size = 25;
constexpr size_t id = 0;
constexpr size_t baudRate = 1; // word: bits per second, or a speed code 0xFF10..0xFF27
constexpr size_t byteSize = 3;
constexpr size_t parity = 4; // 0 none, 1 odd, 2 even, 3 mark, 4 space
constexpr size_t stopBits = 5; // 0 one, 1 one and a half, 2 two
constexpr size_t flags = 12; // word
constexpr size_t xonChar = 14;
constexpr size_t xoffChar = 15;
constexpr size_t xonLimit = 16; // word
constexpr size_t xoffLimit = 18; // word
constexpr size_t txDelay = 23; // word
} // namespace dcb

namespace dcbFlag {
constexpr uint16_t binary = 0x0001;
constexpr uint16_t rtsDisable = 0x0002;
constexpr uint16_t outCtsFlow = 0x0008;
constexpr uint16_t outDsrFlow = 0x0010;
constexpr uint16_t dtrDisable = 0x0080;
constexpr uint16_t outX = 0x0100;
constexpr uint16_t inX = 0x0200;
constexpr uint16_t dtrFlow = 0x2000;
constexpr uint16_t rtsFlow = 0x4000;
} // namespace dcbFlag

// The status block filled by getCommError: flags byte, then the receive and transmit queue
// counts as words.
constexpr size_t kCommStatusBytes = 5;

// Opens "COMn" or "COMn:" with queues of the given sizes. Answers the port identifier (the
// port index, 0 to 3) or an ie:: error.
int16_t openComm(const char* name, uint16_t inQueueSize, uint16_t outQueueSize);
// 0, or -1 when id is not an open port. Does not touch DTR: escapeCommFunction drops it.
int16_t closeComm(int16_t id);
// Parses "COMn:speed,parity,data,stop" (as the DOS mode command takes it) into the block.
// 0, or an ie:: error for a bad text.
int16_t buildCommDcb(const char* text, uint8_t* block);
// Applies the block to the port its id byte names. 0, or an ie:: error (the port keeps its
// previous settings).
int16_t setCommState(const uint8_t* block);
// Characters taken from the receive queue (up to count), 0 when empty; -1 for a bad id.
int16_t readComm(int16_t id, uint8_t* buffer, int16_t count);
// Characters put in the transmit queue (fewer when it is full); -1 for a bad id.
int16_t writeComm(int16_t id, const uint8_t* buffer, int16_t count);
// Sends c ahead of the transmit queue. 1, or -1 when it cannot be sent.
int16_t transmitCommChar(int16_t id, uint8_t c);
// The error word since the last call (then cleared); fills status (kCommStatusBytes) when
// not null. A port that is not open has no errors (0) and empty queues.
uint16_t getCommError(int16_t id, uint8_t* status);
// Arms the event word with mask and answers its address (null for a bad id). The
// modem-status byte lies kModemStatusOffset bytes after it.
uint16_t* setCommEventMask(int16_t id, uint16_t mask);
// The events of mask that occurred; they are cleared.
uint16_t getCommEventMask(int16_t id, uint16_t mask);
// 0 done, -1 for a bad id or function.
int32_t escapeCommFunction(int16_t id, int16_t function);
// Our own DTR and RTS (ol:: bits) as the line holds them: raised at open, then as the
// escape functions set them (a real line reports what its driver holds); 0 when not open.
uint8_t getCommOutputLines(int16_t id);
// queue 0 transmit, 1 receive: discards its contents. 0, or -1 for a bad id or queue.
int16_t flushComm(int16_t id, int16_t queue);
int16_t setCommBreak(int16_t id);
int16_t clearCommBreak(int16_t id);

// Tells the ports what the program's terminal is: its type ("ANSI", "VT100", "DUMB") and
// size. Ports opened later start with it; open ones pass it on to their far side.
void setCommTerminal(const char* type, uint16_t rows, uint16_t columns);

// Why the last openComm failed, in words, for tools that report it ("" when it did not).
const char* lastCommOpenError();

} // namespace plat
