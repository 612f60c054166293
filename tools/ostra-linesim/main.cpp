// ostra-linesim: a serial line between its own standard input and output (our side) and a
// program it starts (the far side): a line speed, a delay, and faults on each direction.
//
//   ostra-linesim [--bps N] [--delay-ms N] [--seed N] [--flip P] [--drop P] [--insert P]
//                 [--flip-at A:N,B:N...] [--drop-at A:N...] [--stats FILE]
//                 [--timeline FILE] -- COMMAND
//
// Direction A runs from our side to the program, B back. Offsets count the bytes of one
// direction from 0. It writes nothing of its own on the line; --stats names a file for the
// byte and fault counts, --timeline one for a line "A|B bytes ms" each time the line takes
// bytes from a direction's writer (its count so far). Its exit status is the program's.

#include "line_faults.h"
#include "relay.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

void offsets(const char* list, LineFaults& a, LineFaults& b, std::set<uint64_t> LineFaults::*which) {
    std::string text(list);
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find(',', start);
        const std::string item = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (item.size() > 2 && item[1] == ':') ((item[0] == 'A' ? a : b).*which).insert(std::stoull(item.substr(2)));
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

// Our side is a line, not a terminal: on a pseudo-terminal every byte passes as it is.
void makeRaw(int fd) {
    termios t{};
    if (!isatty(fd) || tcgetattr(fd, &t) != 0) return;
    cfmakeraw(&t);
    tcsetattr(fd, TCSANOW, &t);
}

} // namespace

int main(int argc, char** argv) {
    RelaySettings settings;
    LineFaults a, b;
    uint32_t seed = 1;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        const std::string option = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : "0";
        ++i;
        if (option == "--bps")
            settings.bitsPerSecond = std::atol(value);
        else if (option == "--delay-ms")
            settings.delayMs = std::atol(value);
        else if (option == "--seed")
            seed = uint32_t(std::atol(value));
        else if (option == "--flip")
            a.flip = b.flip = std::atof(value);
        else if (option == "--drop")
            a.drop = b.drop = std::atof(value);
        else if (option == "--insert")
            a.insert = b.insert = std::atof(value);
        else if (option == "--flip-at")
            offsets(value, a, b, &LineFaults::flipAt);
        else if (option == "--drop-at")
            offsets(value, a, b, &LineFaults::dropAt);
        else if (option == "--stats")
            settings.statsFile = value;
        else if (option == "--timeline")
            settings.timelineFile = value;
        else
            return 2;
    }
    if (i + 1 >= argc) return 2;
    std::string command = argv[i + 1];
    for (int word = i + 2; word < argc; ++word) command += std::string(" ") + argv[word];
    makeRaw(STDIN_FILENO);
    makeRaw(STDOUT_FILENO);
    FaultyDirection toProgram(a, seed), toUs(b, seed * 7919u + 1);
    return RunRelay(settings, command.c_str(), toProgram, toUs);
}
