/*
 * Runs modem conversations against a scripted modem, a child process opened as COM1. SetUp fills
 * in the session's settings and removes the old log, startModem launches the process and applies
 * the port settings, and runTable then plays one table inside a progress dialog. The log file is
 * the only way back from the modem: its appearance says the modem is ready, and its lines are the
 * commands received. For a wait that must be interrupted, escapeInState is called before runTable
 * and leaves its request in a file-wide watch that a timer callback reads.
 */
#include "scripted_modem.h"

#include "comm/engine/engine.h"
#include "comm/port_setup.h"
#include "modem/modem_tables.h"
#include "platform/comm.h"
#include "platform/dialog.h"
#include "platform/keyboard.h"
#include "platform/testing.h"
#include "platform/timer.h"
#include "platform/window.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <thread>

namespace {

// Rules contain characters such as >, |, ~ and * that a shell would act on, so each is wrapped in
// single quotes. A quote inside closes the string, adds an escaped quote and reopens it: it's
// becomes 'it'\''s'.
std::string shellQuoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

struct EscapeWatch {
    Session* s;
    int16_t state;
    int32_t* countdown;
    int polls;
};
// The timer callback captures nothing, so its data lives here. There is one watch at a time, and
// the countdown it points to must outlive the timer.
EscapeWatch g_watch{};

} // namespace

void ScriptedModemTest::SetUp() {
    CommFixture::SetUp();
    s->modemSettings.modemKind = 1;
    s->modemSettings.toneDialing = 1;
    s->modemSettings.speakerVolume = 1;
    std::strcpy(s->modemSettings.resetCommand, "ATZ");
    std::strcpy(s->modemSettings.defaultInit, "AT&C1&D2");
    s->preferences.timeoutSeconds = 60;
    s->AnswerCnt = 2;
    s->CarrierType = 0;
    s->portSettings.SpeedCode = 5; // 9600
    std::strcpy(s->currentEntry.phoneNumber, "555-0100");
    m_log = std::string(std::getenv("OSTRA_HOME")) + "/modem-" +
        ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".log";
    // startModem takes the file's existence as the sign that the modem is ready, so a leftover log
    // would end that wait too early.
    std::remove(m_log.c_str());
}

void ScriptedModemTest::startModem(const std::vector<std::string>& arguments) {
    std::string command = std::string("exec:") + OSTRA_BINARY_DIR + "/scripted-modem --log " + shellQuoted(m_log);
    for (const std::string& argument : arguments) command += " " + shellQuoted(argument);
    ASSERT_EQ(openMapped(1, command), 0);
    ASSERT_TRUE(pumpUntil([&] { return std::ifstream(m_log).good(); })); // the modem listens
    ASSERT_EQ(ApplyPortSettings(s), 0);
}

// A log that does not exist yet gives an empty list, and empty lines are kept because they count
// as commands.
std::vector<std::string> ScriptedModemTest::commandsReceived() const {
    std::vector<std::string> lines;
    std::ifstream in(m_log);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> ScriptedModemTest::commandsReceivedOnce(size_t count) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::vector<std::string> lines = commandsReceived();
    while (lines.size() < count && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        lines = commandsReceived();
    }
    // After the time limit this may hold fewer than count lines, so the caller's comparison shows
    // what is absent.
    return lines;
}

int16_t ScriptedModemTest::runTable(const StateRow* table, std::string* lastError) {
    int16_t result = 0;
    runInProgressDialog([&](plat::Hwnd dialog) {
        plat::setDlgItemText(dialog, kLastErrorField, "None");
        s->progressDialog = dialog;
        result = RunModemTable(s, table);
        s->progressDialog = plat::Hwnd::None;
        // Read inside the callback, while the dialog and its field still exist.
        if (lastError) *lastError = fieldText(dialog);
    });
    return result;
}

void ScriptedModemTest::escapeInState(int16_t state, int32_t* countdown) {
    plat::killTimer(s->mainWindow, 1);
    g_watch = {s, state, countdown, 0};
    plat::setTimer(s->mainWindow, 78, 20, [](plat::Hwnd hwnd, uint16_t, unsigned id, uint32_t) {
        EscapeWatch& w = g_watch;
        // Nothing happens until the table reaches the wanted state. There a countdown other than 0
        // is taken at once, while a countdown of 0 is accepted on the tenth poll, about 200 ms
        // later.
        if (w.s->currentState != w.state) return;
        // A wait with a limit has set its countdown; one without waits a few polls.
        if (w.s->timeoutCountdown == 0 && ++w.polls < 10) return;
        *w.countdown = w.s->timeoutCountdown;
        // Stopped before the key is typed, so that Escape is sent only once.
        plat::killTimer(hwnd, id);
        plat::setFocus(w.s->mainWindow);
        plat::harness::typeKey(plat::vk::escape, 0x1B);
    });
}

uint16_t ScriptedModemTest::blockSpeed() const {
    // The value is stored low byte first: 0x16 followed by 0xFF reads as 0xFF16.
    return uint16_t(s->portSettingsBlock[plat::dcb::baudRate] | (s->portSettingsBlock[plat::dcb::baudRate + 1] << 8));
}
