#pragma once
// Which port kind stands behind COM1 to COM4. The mapping is the "[ports]" section of the
// platform file "ports.ini" in the program's directory (keys COM1..COM4), overridden by the
// environment variables OSTRA_COM1..OSTRA_COM4. Values:
//   /dev/...            a real serial line (device)
//   modem               the built-in modem (COM1's default)
//   tcp:HOST:PORT       a direct TCP line
//   telnet:HOST:PORT    a telnet line, binary both ways
//   exec:COMMAND        a program on a pseudo-terminal as the far side: plain words run as
//                       they stand, anything else through /bin/sh -c
//   pty                 a pseudo-terminal whose other side is published in COMn.pty
// The built-in modem reads "[phonebook]" (number=host[:port]) and "[modem]" of the same
// file: listen=PORT, the TCP port on which it answers calls (OSTRA_MODEM_LISTEN overrides),
// and protocol=telnet (the default) or raw, what its calls speak (OSTRA_MODEM_PROTOCOL).

#include <string>

namespace plat::serial {

inline constexpr const char* kPortsFile = "ports.ini";

enum class PortKind { Device, Modem, Tcp, Telnet, Exec, Pty, Invalid };

struct PortTarget {
    PortKind kind = PortKind::Invalid;
    std::string path; // device path or command
    std::string host;
    int tcpPort = 0;
};

// The target of port index 0..3, and the mapping it comes from.
PortTarget portTarget(int portIndex);
std::string portMappingValue(int portIndex);
// Parses one mapping value.
PortTarget parsePortTarget(const std::string& value);
// Splits "host[:port]" (port defaults to defaultPort); false when malformed.
bool splitHostPort(const std::string& text, int defaultPort, std::string& host, int& port);

// A value of the ports file: the program's environment variable of that name (after its
// prefix) when set, else the file's key.
std::string portsSetting(const char* section, const char* key, const char* environmentName);
// The directory where published files (COMn.pty) go.
std::string publishDirectory();

} // namespace plat::serial
