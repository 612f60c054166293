// A flood on the port is drawn at most once a frame while it lasts; once it ends the window
// shows exactly what a repaint from the stores shows.

#include "local_mode.h"

#include "kit/terminal/standalone_api.h"
#include "platform/eventwait.h"
#include "platform/paint.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

using namespace plat;

namespace {

std::string Screen(Session* s) { return ScreenText(s, false, ScreenTextKind::Characters); }

harness::Image Shown(Session* s) {
    processToolkitEvents(0);
    return harness::grabWindow(s->terminalWindow);
}

harness::Image Repainted(Session* s) {
    invalidateRect(s->terminalWindow, nullptr, false);
    updateWindow(s->terminalWindow);
    return Shown(s);
}

// Two megabytes of numbered lines in changing colours, then the end mark.
std::string WriteFlood() {
    const std::string path = std::string(programDirectory()) + "/flood.txt";
    std::ofstream out(path, std::ios::binary);
    for (int line = 0; out.tellp() < 2 << 20; ++line)
        out << "\x1b[3" << line % 8 << "mflood line " << line << " \x1b[0mof the text that keeps coming\r\n";
    out << "FLOOD-END";
    return path;
}

TEST(FloodDrawing, AfterAFloodTheWindowShowsWhatARepaintShows) {
    const std::string far = "exec:stty raw -echo; cat " + WriteFlood() + "; exec sleep 30";
    setenv("OSTRA_COM1", far.c_str(), 1);
    InProcessProgram program;
    ASSERT_TRUE(program.started());
    Session* s = program.session();
    const bool ended = localmode::runUntil(
        program, [&] { return Screen(s).find("FLOOD-END") != std::string::npos; }, 60000);
    ASSERT_TRUE(ended) << Screen(s);
    const harness::Image live = Shown(s);
    const harness::Image repainted = Repainted(s);
    EXPECT_EQ(live.width, repainted.width);
    EXPECT_TRUE(live.pixels == repainted.pixels) << "the end of the flood was left undrawn";
}

} // namespace
