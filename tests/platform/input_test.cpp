/*
 * Feeds synthetic keys and clicks into the toolkit and checks which messages windows receive, in
 * what order and with what parameters. The harness injects the input, drain() lets the queue run,
 * and the fixture's record of received messages is then read back. Key tests set the focus first,
 * since that decides where keys go, and clear the record where earlier messages would blur the
 * result. One test peeks at the queue by hand instead, to see its state before a key-down has been
 * translated.
 */
#include "recording_window.h"

#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/testing.h"

#include <gtest/gtest.h>

using namespace plat;
using namespace testwin;

namespace {

class Input : public RecordingTest {};

// The key messages top received, as (message, wParam) pairs.
std::vector<std::pair<uint16_t, WParam>> keyMessages(Hwnd hwnd) {
    std::vector<std::pair<uint16_t, WParam>> out;
    // The record is in order of arrival and the loop keeps that order, so callers can compare
    // whole sequences. Only the six key and character messages pass, which keeps paint or focus
    // traffic out of the comparison.
    for (const Received& r : received())
        if (r.hwnd == hwnd &&
            (r.message == wm::keyDown || r.message == wm::keyUp || r.message == wm::character ||
             r.message == wm::sysKeyDown || r.message == wm::sysKeyUp || r.message == wm::sysChar))
            out.emplace_back(r.message, r.wParam);
    return out;
}

// A key that types something gives down, character, up; one that types nothing gives just down and
// up. A modifier is a key of its own, so its down comes first and its up last. With alt the system
// variants of the messages take the place of the plain ones.
TEST_F(Input, KeyPressesArriveAsDownThenCharacterThenUp) {
    TopWindow top;
    setFocus(top.hwnd);
    drain();
    struct Case {
        const char* name;
        uint16_t vk;
        // Zero means that the key event carries no text; escape, ctrl+C and alt+D still yield a
        // character. Ctrl+C gives 3, the letter's code 67 less 64. The accented letter is the byte
        // 0x82, negative where char is signed, so it has to be widened as an unsigned value to
        // match the expected 0x82.
        char text;
        unsigned modifiers;
        std::vector<std::pair<uint16_t, WParam>> expected;
    } cases[] = {
        {"letter", 'A', 'a', harness::mod::none, {{wm::keyDown, 'A'}, {wm::character, 'a'}, {wm::keyUp, 'A'}}},
        {"escape", vk::escape, 0, harness::mod::none, {{wm::keyDown, 27}, {wm::character, 27}, {wm::keyUp, 27}}},
        {"enter", vk::enter, '\r', harness::mod::none, {{wm::keyDown, 13}, {wm::character, 13}, {wm::keyUp, 13}}},
        {"F1 types nothing", vk::f1, 0, harness::mod::none, {{wm::keyDown, 112}, {wm::keyUp, 112}}},
        {"F12", vk::f12, 0, harness::mod::none, {{wm::keyDown, 123}, {wm::keyUp, 123}}},
        {"page up", vk::pageUp, 0, harness::mod::none, {{wm::keyDown, 33}, {wm::keyUp, 33}}},
        {"left arrow", vk::left, 0, harness::mod::none, {{wm::keyDown, 37}, {wm::keyUp, 37}}},
        {"delete", vk::del, 0, harness::mod::none, {{wm::keyDown, 46}, {wm::keyUp, 46}}},
        {"insert", vk::insert, 0, harness::mod::none, {{wm::keyDown, 45}, {wm::keyUp, 45}}},
        {"e acute becomes its code-page byte",
         0,
         char(0x82),
         harness::mod::none,
         {{wm::keyDown, 0}, {wm::character, 0x82}, {wm::keyUp, 0}}},
        {"ctrl+C",
         'C',
         0,
         harness::mod::control,
         {{wm::keyDown, 17}, {wm::keyDown, 'C'}, {wm::character, 3}, {wm::keyUp, 'C'}, {wm::keyUp, 17}}},
        {"alt+D",
         'D',
         0,
         harness::mod::alt,
         {{wm::sysKeyDown, 18}, {wm::sysKeyDown, 'D'}, {wm::sysChar, 'd'}, {wm::sysKeyUp, 'D'}, {wm::sysKeyUp, 18}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record carries over from one case to the next, so it is emptied before each key is
        // typed.
        received().clear();
        harness::typeKey(c.vk, c.text, c.modifiers);
        drain();
        EXPECT_EQ(keyMessages(top.hwnd), c.expected);
    }
}

TEST_F(Input, TheFilterSeesTheKeyBeforeTheCharacterExists) {
    TopWindow top;
    setFocus(top.hwnd);
    drain();
    harness::typeKey('X', 'x');
    Message msg;
    ASSERT_TRUE(peekMessage(msg, PeekMode::NoRemove));
    EXPECT_EQ(msg.message, wm::keyDown);
    // The key-down is taken without being translated or dispatched, which is why the next message
    // in the queue is the key-up.
    peekMessage(msg, PeekMode::Remove);
    ASSERT_TRUE(peekMessage(msg, PeekMode::NoRemove));
    EXPECT_EQ(msg.message, wm::keyUp) << "no character until the key-down is translated";
    drain();
}

TEST_F(Input, KeyStateFollowsTheMessagesTaken) {
    TopWindow top;
    setFocus(top.hwnd);
    drain();
    bool ctrlDownAtC = false;
    handler() = [&](Hwnd, uint16_t m, WParam wp, LParam, LResult*) {
        // The state is read while the key-down of C is being handled. By then the whole key stroke
        // has been injected, release included, so only a state that follows the messages taken
        // still shows control as down.
        if (m == wm::keyDown && wp == 'C') ctrlDownAtC = isKeyDown(vk::control);
        return false;
    };
    harness::typeKey('C', 0, harness::mod::control);
    drain();
    EXPECT_TRUE(ctrlDownAtC);
    EXPECT_FALSE(isKeyDown(vk::control));
    // The lock may be on or off when the test starts, so the checks compare with this value. The
    // second press also puts the lock back.
    bool before = isKeyToggled(vk::scrollLock);
    harness::typeKey(vk::scrollLock);
    drain();
    EXPECT_NE(isKeyToggled(vk::scrollLock), before);
    harness::typeKey(vk::scrollLock);
    drain();
    EXPECT_EQ(isKeyToggled(vk::scrollLock), before);
}

TEST_F(Input, KeysForADisabledWindowAreRefused) {
    TopWindow top;
    setFocus(top.hwnd);
    drain();
    enableWindow(top.hwnd, false);
    // Clearing after the window is disabled means that only what the key itself causes can be
    // counted.
    received().clear();
    harness::typeKey('A', 'a');
    drain();
    EXPECT_TRUE(keyMessages(top.hwnd).empty());
    enableWindow(top.hwnd, true);
}

TEST_F(Input, ClicksArriveAsButtonMessagesAtClientPositions) {
    TopWindow top;
    Hwnd child = createWindow(kClass, "c", ws::child | ws::visible, 30, 20, 60, 40, top.hwnd, 5, HInstance{1});
    drain();
    received().clear();
    harness::click(child, 7, 9);
    drain();
    auto downs = receivedOf(child, wm::lButtonDown);
    auto ups = receivedOf(child, wm::lButtonUp);
    ASSERT_EQ(downs.size(), 1u);
    ASSERT_EQ(ups.size(), 1u);
    // The child sits at (30, 20) in its parent, where this point would be (37, 29). Getting (7, 9)
    // shows that positions are relative to the window that receives the message.
    EXPECT_EQ(mousePosition(downs[0].lParam), (Point{7, 9}));
    // The button flags in wParam already include the button that has just gone down.
    EXPECT_TRUE(downs[0].wParam & mk::lButton);
    EXPECT_TRUE(receivedOf(top.hwnd, wm::lButtonDown).empty());
}

TEST_F(Input, CapturedMouseGoesToTheHolderWithPositionsOutsideIt) {
    TopWindow top;
    Hwnd a = createWindow(kClass, "a", ws::child | ws::visible, 0, 0, 40, 40, top.hwnd, 1, HInstance{1});
    Hwnd b = createWindow(kClass, "b", ws::child | ws::visible, 100, 0, 40, 40, top.hwnd, 2, HInstance{1});
    drain();
    received().clear();
    setCapture(a);
    harness::click(b, 5, 5);
    // The capture is gone before the queue is drained, so the click must have been assigned to its
    // holder when it was made and not when it is taken out.
    releaseCapture();
    drain();
    auto downs = receivedOf(a, wm::lButtonDown);
    ASSERT_EQ(downs.size(), 1u);
    // Window b starts 100 to the right of a, so x = 5 in b is 105 seen from a, beyond its width of
    // 40. The position is neither clipped nor given relative to b.
    EXPECT_EQ(mousePosition(downs[0].lParam), (Point{105, 5}));
    EXPECT_TRUE(receivedOf(b, wm::lButtonDown).empty());
}

} // namespace
