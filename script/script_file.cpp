/*
 * Chooses the path of a script and loads the file whole into a string. ScriptFilePath may return a
 * path where nothing exists, so ReadScriptFile tests for the file itself before opening it.
 */
#include "script/script_file.h"

#include "platform/files.h"

namespace {

// A script is text typed by a person; anything larger is not one.
constexpr int32_t kLargestScript = 1 << 20;

bool fileExists(const std::string& path) {
    plat::OpenFileInfo info;
    return plat::openFile(path.c_str(), info, plat::of::exist) >= 0;
}

} // namespace

std::string ScriptFilePath(const Session* s, const std::string& name, bool fromCommandLine) {
    if (name.empty() || name[0] == '/' || (fromCommandLine && fileExists(name))) return name;
    std::string directory = s->pathScript;
    if (directory.empty()) return name;
    if (directory.back() != '/') directory += '/';
    return directory + name;
}

ScriptError ReadScriptFile(const std::string& path, std::string& text) {
    if (path.empty() || !fileExists(path)) return kScriptNotFound;
    const plat::HFile f = plat::lopen(path.c_str(), plat::FileAccess::Read);
    if (f == plat::kBadFile) return kFileOpenError;
    // Seeking to the end yields the size, so the position must return to the start before the
    // read. A read that brings fewer bytes than that size counts as a failure.
    const int32_t size = plat::llseek(f, 0, plat::SeekFrom::End);
    bool ok = size >= 0 && size <= kLargestScript && plat::llseek(f, 0, plat::SeekFrom::Start) == 0;
    if (ok) {
        text.resize(size_t(size));
        ok = plat::lread(f, text.data(), uint32_t(size)) == size;
    }
    plat::lclose(f);
    return ok ? kScriptOk : kFileOpenError;
}
