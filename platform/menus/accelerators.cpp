// Accelerator tables: loading one by number and matching a key against it.
#include "platform/menu.h"

#include "platform/keyboard.h"
#include "platform/menus/table.h"
#include "platform/messages.h"
#include "platform/queue.h"
#include "platform/window.h"

#include <vector>

namespace plat {
namespace {

std::vector<std::span<const AcceleratorResource>>& tables() {
    // The empty entry at index 0 makes loaded tables start at handle 1, and handle 0 yields no
    // accelerators.
    static std::vector<std::span<const AcceleratorResource>> loaded(1);
    return loaded;
}

// The modifier keys held with the key of msg.
KeyModifiers heldModifiers(const Message& msg) {
    uint8_t held = 0;
    if (isKeyDown(vk::shift)) {
        held |= uint8_t(KeyModifiers::Shift);
    }
    if (isKeyDown(vk::control)) {
        held |= uint8_t(KeyModifiers::Control);
    }
    // The message itself proves Alt here, even when the key state does not show it.
    if (msg.message == wm::sysKeyDown || isKeyDown(vk::alt)) {
        held |= uint8_t(KeyModifiers::Alt);
    }
    return KeyModifiers(held);
}

// Runs the owner's enabling for the pop-up that holds command; answers whether the item
// is greyed afterwards (false for a command without an item).
bool greyedAfterEnabling(Hwnd hwnd, unsigned command) {
    HMenu bar = getMenu(hwnd);
    // A command outside the menu returns before any menu message is sent, and the caller then
    // sends it unconditionally.
    std::optional<CommandPlace> place = findCommand(bar, command);
    if (!place) {
        return false;
    }
    sendMessage(hwnd, wm::initMenu, WParam(bar), 0);
    sendMessage(hwnd, wm::initMenuPopup, WParam(place->popup), LParam(makeLong(uint16_t(place->popupPosition), 0)));
    // The owner's handlers have just run and may have changed or replaced the menu, so both the
    // bar and the item are looked up afresh; the earlier place could be stale. An item that has
    // gone counts as not greyed.
    place = findCommand(getMenu(hwnd), command);
    return place && place->item->grayed;
}

} // namespace

bool translateAccelerator(Hwnd hwnd, HAccel accel, const Message& msg) {
    if ((msg.message != wm::keyDown && msg.message != wm::sysKeyDown) || !isWindow(hwnd)) {
        return false;
    }
    const AcceleratorResource* entry =
        matchAccelerator(acceleratorTable(accel), uint16_t(msg.wParam), heldModifiers(msg));
    if (entry == nullptr) {
        return false;
    }
    if (!greyedAfterEnabling(hwnd, entry->command)) {
        // This is sent, not posted, so the owner has handled the command before the function
        // returns.
        sendMessage(hwnd, wm::command, entry->command, LParam(makeLong(0, kAcceleratorNotification)));
    }
    return true;
}

std::span<const AcceleratorResource> acceleratorTable(HAccel accel) {
    size_t i = size_t(accel);
    return i < tables().size() ? tables()[i] : std::span<const AcceleratorResource>{};
}

HAccel loadAccelerators(HInstance module, unsigned id) {
    std::span<const AcceleratorResource> table = acceleratorResource(module, id);
    if (table.empty()) {
        return HAccel::None;
    }
    for (size_t i = 1; i < tables().size(); ++i) {
        // Tables are compared by the address of their entries, so loading the same resource again
        // answers the handle it already has and the list does not grow.
        if (tables()[i].data() == table.data()) {
            return HAccel(i);
        }
    }
    tables().push_back(table);
    return HAccel(tables().size() - 1);
}

const AcceleratorResource* matchAccelerator(std::span<const AcceleratorResource> table, uint16_t virtualKey,
                                            KeyModifiers held) {
    for (const AcceleratorResource& entry : table) {
        // The modifiers must be equal, not merely included: with Ctrl and Shift held, an entry for
        // Ctrl alone does not match. When two entries fit, the earlier one wins.
        if (entry.virtualKey == virtualKey && entry.modifiers == held) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace plat
