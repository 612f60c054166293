// zmodem-misbehaver: a ZMODEM far side that breaks the protocol in one way, named on its
// command line, on its standard input and output; it ends when its script is done.
//
//   bad-crc          a sender whose headers all have a wrong CRC
//   no-nul           a sender whose file information has no NUL
//   huge-subpacket   a sender whose first data subpacket never ends (1 MB)
//   data-elsewhere   a sender sending data at a position never asked for
//   rqinit-flood     a sender repeating ZRQINIT thousands of times
//   stops-mid-file   a sender that ends a third of the way through a file
//   early-eof        a sender whose ZEOF overtakes the resend of a damaged subpacket
//   zrpos-beyond     a receiver asking for a position beyond the end of the file

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <unistd.h>

namespace {

constexpr uint8_t kZdle = 0x18;

uint16_t crc16(const uint8_t* p, size_t n, uint16_t crc = 0) {
    for (size_t i = 0; i < n; ++i) {
        crc ^= uint16_t(p[i] << 8);
        for (int b = 0; b < 8; ++b) crc = crc & 0x8000 ? uint16_t(crc << 1 ^ 0x1021) : uint16_t(crc << 1);
    }
    return crc;
}

void put(const std::string& bytes) {
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = write(1, bytes.data() + done, bytes.size() - done);
        if (n <= 0) _exit(1);
        done += size_t(n);
    }
}

void pause(int ms) { usleep(useconds_t(ms) * 1000); }

std::string hexHeader(uint8_t type, uint32_t position, bool damaged = false) {
    const uint8_t h[5] = {type, uint8_t(position), uint8_t(position >> 8), uint8_t(position >> 16),
                          uint8_t(position >> 24)};
    uint16_t crc = crc16(h, 5);
    if (damaged) crc ^= 1;
    static const char digits[] = "0123456789abcdef";
    std::string out = "**\x18"
                      "B";
    auto hex = [&](uint8_t b) {
        out += digits[b >> 4];
        out += digits[b & 15];
    };
    for (uint8_t b : h) hex(b);
    hex(uint8_t(crc >> 8));
    hex(uint8_t(crc));
    out += "\r\n\x11";
    return out;
}

std::string escaped(uint8_t c) {
    const uint8_t low = c & 0x7F;
    if (low == 0x10 || low == 0x11 || low == 0x13 || low == kZdle) return std::string{char(kZdle), char(c ^ 0x40)};
    return std::string(1, char(c));
}

// A binary CRC-16 header; flags are ZP0..ZP3.
std::string binaryHeader(uint8_t type, uint32_t position, bool damaged = false) {
    const uint8_t h[5] = {type, uint8_t(position), uint8_t(position >> 8), uint8_t(position >> 16),
                          uint8_t(position >> 24)};
    uint16_t crc = crc16(h, 5);
    if (damaged) crc ^= 0x100;
    std::string out = "*\x18"
                      "A";
    for (uint8_t b : h) out += escaped(b);
    out += escaped(uint8_t(crc >> 8));
    out += escaped(uint8_t(crc));
    return out;
}

std::string subpacket(const std::string& data, char end) {
    std::string out;
    for (char c : data) out += escaped(uint8_t(c));
    uint16_t crc = crc16(reinterpret_cast<const uint8_t*>(data.data()), data.size());
    const uint8_t e = uint8_t(end);
    crc = crc16(&e, 1, crc);
    out += char(kZdle);
    out += end;
    out += escaped(uint8_t(crc >> 8));
    out += escaped(uint8_t(crc));
    if (end == 'k') out += '\x11';
    return out;
}

std::string randomData(size_t n, uint32_t seed) {
    std::mt19937 g(seed);
    std::string d(n, '\0');
    for (char& c : d) c = char(g());
    return d;
}

constexpr uint8_t kRqinit = 0, kRinit = 1, kFile = 4, kRpos = 9, kData = 10;

void announce(const std::string& name, size_t length) {
    put(hexHeader(kRqinit, 0));
    pause(300);
    put(binaryHeader(kFile, 0) +
        subpacket(name + std::string(1, '\0') + std::to_string(length) + std::string(1, '\0'), 'k'));
    pause(300);
}

} // namespace

int main(int argc, char** argv) {
    const std::string how = argc > 1 ? argv[1] : "";
    if (how == "bad-crc") {
        put(hexHeader(kRqinit, 0, true));
        for (int i = 0; i < 30; ++i) {
            put(binaryHeader(kFile, 0, true) +
                subpacket(std::string("x.bin\0"
                                      "10\0",
                                      9),
                          'k'));
            pause(200);
        }
    } else if (how == "no-nul") {
        put(hexHeader(kRqinit, 0));
        for (int i = 0; i < 30; ++i) {
            put(binaryHeader(kFile, 0) + subpacket("x.bin without an end", 'k'));
            pause(200);
        }
    } else if (how == "huge-subpacket") {
        announce("x.bin", 1 << 20);
        put(binaryHeader(kData, 0));
        const std::string data = randomData(1 << 20, 3);
        std::string line;
        for (char c : data) line += escaped(uint8_t(c));
        put(line);
        pause(2000);
    } else if (how == "data-elsewhere") {
        announce("x.bin", 5000);
        for (int i = 0; i < 30; ++i) {
            put(binaryHeader(kData, 3000) + subpacket(randomData(1000, 4), 'i') + subpacket(randomData(1000, 5), 'h'));
            pause(200);
        }
    } else if (how == "rqinit-flood") {
        std::string flood;
        for (int i = 0; i < 5000; ++i) flood += hexHeader(kRqinit, 0);
        put(flood);
        pause(2000);
    } else if (how == "stops-mid-file") {
        announce("x.bin", 90000);
        put(binaryHeader(kData, 0));
        for (int i = 0; i < 30; ++i) put(subpacket(randomData(1000, uint32_t(i)), 'i'));
        pause(500);
    } else if (how == "early-eof") {
        announce("x.bin", 3000);
        std::string damaged = subpacket(randomData(1000, 7), 'i');
        damaged[10] = char(damaged[10] ^ 0x04);
        put(binaryHeader(kData, 0) + subpacket(randomData(1000, 6), 'i') + damaged +
            subpacket(randomData(1000, 8), 'h') + binaryHeader(11, 3000));
        pause(1500);
    } else if (how == "zrpos-beyond") {
        put(hexHeader(kRinit, 0x0300'0000));
        pause(500);
        for (int i = 0; i < 30; ++i) {
            put(hexHeader(kRpos, 1000000000));
            pause(200);
        }
    } else {
        return 2;
    }
    return 0;
}
