#pragma once
// Resources of the two modules, looked up by module and number: string tables, menus and
// accelerator tables. The platform holds none of its own: each module registers its tables
// when it is loaded, and they stay registered until the process ends.

#include "platform/types.h"

#include <cstdint>
#include <span>

namespace plat {

// The two modules that own resources.
constexpr HInstance kProgramInstance{1};
constexpr HInstance kLibraryInstance{2};

// Copies the string with number id of module into buffer, cut to size-1 bytes and
// NUL-terminated; returns the number of bytes copied. A number without text (or an unknown
// module) gives the empty string and 0. Texts are 8-bit, code page 437 where not ASCII.
int loadString(HInstance module, unsigned id, char* buffer, int size);

// One numbered text of a string table.
struct StringResource {
    uint16_t id;
    const char* text;
};

enum class MenuItemKind : uint8_t { Command, Separator };

// A menu item: text with "&" before its mnemonic and "\t" before the accelerator text.
// A separator has an empty text and command 0.
struct MenuItemResource {
    const char* text;
    uint16_t command;
    MenuItemKind kind;
};

struct PopupResource {
    const char* text;
    std::span<const MenuItemResource> items;
};

// Modifier keys that must be held with an accelerator's key (and no others).
enum class KeyModifiers : uint8_t { None = 0, Shift = 1, Control = 2, Alt = 4 };
constexpr bool hasModifier(KeyModifiers set, KeyModifiers m) { return (uint8_t(set) & uint8_t(m)) != 0; }

// An accelerator: a virtual key (letters and digits are their ASCII upper-case codes, 45 Insert,
// 112..123 F1..F12) with modifiers, giving a command.
struct AcceleratorResource {
    uint16_t virtualKey;
    KeyModifiers modifiers;
    uint16_t command;
};

// A string table of module, sorted by number without repeats; a module may have several.
void registerStrings(HInstance module, std::span<const StringResource> table);
void registerMenu(HInstance module, unsigned id, std::span<const PopupResource> popups);
void registerAccelerators(HInstance module, unsigned id, std::span<const AcceleratorResource> entries);

// The pop-ups of a menu bar in order; empty when the module has no such menu.
std::span<const PopupResource> menuResource(HInstance module, unsigned id);
// The entries of an accelerator table; empty when the module has no such table.
std::span<const AcceleratorResource> acceleratorResource(HInstance module, unsigned id);

} // namespace plat
