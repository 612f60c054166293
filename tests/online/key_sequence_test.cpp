// What the cursor, editing and function keys send for each terminal type and modifier.

#include "app/key_translation.h"
#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace plat;

enum Type : int16_t { Ansi = 0, Vt100 = 1, Tty = 2, Type3 = 3 };

// What one key is expected to send. The plain and control columns serve both ANSI and VT100; they
// have no Shift column because Shift changes nothing there.
struct Row {
    uint16_t key;
    const char* plain; // ANSI and VT100
    const char* control;
    const char* type3;
    const char* type3Shift;
    const char* type3Control;
};

// Every row of the key table; "" is a key that sends nothing.
const Row kRows[] = {
    {vk::pageUp, "\033[M", "\033Oy", "\033[V", "", ""},
    {vk::pageDown, "\033[H\033[2J", "\033Os", "\033[U", "", ""},
    {vk::end, "\033[K", "\033Oq", "\033[24;1H", "\033[L", ""},
    {vk::home, "\033[H", "\033Ow", "\033[H", "\033[2J", ""},
    {vk::left, "\033[D", "\033Ot", "\033[D", "\033[S", "\033[S"},
    {vk::up, "\033[A", "\033Ox", "\033[A", "\033[T", "\033[t"},
    {vk::right, "\033[C", "\033Ov", "\033[C", "\033[ @", "\033[ A"},
    {vk::down, "\033[B", "\033Or", "\033[B", "\033[ A", "\033[ @"},
    {vk::f1, "\033OP", "\033OP", "\033Oc", "\033OC", "\033OP"},
    {vk::f1 + 1, "\033OQ", "\033OQ", "\033Od", "\033OD", "\033OQ"},
    {vk::f1 + 2, "\033OR", "\033OR", "\033Oe", "\033OE", "\033OR"},
    {vk::f1 + 3, "\033OS", "\033OS", "\033Of", "\033OF", "\033OS"},
    {vk::insert, "", "", "\033[@", "\033[@", "\033[@"},
    {vk::del, "\177", "\177", "\177", "\177", "\177"},
};

// Adds kKeyCodeBase, which marks the value as a key and not a character, and cuts the result at
// the returned length. The prefix is the byte after ESC in the cursor keys' sequences: '['
// normally, 'O' in application mode.
std::string Sequence(int16_t type, uint16_t key, HeldKeys held, uint8_t prefix = '[') {
    uint8_t out[kLongestKeySequence] = {};
    const int n = KeySequenceFor(type, prefix, int16_t(key + kKeyCodeBase), held, out);
    return std::string(reinterpret_cast<char*>(out), size_t(n));
}

// Sufficient for kRows as long as its other keys have codes below F1; a row for a key above the
// function keys would be taken for one of them.
bool IsFunctionKey(uint16_t key) { return key >= vk::f1; }

TEST(KeySequence, EveryRowForEveryTypeAndModifier) {
    // HeldKeys lists Ctrl first and Shift second, so {false, true} is Shift alone.
    const HeldKeys none{}, shift{false, true}, control{true, false}, both{true, true};
    for (const Row& r : kRows) {
        SCOPED_TRACE("key " + std::to_string(r.key));
        EXPECT_EQ(Sequence(Vt100, r.key, none), r.plain);
        EXPECT_EQ(Sequence(Vt100, r.key, shift), r.plain) << "VT100 keys ignore Shift";
        EXPECT_EQ(Sequence(Vt100, r.key, control), r.control);
        // ANSI sends the same, except that its F1 to F4 type their function-key texts.
        EXPECT_EQ(Sequence(Ansi, r.key, none), IsFunctionKey(r.key) ? "" : r.plain);
        // Ctrl does not bring the ANSI function keys back: F1 to F4 send nothing here with or
        // without it.
        EXPECT_EQ(Sequence(Ansi, r.key, control), IsFunctionKey(r.key) ? "" : r.control);
        EXPECT_EQ(Sequence(Type3, r.key, none), r.type3);
        EXPECT_EQ(Sequence(Type3, r.key, shift), r.type3Shift);
        EXPECT_EQ(Sequence(Type3, r.key, control), r.type3Control);
        EXPECT_EQ(Sequence(Type3, r.key, both), r.type3Control) << "Ctrl wins over Shift";
        // A teletype has no such keys; only Delete sends its DEL.
        EXPECT_EQ(Sequence(Tty, r.key, none), r.key == vk::del ? "\177" : "");
    }
}

TEST(KeySequence, ArrowsFollowTheApplicationCursorKeyMode) {
    const struct {
        uint16_t key;
        const char* sequence;
    } cases[] = {{vk::up, "\033OA"}, {vk::down, "\033OB"}, {vk::right, "\033OC"}, {vk::left, "\033OD"}};
    for (const auto& c : cases) {
        // Only the byte after ESC changes: Up is ESC [ A with the default prefix and ESC O A with
        // this one.
        EXPECT_EQ(Sequence(Vt100, c.key, {}, 'O'), c.sequence);
        EXPECT_EQ(Sequence(Ansi, c.key, {}, 'O'), c.sequence);
        // {true, false} is Ctrl held: Up gives ESC O x with either prefix.
        EXPECT_EQ(Sequence(Vt100, c.key, {true, false}, 'O'), Sequence(Vt100, c.key, {true, false}))
            << "Ctrl sends the keypad sequence in either mode";
        EXPECT_EQ(Sequence(Type3, c.key, {}, 'O'), Sequence(Type3, c.key, {})) << "the fourth type keeps ESC [";
    }
}

// Keys outside the table and plain characters send nothing of their own.
TEST(KeySequence, OtherKeysSendNothing) {
    // F5 is the first function key past the table's F4. 'A' goes through Sequence here, so it is
    // tested as a key code with the base added.
    for (uint16_t key : {uint16_t(vk::f1 + 4), uint16_t(vk::f12), uint16_t(vk::enter), uint16_t('A')})
        for (int16_t type : {Ansi, Vt100, Tty, Type3}) EXPECT_EQ(Sequence(type, key, {}), "") << key << " " << type;
    uint8_t out[kLongestKeySequence];
    // Called directly to leave the base out: the same 'A' is now a plain character, and the length
    // returned is 0.
    EXPECT_EQ(KeySequenceFor(Vt100, '[', 'A', {}, out), 0) << "a character is no key code";
}

} // namespace
