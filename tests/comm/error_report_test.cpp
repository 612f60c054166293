// The error report: severities, classes, the error-word bits and where each text goes.

#include "comm_fixture.h"

#include "comm/error_report.h"
#include "kit/util/util_api.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "platform/queue.h"
#include "platform/testing.h"

namespace {

// Feeds ReportError a table of errors and checks its answer together with the places where the
// text may go: the status bar, a dialog field or an error box. Each row sets the severity, class
// and code and the two settings that influence the outcome, and names the expected answer and
// texts. The rows run in turn on one session and one open dialog, so the loop resets what the
// previous row left. Further tests cover the modal error box, the splitting of an error word into
// string numbers and a check with no port open.
struct Case {
    const char* name;
    int16_t severity, errorClass, code;
    bool inDialog;
    int16_t parityCheck, carrierWatch;
    int16_t answer;
    std::vector<unsigned> statusShown; // string numbers sent to the status bar
    std::string fieldShown; // the dialog field afterwards
    bool abortAfter;
};

// For class -1 the code is a bit mask in which bit n stands for string 20000 + n: 0x0006 has bits
// 1 and 2 and gives 20001 and 20002, the latter only with the parity check on. Answer -1 goes on
// and -6 gives up. Codes with bit 15 need the cast, as a braced int16_t takes no constant above
// 32767.
const Case kCases[] = {
    {"record only, any class", -1, -4, 20027, false, 0, 0, -1, {}, "", false},
    {"record only, severity -4", -4, -3, 20034, false, 0, 0, 0, {}, "", false},
    {"severity -5 is record only", -5, -1, 0x0002, false, 0, 0, 0, {}, "", false},
    {"overrun and parity, parity check off", -2, -1, 0x0006, false, 0, 0, -1, {20001}, "", false},
    {"overrun and parity, parity check on", -2, -1, 0x0006, false, 1, 0, -1, {20001, 20002}, "", false},
    {"RLSD time-out while watching", -2, -1, 0x0080, false, 0, 255, -6, {20007}, "", false},
    {"RLSD time-out not watching", -2, -1, 0x0080, false, 0, 0, -1, {20007}, "", false},
    {"unsupported mode after parity ends fatally", -2, -1, int16_t(0x8004), false, 1, 0, -6, {20002, 20015}, "", false},
    {"unsupported mode alone goes on", -2, -1, int16_t(0x8000), false, 1, 0, -1, {20015}, "", false},
    {"several bits: the field keeps the last", -2, -1, 0x0009, true, 0, 0, -1, {}, "Receive Framing Error", false},
    {"error word 0 shows nothing", -2, -1, 0, false, 0, 0, -1, {}, "", false},
    {"time-out in a dialog", -2, -3, 20034, true, 0, 0, -1, {}, "Timeout Detected", false},
    {"long text cut to 24 characters", -2, -5, 20035, true, 0, 0, -1, {}, "Carrier Detected, Waitin", false},
    {"setting class gives up", -2, -4, 20027, false, 0, 0, -6, {20027}, "", false},
    {"cancel in the status bar", -2, -8, 20112, false, 0, 0, -1, {20112}, "", true},
    {"severity -3 always gives up", -3, -3, 20034, false, 0, 0, -6, {20034}, "", false},
    {"code without text clears the field", -2, -5, 21067, true, 0, 0, -1, {}, "", false},
    {"transfer class", -2, -10, 20080, false, 0, 0, -1, {20080}, "", false},
    {"unknown class with -2 answers 0", -2, -11, 20034, false, 0, 0, 0, {}, "", false},
    {"unknown class with -3 answers -6", -3, 0, 20034, false, 0, 0, -6, {}, "", false},
};

class ErrorReportTest : public CommFixture {};

} // namespace

TEST_F(ErrorReportTest, SeveritiesClassesAndDisplays) {
    runInProgressDialog([&](plat::Hwnd progress) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(c.name);
            // The list collects strings across calls, so without this each row would also see
            // those of the rows before it.
            statusStrings().clear();
            // The old text shows that a code without text really empties the field and does not
            // just leave it alone.
            plat::setDlgItemText(progress, kLastErrorField, "previous");
            s->portSettings.parityCheck = c.parityCheck;
            s->carrierWatch = c.carrierWatch;
            s->abortRequested = 0;
            const int16_t answer = ReportError(s, c.severity, c.errorClass, c.code,
                                               c.inDialog ? progress : plat::Hwnd::None, kLastErrorField);
            EXPECT_EQ(answer, c.answer);
            EXPECT_EQ(statusStrings(), c.statusShown);
            if (c.inDialog) {
                EXPECT_EQ(fieldText(progress), c.fieldShown);
            }
            EXPECT_EQ(s->abortRequested, c.abortAfter ? 1 : 0);
            // The pending error is cleared on every path, even for record-only severities and
            // unknown classes, so that it cannot be reported twice.
            EXPECT_EQ(s->errorSeverity, 0);
            EXPECT_EQ(s->commStatus, 0);
            EXPECT_EQ(s->commResult, 0);
        }
    });
}

TEST_F(ErrorReportTest, OpenErrorShowsTheErrorBox) {
    struct OpenCase {
        int16_t code;
        const char* text;
    };
    const OpenCase cases[] = {{-2, "Device Already Open"}, {-1, "Invalid Device ID"}, {-12, "Unsupported Baud Rate"}};
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::string shown;
        // ReportError stays inside the modal box until it is closed, so the handler is set up
        // first. It copies the text while the box exists and then sends command 1 to end it.
        whenDialogShown("Error", [&](plat::Hwnd box) {
            char text[64] = {};
            plat::getDlgItemText(box, kErrorDialogText, text, sizeof text);
            shown = text;
            plat::sendMessage(box, plat::wm::command, 1, 0);
        });
        EXPECT_EQ(ReportError(s, -2, -2, c.code, plat::Hwnd::None, 0), -6);
        EXPECT_EQ(shown, c.text);
    }
}

TEST_F(ErrorReportTest, NextErrorBitTakesTheLowestBit) {
    // 0x8081 has bits 0, 7 and 15, hence 20000, 20007 and 20015. Each call removes the bit it
    // reports from the caller's word, and 0 means that none is left, which lets a caller loop
    // until then.
    uint16_t word = 0x8081;
    EXPECT_EQ(NextErrorBit(word), 20000);
    EXPECT_EQ(NextErrorBit(word), 20007);
    EXPECT_EQ(NextErrorBit(word), 20015);
    EXPECT_EQ(NextErrorBit(word), 0);
    EXPECT_EQ(word, 0);
}

TEST_F(ErrorReportTest, CheckPortErrorsWithNoPortGoesOn) {
    // The fixture opens no port by itself, so this checks that a missing port counts as go on and
    // not as an error.
    EXPECT_EQ(CheckPortErrors(s), -1);
    EXPECT_TRUE(statusStrings().empty());
}
