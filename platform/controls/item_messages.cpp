/*
 * Turns a list box or combo box message into one operation on a ListItems and reports what the
 * control has to redraw. answerItemMessage finds the operation in the table column of that
 * control, perform carries it out, and small helpers pair the result with the kind of change.
 * Nothing is stored here; the items belong to the caller. itemForKey and itemForCharacter only
 * work out which item a key leads to, and leave selecting it and telling the parent to the
 * control.
 */
#include "platform/controls/item_messages.h"

#include "platform/controls.h"
#include "platform/keyboard.h"

#include <algorithm>

#include <string>

namespace plat {
namespace {

enum class ItemOperation {
    Add,
    Insert,
    Delete,
    Reset,
    Count,
    GetText,
    GetTextLength,
    GetData,
    SetData,
    GetCurrent,
    SetCurrent,
    Find,
    FindExact,
    Select,
};

struct ItemMessage {
    ItemOperation operation;
    uint16_t listBox;
    uint16_t comboBox;
};

// A new operation needs a value in ItemOperation, a row here with both message numbers, and a case
// in perform; without the case it answers kListError.
constexpr ItemMessage kItemMessages[] = {
    {ItemOperation::Add, lb::addString, cb::addString},
    {ItemOperation::Insert, lb::insertString, cb::insertString},
    {ItemOperation::Delete, lb::deleteString, cb::deleteString},
    {ItemOperation::Reset, lb::resetContent, cb::resetContent},
    {ItemOperation::Count, lb::getCount, cb::getCount},
    {ItemOperation::GetText, lb::getText, cb::getLbText},
    {ItemOperation::GetTextLength, lb::getTextLen, cb::getLbTextLen},
    {ItemOperation::GetData, lb::getItemData, cb::getItemData},
    {ItemOperation::SetData, lb::setItemData, cb::setItemData},
    {ItemOperation::GetCurrent, lb::getCurSel, cb::getCurSel},
    {ItemOperation::SetCurrent, lb::setCurSel, cb::setCurSel},
    {ItemOperation::Find, lb::findString, cb::findString},
    {ItemOperation::FindExact, lb::findStringExact, cb::findStringExact},
    {ItemOperation::Select, lb::selectString, cb::selectString},
};

std::optional<ItemOperation> operationOf(ItemControl control, uint16_t message) {
    for (const ItemMessage& m : kItemMessages) {
        // Only the column of the asking control is compared, so a number listed just for the other
        // kind is not taken for an item message.
        if ((control == ItemControl::ListBox ? m.listBox : m.comboBox) == message) return m.operation;
    }
    return std::nullopt;
}

// The texts changed unless the operation failed.
ItemAnswer textsChanged(intptr_t result) {
    return {result, result == kListError ? ItemChange::Nothing : ItemChange::Texts};
}

// For queries, failures, and item data, which is not shown on screen.
ItemAnswer unchanged(intptr_t result) { return {result, ItemChange::Nothing}; }

// A multiple-selection list has no one current item to set.
ItemAnswer setCurrent(ListItems& items, intptr_t index) {
    // Selection is reported even with kListError, because index -1 removes the selection and still
    // answers kListError. After a real failure the redraw shows the same state again.
    return {items.multipleSelection() ? kListError : items.setCurrent(index), ItemChange::Selection};
}

// Finds as Find does and selects what it found.
ItemAnswer select(ListItems& items, intptr_t start, const std::string& text) {
    const intptr_t found = items.find(start, text, false);
    if (found == kListError) return unchanged(found);
    // In a multiple-selection list the found item joins those already selected; in a
    // single-selection list it replaces the selected one.
    items.multipleSelection() ? items.setSelected(true, found) : items.setCurrent(found);
    // Answers the index found, not the result of the selecting call, which is 0 for a
    // multiple-selection list.
    return {found, ItemChange::Selection};
}

// The text an item message passes in lParam.
std::string textOf(LParam lParam) {
    const char* text = reinterpret_cast<const char*>(lParam);
    // Null is replaced here because a std::string must not be built from a null pointer.
    return text ? text : "";
}

// What index and lParam mean depends on the operation: index is an item, or the item a search
// starts after; lParam is a text, a buffer to fill, or a plain value to store.
ItemAnswer perform(ItemOperation operation, ListItems& items, intptr_t index, LParam lParam) {
    switch (operation) {
    case ItemOperation::Add: return textsChanged(items.add(textOf(lParam)));
    case ItemOperation::Insert: return textsChanged(items.insert(index, textOf(lParam)));
    case ItemOperation::Delete: return textsChanged(items.remove(index));
    // Clearing cannot fail, so 0 is passed to have the texts redrawn.
    case ItemOperation::Reset: items.clear(); return textsChanged(0);
    case ItemOperation::Count: return unchanged(items.count());
    // The caller's buffer must hold the text and its terminator, one byte more than GetTextLength
    // answers.
    case ItemOperation::GetText: return unchanged(items.copyText(index, reinterpret_cast<char*>(lParam)));
    case ItemOperation::GetTextLength: return unchanged(items.textLength(index));
    case ItemOperation::GetData: return unchanged(items.data(index));
    case ItemOperation::SetData: return unchanged(items.setData(index, lParam));
    case ItemOperation::GetCurrent: return unchanged(items.current());
    case ItemOperation::SetCurrent: return setCurrent(items, index);
    case ItemOperation::Find: return unchanged(items.find(index, textOf(lParam), false));
    case ItemOperation::FindExact: return unchanged(items.find(index, textOf(lParam), true));
    case ItemOperation::Select: return select(items, index, textOf(lParam));
    }
    return unchanged(kListError);
}

} // namespace

std::optional<ItemAnswer> answerItemMessage(ItemControl control, ListItems& items, uint16_t message, WParam wParam,
                                            LParam lParam) {
    const std::optional<ItemOperation> operation = operationOf(control, message);
    // An empty answer tells the control to try the message against its own cases.
    if (!operation) return std::nullopt;
    // The index is signed because -1 has a meaning of its own: the end for Insert, the first item
    // for a search, no item for SetCurrent.
    return perform(*operation, items, intptr_t(wParam), lParam);
}

std::optional<int> itemForKey(const ListItems& items, uint16_t virtualKey, int page) {
    const int count = items.count();
    const bool paging = virtualKey == vk::pageUp || virtualKey == vk::pageDown;
    if (count == 0 || (paging && page <= 0)) return std::nullopt;
    // With no current item, counting from -1 makes Down lead to item 0.
    const int current = items.current() == kListError ? -1 : int(items.current());
    int to = current;
    switch (virtualKey) {
    case vk::up: to = current - 1; break;
    case vk::down: to = current + 1; break;
    case vk::home: to = 0; break;
    case vk::end: to = count - 1; break;
    case vk::pageUp: to = current - page; break;
    case vk::pageDown: to = current + page; break;
    default: return std::nullopt;
    }
    // Keys stop at the ends: with 10 items, current 7 and page 5, Page Down gives 12 and so 9. The
    // result can equal the current item, which the caller has to check.
    return std::clamp(to, 0, count - 1);
}

std::optional<int> itemForCharacter(const ListItems& items, char typed) {
    // Compared as unsigned, so characters from 128 up are not mistaken for control characters.
    if (static_cast<unsigned char>(typed) <= ' ') return std::nullopt;
    // The search begins after the current item and reaches it last, so repeating a letter walks
    // through its matches. If only the current item matches, that one is answered.
    const intptr_t found = items.find(items.current(), std::string(1, typed), false);
    if (found == kListError) return std::nullopt;
    return int(found);
}

} // namespace plat
