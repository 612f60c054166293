// The built-in modem's command line fed arbitrary lines: the input is cut at carriage
// returns and each line runs against the same registers, as a program types them one
// after another. What would reach the line (dialling, answering) answers NO CARRIER.

#include "platform/serial/modem/at_interpreter.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

class NoLine : public plat::serial::ModemActions {
public:
    std::optional<plat::serial::ResultCode> dial(const std::string&) override {
        return plat::serial::ResultCode::NoCarrier;
    }
    std::optional<plat::serial::ResultCode> answer() override { return plat::serial::ResultCode::NoCarrier; }
    void hangUp() override {}
    bool goOnline() override { return false; }
    std::string identification(int) override { return "modem"; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    plat::serial::ModemRegisters registers;
    NoLine line;
    const std::string input(reinterpret_cast<const char*>(data), size);
    for (size_t at = 0; at <= input.size();) {
        const size_t end = std::min(input.find('\r', at), input.size());
        std::string information;
        plat::serial::runCommandLine(input.substr(at, end - at), registers, line, information);
        at = end + 1;
    }
    return 0;
}
