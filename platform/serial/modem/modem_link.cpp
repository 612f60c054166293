/*
 * Emulates a modem over TCP. Bytes from the program are call data while m_online is set and
 * command characters otherwise; echo and results collect in m_toProgram, which receive() hands
 * over ahead of call data. At most one of a dial, a ringing caller and a call exists at a time:
 * dial() clears the others first, and onIncoming() turns callers away while one is there. callUp()
 * takes over the connected descriptor in both directions. One timer serves the escape, the dial
 * deadline and the ringing, and updateTimer() starts or stops it to match hasTimedWork().
 */
#include "platform/serial/modem/modem_link.h"

#include "platform/comm.h"
#include "platform/program.h"
#include "platform/serial/link_factory.h"
#include "platform/serial/port_mapping.h"
#include "platform/serial/tcp_connect.h"

#include <cctype>
#include <sys/socket.h>
#include <unistd.h>

namespace plat::serial {

namespace {

using namespace std::chrono_literals;

constexpr auto kRingInterval = 2s;
// The resolution of the timed work: a deadline is noticed up to about one period late.
constexpr auto kTimerPeriod = 100ms;

const char* resultWord(ResultCode code) {
    switch (code) {
    case ResultCode::Ok: return "OK";
    case ResultCode::Connect: return "CONNECT";
    case ResultCode::Ring: return "RING";
    case ResultCode::NoCarrier: return "NO CARRIER";
    case ResultCode::Error: return "ERROR";
    case ResultCode::NoDialtone: return "NO DIALTONE";
    case ResultCode::Busy: return "BUSY";
    case ResultCode::NoAnswer: return "NO ANSWER";
    }
    return "ERROR";
}

std::string upperCase(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string trimmed(const std::string& s) {
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// A dial string names a host when it holds anything but digits and dialling punctuation.
bool namesHost(const std::string& s) {
    for (char c : s)
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '.' || c == ':') return true;
    return false;
}

std::string digitsOf(const std::string& s) {
    std::string digits;
    for (char c : s)
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '*' || c == '#') digits += c;
    return digits;
}

// The host and port a dial string calls: host[:port], or a number of the phone book.
bool resolveDialString(const std::string& dialString, std::string& host, int& port) {
    std::string s = trimmed(dialString);
    while (!s.empty() &&
           (std::toupper(static_cast<unsigned char>(s[0])) == 'T' ||
            std::toupper(static_cast<unsigned char>(s[0])) == 'P' || s[0] == ' '))
        s.erase(0, 1);
    while (!s.empty() && (s.back() == ';' || s.back() == ' ')) s.pop_back();
    if (s.empty()) return false;
    // Port 23 applies when the string names none.
    if (namesHost(s)) return splitHostPort(s, 23, host, port);
    // 555-1234 is looked up as 5551234, so punctuation in the dial string does not matter. A
    // number without an entry fails the dial.
    const std::string number = digitsOf(s);
    if (number.empty()) return false;
    const std::string entry = portsSetting("phonebook", number.c_str(), ("PHONE_" + number).c_str());
    return !entry.empty() && splitHostPort(entry, 23, host, port);
}

} // namespace

ModemLink::ModemLink(const std::string& listenHost, int listenPort, bool telnet)
    : m_telnet(telnet), m_timer([this] { onTimer(); }) {
    // A failed listen does not fail the modem: the reason stays in m_listenError and outgoing
    // calls still work.
    if (listenPort > 0) m_listenFd = listenTcp(listenHost, listenPort, m_listenError);
}

ModemLink::~ModemLink() {
    hangUp();
    if (m_listenWatch) unwatchDescriptor(m_listenWatch);
    if (m_listenFd >= 0) ::close(m_listenFd);
}

void ModemLink::startWatching(std::function<void()> wake) {
    m_wake = std::move(wake);
    if (m_listenFd >= 0)
        m_listenWatch = watchDescriptor(m_listenFd, WatchFor::Read, [this](bool, bool) { onIncoming(); });
}

void ModemLink::send(ByteRing& toSend) {
    takeFromProgram(toSend);
    checkCallState();
    // Needed after the bytes are handled, since they may have started a dial or completed an
    // escape that now waits for its deadline.
    updateTimer();
}

void ModemLink::receive(ByteRing& received) {
    checkCallState();
    // The call is read only when no modem text waits, so CONNECT reaches the program before the
    // far side's first bytes.
    if (m_toProgram.empty() && m_call && m_online) {
        m_call->readInto(received);
        checkCallState(); // reading is how a hang-up shows
    }
    // Only what fitted is erased; the rest goes out on a later call. A NO CARRIER added just above
    // follows the data read before it.
    const size_t shown = received.push(reinterpret_cast<const uint8_t*>(m_toProgram.data()), m_toProgram.size());
    m_toProgram.erase(0, shown);
    updateTimer();
}

void ModemLink::takeFromProgram(ByteRing& toSend) {
    uint8_t chunk[4096];
    while (!toSend.empty()) {
        if (m_online && m_call && m_call->pendingOutput() > 0)
            return; // the far side is full: the rest waits in the transmit queue
        const size_t n = toSend.pop(chunk, sizeof chunk);
        if (m_online && m_call) {
            onlineBytes(chunk, n);
        } else {
            for (size_t i = 0; i < n; ++i) commandByte(chunk[i]);
        }
    }
}

// Watches for the escape without holding anything back: the escape characters also go to the far
// side. The first must follow a guard time of silence, and any other byte, or a fourth escape
// character, starts the count over. So "+++" alone in a chunk counts to 3, while "a+++" stays at 0
// when the guard time is longer than the gap between bytes.
void ModemLink::onlineBytes(const uint8_t* data, size_t count) {
    const auto guard = std::chrono::milliseconds(m_registers.guardTimeMs());
    for (size_t i = 0; i < count; ++i) {
        const auto now = Clock::now();
        const bool escapeChar = data[i] == m_registers.escapeChar();
        if (escapeChar && m_escapeCount == 0 && now - m_lastProgramByte >= guard)
            m_escapeCount = 1;
        else if (escapeChar && m_escapeCount > 0 && m_escapeCount < 3)
            ++m_escapeCount;
        else
            m_escapeCount = 0;
        // The third character only sets the deadline; onTimer() leaves online mode if nothing has
        // reset the count by then.
        if (m_escapeCount == 3) m_escapeDeadline = now + guard;
        m_lastProgramByte = now;
    }
    m_call->send(data, count);
}

void ModemLink::commandByte(uint8_t c) {
    // The character that ends the dial is used up: it is neither echoed nor added to the line.
    if (m_dialFd >= 0) { // any character ends a dial in progress
        stopDialling();
        say(ResultCode::NoCarrier);
        return;
    }
    if (m_registers.echo) m_toProgram += char(c);
    // The line terminator comes first: S4 or S5 set to the same value does not hide it.
    if (c != m_registers.carriageReturn()) {
        takeCommandChar(c);
        return;
    }
    std::string line = trimmed(m_line);
    const bool tooLong = m_lineTooLong;
    // The line state is cleared before the command runs, so the next line starts empty on every
    // path below.
    m_line.clear();
    m_lineTooLong = false;
    // A/ repeats the last command line; before there is one, the empty line is ignored by the next
    // check.
    if (upperCase(line) == "A/") line = m_lastLine;
    if (line.size() < 2 || upperCase(line.substr(0, 2)) != "AT")
        return; // not a command: ignored, as the line noise a modem hears
    m_lastLine = line;
    if (tooLong) {
        say(ResultCode::Error);
        return;
    }
    std::string information;
    const std::optional<ResultCode> result = runCommandLine(line, m_registers, *this, information);
    // Information text goes before the result. No result means a dial is under way, and its
    // outcome is said later.
    if (!information.empty()) sayText(information);
    if (result) say(*result);
}

// A character of the line being typed: the backspace takes one back, line feeds are dropped.
void ModemLink::takeCommandChar(uint8_t c) {
    if (c == m_registers.backspace()) {
        if (!m_line.empty()) m_line.pop_back();
    } else if (c != m_registers.lineFeed()) {
        // Room for "AT" and the longest command. Further characters are dropped but remembered, so
        // the line answers ERROR instead of running cut short.
        if (m_line.size() < kMaxCommandLine + 2)
            m_line += char(c);
        else
            m_lineTooLong = true;
    }
}

// Words are framed as CR LF, word, CR LF, numbers only followed by CR, with both characters taken
// from the registers. With extended results on and a speed of 9600, the connect word becomes
// "CONNECT 9600".
void ModemLink::say(ResultCode code) {
    if (m_registers.quiet) return;
    const std::string cr(1, char(m_registers.carriageReturn()));
    const std::string crlf = cr + char(m_registers.lineFeed());
    if (!m_registers.verbose) {
        m_toProgram += std::to_string(int(code)) + cr;
        return;
    }
    std::string word = resultWord(code);
    if (code == ResultCode::Connect && m_registers.extended > 0) word += " " + std::to_string(m_lineSpeed);
    m_toProgram += crlf + word + crlf;
}

void ModemLink::sayText(const std::string& text) {
    const std::string crlf{char(m_registers.carriageReturn()), char(m_registers.lineFeed())};
    m_toProgram += crlf + text + crlf;
}

// Notices a hang-up by the far side, also for a call held in command mode. The call is dropped
// before the result is said, so NO CARRIER appears once per call.
void ModemLink::checkCallState() {
    if (!m_call || m_call->connected()) return;
    m_call.reset(); // the far side hung up
    m_online = false;
    m_escapeCount = 0;
    say(ResultCode::NoCarrier);
}

std::optional<ResultCode> ModemLink::dial(const std::string& dialString) {
    std::string host;
    int port = 0;
    // Resolved before hanging up, so a dial string that leads nowhere leaves a held call alone.
    if (!resolveDialString(dialString, host, port)) return ResultCode::NoCarrier;
    hangUp();
    std::string why;
    m_dialFd = startTcpConnect(host, port, why);
    if (m_dialFd < 0) return ResultCode::NoDialtone;
    m_dialWatch = watchDescriptor(m_dialFd, WatchFor::Write, [this](bool, bool) { onDialProgress(); });
    m_dialDeadline = Clock::now() + std::chrono::milliseconds(m_registers.waitForCarrierMs());
    updateTimer();
    // The outcome comes from onDialProgress(), from onTimer() at the deadline, or from
    // commandByte() when a key is pressed.
    return std::nullopt;
}

void ModemLink::onDialProgress() {
    const int fd = m_dialFd;
    // The dial's watch and ownership end here, before callUp() gives the descriptor to a channel
    // that watches it anew. With m_dialFd at -1, a later stopDialling() cannot close the call's
    // descriptor.
    unwatchDescriptor(m_dialWatch);
    m_dialWatch = 0;
    m_dialFd = -1;
    const int error = finishTcpConnect(fd);
    if (error == 0) {
        callUp(fd);
        say(ResultCode::Connect);
    } else {
        ::close(fd);
        say(error == ECONNREFUSED ? ResultCode::Busy : ResultCode::NoCarrier);
    }
    updateTimer();
    if (m_wake) m_wake();
}

void ModemLink::stopDialling() {
    if (m_dialWatch) unwatchDescriptor(m_dialWatch);
    if (m_dialFd >= 0) ::close(m_dialFd);
    m_dialWatch = 0;
    m_dialFd = -1;
}

// Takes ownership of a connected descriptor. m_online must be set before pauseReading(), which
// keeps reading stopped in command mode, and the guard time counts from this moment.
void ModemLink::callUp(int fd) {
    m_call = std::make_unique<FdChannel>(fd, m_telnet);
    if (m_wake) m_call->startWatching(m_wake);
    m_online = true;
    m_escapeCount = 0;
    m_lastProgramByte = Clock::now();
    pauseReading(m_readPaused);
}

std::optional<ResultCode> ModemLink::answer() {
    if (m_ringingFd < 0) return ResultCode::NoCarrier;
    const int fd = m_ringingFd;
    // Ownership moves to the call; left set, the descriptor would be closed by stopRinging() as
    // well.
    m_ringingFd = -1;
    callUp(fd);
    return ResultCode::Connect;
}

void ModemLink::stopRinging() {
    if (m_ringingFd >= 0) ::close(m_ringingFd);
    m_ringingFd = -1;
    m_registers.s[1] = 0;
}

// Ends whatever is in progress without a word to the program; callers say the result where one is
// due.
void ModemLink::hangUp() {
    stopDialling();
    stopRinging();
    m_call.reset();
    m_online = false;
    m_escapeCount = 0;
}

// Resuming restarts the guard time, and pauseReading() lets the held call's data flow again unless
// the program itself paused it.
bool ModemLink::goOnline() {
    if (!m_call) return false;
    m_online = true;
    m_lastProgramByte = Clock::now();
    pauseReading(m_readPaused);
    return true;
}

std::string ModemLink::identification(int which) { return which == 0 ? std::string(programIdentity().title) + " built-in modem" : "TCP/telnet line"; }

void ModemLink::onIncoming() {
    const int fd = acceptTcp(m_listenFd);
    if (fd < 0) return;
    if (m_call || m_dialFd >= 0 || m_ringingFd >= 0) {
        ::close(fd); // busy
        return;
    }
    m_ringingFd = fd;
    m_registers.s[1] = 0;
    // Due at once, so the onTimer() call below gives the first RING without waiting for a tick.
    m_nextRing = Clock::now();
    onTimer();
}

void ModemLink::onTimer() {
    const auto now = Clock::now();
    if (m_escapeCount == 3 && now >= m_escapeDeadline) { // escape: back to command mode
        m_escapeCount = 0;
        m_online = false;
        // Applies the unchanged pause request again, because m_online also decides whether the
        // call is read.
        pauseReading(m_readPaused);
        say(ResultCode::Ok);
    }
    if (m_dialFd >= 0 && now >= m_dialDeadline) {
        stopDialling();
        say(ResultCode::NoAnswer);
    }
    if (m_ringingFd >= 0 && now >= m_nextRing) {
        uint8_t probe;
        // A result of 0 is the end of the stream. Peeking leaves bytes the caller sent early in
        // place for the call.
        if (recv(m_ringingFd, &probe, 1, MSG_PEEK | MSG_DONTWAIT) == 0) {
            stopRinging(); // the caller gave up
        } else {
            ++m_registers.s[1];
            say(ResultCode::Ring);
            m_nextRing = now + kRingInterval;
            // With S0 at 2, the rings come at about 0 s and 2 s and the second is answered; S0 at
            // 0 leaves answering to ATA. A caller is ringing here, so answer() has a result to
            // dereference.
            if (m_registers.ringsToAnswer() > 0 && m_registers.s[1] >= m_registers.ringsToAnswer()) say(*answer());
        }
    }
    updateTimer();
    if (m_wake) m_wake();
}

bool ModemLink::hasTimedWork() const { return m_escapeCount == 3 || m_dialFd >= 0 || m_ringingFd >= 0; }

void ModemLink::updateTimer() {
    const bool want = hasTimedWork();
    // A running timer is left alone: re-arming it on each send or receive would push its expiry
    // back, and under steady traffic it might not fire.
    if (want == m_timer.running()) return;
    if (want)
        m_timer.start(kTimerPeriod);
    else
        m_timer.stop();
}

size_t ModemLink::bufferedOutput() const { return m_call ? m_call->pendingOutput() : 0; }

uint8_t ModemLink::modemStatus() const {
    uint8_t status = ms::cts | ms::dsr;
    // Carrier is on throughout in mode 0; otherwise it follows the call, including one held in
    // command mode.
    if (m_registers.carrierMode == 0 || m_call) status |= ms::rlsd;
    if (m_ringingFd >= 0) status |= ms::ring;
    return status;
}

// A TCP line has no speed to set; the value is kept for the CONNECT text.
int16_t ModemLink::apply(const LineSettings& settings) {
    m_lineSpeed = settings.bitsPerSecond;
    return 0;
}

// Only the change from on to off acts, so repeating the same state does nothing.
void ModemLink::setDtr(bool on) {
    const bool dropped = m_dtr && !on;
    m_dtr = on;
    if (!dropped) return;
    // Read before hangUp() clears both. A caller who was only ringing is dropped without NO
    // CARRIER.
    const bool hadCall = m_call || m_dialFd >= 0;
    switch (m_registers.dtrMode) {
    case 1: // to command mode, the call held
        if (m_online) {
            m_online = false;
            pauseReading(m_readPaused);
            say(ResultCode::Ok);
        }
        break;
    case 2: // hang up
        hangUp();
        if (hadCall) say(ResultCode::NoCarrier);
        break;
    case 3: // reset
        hangUp();
        m_registers.reset();
        break;
    default: break;
    }
}

// Stores the program's request apart from the mode, so each change of m_online can combine the two
// again.
void ModemLink::pauseReading(bool paused) {
    m_readPaused = paused;
    if (m_call) m_call->pauseReading(paused || !m_online); // a held call's data waits with the far side
}

void ModemLink::discardOutput() {
    if (m_call) m_call->discardOutput();
}

OpenResult openModemLink() {
    const std::string protocol = portsSetting("modem", "protocol", "MODEM_PROTOCOL");
    if (!protocol.empty() && protocol != "telnet" && protocol != "raw")
        return openRefusal(ie::defaults, "the modem's protocol is \"" + protocol + "\"; it must be telnet or raw");
    const std::string listen = portsSetting("modem", "listen", "MODEM_LISTEN");
    std::string host = "127.0.0.1";
    int port = 0;
    if (!listen.empty() && listen.find_first_not_of("0123456789") == std::string::npos)
        port = std::atoi(listen.c_str());
    else if (!listen.empty())
        splitHostPort(listen, 0, host, port);
    OpenResult r;
    r.link = std::make_unique<ModemLink>(host, port, protocol != "raw");
    return r;
}

} // namespace plat::serial
