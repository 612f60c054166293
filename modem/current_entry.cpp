/*
 * Looks an entry up by title through an index built afresh from the directory file on each call,
 * and installs a found record's settings in the session.
 */
#include "modem/current_entry.h"

#include "app/config.h"
#include "dialogs/apply_terminal_settings.h"
#include "modem/directory_file.h"

#include <filesystem>

bool FindDirectoryEntry(const Session* s, const char* title, DirectoryRecord& record) {
    const std::string path = DirectoryFilePath(s);
    std::error_code error;
    // LoadTitleIndex creates a missing file, so this test keeps a mere lookup from leaving an
    // empty one.
    if (!std::filesystem::is_regular_file(path, error)) return false;
    TitleIndex index;
    if (!LoadTitleIndex(path, index)) return false;
    const int n = FindTitle(index, title);
    return n >= 0 && ReadRecord(path, n, record);
}

void UseDirectoryRecord(Session* s, const DirectoryRecord& record) {
    s->currentEntry = record.entry;
    s->portSettings = record.port;
    s->zmodemOptions = record.zmodem;
    if (s->mainWindow != plat::Hwnd::None)
        ApplyTerminalSettings(s, record.terminal);
    else
        s->terminalSettings = record.terminal;
    SetWindowTitle(s);
}
