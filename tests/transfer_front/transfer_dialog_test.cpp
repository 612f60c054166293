// The transfer dialog on an X server of the test's own: it shows the run while it goes,
// and its Cancel ends both sides within seconds, the far side seeing our CANs.

#include "program_transfer.h"

#include "tests/support/file_text.h"
#include "tests/support/x_display.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

bool Eventually(const std::function<bool()>& done, int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return done();
}

class TransferDialog : public ProgramTransfer {
protected:
    // The program sends a file of 1 MB at 115200 bits per second (about 90 s) to rb, the
    // dialog's picture taken 5 s into the run.
    void startSending(const XDisplay& x, const std::string& name) {
        WriteWholeFile(m_ours + "/" + name, RandomBytes(1 << 20, 9));
        start(TransferScript("SEND \"YModem Batch\", " + Quoted(name)), "rb -q", "--bps 115200",
              {{"QT_QPA_PLATFORM", "xcb"},
               {"DISPLAY", x.name()},
               {"OSTRA_SNAPSHOT", m_root + "/shot.png"},
               {"OSTRA_SNAPSHOT_AFTER_MS", "5000"}});
    }
    std::string dialogWindow(const XDisplay& x, const std::string& caption = "Sending File") {
        std::string found;
        Eventually(
            [&] {
                found = x.xdotool("search --onlyvisible --name '^" + caption + "$'");
                return !found.empty();
            },
            20000);
        return found.substr(0, found.find('\n'));
    }
    std::string dump() const { return FileText(m_root + "/shot.txt"); }
    // The program on the display with peer on its line, Alt+S pressed once local mode has
    // begun: the "Protocol..." dialog's window, "" when it did not open.
    std::string protocolDialogOfAltS(const XDisplay& x, const std::string& peer) {
        start("", peer, "", {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", x.name()}});
        const std::string main = dialogWindow(x, "Ostrapine");
        if (main.empty()) return "";
        std::this_thread::sleep_for(std::chrono::seconds(2)); // local mode begins
        x.xdotool("windowfocus --sync " + main + " key --delay 100 alt+s");
        return dialogWindow(x, "Protocol\\.\\.\\.");
    }
};

TEST_F(TransferDialog, ShowsTheFileItsProgressAndTheProtocolWhileItRunsAndCancelEndsBothSides) {
    XDisplay x;
    if (!x.ready()) GTEST_SKIP() << "no Xvfb or xdotool";
    startSending(x, "Quarterly Report.bin");
    const std::string dialog = dialogWindow(x);
    ASSERT_FALSE(dialog.empty()) << "no transfer dialog";
    ASSERT_TRUE(Eventually([&] { return dump().find("Sending File") != std::string::npos; }, 20000));

    const std::string shown = dump();
    EXPECT_NE(shown.find("\"Bytes Sent:\""), std::string::npos) << shown;
    EXPECT_NE(shown.find("\"Quarterly Report.bin\""), std::string::npos) << shown;
    EXPECT_NE(shown.find("\"1048576\""), std::string::npos) << shown;
    EXPECT_NE(shown.find("\"YModem Batch\""), std::string::npos) << shown;
    EXPECT_NE(shown.find("\"&Background\""), std::string::npos) << shown;

    x.xdotool("windowfocus --sync " + dialog + " key --delay 100 Escape");
    const ProgramRun r = finish(20);
    EXPECT_EQ(r.status, 3) << r.errors; // the script saw the transfer fail
    EXPECT_LT(r.seconds, 30);
    EXPECT_NE(peerStatus(10), 0); // rb cancelled: it saw our CANs
    EXPECT_LT(ReadWholeFile(m_theirs + "/Quarterly Report.bin").size(), size_t(1) << 20);
}

// A far side that never says anything: the receiver would wait for it as long as it is
// told to; Cancel ends the wait at once.
TEST_F(TransferDialog, CancelEndsAReceiveFromAFarSideThatStaysSilent) {
    XDisplay x;
    if (!x.ready()) GTEST_SKIP() << "no Xvfb or xdotool";
    start(TransferScript("RECEIVE \"YModem Batch\""), "sleep 60", "",
          {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", x.name()}});
    const std::string dialog = dialogWindow(x, "Receiving File");
    ASSERT_FALSE(dialog.empty()) << "no transfer dialog";
    std::this_thread::sleep_for(std::chrono::seconds(2));
    x.xdotool("windowfocus --sync " + dialog + " key --delay 100 Escape");
    const ProgramRun r = finish(20);
    EXPECT_EQ(r.status, 3) << r.errors;
    EXPECT_TRUE(std::filesystem::is_empty(m_ours));
}

// Send File from the keyboard: Alt+S, the protocol chosen in "Protocol...", the file
// named in "Send File...", and the file reaches rx on the far side.
TEST_F(TransferDialog, SendFileAsksForTheProtocolAndTheFileAndSendsIt) {
    XDisplay x;
    if (!x.ready()) GTEST_SKIP() << "no Xvfb or xdotool";
    configure(true, "", true);
    const std::string contents = RandomBytes(3000, 12);
    WriteWholeFile(m_ours + "/picked.bin", contents);
    const std::string protocol = protocolDialogOfAltS(x, "rx -q -c picked.bin");
    ASSERT_FALSE(protocol.empty()) << "no protocol dialog";
    x.xdotool("windowfocus --sync " + protocol + " key --delay 100 Home Down Down Return"); // "XModem CRC"
    const std::string picker = dialogWindow(x, "Send File\\.\\.\\.");
    ASSERT_FALSE(picker.empty()) << "no file picker";
    x.xdotool("windowfocus --sync " + picker + " type --delay 20 '" + m_ours + "/picked.bin'");
    x.xdotool("key --delay 100 Return");
    EXPECT_TRUE(Eventually([&] { return SameAfterPadding(ReadWholeFile(m_theirs + "/picked.bin"), contents); }, 30000));
    EXPECT_EQ(peerStatus(10), 0);
    finish(1); // the program would go on: it is ended
}

// A batch from the keyboard: "Protocol..." on YModem Batch, then "Send Files...": the
// file selected in Source Files, Add, OK.
TEST_F(TransferDialog, SendFilesCollectsTheBatchAndSendsIt) {
    XDisplay x;
    if (!x.ready()) GTEST_SKIP() << "no Xvfb or xdotool";
    configure(true, "", true);
    const std::string contents = RandomBytes(5000, 13);
    WriteWholeFile(m_ours + "/Only File.bin", contents);
    const std::string protocol = protocolDialogOfAltS(x, "rb -q");
    ASSERT_FALSE(protocol.empty()) << "no protocol dialog";
    x.xdotool("windowfocus --sync " + protocol + " key --delay 100 Home Down Down Down Down Down Return");
    const std::string batch = dialogWindow(x, "Send Files\\.\\.\\.");
    ASSERT_FALSE(batch.empty()) << "no batch file dialog";
    x.xdotool("windowfocus --sync " + batch + " key --delay 150 Home alt+a Return");
    EXPECT_TRUE(Eventually([&] { return ReadWholeFile(m_theirs + "/Only File.bin") == contents; }, 30000));
    EXPECT_EQ(peerStatus(10), 0);
    finish(1);
}

} // namespace
