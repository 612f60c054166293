// List boxes: the items (platform/controls/list_items.h) shown in a native list. The
// user's clicks and arrow keys change the selection and send lbn::selChange; a double
// click sends lbn::dblClk. The program's own changes send nothing.
#include "platform/controls/control_base.h"

#include "platform/controls.h"
#include "platform/controls/item_messages.h"
#include "platform/controls/list_view.h"
#include "platform/keyboard.h"
#include "platform/messages.h"
#include "platform/mouse.h"
#include "platform/window.h"

#include <QListWidget>
#include <QScrollBar>

#include <algorithm>

namespace plat {
namespace {

// Drives a QListWidget from a ListItems, which alone holds the texts, the selection and the
// current item; the widget is drawn from it and asked where a click fell. handle offers each
// message to answerItemMessage first, then to its own cases, then to Control::handle. Clicks, keys
// and typed characters meet in choose, which changes the items, redraws and sends lbn::selChange.
// Widget rows and items have to match one to one, so after a change of texts showItemTexts runs
// before showSelection.
class ListBox : public Control {
public:
    explicit ListBox(Hwnd hwnd)
        : Control(hwnd), m_items((classStyle() & lbs::sort) != 0, (classStyle() & lbs::multipleSelection) != 0),
          m_view(new QListWidget) {
        // The widget's mode has to agree with the items: in single selection, selecting one row
        // drops the others, and showSelection could not show several.
        m_view->setSelectionMode(m_items.multipleSelection() ? QAbstractItemView::MultiSelection
                                                             : QAbstractItemView::SingleSelection);
        adopt(m_view);
    }

    unsigned dialogCode() const override { return dlgc::wantArrows | dlgc::wantChars; }

    LResult handle(uint16_t message, WParam wParam, LParam lParam) override {
        // Done before answerItemMessage, which handles this message too and ends the call. The
        // anchor would otherwise point into the removed items.
        if (message == lb::resetContent) {
            m_anchor = -1;
        }
        if (auto answer = answerItemMessage(ItemControl::ListBox, m_items, message, wParam, lParam)) {
            return show(*answer);
        }
        switch (message) {
        case lb::getSel: return m_items.isSelected(intptr_t(wParam));
        // Here wParam is the on or off flag and lParam the item, with -1 for all items.
        case lb::setSel: return selectionChanged(m_items.setSelected(wParam != 0, intptr_t(lParam)));
        case lb::getSelCount: return m_items.selectedCount();
        case lb::getSelItems: return selectedItems(int(wParam), reinterpret_cast<int*>(lParam));
        case lb::getTopIndex: return m_items.topIndex();
        case lb::setTopIndex: return scrolled(m_items.setTopIndex(intptr_t(wParam)));
        // Only the scroll bar policy changes; the width in wParam is not used.
        case lb::setHorizontalExtent: m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded); return 0;
        case wm::lButtonDown: return userClick(lParam, false);
        case wm::lButtonDblClk: return userClick(lParam, true);
        case wm::keyDown: return userKey(uint16_t(wParam));
        case wm::character: return typed(char(wParam));
        case wm::setFocus: showFocus(); return 0;
        default: return Control::handle(message, wParam, lParam);
        }
    }

private:
    LResult show(const ItemAnswer& answer) {
        // New texts pass through both tests, because the rows need their selection set again.
        if (answer.change == ItemChange::Texts) {
            showItemTexts(*m_view, m_items);
        }
        if (answer.change != ItemChange::Nothing) {
            showSelection();
        }
        return answer.result;
    }

    intptr_t selectionChanged(intptr_t answer) {
        showSelection();
        return answer;
    }

    intptr_t scrolled(intptr_t answer) {
        if (answer != kListError) {
            m_view->scrollToItem(m_view->item(int(m_items.topIndex())), QAbstractItemView::PositionAtTop);
        }
        return answer;
    }

    void showSelection() {
        for (int i = 0; i < m_items.count(); ++i) {
            // isSelected answers 1, 0 or kListError, so it is compared with 1 and not used as a
            // truth value.
            m_view->item(i)->setSelected(m_items.isSelected(i) == 1);
        }
        if (m_items.current() != kListError) {
            // NoUpdate moves the widget's current row alone; by default setCurrentRow could also
            // alter the selection just set.
            m_view->setCurrentRow(int(m_items.current()), QItemSelectionModel::NoUpdate);
            m_view->scrollToItem(m_view->item(int(m_items.current())));
        }
    }

    intptr_t selectedItems(int room, int* out) {
        if (!m_items.multipleSelection() || out == nullptr) {
            return kListError;
        }
        // room is the number of ints that out can take. With items 1, 4 and 6 selected and room 2,
        // it writes 1 and 4 and answers 2.
        std::vector<int> selected = m_items.selectedItems(room);
        std::copy(selected.begin(), selected.end(), out);
        return intptr_t(selected.size());
    }

    int rowAt(LParam lParam) const {
        Point p = mousePosition(lParam);
        // The mouse position is relative to the client area, but itemAt expects viewport
        // coordinates, which leave out the frame.
        QPoint inView = m_view->viewport()->mapFrom(m_view->parentWidget(), QPoint(p.x, p.y));
        QListWidgetItem* item = m_view->itemAt(inView);
        return item ? m_view->row(item) : -1;
    }

    // A click selects the item under the mouse (Ctrl adds or removes it, Shift extends
    // from the caret in a multiple-selection list).
    LResult userClick(LParam lParam, bool doubleClick) {
        // Comes before the row test, so a click on the empty part below the items still takes the
        // focus.
        setFocus(hwnd());
        int row = rowAt(lParam);
        if (row < 0) {
            return 0;
        }
        // The first press of a double click came as wm::lButtonDown and has already chosen the
        // row.
        if (doubleClick) {
            notify(lbn::dblClk);
            return 0;
        }
        choose(row, isKeyDown(vk::control), isKeyDown(vk::shift));
        return 0;
    }

    void choose(int row, bool toggle, bool extend) {
        if (!m_items.multipleSelection()) {
            m_items.setCurrent(row);
        } else if (toggle) {
            // Ctrl wins over Shift: the row is flipped, the others stay as they are, and a later
            // Shift click extends from here.
            m_items.setSelected(m_items.isSelected(row) != 1, row);
            m_anchor = row;
        } else if (extend && m_anchor >= 0) {
            // Index -1 clears every item first. m_anchor is not moved, so another Shift click
            // stretches or shrinks the same range.
            m_items.setSelected(false, -1);
            for (int i = std::min(m_anchor, row); i <= std::max(m_anchor, row); ++i) {
                m_items.setSelected(true, i);
            }
            // setSelected makes its item the current one, and the loop ends at the higher index.
            // With anchor 5 and row 2 it would leave 5 current, so row 2 is set once more.
            m_items.setSelected(true, row);
        } else {
            m_items.setSelected(false, -1);
            m_items.setSelected(true, row);
            m_anchor = row;
        }
        showSelection();
        notify(lbn::selChange);
    }

    LResult userKey(uint16_t virtualKey) {
        if (m_items.count() == 0) {
            return 0;
        }
        int current = m_items.current() == kListError ? -1 : int(m_items.current());
        // Space flips the current item of a multiple-selection list. The blank that also arrives
        // in typed is refused by itemForCharacter, so it does not act twice.
        if (virtualKey == vk::space) {
            if (m_items.multipleSelection() && current >= 0) {
                choose(current, true, false);
            }
            return 0;
        }
        // One row less than fits, so a row stays in sight: 100 pixels at 16 each give 6 - 1 = 5.
        // The inner bound prevents a division by zero, the outer one a page of 0, which itemForKey
        // refuses.
        int page = std::max(1, m_view->viewport()->height() / std::max(1, m_view->sizeHintForRow(0)) - 1);
        std::optional<int> to = itemForKey(m_items, virtualKey, page);
        // A key that leads nowhere, such as Down on the last item, sends no lbn::selChange.
        if (to && *to != current) {
            choose(*to, false, m_items.multipleSelection() && isKeyDown(vk::shift));
        }
        return 0;
    }

    // A typed character selects the next item that starts with it.
    LResult typed(char c) {
        std::optional<int> found = itemForCharacter(m_items, c);
        // The search can come round to the current item itself, which is no change.
        if (found && *found != m_items.current()) {
            choose(*found, false, false);
        }
        return 0;
    }

    ListItems m_items;
    QPointer<QListWidget> m_view;
    int m_anchor = -1; // where a Shift selection starts
};

} // namespace

Control* makeListBox(Hwnd hwnd) { return new ListBox(hwnd); }

} // namespace plat
