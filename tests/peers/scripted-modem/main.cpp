// A modem that answers as its command line says, for the tests of the modem conversation.
// It runs on the far side of a pseudo-terminal (the exec: port kind) and behaves like a
// Hayes modem in E1 V1: it echoes what it gets, and each command line (up to its carriage
// return, or "+++" followed by a pause) gets the reply of the first rule that matches.
//
//   scripted-modem [--no-echo] [--log FILE] [--start REPLY] [--flood TEXT] PREFIX=>REPLY ...
//
// PREFIX is compared case-insensitively with the start of the command line ("*" matches
// every line); a rule written "!PREFIX=>REPLY" answers once and is then passed over. In a REPLY, "\r" and "\n" are the line ends, "|" sends what came before it
// and pauses 150 ms (a reply split across reads), and "~N;" pauses N milliseconds (a slow
// reply). A line that no rule matches gets no answer. --start sends a reply once at start;
// --flood sends TEXT every 50 ms for ever. --log appends every command line to FILE, which
// is created as soon as the modem listens.

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

struct Rule {
    std::string prefix, reply;
    bool once = false;
    bool used = false;
};

struct Options {
    bool echo = true;
    std::string logFile, start, flood;
    std::vector<Rule> rules;
};

void writeAll(const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(STDOUT_FILENO, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += size_t(n);
    }
}

void pauseMs(int ms) { usleep(useconds_t(ms) * 1000); }

// Sends a reply, acting on its escapes, pauses and splits.
void sendReply(const std::string& reply) {
    std::string pending;
    for (size_t i = 0; i < reply.size(); ++i) {
        const char c = reply[i];
        if (c == '\\' && i + 1 < reply.size()) {
            const char e = reply[++i];
            pending += e == 'r' ? '\r' : e == 'n' ? '\n' : e;
        } else if (c == '|') {
            writeAll(pending);
            pending.clear();
            pauseMs(150);
        } else if (c == '~') {
            writeAll(pending);
            pending.clear();
            const size_t end = reply.find(';', i);
            pauseMs(std::atoi(reply.substr(i + 1, end - i - 1).c_str()));
            i = end == std::string::npos ? reply.size() : end;
        } else {
            pending += c;
        }
    }
    writeAll(pending);
}

bool startsWith(const std::string& line, const std::string& prefix) {
    if (prefix == "*") return true;
    if (prefix.size() > line.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::toupper(uint8_t(line[i])) != std::toupper(uint8_t(prefix[i]))) return false;
    return true;
}

void commandLine(Options& options, const std::string& line) {
    if (!options.logFile.empty()) {
        if (FILE* log = std::fopen(options.logFile.c_str(), "a")) {
            std::fprintf(log, "%s\n", line.c_str());
            std::fclose(log);
        }
    }
    for (Rule& rule : options.rules) {
        if (!rule.used && startsWith(line, rule.prefix)) {
            rule.used = rule.once;
            sendReply(rule.reply);
            return;
        }
    }
}

Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--no-echo") {
            options.echo = false;
        } else if (arg == "--log" && i + 1 < argc) {
            options.logFile = argv[++i];
        } else if (arg == "--start" && i + 1 < argc) {
            options.start = argv[++i];
        } else if (arg == "--flood" && i + 1 < argc) {
            options.flood = argv[++i];
        } else {
            const size_t arrow = arg.find("=>");
            if (arrow == std::string::npos) continue;
            const bool once = arg[0] == '!';
            options.rules.push_back({arg.substr(once ? 1 : 0, arrow - (once ? 1 : 0)), arg.substr(arrow + 2), once});
        }
    }
    return options;
}

} // namespace

// A modem's line passes every byte as it is: no line editing, echo or CR translation of the
// terminal the program was started on.
void makeLineRaw() {
    termios t{};
    if (tcgetattr(STDIN_FILENO, &t) != 0) return;
    cfmakeraw(&t);
    tcsetattr(STDIN_FILENO, TCSANOW, &t);
}

int main(int argc, char** argv) {
    makeLineRaw();
    Options options = parse(argc, argv);
    if (!options.logFile.empty()) { // the log exists once the line is raw: the modem is ready
        if (FILE* log = std::fopen(options.logFile.c_str(), "a")) std::fclose(log);
    }
    sendReply(options.start);
    std::string line;
    for (;;) {
        pollfd in{STDIN_FILENO, POLLIN, 0};
        const int timeoutMs = !options.flood.empty() ? 50 : line == "+++" ? 500 : -1;
        const int ready = poll(&in, 1, timeoutMs);
        if (ready == 0) {
            if (line == "+++") {
                commandLine(options, line);
                line.clear();
            }
            if (!options.flood.empty()) sendReply(options.flood);
            continue;
        }
        char buffer[256];
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) return 0;
        if (options.echo) writeAll(std::string(buffer, size_t(n)));
        for (ssize_t i = 0; i < n; ++i) {
            if (buffer[i] == '\r') {
                commandLine(options, line);
                line.clear();
            } else if (buffer[i] != '\n') {
                line += buffer[i];
            }
        }
    }
}
