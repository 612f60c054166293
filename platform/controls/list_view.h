#pragma once
// The items of a list box or combo box (platform/controls/list_items.h) in its native
// view. Private to platform/.

#include "platform/controls/control_base.h"
#include "platform/controls/list_items.h"

namespace plat {

// Replaces the rows of view (a QListWidget or a QComboBox) with the items' texts, in order.
template <class View>
void showItemTexts(View& view, const ListItems& items) {
    view.clear();
    for (int i = 0; i < items.count(); ++i) {
        view.addItem(displayText(*items.text(i)));
    }
}

} // namespace plat
