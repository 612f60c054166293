/*
 * Keeps the range and position of a window's two scroll bars in its record and makes the Qt bars
 * follow. User input becomes posted wm::hScroll or wm::vScroll messages, while the thumb goes back
 * to the recorded position until setScrollPos changes it. A new range can show or hide a bar and
 * so resize the client area; the window is then laid out again and told by wm::size.
 */
#include "platform/scroll_bars.h"

#include "platform/core/window_geometry.h"
#include "platform/core/window_scroll_bars.h"
#include "platform/messages.h"
#include "platform/queue.h"
#include "platform/window.h"

#include <QScrollBar>
#include <QSignalBlocker>

namespace plat {

namespace {

uint16_t requestOf(QAbstractSlider::SliderAction action) {
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: return sb::lineDown;
    case QAbstractSlider::SliderSingleStepSub: return sb::lineUp;
    case QAbstractSlider::SliderPageStepAdd: return sb::pageDown;
    case QAbstractSlider::SliderPageStepSub: return sb::pageUp;
    case QAbstractSlider::SliderToMinimum: return sb::top;
    case QAbstractSlider::SliderToMaximum: return sb::bottom;
    case QAbstractSlider::SliderMove: return sb::thumbTrack;
    default: return sb::endScroll;
    }
}

uint16_t messageOf(int bar) { return bar == 0 ? wm::hScroll : wm::vScroll; }

ScrollBarState* stateOf(Hwnd hwnd, ScrollBar bar) {
    WindowRecord* w = windowRecord(hwnd);
    return w ? &w->scroll[int(bar)] : nullptr;
}

// The bar moves its thumb only when the program says so: put it back where it was told.
void holdThumb(ScrollBarState& s) {
    if (!s.bar) return;
    // Signals are blocked because valueChanged leads back here. The range goes first, as setValue
    // clamps to the range in force.
    QSignalBlocker block(s.bar);
    s.bar->setRange(s.minPos, s.maxPos);
    s.bar->setValue(s.pos);
}

void connectBar(Hwnd hwnd, int index, QScrollBar* bar) {
    // Qt emits actionTriggered after moving sliderPosition but before changing the value, so the
    // message carries the position asked for. It is cut to 16 bits: -5 travels as 65531.
    QObject::connect(bar, &QScrollBar::actionTriggered, bar, [hwnd, index, bar](int action) {
        auto request = requestOf(QAbstractSlider::SliderAction(action));
        postMessage(hwnd, messageOf(index), request, LParam(makeLong(uint16_t(bar->sliderPosition()), 0)));
    });
    QObject::connect(bar, &QScrollBar::sliderReleased, bar, [hwnd, index, bar] {
        postMessage(hwnd, messageOf(index), sb::thumbPosition, LParam(makeLong(uint16_t(bar->sliderPosition()), 0)));
        postMessage(hwnd, messageOf(index), sb::endScroll, 0);
    });
    // Looks the record up by handle at each signal instead of holding a pointer, so a signal that
    // comes after the record is gone does nothing.
    QObject::connect(bar, &QScrollBar::valueChanged, bar, [hwnd, index](int) {
        if (WindowRecord* w = windowRecord(hwnd)) holdThumb(w->scroll[index]);
    });
}

void relayoutIfShownChanged(Hwnd hwnd, int index, bool shownBefore) {
    if (scrollBarShown(hwnd, index) == shownBefore) return;
    WindowRecord* w = windowRecord(hwnd);
    // Widgets move before the message goes out, so a wm::size handler finds them in place.
    applyGeometry(*w);
    Rect client = getClientRect(hwnd);
    sendMessage(hwnd, wm::size, w->zoomed ? sizekind::maximized : sizekind::restored,
                LParam(makeLong(uint16_t(client.width()), uint16_t(client.height()))));
}

} // namespace

void createScrollBars(Hwnd hwnd) {
    WindowRecord* w = windowRecord(hwnd);
    const uint32_t flags[2] = {ws::hScroll, ws::vScroll};
    for (int i = 0; i < 2; ++i) {
        if (!(w->style & flags[i])) continue;
        // The frame becomes the bar's Qt parent and deletes it, so it must exist before this call.
        auto* bar = new QScrollBar(i == 0 ? Qt::Horizontal : Qt::Vertical, w->frame);
        // Without tracking, Qt holds back valueChanged during a drag, so holdThumb does not pull
        // the thumb from under the mouse.
        bar->setTracking(false);
        bar->setFocusPolicy(Qt::NoFocus);
        w->scroll[i].bar = bar;
        holdThumb(w->scroll[i]);
        connectBar(hwnd, i, bar);
    }
}

bool scrollBarShown(Hwnd hwnd, int bar) {
    WindowRecord* w = windowRecord(hwnd);
    const uint32_t flags[2] = {ws::hScroll, ws::vScroll};
    // The default range of 0 to 100 is not empty, so a bar the style asks for shows from the
    // start; equal or reversed limits hide it.
    return w && (w->style & flags[bar]) && w->scroll[bar].maxPos > w->scroll[bar].minPos;
}

void setScrollRange(Hwnd hwnd, ScrollBar bar, int minPos, int maxPos, bool) {
    ScrollBarState* s = stateOf(hwnd, bar);
    if (!s) return;
    // Must be read before the range changes, or the comparison afterwards would find no
    // difference.
    bool shownBefore = scrollBarShown(hwnd, int(bar));
    s->minPos = minPos;
    s->maxPos = maxPos;
    // std::clamp needs an upper limit no smaller than the lower, hence the max. Going from 0..100
    // to 0..0 at position 40 gives position 0.
    s->pos = std::clamp(s->pos, minPos, std::max(minPos, maxPos));
    holdThumb(*s);
    relayoutIfShownChanged(hwnd, int(bar), shownBefore);
}

void getScrollRange(Hwnd hwnd, ScrollBar bar, int& minPos, int& maxPos) {
    ScrollBarState* s = stateOf(hwnd, bar);
    minPos = s ? s->minPos : 0;
    maxPos = s ? s->maxPos : 0;
}

int setScrollPos(Hwnd hwnd, ScrollBar bar, int pos, bool) {
    ScrollBarState* s = stateOf(hwnd, bar);
    if (!s) return 0;
    int old = s->pos;
    s->pos = std::clamp(pos, s->minPos, std::max(s->minPos, s->maxPos));
    holdThumb(*s);
    return old;
}

int getScrollPos(Hwnd hwnd, ScrollBar bar) {
    ScrollBarState* s = stateOf(hwnd, bar);
    return s ? s->pos : 0;
}

} // namespace plat
