#pragma once
// The platform's record of each menu: a menu bar holds pop-ups, a pop-up holds items.
// Private to platform/.

#include "platform/types.h"

#include <optional>
#include <string>
#include <vector>

namespace plat {

struct MenuItemRecord {
    std::string text; // "&" before the mnemonic, "\t" before the accelerator text
    unsigned command = 0;
    bool separator = false;
    bool grayed = false;
    bool checked = false;
    HMenu popup = HMenu::None; // set for an item of a menu bar
};

struct MenuRecord {
    std::vector<MenuItemRecord> items;
    Hwnd owner = Hwnd::None; // the window whose bar it is (or whose bar holds it)
};

MenuRecord* menuRecord(HMenu menu);

// Where a command sits in a menu bar.
struct CommandPlace {
    HMenu popup = HMenu::None;
    int popupPosition = 0; // position of the pop-up in the bar
    MenuItemRecord* item = nullptr;
};
std::optional<CommandPlace> findCommand(HMenu bar, unsigned command);

// The item found by command or position (mf::byPosition), or nullptr.
MenuItemRecord* findMenuItem(HMenu menu, unsigned item, unsigned flags);

// The window whose menu bar menu is (directly or as one of its pop-ups).
Hwnd menuOwner(HMenu menu);

// The menu bar on screen (menu_bar.cpp): shows menu as hwnd's bar (HMenu::None: none).
void showMenuBar(Hwnd hwnd, HMenu menu);
// Height of hwnd's bar on screen, 0 without one; the client area starts below it.
int menuBarHeight(Hwnd hwnd);
// The position of the pop-up of hwnd's bar that is open on screen, -1 for none.
int shownPopup(Hwnd hwnd);
// Opens the pop-up whose title has the mnemonic letter; false when none has.
bool openPopupByMnemonic(Hwnd hwnd, char letter);

// For the window system: a top-level window gets its menu when it is created and loses it
// (destroyed with it) when it is destroyed.
void attachMenuOnCreate(Hwnd hwnd, HInstance instance, unsigned menuId);
void destroyMenuOf(Hwnd hwnd);
// Appends the bar of hwnd to a window-tree dump: each pop-up (marked when open) and each
// item with its command, text, accelerator text and state, indented by depth.
void dumpMenuBar(Hwnd hwnd, int depth, std::string& out);

} // namespace plat
