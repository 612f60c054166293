// Menus as data: building them from resources, finding and changing their items.
#include "platform/menus/table.h"
#include "platform/menu.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

namespace plat {
namespace {

// An HMenu is an index into this table. Slot 0 starts empty and newMenu never hands it out; a
// freed slot holds null. Each record has its own allocation, so a MenuRecord pointer stays valid
// when the vector grows.
std::vector<std::unique_ptr<MenuRecord>>& menus() {
    static std::vector<std::unique_ptr<MenuRecord>> table(1);
    return table;
}

// A window without a bar has no entry here, and setMenu alone adds or erases entries.
std::map<Hwnd, HMenu>& menuOfWindow() {
    static std::map<Hwnd, HMenu> bars;
    return bars;
}

// Reuses the lowest freed slot before growing the table, so a handle kept after destroyMenu may
// later name a different menu. Growth stops at 65536 slots, which makes 0xFFFF the largest handle.
HMenu newMenu() {
    auto& table = menus();
    for (size_t i = 1; i < table.size(); ++i) {
        if (!table[i]) {
            table[i] = std::make_unique<MenuRecord>();
            return HMenu(i);
        }
    }
    if (table.size() > 0xFFFF) {
        return HMenu::None;
    }
    table.push_back(std::make_unique<MenuRecord>());
    return HMenu(table.size() - 1);
}

HMenu buildPopup(const PopupResource& resource) {
    HMenu popup = newMenu();
    if (popup == HMenu::None) {
        return popup;
    }
    for (const MenuItemResource& r : resource.items) {
        MenuItemRecord item;
        item.separator = r.kind == MenuItemKind::Separator;
        // A separator drops the resource's text and command, so it carries an empty label and
        // command 0.
        item.text = item.separator ? "" : r.text;
        item.command = item.separator ? 0 : r.command;
        menuRecord(popup)->items.push_back(item);
    }
    return popup;
}

// Stamps the owner on the bar and on the pop-ups its items name, one level down. That is how
// menuOwner can answer for a pop-up, and why destroyMenu refuses a pop-up whose bar is attached.
void setOwner(HMenu bar, Hwnd owner) {
    MenuRecord* m = menuRecord(bar);
    m->owner = owner;
    for (MenuItemRecord& item : m->items) {
        if (MenuRecord* popup = menuRecord(item.popup)) {
            popup->owner = owner;
        }
    }
}

} // namespace

MenuRecord* menuRecord(HMenu menu) {
    auto& table = menus();
    size_t i = size_t(menu);
    return i < table.size() ? table[i].get() : nullptr;
}

// Looks only inside the pop-ups of bar, not at items placed directly in it; the first match in bar
// order wins. The returned item points into the pop-up's vector, so adding or removing items there
// may invalidate it.
std::optional<CommandPlace> findCommand(HMenu bar, unsigned command) {
    MenuRecord* m = menuRecord(bar);
    if (m == nullptr) {
        return std::nullopt;
    }
    for (size_t p = 0; p < m->items.size(); ++p) {
        MenuRecord* popup = menuRecord(m->items[p].popup);
        if (popup == nullptr) {
            continue;
        }
        for (MenuItemRecord& item : popup->items) {
            if (!item.separator && item.command == command) {
                return CommandPlace{m->items[p].popup, int(p), &item};
            }
        }
    }
    return std::nullopt;
}

MenuItemRecord* findMenuItem(HMenu menu, unsigned item, unsigned flags) {
    MenuRecord* m = menuRecord(menu);
    if (m == nullptr) {
        return nullptr;
    }
    // A position counts within this menu alone, separators included, and does not descend into
    // pop-ups.
    if (flags & mf::byPosition) {
        return item < m->items.size() ? &m->items[item] : nullptr;
    }
    // A command is searched depth first. Titles that open a pop-up are never matched themselves:
    // their command stays 0, so a search for 0 would otherwise stop at the first title.
    for (MenuItemRecord& i : m->items) {
        if (!i.separator && i.popup == HMenu::None && i.command == item) {
            return &i;
        }
        if (i.popup != HMenu::None) {
            if (MenuItemRecord* inner = findMenuItem(i.popup, item, flags)) {
                return inner;
            }
        }
    }
    return nullptr;
}

Hwnd menuOwner(HMenu menu) {
    MenuRecord* m = menuRecord(menu);
    return m ? m->owner : Hwnd::None;
}

HMenu loadMenu(HInstance module, unsigned id) {
    std::span<const PopupResource> resource = menuResource(module, id);
    if (resource.empty()) {
        return HMenu::None;
    }
    HMenu bar = newMenu();
    for (const PopupResource& p : resource) {
        MenuItemRecord title;
        title.text = p.text;
        title.popup = buildPopup(p);
        menuRecord(bar)->items.push_back(title);
    }
    return bar;
}

// Refuses a menu that still has an owner, so a bar must be detached with setMenu first. The
// pop-ups named by its items go with it, and must be reset before the bar because their handles
// are read from its items.
bool destroyMenu(HMenu menu) {
    MenuRecord* m = menuRecord(menu);
    if (m == nullptr || m->owner != Hwnd::None) {
        return false;
    }
    for (MenuItemRecord& item : m->items) {
        menus()[size_t(item.popup)].reset();
    }
    menus()[size_t(menu)].reset();
    return true;
}

HMenu getMenu(Hwnd hwnd) {
    auto it = menuOfWindow().find(hwnd);
    return it == menuOfWindow().end() ? HMenu::None : it->second;
}

bool setMenu(Hwnd hwnd, HMenu menu) {
    if (menu != HMenu::None && menuRecord(menu) == nullptr) {
        return false;
    }
    // The old bar is only detached, not destroyed: its record survives without an owner and the
    // caller may attach it again or destroy it. Clearing the old owner before setting the new one
    // also keeps the owner right when the same menu is set twice.
    if (HMenu old = getMenu(hwnd); old != HMenu::None) {
        setOwner(old, Hwnd::None);
        menuOfWindow().erase(hwnd);
    }
    if (menu != HMenu::None) {
        setOwner(menu, hwnd);
        menuOfWindow()[hwnd] = menu;
    }
    // Called last, once the owner and the map already describe the new bar, and also for
    // HMenu::None so that the old bar leaves the screen.
    showMenuBar(hwnd, menu);
    return true;
}

// A menuId of 0 means no menu, and an id without a resource leaves the window without a bar.
void attachMenuOnCreate(Hwnd hwnd, HInstance instance, unsigned menuId) {
    if (menuId != 0) {
        if (HMenu menu = loadMenu(instance, menuId); menu != HMenu::None) {
            setMenu(hwnd, menu);
        }
    }
}

void destroyMenuOf(Hwnd hwnd) {
    HMenu menu = getMenu(hwnd);
    if (menu != HMenu::None) {
        // Detaching comes first, because destroyMenu returns false while the bar has an owner.
        setMenu(hwnd, HMenu::None);
        destroyMenu(menu);
    }
}

void dumpMenuBar(Hwnd hwnd, int depth, std::string& out) {
    MenuRecord* bar = menuRecord(getMenu(hwnd));
    if (bar == nullptr) {
        return;
    }
    std::string indent(size_t(depth) * 2, ' ');
    out += indent + "menubar popups=" + std::to_string(bar->items.size()) + "\n";
    // With no pop-up open this is -1, which equals no position, so no title is marked.
    int open = shownPopup(hwnd);
    for (size_t p = 0; p < bar->items.size(); ++p) {
        const MenuItemRecord& title = bar->items[p];
        out += indent + "  popup \"" + title.text + "\"" + (int(p) == open ? " open" : "") + "\n";
        MenuRecord* popup = menuRecord(title.popup);
        for (const MenuItemRecord& item : popup ? popup->items : std::vector<MenuItemRecord>{}) {
            if (item.separator) {
                out += indent + "    separator\n";
                continue;
            }
            // "Save\tCtrl+S" has its tab at 4, giving label "Save" and accelerator "Ctrl+S".
            // Without a tab, find returns npos, so the label is the whole text and the accelerator
            // is empty.
            size_t tab = item.text.find('\t');
            std::string label = item.text.substr(0, tab);
            std::string accelerator = tab == std::string::npos ? "" : item.text.substr(tab + 1);
            out += indent + "    item " + std::to_string(item.command) + " \"" + label + "\" accel=\"" + accelerator +
                "\" " + (item.grayed ? "grayed" : "enabled") + (item.checked ? " checked" : "") + "\n";
        }
    }
}

// An empty menu gives 0, an unknown handle -1.
int getMenuItemCount(HMenu menu) {
    MenuRecord* m = menuRecord(menu);
    return m ? int(m->items.size()) : -1;
}

HMenu getSubMenu(HMenu menu, int position) {
    MenuItemRecord* item = position < 0 ? nullptr : findMenuItem(menu, unsigned(position), mf::byPosition);
    return item ? item->popup : HMenu::None;
}

// 0xFFFF stands for a missing item and for a title that opens a pop-up; a separator gives its
// command, 0.
unsigned getMenuItemId(HMenu menu, int position) {
    MenuItemRecord* item = position < 0 ? nullptr : findMenuItem(menu, unsigned(position), mf::byPosition);
    if (item == nullptr || item->popup != HMenu::None) {
        return 0xFFFF;
    }
    return item->command;
}

// The flags are combined, so a grayed and checked item returns both bits. A missing item returns
// all bits set.
unsigned getMenuState(HMenu menu, unsigned item, unsigned flags) {
    MenuItemRecord* i = findMenuItem(menu, item, flags);
    if (i == nullptr) {
        return 0xFFFFFFFF;
    }
    return (i->grayed ? mf::grayed : 0) | (i->checked ? mf::checked : 0) | (i->separator ? mf::separator : 0) |
        (i->popup != HMenu::None ? mf::popup : 0);
}

int getMenuString(HMenu menu, unsigned item, char* buffer, int size, unsigned flags) {
    MenuItemRecord* i = findMenuItem(menu, item, flags);
    if (i == nullptr || buffer == nullptr || size <= 0) {
        return 0;
    }
    // One byte is kept for the terminator: "Open" with size 3 copies min(4, 2) = 2 bytes, leaving
    // "Op" and returning 2. The tab and accelerator text count as part of the string.
    int n = std::min(int(i->text.size()), size - 1);
    std::memcpy(buffer, i->text.data(), size_t(n));
    buffer[n] = '\0';
    return n;
}

int enableMenuItem(HMenu menu, unsigned item, unsigned flags) {
    MenuItemRecord* i = findMenuItem(menu, item, flags);
    if (i == nullptr) {
        return -1;
    }
    int previous = i->grayed ? int(mf::grayed) : int(mf::enabled);
    // Grayed and disabled both end up as the one grayed state; flags with neither bit enable the
    // item. The result is the state before the call, or -1 when no item matches.
    i->grayed = (flags & (mf::grayed | mf::disabled)) != 0;
    return previous;
}

int checkMenuItem(HMenu menu, unsigned item, unsigned flags) {
    MenuItemRecord* i = findMenuItem(menu, item, flags);
    if (i == nullptr) {
        return -1;
    }
    int previous = i->checked ? int(mf::checked) : 0;
    i->checked = (flags & mf::checked) != 0;
    return previous;
}

} // namespace plat
