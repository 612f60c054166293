// The Print command's ranges on the PDF printer, read back with pdftotext: the entire buffer
// (scroll-back from its oldest line, then the screen's used rows) over two pages, the screen
// as the view shows it, and the selected text.
#include "app/print_range.h"
#include "kit/terminal/standalone_api.h"
#include "kit/terminal/terminal_api.h"
#include "platform/eventwait.h"
#include "platform/keyboard.h"
#include "platform/messages.h"
#include "platform/profile.h"
#include "platform/queue.h"
#include "platform/timer.h"
#include "tests/support/file_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class PrintRangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::initToolkit();
        StandaloneOptions options;
        options.terminalType = 0;
        options.window = true;
        s = OpenStandaloneTerminal(options);
        std::snprintf(s->printerName, sizeof s->printerName, "Print to PDF");
        std::snprintf(s->printerDriver, sizeof s->printerDriver, "PDF.DRV");
        std::snprintf(s->printerPort, sizeof s->printerPort, "FILE:");
    }
    // The session's title names the document; its PDF is not there yet.
    fs::path document(const char* title) {
        std::snprintf(s->currentEntry.title, sizeof s->currentEntry.title, "%s", title);
        fs::path pdf = fs::path(plat::programDirectory()) / (std::string(title) + ".pdf");
        fs::remove(pdf);
        return pdf;
    }
    void feed(const std::string& bytes) {
        PROCESSDISPLAY(s.get(), reinterpret_cast<const uint8_t*>(bytes.data()), int(bytes.size()));
    }
    SessionPtr s;
};

std::string PdfText(const fs::path& pdf) {
    const fs::path text = fs::path(pdf).replace_extension(".txt");
    EXPECT_EQ(std::system(("pdftotext -layout '" + pdf.string() + "' '" + text.string() + "'").c_str()), 0);
    return FileText(text);
}

// The printed lines, blank ones and page breaks left out.
std::vector<std::string> PrintedLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        line.erase(std::remove(line.begin(), line.end(), '\f'), line.end());
        while (!line.empty() && line.back() == ' ') line.pop_back();
        if (!line.empty()) lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

TEST_F(PrintRangeTest, TheEntireBufferPrintsOldestFirstOverTwoPages) {
    const fs::path pdf = document("Whole buffer");
    std::string session = "\x1b[H\xC9\xCD\xCD\xBB box\r\n";
    std::vector<std::string> expected = {"╔══╗ box"};
    for (int i = 1; i <= 80; ++i) {
        session += "row " + std::to_string(i) + "\r\n";
        expected.push_back("row " + std::to_string(i));
    }
    session += "last";
    expected.push_back("last");
    feed(session);
    ASSERT_GT(s->scrollbackCount, 50) << "most of it is in the scroll-back";
    s->printRange = kRangeBuffer;
    EXPECT_EQ(PrintRange(s.get(), ""), 0);
    EXPECT_EQ(s->printDC, plat::HDc::None);
    EXPECT_EQ(s->commandBusy, 0);
    const std::string text = PdfText(pdf);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 2) << text;
    EXPECT_EQ(PrintedLines(text), expected);
}

// Pixels of page 1 (rendered by pdftoppm at 40 dots an inch) that are near a colour.
int PixelsNear(const fs::path& pdf, int r, int g, int b) {
    const fs::path stem = fs::path(pdf).replace_extension("");
    const std::string command = "pdftoppm -r 40 -f 1 -l 1 -singlefile '" + pdf.string() + "' '" + stem.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    const std::string image = FileText(stem.string() + ".ppm");
    // P6 header: magic, width, height, maximum, each followed by one blank.
    size_t at = 0;
    for (int fields = 0; fields < 4; ++fields) at = image.find_first_of(" \n", image.find_first_not_of(" \n", at)) + 1;
    int near = 0;
    for (size_t i = at; i + 2 < image.size(); i += 3) {
        const auto c = [&](size_t k) { return int(static_cast<unsigned char>(image[i + k])); };
        if (std::abs(c(0) - r) < 60 && std::abs(c(1) - g) < 60 && std::abs(c(2) - b) < 60) ++near;
    }
    return near;
}

TEST_F(PrintRangeTest, ColoursPrintAsOnTheScreenAndTheDefaultTextPrintsBlack) {
    const fs::path pdf = document("Colours");
    feed(FileText(fs::path(OSTRA_FIXTURE_DIR) / "capture" / "session.ans"));
    feed("\x1b[0m\r\nplain default text on the paper");
    s->printRange = kRangeBuffer;
    ASSERT_EQ(PrintRange(s.get(), ""), 0);
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("Welcome to the BBS"), std::string::npos) << text;
    EXPECT_NE(text.find("plain default text on the paper"), std::string::npos);
    EXPECT_GT(PixelsNear(pdf, 0, 0, 128), 50) << "the box's blue background";
    EXPECT_GT(PixelsNear(pdf, 0, 0, 0), 50) << "the default text in black";
}

TEST_F(PrintRangeTest, TheScreenPrintsAsTheViewShowsItAndTheSelectionAsTaken) {
    std::string session;
    for (int i = 1; i <= 40; ++i) session += "row " + std::to_string(i) + "\r\n";
    feed(session);
    // The live view's top row holds row 18 (rows 18..40 and the empty row below them); ten
    // lines above it the view starts at row 8.
    CALCBSOFF(s.get(), view_op::linesAbove, 10);
    std::vector<std::string> expected;
    for (int i = 8; i < 8 + s->visibleRows; ++i) expected.push_back("row " + std::to_string(i));
    struct Case {
        const char* title;
        int16_t range;
        std::string selection;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"Screen shown", kRangeScreen, "", expected},
        {"Selection", kRangeSelection, "ow 3\r\nrow 4\r\n\r\nro", {"ow 3", "row 4", "ro"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const fs::path pdf = document(c.title);
        s->printRange = c.range;
        EXPECT_EQ(PrintRange(s.get(), c.selection), 0);
        EXPECT_EQ(PrintedLines(PdfText(pdf)), c.lines);
    }
}

// A selection of CP437 box art prints as its text: pdftotext reads the box characters back.
TEST_F(PrintRangeTest, ASelectionOfBoxArtPrintsAsItsText) {
    std::string session = "\xC9\xCD\xCD\xCD\xCD\xBB\r\n\xBA ok \xBA\r\n\xC8\xCD\xCD\xCD\xCD\xBC\r\n";
    for (int i = 1; i <= 40; ++i) session += "row " + std::to_string(i) + "\r\n";
    feed(session);
    const fs::path pdf = document("Box art");
    s->printRange = kRangeSelection;
    const std::string selection = "\xC9\xCD\xCD\xCD\xCD\xBB\r\n\xBA ok \xBA\r\n\xC8\xCD\xCD\xCD\xCD\xBC";
    EXPECT_EQ(PrintRange(s.get(), selection), 0);
    EXPECT_EQ(PrintedLines(PdfText(pdf)), (std::vector<std::string>{"╔════╗", "║ ok ║", "╚════╝"}));
}

TEST_F(PrintRangeTest, EscapeStopsAfterTheCurrentLineAndTheLinesPrintedAreKept) {
    const fs::path pdf = document("Escaped");
    feed("one\r\ntwo\r\nthree");
    plat::postMessage(s->terminalWindow, plat::wm::keyDown, plat::vk::escape, 1);
    s->printRange = kRangeBuffer;
    EXPECT_EQ(PrintRange(s.get(), ""), 22010);
    EXPECT_EQ(s->printPending, 0);
    EXPECT_EQ(PrintedLines(PdfText(pdf)), std::vector<std::string>{"one"});
}

TEST_F(PrintRangeTest, ARangeWithNothingInItMakesNoDocument) {
    struct Case {
        const char* title;
        int16_t range;
    };
    for (const Case& c : {Case{"Range none", 0}, Case{"Range four", 4}, Case{"Empty selection", kRangeSelection}}) {
        SCOPED_TRACE(c.title);
        const fs::path pdf = document(c.title);
        s->printRange = c.range;
        EXPECT_EQ(PrintRange(s.get(), ""), 0);
        EXPECT_FALSE(fs::exists(pdf));
        EXPECT_EQ(s->printDC, plat::HDc::None);
    }
}

TEST_F(PrintRangeTest, APrinterThatIsGoneIsReportedAndNothingIsLeftOpen) {
    std::snprintf(s->printerName, sizeof s->printerName, "Vanished printer");
    std::snprintf(s->printerDriver, sizeof s->printerDriver, "QPRINT.DRV");
    s->printRange = kRangeBuffer;
    EXPECT_EQ(PrintRange(s.get(), ""), 22001);
    EXPECT_EQ(s->printDC, plat::HDc::None);
    EXPECT_EQ(s->commandBusy, 0);
}

// The PDF printer's file taken away while the job runs stands for a printer that vanishes:
// the job ends with the print system's cancel, and nothing is left open.
fs::path g_vanishing;

void TakeThePrinterAway(plat::Hwnd, uint16_t, unsigned id, uint32_t) {
    if (!fs::exists(g_vanishing)) return;
    fs::remove(g_vanishing);
    plat::killTimer(plat::Hwnd::None, id);
}

TEST_F(PrintRangeTest, APrinterThatVanishesMidJobEndsItWithAWordAndNothingOpen) {
    std::string session;
    for (int i = 1; i <= 1500; ++i) session += "line " + std::to_string(i) + "\r\n";
    feed(session);
    g_vanishing = document("Vanishing");
    plat::setTimer(plat::Hwnd::None, 4343, 1, TakeThePrinterAway);
    s->printRange = kRangeBuffer;
    EXPECT_EQ(PrintRange(s.get(), ""), 22007);
    plat::killTimer(plat::Hwnd::None, 4343);
    EXPECT_EQ(s->printDC, plat::HDc::None);
    EXPECT_EQ(s->commandBusy, 0);
    EXPECT_FALSE(fs::exists(g_vanishing));
    // The next job starts afresh.
    const fs::path again = document("Again");
    feed("one more\r\n");
    s->printRange = kRangeScreen;
    EXPECT_EQ(PrintRange(s.get(), ""), 0);
    EXPECT_TRUE(fs::exists(again));
}

// A document that cannot start (its folder is a plain file for the moment) leaves no job
// behind: the next print starts afresh instead of finding the old job's handle.
TEST_F(PrintRangeTest, ADocumentThatCannotStartBlocksNoLaterPrint) {
    feed("some text\r\n");
    const fs::path home = plat::programDirectory(), away = home.string() + "-away";
    const fs::path pdf = document("Started later");
    fs::rename(home, away);
    { std::ofstream(home) << "not a folder"; }
    s->printRange = kRangeScreen;
    const int16_t failed = PrintRange(s.get(), "");
    fs::remove(home);
    fs::rename(away, home);
    EXPECT_EQ(failed, 22008);
    EXPECT_EQ(s->printDC, plat::HDc::None);
    EXPECT_EQ(PrintRange(s.get(), ""), 0) << "not \"Print Handle Already Exists\"";
    EXPECT_TRUE(fs::exists(pdf));
}

} // namespace
