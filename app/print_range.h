#pragma once
// Printing what the Print dialog chose (printRange): the current screen as shown, the
// selected text, or the entire buffer, one line per printed line, to the printer of the
// Session. Escape stops it after the current line; the pages printed so far are finished.

#include "common/session.h"

#include <cstdint>
#include <string_view>

inline constexpr int16_t kRangeScreen = 1, kRangeSelection = 2, kRangeBuffer = 3;

// Prints printRange; selection is the selection's text (lines ending in CR LF) taken when
// the range was chosen, so a selection removed since still prints. Failures are reported
// (severity -3, class -9); answers 0 or the code that ended the printing. An unknown range or
// an empty selection prints nothing and says so in the status bar.
int16_t PrintRange(Session* s, std::string_view selection);
