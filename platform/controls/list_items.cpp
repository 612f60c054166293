/*
 * Keeps the items of a list, each with a text, a data value and a selected flag, together with a
 * current and a top index; it draws nothing and sends nothing. add and insert both end in place,
 * which keeps the current index on its item, and remove does the same for a deletion. setCurrent
 * leaves at most one item selected, while setSelected works only on multiple-selection lists. An
 * index outside the list is answered with kListError, except by find, which then searches from the
 * first item.
 */
#include "platform/controls/list_items.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace plat {

// Answers -1, 0 or 1. When one text begins the other, the shorter comes first: "com" against
// "COM1" is equal for 3 characters, then 3 < 4 gives -1.
int compareNoCase(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // tolower is undefined for negative values, which a plain char can hold, hence the cast.
        int ca = std::tolower(static_cast<unsigned char>(a[i]));
        int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

namespace {

bool startsWithNoCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && compareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

} // namespace

intptr_t ListItems::place(intptr_t index, const std::string& text) {
    // Callers make sure that index is from 0 to count().
    m_items.insert(m_items.begin() + index, Item{text});
    // An item placed at or before the current one pushes it down: with current 2, placing at 2
    // makes it 3, still the same item.
    if (m_current >= index) {
        ++m_current;
    }
    return index;
}

intptr_t ListItems::add(const std::string& text) {
    if (!m_sorted) {
        return place(count(), text);
    }
    // upper_bound puts a new text after those equal to it, so "B" added to "a", "b" gets index 2.
    auto at = std::upper_bound(m_items.begin(), m_items.end(), text,
                               [](const std::string& t, const Item& item) { return compareNoCase(t, item.text) < 0; });
    return place(at - m_items.begin(), text);
}

intptr_t ListItems::insert(intptr_t index, const std::string& text) {
    // -1 appends. Unlike add, insert puts the text where it is told even in a sorted list.
    if (index == -1) {
        index = count();
    }
    if (index < 0 || index > count()) {
        return kListError;
    }
    return place(index, text);
}

intptr_t ListItems::remove(intptr_t index) {
    if (!valid(index)) {
        return kListError;
    }
    m_items.erase(m_items.begin() + index);
    // Removing the current item leaves none current; no neighbour takes its place.
    if (m_current == index) {
        m_current = kListError;
    } else if (m_current > index) {
        --m_current;
    }
    // Keeps the top index inside the shorter list: 3 items with top 2 become 2 items with top 1.
    // An empty list has top 0.
    m_top = std::min<intptr_t>(m_top, std::max(0, count() - 1));
    return count();
}

void ListItems::clear() {
    m_items.clear();
    m_current = kListError;
    m_top = 0;
}

intptr_t ListItems::textLength(intptr_t index) const {
    return valid(index) ? intptr_t(m_items[size_t(index)].text.size()) : kListError;
}

const std::string* ListItems::text(intptr_t index) const {
    return valid(index) ? &m_items[size_t(index)].text : nullptr;
}

intptr_t ListItems::copyText(intptr_t index, char* buffer) const {
    if (!valid(index) || buffer == nullptr) {
        return kListError;
    }
    const std::string& t = m_items[size_t(index)].text;
    // The terminator is copied but not counted: "Dial" writes 5 bytes and answers 4.
    std::memcpy(buffer, t.c_str(), t.size() + 1);
    return intptr_t(t.size());
}

intptr_t ListItems::data(intptr_t index) const { return valid(index) ? m_items[size_t(index)].data : kListError; }

intptr_t ListItems::setData(intptr_t index, LParam value) {
    if (!valid(index)) {
        return kListError;
    }
    m_items[size_t(index)].data = value;
    return 0;
}

intptr_t ListItems::find(intptr_t start, const std::string& text, bool exact) const {
    const int n = count();
    if (start < -1 || start >= n) {
        start = -1;
    }
    for (int step = 1; step <= n; ++step) {
        // Starts after start and wraps, so start itself comes last: 4 items and start 2 give 3, 0,
        // 1, 2, and start -1 gives 0 to 3. In an empty list the loop never runs, so n is not 0
        // here.
        int i = int((start + step) % n);
        const std::string& item = m_items[size_t(i)].text;
        if (exact ? compareNoCase(item, text) == 0 : startsWithNoCase(item, text)) {
            return i;
        }
    }
    return kListError;
}

intptr_t ListItems::setCurrent(intptr_t index) {
    if (index != -1 && !valid(index)) {
        return kListError;
    }
    // Reached only with a usable index, so a refused call leaves the old selection alone.
    for (Item& item : m_items) {
        item.selected = false;
    }
    m_current = index;
    // Removing the selection succeeds, yet answers kListError like a failure.
    if (index == -1) {
        return kListError;
    }
    m_items[size_t(index)].selected = true;
    return index;
}

intptr_t ListItems::setSelected(bool on, intptr_t index) {
    if (!m_multiple || (index != -1 && !valid(index))) {
        return kListError;
    }
    // -1 sets every item and leaves the current one where it is.
    if (index == -1) {
        for (Item& item : m_items) {
            item.selected = on;
        }
        return 0;
    }
    m_items[size_t(index)].selected = on;
    // The item becomes current even when it is being deselected.
    m_current = index;
    return 0;
}

intptr_t ListItems::isSelected(intptr_t index) const {
    return valid(index) ? (m_items[size_t(index)].selected ? 1 : 0) : kListError;
}

intptr_t ListItems::selectedCount() const {
    if (!m_multiple) {
        return kListError;
    }
    return std::count_if(m_items.begin(), m_items.end(), [](const Item& item) { return item.selected; });
}

std::vector<int> ListItems::selectedItems(int room) const {
    std::vector<int> out;
    // A room of 0 or less gives an empty result.
    for (int i = 0; i < count() && int(out.size()) < room; ++i) {
        if (m_items[size_t(i)].selected) {
            out.push_back(i);
        }
    }
    return out;
}

intptr_t ListItems::setTopIndex(intptr_t index) {
    if (!valid(index)) {
        return kListError;
    }
    m_top = index;
    return 0;
}

} // namespace plat
