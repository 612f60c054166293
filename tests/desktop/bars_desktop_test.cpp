// The main window's bars on an X server of the test's own: drawn at the desktop's scale,
// clicked with xdotool as a user clicks them.

#include "tests/app/run_program.h"
#include "tests/support/desktop_program.h"
#include "tests/support/file_text.h"
#include "tests/support/loopback_listener.h"
#include "tests/support/x_display.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kWaitMs = kDesktopWaitMs;

std::string Output(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
        pclose(p);
    }
    return out;
}

// A field (" x=", " h=") of the dump's first line that names a window class.
int Field(const std::string& dump, const std::string& windowClass, const char* name) {
    const size_t line = dump.find("\n  " + windowClass + " ");
    // (the first line of a top-level window's children, "client", is found the same way)
    if (line == std::string::npos) return -1;
    const size_t at = dump.find(name, line);
    return at == std::string::npos ? -1 : std::atoi(dump.c_str() + at + std::strlen(name));
}

// The program on the display with its configuration file holding ini; its snapshot is
// rewritten every 200 ms.
class BarsProgram : public DesktopProgramBase {
public:
    using DesktopProgramBase::DesktopProgramBase;

    bool dumpShows(const std::string& text, int timeoutMs = kWaitMs) const {
        return Eventually([&] { return dump().find(text) != std::string::npos; }, timeoutMs);
    }

    // A click at (x, y) of the main window's client area: the client lies at the window's
    // foot, below the menu bar.
    void click(int x, int y) const {
        const std::string geometry = m_x.xdotool("getwindowgeometry " + m_window);
        const int height = std::stoi(geometry.substr(geometry.find('x', geometry.find("Geometry: ")) + 1));
        const int menuBar = height - Field(dump(), "client", " h=");
        m_x.xdotool("mousemove --window " + m_window + " " + std::to_string(x) + " " + std::to_string(y + menuBar) +
                    " click 1");
    }
    // The middle of the window of the dump's line that holds marker (a button's command line
    // follows its window's line; a function-key button's line names its id), in client
    // coordinates.
    struct Place {
        int x = -1, y = -1;
        bool enabled = false;
    };
    Place button(const std::string& marker) const {
        const std::string d = dump();
        size_t at = d.find(marker);
        if (at == std::string::npos) return {};
        if (marker.rfind("command=", 0) == 0) at = d.rfind("\n", d.rfind("\n", at) - 1);
        const size_t end = d.find('\n', at + 1);
        const std::string line = d.substr(at, end - at);
        auto field = [&](const std::string& text, const char* name) {
            return std::atoi(text.c_str() + text.find(name) + std::strlen(name));
        };
        // The dump places windows on the screen; the client area starts at the main window's
        // place and the client's offset in it.
        const int left = field(d, " x=") + Field(d, "client", " x="), top = field(d, " y=") + Field(d, "client", " y=");
        return {field(line, " x=") - left + field(line, " w=") / 2, field(line, " y=") - top + field(line, " h=") / 2,
                line.find(" enabled") != std::string::npos};
    }
};

#define NEED_DISPLAY(x)                                                                                                \
    if (!(x).ready()) GTEST_SKIP() << "no Xvfb or xdotool"

// The RGB pixels of a rectangle of a PNG, as ImageMagick reads it.
std::string Pixels(const std::string& png, int x, int y, int width, int height) {
    return Output("convert '" + png + "' -crop " + std::to_string(width) + "x" + std::to_string(height) + "+" +
                  std::to_string(x) + "+" + std::to_string(y) + " +repage -depth 8 rgb:-");
}

// How many 2 × 2 blocks of device pixels hold more than one colour, for the placing of the
// blocks that gives the fewest. A window drawn in the program's pixels and blown up to the
// screen has (nearly) none, however it was blown up; one drawn in the screen's pixels has
// round and slanted edges and captions with detail in every block they cross.
int MixedBlocks(const std::string& rgb, int width, int height) {
    auto at = [&](int x, int y) { return rgb.substr(size_t((y * width + x) * 3), 3); };
    int fewest = width * height;
    for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
            int mixed = 0;
            for (int y = dy; y + 1 < height; y += 2)
                for (int x = dx; x + 1 < width; x += 2) {
                    const std::string c = at(x, y);
                    if (at(x + 1, y) != c || at(x, y + 1) != c || at(x + 1, y + 1) != c) ++mixed;
                }
            fewest = std::min(fewest, mixed);
        }
    return fewest;
}

size_t Colours(const std::string& rgb) {
    std::set<std::string> colours;
    for (size_t i = 0; i + 3 <= rgb.size(); i += 3) colours.insert(rgb.substr(i, 3));
    return colours.size();
}

TEST(DesktopBars, AtTwiceTheScaleTheBarsAreDrawnInTheScreensOwnPixels) {
    XDisplay x;
    NEED_DISPLAY(x);
    if (std::system("command -v convert >/dev/null") != 0) GTEST_SKIP() << "no ImageMagick to read the picture";
    BarsProgram program(x, "[Ostrapine]\nWindows=1,1,1,0\n", {{"QT_SCALE_FACTOR", "2"}});
    ASSERT_TRUE(program.shown());
    ASSERT_TRUE(program.dumpShows("LightsBar")) << program.dump();
    std::this_thread::sleep_for(std::chrono::milliseconds(600)); // a picture of the drawn bars
    const std::string dump = program.dump();
    // The main window's client area is the picture's bottom; the dump places windows on the
    // screen, from the main window's top and the client's offset in it.
    const int clientHeight = Field(dump, "client", " h=");
    const int pictureHeight = std::atoi(Output("identify -format '%h' '" + program.shot() + "'").c_str());
    const int clientTop = pictureHeight - 2 * clientHeight;
    const int screenTop = std::atoi(dump.c_str() + dump.find(" y=") + 3) + Field(dump, "client", " y=");
    ASSERT_GT(clientHeight, 0) << dump;
    // Inside each bar, clear of the one-pixel lines the desktop draws round its windows.
    constexpr int kInset = 4;
    for (const char* bar : {"ButtonBar", "LightsBar"}) {
        SCOPED_TRACE(bar);
        const int top = clientTop + 2 * (Field(dump, bar, " y=") - screenTop + kInset);
        const int width = 2 * (Field(dump, bar, " w=") - 2 * kInset),
                  height = 2 * (Field(dump, bar, " h=") - 2 * kInset);
        ASSERT_GT(width, 0) << dump;
        const std::string rgb = Pixels(program.shot(), 2 * kInset, top, width, height);

        ASSERT_EQ(rgb.size(), size_t(width) * size_t(height) * 3);
        EXPECT_GT(MixedBlocks(rgb, width, height), 20) << "from the picture's row " << top << "\n" << dump;
        // The tool pictures and frames, drawn for this scale, keep the few colours they are
        // drawn in; pictures of the program's pixels blown up smoothly blur into many.
        if (std::strcmp(bar, "ButtonBar") == 0) EXPECT_LE(Colours(rgb), 24u);
    }
}

// Every bar shown, the function-key bar too.
constexpr const char* kAllBars = "[Ostrapine]\nWindows=1,1,1,1\n";

TEST(DesktopBars, AToolBarClickDoesWhatItsMenuItemDoesAndAGreyedOneDoesNothing) {
    XDisplay x;
    NEED_DISPLAY(x);
    BarsProgram program(x, kAllBars, {{"OSTRA_COM1", "modem"}});
    ASSERT_TRUE(program.shown());
    ASSERT_TRUE(program.dumpShows("command=1547")) << program.dump();
    ASSERT_TRUE(program.dumpShows("caret shown")) << "local mode has begun";

    // Receive File wants a connection: its button is greyed, and a click on it opens nothing.
    const BarsProgram::Place receive = program.button("command=1547");
    ASSERT_GE(receive.x, 0) << program.dump();
    EXPECT_FALSE(receive.enabled) << program.dump();
    program.click(receive.x, receive.y);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(program.dump().find("\nDialog "), std::string::npos) << program.dump();

    // Dial is usable in local mode: its button opens the Dial dialog, as Session/Dial does.
    const BarsProgram::Place dial = program.button("command=1540");
    EXPECT_TRUE(dial.enabled) << program.dump();
    program.click(dial.x, dial.y);
    EXPECT_TRUE(program.dumpShows("Dialog id=0 text=\"Dial...\"")) << program.dump();
}

TEST(DesktopBars, AFunctionKeyBarClickSendsTheKeysTextToTheFarSide) {
    XDisplay x;
    NEED_DISPLAY(x);
    const std::string got = fs::temp_directory_path() / ("ostra-funcbar-" + std::to_string(getpid()));
    std::remove(got.c_str());
    const std::string far = "exec:stty raw -echo; echo READY; exec cat > " + got;
    BarsProgram program(x, std::string(kAllBars) + "Function Keys 1-3=~f1text~,~~,~~\n", {{"OSTRA_COM1", far}});
    ASSERT_TRUE(program.shown());
    ASSERT_TRUE(program.dumpShows("READY")) << program.dump();
    const BarsProgram::Place f1 = program.button("Button id=1225 ");
    const BarsProgram::Place f2 = program.button("Button id=1226 ");
    ASSERT_GE(f1.x, 0) << program.dump();
    EXPECT_TRUE(f1.enabled) << program.dump();
    EXPECT_FALSE(f2.enabled) << "a key without a text has a greyed button";
    program.click(f2.x, f2.y);
    program.click(f1.x, f1.y);
    EXPECT_TRUE(Eventually([&] { return FileText(got) == "f1text"; }, 10000)) << FileText(got);
    std::remove(got.c_str());
}

// A host on a loopback port that sends a file and then holds the line; a child process.
class ArtHost {
public:
    explicit ArtHost(const std::string& file) {
        const int listener = ListenOnLoopback(m_port, 1);
        m_pid = fork();
        if (m_pid == 0) {
            alarm(120);
            const int peer = accept(listener, nullptr, nullptr);
            const std::string art = FileText(file);
            if (write(peer, art.data(), art.size()) < 0) _exit(1);
            char c;
            while (read(peer, &c, 1) == 1) {}
            _exit(0);
        }
        close(listener);
    }
    ~ArtHost() {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
    int port() const { return m_port; }

private:
    int m_port = 0;
    pid_t m_pid = -1;
};

// The whole window as a person sees it: every bar, the built-in modem connected to a host
// that shows colour art. The bars stand one below the other, each on the last one's edge,
// the terminal between them and the status bar, which ends the client area.
TEST(DesktopBars, EveryBarShownAroundAConnectedSessionStandsInItsPlace) {
    XDisplay x;
    NEED_DISPLAY(x);
    ArtHost host(std::string(OSTRA_FIXTURE_DIR) + "/ansi/bbs_menu.ans");
    const std::string ini = std::string(kAllBars) + "Session=~Art Host~,~127.0.0.1:" + std::to_string(host.port()) +
        "~,0,~~,1,0,0,1,0\nTerminal=0,~Terminal~,5,0,250,25,80,16777215,0,0,0,1,1,0,0\n"
        "Tools=1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1\nScripts 1-5=~logon.osp~,~upload.osp~,~~,~~,~~\n"
        "Function Keys 1-3=~f1text~,~hello~,~~\nCarrierType=1\n";
    BarsProgram program(x, ini, {{"OSTRA_COM1", "modem"}, {"OSTRA_MODEM_PROTOCOL", "raw"}});
    ASSERT_TRUE(program.shown());
    ASSERT_TRUE(program.dumpShows("caret shown")) << "local mode has begun";
    x.xdotool("key --delay 100 alt+d");
    ASSERT_TRUE(program.dumpShows("Dialog id=0 text=\"Dial...\"")) << program.dump();
    x.xdotool("key Return");
    ASSERT_TRUE(program.dumpShows("O S T R A P I N E")) << program.dump();
    ASSERT_TRUE(program.dumpShows("Select:")) << program.dump();
    ASSERT_TRUE(program.dumpShows("lamps on: HS CD OH")) << program.dump();

    const std::string dump = program.dump();
    const char* order[] = {"ButtonBar", "FuncBar", "LightsBar", "TxtWindow", "StatusBar"};
    // The dump places windows on the screen: the client area's top is the main window's top
    // and the client's offset in it.
    const int clientTop = std::atoi(dump.c_str() + dump.find(" y=") + 3) + Field(dump, "client", " y=");
    int edge = clientTop - 1;
    for (const char* bar : order) {
        SCOPED_TRACE(bar);
        EXPECT_NE(dump.find("\n  " + std::string(bar) + " id=0 text=\""), std::string::npos);
        EXPECT_EQ(Field(dump, bar, " y="), edge) << dump;
        EXPECT_EQ(Field(dump, bar, " w="), Field(dump, "client", " w=") + 2) << dump;
        edge = Field(dump, bar, " y=") + Field(dump, bar, " h=") - 1;
    }
    EXPECT_EQ(edge, clientTop + Field(dump, "client", " h=")) << "the status bar ends the client area";
    EXPECT_NE(dump.find("InfoBar id=0 text=\"\" x="), std::string::npos);
    EXPECT_NE(dump.find(" visible", dump.find("InfoBar")), std::string::npos);
    EXPECT_LT(dump.find(" visible", dump.find("InfoBar")), dump.find('\n', dump.find("InfoBar")))
        << "the panes are back once the dial is done";
}

} // namespace
