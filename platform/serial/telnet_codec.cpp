#include "platform/serial/telnet_codec.h"

#include <libtelnet.h>

namespace plat::serial {

namespace {

constexpr unsigned char kBinary = TELNET_TELOPT_BINARY;
constexpr unsigned char kSuppressGoAhead = TELNET_TELOPT_SGA;

// Options we accept: binary and suppress-go-ahead, both ways.
const telnet_telopt_t kOptions[] = {
    {kBinary, TELNET_WILL, TELNET_DO},
    {kSuppressGoAhead, TELNET_WILL, TELNET_DO},
    {-1, 0, 0},
};

} // namespace

TelnetCodec::TelnetCodec() {
    m_telnet = telnet_init(
        kOptions, [](telnet_t* t, telnet_event_t* e, void* self) { onEvent(t, e, self); }, 0, this);
}

TelnetCodec::~TelnetCodec() {
    if (m_telnet) telnet_free(m_telnet);
}

void TelnetCodec::negotiate() {
    telnet_negotiate(m_telnet, TELNET_WILL, kBinary);
    telnet_negotiate(m_telnet, TELNET_DO, kBinary);
    telnet_negotiate(m_telnet, TELNET_WILL, kSuppressGoAhead);
    telnet_negotiate(m_telnet, TELNET_DO, kSuppressGoAhead);
}

void TelnetCodec::decode(const uint8_t* raw, size_t count, std::vector<uint8_t>& data) {
    m_data = &data;
    telnet_recv(m_telnet, reinterpret_cast<const char*>(raw), count);
    m_data = nullptr;
}

void TelnetCodec::encode(const uint8_t* data, size_t count) {
    telnet_send(m_telnet, reinterpret_cast<const char*>(data), count);
}

void TelnetCodec::sendBreak() { telnet_iac(m_telnet, TELNET_BREAK); }

std::string TelnetCodec::takeRaw() { return std::move(m_raw); }

void TelnetCodec::onEvent(telnet_t*, void* event, void* selfPointer) {
    auto* self = static_cast<TelnetCodec*>(selfPointer);
    auto* e = static_cast<telnet_event_t*>(event);
    switch (e->type) {
    case TELNET_EV_DATA: // received data bytes
        if (self->m_data) self->m_data->insert(self->m_data->end(), e->data.buffer, e->data.buffer + e->data.size);
        break;
    case TELNET_EV_SEND: // bytes for the socket
        self->m_raw.append(e->data.buffer, e->data.size);
        break;
    default: // negotiation, subnegotiation, warnings: libtelnet answers them itself
        break;
    }
}

} // namespace plat::serial
