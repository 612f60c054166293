// The Port and Select Port dialogs, driven as the user would from inside their modal loop.

#include "../support/dialog_user.h"
#include "comm_fixture.h"

#include "comm/port_dialog.h"
#include "comm/port_setup.h"
#include "comm/select_port_dialog.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/port_names.h"
#include "platform/profile.h"
#include "platform/queue.h"
#include "platform/testing.h"
#include "platform/timer.h"
#include "platform/window.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

// Drives the port dialogs by sending them the messages a user's actions would cause, then checks
// the settings record, the stored line names and the boxes shown. The dialogs are modal, so each
// test registers its handlers and message box answers before the call that opens the dialog; the
// handlers fill local variables that are checked after it returns. Port choices reach the session
// as a zero-based index, and environment variables or the stored profile say which line a port
// stands for. The last test lists device names from a made-up directory and needs no session.
void press(plat::Hwnd dialog, unsigned id) { plat::sendMessage(dialog, plat::wm::command, id, 0); }

class PortDialogsTest : public CommFixture {};

} // namespace

TEST_F(PortDialogsTest, PortDialogShowsTheRecordAndReadsItBack) {
    s->portSettings = PortSettings{};
    s->portSettings.portIndex = 1;
    s->portSettings.SpeedCode = 8; // 14400: shown as the 19200 entry
    s->portSettings.FlowControl = 2;
    s->portSettings.parity = 3;
    s->portSettings.dataBits = 1;
    s->portSettings.stopBits = 1;
    s->portSettings.lockBaudRate = 1;
    // The starting values differ from what the dialog should show, carrier being 1 because 0 is
    // expected, so a handler that never ran cannot pass the checks.
    struct Seen {
        plat::LResult port = -1, speed = -1;
        unsigned hardware = 0, mark = 0, seven = 0, two = 0, lock = 0, carrier = 1;
        int ports = 0, speeds = 0;
    } seen;
    whenDialogShown("Port...", [&](plat::Hwnd d) {
        seen.port = plat::sendDlgItemMessage(d, 275, plat::cb::getCurSel, 0, 0);
        seen.speed = plat::sendDlgItemMessage(d, 276, plat::cb::getCurSel, 0, 0);
        seen.ports = int(plat::sendDlgItemMessage(d, 275, plat::cb::getCount, 0, 0));
        seen.speeds = int(plat::sendDlgItemMessage(d, 276, plat::cb::getCount, 0, 0));
        // The record's codes count from the first button of each group: flow control 2 is 98 + 2,
        // parity 3 is 102 + 3, data bits 1 is 95 + 1 and stop bits 1 is 290 + 1. Reading back
        // turns this round, so button 101 gives flow control 3.
        seen.hardware = plat::isDlgButtonChecked(d, 100);
        seen.mark = plat::isDlgButtonChecked(d, 105);
        seen.seven = plat::isDlgButtonChecked(d, 96);
        seen.two = plat::isDlgButtonChecked(d, 291);
        seen.lock = plat::isDlgButtonChecked(d, 191);
        seen.carrier = plat::isDlgButtonChecked(d, 145);
        // The user picks COM3, 38400, Xon/Xoff, no parity, 8 bits, "1.5", carrier detect.
        plat::sendDlgItemMessage(d, 275, plat::cb::setCurSel, 2, 0);
        plat::checkRadioButton(d, 98, 101, 101);
        plat::checkRadioButton(d, 102, 106, 102);
        plat::checkRadioButton(d, 95, 97, 97);
        plat::checkRadioButton(d, 290, 292, 292);
        plat::checkDlgButton(d, 145, 1);
        press(d, plat::id::ok);
    });
    EXPECT_EQ(PortDialog(s), 1);
    EXPECT_EQ(seen.port, 1);
    EXPECT_EQ(seen.speed, 7);
    EXPECT_EQ(seen.ports, 4);
    EXPECT_EQ(seen.speeds, 11);
    EXPECT_EQ(seen.hardware, 1u);
    EXPECT_EQ(seen.mark, 1u);
    EXPECT_EQ(seen.seven, 1u);
    EXPECT_EQ(seen.two, 1u);
    EXPECT_EQ(seen.lock, 1u);
    EXPECT_EQ(seen.carrier, 0u);
    const PortSettings& p = s->portSettings;
    EXPECT_EQ(p.portIndex, 2);
    // The handler leaves the speed box as it was, so code 8 went out as list position 7 and comes
    // back as code 6: OK alone can change the stored speed.
    EXPECT_EQ(p.SpeedCode, 6) << "OK on the 19200 entry stores 19200";
    EXPECT_EQ(p.FlowControl, 3);
    EXPECT_EQ(p.parity, 0);
    EXPECT_EQ(p.dataBits, 2);
    EXPECT_EQ(p.stopBits, 2) << "\"1.5\" reads back as code 2";
    EXPECT_EQ(p.carrierDetect, 1);
    // OK also starts the carrier watch at once when carrier detect is checked, so the session does
    // not wait for another event.
    EXPECT_EQ(s->carrierWatch, 255);
    EXPECT_EQ(plat::getProp(s->mainWindow, 101), 0) << "the copy is gone";
}

TEST_F(PortDialogsTest, PortDialogCancelKeepsTheRecord) {
    s->portSettings.SpeedCode = 5;
    whenDialogShown("Port...", [](plat::Hwnd d) {
        // The selection is changed before the cancel, since otherwise a dialog that stored its
        // values on cancel would go unnoticed.
        plat::sendDlgItemMessage(d, 276, plat::cb::setCurSel, 0, 0);
        press(d, plat::id::cancel);
    });
    EXPECT_EQ(PortDialog(s), 0);
    EXPECT_EQ(s->portSettings.SpeedCode, 5);
}

TEST_F(PortDialogsTest, SelectPortChoosesThePort) {
    s->portSettings.portIndex = 0;
    unsigned firstChecked = 0;
    whenDialogShown("Select Port...", [&](plat::Hwnd d) {
        firstChecked = plat::isDlgButtonChecked(d, 82);
        // Buttons 82 to 85 stand for COM1 to COM4, so button 84 stores index 84 - 82 = 2.
        plat::checkRadioButton(d, 82, 85, 84);
        press(d, plat::id::ok);
    });
    EXPECT_EQ(SelectPortDialog(s), 1);
    EXPECT_EQ(firstChecked, 1u);
    EXPECT_EQ(s->portSettings.portIndex, 2);
}

TEST_F(PortDialogsTest, FirstStartAsksForAPortThatOpens) {
    setenv("OSTRA_COM2", "pty", 1);
    // An index of -1 means that no port has been chosen yet, and calling OpenPortChecked with -1
    // brings up the selection dialog.
    s->portSettings.portIndex = -1;
    whenDialogShown("Select Port...", [](plat::Hwnd d) {
        plat::checkRadioButton(d, 82, 85, 83);
        press(d, plat::id::ok);
    });
    EXPECT_EQ(OpenPortChecked(s, -1), 1);
    EXPECT_EQ(s->portSettings.portIndex, 1);
    EXPECT_EQ(s->commId, -1) << "the probe is closed again";
}

TEST_F(PortDialogsTest, APortThatWillNotOpenSaysWhy) {
    setenv("OSTRA_COM2", "/dev/no-such-line", 1);
    s->portSettings.portIndex = -1;
    // The two handlers serve the dialog's two appearances in order: the first picks a port that
    // will not open, the second reads the refusal shown in between and cancels.
    settingstest::Then("Select Port...", [](plat::Hwnd d) {
        plat::checkRadioButton(d, 82, 85, 83);
        settingstest::Press(d, plat::id::ok);
    });
    std::string firstRefusal;
    settingstest::Then("Select Port...", [&](plat::Hwnd d) {
        firstRefusal = plat::harness::lastMessageBoxText();
        plat::harness::answerNextMessageBox(plat::id::ok); // the same port is tried once more
        settingstest::Press(d, plat::id::cancel);
    });
    // This answers the first refusal. The answer for the second one is queued inside the second
    // handler, after the text of the first has been read.
    plat::harness::answerNextMessageBox(plat::id::ok);
    OpenPortChecked(s, -1);
    // Only the start of the text is compared, because the reason after the colon comes from the
    // system and may differ between machines.
    EXPECT_EQ(firstRefusal.rfind("Unable To Open ComPort\n/dev/no-such-line: ", 0), 0u) << firstRefusal;
    // Environment variables belong to the whole process, so a mapping left here would reach the
    // tests that run afterwards.
    unsetenv("OSTRA_COM2");
}

TEST_F(PortDialogsTest, FirstStartCancelledLeavesNoPort) {
    setenv("OSTRA_COM1", "/dev/no-such-line", 1);
    s->portSettings.portIndex = -1;
    whenDialogShown("Select Port...", [](plat::Hwnd d) { press(d, plat::id::cancel); });
    plat::harness::answerNextMessageBox(plat::id::ok);
    EXPECT_EQ(OpenPortChecked(s, -1), 0);
    // After a cancel the box carries no line name and no reason, in contrast to the refusal of a
    // chosen port, and the index stays at -1 so that the next start asks again.
    EXPECT_STREQ(plat::harness::lastMessageBoxText(), "Unable To Open ComPort");
    EXPECT_STREQ(plat::harness::lastMessageBoxCaption(), "CommError");
    EXPECT_EQ(s->portSettings.portIndex, -1);
}

namespace {

// OSTRA_HOME has to be set before this is called: getenv gives null for a missing variable, and a
// string cannot be built from that.
std::string programHome() { return std::getenv("OSTRA_HOME"); }

// Reads the text of control 86, the line of the port currently chosen; up to 511 characters fit.
std::string lineField(plat::Hwnd dialog) {
    char text[512] = {};
    plat::getDlgItemText(dialog, 86, text, sizeof text);
    return text;
}

// Sends the notification that follows a real click, with its code in the high word. Setting a
// radio button's mark does not tell the dialog to change the line field, so tests that depend on
// the field need this.
void click(plat::Hwnd dialog, unsigned id) {
    plat::sendMessage(dialog, plat::wm::command, id, plat::LParam(plat::makeLong(0, plat::bn::clicked)));
}

} // namespace

TEST_F(PortDialogsTest, SelectPortStoresALineByTheNameThatSurvivesAReplug) {
    // COM3 must have no variable here so that its default line appears, while COM2 gets one to
    // show that the field follows the mapping.
    unsetenv("OSTRA_COM3");
    setenv("OSTRA_COM2", "pty", 1);
    const std::string adapter = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
    s->portSettings.portIndex = 1;
    std::string shownFirst, shownForCom3;
    whenDialogShown("Select Port...", [&](plat::Hwnd d) {
        shownFirst = lineField(d);
        plat::checkRadioButton(d, 82, 85, 84);
        click(d, 84);
        shownForCom3 = lineField(d);
        plat::setDlgItemText(d, 86, adapter.c_str());
        press(d, plat::id::ok);
    });
    EXPECT_EQ(SelectPortDialog(s), 1);
    EXPECT_EQ(shownFirst, "pty") << "the field shows what the chosen port stands for";
    EXPECT_EQ(shownForCom3, "/dev/ttyS2") << "COM3's default line";
    EXPECT_EQ(s->portSettings.portIndex, 2);
    EXPECT_EQ(plat::portMapping(2), adapter);
    char stored[512] = {};
    // Reading the profile directly shows that the line was written to ports.ini and not just kept
    // in memory.
    plat::getPrivateProfileString("ports", "COM3", "", stored, sizeof stored, "ports.ini");
    EXPECT_EQ(std::string(stored), adapter);
    unsetenv("OSTRA_COM2");
}

TEST_F(PortDialogsTest, SelectPortRefusesALineThatNamesNoPortAndStoresNothing) {
    unsetenv("OSTRA_COM1");
    unsetenv("OSTRA_COM4");
    s->portSettings.portIndex = 0;
    std::string refusal, shownAfterRefusal;
    unsigned checkedAfterRefusal = 0;
    settingstest::Then("Select Port...", [&](plat::Hwnd d) {
        // The bad line is typed for COM4, then COM1 is chosen before OK. The line must be
        // remembered for its own port and still be checked, although another port is selected by
        // then.
        click(d, 85);
        plat::setDlgItemText(d, 86, "ttyUSB0");
        click(d, 82);
        settingstest::Press(d, plat::id::ok); // refused: COM4's line names no port
    });
    settingstest::ExpectErrorBox(refusal);
    // The dialog comes up again after the error box, with COM4 chosen in place of COM1 so that the
    // refused line is in view.
    settingstest::Then("Select Port...", [&](plat::Hwnd d) {
        shownAfterRefusal = lineField(d);
        checkedAfterRefusal = plat::isDlgButtonChecked(d, 85);
        settingstest::Press(d, plat::id::cancel);
    });
    EXPECT_EQ(SelectPortDialog(s), 0);
    EXPECT_EQ(refusal,
              "Invalid Line entered.  A line is modem, pty, a device such as /dev/serial/by-id/..., "
              "tcp:HOST:PORT, telnet:HOST:PORT or exec:COMMAND.");
    EXPECT_EQ(shownAfterRefusal, "ttyUSB0") << "the bad line is shown again for mending";
    EXPECT_EQ(checkedAfterRefusal, 1u);
    EXPECT_EQ(plat::portMapping(3), "/dev/ttyS3") << "nothing was stored";
}

TEST(SerialDeviceNames, StableNamesComeFirstThenTheKernelsOwn) {
    const std::string root = programHome() + "/fake-dev";
    std::filesystem::create_directories(root + "/serial/by-id");
    // ttyUSB1 is created before ttyUSB0 to show that the result is sorted. ttyS17, tty5 and null
    // must be left out.
    for (const char* name : {"ttyUSB1", "ttyUSB0", "ttyACM0", "ttyS0", "ttyS17", "tty5", "null"})
        std::ofstream(root + "/" + name).put('\0');
    // The relative target is resolved from the link's own directory, so two steps up lead to the
    // root. Creating a link that already exists throws, so the home directory must be fresh.
    // ttyUSB0 is then listed twice, by its stable name and by its own.
    std::filesystem::create_symlink("../../ttyUSB0", root + "/serial/by-id/usb-Prolific_PL2303-if00-port0");
    const std::vector<std::string> expected = {
        root + "/serial/by-id/usb-Prolific_PL2303-if00-port0",
        root + "/ttyACM0",
        root + "/ttyUSB0",
        root + "/ttyUSB1",
        root + "/ttyS0",
    };
    EXPECT_EQ(plat::serialDeviceNames(root), expected);
    // A root that does not exist gives an empty list and no exception.
    EXPECT_TRUE(plat::serialDeviceNames(root + "/missing").empty());
}
