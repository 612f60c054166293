// A bad XMODEM/YMODEM peer for the tests of bad input: it talks on its standard input and
// output (behind the line simulator) and does one wrong thing, as its argument says.
//
//   xmodem-bad-peer MODE
//
// As a sender (we receive), after our first start character:
//   header-no-nul       a header block 0 whose 128 bytes hold no NUL
//   header-long-length  a header block 0 with a length of 40 digits
//   header-2k-name      a 1K header block 0 filled by the start of a 2 KB name
//   garbage             a block of garbage for every character we send
// As either side:
//   can-flood           CANs, eight every 10 ms, for 10 s
// As a receiver (we send):
//   nak-flood           a "C", then a NAK every 20 ms
//
// The modes that wait for our answer end with status 3 once two CANs have come (the
// transfer was cancelled as it should be), else with 0 after their time.

#include <chrono>
#include <cstdint>
#include <cstring>
#include <poll.h>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint8_t kSoh = 0x01, kStx = 0x02, kNak = 0x15, kCan = 0x18;
constexpr int kSawCancel = 3;

void writeAll(const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(1, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return;
        done += size_t(n);
    }
}

// The next byte within ms, or -1.
int readByte(int ms) {
    pollfd fd{0, POLLIN, 0};
    if (poll(&fd, 1, ms) <= 0) return -1;
    uint8_t c = 0;
    return read(0, &c, 1) == 1 ? c : -1;
}

uint16_t crc16(const std::vector<uint8_t>& data) {
    uint16_t crc = 0;
    for (uint8_t byte : data) {
        crc ^= uint16_t(byte << 8);
        for (int bit = 0; bit < 8; ++bit) crc = uint16_t(crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    return crc;
}

// A well-formed block: its number, complement, data and CRC-16.
std::vector<uint8_t> block(uint8_t number, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> out{data.size() == 1024 ? kStx : kSoh, number, uint8_t(255 - number)};
    out.insert(out.end(), data.begin(), data.end());
    const uint16_t crc = crc16(data);
    out.push_back(uint8_t(crc >> 8));
    out.push_back(uint8_t(crc));
    return out;
}

std::vector<uint8_t> headerData(const std::string& text, size_t size) {
    std::vector<uint8_t> data(text.begin(), text.end());
    data.resize(size, 0);
    return data;
}

// Waits for our start character (anything but a CAN).
bool waitForStart() {
    for (int c = readByte(20000); c >= 0; c = readByte(20000))
        if (c != kCan) return true;
    return false;
}

// Reads for up to seconds; true once two CANs in a row have come. Every other byte is
// passed to answer.
template <typename Answer>
bool watchForCancel(int seconds, Answer answer) {
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    int last = -1;
    while (Clock::now() < end) {
        const int c = readByte(20);
        if (c == kCan && last == kCan) return true;
        if (c >= 0) last = c;
        answer(c);
    }
    return false;
}

int sendHeader(const std::vector<uint8_t>& data) {
    if (!waitForStart()) return 1;
    writeAll(block(0, data));
    return watchForCancel(30, [](int) {}) ? kSawCancel : 0;
}

int garbage() {
    if (!waitForStart()) return 1;
    std::mt19937 random(7);
    auto garbageBlock = [&random] {
        std::vector<uint8_t> bytes(133);
        for (uint8_t& b : bytes) b = uint8_t(random());
        bytes[0] = kSoh;
        return bytes;
    };
    writeAll(garbageBlock());
    return watchForCancel(200,
                          [&](int c) {
                              if (c >= 0 && c != kCan) writeAll(garbageBlock());
                          })
        ? kSawCancel
        : 0;
}

int canFlood() {
    const auto end = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < end) {
        writeAll(std::vector<uint8_t>(8, kCan));
        readByte(10);
    }
    return 0;
}

int nakFlood() {
    writeAll({'C'});
    return watchForCancel(200, [](int) { writeAll({kNak}); }) ? kSawCancel : 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string mode = argv[1];
    if (mode == "header-no-nul") return sendHeader(std::vector<uint8_t>(128, 'x'));
    if (mode == "header-long-length") return sendHeader(headerData(std::string("d\0", 2) + std::string(40, '9'), 128));
    if (mode == "header-2k-name") return sendHeader(headerData(std::string(2048, 'n'), 1024));
    if (mode == "garbage") return garbage();
    if (mode == "can-flood") return canFlood();
    if (mode == "nak-flood") return nakFlood();
    return 2;
}
