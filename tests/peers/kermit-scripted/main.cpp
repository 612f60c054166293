// kermit-scripted CASE: a Kermit far side that misbehaves as CASE says, on its standard
// input and output. Its packets carry the one-character check; it plays each packet,
// waits for the answer, and gives up its part after a few seconds of silence.
//
// Sending cases (the other side receives "x.bin"):
//   bad-check      the first data packet has a wrong check; sent again when refused
//   long-length    the first data packet's length field runs past its data
//   init-2         a Send-Init of two characters (the rest takes the defaults)
//   init-200       a Send-Init of 200 characters
//   error-after-N  an "E" packet in place of packet N (1 file name, 2 data, 3 end of file)
//   name-1k        a file name of 1024 characters, in a long packet
//   discard        the file ends with "Z" carrying "D": it is given up
//   repeat-data    a data packet sent twice, as after a lost acknowledgement
//   bad-init       only Send-Inits with wrong checks
// Receiving cases (the other side sends):
//   silent         reads and never answers
//   error-at-file  acknowledges the Send-Init, answers the file name with "E"

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr char kMark = 1;

char toChar(int x) { return char(x + 32); }

char check1(const std::string& s) {
    unsigned sum = 0;
    for (unsigned char c : s) sum += c;
    return toChar(int((sum + ((sum >> 6) & 3)) & 63));
}

// A packet with the one-character check; long form when the data is too long for LEN.
std::string packet(int seq, char type, const std::string& data, bool breakCheck = false) {
    std::string body;
    if (data.size() + 3 <= 94) {
        body = std::string{toChar(int(data.size() + 3)), toChar(seq), type};
    } else {
        const size_t rest = data.size() + 1;
        body = std::string{toChar(0), toChar(seq), type, toChar(int(rest / 95)), toChar(int(rest % 95))};
        body += check1(body);
    }
    body += data;
    char check = check1(body);
    if (breakCheck) check = check == '!' ? '"' : '!';
    return std::string(1, kMark) + body + check + "\r";
}

void put(const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(1, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return;
        done += size_t(n);
    }
}

// The type of the next packet from the other side ('\0' after seconds of silence).
char answer(int seconds = 4) {
    std::string got;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    bool inPacket = false;
    while (std::chrono::steady_clock::now() < end) {
        pollfd p{0, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        char c;
        if (read(0, &c, 1) != 1) return '\0';
        if (c == kMark) {
            inPacket = true;
            got.clear();
            continue;
        }
        if (!inPacket) continue;
        if (c == '\r') return got.size() >= 3 ? got[2] : '?';
        got += c;
    }
    return '\0';
}

// Sends pkt until the answer is "Y" (at most tries times); false when it never is.
bool exchange(const std::string& pkt, int tries = 5) {
    for (int i = 0; i < tries; ++i) {
        put(pkt);
        const char a = answer();
        if (a == 'Y') return true;
        if (a == 'E') return false;
    }
    return false;
}

const std::string kInit = "~\" @-#Y1~"; // the nine fields: time-out 2 s, check 1, repeat counts "~"
const std::string kData1 = "The first data packet.#J";
const std::string kData2 = "The second one.#J";

int sendFile(const std::string& init, const std::string& name, const std::string& how) {
    if (!exchange(packet(0, 'S', init))) return 1;
    if (how == "error-after-1") return put(packet(1, 'E', "Scripted error")), 0;
    if (!exchange(packet(1, 'F', name))) return 1;
    if (how == "error-after-2") return put(packet(2, 'E', "Scripted error")), 0;
    if (how == "bad-check") {
        put(packet(2, 'D', kData1, true));
        if (answer() != 'N') return 1;
    }
    if (how == "long-length") {
        std::string cut = packet(2, 'D', kData1);
        cut[1] = toChar(80);
        put(cut);
        answer(20); // a refusal, once the other side stops waiting for the rest
    }
    if (!exchange(packet(2, 'D', kData1))) return 1;
    if (how == "repeat-data" && !exchange(packet(2, 'D', kData1))) return 1;
    if (!exchange(packet(3, 'D', kData2))) return 1;
    if (how == "error-after-3") return put(packet(4, 'E', "Scripted error")), 0;
    if (!exchange(packet(4, 'Z', how == "discard" ? "D" : ""))) return 1;
    return exchange(packet(5, 'B', "")) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::string how = argc > 1 ? argv[1] : "";
    if (how == "silent") {
        while (answer(30) != '\0') {}
        return 0;
    }
    if (how == "error-at-file") {
        if (answer() != 'S') return 1;
        put(packet(0, 'Y', kInit));
        if (answer() != 'F') return 1;
        put(packet(1, 'E', "Scripted refusal"));
        return answer() == '\0' ? 0 : 1;
    }
    if (how == "bad-init") {
        for (int i = 0; i < 30 && answer(1) != 'E'; ++i) put(packet(0, 'S', kInit, true));
        return 0;
    }
    if (how == "init-2") return sendFile("~\"", "x.bin", how);
    if (how == "init-200") return sendFile(kInit + std::string(191, '~'), "x.bin", how);
    if (how == "name-1k") return sendFile(kInit, std::string(1024, 'n'), how);
    return sendFile(kInit, "x.bin", how);
}
