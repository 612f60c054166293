#pragma once
// Helpers of the terminal tests: a standalone terminal fed with bytes, its screen as text.

#include "kit/terminal/screen_buffer.h"
#include "kit/terminal/standalone_api.h"
#include "kit/terminal/terminal_api.h"
#include "platform/cp437.h"
#include "platform/testing.h"

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace termtest {

inline void Feed(Session* s, std::string_view bytes) {
    PROCESSDISPLAY(s, reinterpret_cast<const uint8_t*>(bytes.data()), int(bytes.size()));
}

// Screen row r (1-based) as UTF-8, trailing blanks removed.
inline std::string RowText(Session* s, int row) {
    const uint8_t* record = LocateRow(s, row);
    if (!record) return "<no row>";
    const TerminalCell* cells = LineCells(const_cast<uint8_t*>(record));
    int end = s->columns;
    while (end > 0 && (cells[end - 1].character == ' ' || cells[end - 1].character == 0)) --end;
    std::vector<uint8_t> codes;
    for (int i = 0; i < end; ++i) codes.push_back(cells[i].character);
    return plat::cp437ToUtf8(codes.data(), codes.size());
}

// All screen rows, with trailing empty rows removed.
inline std::vector<std::string> ScreenRows(Session* s) {
    std::vector<std::string> rows;
    for (int r = 1; r <= s->bufferRows; ++r) rows.push_back(RowText(s, r));
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
}

inline std::string Cursor(const Session* s) {
    return std::to_string(s->cursorRow) + " " + std::to_string(s->cursorColumn);
}

inline SessionPtr Terminal(int16_t type, int rows = 24, int columns = 80, int16_t bufferLines = 200) {
    StandaloneOptions options;
    options.terminalType = type;
    options.rows = rows;
    options.columns = columns;
    options.bufferLines = bufferLines;
    return OpenStandaloneTerminal(options);
}

// Fills block with random bytes, about one in oneIn of them drawn from likely.
inline void FillRandom(std::mt19937& random, std::string& block, std::string_view likely, unsigned oneIn) {
    for (char& c : block) c = char(random() % oneIn == 0 ? likely[random() % likely.size()] : random());
}

// A terminal in a window of its own, with the window's first messages handled.
inline SessionPtr WindowedTerminal(int16_t type, int rows = 24, int columns = 80) {
    StandaloneOptions options;
    options.terminalType = type;
    options.rows = rows;
    options.columns = columns;
    options.window = true;
    SessionPtr s = OpenStandaloneTerminal(options);
    plat::harness::pumpPending();
    return s;
}

} // namespace termtest
