#pragma once
// Message boxes (modal, run on the program's own queue so timers and paints go on) and beeps.

#include "platform/types.h"

namespace plat {

namespace mb {
constexpr unsigned ok = 0x0000;
constexpr unsigned okCancel = 0x0001;
constexpr unsigned abortRetryIgnore = 0x0002;
constexpr unsigned yesNoCancel = 0x0003;
constexpr unsigned yesNo = 0x0004;
constexpr unsigned retryCancel = 0x0005;
constexpr unsigned iconStop = 0x0010;
constexpr unsigned iconQuestion = 0x0020;
constexpr unsigned iconExclamation = 0x0030;
constexpr unsigned iconInformation = 0x0040;
constexpr unsigned defButton2 = 0x0100;
constexpr unsigned defButton3 = 0x0200;
} // namespace mb

// Results of messageBox (and the ids of dialog push buttons).
namespace id {
constexpr int ok = 1;
constexpr int cancel = 2;
constexpr int abort = 3;
constexpr int retry = 4;
constexpr int ignore = 5;
constexpr int yes = 6;
constexpr int no = 7;
} // namespace id

// Shows text (lines split at "\n") under caption with the icon and buttons of flags,
// disables owner while it is open, and returns the id of the button chosen; Esc chooses
// Cancel (or No, or the only button). 0 when the box cannot be shown.
int messageBox(Hwnd owner, const char* text, const char* caption, unsigned flags);

// The desktop's default beep (type 0) or the sound of a message-box icon (mb::icon...).
void messageBeep(unsigned type);
// How many beeps were given since start-up (tests check beeps they cannot hear).
unsigned beepCount();

} // namespace plat
