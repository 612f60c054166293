#pragma once
// The telnet protocol on a line (through libtelnet): binary mode negotiated both ways, IAC
// doubled on the way out and undone on the way in, so 8-bit data passes unchanged. Other
// options are refused; junk negotiation is absorbed.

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
    // Takes the bytes to be written to the socket.
    std::string takeRaw();

private:
    static void onEvent(telnet_t*, void* event, void* self);

    telnet_t* m_telnet = nullptr;
    std::vector<uint8_t>* m_data = nullptr;
    std::string m_raw;
};

} // namespace plat::serial
