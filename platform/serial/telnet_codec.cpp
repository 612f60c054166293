/*
 * Carries one telnet conversation by passing bytes through libtelnet and acting on its callbacks.
 * Received bytes enter at decode(), come back to onEvent() as events, and the data among them goes
 * through takeData() into the caller's vector. Whatever is bound for the server, be it encoded
 * data, negotiation or an answer made while decoding, collects in m_raw, so takeRaw() has to be
 * called after decode() as well as after the sending calls. The flags that events set outlive a
 * decode() call, because a command, a CR NUL pair or a subnegotiation may be split between reads.
 */
#include "platform/serial/telnet_codec.h"

#include <cstring>
#include <libtelnet.h>

namespace plat::serial {

namespace {

constexpr unsigned char kBinary = TELNET_TELOPT_BINARY;
constexpr unsigned char kSuppressGoAhead = TELNET_TELOPT_SGA;
constexpr unsigned char kNul = 0;
constexpr unsigned char kCr = '\r';
// libtelnet's warning when a subnegotiation outgrows its buffer (it leaves the error code unset).
constexpr const char* kSubnegotiationOverflow = "subnegotiation buffer size limit reached";

// What we do (us) and what we let the server do (him); libtelnet refuses everything else.
const telnet_telopt_t kOptions[] = {
    {kBinary, TELNET_WILL, TELNET_DO},
    {kSuppressGoAhead, TELNET_WILL, TELNET_DO},
    {TELNET_TELOPT_ECHO, TELNET_WONT, TELNET_DO},
    {TELNET_TELOPT_TTYPE, TELNET_WILL, TELNET_DONT},
    {TELNET_TELOPT_NAWS, TELNET_WILL, TELNET_DONT},
    {-1, 0, 0},
};

} // namespace

TelnetCodec::TelnetCodec() {
    // The lambda adapts libtelnet's typed callback to onEvent(), whose void pointer keeps the
    // event type out of the header. libtelnet holds on to this, so the object must stay at one
    // address.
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
    // The pointer is set only while telnet_recv() runs, which calls onEvent() before it returns;
    // outside that span takeData() finds null and drops the bytes.
    m_data = &data;
    telnet_recv(m_telnet, reinterpret_cast<const char*>(raw), count);
    m_data = nullptr;
}

void TelnetCodec::encode(const uint8_t* data, size_t count) {
    telnet_send(m_telnet, reinterpret_cast<const char*>(data), count);
}

void TelnetCodec::sendBreak() { telnet_iac(m_telnet, TELNET_BREAK); }

void TelnetCodec::setTerminal(const TerminalShape& shape) {
    m_terminal = shape;
    // Before the server's DO for NAWS the shape is only stored. A changed type is not announced
    // either; it goes out when the server next asks.
    if (m_windowSizeWanted) sendWindowSize();
}

std::string TelnetCodec::takeRaw() { return std::move(m_raw); }

void TelnetCodec::sendWindowSize() {
    // High byte first: 80 columns by 24 rows become 0, 80, 0, 24.
    const char size[4] = {char(m_terminal.columns >> 8), char(m_terminal.columns), char(m_terminal.rows >> 8),
                          char(m_terminal.rows)};
    telnet_subnegotiation(m_telnet, TELNET_TELOPT_NAWS, size, sizeof size);
}

void TelnetCodec::takeData(const uint8_t* bytes, size_t count) {
    if (!m_data || m_droppingSubnegotiation || m_inSynch) {
        // Forgetting the CR keeps a NUL that follows the dropped stretch from being taken for the
        // second half of a pair.
        m_afterCr = false;
        return;
    }
    if (m_receiveBinary) {
        m_data->insert(m_data->end(), bytes, bytes + count);
        m_afterCr = false;
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        // CR NUL 'A' yields CR 'A', while CR LF passes whole. The flag is a member, so a pair
        // split between two reads still loses its NUL.
        const bool nulOfCrNul = m_afterCr && bytes[i] == kNul;
        m_afterCr = bytes[i] == kCr;
        if (!nulOfCrNul) m_data->push_back(bytes[i]);
    }
}

void TelnetCodec::onEvent(telnet_t*, void* event, void* selfPointer) {
    auto* self = static_cast<TelnetCodec*>(selfPointer);
    auto* e = static_cast<telnet_event_t*>(event);
    switch (e->type) {
    case TELNET_EV_DATA: // received data bytes
        self->takeData(reinterpret_cast<const uint8_t*>(e->data.buffer), e->data.size);
        break;
    case TELNET_EV_SEND: // bytes for the socket
        self->m_raw.append(e->data.buffer, e->data.size);
        break;
    case TELNET_EV_WILL:
    case TELNET_EV_WONT:
        if (e->neg.telopt == kBinary) self->m_receiveBinary = e->type == TELNET_EV_WILL;
        break;
    case TELNET_EV_DO:
    case TELNET_EV_DONT: {
        const bool on = e->type == TELNET_EV_DO;
        if (e->neg.telopt == TELNET_TELOPT_NAWS) {
            self->m_windowSizeWanted = on;
            if (on) self->sendWindowSize();
        }
        break;
    }
    case TELNET_EV_TTYPE:
        if (e->ttype.cmd == TELNET_TTYPE_SEND) telnet_ttype_is(self->m_telnet, self->m_terminal.type.c_str());
        break;
    case TELNET_EV_WARNING: // libtelnet gives up on an overlong subnegotiation and goes on with its rest as data
        // From here takeData() discards the rest of the subnegotiation, which would otherwise show
        // up as received text.
        if (std::strcmp(e->error.msg, kSubnegotiationOverflow) == 0) self->m_droppingSubnegotiation = true;
        break;
    case TELNET_EV_IAC:
        // With libtelnet back in its data state, the closing IAC SE arrives as a plain command and
        // ends the dropping.
        if (e->iac.cmd == TELNET_SE) self->m_droppingSubnegotiation = false;
        break;
    default: // option states, other subnegotiations: libtelnet answers them itself
        break;
    }
}

} // namespace plat::serial
