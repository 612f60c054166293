// The clipboard against the desktop's: an X server of its own (Xvfb) and xclip as the
// other program. Text with box drawing and accented characters crosses as UTF-8 outside
// and code page 437 with CR LF inside, in blocks of exact size; the viewer chain hears of
// changes made by the other program.
#include "app/copy_commands.h"
#include "app/selection_copy.h"
#include "kit/terminal/standalone_api.h"
#include "kit/terminal/terminal_api.h"
#include "platform/clipboard.h"
#include "platform/eventwait.h"
#include "platform/memory.h"
#include "platform/messages.h"
#include "platform/mouse.h"
#include "platform/profile.h"
#include "platform/queue.h"
#include "platform/resources.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "tests/support/x_display.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

using namespace plat;

bool g_haveServer = false;

// An X server of its own for the whole run, with the toolkit pointed at it.
class XServer : public ::testing::Environment {
public:
    void SetUp() override {
        m_display = std::make_unique<XDisplay>();
        g_haveServer = m_display->ready();
        if (!g_haveServer) return;
        setenv("DISPLAY", m_display->name().c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        initToolkit();
    }
    void TearDown() override { m_display.reset(); }

private:
    std::unique_ptr<XDisplay> m_display;
};
const auto* g_environment = ::testing::AddGlobalTestEnvironment(new XServer);

// Another program copies: xclip takes the clipboard (and keeps serving it in the background).
void copyOutside(const std::string& text, const char* type = "UTF8_STRING") {
    std::string file = "/tmp/ostra-clip-" + std::to_string(getpid());
    FILE* f = std::fopen(file.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    std::system(("xclip -selection clipboard -t " + std::string(type) + " -i " + file + " >/dev/null 2>&1").c_str());
    std::remove(file.c_str());
}

// What the program gets from the clipboard: the bytes of the block and its size.
std::string programText(uint32_t* size = nullptr) {
    std::string text;
    if (!openClipboard(Hwnd::None)) {
        return "(not open)";
    }
    HGlobal block = getClipboardData(cf::text);
    if (block != HGlobal::None) {
        if (size) {
            *size = globalSize(block);
        }
        text = static_cast<const char*>(globalLock(block));
        globalUnlock(block);
    }
    closeClipboard();
    return text;
}

void putProgramText(const std::string& text, uint32_t spare = 0) {
    HGlobal block = globalAlloc(gmem::moveable | gmem::zeroInit, uint32_t(text.size() + 1 + spare));
    std::memcpy(globalLock(block), text.c_str(), text.size() + 1);
    globalUnlock(block);
    ASSERT_TRUE(openClipboard(Hwnd::None));
    ASSERT_TRUE(emptyClipboard());
    EXPECT_EQ(setClipboardData(cf::text, block), block);
    closeClipboard();
}

// Lets the toolkit answer the X server's requests while xclip reads.
std::string desktopText() {
    std::string out;
    FILE* p = popen("xclip -selection clipboard -o 2>/dev/null", "r");
    int fd = fileno(p);
    fcntl(fd, F_SETFL, O_NONBLOCK);
    uint32_t until = tickCount() + 3000;
    while (int32_t(until - tickCount()) > 0) {
        harness::pumpPending();
        processToolkitEvents(5);
        char buffer[256];
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) {
            out.append(buffer, size_t(n));
        } else if (n == 0) {
            break;
        }
    }
    pclose(p);
    return out;
}

class Clipboard : public ::testing::Test {
protected:
    void SetUp() override {
        if (!g_haveServer) {
            GTEST_SKIP() << "no X server";
        }
    }
};

// Box drawing, accents and a pound sign in code page 437: ┌─┐ é ü £ then CR LF.
const std::string kProgramText = "\xDA\xC4\xBF caf\x82 \x81 \x9C\r\nline 2";
const std::string kDesktopText = "┌─┐ café ü £\nline 2";

TEST_F(Clipboard, TextGoesOutAsUtf8) {
    putProgramText(kProgramText, 40);
    EXPECT_EQ(desktopText(), kDesktopText);
}

TEST_F(Clipboard, TextComesInAsCodePageWithExactSize) {
    copyOutside(kDesktopText);
    uint32_t size = 0;
    EXPECT_TRUE(harness::pumpUntil([] { return isClipboardFormatAvailable(cf::text); }, 3000));
    EXPECT_EQ(programText(&size), kProgramText);
    EXPECT_EQ(size, kProgramText.size() + 1) << "the text and its NUL, nothing more";
    copyOutside("snow \u2603 man");
    harness::pumpUntil([] { return programText().rfind("snow", 0) == 0; }, 3000);
    EXPECT_EQ(programText(), "snow ? man") << "a character the code page lacks";
}

TEST_F(Clipboard, ContentThatIsNotTextGivesNothing) {
    copyOutside(std::string("\x89PNG\r\n\x1a\n\0\0", 10), "image/png");
    EXPECT_TRUE(harness::pumpUntil([] { return !isClipboardFormatAvailable(cf::text); }, 3000));
    EXPECT_EQ(programText(), "");
    EXPECT_FALSE(isClipboardFormatAvailable(7777));
}

TEST_F(Clipboard, OnlyWhileOpen) {
    HGlobal block = globalAlloc(gmem::moveable, 4);
    unsigned before = globalBlockCount();
    EXPECT_EQ(setClipboardData(cf::text, block), HGlobal::None) << "not open: the block is freed";
    EXPECT_EQ(globalBlockCount(), before - 1);
    EXPECT_EQ(getClipboardData(cf::text), HGlobal::None);
    EXPECT_FALSE(emptyClipboard());
    ASSERT_TRUE(openClipboard(Hwnd::None));
    EXPECT_FALSE(openClipboard(Hwnd::None)) << "already open";
    EXPECT_TRUE(closeClipboard());
    EXPECT_FALSE(closeClipboard());
}

int g_drawn = 0;
Hwnd g_leaving = Hwnd::None;

LResult viewerProc(Hwnd hwnd, uint16_t message, WParam wParam, LParam lParam) {
    if (message == wm::drawClipboard) {
        ++g_drawn;
        return 0;
    }
    if (message == wm::changeCbChain) {
        g_leaving = Hwnd(wParam);
        return 0;
    }
    return defWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(Clipboard, TheViewerChainHearsOfChanges) {
    registerClass(WindowClass{"ClipViewer", viewerProc});
    Hwnd first = createWindow("ClipViewer", "", ws::overlapped, 0, 0, 10, 10, Hwnd::None, 0, kProgramInstance);
    Hwnd second = createWindow("ClipViewer", "", ws::overlapped, 0, 0, 10, 10, Hwnd::None, 0, kProgramInstance);
    Hwnd next = setClipboardViewer(first);
    EXPECT_EQ(g_drawn, 1) << "a new viewer is told at once";
    EXPECT_EQ(setClipboardViewer(second), first);
    harness::pumpPending();
    g_drawn = 0;
    copyOutside("from outside");
    EXPECT_TRUE(harness::pumpUntil([] { return g_drawn > 0; }, 3000)) << "the other program's copy reached the chain";
    EXPECT_TRUE(changeClipboardChain(first, Hwnd::None));
    EXPECT_EQ(g_leaving, first) << "the head hears who leaves";
    EXPECT_TRUE(changeClipboardChain(second, next));
    destroyWindow(first);
    destroyWindow(second);
}

// The terminal's commands: CP437 art in the scroll-back reaches the desktop (and a Copy To file) as UTF-8.
const std::string kArt = "\xC9\xCD\xCD\xBB\r\n\xBA\xB0\xB1\xBA\r\n\xC8\xCD\xCD\xBC\r\n";

SessionPtr TerminalWithArt() {
    StandaloneOptions options;
    options.terminalType = 0;
    options.window = true;
    SessionPtr s = OpenStandaloneTerminal(options);
    std::string session = kArt;
    for (int i = 1; i <= 30; ++i) session += "line " + std::to_string(i) + "\r\n";
    PROCESSDISPLAY(s.get(), reinterpret_cast<const uint8_t*>(session.data()), int(session.size()));
    harness::pumpPending();
    return s;
}

TEST_F(Clipboard, CopyAllPutsTheWholeBufferOnTheDesktopAsUtf8) {
    SessionPtr s = TerminalWithArt();
    CopyAll(s.get());
    std::string expected = "╔══╗\n║░▒║\n╚══╝\n";
    for (int i = 1; i <= 30; ++i) expected += "line " + std::to_string(i) + "\n";
    EXPECT_EQ(desktopText(), expected + "\n") << "the screen's last used row is empty";
}

TEST_F(Clipboard, CopyOfASelectionInTheScrollBackReachesTheDesktop) {
    SessionPtr s = TerminalWithArt();
    CALCBSOFF(s.get(), view_op::linesAbove, 20); // the art at the top of the view
    harness::pumpPending();
    auto at = [&](int row, int column) {
        return LParam(makeLong(uint16_t(column * s->charWidth + 1), uint16_t(row * s->lineHeight + 1)));
    };
    const auto select = [&] {
        postMessage(s->terminalWindow, wm::lButtonDown, mk::lButton, at(0, 1));
        postMessage(s->terminalWindow, wm::mouseMove, mk::lButton, at(2, 3));
        postMessage(s->terminalWindow, wm::lButtonUp, 0, at(2, 3));
        harness::pumpPending();
    };
    select();
    ASSERT_EQ(s->hasSelection, 1);
    CopySelection(s.get());
    EXPECT_EQ(desktopText(), "══╗\n║░▒║\n╚══");
    // Copy To of the same selection: the file gets the desktop's text, lines ending in CR LF.
    select();
    ASSERT_EQ(s->hasSelection, 1);
    const std::string file = std::string(plat::programDirectory()) + "/copied.txt";
    ASSERT_TRUE(CopySelectionTo(s.get(), file.c_str()));
    std::string written;
    if (FILE* f = std::fopen(file.c_str(), "rb")) {
        char buffer[256];
        written.assign(buffer, std::fread(buffer, 1, sizeof buffer, f));
        std::fclose(f);
    }
    EXPECT_EQ(written, std::string("══╗\r\n║░▒║\r\n╚══") + '\0');
}

} // namespace
