// ostra-render: feeds bytes through the terminal (PROCESSDISPLAY) and prints the screen.
//
//   ostra-render [--type ansi|vt100|tty] [--rows N] [--cols N] [--scrollback] [--colors]
//                [--png FILE] [FILE]
//
// Output: the scroll-back lines first (with --scrollback), then one line per screen row as
// UTF-8, then "cursor ROW COL" (1-based). --colors adds a grid of the cells' colour
// indexes, two hex digits (foreground, background) per cell. --png writes a picture of
// the terminal window. Replies the terminal asks the program to send go to standard error.

#include "kit/terminal/standalone_api.h"
#include "kit/terminal/terminal_api.h"
#include "platform/eventwait.h"
#include "platform/testing.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Arguments {
    StandaloneOptions terminal;
    bool scrollback = false;
    bool colors = false;
    const char* png = nullptr;
    const char* input = nullptr;
};

int Usage() {
    std::fprintf(stderr,
                 "usage: ostra-render [--type ansi|vt100|tty] [--rows N] [--cols N] [--scrollback] "
                 "[--colors] [--png FILE] [FILE]\n");
    return 2;
}

bool ParseType(const char* text, int16_t& type) {
    const char* names[] = {"ansi", "vt100", "tty"};
    for (int16_t i = 0; i < 3; ++i)
        if (std::strcmp(text, names[i]) == 0) return type = i, true;
    return false;
}

bool ParseCount(const char* text, int low, int high, int& value) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!*text || *end || v < low || v > high) return false;
    value = int(v);
    return true;
}

bool Parse(int argc, char** argv, Arguments& a) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--type" && hasValue) {
            if (!ParseType(argv[++i], a.terminal.terminalType)) return false;
        } else if (arg == "--rows" && hasValue) {
            if (!ParseCount(argv[++i], 1, kMaxScreenRows, a.terminal.rows)) return false;
        } else if (arg == "--cols" && hasValue) {
            if (!ParseCount(argv[++i], 1, kMaxTerminalColumns, a.terminal.columns)) return false;
        } else if (arg == "--scrollback") {
            a.scrollback = true;
        } else if (arg == "--colors") {
            a.colors = true;
        } else if (arg == "--png" && hasValue) {
            a.png = argv[++i];
        } else if (arg.size() > 1 && arg[0] == '-') {
            return false;
        } else if (!a.input) {
            a.input = argv[i];
        } else {
            return false;
        }
    }
    return true;
}

bool ReadAll(const char* path, std::vector<uint8_t>& out) {
    FILE* f = path ? std::fopen(path, "rb") : stdin;
    if (!f) return false;
    uint8_t chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) out.insert(out.end(), chunk, chunk + n);
    const bool ok = !std::ferror(f);
    if (path) std::fclose(f);
    return ok;
}

void ReplyToStandardError(Session* s, int16_t code) {
    char reply[32];
    const int n = FormatDeviceReply(s, code, reply, sizeof reply);
    std::fwrite(reply, 1, size_t(n), stderr);
}

bool WritePicture(Session* s, const char* path) {
    FitWindowToScreen(s);
    plat::harness::pumpPending();
    const plat::harness::Image image = plat::harness::grabWindow(s->terminalWindow);
    return plat::harness::saveImagePng(image, path);
}

} // namespace

int main(int argc, char** argv) {
    Arguments a;
    if (!Parse(argc, argv, a)) return Usage();
    std::vector<uint8_t> data;
    if (!ReadAll(a.input, data)) {
        std::fprintf(stderr, "ostra-render: cannot read %s\n", a.input ? a.input : "standard input");
        return 1;
    }
    plat::initHeadlessToolkit(); // standard error carries the replies
    a.terminal.window = a.png != nullptr;
    a.terminal.onReplyRequest = ReplyToStandardError;
    SessionPtr s = OpenStandaloneTerminal(a.terminal);
    constexpr size_t kBlock = 16384;
    for (size_t at = 0; at < data.size(); at += kBlock)
        PROCESSDISPLAY(s.get(), data.data() + at, int(std::min(kBlock, data.size() - at)));
    std::string text = ScreenText(s.get(), a.scrollback, ScreenTextKind::Characters) + CursorLine(s.get());
    if (a.colors) text += ScreenText(s.get(), a.scrollback, ScreenTextKind::Colors);
    std::fwrite(text.data(), 1, text.size(), stdout);
    if (a.png && !WritePicture(s.get(), a.png)) {
        std::fprintf(stderr, "ostra-render: cannot write %s\n", a.png);
        return 1;
    }
    return 0;
}
