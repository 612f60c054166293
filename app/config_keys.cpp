/*
 * Holds the table that ties each configuration key to its format, its default and the session
 * fields it fills, plus the order in which keys are written. A row's field list is built on demand
 * for a given session and serves reading and writing alike; a few keys have a function that makes
 * their text instead. Format, default and field list must agree in count and order, since values
 * and fields are matched by position.
 */
#include "app/config_keys.h"

#include "common/session.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

namespace {

using Fields = std::vector<ScanTarget>;

Fields text(char* field, size_t width) { return {ScanText(field, width)}; }

// Takes references, so the targets point into the session itself: they are good only while it
// lives, and filling them changes it. The order of the arguments is the order of the values in the
// file.
template <class... F>
Fields all(F&... fields) {
    return {ScanInto(fields)...};
}

std::string writeSave(Session& s) { return std::to_string(s.saveOnExit); }

// Positions left of or above the screen are stored as 0; the rest as unsigned numbers.
std::string writeOther(Session& s) {
    auto position = [](int16_t v) { return unsigned(v < 0 ? 0 : v); };
    char text[64];
    // Elements 0, 2, 1, 3 go out in the order in which the row's field list reads them, so both
    // must change together. The uint16_t cast makes a negative element a 16-bit number: -32768
    // comes out as 32768. Five numbers of up to 5 digits and four commas need 29 characters, which
    // the buffer holds.
    std::snprintf(text, sizeof text, "%u,%u,%u,%u,%u", position(s.windowPlacement[0]),
                  unsigned(uint16_t(s.windowPlacement[2])), position(s.windowPlacement[1]),
                  unsigned(uint16_t(s.windowPlacement[3])), unsigned(uint16_t(s.showState)));
    return text;
}

std::string writeVersion(Session&) { return "1.04"; }

Fields toolFields(Session& s) {
    // The place in this list is the place in the file: the fourth value belongs to shown[5], the
    // last two to shown[3] and shown[4]. Another order would give saved files a different meaning.
    // The list must name kToolCount indices, as missing ones would become 0 and point at shown[0]
    // again.
    static constexpr int kStoredOrder[kToolCount] = {0,  1,  2,  5,  6,  7,  8,  9,  10, 11,
                                                     12, 13, 14, 15, 16, 17, 18, 19, 3,  4};
    Fields fields;
    for (int word : kStoredOrder) fields.push_back(ScanInto(s.toolSelection.shown[word]));
    return fields;
}

// Rows are read from top to bottom. The first member is the number of the string that names the
// key; a row without a fifth member is written from its format.
const ConfigKey kKeys[] = {
    {2514, "%s", nullptr, [](Session& s) { return text(s.pathSend, sizeof s.pathSend); }},
    {2516, "%s", nullptr, [](Session& s) { return text(s.pathScript, sizeof s.pathScript); }},
    {2518, "%s", nullptr, [](Session& s) { return text(s.pathReceive, sizeof s.pathReceive); }},
    {2520, "%s", nullptr, [](Session& s) { return text(s.pathLog, sizeof s.pathLog); }},
    {2522, "%s", nullptr, [](Session& s) { return text(s.pathDirectory, sizeof s.pathDirectory); }},
    {2540, "%d,%d,%d,%d", "1,1,1,0",
     [](Session& s) { return all(s.barsShown[0], s.barsShown[1], s.barsShown[2], s.barsShown[3]); }},
    {2552, "~%s~,~%s~,%d,~%s~,%d,%d,%d,%d,%d", "~~,~~,0,~~,1,0,0,1,0",
     [](Session& s) {
         DirectoryEntry& e = s.currentEntry;
         ZmodemOptions& z = s.zmodemOptions;
         // The default leaves the three texts empty and sets autoDownload and sendOption to 1, the
         // other numbers to 0.
         return all(e.title, e.phoneNumber, e.protocol, e.logonScript, z.autoDownload, z.crc32, z.resume, z.sendOption,
                    z.receiveOverride);
     }},
    {2550, "%d,%d,%d,~%s~,~%s~,%d,%d", "1,1,1,~~,~~,0,0",
     [](Session& s) {
         ModemSettings& m = s.modemSettings;
         // The last two are fields of the session itself, not of the modem settings, though they
         // share the key.
         return all(m.modemKind, m.toneDialing, m.speakerVolume, m.userInit, m.dialPrefix, s.modemXmitDelay,
                    s.modemReserved);
     }},
    {2618, "%s", "Hayes 2400", [](Session& s) { return all(s.modemSettings.modemName); }},
    {2620, "%s", "ATZ", [](Session& s) { return all(s.modemSettings.resetCommand); }},
    {2619, "%s", "AT&C1&D2", [](Session& s) { return all(s.modemSettings.defaultInit); }},
    {kKeyTerminal, "%d,~%s~,%d,%d,%d,%d,%d,%l,%l,%d,%d,%d,%d,%d,%d",
     "0,~Terminal~,2,0,250,25,80,16777215,0,0,0,1,1,0,0",
     [](Session& s) {
         TerminalSettings& t = s.terminalSettings;
         // The two colours use %l because 16777215 does not fit into 16 bits. The default gives
         // 250 buffer lines, 25 rows and 80 columns.
         return all(t.terminalType, t.fontName, t.fontSize, t.caretType, t.bufferLines, t.screenRows, t.screenColumns,
                    t.textColorSetting, t.backColorSetting, t.outboundCrLf, t.localEcho, t.autoWrap, t.ansiColors,
                    t.inboundCrLf, t.forceHighIntensity);
     }},
    {kKeyComPort, "%d,%d,%d,%d,%d,%d,%d,%d", "0,3,2,0,2,0,1,1",
     [](Session& s) {
         PortSettings& p = s.portSettings;
         // By default carrierDetect is 1, for which ReadConfiguration calls SetCarrierWatch with
         // 255.
         return all(p.portIndex, p.SpeedCode, p.FlowControl, p.parity, p.dataBits, p.stopBits, p.carrierDetect,
                    p.lockBaudRate);
     }},
    {kKeySave, "%u", "1", [](Session& s) { return all(s.saveOnExit); }, writeSave},
    {2558, "%u,%u,%u,%u,%u", "32768,32768,32768,32768,3",
     [](Session& s) {
         int16_t* p = s.windowPlacement;
         return all(p[0], p[2], p[1], p[3], s.showState);
     },
     writeOther},
    {2544, "%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d", "1,1,0,1,1,1,0,0,0,0,0,1,1,0,0,0,1,1,0,0",
     toolFields},
    {2548, "%d,%d,%d,%d,%d,%d,%d,%d,%d,~%s~,%d,%d,%d,%d", "10,60,0,1,1,1,1,1,1,~ostra.dr1~,0,1,1,0",
     [](Session& s) {
         Preferences& p = s.preferences;
         // The default sets redialCount 10, timeoutSeconds 60 and pauseSeconds 0; with 0 a batch
         // goes on to the next attempt without waiting.
         return all(p.redialCount, p.timeoutSeconds, p.pauseSeconds, p.elapsedClock, p.returnFromIconic, p.warningBeeps,
                    p.prompts, p.deletePartialFiles, p.quickInit, s.directoryFileName, s.monochromeLights,
                    s.quickHangup, p.logScreenLines, s.skipExitDialog);
     }},
    {2554, "~%s~,~%s~,~%s~,~%s~,~%s~", "~~,~~,~~,~~,~~",
     [](Session& s) {
         auto& n = s.scriptButtonName;
         return all(n[0], n[1], n[2], n[3], n[4]);
     }},
    {2556, "~%s~,~%s~,~%s~,~%s~,~%s~", "~~,~~,~~,~~,~~",
     [](Session& s) {
         auto& n = s.scriptButtonName;
         // Continues the previous key with names 5 to 9 of the ten.
         return all(n[5], n[6], n[7], n[8], n[9]);
     }},
    {2596, "~%s~,~%s~,~%s~", "~~,~~,~~",
     [](Session& s) { return all(s.funcKeyStrings[0], s.funcKeyStrings[1], s.funcKeyStrings[2]); }},
    {2598, "~%s~,~%s~,~%s~", "~~,~~,~~",
     [](Session& s) { return all(s.funcKeyStrings[3], s.funcKeyStrings[4], s.funcKeyStrings[5]); }},
    {2600, "~%s~,~%s~,~%s~", "~~,~~,~~",
     [](Session& s) { return all(s.funcKeyStrings[6], s.funcKeyStrings[7], s.funcKeyStrings[8]); }},
    {2602, "~%s~,~%s~,~%s~", "~~,~~,~~",
     [](Session& s) { return all(s.funcKeyStrings[9], s.funcKeyStrings[10], s.funcKeyStrings[11]); }},
    {2593, "~%s~,~%s~,%d", "~*.*~,~ostra.hst~,0",
     [](Session& s) {
         HostSettings& h = s.hostSettings;
         return all(h.fileSpecification, h.usersFileName, h.openSystem);
     }},
    {2605, "%s", "", [](Session& s) { return all(s.hostSettings.defaultDirectory); }},
    {2610, "%s", "notepad.exe", [](Session& s) { return all(s.Editor); }},
    {2611, "%d", "1", [](Session& s) { return all(s.ansiDestructiveBackspace); }},
    {2613, "%d", "0", [](Session& s) { return all(s.vt100DestructiveBackspace); }},
    {2612, "%d", "1", [](Session& s) { return all(s.preferences.CloseDTR); }},
    {2614, "%d", "1", [](Session& s) { return all(s.AnswerCnt); }},
    {2615, "%d", "0", [](Session& s) { return all(s.InLFCR); }},
    {2606, "%s", "", [](Session& s) { return all(s.hostSettings.uploadDirectory); }},
    {2616, "%d", "0", [](Session& s) { return all(s.CarrierType); }},
    {2617, "%d", "0", [](Session& s) { return all(s.UseAnsiScrSz); }},
    {2621, "%d", "64", [](Session& s) { return all(s.traceNoticeMegabytes); }},
    {kKeyKermit, "%d,%d,%d,%d,%b,%b,%b,%b,%b,%b", "1,90,10,0,1,0,13,35,89,126",
     [](Session& s) {
         KermitOptions& k = s.kermitOptions;
         // The last six are single bytes stored as decimal numbers: %b fits them, while %d would
         // reach into the neighbouring byte.
         return all(k.checkType, k.maxPacket, k.kermitTimeout, k.padCount, k.packetStart, k.padChar, k.endOfLine,
                    k.controlQuote, k.eightBitQuote, k.repeatPrefix);
     }},
};

// Written, never read.
const ConfigKey kVersionKey = {kKeyVersion, "%s", "", [](Session&) { return Fields{}; }, writeVersion};

// Lists each key of the table but Save, which WriteConfiguration adds in front. A key put into the
// table but not here would be read and never saved.
const uint16_t kWriteOrder[] = {kKeyVersion, 2540, 2552, 2550,       2618, 2620, 2619, kKeyTerminal, kKeyComPort,
                                2558,        2544, 2548, kKeyKermit, 2554, 2556, 2596, 2598,         2600,
                                2602,        2514, 2516, 2518,       2520, 2522, 2606, 2605,         2610,
                                2613,        2611, 2614, 2615,       2612, 2616, 2617, 2593,         2621};

} // namespace

std::span<const ConfigKey> ConfigKeysInReadOrder() { return kKeys; }

std::span<const uint16_t> ConfigKeysInWriteOrder() { return kWriteOrder; }

const ConfigKey& ConfigKeyNamed(uint16_t name) {
    if (name == kKeyVersion) return kVersionKey;
    const ConfigKey* key =
        std::find_if(std::begin(kKeys), std::end(kKeys), [&](const ConfigKey& k) { return k.name == name; });
    // Callers must pass the number of a key in the table, so each entry of the write order needs
    // its row there.
    assert(key != std::end(kKeys));
    return *key;
}
