// What the far side receives for typed keys in local mode: function-key texts with their
// control notation, cursor keys as the terminal type's sequences, keys without a sequence
// as nothing, and a pasted text's line ends as VT100 sends them.

#include "local_mode.h"

#include "kit/terminal/standalone_api.h"
#include "platform/clipboard.h"
#include "platform/keyboard.h"
#include "platform/memory.h"
#include "platform/module.h"
#include "tests/support/file_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>

using namespace plat;

namespace {

long FileSize(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? long(st.st_size) : -1;
}

// Local mode on a far side that keeps what it receives in a file; type() runs once the far
// side is ready, and the run ends when the file holds expected bytes (or 10 s passed).
std::string Received(int16_t terminalType, const std::function<void(Session*)>& type, size_t expected) {
    const std::string file = std::string(programDirectory()) + "/typed.bin";
    std::remove(file.c_str());
    const std::string far = "exec:stty raw -echo; echo READY; exec cat > " + file;
    setenv("OSTRA_COM1", far.c_str(), 1);
    InProcessProgram program;
    EXPECT_TRUE(program.started());
    Session* s = program.session();
    s->terminalSettings.terminalType = terminalType;
    bool typed = false;
    localmode::runUntil(
        program,
        [&] {
            if (!typed && ScreenText(s, false, ScreenTextKind::Characters).find("READY") != std::string::npos) {
                type(s);
                typed = true;
            }
            return typed && FileSize(file) >= long(expected);
        },
        10000);
    EXPECT_TRUE(typed);
    return FileText(file);
}

TEST(Typing, AFunctionKeyTypesItsTextWithControlNotation) {
    const std::string got = Received(
        0,
        [](Session* s) {
            std::snprintf(s->funcKeyStrings[4], sizeof s->funcKeyStrings[4], "ab^Mc^[d^1e^");
            harness::typeKey(vk::f1 + 4);
            harness::typeText("z");
        },
        10);
    EXPECT_EQ(got, "ab\rc\033d^1e^z") << "then the key typed after it";
}

TEST(Typing, CursorKeysSendTheirSequencesAndKeysWithoutOneSendNothing) {
    const std::string got = Received(
        1,
        [](Session*) {
            setKeyToggle(vk::scrollLock, true);
            harness::typeKey(vk::up);
            harness::typeKey(vk::f1);
            harness::typeKey(vk::insert);
            harness::typeKey(vk::del);
            harness::typeText("q");
        },
        8);
    setKeyToggle(vk::scrollLock, false);
    EXPECT_EQ(got, "\033[A\033OP\177q") << "VT100's Insert has no sequence: nothing, not its key number";
}

TEST(Typing, ATeletypesNavigationKeysSendNothing) {
    const std::string got = Received(
        2,
        [](Session*) {
            setKeyToggle(vk::scrollLock, true);
            for (uint16_t key = vk::pageUp; key <= vk::down; ++key) harness::typeKey(key);
            harness::typeText("x");
        },
        1);
    setKeyToggle(vk::scrollLock, false);
    EXPECT_EQ(got, "x");
}

TEST(Typing, Vt100PastesLineEndsAsCarriageReturnsOnly) {
    const std::string got = Received(
        1,
        [](Session* s) {
            const char text[] = "one\r\ntwo\r\n";
            HGlobal block = globalAlloc(gmem::moveable, sizeof text);
            std::memcpy(globalLock(block), text, sizeof text);
            globalUnlock(block);
            openClipboard(s->mainWindow);
            emptyClipboard();
            setClipboardData(cf::text, block);
            closeClipboard();
            sendMessage(s->mainWindow, wm::command, cmd::paste, 0);
        },
        8);
    EXPECT_EQ(got, "one\rtwo\r");
}

// A function-key button types its key's text as the key itself does.
TEST(Typing, AFunctionKeyButtonTypesItsKeysText) {
    const std::string got = Received(
        0,
        [](Session* s) {
            std::snprintf(s->funcKeyStrings[11], sizeof s->funcKeyStrings[11], "bye^M");
            sendMessage(s->mainWindow, wm::command, cmd::lastFunctionKey, 0);
        },
        4);
    EXPECT_EQ(got, "bye\r");
}

} // namespace
