/*
 * Finds the text set for a COM port and turns it into a target. The program's environment is asked
 * first, then the ports file, and an empty result falls back to a built-in default. The text then
 * runs through a chain of tests, and whatever passes none of them keeps the Invalid kind that a
 * new PortTarget starts with.
 */
#include "platform/serial/port_mapping.h"

#include "platform/profile.h"
#include "platform/program.h"

#include <cstdlib>

namespace plat::serial {

namespace {

// The index is not checked here and must be 0 to 3; portMapping() refuses others before it gets
// this far.
const char* defaultMapping(int portIndex) {
    static const char* const defaults[4] = {"modem", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3"};
    return defaults[portIndex];
}

bool hasPrefix(const std::string& s, const char* prefix, std::string& rest) {
    const std::string p(prefix);
    if (s.compare(0, p.size(), p) != 0) return false;
    rest = s.substr(p.size());
    return true;
}

} // namespace

bool splitHostPort(const std::string& text, int defaultPort, std::string& host, int& port) {
    const size_t colon = text.rfind(':');
    host = text.substr(0, colon);
    port = defaultPort;
    if (colon != std::string::npos) {
        const std::string digits = text.substr(colon + 1);
        // Five digits at most keep atoi within an int; 99999 still passes here and falls to the
        // range test below.
        if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
            return false;
        port = std::atoi(digits.c_str());
    }
    return !host.empty() && port > 0 && port < 65536;
}

PortTarget parsePortTarget(const std::string& value) {
    PortTarget t;
    std::string rest;
    if (value == "modem") {
        t.kind = PortKind::Modem;
    } else if (value == "pty") {
        t.kind = PortKind::Pty;
    } else if (hasPrefix(value, "exec:", rest) && !rest.empty()) {
        t.kind = PortKind::Exec;
        // A failed split may already have filled host and port, so only kind tells whether a
        // target is usable.
        t.path = rest;
    } else if (hasPrefix(value, "tcp:", rest) && splitHostPort(rest, 0, t.host, t.tcpPort)) {
        // The default of 0 makes the port compulsory: "tcp:box" leaves 0, which splitHostPort
        // refuses, while "telnet:box" gets 23.
        t.kind = PortKind::Tcp;
    } else if (hasPrefix(value, "telnet:", rest) && splitHostPort(rest, 23, t.host, t.tcpPort)) {
        t.kind = PortKind::Telnet;
    } else if (!value.empty() && value[0] == '/') {
        t.kind = PortKind::Device;
        t.path = value;
    }
    return t;
}

std::string portsSetting(const char* section, const char* key, const char* environmentName) {
    if (const char* env = programEnvironment(environmentName)) return env;
    char value[512];
    getPrivateProfileString(section, key, "", value, sizeof value, kPortsFile);
    return value;
}

std::string portMappingValue(int portIndex) {
    const std::string key = "COM" + std::to_string(portIndex + 1);
    std::string value = portsSetting("ports", key.c_str(), key.c_str());
    return value.empty() ? defaultMapping(portIndex) : value;
}

PortTarget portTarget(int portIndex) { return parsePortTarget(portMappingValue(portIndex)); }

std::string publishDirectory() { return programDirectory(); }

} // namespace plat::serial
