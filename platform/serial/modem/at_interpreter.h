#pragma once
// The built-in modem's command line: "AT" followed by commands, executed in order. What
// a command does to the line (dialling, answering, hanging up, going back online) is asked
// of the modem through ModemActions.

#include "platform/serial/modem/modem_registers.h"

#include <optional>
#include <string>

namespace plat::serial {

class ModemActions {
public:
    virtual ~ModemActions() = default;
    // Starts a call; no result when the call's outcome comes later.
    virtual std::optional<ResultCode> dial(const std::string& dialString) = 0;
    virtual std::optional<ResultCode> answer() = 0;
    virtual void hangUp() = 0;
    // Back to the call left with the escape; false when there is none.
    virtual bool goOnline() = 0;
    // The text of ATI.
    virtual std::string identification(int which) = 0;
};

// The longest command line accepted (without "AT"); longer lines answer ERROR.
inline constexpr size_t kMaxCommandLine = 255;

// Runs one command line (without its carriage return). Answers the result to show, or no
// result (a line not starting with "AT", or a dial in progress). informationText receives
// texts that come before the result (ATI, ATSn?).
std::optional<ResultCode> runCommandLine(const std::string& line, ModemRegisters& registers, ModemActions& actions,
                                         std::string& informationText);

} // namespace plat::serial
