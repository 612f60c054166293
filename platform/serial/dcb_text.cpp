/*
 * Turns a mode text into the bytes of a control block in two stages. The text is first split into
 * a port index and four raw strings, then each string is checked and converted. The block is
 * written only after the last check, so a refused text leaves it untouched.
 */
#include "platform/serial/dcb_text.h"

#include "platform/comm.h"
#include "platform/serial/speed_codes.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

namespace plat::serial {

namespace {

// The comma-separated fields after "COMn:".
struct ModeFields {
    int portIndex = -1;
    std::string speed, parity, dataBits, stopBits;
};

bool splitModeText(const char* text, ModeFields& f) {
    // The length test comes first, so that indexes 3 and 4 lie inside the text.
    if (!text || std::strlen(text) < 5 || strncasecmp(text, "COM", 3) != 0 || text[3] < '1' || text[3] > '4' ||
        text[4] != ':')
        return false;
    f.portIndex = text[3] - '1';
    std::string* fields[] = {&f.speed, &f.parity, &f.dataBits, &f.stopBits};
    size_t i = 0;
    for (const char* p = text + 5; *p; ++p) {
        if (*p == ',') {
            // A fourth comma would index past the last field, so it ends the split here.
            if (++i == 4) return false;
        } else if (*p != ' ') {
            *fields[i] += *p;
        }
    }
    return i == 3;
}

bool isNumber(const std::string& s) {
    // Six digits at most keep the later conversions in range: 999999 is the largest value.
    return !s.empty() && s.size() <= 6 && s.find_first_not_of("0123456789") == std::string::npos;
}

} // namespace

int16_t parseDcbText(const char* text, uint8_t* block) {
    ModeFields f;
    if (!splitModeText(text, f) || !isNumber(f.speed) || f.parity.size() != 1 || !isNumber(f.dataBits))
        return ie::badId;
    const uint16_t speed = speedFieldOf(uint32_t(std::atol(f.speed.c_str())));
    if (speed == 0 || bitsPerSecondOf(speed) == 0) return ie::baudRate;
    const char* parityLetters = "NOEMS";
    // The position in the list is the stored code: "e" becomes E, at index 2.
    const char* parity = std::strchr(parityLetters, std::toupper(static_cast<unsigned char>(f.parity[0])));
    if (!parity) return ie::badId;
    const int dataBits = std::atoi(f.dataBits.c_str());
    if (dataBits < 5 || dataBits > 8) return ie::byteSize;
    int stopBits = -1;
    if (f.stopBits == "1") stopBits = 0;
    if (f.stopBits == "1.5") stopBits = 1;
    if (f.stopBits == "2") stopBits = 2;
    if (stopBits < 0) return ie::badId;
    block[dcb::id] = uint8_t(f.portIndex);
    // Low byte first, the order in which setCommState reads the word back.
    block[dcb::baudRate] = uint8_t(speed);
    block[dcb::baudRate + 1] = uint8_t(speed >> 8);
    block[dcb::byteSize] = uint8_t(dataBits);
    block[dcb::parity] = uint8_t(parity - parityLetters);
    block[dcb::stopBits] = uint8_t(stopBits);
    return 0;
}

} // namespace plat::serial
