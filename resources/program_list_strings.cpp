// The program's list entries: transfer protocols, terminal types, ports and line speeds.
#include "resources/tables.h"

namespace resources {
namespace {

constexpr plat::StringResource kStrings[] = {
    {4010, "ASCII"},
    {4011, "XModem"},
    {4012, "XModem CRC"},
    {4013, "XModem 1K"},
    {4014, "YModem"},
    {4015, "YModem Batch"},
    {4016, "YModem G"},
    {4017, "ZModem"},
    {4018, "Kermit"},
    {4020, "ANSI"},
    {4021, "VT100"},
    {4022, "TTY"},
    // The port list shows its names indented; callers that need the bare name strip the blanks.
    {6000, "    COM1"},
    {6001, "    COM2"},
    {6002, "    COM3"},
    {6003, "    COM4"},
    {6020, "110"},
    {6021, "300"},
    {6022, "600"},
    {6023, "1200"},
    {6024, "2400"},
    {6025, "4800"},
    {6026, "9600"},
    {6027, "19200"},
    {6028, "38400"},
    {6029, "57600"},
    {6030, "115200"},
};

} // namespace

std::span<const plat::StringResource> programListStrings() { return kStrings; }

} // namespace resources
