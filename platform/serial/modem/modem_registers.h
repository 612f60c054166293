#pragma once
// The built-in modem's settings: the command flags and the S-registers.

#include <array>
#include <cstdint>

namespace plat::serial {

enum class ResultCode : uint8_t {
    Ok = 0,
    Connect = 1,
    Ring = 2,
    NoCarrier = 3,
    Error = 4,
    NoDialtone = 6,
    Busy = 7,
    NoAnswer = 8
};

struct ModemRegisters {
    bool echo; // E
    bool verbose; // V
    bool quiet; // Q
    uint8_t extended; // X: 0 gives a bare CONNECT
    uint8_t carrierMode; // &C: 0 carrier always on, 1 carrier follows the call
    uint8_t dtrMode; // &D: 0 ignore, 1 command mode, 2 hang up, 3 reset
    std::array<uint8_t, 256> s;

    ModemRegisters() { reset(); }

    // The factory settings (ATZ, AT&F).
    void reset() {
        echo = true;
        verbose = true;
        quiet = false;
        extended = 4;
        carrierMode = 1;
        dtrMode = 2;
        s.fill(0);
        s[2] = '+'; // escape character
        s[3] = 13; // carriage return
        s[4] = 10; // line feed
        s[5] = 8; // backspace
        s[6] = 2; // seconds to wait for a dial tone
        s[7] = 50; // seconds to wait for the carrier
        s[8] = 2; // seconds of a comma in the dial string
        s[10] = 14; // tenths of a second of carrier loss before hanging up
        s[12] = 50; // escape guard time in fiftieths of a second
    }

    uint8_t ringsToAnswer() const { return s[0]; }
    uint8_t escapeChar() const { return s[2]; }
    uint8_t carriageReturn() const { return s[3]; }
    uint8_t lineFeed() const { return s[4]; }
    uint8_t backspace() const { return s[5]; }
    unsigned waitForCarrierMs() const { return unsigned(s[7]) * 1000; }
    unsigned guardTimeMs() const { return unsigned(s[12]) * 20; }
};

} // namespace plat::serial
