// bench_terminal: interpreter throughput against libvterm on one generated corpus (ANSI art,
// scrolling text, a full-screen editor session), fed in 16 KB blocks through PROCESSDISPLAY
// into the model alone and with drawing into the window, and into libvterm's screen.
// The last line gives the two ratios: "terminal: model=R1 drawn=R2".

#include "bench/shared/terminal_corpus.h"
#include "kit/terminal/standalone_api.h"
#include "kit/terminal/terminal_api.h"
#include "platform/eventwait.h"

#include <vterm.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// 50 MiB, which makes 3200 full blocks of 16 KiB.
constexpr size_t kCorpusBytes = 50u << 20;
constexpr size_t kBlock = 16384;
constexpr int kRows = benchcorpus::kCorpusRows, kColumns = benchcorpus::kCorpusColumns;

template <typename Feed>
double MegabytesPerSecond(const std::string& corpus, Feed feed) {
    const auto start = std::chrono::steady_clock::now();
    // The last block is cut to what is left, so feed is not handed bytes past the end.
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
    // Opened before the clock starts, so only the feeding is timed.
    SessionPtr s = OpenStandaloneTerminal(options);
    return MegabytesPerSecond(corpus, [&](const uint8_t* data, size_t n) {
        PROCESSDISPLAY(s.get(), data, int(n));
        // Handles the window's pending events after each block, inside the timed loop, so that
        // their cost counts in the drawn rate.
        if (drawn) plat::processToolkitEvents(0);
    });
}

double Libvterm(const std::string& corpus) {
    VTerm* vt = vterm_new(kRows, kColumns);
    // The corpus holds raw bytes above 0x7F that are not UTF-8 sequences, so each has to be taken
    // as a character of its own.
    vterm_set_utf8(vt, 0);
    VTermScreen* screen = vterm_obtain_screen(vt);
    // libvterm needs its screen reset once before input; the 1 asks for a hard reset.
    vterm_screen_reset(screen, 1);
    const double rate = MegabytesPerSecond(
        corpus, [&](const uint8_t* data, size_t n) { vterm_input_write(vt, reinterpret_cast<const char*>(data), n); });
    // Frees the screen too, which belongs to vt.
    vterm_free(vt);
    return rate;
}

} // namespace

int main() {
    // The 0 keeps a platform already set in the environment. Qt reads the variable when it starts,
    // so this comes before the toolkit is initialised.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    plat::initHeadlessToolkit();
    const std::string corpus = benchcorpus::TerminalCorpus(kCorpusBytes);
    const double vterm = Libvterm(corpus);
    const double model = Ours(corpus, false);
    const double drawn = Ours(corpus, true);
    std::printf("corpus: %zu bytes in %zu-byte blocks\n", corpus.size(), kBlock);
    std::printf("libvterm: %.1f MB/s\n", vterm);
    std::printf("model:    %.1f MB/s\n", model);
    std::printf("drawn:    %.1f MB/s\n", drawn);
    // Above 1 means faster than libvterm: 150 MB/s against 100 prints 1.50.
    std::printf("terminal: model=%.2f drawn=%.2f\n", model / vterm, drawn / vterm);
    return 0;
}
