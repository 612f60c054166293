// The real program on an X server of its own, driven as a user drives it: xdotool types on
// the keyboard and drags the mouse, and the program's snapshot (rewritten every 200 ms)
// shows the terminal's screen, its view, its selection and its caret.

#include "tests/app/run_program.h"
#include "tests/support/desktop_program.h"
#include "tests/support/file_text.h"
#include "tests/support/loopback_listener.h"
#include "tests/support/x_display.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

constexpr int kWaitMs = kDesktopWaitMs;

// The program in local mode on the display, its configuration file holding ini.
class DesktopProgram : public DesktopProgramBase {
public:
    using DesktopProgramBase::DesktopProgramBase;

    // The dump's lines below the terminal window's line: the screen, cursor, view, selection, caret.
    std::string terminal() const {
        const std::string dump = FileText(m_home + "/shot.txt");
        const size_t at = dump.find("TxtWindow");
        return at == std::string::npos ? "" : dump.substr(dump.find('\n', at) + 1);
    }
    bool shows(const std::string& text, int timeoutMs = kWaitMs) const {
        return Eventually([&] { return terminal().find(text) != std::string::npos; }, timeoutMs);
    }
    // Local mode has begun once the modem answers: start-up's calibration comes first.
    bool modemAnswers() const {
        for (int attempt = 0; attempt < 10; ++attempt) {
            type("AT");
            key("Return");
            if (shows("OK", 2000)) return true;
        }
        return false;
    }
    // The number after word on the dump's line that starts with it; -1 when there is none.
    int number(const std::string& word, int index = 0) const {
        std::istringstream lines(terminal());
        for (std::string line; std::getline(lines, line);)
            if (line.rfind(word + " ", 0) == 0) {
                std::istringstream values(line.substr(word.size() + 1));
                std::string value;
                for (int i = 0; i <= index && values >> value;) {
                    if (value == "shown" || value == "hidden" || value == "size" || value == "cell") continue;
                    if (i++ == index) return std::atoi(value.c_str());
                }
            }
        return -1;
    }
    void type(const std::string& text) const { m_x.xdotool("type --delay 40 '" + text + "'"); }
    void key(const std::string& keys) const { m_x.xdotool("key --delay 60 " + keys); }
};

// A test host on a loopback port: it sends its banner, then keeps every byte it receives in
// a file. It runs as a child process and ends with the connection.
class TestHost {
public:
    TestHost(const std::string& banner, std::string file) : m_file(std::move(file)) {
        const int listener = ListenOnLoopback(m_port, 1);
        m_pid = fork();
        if (m_pid == 0) {
            alarm(120);
            const int peer = accept(listener, nullptr, nullptr);
            if (write(peer, banner.data(), banner.size()) < 0) _exit(1);
            FILE* out = std::fopen(m_file.c_str(), "wb");
            char c;
            while (read(peer, &c, 1) == 1) {
                std::fputc(c, out);
                std::fflush(out);
            }
            _exit(0);
        }
        close(listener);
    }
    ~TestHost() {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
    int port() const { return m_port; }
    std::string received() const { return FileText(m_file); }

private:
    std::string m_file;
    int m_port = 0;
    pid_t m_pid = -1;
};

// The terminal line of the configuration: type, font, size, caret, buffer lines, rows, columns...
// The terminal's settings, with every bar hidden so the terminal fills the client area
// and the tests' mouse positions are the terminal's.
std::string TerminalIni(int type, int caret = 0) {
    return "[Ostrapine]\nWindows=0,0,0,0\nTerminal=" + std::to_string(type) + ",~Terminal~,2," + std::to_string(caret) +
        ",250,25,80,16777215,0,0,0,1,1,0,0\n";
}

#define NEED_DISPLAY(x)                                                                                                \
    if (!(x).ready()) GTEST_SKIP() << "no Xvfb or xdotool"

// The caret's shapes: a block fills the cell, an underline is as wide as the cell and
// lies at its foot, a bar is as high as the cell.
struct CaretCase {
    const char* name;
    int type;
    bool cellWide, cellHigh;
};

TEST(Desktop, AtzOnTheBuiltInModemAnswersOkAndTheCaretSitsOnTheCursorInItsShape) {
    XDisplay x;
    NEED_DISPLAY(x);
    const CaretCase cases[] = {{"block", 0, true, true}, {"underline", 1, true, false}, {"bar", 2, false, true}};
    for (const CaretCase& c : cases) {
        SCOPED_TRACE(c.name);
        DesktopProgram program(x, TerminalIni(0, c.type), {{"OSTRA_COM1", "modem"}});
        ASSERT_TRUE(program.shown());
        ASSERT_TRUE(program.modemAnswers()) << program.terminal();
        program.type("ATZ");
        program.key("Return");
        ASSERT_TRUE(program.shows("ATZ")) << program.terminal();
        EXPECT_TRUE(Eventually([&] {
            const std::string screen = program.terminal();
            const size_t atz = screen.find("ATZ");
            return atz != std::string::npos && screen.find("\nOK ", atz) != std::string::npos;
        })) << program.terminal();

        // The caret's left edge is the middle of the cursor's cell (its top, or its foot for
        // the underline).
        ASSERT_TRUE(program.shows("caret shown")) << program.terminal();
        const int row = program.number("cursor", 0), column = program.number("cursor", 1);
        const int cellWidth = program.number("caret", 4), cellHeight = program.number("caret", 5);
        const int width = program.number("caret", 2), height = program.number("caret", 3);
        EXPECT_EQ(program.number("caret", 0), column * cellWidth - cellWidth / 2) << program.terminal();
        const int top = (row - 1) * cellHeight;
        if (c.cellHigh)
            EXPECT_EQ(program.number("caret", 1), top) << program.terminal();
        else
            EXPECT_GT(program.number("caret", 1), top + cellHeight / 2) << program.terminal();
        EXPECT_EQ(width == cellWidth, c.cellWide) << program.terminal();
        EXPECT_EQ(height == cellHeight, c.cellHigh) << program.terminal();
        EXPECT_GT(width, 0);
        EXPECT_GT(height, 0);
    }
}

TEST(Desktop, ADialShowsTheHostsBannerAndWhatIsTypedReachesItByteForByte) {
    XDisplay x;
    NEED_DISPLAY(x);
    const std::string got = fs::temp_directory_path() / ("ostra-host-" + std::to_string(getpid()));
    TestHost host("Welcome to the test host\r\nlogin: ", got);
    DesktopProgram program(x, TerminalIni(0), {{"OSTRA_COM1", "modem"}, {"OSTRA_MODEM_PROTOCOL", "raw"}});
    ASSERT_TRUE(program.shown());
    ASSERT_TRUE(program.modemAnswers()) << program.terminal();
    program.type("ATDT127.0.0.1:" + std::to_string(host.port()));
    program.key("Return");
    ASSERT_TRUE(program.shows("Welcome to the test host")) << program.terminal();
    program.type("guest 1+2=3 ~!");
    program.key("Return");
    EXPECT_TRUE(Eventually([&] { return host.received() == "guest 1+2=3 ~!\r"; })) << host.received();
    std::remove(got.c_str());
}

struct KeysCase {
    const char* name;
    int type;
    const char* expected; // what the far side reads for Up, Down, F1
};

TEST(Desktop, CursorAndFunctionKeysReachTheFarSideAsTheTerminalTypesSequences) {
    XDisplay x;
    NEED_DISPLAY(x);
    const KeysCase cases[] = {
        {"ANSI: cursor keys, then F1's text", 0, "\033[A\033[Bf1text"},
        {"VT100: cursor keys, then F1's sequence", 1, "\033[A\033[B\033OP"},
    };
    for (const KeysCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string got = fs::temp_directory_path() / ("ostra-keys-" + std::to_string(getpid()));
        std::remove(got.c_str());
        const std::string far = "exec:stty raw -echo; echo READY; exec cat > " + got;
        DesktopProgram program(x, TerminalIni(c.type) + "Function Keys 1-3=~f1text~,~~,~~\n", {{"OSTRA_COM1", far}});
        ASSERT_TRUE(program.shown());
        ASSERT_TRUE(program.shows("READY")) << program.terminal();
        program.key("Scroll_Lock Up Down F1 Scroll_Lock");
        EXPECT_TRUE(Eventually([&] { return FileText(got) == c.expected; }, 10000)) << FileText(got);
        std::remove(got.c_str());
    }
}

// The numbers of the "selected" lines of the dump: left top right bottom.
std::vector<std::vector<int>> Selected(const std::string& terminal) {
    std::vector<std::vector<int>> rects;
    std::istringstream lines(terminal);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("selected ", 0) == 0) {
            std::istringstream numbers(line.substr(9));
            std::vector<int> r(4);
            numbers >> r[0] >> r[1] >> r[2] >> r[3];
            rects.push_back(r);
        }
    return rects;
}

// Where the terminal window's pixels start in the snapshot's picture, pictureHeight high:
// the main window's client area is the picture's bottom (above it the caption and the menu
// bar), and the terminal window reaches 2 pixels above it with a height of the client's + 3.
struct TerminalPlace {
    int x, y;
};
TerminalPlace PlaceOf(const std::string& dump, int pictureHeight) {
    auto field = [&](size_t from, const char* name) {
        return std::atoi(dump.c_str() + dump.find(name, from) + std::strlen(name));
    };
    const size_t terminal = dump.find("TxtWindow");
    const int clientHeight = field(terminal, " h=") - 3;
    return {field(terminal, " x="), pictureHeight - clientHeight + field(terminal, " y=")};
}

std::string Output(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[64];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
        pclose(p);
    }
    return out;
}

int PictureHeight(const std::string& png) { return std::atoi(Output("identify -format '%h' '" + png + "'").c_str()); }

// The mean brightness (0 to 1) of a rectangle of the picture, as ImageMagick reads it.
double MeanBrightness(const std::string& png, int x, int y, int width, int height) {
    const std::string out =
        Output("convert '" + png + "' -crop " + std::to_string(width) + "x" + std::to_string(height) + "+" +
               std::to_string(x) + "+" + std::to_string(y) + " +repage -colorspace Gray -format '%[fx:mean]' info:");
    return out.empty() ? -1 : std::atof(out.c_str());
}

TEST(Desktop, PageUpTheScrollBarAndADragIntoTheScrollBack) {
    XDisplay x;
    NEED_DISPLAY(x);
    const std::string far =
        "exec:stty raw -echo; for i in $(seq 1 120); do printf \"line %d of the far side\\r\\n\" $i; done; "
        "echo READY; exec cat > /dev/null";
    DesktopProgram program(x, TerminalIni(0, 0), {{"OSTRA_COM1", far}});
    ASSERT_TRUE(program.shown());
    ASSERT_TRUE(program.shows("READY")) << program.terminal();
    EXPECT_TRUE(program.shows("view 0 lines back"));
    program.key("Prior");
    ASSERT_TRUE(Eventually([&] { return program.number("view") > 0; })) << program.terminal();
    const int back = program.number("view");
    EXPECT_TRUE(program.shows("caret hidden")) << "the caret stays with the cursor, off the view";

    // A click on the vertical scroll bar's lower arrow moves the view a line down.
    const std::string geometry = x.xdotool("getwindowgeometry " + program.window());
    const size_t at = geometry.find("Geometry: ");
    const int width = std::stoi(geometry.substr(at + 10));
    const int height = std::stoi(geometry.substr(geometry.find('x', at) + 1));
    x.xdotool("mousemove --window " + program.window() + " " + std::to_string(width - 8) + " " +
              std::to_string(height - 28) + " click 1");
    EXPECT_TRUE(Eventually([&] { return program.number("view") == back - 1; })) << program.terminal();

    // A drag from the third row to the sixth, in the scroll-back.
    const std::string from = std::to_string(40) + " " + std::to_string(60);
    const std::string to = std::to_string(200) + " " + std::to_string(130);
    x.xdotool("mousemove --window " + program.window() + " " + from + " mousedown 1");
    x.xdotool("mousemove --window " + program.window() + " 120 100");
    x.xdotool("mousemove --window " + program.window() + " " + to + " mouseup 1");
    ASSERT_TRUE(Eventually([&] { return Selected(program.terminal()).size() >= 3; })) << program.terminal();

    // In the picture the selected rows are inverted (light on the dark screen); rows below stay dark.
    if (std::system("command -v convert >/dev/null") != 0) GTEST_SKIP() << "no ImageMagick to read the picture";
    std::this_thread::sleep_for(std::chrono::milliseconds(600)); // a picture taken after the drag
    const std::vector<int> middle = Selected(program.terminal())[1];
    const std::string dump = FileText(program.home() + "/shot.txt");
    const TerminalPlace place = PlaceOf(dump, PictureHeight(program.shot()));
    const int x0 = place.x + middle[0] + 2, y0 = place.y + middle[1] + 2;
    const int w = middle[2] - middle[0] - 4, h = middle[3] - middle[1] - 4;
    const double selected = MeanBrightness(program.shot(), x0, y0, w, h);
    const double below = MeanBrightness(program.shot(), x0, y0 + 8 * (middle[3] - middle[1]), w, h);
    EXPECT_GT(selected, 0.5) << dump;
    EXPECT_LT(below, 0.5) << dump;
}

} // namespace
