#include "platform/serial/modem/at_interpreter.h"

#include <cctype>
#include <cstdio>

namespace plat::serial {

namespace {

// Reads the command's number (0 when absent).
int readNumber(const std::string& line, size_t& i) {
    int value = 0;
    while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])) && value < 1000)
        value = value * 10 + (line[i++] - '0');
    return value;
}

char upper(char c) { return char(std::toupper(static_cast<unsigned char>(c))); }

// Sn=v sets a register, Sn? shows it.
bool runRegister(const std::string& line, size_t& i, ModemRegisters& r, std::string& info) {
    const int n = readNumber(line, i);
    if (n > 255 || i >= line.size()) return false;
    if (line[i] == '?') {
        ++i;
        char text[8];
        std::snprintf(text, sizeof text, "%03d", r.s[size_t(n)]);
        info += text;
        return true;
    }
    if (line[i] != '=') return false;
    ++i;
    const int v = readNumber(line, i);
    if (v > 255) return false;
    r.s[size_t(n)] = uint8_t(v);
    return true;
}

// &C, &D, &K, &F and the other ampersand commands.
bool runAmpersand(const std::string& line, size_t& i, ModemRegisters& r, ModemActions& actions) {
    if (i >= line.size() || !std::isalpha(static_cast<unsigned char>(line[i]))) return false;
    const char c = upper(line[i++]);
    const int n = readNumber(line, i);
    switch (c) {
    case 'C': r.carrierMode = uint8_t(n ? 1 : 0); return true; // carrier follows the call, or always on
    case 'D': r.dtrMode = uint8_t(n <= 3 ? n : 2); return true; // what a DTR drop does
    case 'F':
        actions.hangUp();
        r.reset();
        return true; // factory settings
    default: return true; // &K, &W, &S, &V ...: nothing to do here
    }
}

} // namespace

std::optional<ResultCode> runCommandLine(const std::string& line, ModemRegisters& r, ModemActions& actions,
                                         std::string& info) {
    if (line.size() < 2 || upper(line[0]) != 'A' || upper(line[1]) != 'T') return std::nullopt;
    if (line.size() - 2 > kMaxCommandLine) return ResultCode::Error;
    size_t i = 2;
    while (i < line.size()) {
        const char c = upper(line[i++]);
        if (c == ' ') continue;
        if (c == 'D') // dial: the rest of the line is the dial string
            return actions.dial(line.substr(i));
        if (c == 'A') { // answer
            return actions.answer();
        }
        if (c == 'S') {
            if (!runRegister(line, i, r, info)) return ResultCode::Error;
            continue;
        }
        if (c == '&') {
            if (!runAmpersand(line, i, r, actions)) return ResultCode::Error;
            continue;
        }
        if (c == '\\' || c == '%' || c == '+') { // vendor extensions: accepted, nothing to do
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
            continue;
        }
        const int n = readNumber(line, i);
        switch (c) {
        case 'Z':
            actions.hangUp();
            r.reset();
            break; // reset
        case 'E': r.echo = n != 0; break; // command echo
        case 'V': r.verbose = n != 0; break; // result words or numbers
        case 'Q': r.quiet = n != 0; break; // results shown or not
        case 'X': r.extended = uint8_t(n); break; // extended results
        case 'H': actions.hangUp(); break; // on hook
        case 'O': // back online
            if (!actions.goOnline()) return ResultCode::NoCarrier;
            return ResultCode::Connect;
        case 'I': info += actions.identification(n); break;
        case 'M':
        case 'L':
        case 'B':
        case 'N':
        case 'W':
        case 'Y':
        case 'P':
        case 'T':
        case 'C':
        case 'F': break; // speaker, modulation, dialling defaults: nothing to do on a TCP line
        default: return ResultCode::Error;
        }
    }
    return ResultCode::Ok;
}

} // namespace plat::serial
