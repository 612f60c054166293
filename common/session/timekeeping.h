#pragma once
// Session group 3: time keeping.

#include <cstdint>

struct SessionTimekeeping {
    int32_t connectStartTime; // time of day the session went online (seconds form); -1 when none
    int16_t clockMinuteShown; // last clock value shown in the information bar; -1 forces a redraw
};
