/*
 * Holds the registered window classes and finds them by name without regard to case. Window
 * records point straight at entries of the list, which is why the list type and the check before
 * erasing matter.
 */
#include "platform/core/window_class.h"

#include "platform/core/window_record.h"

#include <strings.h>

#include <list>

namespace plat {

namespace {

// A list, so records keep their address while others come and go.
std::list<WindowClassRecord>& classes() {
    static std::list<WindowClassRecord> list;
    return list;
}

} // namespace

WindowClassRecord* findWindowClass(const char* name) {
    if (!name) return nullptr;
    for (WindowClassRecord& c : classes())
        if (strcasecmp(c.name.c_str(), name) == 0) return &c;
    return nullptr;
}

bool registerClass(const WindowClass& wc) {
    // Names must be unique regardless of case: once "Main" is registered, "MAIN" is refused,
    // whichever instance asks.
    if (!wc.name || !*wc.name || !wc.proc || wc.extraBytes < 0 || findWindowClass(wc.name)) return false;
    classes().push_back(WindowClassRecord{wc.name, wc.proc, wc.style, wc.extraBytes, wc.instance, wc.icon, wc.cursor,
                                          wc.background, wc.menuId});
    return true;
}

bool unregisterClass(const char* name, HInstance instance) {
    auto& list = classes();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (strcasecmp(it->name.c_str(), name) == 0 && it->instance == instance) {
            // Erasing a class that a live window uses would leave that window's class pointer
            // dangling.
            for (Hwnd h : liveWindows())
                if (windowRecord(h)->windowClass == &*it) return false; // still in use
            list.erase(it);
            return true;
        }
    }
    return false;
}

} // namespace plat
