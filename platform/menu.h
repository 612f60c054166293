#pragma once
// Menus: a menu bar of pop-ups built from a menu resource, items found by command or by
// position, greyed and enabled, and the notifications the owner window gets:
// wm::initMenuPopup (wParam: the pop-up, lParam: makeLong(position, 0)) before a pop-up
// opens, so it can grey items (wm::initMenu, wParam: the bar, comes first when the menu
// starts being used); wm::menuSelect (wParam: the item's command, 0 for a pop-up
// title; lParam: makeLong(mf:: flags, menu)) while the user moves through the items, and
// makeLong(0xFFFF, 0) when the menu closes; wm::command (notification 0) for a chosen item.
// Accelerators: tables of keys for commands, matched by the platform itself.

#include "platform/resources.h"
#include "platform/types.h"

#include <cstdint>

namespace plat {

namespace mf {
constexpr unsigned byCommand = 0x0000;
constexpr unsigned enabled = 0x0000;
constexpr unsigned grayed = 0x0001;
constexpr unsigned disabled = 0x0002;
constexpr unsigned checked = 0x0008;
constexpr unsigned popup = 0x0010;
constexpr unsigned highlighted = 0x0080;
constexpr unsigned separator = 0x0800;
constexpr unsigned byPosition = 0x0400;
constexpr unsigned mouseSelect = 0x8000;
constexpr uint16_t closed = 0xFFFF; // flags of the wm::menuSelect sent when the menu closes
} // namespace mf

// A menu bar built from resource id of module; HMenu::None when there is no such menu.
HMenu loadMenu(HInstance module, unsigned id);
// Frees a menu that no window holds (with its pop-ups).
bool destroyMenu(HMenu menu);
// The menu bar of a top-level window (HMenu::None when it has none).
HMenu getMenu(Hwnd hwnd);
// Gives the window the menu bar (HMenu::None removes it).
bool setMenu(Hwnd hwnd, HMenu menu);

int getMenuItemCount(HMenu menu);
// The pop-up at position of a menu bar.
HMenu getSubMenu(HMenu menu, int position);
// The command of the item at position: 0 for a separator, 0xFFFF for a pop-up or out of range.
unsigned getMenuItemId(HMenu menu, int position);
// The state (mf::grayed, mf::checked, mf::separator, mf::popup) of the item, found by
// command (in the pop-ups too) or by position; 0xFFFFFFFF when there is no such item.
unsigned getMenuState(HMenu menu, unsigned item, unsigned flags);
// Copies the item's text (with "&" and "\t") cut to size-1; returns its length, 0 for none.
int getMenuString(HMenu menu, unsigned item, char* buffer, int size, unsigned flags);
// Sets mf::enabled or mf::grayed; returns the previous state (mf::enabled or mf::grayed),
// -1 when there is no such item.
int enableMenuItem(HMenu menu, unsigned item, unsigned flags);
// Sets mf::checked or not; returns the previous state or -1.
int checkMenuItem(HMenu menu, unsigned item, unsigned flags);

// Closes whatever menu is open; false when none was.
bool endMenu();

// An accelerator table from resource id of module; HAccel::None when there is none.
HAccel loadAccelerators(HInstance module, unsigned id);
// When msg is a key-down (or Alt key-down) that table accel has, with the modifier keys
// held just as the entry asks: runs the owner's menu enabling (wm::initMenu, and
// wm::initMenuPopup for the pop-up that holds the command), then sends wm::command with
// the command and notification 1 unless that item is greyed (then nothing). A command
// with no menu item is always sent. True when the key was an accelerator (greyed or not).
bool translateAccelerator(Hwnd hwnd, HAccel accel, const Message& msg);

// The entries of a loaded table (empty for a bad handle).
std::span<const AcceleratorResource> acceleratorTable(HAccel accel);
// The entry of table for a key with exactly these modifiers held, or nullptr.
const AcceleratorResource* matchAccelerator(std::span<const AcceleratorResource> table, uint16_t virtualKey,
                                            KeyModifiers held);

} // namespace plat
