/*
 * Lets the rest of the program read, check and store port mappings, and lists serial devices to
 * choose from. Checking goes through the same parser that opens a port's target, so a value is
 * stored only if it parses to a known kind.
 */
#include "platform/port_names.h"

#include "platform/profile.h"
#include "platform/serial/port_mapping.h"

#include <algorithm>
#include <filesystem>

namespace plat {

namespace {

namespace fs = std::filesystem;

// The entries of folder whose names start with one of prefixes, sorted; links kept as links.
std::vector<std::string> namesIn(const fs::path& folder, std::initializer_list<const char*> prefixes) {
    std::vector<std::string> names;
    std::error_code error;
    // With the error code passed in, a folder that cannot be opened gives an empty loop instead of
    // an exception.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        for (const char* prefix : prefixes)
            if (name.rfind(prefix, 0) == 0) names.push_back(entry.path().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

std::string portMapping(int portIndex) {
    if (portIndex < 0 || portIndex > 3) return "";
    return serial::portMappingValue(portIndex);
}

bool isPortMapping(const std::string& value) {
    return serial::parsePortTarget(value).kind != serial::PortKind::Invalid;
}

bool storePortMapping(int portIndex, const std::string& value) {
    // An empty value parses as Invalid, so it is refused too and cannot clear a key.
    if (portIndex < 0 || portIndex > 3 || !isPortMapping(value)) return false;
    const std::string key = "COM" + std::to_string(portIndex + 1);
    return writePrivateProfileString("ports", key.c_str(), value.c_str(), serial::kPortsFile);
}

std::vector<std::string> serialDeviceNames(const std::string& serialRoot) {
    const fs::path root(serialRoot);
    // The empty prefix matches every name. These links come first, and an adapter can appear again
    // below under its ttyUSB or ttyACM name.
    std::vector<std::string> names = namesIn(root / "serial" / "by-id", {""});
    for (const std::string& name : namesIn(root, {"ttyUSB", "ttyACM"})) names.push_back(name);
    for (const char* builtIn : {"ttyS0", "ttyS1", "ttyS2", "ttyS3"}) // the four standard lines, not every possible one
        if (std::error_code error; fs::exists(root / builtIn, error)) names.push_back((root / builtIn).string());
    return names;
}

} // namespace plat
