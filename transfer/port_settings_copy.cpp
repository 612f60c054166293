/*
 * Copies the session's port settings into a global memory block and later puts them back, with
 * savedPortSettings telling whether a copy is held.
 */
#include "transfer/port_settings_copy.h"

#include "kit/util/util_api.h"
#include "platform/memory.h"

#include <cstring>

namespace {

constexpr uint16_t kCopyAlreadyHeld = 500;
constexpr uint16_t kNoCopyHeld = 501;

} // namespace

void SavePortSettings(Session* s) {
    if (s->savedPortSettings != plat::HGlobal::None) {
        MSGNOTIFY(s, kCopyAlreadyHeld);
        return;
    }
    const plat::HGlobal copy =
        plat::globalAlloc(plat::gmem::moveable | plat::gmem::zeroInit, sizeof s->portSettingsBlock);
    if (copy == plat::HGlobal::None) return;
    std::memcpy(plat::globalLock(copy), s->portSettingsBlock, sizeof s->portSettingsBlock);
    plat::globalUnlock(copy);
    // Set only after the copy is complete. If the allocation fails it stays None, and a later
    // restore reports 501 and leaves the port settings block unchanged.
    s->savedPortSettings = copy;
}

void RestorePortSettings(Session* s) {
    if (s->savedPortSettings == plat::HGlobal::None) {
        MSGNOTIFY(s, kNoCopyHeld);
        return;
    }
    std::memcpy(s->portSettingsBlock, plat::globalLock(s->savedPortSettings), sizeof s->portSettingsBlock);
    plat::globalUnlock(s->savedPortSettings);
    s->savedPortSettings = plat::globalFree(s->savedPortSettings);
}
