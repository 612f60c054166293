#pragma once
// The items of a list box or combo box: texts with a data value each, kept in order for
// a sorted control, with the selection (one item, or any number in a multiple-selection
// list). Every index is checked: out of range answers kListError and changes nothing.
// Private to platform/.

#include "platform/controls.h"
#include "platform/types.h"

#include <string>
#include <vector>

namespace plat {

class ListItems {
public:
    ListItems(bool sorted, bool multipleSelection) : m_sorted(sorted), m_multiple(multipleSelection) {}

    int count() const { return int(m_items.size()); }
    bool multipleSelection() const { return m_multiple; }
    // Adds at the end, or in order (case-insensitive, after equal texts) when sorted.
    intptr_t add(const std::string& text);
    // Inserts before index (-1: at the end); never sorts.
    intptr_t insert(intptr_t index, const std::string& text);
    // Answers the count left.
    intptr_t remove(intptr_t index);
    void clear();

    intptr_t textLength(intptr_t index) const;
    const std::string* text(intptr_t index) const;
    // Copies the text with its NUL into buffer (room for textLength + 1); answers the length.
    intptr_t copyText(intptr_t index, char* buffer) const;
    intptr_t data(intptr_t index) const;
    intptr_t setData(intptr_t index, LParam value);
    // The first item after start (-1: from the top), wrapping round, whose text starts with
    // (or is, when exact) text, case-insensitively.
    intptr_t find(intptr_t start, const std::string& text, bool exact) const;

    // Single selection: the selected item, or kListError for none. Multiple selection:
    // the item with the caret.
    intptr_t current() const { return m_current; }
    // Selects index alone (-1: nothing; then answers kListError as there is no item).
    intptr_t setCurrent(intptr_t index);
    // Multiple selection: selects or deselects index (-1: every item).
    intptr_t setSelected(bool on, intptr_t index);
    // 1 selected, 0 not, kListError out of range.
    intptr_t isSelected(intptr_t index) const;
    intptr_t selectedCount() const;
    // The selected indexes in order, at most room of them.
    std::vector<int> selectedItems(int room) const;

    intptr_t topIndex() const { return m_top; }
    intptr_t setTopIndex(intptr_t index);

private:
    struct Item {
        std::string text;
        LParam data = 0;
        bool selected = false;
    };
    bool valid(intptr_t index) const { return index >= 0 && index < count(); }
    intptr_t place(intptr_t index, const std::string& text);

    bool m_sorted;
    bool m_multiple;
    std::vector<Item> m_items;
    intptr_t m_current = kListError;
    intptr_t m_top = 0;
};

// Case-insensitive comparison of two texts (ASCII letters), as sorted lists use it.
int compareNoCase(const std::string& a, const std::string& b);

} // namespace plat
