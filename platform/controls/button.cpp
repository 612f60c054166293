// Buttons: push buttons (one of them the default), check boxes, radio buttons and group
// boxes. A click is a press and a release inside the button (mouse or space bar);
// radio buttons clear the other radio buttons of their group.
#include "platform/controls/control_base.h"

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/keyboard.h"
#include "platform/messages.h"
#include "platform/mouse.h"
#include "platform/queue.h"
#include "platform/window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace plat {
namespace {

// Drives a Qt widget from window messages. Either m_button or m_group is set, depending on the
// style, and the check and press states are kept here, with the widget made to follow them.
class Button : public Control {
public:
    explicit Button(Hwnd hwnd) : Control(hwnd), m_type(getWindowStyle(hwnd) & bs::typeMask) {
        QString text = displayText(windowTextOf(hwnd));
        switch (m_type) {
        case bs::checkBox: m_button = new QCheckBox; break;
        case bs::radioButton: m_button = new QRadioButton; break;
        case bs::groupBox: m_group = new QGroupBox(text.remove('&')); break;
        default: m_button = new QPushButton; break;
        }
        if (m_button) {
            // Qt would otherwise make radio buttons under one parent exclusive by itself and
            // refuse to uncheck the checked one, which clearGroup relies on.
            m_button->setAutoExclusive(false);
            m_button->setText(text);
            adopt(m_button);
        } else {
            adopt(m_group);
        }
        setDefaultLook(m_type == bs::defPushButton);
    }

    LResult handle(uint16_t message, WParam wParam, LParam lParam) override {
        // A group box has no m_button, so it must leave here before the cases below that use the
        // pointer.
        if (m_group) {
            return message == wm::setText ? setText(lParam) : Control::handle(message, wParam, lParam);
        }
        switch (message) {
        case wm::setText: return setText(lParam);
        case wm::lButtonDown:
        case wm::lButtonDblClk: return press();
        case wm::mouseMove: return track(lParam);
        case wm::lButtonUp: return release(lParam);
        case wm::keyDown: return wParam == vk::space ? press() : 0;
        // Without a press recorded here first, the release is ignored, as when space went down in
        // another control and focus then moved to this one.
        case wm::keyUp: return wParam == vk::space && m_pressed ? releaseAndClick() : 0;
        case wm::setFocus: showFocus(); break;
        case wm::killFocus: showPressed(false); break;
        case bm::getCheck: return m_checked;
        case bm::setCheck: return setCheck(unsigned(wParam)), 0;
        // Bit 0 is the check and bit 2 the pressed look: a checked box held down answers 5.
        case bm::getState: return (m_checked ? 1 : 0) | (m_button->isDown() ? 4 : 0);
        case bm::setState: showPressed(wParam != 0); return 0;
        case bm::setStyle: return setStyle(uint32_t(wParam));
        case bm::click: click(); return 0;
        default: break;
        }
        return Control::handle(message, wParam, lParam);
    }

    unsigned dialogCode() const override {
        switch (m_type) {
        case bs::defPushButton: return dlgc::button | dlgc::defPushButton;
        case bs::pushButton: return dlgc::button | dlgc::undefPushButton;
        case bs::radioButton: return dlgc::button | dlgc::radioButton;
        case bs::groupBox: return dlgc::staticText;
        default: return dlgc::button;
        }
    }

private:
    bool isPush() const { return m_type == bs::pushButton || m_type == bs::defPushButton; }

    LResult setText(LParam lParam) {
        // The window's stored text is updated first, because the next line reads it back to build
        // the label.
        defWindowProc(hwnd(), wm::setText, 0, lParam);
        QString text = displayText(windowTextOf(hwnd()));
        if (m_group) {
            m_group->setTitle(text.remove('&'));
        } else {
            m_button->setText(text);
        }
        return 1;
    }

    LResult press() {
        setFocus(hwnd());
        m_pressed = true;
        showPressed(true);
        // With the capture, moves and the release still arrive here when the pointer has left the
        // button.
        setCapture(hwnd());
        return 0;
    }

    bool inside(LParam lParam) const {
        Point p = mousePosition(lParam);
        Rect r = getClientRect(hwnd());
        // The right and bottom edges are outside: a button 50 pixels wide takes x from 0 to 49.
        return p.x >= 0 && p.y >= 0 && p.x < r.right && p.y < r.bottom;
    }

    LResult track(LParam lParam) {
        // Dragging off the button lifts its look but keeps m_pressed, so dragging back shows it
        // pressed again.
        if (m_pressed) {
            showPressed(inside(lParam));
        }
        return 0;
    }

    LResult release(LParam lParam) {
        if (!m_pressed) {
            return 0;
        }
        // The capture and the pressed state are dropped before click notifies the parent, so its
        // handler finds the button up and the mouse free. A release outside ends the press without
        // a click.
        releaseCapture();
        m_pressed = false;
        showPressed(false);
        if (inside(lParam)) {
            click();
        }
        return 0;
    }

    LResult releaseAndClick() {
        m_pressed = false;
        releaseCapture();
        showPressed(false);
        click();
        return 0;
    }

    // The check changes before the notification, so a parent that asks for it in its handler gets
    // the new value. A bm::click message comes straight here, without a press.
    void click() {
        if (m_type == bs::checkBox) {
            setCheck(m_checked ? 0 : 1);
        } else if (m_type == bs::radioButton) {
            clearGroup();
            setCheck(1);
        }
        notify(bn::clicked);
    }

    // Clears the other radio buttons of the group this one is in.
    void clearGroup() {
        Hwnd dialog = getParent(hwnd());
        // Starts after this button and ends when the walk comes back round to it or finds nothing.
        for (Hwnd h = getNextDlgGroupItem(dialog, hwnd(), false); h != hwnd() && h != Hwnd::None;
             h = getNextDlgGroupItem(dialog, h, false)) {
            if ((getWindowStyle(h) & bs::typeMask) == bs::radioButton) {
                // Sets the check instead of clicking, so the cleared buttons notify nobody.
                sendMessage(h, bm::setCheck, 0, 0);
            }
        }
    }

    void setCheck(unsigned check) {
        // Any nonzero value checks the button; a push button stays unchecked whatever is asked.
        m_checked = check != 0 && !isPush();
        if (!isPush()) {
            m_button->setChecked(m_checked);
        }
    }

    // Drawn at once: a caller may show a press and wait without pumping (a key's flash).
    void showPressed(bool down) {
        // Does nothing when the look is already right, so mouse moves within a held button cause
        // no repainting.
        if (m_button && m_button->isDown() != down) {
            m_button->setDown(down);
            m_button->repaint();
        }
    }

    LResult setStyle(uint32_t style) {
        // Only push buttons can change style, between plain and default. dialogCode reads m_type,
        // so it reports the new kind from then on.
        if (!isPush()) {
            return 0;
        }
        m_type = style & bs::typeMask;
        setDefaultLook(m_type == bs::defPushButton);
        return 0;
    }

    void setDefaultLook(bool isDefault) {
        // The cast gives null for check boxes, radio buttons and group boxes, so the constructor
        // can call this for every kind.
        if (auto* push = qobject_cast<QPushButton*>(m_button.data())) {
            push->setDefault(isDefault);
        }
    }

    uint32_t m_type;
    QPointer<QAbstractButton> m_button;
    QPointer<QGroupBox> m_group;
    bool m_checked = false;
    // True from press to release, even while the pointer is outside and the widget is drawn up.
    bool m_pressed = false;
};

} // namespace

Control* makeButton(Hwnd hwnd) { return new Button(hwnd); }

} // namespace plat
