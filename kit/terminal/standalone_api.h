#pragma once
// The terminal without the program around it, for tools, benchmarks and tests: a Session
// with the stores made and the emulation reset as the program's start-up and call set-up
// do, and optionally a terminal window of the screen's size in a frame of its own whose
// procedure hands the reply requests (command 1610) to a callback and treats keys and the
// focus as the program's main window does (navigation keys to VKKEY, the caret with the focus).
// Its stores read back as text, one line per row: the format of ostra-render, the vttest
// fixtures and the snapshot dump.

#include "common/kit_api.h"
#include "common/session.h"

#include <cstdint>
#include <memory>
#include <string>

struct StandaloneOptions {
    int16_t terminalType = 1; // 0 ANSI, 1 VT100, 2 TTY
    int rows = 24;
    int columns = 80;
    int16_t bufferLines = 2000;
    bool window = false; // a TxtWindow to draw into
    // Called for each reply request with the request code; may be null.
    void (*onReplyRequest)(Session* s, int16_t code) = nullptr;
};

struct OSTRAKIT_API SessionDeleter {
    void operator()(Session* s) const;
};
using SessionPtr = std::unique_ptr<Session, SessionDeleter>;

OSTRAKIT_API SessionPtr OpenStandaloneTerminal(const StandaloneOptions& options);
// Sizes the terminal window to show the whole screen at its current columns.
OSTRAKIT_API void FitWindowToScreen(Session* s);
// The reply the program would send for a request in the session's terminal type ("" none).
OSTRAKIT_API int FormatDeviceReply(const Session* s, int16_t code, char* out, int size);

enum class ScreenTextKind { Characters, Colors };

// The scroll-back lines (oldest first) when withScrollback, then every screen row. As
// characters: UTF-8 of the cells. As colours: two hex digits per cell, foreground and
// background index.
OSTRAKIT_API std::string ScreenText(Session* s, bool withScrollback, ScreenTextKind kind);
// "cursor ROW COL", 1-based, and a newline.
OSTRAKIT_API std::string CursorLine(const Session* s);
