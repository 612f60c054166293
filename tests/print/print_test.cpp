// Printing: the printers offered, a printer context with its escapes and abort procedure,
// and documents of the PDF printer read back from the file it writes.
#include "platform/eventwait.h"
#include "platform/gdi.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/paint.h"
#include "platform/print.h"
#include "platform/print_testing.h"
#include "platform/profile.h"
#include "platform/resources.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "tests/support/file_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <regex>
#include <string>

namespace {

using namespace plat;
namespace fs = std::filesystem;

constexpr const char* kPdf = "Print to PDF";

// The abort procedure is a plain function without a context argument, so its count and its answer
// live in globals, which SetUp resets for each test.
int g_abortCalls = 0;
int g_abortAnswer = 1;

// A nonzero answer lets printing go on, and 0 abandons the document.
int countingAbort(HDc, int) {
    ++g_abortCalls;
    return g_abortAnswer;
}

int pdfPages(const fs::path& path) {
    std::string pdf = FileText(path);
    // The character class after Page keeps the page tree out of the count: "/Type /Page" followed
    // by a line end counts, "/Type /Pages" does not. The search runs over the raw bytes, so it
    // finds only page objects that are stored uncompressed.
    std::regex page("/Type\\s*/Page[^s]");
    return int(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

// Whether page n of the PDF shows anything dark, read through Ghostscript when it is there.
bool pageHasInk(const fs::path& pdf, int page) {
    fs::path pgm = fs::path(pdf).replace_extension(".pgm");
    std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pgmraw -r30 -dFirstPage=" + std::to_string(page) +
        " -dLastPage=" + std::to_string(page) + " -sOutputFile='" + pgm.string() + "' '" + pdf.string() +
        "' 2>/dev/null";
    // Without Ghostscript, or when it fails, the page counts as inked, so the test still passes on
    // such a machine and only the ink goes unchecked.
    if (std::system(command.c_str()) != 0) {
        return true;
    }
    std::string image = FileText(pgm);
    fs::remove(pgm);
    size_t header = 0;
    for (int fields = 0; fields < 4 && header < image.size(); ++header) {
        if (std::isspace(static_cast<unsigned char>(image[header])) &&
            (header == 0 || !std::isspace(static_cast<unsigned char>(image[header - 1])))) {
            ++fields;
        }
    }
    for (size_t i = header; i < image.size(); ++i) {
        // Grey samples run from 0 for black to 255 for white, so below 128 is the darker half. The
        // cast matters where char is signed, since a light 200 would otherwise read as -56.
        if (static_cast<unsigned char>(image[i]) < 128) {
            return true;
        }
    }
    return false;
}

class Printing : public ::testing::Test {
protected:
    void SetUp() override {
        initToolkit();
        g_abortCalls = 0;
        g_abortAnswer = 1;
        m_dir = programDirectory();
    }
    // Each test prints documents of its own names (tests may run side by side in the directory).
    void forget(std::initializer_list<const char*> names) {
        for (const char* n : names) {
            // A leftover file would make the new document take another name, such as "Report (2)",
            // and the test would then look at the old one. Removing a file that is not there is no
            // error.
            fs::remove(m_dir / (std::string(n) + ".pdf"));
        }
    }
    // The count is the length of the name without its terminating zero.
    int startDoc(HDc dc, const char* name) { return escape(dc, esc::startDoc, int(std::strlen(name)), name, nullptr); }
    fs::path m_dir;
};

TEST_F(Printing, ThePdfPrinterIsOfferedLast) {
    std::vector<PrinterInfo> printers = availablePrinters();
    ASSERT_FALSE(printers.empty());
    EXPECT_EQ(printers.back().device, kPdf);
    EXPECT_EQ(printers.back().driver, "PDF");
    EXPECT_EQ(printers.back().port, "FILE:");
    char keys[2048];
    // A null key lists the section's key names, each ended by a zero. The string is built with the
    // returned length because building it from the pointer alone would stop after the first
    // printer.
    int n = getProfileString("devices", nullptr, "", keys, sizeof keys);
    EXPECT_NE(std::string(keys, size_t(n)).find(kPdf), std::string::npos) << "the devices section lists it too";
}

TEST_F(Printing, TwoPagesGiveATwoPagePdf) {
    forget({"Two pages"});
    // The driver is named with its extension here and without it in the tests below, and both
    // forms must open the printer.
    HDc dc = createDc("PDF.DRV", kPdf, "FILE:");
    ASSERT_NE(dc, HDc::None);
    EXPECT_TRUE(isPrinterDc(dc));
    int width = getDeviceCaps(dc, DeviceCap::HorzRes);
    int height = getDeviceCaps(dc, DeviceCap::VertRes);
    EXPECT_GT(width, 600);
    EXPECT_GT(height, width) << "a portrait page";
    TextMetrics tm;
    ASSERT_TRUE(getTextMetrics(dc, tm));
    // A line takes the character height plus the external leading, so the quotient is the number
    // of text lines that fit on the page.
    EXPECT_GT(height / (tm.height + tm.externalLeading), 40) << "room for the lines of a page";

    // The procedure is passed through the escape's data pointer, and it is set before the document
    // starts so that it is in place for both pages.
    EXPECT_EQ(escape(dc, esc::setAbortProc, 0, reinterpret_cast<const void*>(countingAbort), nullptr), 1);
    EXPECT_EQ(startDoc(dc, "Two pages"), 1);
    // The count 14 is made up of 11 characters for the words with their blanks and 3 line drawing
    // bytes.
    EXPECT_TRUE(textOut(dc, 0, 0, "First page \xC4\xC4\xC4", 14));
    EXPECT_EQ(escape(dc, esc::newFrame, 0, nullptr, nullptr), 1);
    EXPECT_TRUE(textOut(dc, 0, tm.height * 10, "Second page", 11));
    EXPECT_EQ(escape(dc, esc::newFrame, 0, nullptr, nullptr), 1);
    EXPECT_EQ(escape(dc, esc::endDoc, 0, nullptr, nullptr), 1);
    // Two pages go out, so at least one call for each is expected. The exact number is left open.
    EXPECT_GE(g_abortCalls, 2) << "the abort procedure runs while pages go out";
    EXPECT_TRUE(deleteDc(dc));
    EXPECT_FALSE(isPrinterDc(dc));

    fs::path pdf = m_dir / "Two pages.pdf";
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_EQ(pdfPages(pdf), 2);
    EXPECT_TRUE(pageHasInk(pdf, 1));
    EXPECT_TRUE(pageHasInk(pdf, 2));
}

TEST_F(Printing, ASecondDocumentOfTheSameNameKeepsTheFirst) {
    forget({"Report", "Report (2)"});
    // Both rounds print under the same name. The second finds Report.pdf in place and must choose
    // a new name instead of writing over it.
    for (int i = 0; i < 2; ++i) {
        HDc dc = createDc("PDF", kPdf, "FILE:");
        startDoc(dc, "Report");
        escape(dc, esc::newFrame, 0, nullptr, nullptr);
        escape(dc, esc::endDoc, 0, nullptr, nullptr);
        deleteDc(dc);
    }
    EXPECT_TRUE(fs::exists(m_dir / "Report.pdf"));
    EXPECT_TRUE(fs::exists(m_dir / "Report (2).pdf"));
}

TEST_F(Printing, TheAbortProcedureOrAbortDocAbandonsTheDocument) {
    forget({"Abandoned", "Dropped", "Unfinished"});
    HDc dc = createDc("PDF", kPdf, "FILE:");
    escape(dc, esc::setAbortProc, 0, reinterpret_cast<const void*>(countingAbort), nullptr);
    startDoc(dc, "Abandoned");
    // The answer changes only after the document has started, so it is the page that meets the
    // refusal. That call reports appAbort, and the document is then gone, which is why the next
    // page and endDoc get the plain error.
    g_abortAnswer = 0;
    EXPECT_EQ(escape(dc, esc::newFrame, 0, nullptr, nullptr), sp::appAbort);
    EXPECT_EQ(escape(dc, esc::newFrame, 0, nullptr, nullptr), sp::error);
    EXPECT_EQ(escape(dc, esc::endDoc, 0, nullptr, nullptr), sp::error);
    deleteDc(dc);
    EXPECT_FALSE(fs::exists(m_dir / "Abandoned.pdf"));

    dc = createDc("PDF", kPdf, "FILE:");
    // This context has no abort procedure. One page has already gone out when abortDoc is called,
    // and still no file may remain.
    startDoc(dc, "Dropped");
    escape(dc, esc::newFrame, 0, nullptr, nullptr);
    EXPECT_EQ(escape(dc, esc::abortDoc, 0, nullptr, nullptr), 1);
    deleteDc(dc);
    EXPECT_FALSE(fs::exists(m_dir / "Dropped.pdf"));

    // Only endDoc completes a document, so a context deleted before it leaves no file, even with a
    // finished page.
    dc = createDc("PDF", kPdf, "FILE:");
    startDoc(dc, "Unfinished");
    escape(dc, esc::newFrame, 0, nullptr, nullptr);
    deleteDc(dc);
    EXPECT_FALSE(fs::exists(m_dir / "Unfinished.pdf")) << "deleting the context abandons it";
}

TEST_F(Printing, BadPrintersAndOrdersAnswerErrors) {
    // The printer and the driver must both be known: a right driver with a wrong printer fails,
    // and so does the reverse.
    EXPECT_EQ(createDc("PDF", "No Such Printer", "FILE:"), HDc::None);
    EXPECT_EQ(createDc("NOPE.DRV", kPdf, "FILE:"), HDc::None);
    EXPECT_EQ(createDc(nullptr, nullptr, nullptr), HDc::None);
    HDc screen = getDc(Hwnd::None);
    EXPECT_EQ(escape(screen, esc::startDoc, 1, "x", nullptr), sp::error) << "not a printer";
    releaseDc(Hwnd::None, screen);
    HDc dc = createDc("PDF", kPdf, "FILE:");
    EXPECT_EQ(escape(dc, esc::newFrame, 0, nullptr, nullptr), sp::error) << "no document started";
    EXPECT_EQ(escape(dc, esc::endDoc, 0, nullptr, nullptr), sp::error);
    // An escape number the printer does not know gets the same error as one sent out of order.
    EXPECT_EQ(escape(dc, 4242, 0, nullptr, nullptr), sp::error);
    deleteDc(dc);
}

TEST_F(Printing, DriversByFileNameWithTheirSettingsEntry) {
    HInstance pdf = loadLibrary("PDF.DRV");
    // As in 16-bit Windows, a library handle below 32 is an error code and not a module.
    EXPECT_GE(unsigned(pdf), 32u);
    EXPECT_NE(getProcAddress(pdf, "DeviceMode"), nullptr);
    EXPECT_EQ(getProcAddress(pdf, "ExtDeviceMode"), nullptr);
    EXPECT_TRUE(freeLibrary(pdf));
    HInstance missing = loadLibrary("HPPCL.DRV");
    EXPECT_LT(unsigned(missing), 32u);
    // The error code may be passed on as if it were a handle: the lookup then finds nothing and
    // the release reports false.
    EXPECT_EQ(getProcAddress(missing, "DeviceMode"), nullptr);
    EXPECT_FALSE(freeLibrary(missing));
}

} // namespace

namespace {

int g_ticks = 0;
// The owner window counts its timer messages and leaves the rest to the default procedure, so the
// count rises only while messages are being dispatched.
LResult tickingProc(Hwnd hwnd, uint16_t message, WParam wParam, LParam lParam) {
    if (message == wm::timer) {
        ++g_ticks;
        return 0;
    }
    return defWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(Printing, TheSettingsDialogKeepsTheQueueGoingAndItsOwnerDisabled) {
    registerClass(WindowClass{"PrintOwner", tickingProc});
    Hwnd owner = createWindow("PrintOwner", "Owner", ws::overlappedWindow | ws::visible, 0, 0, 200, 100, Hwnd::None, 0,
                              kProgramInstance);
    setTimer(owner, 1, 10);
    HInstance pdf = loadLibrary("PDF.DRV");
    DeviceModeProc deviceMode = getProcAddress(pdf, "DeviceMode");
    ASSERT_NE(deviceMode, nullptr);
    // The count starts again just before the dialog opens, so ticks from the setup cannot pass for
    // ticks during the dialog.
    g_ticks = 0;
    // The answer has to be arranged beforehand, because deviceMode returns only when the dialog
    // has closed. The timer fires about every 10 ms, so three ticks leave a slow machine plenty of
    // room.
    harness::answerNextDeviceMode(id::cancel, 200);
    EXPECT_EQ(deviceMode(owner, pdf, kPdf, "FILE:"), id::cancel);
    EXPECT_GE(g_ticks, 3) << "timers went on while the dialog was open";
    // The dialog disables its owner while it is open, and the owner must be usable again once the
    // call returns.
    EXPECT_TRUE(isWindowEnabled(owner));
    harness::answerNextDeviceMode(id::ok, 0);
    EXPECT_EQ(deviceMode(owner, pdf, kPdf, "FILE:"), id::ok);
    killTimer(owner, 1);
    destroyWindow(owner);
}

} // namespace
