#pragma once
// Which menu items are greyed in the program's present state.

#include "common/session.h"
#include "platform/types.h"

#include <cstdint>

// True when the item of command is greyed now. Commands the program cannot carry out yet
// are always greyed, so neither their items nor their accelerators do anything.
bool IsCommandGreyed(const Session& s, uint16_t command);
// Greys and enables the items of a pop-up that is about to open.
void EnableMenuItems(const Session& s, plat::HMenu popup);
// The description of the menu item under the mouse in the status bar, while a menu is open.
void ShowMenuDescription(Session* s, uint16_t item, uint16_t flags, plat::HMenu menu);
