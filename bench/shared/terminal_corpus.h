/*
 * Builds a repeatable stream of terminal output for timing an interpreter. One seeded generator
 * passes by reference through the helpers, which append to one string, so an extra draw in a
 * helper shifts the draws that follow it. The art characters are raw single bytes, so a reader
 * must not decode them as UTF-8.
 */
#pragma once
// The terminal corpus the benchmarks replay: ANSI art, scrolling text and a full-screen
// editor session in turn, for a screen of kCorpusRows by kCorpusColumns.

#include <random>
#include <string>

namespace benchcorpus {

constexpr int kCorpusRows = 24, kCorpusColumns = 80;

inline std::string Sgr(std::mt19937& r) {
    return "\x1b[" + std::to_string(r() % 2) + ";" + std::to_string(30 + r() % 8) + ";" + std::to_string(40 + r() % 8) +
        "m";
}

inline void AnsiArt(std::mt19937& r, std::string& out) {
    static const unsigned char art[] = {0xB0, 0xB1, 0xB2, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF, 0xC4, 0xCD, 0xBA, 0xC9, ' '};
    for (int column = 0; column < kCorpusColumns;) {
        if (r() % 6 == 0) out += Sgr(r);
        const int run = 1 + int(r() % 8);
        for (int i = 0; i < run && column < kCorpusColumns; ++i, ++column) out += char(art[r() % sizeof art]);
    }
    out += "\x1b[0m\r\n";
}

inline void PlainText(std::mt19937& r, std::string& out) {
    static const char* words[] = {"the",  "terminal", "scrolls", "line", "after",  "line",   "of",     "plain",
                                  "text", "while",    "the",     "host", "writes", "output", "quickly"};
    int length = 0;
    // The longest word takes 9 columns with its space, so a line still short of 70 ends at 78 at
    // most and does not wrap at 80.
    while (length < 70) {
        const std::string word = words[r() % 15];
        out += word + " ";
        length += int(word.size()) + 1;
    }
    out += "\r\n";
}

inline void EditorStep(std::mt19937& r, std::string& out) {
    // Rows 1 to 23; row 24 is kept for the status line that ends the step.
    const int row = 1 + int(r() % (kCorpusRows - 1));
    out += "\x1b[" + std::to_string(row) + ";" + std::to_string(1 + r() % 40) + "H";
    switch (r() % 6) {
    case 0:
        // Setting the scrolling region homes the cursor, so the row is addressed again before the
        // lines are inserted. The closing reset gives back the full screen.
        out += "\x1b[2;" + std::to_string(kCorpusRows - 1) + "r\x1b[" + std::to_string(row) + ";1H\x1b[2L\x1b[r";
        break;
    case 1:
        out += "\x1b[2;" + std::to_string(kCorpusRows - 1) + "r\x1b[" + std::to_string(row) + ";1H\x1b[M\x1b[r";
        break;
    case 2: out += "\x1b[7m -- INSERT -- \x1b[27m"; break;
    default: out += "int value = compute(row, column); // edited\x1b[K"; break;
    }
    out += "\x1b[" + std::to_string(kCorpusRows) + ";1H\x1b[K:w";
}

// The corpus of bytes bytes, the same on every run.
inline std::string TerminalCorpus(size_t bytes) {
    std::mt19937 r(2026);
    std::string out;
    out.reserve(bytes + 4096);
    while (out.size() < bytes) {
        for (int i = 0; i < 40; ++i) AnsiArt(r, out);
        for (int i = 0; i < 60; ++i) PlainText(r, out);
        out += "\x1b[2J";
        for (int i = 0; i < 80; ++i) EditorStep(r, out);
    }
    // Whole rounds overshoot the size, so the cut may fall inside an escape sequence.
    out.resize(bytes);
    return out;
}

} // namespace benchcorpus
