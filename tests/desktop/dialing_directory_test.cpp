// The dialing directory in the real program on an X server of its own: a real Alt+I shows
// the Directory dialog listing the file's entries, the entry chosen there becomes the current
// one, and a real Alt+D dials it in the Dial dialog. The modem is the scripted modem on a
// pseudo-terminal, which takes its time to connect so the Dial dialog can be seen.

#include "modem/directory_record.h"
#include "tests/app/run_program.h"
#include "tests/support/desktop_program.h"
#include "tests/support/file_text.h"
#include "tests/support/x_display.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

DirectoryRecord Entry(const char* title, const char* number, int16_t protocol, int16_t terminalType) {
    DirectoryRecord r{};
    std::strcpy(r.entry.title, title);
    std::strcpy(r.entry.phoneNumber, number);
    r.entry.protocol = protocol;
    r.port.SpeedCode = 5;
    r.port.dataBits = 2;
    r.terminal.terminalType = terminalType;
    r.terminal.localEcho = terminalType == 2;
    r.terminal.bufferLines = 250;
    r.terminal.screenRows = 25;
    r.terminal.screenColumns = 80;
    r.terminal.textColorSetting = 0xFFFFFF;
    std::strcpy(r.terminal.fontName, "Terminal");
    return r;
}

// Where text stands in the window-tree dump, or npos.
size_t Line(const std::string& dump, const std::string& text) { return dump.find(text); }

} // namespace

TEST(DesktopDirectory, AltIListsTheEntriesAndAltDDialsTheOneChosen) {
    XDisplay x;
    if (!x.ready()) GTEST_SKIP() << "no Xvfb or xdotool";
    const std::string home = runprog::makeHome();
    {
        std::ofstream ini(home + "/OSTRA.INI");
        ini << "[Ostrapine]\nWindows=0,0,0,0\nDirectory Path=" << home << "\n";
        std::ofstream file(home + "/ostra.dr1", std::ios::binary);
        for (const DirectoryRecord& r :
             {Entry("Zed's Place", "555-0177", 8, 2), Entry("Alpha BBS", "bbs.example.org:23", 4, 0),
              Entry("Test Board", "555-0100", 7, 1), Entry("Library Line", "555-0123", 1, 0)}) {
            const DirectoryRecordBytes bytes = WriteDirectoryRecord(r);
            file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        }
    }
    const std::string log = home + "/modem.log";
    const std::string modem = std::string("exec:") + OSTRA_BINARY_DIR + "/scripted-modem --log " + Quoted(log) + " " +
        Quoted("ATDT=>~20000;\\r\\nCONNECT 2400\\r\\n") + " " + Quoted("*=>\\r\\nOK\\r\\n");
    const std::string shot = home + "/shot.png";
    runprog::Child child = runprog::start(home,
                                          {{"QT_QPA_PLATFORM", "xcb"},
                                           {"DISPLAY", x.name()},
                                           {"OSTRA_COM1", modem},
                                           {"OSTRA_SNAPSHOT", shot},
                                           {"OSTRA_SNAPSHOT_AFTER_MS", "100000"},
                                           {"OSTRA_SNAPSHOT_EVERY_MS", "200"},
                                           {"OSTRA_QUIT_AFTER_MS", "120000"}});
    const std::string found = x.xdotool("search --sync --onlyvisible --name '^Ostrapine'");
    const std::string window = found.substr(0, found.find('\n'));
    ASSERT_FALSE(window.empty());
    x.xdotool("windowfocus --sync " + window);
    auto dump = [&] { return FileText(home + "/shot.txt"); };
    // Local mode runs once the modem has answered start-up's Connect Local.
    ASSERT_TRUE(Eventually([&] { return fs::exists(log); }));

    x.xdotool("key --delay 100 alt+i");
    ASSERT_TRUE(Eventually([&] { return Line(dump(), "text=\"Directory...\"") != std::string::npos; })) << dump();
    ASSERT_TRUE(Eventually([&] { return Line(dump(), "COM1:9600,N,8,1") != std::string::npos; })) << dump();
    std::string listed = dump();
    const size_t combo = listed.find("ComboBox id=107");
    ASSERT_NE(combo, std::string::npos) << listed;
    EXPECT_NE(listed.find("items=4 current=0", combo), std::string::npos) << listed;
    const size_t alpha = listed.find("  Alpha BBS\n", combo), library = listed.find("  Library Line\n", combo);
    const size_t test = listed.find("  Test Board\n", combo), zed = listed.find("  Zed's Place\n", combo);
    EXPECT_TRUE(alpha < library && library < test && test < zed) << listed; // sorted
    EXPECT_NE(listed.find("text=\"bbs.example.org:23\""), std::string::npos) << listed;
    if (const char* keep = std::getenv("OSTRA_KEEP_SHOTS")) { // a folder to keep the picture in
        fs::create_directories(keep);
        fs::copy_file(shot, fs::path(keep) / "directory.png", fs::copy_options::overwrite_existing);
    }

    // The title list has the focus: two entries down is "Test Board"; Enter is OK.
    x.xdotool("key --delay 150 Down Down");
    ASSERT_TRUE(Eventually([&] { return dump().find("text=\"555-0100\"") != std::string::npos; })) << dump();
    x.xdotool("key --delay 100 Return");
    ASSERT_TRUE(Eventually([&] { return dump().find("text=\"Ostrapine - [Test Board]\"") != std::string::npos; }))
        << dump();

    x.xdotool("key --delay 100 alt+d");
    ASSERT_TRUE(Eventually([&] {
        const std::string d = dump();
        const size_t dial = d.find("text=\"Dial...\"");
        return dial != std::string::npos && d.find("text=\"Test Board\"", dial) != std::string::npos &&
            d.find("text=\"555-0100\"", dial) != std::string::npos;
    })) << dump();
    EXPECT_TRUE(Eventually([&] { return FileText(log).find("ATDT555-0100") != std::string::npos; })) << FileText(log);

    kill(child.pid, SIGTERM);
    runprog::wait(child, 10000);
    fs::remove_all(home);
}
