#pragma once
// The tests' modem: the scripted-modem peer on the far side of COM1 (a pseudo-terminal), a
// Session set up as the program sets it up for a Hayes modem, and the command lines the
// modem received.

#include "../comm/comm_fixture.h"
#include "comm/engine/engine.h"

#include <string>
#include <vector>

class ScriptedModemTest : public CommFixture {
protected:
    void SetUp() override;
    // Opens COM1 on a scripted modem with these arguments (rules, --start, --flood ...).
    void startModem(const std::vector<std::string>& arguments);
    // The command lines the modem has received so far.
    std::vector<std::string> commandsReceived() const;
    // The same once at least count commands have come (or after 5 s): the modem logs a
    // command when it reads it, which may be after our side is done.
    std::vector<std::string> commandsReceivedOnce(size_t count) const;
    // Runs a modem table inside a progress dialog; lastError receives its "Last Error:".
    int16_t runTable(const StateRow* table, std::string* lastError = nullptr);
    // Presses Escape once the conversation is in state and its wait has begun; the wait's
    // countdown at that moment goes to countdown (the one-second tick is stopped, so it
    // stays at the seconds the wait asked for).
    void escapeInState(int16_t state, int32_t* countdown);
    // The driver's speed value in the port's control block.
    uint16_t blockSpeed() const;

    std::string m_log;
};
