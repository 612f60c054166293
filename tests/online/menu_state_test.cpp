// The greying of the menu items over the program's state flags.

#include "app/command_numbers.h"
#include "app/menu_state.h"
#include "tests/support/zeroed_session.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The flags the greying looks at.
struct Flags {
    // The order matters: the test fills this aggregate by position from bits 0 to 8, so bit 2 is
    // online and bit 8 is logOpen. A flag added in the middle shifts the meaning of each bit after
    // it.
    bool busy, script, online, sessionCommand, clipboard, recording, bufferData, selection, logOpen;
};

// Writes all nine fields on every call, so one session can serve every combination without keeping
// a value from the one before.
void Apply(Session* s, const Flags& f) {
    s->commandBusy = f.busy;
    s->scriptActive = f.script;
    s->online = f.online;
    // This field holds a command number, not a yes or no. Dial stands in for a running session
    // command, and 0 means that none is running.
    s->activeSessionCommand = f.sessionCommand ? cmd::dial : 0;
    s->clipboardHasText = f.clipboard;
    s->scriptRecording = f.recording;
    s->bufferHasData = f.bufferData;
    s->hasSelection = f.selection;
    s->logOpen = f.logOpen;
}

// The rule of each command the program carries out: greyed when it holds.
struct Rule {
    uint16_t command;
    // A plain function pointer, so the lambdas in the table cannot capture anything; a rule may
    // depend only on the flags it is given.
    bool (*greyed)(const Flags&);
};

// The expected greying, written out separately from IsCommandGreyed so that the two can be
// compared. With only online set, Connect Local is greyed and Disconnect Port is not; Paste is
// still greyed until the clipboard flag is set as well. Dial needs no open port, while Hang Up
// does. Three commands are never greyed, even while busy: Save Configuration, Transmit Break and
// About. A command missing from both tables is not checked, so a new menu item needs a row here.
const Rule kRules[] = {
    {cmd::exit, [](const Flags& f) { return f.busy || f.script; }},
    {cmd::saveConfiguration, [](const Flags&) { return false; }},
    {cmd::copy, [](const Flags& f) { return f.busy || f.script || !f.selection; }},
    {cmd::paste, [](const Flags& f) { return !(!f.busy && f.clipboard && f.online && !f.script); }},
    {cmd::clear, [](const Flags& f) { return f.busy || f.script || !f.bufferData; }},
    {cmd::pasteFrom, [](const Flags& f) { return f.busy || f.script || !f.online; }},
    {cmd::connectLocal, [](const Flags& f) { return f.busy || f.online || f.script; }},
    {cmd::disconnectPort, [](const Flags& f) { return f.busy || !f.online || f.sessionCommand || f.script; }},
    {cmd::transmitBreak, [](const Flags&) { return false; }},
    {cmd::portSettings, [](const Flags& f) { return f.busy || f.script; }},
    {cmd::terminal, [](const Flags& f) { return f.busy || f.script; }},
    {cmd::functionKeys, [](const Flags& f) { return f.busy || f.script; }},
    {cmd::scriptButtons, [](const Flags& f) { return f.busy || f.script; }},
    {cmd::tools, [](const Flags& f) { return f.busy || f.script; }},
    {cmd::preferences, [](const Flags& f) { return f.busy || f.script; }},
    {cmd::paths, [](const Flags& f) { return f.busy || f.script; }},
    {cmd::windows, [](const Flags& f) { return f.busy || f.script; }},
    {cmd::pauseRecording, [](const Flags& f) { return f.busy || f.script || !f.recording; }},
    {cmd::stopRecording, [](const Flags& f) { return f.busy || f.script || !f.recording; }},
    {cmd::print, [](const Flags& f) { return f.busy || f.script || !f.bufferData; }},
    {cmd::printerSetup, [](const Flags& f) { return f.busy || f.script; }},
    {cmd::copyTo, [](const Flags& f) { return f.busy || f.script || !f.selection; }},
    {cmd::copyAll, [](const Flags& f) { return f.busy || f.script || !f.bufferData; }},
    {cmd::openLog, [](const Flags& f) { return f.busy || f.script || f.logOpen; }},
    {cmd::holdLog, [](const Flags& f) { return f.busy || f.script || !f.logOpen; }},
    {cmd::closeLog, [](const Flags& f) { return f.busy || f.script || !f.logOpen; }},
    {cmd::about, [](const Flags&) { return false; }},
    {cmd::recordScript, [](const Flags& f) { return f.busy || f.script || f.recording || !f.online; }},
    {cmd::scriptEditor, [](const Flags& f) { return f.busy || f.script; }},
    {cmd::dial, [](const Flags& f) { return f.busy || f.sessionCommand || f.script; }},
    {cmd::autoAnswer, [](const Flags& f) { return f.busy || f.sessionCommand || f.script; }},
    {cmd::batchDial, [](const Flags& f) { return f.busy || f.sessionCommand || f.script; }},
    {cmd::initializeModem, [](const Flags& f) { return f.busy || f.sessionCommand || f.script; }},
    {cmd::hangUp, [](const Flags& f) { return f.busy || !f.online || f.script; }},
    {cmd::hostSettings, [](const Flags& f) { return f.busy || f.script; }},
    {cmd::helpIndex, [](const Flags& f) { return f.busy || f.script; }},
    {cmd::helpKeyboard, [](const Flags& f) { return f.busy || f.script; }},
    {cmd::helpCommands, [](const Flags& f) { return f.busy || f.script; }},
    {cmd::helpUsing, [](const Flags& f) { return f.busy || f.script; }},
    {cmd::directory, [](const Flags& f) { return f.busy || f.script; }},
    {cmd::sessionSettings, [](const Flags& f) { return f.busy || f.script; }},
    {cmd::modemSettings, [](const Flags& f) { return f.busy || f.script; }},
    {cmd::sendFile, [](const Flags& f) { return f.busy || f.script || !f.online; }},
    {cmd::receiveFile, [](const Flags& f) { return f.busy || f.script || !f.online; }},
};

// Commands whose work the program does not have yet: always greyed.
const uint16_t kNotYet[] = {
    cmd::hostMode,
};

TEST(MenuState, EveryRuleOverEveryCombinationOfTheFlags) {
    auto session = ZeroedSession();
    Session* s = session.get();
    // Nine flags give 2^9 = 512 combinations. A tenth flag needs the limit raised to 1024 and one
    // more bit in the initializer below.
    for (unsigned bits = 0; bits < 512; ++bits) {
        // For example, bits 20 is 4 + 16: online and clipboard are set and the rest are clear, a
        // combination in which Paste is offered.
        const Flags f{bool(bits & 1),  bool(bits & 2),  bool(bits & 4),   bool(bits & 8),  bool(bits & 16),
                      bool(bits & 32), bool(bits & 64), bool(bits & 128), bool(bits & 256)};
        Apply(s, f);
        SCOPED_TRACE("flags " + std::to_string(bits));
        // The rule sees the same flags that Apply has just stored in the session. EXPECT lets the
        // loop go on after a mismatch, so one run reports each wrong command by number, with the
        // flag bits from the trace.
        for (const Rule& r : kRules) EXPECT_EQ(IsCommandGreyed(*s, r.command), r.greyed(f)) << r.command;
        // These must be greyed even when no flag is set, so they have no rule of their own.
        for (uint16_t command : kNotYet) EXPECT_TRUE(IsCommandGreyed(*s, command)) << command;
    }
}

} // namespace
