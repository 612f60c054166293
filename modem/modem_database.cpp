/*
 * Turns modems.dat into one list held for the whole program: the file is read whole, cut into line
 * pieces and parsed into entries. LoadModemDatabase replaces that list and ModemDatabase lends it
 * by reference, so a reference to one of its entries must not be kept across another load. Seeding
 * only writes the file; a load must follow before its modems are in the list.
 */
#include "modem/modem_database.h"

#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/profile.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t kLinePiece = 130;
constexpr int32_t kLargestFile = 1 << 20; // a database is a few kilobytes

std::vector<ModemEntry> g_modems;

template <size_t N>
void setText(char (&field)[N], const std::string& value) {
    std::snprintf(field, N, "%s", value.c_str());
}

// The file's lines, each cut into pieces of at most 130 characters.
std::vector<std::string> linePieces(const std::string& text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A line of 300 characters gives pieces of 130, 130 and 40; the parser skips a piece
        // without "=". An empty line gives none.
        for (size_t at = 0; at < line.size(); at += kLinePiece) pieces.push_back(line.substr(at, kLinePiece));
        start = end + 1;
    }
    return pieces;
}

std::string upper(std::string text) {
    // toupper is defined only for unsigned char values and EOF, so a negative char must be
    // converted first.
    for (char& c : text) c = char(std::toupper(uint8_t(c)));
    return text;
}

std::string readWhole(const std::string& path, bool& ok) {
    ok = false;
    const plat::HFile file = plat::lopen(path.c_str(), plat::FileAccess::Read);
    if (file == plat::kBadFile) return {};
    std::string text;
    char buffer[4096];
    int32_t got = 0;
    // The size is tested before each append, so the text can pass kLargestFile by less than one
    // buffer. A longer file is cut there and still counts as read.
    while ((got = plat::lread(file, buffer, sizeof buffer)) > 0 && int32_t(text.size()) < kLargestFile)
        text.append(buffer, size_t(got));
    plat::lclose(file);
    // A negative last result means failure even when earlier buffers arrived, so callers must test
    // ok and not the text; an empty file is a success.
    ok = got >= 0;
    return text;
}

} // namespace

std::vector<ModemEntry> ParseModemDatabase(const std::string& text) {
    // One blank entry is there from the start, so back() is valid for a RESET or INIT line that
    // comes before any MODEM line. Text without modems therefore gives one nameless entry, not an
    // empty list.
    std::vector<ModemEntry> modems(1, ModemEntry{});
    bool ignoring = false; // past the 300th modem: its lines are dropped with it
    for (const std::string& line : linePieces(text)) {
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = upper(line.substr(0, equals));
        const std::string value = line.substr(equals + 1);
        if (value.empty()) continue;
        if (key == "MODEM") {
            ignoring = false;
            if (modems.back().name[0] != '\0') {
                if (modems.size() == kMaxModems) {
                    ignoring = true;
                    continue;
                }
                modems.push_back(ModemEntry{});
            }
            // An entry still without a name is reused here, which drops the values collected
            // before the first MODEM line.
            modems.back() = ModemEntry{};
            setText(modems.back().name, value);
        } else if (ignoring) {
            continue;
        } else if (key == "RESET") {
            setText(modems.back().reset, value);
        } else if (key == "INIT") {
            setText(modems.back().init, value);
        } else if (key == "SOFTV42") {
            modems.back().softV42 = int16_t(std::atoi(value.c_str()));
        }
    }
    return modems;
}

int16_t LoadModemDatabase(Session* s) {
    bool ok = false;
    const std::string text = readWhole(std::string(plat::programDirectory()) + "/modems.dat", ok);
    if (!ok) {
        g_modems.clear();
        plat::messageBox(s->mainWindow, "Error", "Error", plat::mb::ok);
        return 0;
    }
    g_modems = ParseModemDatabase(text);
    return 1;
}

const std::vector<ModemEntry>& ModemDatabase() { return g_modems; }

bool SeedModemDatabase(const std::string& directory) {
    const std::string path = directory + "/modems.dat";
    plat::OpenFileInfo info;
    // False covers three cases: the file is already there, it cannot be created, or it was not
    // written in full.
    if (plat::openFile(path.c_str(), info, plat::of::exist) != plat::kBadFile) return false;
    const plat::HFile file = plat::lcreat(path.c_str());
    if (file == plat::kBadFile) return false;
    const uint32_t length = uint32_t(std::strlen(kShippedModems));
    const bool written = plat::lwrite(file, kShippedModems, length) == int32_t(length);
    plat::lclose(file);
    return written;
}
