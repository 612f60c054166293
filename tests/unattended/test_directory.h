#pragma once
// A dialing-directory file the test writes for the program: one record per entry, on COM1
// at 9600 bps with an 80 x 25 ANSI terminal.

#include "modem/directory_record.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

struct TestEntry {
    std::string title;
    std::string number; // host:port for the built-in modem
    std::string logonScript;
};

inline DirectoryRecord TestRecord(const TestEntry& e) {
    DirectoryRecord r{};
    std::snprintf(r.entry.title, sizeof r.entry.title, "%s", e.title.c_str());
    std::snprintf(r.entry.phoneNumber, sizeof r.entry.phoneNumber, "%s", e.number.c_str());
    std::snprintf(r.entry.logonScript, sizeof r.entry.logonScript, "%s", e.logonScript.c_str());
    r.port.SpeedCode = 5; // 9600
    r.port.dataBits = 2; // 8
    r.port.carrierDetect = 1;
    r.terminal.bufferLines = 500;
    r.terminal.screenRows = 25;
    r.terminal.screenColumns = 80;
    r.terminal.textColorSetting = 0x00C0C0C0;
    r.terminal.autoWrap = 1;
    std::snprintf(r.terminal.fontName, sizeof r.terminal.fontName, "Terminal");
    return r;
}

inline void WriteTestDirectory(const std::string& path, const std::vector<TestEntry>& entries) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    for (const TestEntry& e : entries) {
        const DirectoryRecordBytes bytes = WriteDirectoryRecord(TestRecord(e));
        std::fwrite(bytes.data(), 1, bytes.size(), f);
    }
    std::fclose(f);
}
