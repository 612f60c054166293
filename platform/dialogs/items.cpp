// Reaching a dialog's controls by id, and walking its tab stops and groups.
#include "platform/dialog.h"

#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/queue.h"
#include "platform/window.h"

#include <charconv>
#include <cstdio>
#include <vector>

namespace plat {
namespace {

// A snapshot in sibling order: the walks below can index it, and checkRadioButton can send
// messages while looping over it.
std::vector<Hwnd> childrenOf(Hwnd dialog) {
    std::vector<Hwnd> out;
    for (Hwnd c = getFirstChild(dialog); c != Hwnd::None; c = getNextSibling(c)) {
        out.push_back(c);
    }
    return out;
}

// A control that shows (its own style: the dialog itself may still be hidden) and is enabled.
bool canTakeFocus(Hwnd h) { return (getWindowStyle(h) & ws::visible) && isWindowEnabled(h); }

// The position of control among children, or -1.
int indexOf(const std::vector<Hwnd>& children, Hwnd control) {
    for (size_t i = 0; i < children.size(); ++i) {
        if (children[i] == control) {
            return int(i);
        }
    }
    return -1;
}

} // namespace

bool setDlgItemText(Hwnd dialog, unsigned id, const char* text) {
    Hwnd item = getDlgItem(dialog, id);
    return item != Hwnd::None && setWindowText(item, text);
}

// A missing control gives an empty string and 0, so the caller can read the buffer either way.
int getDlgItemText(Hwnd dialog, unsigned id, char* buffer, int size) {
    Hwnd item = getDlgItem(dialog, id);
    if (item == Hwnd::None) {
        if (buffer && size > 0) {
            buffer[0] = '\0';
        }
        return 0;
    }
    return getWindowText(item, buffer, size);
}

bool setDlgItemInt(Hwnd dialog, unsigned id, int value, bool isSigned) {
    char text[16];
    if (isSigned) {
        std::snprintf(text, sizeof text, "%d", value);
    } else {
        // Only the low 16 bits are printed: -1 gives "65535" and 65536 gives "0". The signed
        // branch prints the whole int.
        std::snprintf(text, sizeof text, "%u", unsigned(uint16_t(value)));
    }
    return setDlgItemText(dialog, id, text);
}

// Blanks around the number are skipped, but the rest must be a number to its end: "12a" fails
// because parsing stops at the 'a', and "+5" fails because from_chars takes no plus sign. A
// failure returns 0, so only translated tells it from a real zero.
int getDlgItemInt(Hwnd dialog, unsigned id, bool* translated, bool isSigned) {
    char text[32];
    int n = getDlgItemText(dialog, id, text, sizeof text);
    const char* begin = text;
    const char* end = text + n;
    while (begin < end && *begin == ' ') {
        ++begin;
    }
    while (end > begin && end[-1] == ' ') {
        --end;
    }
    long value = 0;
    auto [stop, error] = std::from_chars(begin, end, value);
    // The number must also fit 16 bits in the chosen signedness: "40000" passes as unsigned and
    // fails as signed.
    bool ok = begin < end && error == std::errc() && stop == end &&
        (isSigned ? value >= -32768 && value <= 32767 : value >= 0 && value <= 65535);
    if (translated) {
        *translated = ok;
    }
    return ok ? int(value) : 0;
}

bool checkDlgButton(Hwnd dialog, unsigned id, unsigned check) {
    Hwnd item = getDlgItem(dialog, id);
    if (item == Hwnd::None) {
        return false;
    }
    sendMessage(item, bm::setCheck, check, 0);
    return true;
}

unsigned isDlgButtonChecked(Hwnd dialog, unsigned id) {
    Hwnd item = getDlgItem(dialog, id);
    return item == Hwnd::None ? 0 : unsigned(sendMessage(item, bm::getCheck, 0, 0));
}

// The radio set is the id range, not the ws::group style. An id outside first..last therefore
// unchecks the whole range and returns false.
bool checkRadioButton(Hwnd dialog, unsigned first, unsigned last, unsigned id) {
    bool found = false;
    for (Hwnd c : childrenOf(dialog)) {
        unsigned cid = getDlgCtrlId(c);
        if (cid >= first && cid <= last) {
            sendMessage(c, bm::setCheck, cid == id ? 1 : 0, 0);
            found = found || cid == id;
        }
    }
    return found;
}

// A missing control answers 0, which looks the same as a message that answered 0.
LResult sendDlgItemMessage(Hwnd dialog, unsigned id, uint16_t message, WParam wParam, LParam lParam) {
    Hwnd item = getDlgItem(dialog, id);
    return item == Hwnd::None ? 0 : sendMessage(item, message, wParam, lParam);
}

Hwnd getNextDlgTabItem(Hwnd dialog, Hwnd control, bool previous) {
    std::vector<Hwnd> children = childrenOf(dialog);
    const int n = int(children.size());
    int at = indexOf(children, control);
    if (at < 0) {
        // Start just outside the ring, so that the first step lands on child 0 going forward and
        // on the last child going back.
        at = previous ? 0 : n - 1;
    }
    for (int step = 1; step <= n; ++step) {
        // The remainder of a negative number is negative in C++, hence the added n: with 5
        // children, going back from 0 gives (-1 + 5) % 5 = 4. Step n comes round to the start, so
        // a lone tab stop finds itself.
        Hwnd c = children[size_t(((at + (previous ? -step : step)) % n + n) % n)];
        if ((getWindowStyle(c) & ws::tabStop) && canTakeFocus(c)) {
            return c;
        }
    }
    return Hwnd::None;
}

Hwnd getNextDlgGroupItem(Hwnd dialog, Hwnd control, bool previous) {
    std::vector<Hwnd> children = childrenOf(dialog);
    int at = indexOf(children, control);
    if (at < 0) {
        return Hwnd::None;
    }
    // A group runs from the nearest child at or before control that has ws::group up to the child
    // before the next one that has it. With the style on children 0 and 3, a control at 2 has
    // first 0 and last 2, and the next item wraps to offset (2 + 1) % 3 = 0.
    int first = at;
    while (first > 0 && !(getWindowStyle(children[size_t(first)]) & ws::group)) {
        --first;
    }
    int last = at;
    while (last + 1 < int(children.size()) && !(getWindowStyle(children[size_t(last + 1)]) & ws::group)) {
        ++last;
    }
    const int n = last - first + 1;
    for (int step = 1; step <= n; ++step) {
        int offset = ((at - first + (previous ? -step : step)) % n + n) % n;
        Hwnd c = children[size_t(first + offset)];
        if (canTakeFocus(c)) {
            return c;
        }
    }
    // Nothing in the group can take the focus, so the caller gets its own control back.
    return control;
}

} // namespace plat
