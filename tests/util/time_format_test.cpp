/*
 * Checks how durations and clock times become text, how the host clock is read, and how regional
 * settings reach a Session. Tests that need a Session start from a zeroed one, so a field they
 * leave alone is zero or empty. Formatting is tested with times passed in as fixed values, while
 * readings of the host clock are only compared with each other and with limits. The settings test
 * takes the longer way round: it puts a settings file in place first and then has SETINTL fill the
 * session from it.
 */
#include "kit/util/time_format.h"

#include "common/session.h"
#include "platform/profile.h"
#include "tests/profile/test_home.h"
#include "tests/support/zeroed_session.h"

#include <cstring>
#include <memory>

namespace {

// The copies are unchecked, so a case may only use texts that fit the session's fields.
void SetIntl(Session& s, int16_t iTime, int16_t iTLZero, const char* sep, const char* am, const char* pm) {
    s.iTime = iTime;
    s.iTLZero = iTLZero;
    std::strcpy(s.sTime, sep);
    std::strcpy(s.s1159, am);
    std::strcpy(s.s2359, pm);
}

// Hours are padded to two digits but not wrapped at a day: 360000 s is 100 hours and gives
// "100:00:00". An empty separator just joins the digits, so 3725 s becomes "010205".
TEST(TimeFormat, Durations) {
    struct Case {
        int32_t seconds;
        const char* sep;
        const char* text;
    } cases[] = {{59, ":", "00:00:59"}, {60, ":", "00:01:00"},      {3600, ":", "01:00:00"}, {3725, ":", "01:02:05"},
                 {0, ":", "00:00:00"},  {360000, ":", "100:00:00"}, {3725, ".", "01.02.05"}, {3725, "", "010205"}};
    auto session = ZeroedSession();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        std::strcpy(session->sTime, c.sep);
        char out[kTimeTextSize];
        EXPECT_EQ(SETTIME(session.get(), out, c.seconds), 0);
        EXPECT_STREQ(out, c.text);
    }
}

// A call may run past midnight. From 23:59:00 (86340) to 00:01:00 (60) the difference is -86280,
// and a day of 86400 s added to it gives 120 s, "00:02:00". Equal times count as zero, not as a
// full day.
TEST(TimeFormat, ConnectedTime) {
    struct Case {
        TimeOfDay start, now;
        const char* text;
    } cases[] = {{{23, 59, 0}, {0, 1, 0}, "00:02:00"},
                 {{10, 0, 0}, {11, 30, 15}, "01:30:15"},
                 {{10, 0, 0}, {10, 0, 0}, "00:00:00"},
                 {{0, 0, 1}, {0, 0, 0}, "23:59:59"}};
    auto session = ZeroedSession();
    std::strcpy(session->sTime, ":");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        session->connectStartTime = CONVERTTIMETOLONG(&c.start);
        char out[kTimeTextSize];
        FormatConnectedTimeAt(session.get(), out, c.now);
        EXPECT_STREQ(out, c.text);
    }
}

// With both day-half texts empty the clock shows 24 hours even when iTime is 0. With iTime 1 the
// hour stays as it is and the s2359 text follows it, in the morning too: "9:05 PM" for 9:05. An
// empty morning text beside a set "PM" still leaves the space, hence "9:05 ".
TEST(TimeFormat, ClockTexts) {
    struct Case {
        int16_t iTime, iTLZero;
        const char *sep, *am, *pm;
        TimeOfDay now;
        const char* text;
    } cases[] = {
        {0, 0, ":", "AM", "PM", {13, 5, 0}, "1:05 PM"},  {0, 0, ":", "AM", "PM", {0, 7, 0}, "12:07 AM"},
        {0, 0, ":", "AM", "PM", {12, 0, 0}, "12:00 PM"}, {0, 1, ":", "AM", "PM", {9, 30, 0}, "09:30 AM"},
        {0, 0, ":", "", "", {13, 5, 0}, "13:05"},        {1, 0, ":", "", "", {7, 5, 0}, "7:05"},
        {1, 1, ".", "", "", {7, 5, 0}, "07.05"},         {1, 0, ":", "AM", "PM", {9, 5, 0}, "9:05 PM"},
        {0, 0, ":", "", "PM", {13, 5, 0}, "1:05 PM"},    {0, 0, ":", "", "PM", {9, 5, 0}, "9:05 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto session = ZeroedSession();
        SetIntl(*session, c.iTime, c.iTLZero, c.sep, c.am, c.pm);
        // No minute equals -1, so the first call has to produce a text; the zero of a fresh
        // session could pass for a minute already shown.
        session->clockMinuteShown = -1;
        char out[kTimeTextSize];
        ASSERT_EQ(FormatCurrentTimeAt(session.get(), out, c.now), out);
        EXPECT_STREQ(out, c.text);
    }
}

TEST(TimeFormat, TheClockIsWrittenOncePerMinute) {
    auto session = ZeroedSession();
    SetIntl(*session, 1, 1, ":", "", "");
    session->clockMinuteShown = -1;
    char out[kTimeTextSize];
    EXPECT_NE(FormatCurrentTimeAt(session.get(), out, {13, 5, 1}), nullptr);
    EXPECT_EQ(FormatCurrentTimeAt(session.get(), out, {13, 5, 59}), nullptr);
    EXPECT_NE(FormatCurrentTimeAt(session.get(), out, {13, 6, 0}), nullptr);
    // Resetting the field forces a new text within the same minute, 13:06.
    session->clockMinuteShown = -1;
    EXPECT_NE(FormatCurrentTimeAt(session.get(), out, {13, 6, 10}), nullptr);
}

TEST(TimeFormat, SecondsSinceMidnight) {
    TimeOfDay last{23, 59, 59};
    EXPECT_EQ(CONVERTTIMETOLONG(&last), 86399);
    TimeOfDay now;
    int16_t second = GETTIME(&now);
    EXPECT_EQ(second, now.second);
    EXPECT_LT(CONVERTTIMETOLONG(&now), 86400);
    DateRecord date;
    EXPECT_EQ(GETDATE(&date), date.dayOfWeek);
    // The year is the full number, not an offset; the check relies on the host clock being set.
    EXPECT_GE(date.year, 2024);
}

class Intl : public TestHome {};

TEST_F(Intl, SettingsComeFromThePlatformsFile) {
    // The file leaves out sDate and gives an s1159 longer than is kept: the expected results are
    // the default "/" and the first four characters, "vorm".
    put("win.ini", "[intl]\niTime=0\niTLZero=1\nsTime=.\ns1159=vormittags\ns2359=PM\nsShortDate=dd.MM.yyyy\n");
    auto session = ZeroedSession();
    SETINTL(session.get());
    EXPECT_EQ(session->iTime, 0);
    EXPECT_EQ(session->iTLZero, 1);
    EXPECT_STREQ(session->sTime, ".");
    EXPECT_STREQ(session->s1159, "vorm");
    EXPECT_STREQ(session->s2359, "PM");
    EXPECT_STREQ(session->sShortDate, "dd.MM.yyyy");
    EXPECT_STREQ(session->sDate, "/");
}

} // namespace
