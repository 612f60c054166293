#pragma once
// Clock and duration texts, after the platform's international time settings.

#include "common/kit_api.h"

#include <cstdint>

struct Session;

struct TimeOfDay {
    int16_t hour;
    int16_t minute;
    int16_t second;
};

struct DateRecord {
    int16_t month;
    int16_t day;
    int16_t year;
    int16_t dayOfWeek; // 0 = Sunday
};

// Every output below needs at most 16 bytes.
inline constexpr int kTimeTextSize = 16;

OSTRAKIT_API int16_t SETINTL(Session* session);
OSTRAKIT_API int16_t GETTIME(TimeOfDay* time);
OSTRAKIT_API int16_t GETDATE(DateRecord* date);
OSTRAKIT_API int32_t CONVERTTIMETOLONG(const TimeOfDay* time);
OSTRAKIT_API int16_t SETTIME(Session* session, char* output, int32_t seconds);
OSTRAKIT_API int16_t FORMATCONNECTEDTIME(Session* session, char* output);
OSTRAKIT_API char* FORMATCURRENTTIME(Session* session, char* output);

// The two clock texts for a given time of day.
void FormatConnectedTimeAt(Session* session, char* output, const TimeOfDay& now);
char* FormatCurrentTimeAt(Session* session, char* output, const TimeOfDay& now);
