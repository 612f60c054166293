// The items and selection of list and combo boxes.
#include "platform/controls/list_items.h"

#include <gtest/gtest.h>

namespace {

using plat::kListError;
using plat::ListItems;

// Copies out the texts in index order. The pointer from text is null for a bad index, and the loop
// stays below count, so it can be read directly.
std::vector<std::string> texts(const ListItems& items) {
    std::vector<std::string> out;
    for (int i = 0; i < items.count(); ++i) {
        out.push_back(*items.text(i));
    }
    return out;
}

TEST(ListItems, SortedListKeepsCaseInsensitiveOrder) {
    // The first argument asks for sorting, the second for multiple selection.
    ListItems items(true, false);
    for (const char* t : {"beta", "Alpha", "gamma", "alpha", "Beta2"}) {
        items.add(t);
    }
    // Texts that differ only in case keep the order they were added in, so "Alpha" stays before
    // "alpha". "beta" comes before "Beta2" because it is the shorter of two that begin alike.
    EXPECT_EQ(texts(items), (std::vector<std::string>{"Alpha", "alpha", "beta", "Beta2", "gamma"}));
    // Adding answers the index the item landed at: "b" goes behind the two alphas and before
    // "beta", which is 2.
    EXPECT_EQ(items.add("b"), 2);
}

TEST(ListItems, UnsortedAddAppendsAndInsertPlaces) {
    ListItems items(false, false);
    items.add("one");
    items.add("three");
    EXPECT_EQ(items.insert(1, "two"), 1);
    // An insert at -1 appends, so with three items in the list "four" lands at 3.
    EXPECT_EQ(items.insert(-1, "four"), 3);
    EXPECT_EQ(texts(items), (std::vector<std::string>{"one", "two", "three", "four"}));
}

TEST(ListItems, IndexOutOfRangeAnswersErrorAndChangesNothing) {
    ListItems items(false, false);
    items.add("a");
    items.setCurrent(0);
    struct Case {
        const char* name;
        intptr_t answer;
    };
    // All the calls are made here, before the loop checks their answers. With one item, index 1 is
    // already out of range for most of them, but an insert at 1 would be an append, so that case
    // uses 2.
    const Case cases[] = {
        {"remove past the end", items.remove(1)},
        {"remove negative", items.remove(-1)},
        {"insert past the end", items.insert(2, "x")},
        {"text length", items.textLength(5)},
        {"data", items.data(1)},
        {"set data", items.setData(1, 7)},
        {"select past the end", items.setCurrent(1)},
        {"is selected", items.isSelected(-3)},
        {"top index", items.setTopIndex(4)},
        {"multiple-selection call on a single list", items.setSelected(true, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.answer, kListError);
    }
    EXPECT_EQ(items.text(1), nullptr);
    EXPECT_EQ(texts(items), std::vector<std::string>{"a"});
    EXPECT_EQ(items.current(), 0);
}

TEST(ListItems, SelectionFollowsInsertAndRemove) {
    ListItems items(false, false);
    items.add("a");
    items.add("b");
    // The selection belongs to the item and not to its index. "b" is current at 1, moves to 2 when
    // "z" goes in before it, back to 1 when "z" is removed, and removing "b" itself leaves nothing
    // current.
    items.setCurrent(1);
    items.insert(0, "z");
    EXPECT_EQ(items.current(), 2);
    items.remove(0);
    EXPECT_EQ(items.current(), 1);
    items.remove(1);
    EXPECT_EQ(items.current(), kListError);
    EXPECT_EQ(items.setCurrent(-1), kListError) << "clearing answers the error value";
}

TEST(ListItems, MultipleSelection) {
    ListItems items(false, true);
    for (const char* t : {"a", "b", "c", "d"}) {
        items.add(t);
    }
    items.setSelected(true, 1);
    items.setSelected(true, 3);
    EXPECT_EQ(items.selectedCount(), 2);
    EXPECT_EQ(items.selectedItems(10), (std::vector<int>{1, 3}));
    // The argument is the most indexes wanted, so the lowest selected one is kept and the rest are
    // dropped.
    EXPECT_EQ(items.selectedItems(1), (std::vector<int>{1}));
    // The index -1 stands for all items, both for clearing and for selecting.
    items.setSelected(false, -1);
    EXPECT_EQ(items.selectedCount(), 0);
    items.setSelected(true, -1);
    EXPECT_EQ(items.selectedCount(), 4);
}

TEST(ListItems, FindByPrefixOrExactWrapsRound) {
    ListItems items(false, false);
    for (const char* t : {"COM1", "com2", "Modem", "com10"}) {
        items.add(t);
    }
    EXPECT_EQ(items.find(-1, "com", false), 0);
    // The search begins after the start index, so from 0 it finds "com2" at 1 and not "COM1"
    // again.
    EXPECT_EQ(items.find(0, "com", false), 1);
    EXPECT_EQ(items.find(3, "COM", false), 0) << "wraps past the end";
    EXPECT_EQ(items.find(-1, "com1", true), 0);
    // The start item itself is looked at last: 1, 2 and 3 are tried, "com10" is no exact match,
    // and the search comes round to 0.
    EXPECT_EQ(items.find(0, "com1", true), 0) << "the only match, found after wrapping";
    // The item has to begin with the searched text and not the other way round, so "Modem" does
    // not answer "modems".
    EXPECT_EQ(items.find(-1, "modems", false), kListError);
    EXPECT_EQ(items.find(99, "modem", false), 2) << "a start out of range searches all";
    ListItems empty(false, false);
    EXPECT_EQ(empty.find(-1, "", false), kListError);
}

} // namespace
