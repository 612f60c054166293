#pragma once
// The item messages list boxes and combo boxes share: the same operations on their items
// under different message numbers, mapped by one table. Private to platform/.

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

} // namespace plat
