// Which key-downs the online loop takes: a key code for keys that send a sequence, a
// function-key text for the others, nothing for the navigation keys while Scroll Lock is
// off (they move the view instead).

#include "app/key_translation.h"
#include "comm/message_pump.h"
#include "platform/keyboard.h"
#include "tests/support/zeroed_session.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace plat;

// Checks OnlineKeyTranslation against a table, on a zeroed session without a running program.
// Observed reduces the return value and the funcKeyActive flag to one of three outcomes, which the
// first test compares with the row for each terminal type and Scroll Lock state. The second test
// checks which text a function key loads. The Scroll Lock toggle lies outside the session, so it
// is switched off again at the end.
enum Expect { Nothing, Code, Text };

struct Row {
    const char* keys;
    uint16_t first, last;
    Expect ansiTty, vt100; // for ANSI and TTY, for VT100 and the fourth type
    // Such keys give Nothing while Scroll Lock is off, whatever the two columns say.
    bool needsScrollLock;
};

const Row kRows[] = {
    {"F1-F4", vk::f1, vk::f1 + 3, Text, Code, false},
    {"F5-F12", vk::f1 + 4, vk::f12, Text, Text, false},
    {"Page Up..Down", vk::pageUp, vk::down, Code, Code, true},
    {"Insert", vk::insert, vk::insert, Nothing, Code, true},
    {"Delete", vk::del, vk::del, Code, Code, true},
    {"letters", 'A', 'Z', Nothing, Nothing, false},
    {"Enter", vk::enter, vk::enter, Nothing, Nothing, false},
};

Expect Observed(Session* s, uint16_t key) {
    // Cleared first, or a text started by an earlier key would be taken for this one's.
    s->funcKeyActive = 0;
    const int16_t result = OnlineKeyTranslation(s, key);
    // The sum is narrowed to the return type, so both sides compare as the same 16-bit value.
    if (result == int16_t(key + kKeyCodeBase)) return Code;
    if (result == 0 && s->funcKeyActive) return Text;
    EXPECT_EQ(result, 0);
    return Nothing;
}

TEST(OnlineKeyTranslation, EveryRowForEveryTypeWithScrollLockOnAndOff) {
    auto session = ZeroedSession();
    Session* s = session.get();
    for (const Row& r : kRows)
        for (int16_t type : {0, 1, 2, 3})
            for (bool scrollLock : {false, true}) {
                SCOPED_TRACE(std::string(r.keys) + " type " + std::to_string(type) +
                             (scrollLock ? " scroll lock" : ""));
                setKeyToggle(vk::scrollLock, scrollLock);
                s->terminalSettings.terminalType = type;
                Expect wanted = type == 1 || type == 3 ? r.vt100 : r.ansiTty;
                if (r.needsScrollLock && !scrollLock) wanted = Nothing;
                for (uint16_t key = r.first; key <= r.last; ++key) EXPECT_EQ(Observed(s, key), wanted) << key;
            }
    setKeyToggle(vk::scrollLock, false);
}

TEST(OnlineKeyTranslation, AFunctionKeyStartsItsOwnText) {
    auto session = ZeroedSession();
    Session* s = session.get();
    std::snprintf(s->funcKeyStrings[4], sizeof s->funcKeyStrings[4], "dir^M");
    std::snprintf(s->funcKeyStrings[11], sizeof s->funcKeyStrings[11], "exit");
    // A leftover position that the next key must reset to 0, so its text starts from the
    // beginning.
    s->funcKeyPosition = 7;
    // F5 is f1 + 4 and takes string 4; F12 takes string 11.
    EXPECT_EQ(OnlineKeyTranslation(s, vk::f1 + 4), 0);
    EXPECT_EQ(s->funcKeyActive, 1);
    EXPECT_STREQ(s->funcKeyText, "dir^M");
    EXPECT_EQ(s->funcKeyPosition, 0);
    OnlineKeyTranslation(s, vk::f12);
    EXPECT_STREQ(s->funcKeyText, "exit");
}

} // namespace
