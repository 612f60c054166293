/*
 * Lends a dialog a movable memory copy of the port settings and gives its procedure access to that
 * copy through a window property.
 */
#include "comm/port_settings_copy.h"

#include "platform/memory.h"
#include "platform/window.h"

#include <cstring>

int RunOnPortSettingsCopy(Session* s, const plat::DialogTemplate& dialog, plat::DialogProc proc, PortSettings& edited) {
    const plat::HGlobal block = plat::globalAlloc(plat::gmem::moveable | plat::gmem::zeroInit, sizeof(PortSettings));
    if (block == plat::HGlobal::None) return 0;
    // A movable block has a usable address only while locked, so each access is a lock, a copy and
    // an unlock.
    std::memcpy(plat::globalLock(block), &s->portSettings, sizeof(PortSettings));
    plat::globalUnlock(block);
    plat::setProp(s->mainWindow, kPortSettingsCopyProperty, plat::LParam(block));
    const int result = plat::dialogBoxIndirect(dialog, s->mainWindow, proc, plat::LParam(block));
    // The property goes before the block is freed, so the main window never holds a dead handle.
    plat::removeProp(s->mainWindow, kPortSettingsCopyProperty);
    if (result == 1) {
        std::memcpy(&edited, plat::globalLock(block), sizeof(PortSettings));
        plat::globalUnlock(block);
    }
    plat::globalFree(block);
    return result;
}

// The handle is looked up on the dialog, so its procedure must have attached the creation
// parameter there first. Each lock needs a matching unlock.
PortSettings* LockPortSettingsCopy(plat::Hwnd dialog) {
    return static_cast<PortSettings*>(
        plat::globalLock(plat::HGlobal(plat::getProp(dialog, kPortSettingsCopyProperty))));
}

void UnlockPortSettingsCopy(plat::Hwnd dialog) {
    plat::globalUnlock(plat::HGlobal(plat::getProp(dialog, kPortSettingsCopyProperty)));
}
