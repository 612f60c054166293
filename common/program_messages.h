#pragma once
// The program's own window messages, above plat::wm::user: those between the main window and
// the library's bars. Several numbers mean different things to different receivers.

#include <cstdint>

namespace um {
constexpr uint16_t layout = 1124; // bars: lay out, return the height used
constexpr uint16_t insert = 1125; // bars: insert a button; info bar: add a pane
constexpr uint16_t remove = 1126; // tool bar: remove a button
constexpr uint16_t find = 1127; // tool bar: find a command; buttons: has command
constexpr uint16_t update = 1128; // bars: update a button description
constexpr uint16_t showString = 1129; // status/info bar: show a string by module and number
constexpr uint16_t showText = 1130; // status/info bar: show a text (sent only)
constexpr uint16_t flash = 1131; // tool/function-key bar: show a button pressed
constexpr uint16_t bufferCleared = 1132; // main: the terminal's buffer was cleared
constexpr uint16_t setLamp = 1137; // lights bar: set one lamp
constexpr uint16_t clearPane = 1138; // info bar: clear one pane
constexpr uint16_t selectionChanged = 1144; // main: the selection changed
constexpr uint16_t redrawLamps = 1146; // lights bar: redraw every lamp
} // namespace um
