#pragma once
// The terminal's lines as characters: the rows the view shows, and the whole buffer (the
// scroll-back from its oldest line, then the screen's used rows). Read through the library's
// stores; a line's text is the character of each of its cells (code page 437).

#include "common/session.h"

#include <functional>
#include <string_view>

// Called with each line; answers false to stop.
using LineVisitor = std::function<bool(std::string_view line)>;

// The rows of the view from window row 0, as shown (scrolled back or to the side); stops at
// the first window row that shows no line.
void ForEachViewRow(Session* s, const LineVisitor& visit);
// Every line of the buffer, oldest first, empty ones included.
void ForEachBufferLine(Session* s, const LineVisitor& visit);
