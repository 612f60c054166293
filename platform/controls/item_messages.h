#pragma once
// What list boxes and combo boxes share: the item messages (the same operations on their
// items under different message numbers, mapped by one table) and the keys that move the
// current item. Private to platform/.

#include "platform/controls/list_items.h"
#include "platform/types.h"

#include <cstdint>
#include <optional>

namespace plat {

enum class ItemControl { ListBox, ComboBox };

// What an item message changed, for the control to show: its texts (and so its selection),
// its selection alone, or nothing.
enum class ItemChange { Nothing, Texts, Selection };

struct ItemAnswer {
    LResult result;
    ItemChange change;
};

// Carries out message on items when it is an item message of that kind of control;
// nothing when it is not.
std::optional<ItemAnswer> answerItemMessage(ItemControl control, ListItems& items, uint16_t message, WParam wParam,
                                            LParam lParam);

// The item a navigation key moves the current item to: up, down, home, end, and page up and
// down by page items when page is above 0; kept inside the items. Nothing for any other key
// or when there are no items.
std::optional<int> itemForKey(const ListItems& items, uint16_t virtualKey, int page);

// The next item after the current one, wrapping round, whose text starts with a typed
// character; nothing for a blank or control character or when no item starts with it.
std::optional<int> itemForCharacter(const ListItems& items, char typed);

} // namespace plat
