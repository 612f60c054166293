#pragma once
// What the program asks of the platform as a whole: its version, the time since start,
// screen metrics, the one-instance rule and a fatal exit.

#include <cstdint>

namespace plat {

// Major version × 256 + minor version: 3.10.
constexpr unsigned kPlatformVersion = 0x030A;
inline unsigned platformVersion() { return kPlatformVersion; }

// Milliseconds since the platform started.
uint32_t tickCount();

enum class SystemMetric {
    CxScreen,
    CyScreen, // the screen
    CxFullScreen,
    CyFullScreen, // client area of a maximised top-level window
    CxBorder,
    CyBorder, // a thin border
    CyCaption,
    CyMenu,
    CxVScroll,
    CyHScroll, // window scroll bars
    CxIcon,
    CyIcon
};
int getSystemMetrics(SystemMetric which);

// Claims the one-instance lock of the user's program directory for this process. False
// when another running instance holds it.
bool claimSingleInstance();

// Ends the program at once with the code (after an internal error the user confirmed).
[[noreturn]] void fatalExit(int code);

} // namespace plat
