#pragma once
// The telnet protocol on a line (through libtelnet). Binary mode is offered both ways so
// 8-bit data passes unchanged; IAC is doubled on the way out and undone on the way in.
// While the server does not send in binary mode, a CR it sends as CR NUL loses the NUL. The options a terminal user needs are taken:
// ECHO and SGA from the server, NAWS (the terminal's columns and rows, sent again on every
// change) and TTYPE (the terminal's type); the rest are refused and junk is absorbed. A
// subnegotiation too long for libtelnet's buffer is dropped up to its SE.

#include "platform/serial/terminal_shape.h"

#include <cstdint>
#include <string>
#include <vector>

struct telnet_t;

namespace plat::serial {

class TelnetCodec {
public:
    TelnetCodec();
    ~TelnetCodec();
    TelnetCodec(const TelnetCodec&) = delete;
    TelnetCodec& operator=(const TelnetCodec&) = delete;

    // Offers binary mode and suppress-go-ahead in both directions.
    void negotiate();
    // Appends the data bytes of raw input to data; replies go to the raw output.
    void decode(const uint8_t* raw, size_t count, std::vector<uint8_t>& data);
    void encode(const uint8_t* data, size_t count);
    // Sends the telnet BREAK command.
    void sendBreak();
    // The terminal the far side is told about (TTYPE, and NAWS when it asked for it).
    void setTerminal(const TerminalShape& shape);
    // While in synch (the far side sent urgent data not yet read past), data bytes are
    // discarded and only commands count.
    void setSynch(bool inSynch) { m_inSynch = inSynch; }
    // Takes the bytes to be written to the socket.
    std::string takeRaw();

private:
    static void onEvent(telnet_t*, void* event, void* self);
    void takeData(const uint8_t* bytes, size_t count);
    void sendWindowSize();

    telnet_t* m_telnet = nullptr;
    std::vector<uint8_t>* m_data = nullptr;
    std::string m_raw;
    TerminalShape m_terminal;
    bool m_receiveBinary = false; // the server sends in binary mode
    bool m_windowSizeWanted = false; // the server asked for NAWS
    bool m_afterCr = false; // the last data byte taken was a CR (outside binary mode)
    bool m_droppingSubnegotiation = false; // an overlong subnegotiation runs until its SE
    bool m_inSynch = false;
};

} // namespace plat::serial
