// The printer's dialogs as a user meets them: Print preselects and offers Selected Text only
// with a selection; Printer Setup lists the printers, keeps the chosen one on OK and the
// previous one on Cancel, even after the printer's own settings were used.
#include "dialogs/print_dialogs.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/eventwait.h"
#include "platform/messages.h"
#include "platform/module.h"
#include "platform/msgbox.h"
#include "platform/print_testing.h"
#include "platform/queue.h"
#include "platform/resources.h"
#include "platform/testing.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "tests/support/zeroed_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Step = std::function<void(plat::Hwnd dialog)>;

std::vector<Step> g_steps;
size_t g_next = 0;

plat::Hwnd OpenDialog() {
    for (plat::Hwnd h : plat::harness::allWindows())
        if (plat::isDialog(h) && plat::isWindowVisible(h)) return h;
    return plat::Hwnd::None;
}

// The user: each tick of the timer takes the next step on the open dialog.
void Act(plat::Hwnd, uint16_t, unsigned, uint32_t) {
    const plat::Hwnd dialog = OpenDialog();
    if (dialog != plat::Hwnd::None && g_next < g_steps.size()) g_steps[g_next++](dialog);
}

Step Press(unsigned id) {
    return [id](plat::Hwnd d) { plat::postMessage(d, plat::wm::command, id, 0); };
}

class PrintDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        plat::initToolkit();
        ASSERT_TRUE(plat::startLibraries());
        static const bool registered = plat::registerClass(plat::WindowClass{"PrintOwner", plat::defWindowProc});
        ASSERT_TRUE(registered);
        s->mainWindow = plat::createWindow("PrintOwner", "Owner", plat::ws::overlappedWindow | plat::ws::visible, 0, 0,
                                           300, 200, plat::Hwnd::None, 0, plat::kProgramInstance);
    }
    void TearDown() override { plat::destroyWindow(s->mainWindow); }
    // Runs dialog with the user's steps.
    int16_t Run(int16_t (*dialog)(Session*), std::vector<Step> steps) {
        g_steps = std::move(steps);
        g_next = 0;
        plat::setTimer(s->mainWindow, 7, 20, Act);
        const int16_t result = dialog(s);
        plat::killTimer(s->mainWindow, 7);
        return result;
    }
    std::unique_ptr<Session> session = ZeroedSession();
    Session* s = session.get();
};

constexpr unsigned kCurrentScreen = 64, kSelectedText = 65, kEntireBuffer = 66;
constexpr unsigned kPrinterList = 72, kSetupButton = 70;

TEST_F(PrintDialogs, PrintOffersSelectedTextOnlyWithASelection) {
    struct Case {
        bool selection;
        unsigned preselected;
        unsigned pressed; // 0: the preselected one stays
        int16_t range;
    };
    for (const Case& c : {Case{false, kCurrentScreen, 0, 1}, Case{true, kSelectedText, 0, 2},
                          Case{true, kSelectedText, kEntireBuffer, 3}}) {
        SCOPED_TRACE(c.range);
        s->hasSelection = c.selection;
        bool checked = false, selectable = true;
        std::vector<Step> steps{[&](plat::Hwnd d) {
            checked = plat::isDlgButtonChecked(d, c.preselected) == 1;
            selectable = plat::isWindowEnabled(plat::getDlgItem(d, kSelectedText));
            if (c.pressed) plat::checkRadioButton(d, kCurrentScreen, kEntireBuffer, c.pressed);
        }};
        steps.push_back(Press(plat::id::ok));
        EXPECT_EQ(Run(PrintRangeDialog, steps), 1);
        EXPECT_TRUE(checked);
        EXPECT_EQ(selectable, c.selection);
        EXPECT_EQ(s->printRange, c.range);
    }
}

TEST_F(PrintDialogs, PrinterSetupKeepsTheChosenPrinterOnOkOnly) {
    std::snprintf(s->printerName, sizeof s->printerName, "Old printer");
    std::vector<std::string> listed;
    auto choosePdf = [&](plat::Hwnd d) {
        const int n = int(plat::sendDlgItemMessage(d, kPrinterList, plat::lb::getCount, 0, 0));
        for (int i = 0; i < n; ++i) {
            char text[256];
            plat::sendDlgItemMessage(d, kPrinterList, plat::lb::getText, plat::WParam(i), plat::LParam(text));
            listed.push_back(text);
        }
        const auto at = plat::sendDlgItemMessage(d, kPrinterList, plat::lb::findStringExact, plat::WParam(-1),
                                                 plat::LParam("Print to PDF"));
        plat::sendDlgItemMessage(d, kPrinterList, plat::lb::setCurSel, plat::WParam(at), 0);
    };
    // Cancel after the printer's own settings: the old printer stays.
    plat::harness::answerNextDeviceMode(plat::id::ok, 50);
    EXPECT_EQ(Run(PrinterSetupDialog, {choosePdf, Press(kSetupButton), Press(plat::id::cancel)}), 0);
    EXPECT_STREQ(s->printerName, "Old printer");
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(listed.back(), "Print to PDF");
    EXPECT_EQ(Run(PrinterSetupDialog, {choosePdf, Press(plat::id::ok)}), 1);
    EXPECT_STREQ(s->printerName, "Print to PDF");
    EXPECT_STREQ(s->printerDriver, "PDF.DRV");
    EXPECT_STREQ(s->printerPort, "FILE:");
}

// About draws the program's picture centred in its frame: the picture's green screen text
// lies in the middle of control 44, with the same margin on the left as on the right.
TEST_F(PrintDialogs, AboutShowsTheProgramsPictureCentred) {
    constexpr uint32_t kPhosphor = 0xFF40FF40;
    int left = 1 << 20, right = -1, width = 0, found = 0;
    auto look = [&](plat::Hwnd d) {
        const plat::Hwnd frame = plat::getDlgItem(d, 44);
        const plat::harness::Image image = plat::harness::grabWindow(frame);
        width = image.width;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (image.at(x, y) == kPhosphor) {
                    ++found;
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
    };
    EXPECT_EQ(Run(AboutDialog, {look, Press(plat::id::ok)}), 1);
    ASSERT_GT(found, 50) << "the picture is drawn";
    // The screen's text spans x 13..58 of the 112-pixel picture.
    const int pictureLeft = left - 13;
    EXPECT_NEAR(pictureLeft, (width - 112) / 2, 1);
}

} // namespace
