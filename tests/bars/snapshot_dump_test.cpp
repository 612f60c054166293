// The snapshot's window-tree dump lists each bar with its lamps, panes and buttons.

#include "bar_host.h"

#include "app/tool_bar.h"
#include "common/program_messages.h"
#include "platform/queue.h"
#include "platform/resources.h"
#include "platform/snapshot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The text dump is read from beside the picture, with the last four characters, ".png", swapped
// for ".txt", so the file name must keep a four-character extension. OSTRA_HOME must be set, since
// a std::string cannot be built from a null pointer.
std::string Dump() {
    const std::string png = std::string(std::getenv("OSTRA_HOME")) + "/bars.png";
    EXPECT_TRUE(plat::writeSnapshot(png.c_str()));
    std::ifstream in(png.substr(0, png.size() - 4) + ".txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SnapshotDump, ListsLampsPanesAndButtonsWithTheirCommands) {
    bartest::Host host;
    Session* s = host.session.get();
    s->statusBar = CREATESTATUSBAR(host.window);
    s->infoBar = CREATEINFOBAR(s->statusBar);
    // Pane 0 has to be inserted before a text can be shown in it.
    plat::sendMessage(s->infoBar, um::insert, 0, bartest::Pack(int(plat::kLibraryInstance), 4));
    plat::sendMessage(s->infoBar, um::showText, 0, reinterpret_cast<plat::LParam>("Stopped"));
    s->toolBar = CREATEBUTTONBAR(host.window);
    s->toolSelection.shown[kToolExit] = s->toolSelection.shown[kToolDial] = 1;
    // Slot 1 belongs to command 1584 + 1 = 1585, and the dump gives its caption as "Mylogon",
    // without the extension and with a capital.
    std::strcpy(s->scriptButtonName[1], "mylogon.osp");
    BuildToolBar(s);
    s->lightsBar = CREATELIGHTSBAR(host.window);
    SETLIGHTS(s->lightsBar, 4, 1);
    SETLIGHTS(s->lightsBar, 8, 1);
    plat::sendMessage(s->statusBar, um::showText, 0, reinterpret_cast<plat::LParam>("Dialing..."));
    const std::string dump = Dump();
    // The newline straight after TR also proves that no further lamp is listed as lit.
    EXPECT_NE(dump.find("lamps on: CD TR\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("pane 0 "), std::string::npos);
    EXPECT_NE(dump.find("text=\"Stopped\""), std::string::npos);
    EXPECT_NE(dump.find("StatusBar id=0 text=\"Dialing...\""), std::string::npos);
    // Both positions are asserted first because npos is the largest size_t: a missing dial button
    // would otherwise pass the "less than" check.
    const size_t exit = dump.find("command=1503"), dial = dump.find("command=1540");
    ASSERT_NE(exit, std::string::npos);
    ASSERT_NE(dial, std::string::npos);
    EXPECT_LT(exit, dial) << "in bar order";
    EXPECT_NE(dump.find("command=1585 caption=\"Mylogon\""), std::string::npos);
}

} // namespace
