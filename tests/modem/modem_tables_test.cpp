// The six modem conversations against a scripted modem on a pseudo-terminal.

#include "scripted_modem.h"

#include "comm/engine/engine.h"
#include "modem/modem_states.h"
#include "modem/modem_tables.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// What a Hayes modem in V1 answers to a command.
const std::string kOk = "\\r\\nOK\\r\\n";
// The backslashes are doubled, so the string holds \r\n as written characters and not as control
// bytes: the rules travel to the modem as command-line words, and turning them into CR and LF is
// left to its side. verbose("OK") equals kOk.
std::string verbose(const std::string& word) { return "\\r\\n" + word + "\\r\\n"; }
// Rules for a modem that accepts the reset, the mode and the initialisation.
const Lines kAcceptsInit = {"ATZ=>" + kOk, "ATQ0E1V1=>" + kOk, "AT&C1=>" + kOk};

class ModemTablesTest : public ScriptedModemTest {};

} // namespace

TEST_F(ModemTablesTest, InitialisationSendsResetModeAndTheInitCommand) {
    startModem(kAcceptsInit);
    EXPECT_EQ(runTable(InitTable), kStepCompleted);
    EXPECT_EQ(s->abortRequested, 0);
    // The rule AT&C1 answers this longer command, so the left side of a rule is a prefix. The
    // fixture's defaultInit, AT&C1&D2, opens the command, and S7=60 carries the same number as its
    // timeoutSeconds.
    EXPECT_EQ(commandsReceived(), (Lines{"ATZ", "ATQ0E1V1", "AT&C1&D2M1L1S0=0S7=60"}));
    EXPECT_EQ(s->transmitDelay, 0);
}

TEST_F(ModemTablesTest, InitialisationRetriesARefusedCommandThreeTimesThenGoesOn) {
    startModem({"ATZ=>" + kOk, "ATQ0E1V1=>" + kOk, "AT&C1=>" + verbose("ERROR")});
    EXPECT_EQ(runTable(InitTable), kStepCompleted);
    // One first send and three repeats make four copies.
    const Lines init(4, "AT&C1&D2M1L1S0=0S7=60");
    Lines expected = {"ATZ", "ATQ0E1V1"};
    expected.insert(expected.end(), init.begin(), init.end());
    EXPECT_EQ(commandsReceived(), expected);
    // Each ERROR is counted, the last one too: four refusals leave 4, although the conversation
    // still ends as completed.
    EXPECT_EQ(s->modemRetryCount, 4);
}

TEST_F(ModemTablesTest, InitialisationRetriesTheModeFromItsParameter) {
    // The mode command is refused once, then accepted: the mode is sent again, then the init.
    startModem({"ATZ=>" + kOk, "!ATQ0E1V1=>" + verbose("ERROR"), "ATQ0E1V1=>" + kOk, "AT&C1=>" + kOk});
    EXPECT_EQ(runTable(InitTable), kStepCompleted);
    EXPECT_EQ(commandsReceived(), (Lines{"ATZ", "ATQ0E1V1", "ATQ0E1V1", "AT&C1&D2M1L1S0=0S7=60"}));
    // The accepted second try and the accepted init command leave the count alone, so it still
    // shows the one refusal.
    EXPECT_EQ(s->modemRetryCount, 1);
}

TEST_F(ModemTablesTest, DialOutcomes) {
    struct Case {
        const char* name;
        std::string reply; // to the dial command
        int16_t result;
        // runTable writes "None" into the field first, so "None" means that the conversation
        // reported nothing. RING stays there even though that call goes on to connect.
        std::string lastError; // "Last Error:" of the progress dialog
        // Follows the number after CONNECT when the port has a value for it: 2400 gives 0xFF14 and
        // 19.2 gives 0xFF18, while 28800 leaves 0xFF16.
        uint16_t speed; // the port's speed value afterwards (0xFF16 = 9600, untouched)
        int16_t carrier;
    };
    const Case cases[] = {
        {"connect with its speed", verbose("CONNECT 2400"), kStepCompleted, "None", 0xFF14, 1},
        {"connect with a protocol after the speed", verbose("CONNECT 14400/ARQ"), kStepCompleted, "None", 0xFF17, 1},
        {"a speed the port cannot take keeps the port's", verbose("CONNECT 28800"), kStepCompleted, "None", 0xFF16, 1},
        {"a bare connect is a connection", verbose("CONNECT"), kStepCompleted, "None", 0xFF16, 1},
        {"an unknown speed is a connection", verbose("CONNECT 33600/ARQ/V90"), kStepCompleted, "None", 0xFF16, 1},
        {"a decimal speed", verbose("CONNECT 19.2"), kStepCompleted, "None", 0xFF18, 1},
        {"rings before the connection", verbose("RING") + verbose("CONNECT 4800"), kStepCompleted, "RING", 0xFF15, 1},
        {"a slow reply", "~1500;" + verbose("CONNECT 1200"), kStepCompleted, "None", 0xFF13, 1},
        {"a reply split across reads", "\\r\\nCON|NECT 24|00\\r\\n", kStepCompleted, "None", 0xFF14, 1},
        {"busy", verbose("BUSY"), kStepFatal, "BUSY", 0xFF16, 0},
        {"no carrier", verbose("NO CARRIER"), kStepFatal, "NO CARRIER", 0xFF16, 0},
        {"no dialtone", verbose("NO DIALTONE"), kStepFatal, "NO DIALTONE", 0xFF16, 0},
        {"no dial tone", verbose("NO DIAL TONE"), kStepFatal, "NO DIAL TONE", 0xFF16, 0},
        {"no answer", verbose("NO ANSWER"), kStepFatal, "NO ANSWER", 0xFF16, 0},
        {"error", verbose("ERROR"), kStepFatal, "ERROR", 0xFF16, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest has already run SetUp for this test and runs TearDown again after the body,
        // so both must bear repetition. The call gives each case fresh settings and removes the
        // log, whose name is the same for all cases; otherwise commands of earlier cases would be
        // read back as well.
        SetUp();
        startModem({"ATDT=>" + c.reply});
        std::string lastError;
        EXPECT_EQ(runTable(DialTable, &lastError), c.result);
        EXPECT_EQ(lastError, c.lastError);
        EXPECT_EQ(blockSpeed(), c.speed);
        EXPECT_EQ(s->carrierPresent, c.carrier);
        // A failed dial shows in its kStepFatal result and the missing carrier; abortRequested
        // stays 0 for refusals just as for connections.
        EXPECT_EQ(s->abortRequested, 0);
        EXPECT_EQ(commandsReceived(), Lines{"ATDT555-0100"});
        TearDown();
    }
}

TEST_F(ModemTablesTest, DialWithPrefixPulseAndLockedSpeed) {
    // Pulse dialing turns ATDT into ATDP, and the prefix goes directly before the number: "9," and
    // 555-0100 give ATDP9,555-0100.
    s->modemSettings.toneDialing = 0;
    std::strcpy(s->modemSettings.dialPrefix, "9,");
    s->portSettings.lockBaudRate = 1;
    startModem({"ATDP=>" + verbose("CONNECT 2400")});
    EXPECT_EQ(runTable(DialTable), kStepCompleted);
    EXPECT_EQ(commandsReceived(), Lines{"ATDP9,555-0100"});
    // With the speed unlocked, CONNECT 2400 would have moved this to 0xFF14, as in DialOutcomes;
    // the lock keeps the 9600 value.
    EXPECT_EQ(blockSpeed(), 0xFF16);
    EXPECT_EQ(s->estimatedSeconds, 60);
}

TEST_F(ModemTablesTest, AnswerOutcomes) {
    struct Case {
        const char* name;
        std::string reply; // to "ATS0=2"
        // The result is kStepCompleted in all of these cases, so only abort tells a caller (0)
        // from a wait that ended without one (1).
        int16_t result, abort;
        // The 2 in ATS0=2 is the fixture's AnswerCnt. ATS0=0 follows only when the wait ends
        // without a caller, so that the modem stops answering.
        Lines commands;
    };
    const Case cases[] = {
        {"a caller after rings",
         "\\r\\nOK\\r\\n~300;" + verbose("RING") + "~300;" + verbose("RING") + verbose("CONNECT 2400"),
         kStepCompleted,
         0,
         {"ATS0=2"}},
        {"no carrier goes on waiting",
         kOk + verbose("NO CARRIER") + verbose("CONNECT 9600"),
         kStepCompleted,
         0,
         {"ATS0=2"}},
        {"busy ends the wait, answer off, no caller",
         kOk + "~300;" + verbose("BUSY"),
         kStepCompleted,
         1,
         {"ATS0=2", "ATS0=0"}},
        {"an error ends the wait, answer off, no caller",
         verbose("ERROR") + verbose("ERROR"),
         kStepCompleted,
         1,
         {"ATS0=2", "ATS0=0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Both rules are given in each case, so a conversation that turns answering off gets its
        // OK, and one that should not do so is caught by the command list.
        startModem({"ATS0=2=>" + c.reply, "ATS0=0=>" + kOk});
        EXPECT_EQ(runTable(AnswerTable), c.result);
        EXPECT_EQ(s->abortRequested, c.abort);
        EXPECT_EQ(s->carrierPresent, c.abort ? 0 : 1);
        EXPECT_EQ(commandsReceived(), c.commands);
        TearDown();
    }
}

TEST_F(ModemTablesTest, HangupEscapesAndHangsUp) {
    // No call is dialed here, so the carrier is set by hand; otherwise the check for 0 at the end
    // would prove nothing.
    s->carrierPresent = 1;
    startModem({"+++=>" + kOk, "ATH=>" + kOk});
    EXPECT_EQ(runTable(HangupTable), kStepCompleted);
    // The order matters: a Hayes modem that is online passes ATH on as data until +++ has brought
    // it back to command mode.
    EXPECT_EQ(commandsReceived(), (Lines{"+++", "ATH"}));
    EXPECT_EQ(s->carrierPresent, 0);
}

TEST_F(ModemTablesTest, AnswerOffAndCancelDial) {
    startModem({"ATS0=0=>" + kOk, "*=>" + kOk});
    EXPECT_EQ(runTable(AnswerOffTable), kStepCompleted);
    EXPECT_EQ(runTable(CancelDialTable), kStepCompleted);
    // Both tables run on the same open port and add to one log. The cancel shows up as an empty
    // command line, which the "*" rule is there to answer.
    EXPECT_EQ(commandsReceived(), (Lines{"ATS0=0", ""}));
}

// Each wait asks for the seconds the conversation gives it, and Escape ends it.
TEST_F(ModemTablesTest, EscapeEndsEachWaitAfterItsTimeOutWasSet) {
    struct Case {
        const char* name;
        const StateRow* table;
        // For the reply waits, the rules stop one command short: with only ATZ answered, the mode
        // command gets no reply and the conversation stays in kModeReply. The answer row does get
        // its OK, since its wait is for a caller after that.
        Lines rules;
        int16_t state;
        // The time-out in seconds as the wait sets it; 0 is a wait without a limit.
        int32_t seconds;
        // Escape ends the tables differently: a dial is fatal, an answer wait completes and the
        // others abort. What they share is abortRequested at 1.
        int16_t result;
    };
    const Case cases[] = {
        {"OK after the reset", InitTable, {}, kResetReply, 8, kStepAborted},
        {"OK after the mode", InitTable, {"ATZ=>" + kOk}, kModeReply, 8, kStepAborted},
        {"OK after the init command", InitTable, {"ATZ=>" + kOk, "ATQ=>" + kOk}, kInitReply, 8, kStepAborted},
        {"the dial's result", DialTable, {}, kDialReply, 180, kStepFatal},
        {"a caller", AnswerTable, {"ATS0=2=>" + kOk}, kAnswerWait, 0, kStepCompleted},
        {"OK after the escape", HangupTable, {}, kEscapeReply, 2, kStepAborted},
        {"OK after the hang-up", HangupTable, {"+++=>" + kOk}, kHangupReply, 5, kStepAborted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        startModem(c.rules);
        // No case expects -1, so a watch that never fired fails the comparison below.
        int32_t countdown = -1;
        // Must be armed before runTable, which returns only when the conversation is over; the
        // watch timer fires while the table waits.
        escapeInState(c.state, &countdown);
        EXPECT_EQ(runTable(c.table), c.result);
        EXPECT_EQ(countdown, c.seconds);
        EXPECT_EQ(s->abortRequested, 1);
        TearDown();
    }
}
