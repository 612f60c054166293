#pragma once
// Session fields: time keeping.

#include <cstdint>

struct SessionTimekeeping {
    // The platform's international settings, read by SETINTL.
    int16_t iTime; // 0 = 12-hour clock, otherwise 24-hour
    int16_t iTLZero; // hours with a leading zero
    int16_t iDate;
    char sTime[2]; // time separator
    char sDate[2]; // date separator
    char s1159[5]; // designator before noon
    char s2359[5]; // designator after noon
    char sShortDate[11]; // short date picture
    int32_t connectStartTime; // time of day the session went online (seconds form); -1 when none
    // The clock time last shown in the information bar; an hour of -1 forces a redraw.
    int16_t clockMinuteShown;
    int16_t clockShownMinute;
    int16_t clockShownSecond;
};
