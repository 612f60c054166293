// Scroll bar controls. The thumb moves only when the program sets the position; the
// user's keys and clicks send wm::hScroll or wm::vScroll to the parent with lParam
// makeLong(position, the bar).
#include "platform/controls/control_base.h"

#include "platform/controls.h"
#include "platform/keyboard.h"
#include "platform/messages.h"
#include "platform/mouse.h"
#include "platform/queue.h"
#include "platform/scroll_bars.h"
#include "platform/window.h"

#include <QScrollBar>

#include <algorithm>

namespace plat {
namespace {

// Holds no position of its own: the QScrollBar's value and range are the state. User input only
// becomes requests to the parent, and the thumb stays put unless an sbm::setPos comes back.
class ScrollBarControl : public Control {
public:
    explicit ScrollBarControl(Hwnd hwnd)
        : Control(hwnd), m_vertical((classStyle() & sbs::vertical) != 0),
          m_bar(new QScrollBar(m_vertical ? Qt::Vertical : Qt::Horizontal)) {
        // This range holds until the program sends sbm::setRange.
        m_bar->setRange(0, 100);
        adopt(m_bar);
    }

    unsigned dialogCode() const override { return dlgc::wantArrows; }

    LResult handle(uint16_t message, WParam wParam, LParam lParam) override {
        switch (message) {
        case sbm::getPos: return m_bar->value();
        case sbm::setPos: {
            int old = m_bar->value();
            // Qt clamps the value to the current range, so a new range has to be set before a
            // position that lies outside the old one. With range 0 to 100, setting 150 stores 100.
            m_bar->setValue(int(intptr_t(wParam)));
            return old;
        }
        case sbm::setRange: m_bar->setRange(int(intptr_t(wParam)), int(lParam)); return 0;
        case wm::keyDown: return key(uint16_t(wParam));
        case wm::lButtonDown: return clicked(mousePosition(lParam));
        case wm::setFocus: showFocus(); return 0;
        default: return Control::handle(message, wParam, lParam);
        }
    }

private:
    // The value is read afresh for every message, so the closing sb::endScroll carries any
    // position set since the first request. Only the low 16 bits of the position fit in lParam.
    void request(uint16_t what) {
        uint16_t message = m_vertical ? wm::vScroll : wm::hScroll;
        sendMessage(getParent(hwnd()), message, what, LParam(makeLong(uint16_t(m_bar->value()), uint16_t(hwnd()))));
    }

    // Arrow keys count only along the bar's own axis: a vertical bar ignores left and right. A key
    // that is not handled returns before sb::endScroll, so the parent hears nothing of it.
    LResult key(uint16_t virtualKey) {
        bool back = virtualKey == (m_vertical ? vk::up : vk::left);
        bool forward = virtualKey == (m_vertical ? vk::down : vk::right);
        if (back || forward) {
            request(back ? sb::lineUp : sb::lineDown);
        } else if (virtualKey == vk::pageUp || virtualKey == vk::pageDown) {
            request(virtualKey == vk::pageUp ? sb::pageUp : sb::pageDown);
        } else if (virtualKey == vk::home || virtualKey == vk::end) {
            request(virtualKey == vk::home ? sb::top : sb::bottom);
        } else {
            return 0;
        }
        request(sb::endScroll);
        return 0;
    }

    // The arrow ends step a line, the track on either side of the thumb a page.
    LResult clicked(Point p) {
        Rect r = getClientRect(hwnd());
        int along = m_vertical ? p.y : p.x;
        int length = m_vertical ? r.height() : r.width();
        int arrow = m_vertical ? r.width() : r.height();
        // At least 1, because an empty range (minimum equal to maximum) would otherwise divide by
        // zero below.
        int span = std::max(1, m_bar->maximum() - m_bar->minimum());
        // The near edge of the thumb, taking both arrows and the thumb as squares of the bar's
        // thickness. For a vertical bar 16 wide and 200 high at 50 of 0 to 100, it is 16 + (200 -
        // 48) * 50 / 100 = 92, so a click at 60 pages up and one at 120 pages down.
        int thumb = arrow + (length - 3 * arrow) * (m_bar->value() - m_bar->minimum()) / span;
        if (along < arrow) {
            request(sb::lineUp);
        } else if (along >= length - arrow) {
            request(sb::lineDown);
        } else {
            request(along < thumb ? sb::pageUp : sb::pageDown);
        }
        request(sb::endScroll);
        return 0;
    }

    bool m_vertical;
    QPointer<QScrollBar> m_bar;
};

} // namespace

Control* makeScrollBar(Hwnd hwnd) { return new ScrollBarControl(hwnd); }

} // namespace plat
