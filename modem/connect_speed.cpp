/*
 * Turns the speed at the start of a text into its code. Leading blanks are skipped, the token runs
 * to the next separator, and the table is searched for exactly that token: "14400/X" gives 8. An
 * unknown or empty token gives 0.
 */
#include "modem/connect_speed.h"

#include <cstring>

namespace {

struct SpeedText {
    const char* text;
    int16_t code;
};

// Looked up in this order; the first exact match wins.
constexpr SpeedText kConnectSpeeds[] = {
    {"1200", 2},   {"2400", 3},   {"4800", 4},    {"7200", 13},    {"9600", 5},   {"12000", 14}, {"14400", 8},
    {"14.4", 8},   {"19.2", 6},   {"19200", 6},   {"38.4", 9},     {"38400", 9},  {"57.6", 10},  {"57600", 10},
    {"0110", 7},   {"110", 7},    {"115200", 11}, {"115,200", 11}, {"115.2", 11}, {"12000", 14}, {"76.8", 19},
    {"76800", 19}, {"16800", 15}, {"16.8", 15},   {"0600", 1},     {"600", 1},    {"21.6", 16},  {"21600", 16},
    {"24000", 17}, {"28.8", 18},  {"28800", 18},  {"28000", 18},
};

bool endsToken(char c) { return c == '\0' || c == ' ' || c == '/' || c == '\r' || c == '\n' || c == '\t'; }

} // namespace

int16_t SpeedFromText(const char* text) {
    while (*text == ' ') ++text;
    size_t length = 0;
    while (!endsToken(text[length])) ++length;
    // Without the length test, "24" would match "2400", and an empty token would match the first
    // entry.
    for (const SpeedText& entry : kConnectSpeeds)
        if (std::strlen(entry.text) == length && std::strncmp(entry.text, text, length) == 0) return entry.code;
    return 0;
}
