// bench_terminal: interpreter throughput against libvterm on one generated corpus (ANSI art,
// scrolling text, a full-screen editor session), fed in 16 KB blocks through PROCESSDISPLAY
// into the model alone and with drawing into the window, and into libvterm's screen.
// The last line gives the two ratios: "terminal: model=R1 drawn=R2".

#include "kit/terminal/standalone_api.h"
#include "kit/terminal/terminal_api.h"
#include "platform/eventwait.h"

#include <vterm.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

constexpr size_t kCorpusBytes = 50u << 20;
constexpr size_t kBlock = 16384;
constexpr int kRows = 24, kColumns = 80;

std::string Sgr(std::mt19937& r) {
    return "\x1b[" + std::to_string(r() % 2) + ";" + std::to_string(30 + r() % 8) + ";" + std::to_string(40 + r() % 8) +
        "m";
}

void AnsiArt(std::mt19937& r, std::string& out) {
    static const unsigned char art[] = {0xB0, 0xB1, 0xB2, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF, 0xC4, 0xCD, 0xBA, 0xC9, ' '};
    for (int column = 0; column < kColumns;) {
        if (r() % 6 == 0) out += Sgr(r);
        const int run = 1 + int(r() % 8);
        for (int i = 0; i < run && column < kColumns; ++i, ++column) out += char(art[r() % sizeof art]);
    }
    out += "\x1b[0m\r\n";
}

void PlainText(std::mt19937& r, std::string& out) {
    static const char* words[] = {"the",  "terminal", "scrolls", "line", "after",  "line",   "of",     "plain",
                                  "text", "while",    "the",     "host", "writes", "output", "quickly"};
    int length = 0;
    while (length < 70) {
        const std::string word = words[r() % 15];
        out += word + " ";
        length += int(word.size()) + 1;
    }
    out += "\r\n";
}

void EditorStep(std::mt19937& r, std::string& out) {
    const int row = 1 + int(r() % (kRows - 1));
    out += "\x1b[" + std::to_string(row) + ";" + std::to_string(1 + r() % 40) + "H";
    switch (r() % 6) {
    case 0: out += "\x1b[2;" + std::to_string(kRows - 1) + "r\x1b[" + std::to_string(row) + ";1H\x1b[2L\x1b[r"; break;
    case 1: out += "\x1b[2;" + std::to_string(kRows - 1) + "r\x1b[" + std::to_string(row) + ";1H\x1b[M\x1b[r"; break;
    case 2: out += "\x1b[7m -- INSERT -- \x1b[27m"; break;
    default: out += "int value = compute(row, column); // edited\x1b[K"; break;
    }
    out += "\x1b[" + std::to_string(kRows) + ";1H\x1b[K:w";
}

std::string Corpus() {
    std::mt19937 r(2026);
    std::string out;
    out.reserve(kCorpusBytes + 4096);
    while (out.size() < kCorpusBytes) {
        for (int i = 0; i < 40; ++i) AnsiArt(r, out);
        for (int i = 0; i < 60; ++i) PlainText(r, out);
        out += "\x1b[2J";
        for (int i = 0; i < 80; ++i) EditorStep(r, out);
    }
    out.resize(kCorpusBytes);
    return out;
}

template <typename Feed>
double MegabytesPerSecond(const std::string& corpus, Feed feed) {
    const auto start = std::chrono::steady_clock::now();
    for (size_t at = 0; at < corpus.size(); at += kBlock)
        feed(reinterpret_cast<const uint8_t*>(corpus.data()) + at, std::min(kBlock, corpus.size() - at));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return double(corpus.size()) / (1024.0 * 1024.0) / seconds;
}

double Ours(const std::string& corpus, bool drawn) {
    StandaloneOptions options;
    options.terminalType = 0;
    options.rows = kRows;
    options.columns = kColumns;
    options.bufferLines = 250;
    options.window = drawn;
    SessionPtr s = OpenStandaloneTerminal(options);
    return MegabytesPerSecond(corpus, [&](const uint8_t* data, size_t n) {
        PROCESSDISPLAY(s.get(), data, int(n));
        if (drawn) plat::processToolkitEvents(0);
    });
}

double Libvterm(const std::string& corpus) {
    VTerm* vt = vterm_new(kRows, kColumns);
    vterm_set_utf8(vt, 0);
    VTermScreen* screen = vterm_obtain_screen(vt);
    vterm_screen_reset(screen, 1);
    const double rate = MegabytesPerSecond(
        corpus, [&](const uint8_t* data, size_t n) { vterm_input_write(vt, reinterpret_cast<const char*>(data), n); });
    vterm_free(vt);
    return rate;
}

} // namespace

int main() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    plat::initHeadlessToolkit();
    const std::string corpus = Corpus();
    const double vterm = Libvterm(corpus);
    const double model = Ours(corpus, false);
    const double drawn = Ours(corpus, true);
    std::printf("corpus: %zu bytes in %zu-byte blocks\n", corpus.size(), kBlock);
    std::printf("libvterm: %.1f MB/s\n", vterm);
    std::printf("model:    %.1f MB/s\n", model);
    std::printf("drawn:    %.1f MB/s\n", drawn);
    std::printf("terminal: model=%.2f drawn=%.2f\n", model / vterm, drawn / vterm);
    return 0;
}
