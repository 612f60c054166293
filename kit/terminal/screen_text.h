#pragma once
// The terminal's stores as text, one line per row: the format of ostra-render, the vttest
// fixtures and the snapshot dump.

#include "common/session.h"

#include <string>

enum class ScreenTextKind { Characters, Colors };

// The scroll-back lines (oldest first) when withScrollback, then every screen row. As
// characters: UTF-8 of the cells. As colours: two hex digits per cell, foreground and
// background index.
std::string ScreenText(Session* s, bool withScrollback, ScreenTextKind kind);
// "cursor ROW COL", 1-based, and a newline.
std::string CursorLine(const Session* s);
