/*
 * Reads the international settings into the session and writes clock and duration texts with them.
 * SETINTL stores the separators, designators and flags that SETTIME and FormatCurrentTimeAt read
 * back, so they must be in the session before a text is made. The exported formatters only fetch
 * the local time and pass it to their ...At counterparts, whose result depends on the session and
 * the time given.
 */
#include "kit/util/time_format.h"

#include "common/session.h"
#include "platform/profile.h"

#include <cstdio>
#include <ctime>

namespace {

void readIntlText(const char* key, const char* defaultValue, char* field, int width) {
    plat::getProfileString("intl", key, defaultValue, field, width);
}

std::tm localNow() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    return parts;
}

} // namespace

int16_t SETINTL(Session* session) {
    session->iTime = int16_t(plat::getProfileInt("intl", "iTime", 0));
    session->iTLZero = int16_t(plat::getProfileInt("intl", "iTLZero", 0));
    session->iDate = int16_t(plat::getProfileInt("intl", "iDate", 0));
    readIntlText("sTime", ":", session->sTime, sizeof session->sTime);
    readIntlText("sDate", "/", session->sDate, sizeof session->sDate);
    readIntlText("s1159", "AM", session->s1159, sizeof session->s1159);
    readIntlText("s2359", "PM", session->s2359, sizeof session->s2359);
    readIntlText("sShortDate", "M/dd/yy", session->sShortDate, sizeof session->sShortDate);
    return 0;
}

int16_t GETTIME(TimeOfDay* time) {
    std::tm now = localNow();
    time->hour = int16_t(now.tm_hour);
    time->minute = int16_t(now.tm_min);
    time->second = int16_t(now.tm_sec);
    return time->second;
}

int16_t GETDATE(DateRecord* date) {
    std::tm now = localNow();
    // std::tm counts months from 0 and years from 1900.
    date->month = int16_t(now.tm_mon + 1);
    date->day = int16_t(now.tm_mday);
    date->year = int16_t(now.tm_year + 1900);
    date->dayOfWeek = int16_t(now.tm_wday);
    return date->dayOfWeek;
}

int32_t CONVERTTIMETOLONG(const TimeOfDay* time) {
    return int32_t(time->hour) * 3600 + int32_t(time->minute) * 60 + time->second;
}

int16_t SETTIME(Session* session, char* output, int32_t seconds) {
    int32_t hours = 0;
    int32_t minutePart = 0;
    // Below a minute both parts stay 0. With ":" as separator, 3725 seconds are 62 minutes, so 1
    // hour, 2 minutes and 5 seconds: "01:02:05".
    if (seconds >= 60) {
        int32_t minutes = seconds / 60;
        minutePart = minutes % 60;
        hours = minutes / 60;
    }
    std::snprintf(output, kTimeTextSize, "%02d%s%02d%s%02d", int(hours), session->sTime, int(minutePart),
                  session->sTime, int(seconds % 60));
    return 0;
}

void FormatConnectedTimeAt(Session* session, char* output, const TimeOfDay& now) {
    int32_t seconds = CONVERTTIMETOLONG(&now);
    // Both times count from midnight, so a smaller reading means a new day: start 86000 and now
    // 100 give 86500 - 86000 = 500 seconds. Only one midnight can be told this way.
    if (seconds < session->connectStartTime) seconds += 86400; // midnight passed
    SETTIME(session, output, seconds - session->connectStartTime);
}

int16_t FORMATCONNECTEDTIME(Session* session, char* output) {
    TimeOfDay now;
    GETTIME(&now);
    FormatConnectedTimeAt(session, output, now);
    return 0;
}

char* FormatCurrentTimeAt(Session* session, char* output, const TimeOfDay& now) {
    // Null means that the minute last shown still holds and output was not written; seconds do not
    // count.
    if (now.hour == session->clockMinuteShown && now.minute == session->clockShownMinute) return nullptr;
    session->clockMinuteShown = now.hour;
    session->clockShownMinute = now.minute;
    session->clockShownSecond = now.second;

    const char* hourFormat = session->iTLZero ? "%02i" : "%i";
    int hour = now.hour;
    // On the 12-hour clock 0 and 12 both show as 12, and 13 as 1.
    if (session->iTime == 0) hour = hour % 12 == 0 ? 12 : hour % 12;
    char format[16];
    if (session->s1159[0] || session->s2359[0]) {
        // The 24-hour clock takes s2359 at every hour, the 12-hour clock only from noon.
        const char* designator = session->iTime == 0 && now.hour < 12 ? session->s1159 : session->s2359;
        // The doubled percent signs survive this first pass, which leaves "%i%s%02i %s" or
        // "%02i%s%02i %s", at most 13 characters and the terminator.
        std::snprintf(format, sizeof format, "%s%%s%%02i %%s", hourFormat);
        std::snprintf(output, kTimeTextSize, format, hour, session->sTime, int(now.minute), designator);
    } else {
        std::snprintf(format, sizeof format, "%s%%s%%02i", hourFormat);
        std::snprintf(output, kTimeTextSize, format, int(now.hour), session->sTime, int(now.minute));
    }
    return output;
}

char* FORMATCURRENTTIME(Session* session, char* output) {
    TimeOfDay now;
    GETTIME(&now);
    return FormatCurrentTimeAt(session, output, now);
}
