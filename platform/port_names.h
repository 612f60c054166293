#pragma once
// What the ports COM1 to COM4 stand for, as a user picks them: the mapping in effect and
// the serial devices this machine has, by the names that stay the same when a USB adapter
// is plugged in again.

#include <string>
#include <vector>

namespace plat {

// The mapping of port index 0..3 in effect: its environment override, else its value in
// the ports file, else its default.
std::string portMapping(int portIndex);
// Whether value names a port kind (see platform/serial/port_mapping.h).
bool isPortMapping(const std::string& value);
// Stores value as the port's mapping in the ports file; false when value names no port
// kind or the file cannot be written.
bool storePortMapping(int portIndex, const std::string& value);
// The serial devices present: the links of /dev/serial/by-id first, then the kernel's own
// names of USB, ACM and built-in lines. serialRoot stands for "/dev" in tests.
std::vector<std::string> serialDeviceNames(const std::string& serialRoot = "/dev");

} // namespace plat
