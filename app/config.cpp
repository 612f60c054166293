/*
 * Moves settings between the session and the configuration file, driven by a table of keys that
 * each have a format and a list of session fields. ReadConfiguration fills the fields key by key
 * and derives what depends on them; WriteConfiguration turns the fields back into text and stores
 * them in one call. Reading and writing share the format, so a change to it affects files already
 * saved. Key names come from string resources by number.
 */
#include "app/config.h"

#include "app/config_keys.h"
#include "comm/port_lines.h"
#include "common/session.h"
#include "kit/terminal/terminal_api.h"
#include "kit/util/util_api.h"
#include "platform/profile.h"
#include "platform/resources.h"
#include "transfer/kermit/kermit.h"

#include <cstring>
#include <fstream>
#include <string>

namespace {

constexpr const char* kSection = "Ostrapine";
constexpr uint16_t kIniFileName = 2564;
constexpr int kValueBufferSize = 128;

struct IniFile {
    char name[16]; // as the profile calls take it: found in the program's directory
    char path[512]; // where it is
};

IniFile ConfigurationFile(Session* session) {
    IniFile file{};
    plat::loadString(session->instance, kIniFileName, file.name, sizeof file.name);
    plat::getProfileFilePath(file.name, file.path, sizeof file.path);
    return file;
}

// Tested by opening the file for reading, so one that cannot be read counts as missing.
bool Exists(const IniFile& file) { return std::ifstream(file.path).is_open(); }

std::string KeyName(Session* session, uint16_t name) {
    char text[64];
    plat::loadString(session->instance, name, text, sizeof text);
    return text;
}

void CopyText(char* field, size_t width, const char* text) {
    // Cuts the text to fit and terminates it: width 4 turns abcdef into abc. The width must be at
    // least 1, or width - 1 would wrap round.
    size_t kept = strnlen(text, width - 1);
    std::memcpy(field, text, kept);
    field[kept] = '\0';
}

std::string ProgramDirectoryWithSeparator() { return std::string(plat::programDirectory()) + "/"; }

void ReadKey(Session* session, const ConfigKey& key, const IniFile& file) {
    // A null default stands for the program's directory; an empty string is a default of its own.
    std::string defaultText = key.defaultText ? key.defaultText : ProgramDirectoryWithSeparator();
    char value[kValueBufferSize] = {};
    plat::getPrivateProfileString(kSection, KeyName(session, key.name).c_str(), defaultText.c_str(), value,
                                  sizeof value, file.name);
    std::vector<ScanTarget> fields = key.fields(*session);
    // A lone %s goes past the scanner, so commas and tildes in a path stay part of the text.
    if (std::strcmp(key.format, "%s") == 0) {
        CopyText(static_cast<char*>(fields[0].field), fields[0].width, value); // a text key: straight in
        return;
    }
    ScanFields(value, key.format, std::span<const ScanTarget>(fields));
}

// An empty host directory takes a path of the program.
void DefaultTo(char* directory, size_t width, const char* path) {
    if (!directory[0]) CopyText(directory, width, path);
}

// The fields of a key in its format: the inverse of ScanFields.
std::string FormatFields(const char* format, const std::vector<ScanTarget>& fields) {
    std::string text;
    size_t next = 0;
    for (const char* f = format; *f; ++f) {
        // A percent sign at the very end is ordinary text.
        if (*f != '%' || !f[1]) {
            text += *f;
            continue;
        }
        char conversion = *++f;
        if (next >= fields.size()) break;
        // Each conversion uses up one field, and its letter must match the field's type, as the
        // pointer is cast unchecked: %d reads 16 bits, %l 32 and %b 8. With the fields abc and 5,
        // the format ~%s~,%d gives ~abc~,5.
        const ScanTarget& field = fields[next++];
        switch (conversion) {
        case 'd': text += std::to_string(*static_cast<const int16_t*>(field.field)); break;
        case 'u': text += std::to_string(*static_cast<const uint16_t*>(field.field)); break;
        case 'l': text += std::to_string(*static_cast<const int32_t*>(field.field)); break;
        case 'b': text += std::to_string(*static_cast<const uint8_t*>(field.field)); break;
        case 's':
            text.append(static_cast<const char*>(field.field),
                        strnlen(static_cast<const char*>(field.field), field.width));
            break;
        }
    }
    return text;
}

struct StoredValue {
    std::string key;
    std::string value;
};

StoredValue ValueOf(Session* session, const ConfigKey& key) {
    std::string value = key.writeValue ? key.writeValue(*session) : FormatFields(key.format, key.fields(*session));
    return {KeyName(session, key.name), value};
}

// All values go into the file in one replacement: a failed or interrupted save leaves the
// previous file as it was.
bool WriteValues(const std::vector<StoredValue>& values, const IniFile& file) {
    // The pointers from c_str stay good because values is not changed before the write is done.
    std::vector<plat::ProfileEntry> entries;
    for (const StoredValue& v : values) entries.push_back({v.key.c_str(), v.value.c_str()});
    return plat::writePrivateProfileStrings(kSection, entries, file.name);
}

} // namespace

void ReadConfiguration(Session* session) {
    IniFile file = ConfigurationFile(session);
    for (const ConfigKey& key : ConfigKeysInReadOrder()) {
        ReadKey(session, key, file);
        // The ranges are enforced before the colour codes are worked out from the session.
        if (key.name == kKeyTerminal) {
            KeepTerminalSettingsInRange(session->terminalSettings);
            TXTPNT_GETCOLORCODES(session);
        }
        if (key.name == kKeyComPort) SetCarrierWatch(session, session->portSettings.carrierDetect ? 255 : 0);
        if (key.name == kKeyKermit) DeriveKermitSets(session->kermitOptions);
    }
    // Comes after the loop, when the host directories and the paths they fall back on have all
    // been read.
    DefaultTo(session->hostSettings.defaultDirectory, sizeof session->hostSettings.defaultDirectory,
              session->pathReceive);
    DefaultTo(session->hostSettings.uploadDirectory, sizeof session->hostSettings.uploadDirectory, session->pathSend);
    session->firstRun = Exists(file) ? 0 : 1;
}

int16_t WriteConfiguration(Session* session, int16_t mode) {
    IniFile file = ConfigurationFile(session);
    // Save goes first and is absent from the write order, so a full save does not store it twice.
    std::vector<StoredValue> values{ValueOf(session, ConfigKeyNamed(kKeySave))};
    if (mode != kSaveEverything) {
        // Creating the file here would make the next start no longer count as the first run.
        if (Exists(file)) WriteValues(values, file);
        return 0;
    }
    for (uint16_t name : ConfigKeysInWriteOrder()) values.push_back(ValueOf(session, ConfigKeyNamed(name)));
    return WriteValues(values, file) ? 1 : 0;
}
