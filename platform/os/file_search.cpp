/*
 * Lists the files that match a path pattern and starts programs from a command line. Both halves
 * work on plain strings: a pattern is split into directory and name, a command line into words at
 * white space. Programs are started detached, with the words as separate arguments.
 */
#include "platform/file_search.h"

#include "platform/controls/list_items.h"
#include "platform/dialogs/directory_list.h"
#include "platform/os/spawn_detached.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <system_error>

namespace plat {

std::vector<std::string> matchingFiles(const std::string& pathPattern) {
    const PathPattern split = splitPathPattern(pathPattern);
    std::vector<std::string> names;
    std::error_code ec;
    namespace fs = std::filesystem;
    // The error_code forms keep a missing or unreadable directory from throwing; the loop just
    // ends and the names found so far are returned.
    for (fs::directory_iterator it(split.directory.empty() ? "." : split.directory, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::error_code kindError;
        // Dot files are left out. A failed type check goes to kindError, so it skips this entry
        // without ending the loop through ec.
        if (!name.empty() && name[0] != '.' && it->is_regular_file(kindError) && matchesPattern(name, split.pattern))
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return compareNoCase(a, b) < 0; });
    return names;
}

namespace {

std::vector<std::string> wordsOf(const std::string& text) {
    std::istringstream words(text);
    return {std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
}

// The stored editor "notepad.exe" means the desktop's text editor: $VISUAL, $EDITOR, else
// whatever xdg-open chooses for the file.
std::vector<std::string> desktopEditor() {
    for (const char* variable : {"VISUAL", "EDITOR"})
        if (const char* value = std::getenv(variable); value && *value) {
            std::vector<std::string> words = wordsOf(value);
            // A variable holding only spaces yields no words, and the search moves on to the next
            // one.
            if (!words.empty()) return words;
        }
    return {"xdg-open"};
}

} // namespace

bool startProgram(const std::string& commandLine) {
    std::vector<std::string> args = wordsOf(commandLine);
    if (args.empty()) return false;
    if (compareNoCase(args[0], "notepad.exe") == 0) {
        std::vector<std::string> editor = desktopEditor();
        // Only the first word is replaced: with EDITOR="vi -R", "notepad.exe a.txt" becomes vi,
        // -R, a.txt.
        args.erase(args.begin());
        args.insert(args.begin(), editor.begin(), editor.end());
    }
    return spawnDetached(std::move(args));
}

} // namespace plat
