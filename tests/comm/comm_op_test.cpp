// CommOp and the port settings around it, over a pseudo-terminal and a program on one.

#include "comm_fixture.h"

#include "comm/comm_op.h"
#include "comm/error_report.h"
#include "comm/port_lines.h"
#include "comm/port_setup.h"
#include "comm/speed_table.h"
#include "platform/comm.h"
#include "platform/keyboard.h"
#include "platform/testing.h"

#include <cstring>

namespace {

// Runs port operations against a fresh fixture session and checks both the return value and the
// state left in the session. Most tests open a pseudo-terminal or a program through openMapped,
// call CommOp or a function built on it, then read the session's result, status block or settings
// block. What a program sends back arrives later, so those tests pump until the queue count or the
// text is there. Operations share commResult and lastCommOp, so their order matters, and some
// tests preset these fields to show what a call leaves alone.
class CommOpTest : public CommFixture {};

// Joins two bytes with the low one first, whatever the byte order of the host and with no
// alignment needed: 0x80 followed by 0x04 gives 0x0480, which is 1152.
uint16_t word(const uint8_t* block, size_t offset) { return uint16_t(block[offset] | (block[offset + 1] << 8)); }

} // namespace

TEST_F(CommOpTest, OpenArmsTheEventsAndCloseClearsThePort) {
    ASSERT_EQ(openMapped(2, "exec:cat"), 0);
    // Ids count from 0 while port names count from 1, so COM2 has id 1. A closed port is -1,
    // because 0 would be COM1.
    EXPECT_EQ(s->commId, 1);
    EXPECT_STREQ(s->portName, "COM2");
    EXPECT_EQ(s->lastCommOp, OpOpen);
    ASSERT_NE(s->modemStatusPointer, nullptr);
    EXPECT_EQ(IsCarrierOn(s), 1);
    EXPECT_EQ(IsDsrOn(s), 1);
    EXPECT_EQ(IsCtsOn(s), 1);
    EXPECT_EQ(IsRingOn(s), 0);
    EXPECT_EQ(CommOp(OpClose, s, nullptr, 0), 0);
    EXPECT_EQ(s->commId, -1);
    EXPECT_STREQ(s->portName, "");
    EXPECT_EQ(s->modemStatusPointer, nullptr);
    EXPECT_EQ(IsCarrierOn(s), 0);
    EXPECT_EQ(CommOp(OpClose, s, nullptr, 0), 0) << "closing a closed port does nothing";
}

TEST_F(CommOpTest, FailedOpenLeavesTheDriversCode) {
    EXPECT_EQ(openMapped(2, "/dev/no-such-line"), kOpenFailed);
    EXPECT_EQ(s->commResult, plat::ie::hardware);
    EXPECT_EQ(s->commId, -1);
    // An index beyond the known ports fails with the same return value as a missing device;
    // commResult is what tells the two apart.
    s->portSettings.portIndex = 7;
    EXPECT_EQ(CommOp(OpOpen, s, nullptr, 0), kOpenFailed);
    EXPECT_EQ(s->commResult, plat::ie::badId);
}

TEST_F(CommOpTest, ReadOfNothingAndUnknownOperation) {
    ASSERT_EQ(openMapped(2, "pty"), 0);
    uint8_t buffer[8];
    // An empty queue makes the read fail with commResult 0, so a caller has to look at commResult
    // before it treats the failure as a line error.
    EXPECT_EQ(CommOp(OpRead, s, buffer, 8), kCommFailed);
    EXPECT_EQ(s->commResult, 0);
    // The 55 is a marker: an unknown operation must leave the last result untouched, although its
    // number is still recorded in lastCommOp.
    s->commResult = 55;
    EXPECT_EQ(CommOp(99, s, buffer, 1), kImpossibleOp);
    EXPECT_EQ(s->commResult, 55);
    EXPECT_EQ(s->lastCommOp, 99);
}

TEST_F(CommOpTest, WriteAndReadBackThroughAProgram) {
    ASSERT_EQ(openMapped(3, "exec:cat"), 0);
    uint8_t text[] = "hello";
    // OpWrite answers with the number of characters, while the two single-character operations
    // answer 0 for success. Together they send "hello", "h" and "e", which makes the 7 characters
    // awaited below.
    EXPECT_EQ(CommOp(OpWrite, s, text, 5), 5);
    EXPECT_EQ(CommOp(OpWriteOne, s, text, 1), 0);
    EXPECT_EQ(CommOp(OpSendChar, s, text + 1, 1), 0);
    ASSERT_TRUE(pumpUntil([&] {
        CommOp(OpErrors, s, nullptr, 0);
        // Bytes 1 and 2 of the status block hold the count of received characters, low byte first.
        // Waiting for all 7 lets a single read fetch them.
        return (s->commStatusBlock[1] | (s->commStatusBlock[2] << 8)) == 7;
    }));
    uint8_t got[16] = {};
    EXPECT_EQ(CommOp(OpRead, s, got, 16), 0);
    // A read returns 0 for success and leaves its count in commResult, unlike OpWrite, which
    // returns the count itself.
    EXPECT_EQ(s->commResult, 7);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(got), 7), "hellohe");
}

TEST_F(CommOpTest, PacedWriteSendsEveryCharacter) {
    ASSERT_EQ(openMapped(3, "exec:cat"), 0);
    // A delay other than 0 splits the write into single characters with a pause after each, so the
    // result is 1 and not 5.
    s->transmitDelay = 1;
    s->pacingLoopsPerUnit = 2;
    uint8_t text[] = "paced";
    EXPECT_EQ(CommOp(OpWrite, s, text, 5), 1) << "the count of the last write";
    ASSERT_TRUE(pumpUntil([&] {
        CommOp(OpErrors, s, nullptr, 0);
        return s->commStatusBlock[1] == 5;
    }));
}

TEST_F(CommOpTest, EscapeDuringAPacedWriteStopsItAfterTheCharacterSent) {
    ASSERT_EQ(openMapped(3, "exec:cat"), 0);
    s->transmitDelay = 1;
    s->pacingLoopsPerUnit = 50;
    pressKey(plat::vk::escape, 0); // seen by the pause after the first character
    uint8_t text[] = "paced";
    CommOp(OpWrite, s, text, 5);
    EXPECT_EQ(s->escapePressed, 1);
    // The abort and the delay are cleared before the marker is written. cat returns characters in
    // the order it got them, so whatever stands before the "!" is exactly what the paced write let
    // out.
    s->abortRequested = 0;
    s->transmitDelay = 0;
    uint8_t mark[] = "!";
    CommOp(OpWrite, s, mark, 1);
    std::string back;
    ASSERT_TRUE(pumpUntil([&] {
        uint8_t got[16] = {};
        if (CommOp(OpRead, s, got, 16) == 0) back.append(reinterpret_cast<char*>(got), size_t(s->commResult));
        return back.find('!') != std::string::npos;
    }));
    EXPECT_EQ(back, "p!");
}

TEST_F(CommOpTest, OlderDriverRunsAt57600WithLimits1152) {
    ASSERT_EQ(openMapped(2, "pty"), 0);
    s->windowsVersion = 0; // "commdrv30"
    // Speed code 11 is 115200, which does not fit a 16-bit word. Version 0 gets 57600 in the block
    // and version 0x030A gets the code 0xFF23, while the limits stay at 1152 and the setup text
    // still says 115200.
    s->portSettings.SpeedCode = 11;
    s->portSettings.dataBits = 2;
    EXPECT_EQ(ApplyPortSettings(s), 0);
    EXPECT_EQ(word(s->portSettingsBlock, plat::dcb::baudRate), 57600);
    EXPECT_EQ(word(s->portSettingsBlock, plat::dcb::xonLimit), 1152);
    EXPECT_EQ(word(s->portSettingsBlock, plat::dcb::xoffLimit), 1152);
    char text[26];
    FormatPortSetup(s, text, &s->portSettings);
    EXPECT_STREQ(text, "COM2:115200,N,8,1");

    s->windowsVersion = 0x030A;
    EXPECT_EQ(ApplyPortSettings(s), 0);
    EXPECT_EQ(word(s->portSettingsBlock, plat::dcb::baudRate), 0xFF23);
    EXPECT_EQ(word(s->portSettingsBlock, plat::dcb::xonLimit), 1152);
}

TEST_F(CommOpTest, SpeedZeroIsReportedAndNotApplied) {
    ASSERT_EQ(openMapped(2, "pty"), 0);
    s->windowsVersion = 0;
    s->portSettings.SpeedCode = 12;
    // Cleared so that the last check can tell whether OpApply was issued: the wrong speed has to
    // be caught before the driver is called.
    s->lastCommOp = 0;
    EXPECT_EQ(ApplyPortSettings(s), -6);
    EXPECT_EQ(statusStrings(), std::vector<unsigned>{20027});
    EXPECT_NE(s->lastCommOp, OpApply);
}

TEST_F(CommOpTest, FlowControlBits) {
    using namespace plat::dcbFlag;
    struct Case {
        int16_t flow;
        uint16_t flags;
    };
    const Case cases[] = {
        {0, binary}, {1, binary | outDsrFlow | dtrFlow}, {2, binary | outCtsFlow | rtsFlow}, {3, binary | outX}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flow);
        // The 0xFF fill shows that the Xon and Xoff characters are written for each flow setting,
        // even without Xon/Xoff. The flags start from binary alone, so any further bit comes from
        // SetFlowControl.
        std::memset(s->portSettingsBlock, 0xFF, sizeof s->portSettingsBlock);
        s->portSettingsBlock[plat::dcb::flags] = uint8_t(binary);
        s->portSettingsBlock[plat::dcb::flags + 1] = 0;
        s->portSettings.FlowControl = c.flow;
        SetFlowControl(s);
        EXPECT_EQ(word(s->portSettingsBlock, plat::dcb::flags), c.flags);
        EXPECT_EQ(s->portSettingsBlock[plat::dcb::xonChar], 0x11);
        EXPECT_EQ(s->portSettingsBlock[plat::dcb::xoffChar], 0x13);
    }
}

TEST_F(CommOpTest, SetupTextAndSpeedValues) {
    PortSettings p{};
    p.portIndex = 0;
    p.SpeedCode = 6;
    char text[26];
    FormatPortSetup(s, text, &p);
    EXPECT_STREQ(text, "COM1:19200,N,6,1"); // data-bits code 0 is 6 bits
    p.dataBits = 2;
    p.parity = 2;
    p.stopBits = 1;
    p.portIndex = 3;
    p.SpeedCode = 7;
    FormatPortSetup(s, text, &p);
    EXPECT_STREQ(text, "COM4:110,E,8,2");
    // The third argument chooses between the driver's code and the plain rate for the same speed
    // code 8. With -1 as the fourth argument the record's own code counts: 7 is 110 baud, hence
    // 0xFF10.
    EXPECT_EQ(BaudValue(s, &p, 0, 8), 0xFF17);
    EXPECT_EQ(BaudValue(s, &p, 1, 8), 14400);
    EXPECT_EQ(BaudValue(s, &p, 0, -1), 0xFF10);
    EXPECT_EQ(ListPositionOfSpeedCode(8), 7) << "14400 shows as the 19200 entry";
    EXPECT_EQ(SpeedCodeOfListPosition(7), 6);
    // Each of the 11 list positions must survive the round trip. The reverse does not hold: code 8
    // shows at position 7, which reads back as code 6.
    for (int16_t position = 0; position < 11; ++position)
        EXPECT_EQ(ListPositionOfSpeedCode(SpeedCodeOfListPosition(position)), position);
}

TEST_F(CommOpTest, OpenPortCheckedSwitchesOrKeepsThePreviousPort) {
    setenv("OSTRA_COM3", "pty", 1);
    ASSERT_EQ(openMapped(2, "pty"), 0);
    EXPECT_EQ(OpenPortChecked(s, 2), 1);
    EXPECT_EQ(s->commId, 2);
    EXPECT_STREQ(s->portName, "COM3");

    setenv("OSTRA_COM4", "/dev/no-such-line", 1);
    // The answer is queued before the call because the message box would otherwise hold up the
    // test inside OpenPortChecked.
    plat::harness::answerNextMessageBox(1);
    EXPECT_EQ(OpenPortChecked(s, 3), 0);
    EXPECT_STREQ(plat::harness::lastMessageBoxText(), "Unable To Open COM4");
    EXPECT_STREQ(plat::harness::lastMessageBoxCaption(), "Warning");
    EXPECT_EQ(s->portSettings.portIndex, 2);
    EXPECT_EQ(s->commId, 2) << "the previous port is open again";
    EXPECT_EQ(s->exitRequested, 0);
}

TEST_F(CommOpTest, CarrierTrackingByLineAndByEvent) {
    // The carrier lasts as long as the program runs, so the exit of sleep after 0.3 seconds serves
    // as the carrier loss.
    ASSERT_EQ(openMapped(3, "exec:sleep 0.3"), 0);
    EXPECT_EQ(PollCommEvent(kArmEvents, s, kCarrierChange), 0);
    s->CarrierType = 1;
    s->carrierPresent = 0;
    // With CarrierType 1 the poll compares the line with carrierPresent and updates it. A carrier
    // that comes up answers 0; one that drops answers 1.
    EXPECT_EQ(PollCommEvent(kPollEvents, s, kCarrierChange), 0);
    EXPECT_EQ(s->carrierPresent, 1);
    ASSERT_TRUE(pumpUntil([&] { return IsCarrierOn(s) == 0; }));
    EXPECT_EQ(PollCommEvent(kPollEvents, s, kCarrierChange), 1);
    EXPECT_EQ(s->carrierPresent, 0);

    // With CarrierType 0 the answer comes from the driver's event word instead, so the same loss
    // is reported once more and then cleared by the read.
    s->CarrierType = 0;
    s->carrierWatch = 255;
    EXPECT_EQ(PollCommEvent(kPollEvents, s, kCarrierChange), kCarrierChange);
    EXPECT_EQ(PollCommEvent(kPollEvents, s, kCarrierChange), 0) << "read and cleared";
    EXPECT_EQ(PollCommEvent(13, s, kCarrierChange), 0);
}

TEST_F(CommOpTest, TickSupervisionStartsWatchingOnTheSixthTick) {
    s->CarrierType = 0;
    s->portSettings.carrierDetect = 1;
    // Each call takes one from the delay, and the watch starts on the call that brings it to 0, so
    // 6 leaves five calls without a watch.
    s->carrierWatchDelay = 6;
    for (int tick = 1; tick <= 5; ++tick) {
        SuperviseCarrier(s);
        EXPECT_EQ(s->carrierWatch, 0) << tick;
    }
    SuperviseCarrier(s);
    EXPECT_EQ(s->carrierWatch, 255);
    EXPECT_EQ(s->carrierWatchDelay, 0);

    ASSERT_EQ(openMapped(2, "exec:cat"), 0); // a program on the line: the carrier is up
    s->CarrierType = 1;
    s->carrierWatch = 0;
    SuperviseCarrier(s);
    EXPECT_EQ(s->carrierWatch, 255);
    // With the setting off, the next tick ends the watch even though the carrier is still up.
    s->portSettings.carrierDetect = 0;
    SuperviseCarrier(s);
    EXPECT_EQ(s->carrierWatch, 0);
    SetCarrierWatch(s, 255);
    EXPECT_EQ(s->carrierWatch, 0) << "only with the carrier from the modem's words";
}
