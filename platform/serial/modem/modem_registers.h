#pragma once
// The built-in modem's settings: the command flags and the S-registers.

#include <array>
#include <cstdint>

namespace plat::serial {

enum class ResultCode : uint8_t {
    Ok = 0, Connect = 1, Ring = 2, NoCarrier = 3, Error = 4, NoDialtone = 6, Busy = 7, NoAnswer = 8
};

struct ModemRegisters {
    bool echo = true;        // E
    bool verbose = true;     // V
    bool quiet = false;      // Q
    uint8_t extended = 4;    // X: 0 gives a bare CONNECT
    uint8_t carrierMode = 1; // &C: 0 carrier always on, 1 carrier follows the call
    uint8_t dtrMode = 2;     // &D: 0 ignore, 1 command mode, 2 hang up, 3 reset
    std::array<uint8_t, 256> s{};

    ModemRegisters() { reset(); }

    void reset() {
        *this = ModemRegisters(Defaults{});
    }

    uint8_t ringsToAnswer() const { return s[0]; }
    uint8_t escapeChar() const { return s[2]; }
    uint8_t carriageReturn() const { return s[3]; }
    uint8_t lineFeed() const { return s[4]; }
    uint8_t backspace() const { return s[5]; }
    unsigned waitForCarrierMs() const { return unsigned(s[7]) * 1000; }
    unsigned guardTimeMs() const { return unsigned(s[12]) * 20; }

private:
    struct Defaults {};
    explicit ModemRegisters(Defaults) {
        s[2] = '+';
        s[3] = 13;
        s[4] = 10;
        s[5] = 8;
        s[6] = 2;
        s[7] = 50;
        s[8] = 2;
        s[10] = 14;
        s[12] = 50;
    }
};

} // namespace plat::serial
