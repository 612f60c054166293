/*
 * Gathers the Session's entry and settings into a directory record, copies them back, and prepares
 * the dialing files. SaveEntry and ApplyEntry mirror each other, so a member added to one belongs
 * in the other.
 */
#include "modem/program_files.h"

#include "modem/directory_file.h"
#include "modem/modem_database.h"
#include "platform/profile.h"

#include <cstdio>

DirectoryRecord SaveEntry(const Session* s) {
    DirectoryRecord record{};
    record.entry = s->currentEntry;
    record.port = s->portSettings;
    record.terminal = s->terminalSettings;
    record.zmodem = s->zmodemOptions;
    return record;
}

void ApplyEntry(Session* s, const DirectoryRecord& record) {
    s->currentEntry = record.entry;
    s->portSettings = record.port;
    s->terminalSettings = record.terminal;
    s->zmodemOptions = record.zmodem;
}

void PrepareDialingFiles(Session* s) {
    SeedModemDatabase(plat::programDirectory());
    if (s->firstRun) SeedDirectoryFile(DirectoryFilePath(s), SaveEntry(s));
    // Loading stands first in the condition so that it runs on later starts too. The test for an
    // empty database must precede front(), which needs an element.
    if (LoadModemDatabase(s) == 0 || !s->firstRun || ModemDatabase().empty()) return;
    const ModemEntry& builtIn = ModemDatabase().front();
    ModemSettings& m = s->modemSettings;
    std::snprintf(m.modemName, sizeof m.modemName, "%s", builtIn.name);
    std::snprintf(m.resetCommand, sizeof m.resetCommand, "%s", builtIn.reset);
    std::snprintf(m.defaultInit, sizeof m.defaultInit, "%s", builtIn.init);
}
