// Drop-down list combo boxes: the items (platform/controls/list_items.h) in a native combo
// box. Arrow keys and a choice from the opened list change the selection and send
// cbn::selChange; Alt+Down or F4 (or a click) opens and closes the list. The program's own
// changes send nothing.
#include "platform/controls/control_base.h"

#include "platform/controls.h"
#include "platform/controls/item_messages.h"
#include "platform/controls/list_view.h"
#include "platform/keyboard.h"
#include "platform/messages.h"
#include "platform/queue.h"
#include "platform/window.h"

#include <QComboBox>

#include <optional>

namespace plat {
namespace {

constexpr uint16_t kListChoice = 0x03E0; // the user chose item wParam from the open list

class ComboBox : public Control {
public:
    explicit ComboBox(Hwnd hwnd)
        : Control(hwnd), m_items((classStyle() & cbs::sort) != 0, false), m_view(new QComboBox) {
        adopt(m_view);
        // A choice from the open list comes from the toolkit; it reaches the control as a
        // queued message, so the parent hears of it from the queue like any other input.
        QObject::connect(m_view, &QComboBox::activated, m_view,
                         [hwnd](int row) { postMessage(hwnd, kListChoice, WParam(row), 0); });
    }

    unsigned dialogCode() const override { return dlgc::wantArrows | dlgc::wantChars; }

    LResult handle(uint16_t message, WParam wParam, LParam lParam) override {
        if (auto answer = answerItemMessage(ItemControl::ComboBox, m_items, message, wParam, lParam)) {
            return show(*answer);
        }
        switch (message) {
        case cb::showDropDown: return drop(wParam != 0);
        case cb::getDroppedState: return m_view->view()->isVisible() ? 1 : 0;
        case wm::lButtonDown: setFocus(hwnd()); return drop(!m_view->view()->isVisible());
        case wm::keyDown:
        case wm::sysKeyDown: return userKey(uint16_t(wParam));
        case wm::setFocus: showFocus(); break;
        case wm::killFocus: drop(false); break;
        case kListChoice: chosen(int(wParam)); return 0;
        case wm::character: return typed(char(wParam));
        default: break;
        }
        return Control::handle(message, wParam, lParam);
    }

private:
    LResult show(const ItemAnswer& answer) {
        QSignalBlocker quiet(m_view);
        if (answer.change == ItemChange::Texts) {
            showItemTexts(*m_view, m_items);
        }
        return answer.change == ItemChange::Nothing ? answer.result : shown(answer.result);
    }

    intptr_t shown(intptr_t answer) {
        QSignalBlocker quiet(m_view);
        m_view->setCurrentIndex(int(m_items.current()));
        return answer;
    }

    LResult drop(bool open) {
        bool isOpen = m_view->view()->isVisible();
        if (open && !isOpen) {
            notify(cbn::dropDown);
            m_view->showPopup();
        } else if (!open && isOpen) {
            m_view->hidePopup();
        }
        return 1;
    }

    void chosen(int row) {
        if (row != int(m_items.current())) {
            shown(m_items.setCurrent(row));
            notify(cbn::selChange);
        }
    }

    LResult userKey(uint16_t virtualKey) {
        bool alt = isKeyDown(vk::alt);
        if (virtualKey == vk::f1 + 3 || (alt && (virtualKey == vk::down || virtualKey == vk::up))) {
            return drop(!m_view->view()->isVisible());
        }
        if (virtualKey == vk::enter || virtualKey == vk::escape) {
            return drop(false);
        }
        if (std::optional<int> to = itemForKey(m_items, virtualKey, 0)) {
            chosen(*to);
        }
        return 0;
    }

    // A typed character selects the next item that starts with it.
    LResult typed(char c) {
        if (std::optional<int> found = itemForCharacter(m_items, c)) {
            chosen(*found);
        }
        return 0;
    }

    ListItems m_items;
    QPointer<QComboBox> m_view;
};

} // namespace

Control* makeComboBox(Hwnd hwnd) { return new ComboBox(hwnd); }

} // namespace plat
