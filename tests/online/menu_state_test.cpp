// The greying of the menu items over the program's state flags.

#include "app/command_numbers.h"
#include "app/menu_state.h"
#include "tests/support/zeroed_session.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The flags the greying looks at.
struct Flags {
    bool busy, script, online, sessionCommand, clipboard, recording;
};

void Apply(Session* s, const Flags& f) {
    s->commandBusy = f.busy;
    s->scriptActive = f.script;
    s->online = f.online;
    s->activeSessionCommand = f.sessionCommand ? cmd::dial : 0;
    s->clipboardHasText = f.clipboard;
    s->scriptRecording = f.recording;
}

// The rule of each command the program carries out: greyed when it holds.
struct Rule {
    uint16_t command;
    bool (*greyed)(const Flags&);
};

const Rule kRules[] = {
    {cmd::exit, [](const Flags& f) { return f.busy || f.script; }},
    {cmd::saveConfiguration, [](const Flags&) { return false; }},
    {cmd::paste, [](const Flags& f) { return !(!f.busy && f.clipboard && f.online && !f.script); }},
    {cmd::connectLocal, [](const Flags& f) { return f.busy || f.online || f.script; }},
    {cmd::disconnectPort, [](const Flags& f) { return f.busy || !f.online || f.sessionCommand || f.script; }},
    {cmd::transmitBreak, [](const Flags&) { return false; }},
    {cmd::portSettings, [](const Flags& f) { return f.busy || f.script; }},
    {cmd::pauseRecording, [](const Flags& f) { return f.busy || f.script || !f.recording; }},
    {cmd::stopRecording, [](const Flags& f) { return f.busy || f.script || !f.recording; }},
    {cmd::dial, [](const Flags& f) { return f.busy || f.sessionCommand || f.script; }},
    {cmd::autoAnswer, [](const Flags& f) { return f.busy || f.sessionCommand || f.script; }},
    {cmd::initializeModem, [](const Flags& f) { return f.busy || f.sessionCommand || f.script; }},
    {cmd::hangUp, [](const Flags& f) { return f.busy || !f.online || f.script; }},
};

// Commands whose work the program does not have yet: always greyed.
const uint16_t kNotYet[] = {
    cmd::directory, cmd::print,        cmd::printerSetup,    cmd::copy,          cmd::clear,        cmd::copyTo,
    cmd::pasteFrom, cmd::copyAll,      cmd::batchDial,       cmd::openLog,       cmd::holdLog,      cmd::closeLog,
    cmd::sendFile,  cmd::receiveFile,  cmd::hostMode,        cmd::hostSettings,  cmd::functionKeys, cmd::modemSettings,
    cmd::paths,     cmd::preferences,  cmd::sessionSettings, cmd::scriptButtons, cmd::tools,        cmd::terminal,
    cmd::windows,   cmd::recordScript, cmd::scriptEditor,    cmd::helpIndex,     cmd::helpKeyboard, cmd::helpCommands,
    cmd::helpUsing, cmd::about,
};

TEST(MenuState, EveryRuleOverEveryCombinationOfTheFlags) {
    auto session = ZeroedSession();
    Session* s = session.get();
    for (unsigned bits = 0; bits < 64; ++bits) {
        const Flags f{bool(bits & 1), bool(bits & 2), bool(bits & 4), bool(bits & 8), bool(bits & 16), bool(bits & 32)};
        Apply(s, f);
        SCOPED_TRACE("flags " + std::to_string(bits));
        for (const Rule& r : kRules) EXPECT_EQ(IsCommandGreyed(*s, r.command), r.greyed(f)) << r.command;
        for (uint16_t command : kNotYet) EXPECT_TRUE(IsCommandGreyed(*s, command)) << command;
    }
}

} // namespace
