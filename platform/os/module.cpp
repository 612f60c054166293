#include "platform/module.h"

#include <vector>

namespace plat {

namespace {

struct Library {
    HInstance instance;
    LibraryInit init;
    LibraryExit exit;
    bool started = false;
};

// A function-local list: libraries register from their load-time constructors, which may
// run before this file's own globals are set up.
std::vector<Library>& libraries() {
    static std::vector<Library> list;
    return list;
}

} // namespace

void registerLibrary(HInstance instance, LibraryInit init, LibraryExit exit) {
    libraries().push_back(Library{instance, init, exit});
}

bool startLibraries() {
    for (Library& lib : libraries()) {
        if (lib.started) continue;
        if (lib.init && lib.init(lib.instance) == 0) return false;
        lib.started = true;
    }
    return true;
}

void stopLibraries() {
    auto& list = libraries();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->started && it->exit) it->exit();
        it->started = false;
    }
}

} // namespace plat
