// Line printing through PRINTSUPPORT onto the PDF printer, read back with pdftotext: the
// page layout, the text as printed (box drawing included) and the job's failures.
#include "kit/services/services_api.h"
#include "platform/eventwait.h"
#include "platform/profile.h"
#include "tests/support/file_text.h"
#include "tests/support/zeroed_session.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Each test works on a zeroed session that already names the PDF printer. It starts a job, sends
// lines and ends the job, and the session's own fields show what happened on the way.
class PrintSupport : public ::testing::Test {
protected:
    void SetUp() override {
        plat::initToolkit();
        s = session.get();
        std::snprintf(s->printerName, sizeof s->printerName, "Print to PDF");
        std::snprintf(s->printerDriver, sizeof s->printerDriver, "PDF.DRV");
        std::snprintf(s->printerPort, sizeof s->printerPort, "FILE:");
    }
    void TearDown() override {
        // A failed ASSERT leaves the test with its job still open, so that job is abandoned here
        // by the argument 1. A test that ended its job has printDC back at None and needs no
        // second end.
        if (s->printDC != plat::HDc::None) PRINTSUPPORT(print_op::end, s, 1, nullptr);
    }
    // A document name of this test's own, its PDF not there yet.
    fs::path document(const char* name) {
        // The job's name also names the PDF, so it has to be set before the start. Removing an old
        // file first means a later check sees only what this run wrote.
        std::snprintf(s->printDocName, sizeof s->printDocName, "%s", name);
        fs::path pdf = fs::path(plat::programDirectory()) / (std::string(name) + ".pdf");
        fs::remove(pdf);
        return pdf;
    }
    // The length goes along with the text, so an empty string is sent as length 0 and still takes
    // up a line of the page.
    int16_t line(const std::string& text) { return PRINTSUPPORT(print_op::line, s, int16_t(text.size()), text.data()); }

    std::unique_ptr<Session> session = ZeroedSession();
    Session* s = nullptr;
};

// The text of the PDF's pages as pdftotext reads it, pages ending in a form feed.
std::string PdfText(const fs::path& pdf) {
    // The extension is changed on a copy, so the text lands beside the PDF and the caller's path
    // stays as it was. The quotes in the command are needed because the document names contain
    // blanks.
    const fs::path text = fs::path(pdf).replace_extension(".txt");
    const std::string command = "pdftotext -layout '" + pdf.string() + "' '" + text.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return FileText(text);
}

int Pages(const std::string& text) { return int(std::count(text.begin(), text.end(), '\f')); }

TEST_F(PrintSupport, TheBufferPrintsOnTwoPagesAsText) {
    const fs::path pdf = document("Buffer two pages");
    ASSERT_EQ(PRINTSUPPORT(print_op::start, s, 0, nullptr), 0);
    EXPECT_STREQ(s->printerDriver, "PDF") << "the driver's name is cut at its dot";
    ASSERT_GT(s->linesPerPage, 20);
    ASSERT_GT(s->charsPerLine, 60);
    const int perPage = s->linesPerPage - 2;
    // The bytes are code page 437 box and shade characters, and they must come back from the PDF
    // as the matching Unicode ones.
    EXPECT_EQ(line("\xC9\xCD\xCD\xCD\xBB Ostrapine \xB0\xB1\xB2"), 0);
    for (int i = 2; i <= perPage + 5; ++i) EXPECT_EQ(line("Line " + std::to_string(i)), 0);
    EXPECT_EQ(s->pageNumber, 2);
    EXPECT_EQ(PRINTSUPPORT(print_op::end, s, 0, nullptr), 0);
    EXPECT_EQ(s->printDC, plat::HDc::None);

    const std::string text = PdfText(pdf);
    EXPECT_EQ(Pages(text), 2) << text;
    EXPECT_NE(text.find("╔═══╗ Ostrapine ░▒▓"), std::string::npos) << text;
    const size_t pageBreak = text.find('\f');
    // The newline ends the number, so a longer number that begins with the same digits cannot
    // match. A text that is missing gives npos, which also fails the comparison with the page
    // break.
    const std::string lastOnFirst = "Line " + std::to_string(perPage) + "\n";
    const std::string firstOnSecond = "Line " + std::to_string(perPage + 1) + "\n";
    EXPECT_LT(text.find(lastOnFirst), pageBreak);
    EXPECT_GT(text.find(firstOnSecond), pageBreak);
    EXPECT_NE(text.find("Line " + std::to_string(perPage + 5)), std::string::npos);
}

TEST_F(PrintSupport, AFullLastPageSendsNoEmptyPageAndLongLinesAreCut) {
    const fs::path pdf = document("Full page");
    ASSERT_EQ(PRINTSUPPORT(print_op::start, s, 0, nullptr), 0);
    // At 80 characters per line this sends 120 W and then TAIL. The PDF must hold 80 W in a row
    // but not 81, and no TAIL on a following line either.
    const std::string wide(size_t(s->charsPerLine) + 40, 'W');
    EXPECT_EQ(line(wide + "TAIL"), 0);
    // The wide line was the first, so counting from 2 fills the page exactly. The end then finds
    // nothing new to print and must not add a page.
    for (int i = 2; i <= s->linesPerPage - 2; ++i) EXPECT_EQ(line(""), 0);
    EXPECT_EQ(s->pageLine, 3) << "the page was full and went out";
    EXPECT_EQ(PRINTSUPPORT(print_op::end, s, 0, nullptr), 0);
    const std::string text = PdfText(pdf);
    EXPECT_EQ(Pages(text), 1);
    EXPECT_NE(text.find(std::string(size_t(s->charsPerLine), 'W')), std::string::npos);
    EXPECT_EQ(text.find(std::string(size_t(s->charsPerLine) + 1, 'W')), std::string::npos) << "cut, not wrapped";
    EXPECT_EQ(text.find("TAIL"), std::string::npos);
}

TEST_F(PrintSupport, OneJobAtATimeAndNoneWithoutAStart) {
    struct Case {
        int16_t operation;
        int16_t expected;
    };
    // No job has been started yet, so both operations are refused with the same number.
    for (const Case& c : {Case{print_op::line, 22003}, Case{print_op::end, 22003}}) {
        SCOPED_TRACE(c.operation);
        EXPECT_EQ(PRINTSUPPORT(c.operation, s, 0, ""), c.expected);
    }
    document("One job");
    ASSERT_EQ(PRINTSUPPORT(print_op::start, s, 0, nullptr), 0);
    const plat::HDc first = s->printDC;
    EXPECT_EQ(PRINTSUPPORT(print_op::start, s, 0, nullptr), 22000);
    EXPECT_EQ(s->printDC, first) << "the first job is untouched";
    // The argument 1 abandons the job, so this test leaves no PDF behind.
    EXPECT_EQ(PRINTSUPPORT(print_op::end, s, 1, nullptr), 0);
}

TEST_F(PrintSupport, APrinterThatIsNotThereCannotStart) {
    std::snprintf(s->printerName, sizeof s->printerName, "A printer that went away");
    std::snprintf(s->printerDriver, sizeof s->printerDriver, "QPRINT.DRV");
    EXPECT_EQ(PRINTSUPPORT(print_op::start, s, 0, nullptr), 22001);
    EXPECT_EQ(s->printDC, plat::HDc::None);
}

TEST_F(PrintSupport, AnAbandonedJobLeavesNoDocument) {
    const fs::path pdf = document("Abandoned");
    ASSERT_EQ(PRINTSUPPORT(print_op::start, s, 0, nullptr), 0);
    line("never printed");
    // Abandoning is itself a success and answers 0, although the line sent before it is lost.
    EXPECT_EQ(PRINTSUPPORT(print_op::end, s, 1, nullptr), 0);
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_EQ(s->printDC, plat::HDc::None);
}

} // namespace
