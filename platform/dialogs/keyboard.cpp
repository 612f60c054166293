// The keyboard of a dialog: Tab and Shift+Tab walk the tab stops, arrows walk a group
// (checking radio buttons), Enter presses the default (or focused) push button, Esc sends
// Cancel, and a mnemonic (Alt+letter, or the letter where the focus does not take
// characters) presses its button or focuses the control after its label.
#include "platform/controls/control_base.h"
#include "platform/dialogs/dialog_record.h"

#include "platform/controls.h"
#include "platform/keyboard.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/queue.h"
#include "platform/window.h"

#include <cctype>

namespace plat {
namespace {

// The dialog counts as inside itself.
bool isInside(Hwnd dialog, Hwnd hwnd) {
    for (Hwnd h = hwnd; h != Hwnd::None; h = getParent(h)) {
        if (h == dialog) {
            return true;
        }
    }
    return false;
}

// The child of dialog that holds hwnd (a control, for a window inside a control).
Hwnd controlOf(Hwnd dialog, Hwnd hwnd) {
    while (hwnd != Hwnd::None && getParent(hwnd) != dialog) {
        hwnd = getParent(hwnd);
    }
    return hwnd;
}

// A disabled button beeps and sends nothing. When no control has the id, the command still goes
// out, so Esc reaches the procedure of a dialog without a Cancel button.
void sendCommand(Hwnd dialog, unsigned id) {
    Hwnd button = getDlgItem(dialog, id);
    if (button != Hwnd::None && !isWindowEnabled(button)) {
        messageBeep(0);
        return;
    }
    sendMessage(dialog, wm::command, id, LParam(makeLong(uint16_t(button), bn::clicked)));
}

// The checked radio button of control's group, else control.
Hwnd checkedInGroup(Hwnd dialog, Hwnd control) {
    if (!(dialogCode(control) & dlgc::radioButton)) {
        return control;
    }
    // Walk round the group until a checked button turns up or the walk is back at control.
    for (Hwnd h = control;;) {
        if (sendMessage(h, bm::getCheck, 0, 0)) {
            return h;
        }
        h = getNextDlgGroupItem(dialog, h, false);
        if (h == control || h == Hwnd::None) {
            return control;
        }
    }
}

// The range 0 to -1 selects the whole text of an edit control, so typing replaces it.
void focusControl(Hwnd control) {
    setFocus(control);
    if (dialogCode(control) & dlgc::hasSetSel) {
        sendMessage(control, em::setSel, 0, -1);
    }
}

// Tab counts as handled even when no stop is found, so it does not reach the focused control.
// Tabbing into a radio group lands on its checked button, which need not be the one with the tab
// stop.
bool tab(Hwnd dialog, Hwnd focus) {
    Hwnd next = getNextDlgTabItem(dialog, controlOf(dialog, focus), isKeyDown(vk::shift));
    if (next != Hwnd::None) {
        focusControl(checkedInGroup(dialog, next));
    }
    return true;
}

// Returns true even when the focus stays put, so the arrow key is not passed on to the control.
bool arrow(Hwnd dialog, Hwnd focus, bool previous) {
    Hwnd next = getNextDlgGroupItem(dialog, controlOf(dialog, focus), previous);
    if (next == Hwnd::None || dialogCode(next) & dlgc::staticText) {
        return true;
    }
    focusControl(next);
    if (dialogCode(next) & dlgc::radioButton) {
        sendMessage(next, bm::click, 0, 0);
    }
    return true;
}

bool enter(Hwnd dialog, Hwnd focus) {
    unsigned code = dialogCode(focus);
    // A focused push button, default or not, wins over the dialog's default id.
    if (code & (dlgc::defPushButton | dlgc::undefPushButton)) {
        sendCommand(dialog, getDlgCtrlId(focus));
        return true;
    }
    DialogRecord* d = dialogRecord(dialog);
    sendCommand(dialog, d ? d->defaultId : id::ok);
    return true;
}

// The control the mnemonic letter names, in creation order after the focus.
Hwnd mnemonicTarget(Hwnd dialog, Hwnd focus, char letter) {
    Hwnd start = controlOf(dialog, focus);
    Hwnd c = start;
    // The search begins after the focused control, wraps from the last child to the first and
    // tests the starting control last. Pressing the same letter again thus moves on among controls
    // that share it.
    do {
        c = c == Hwnd::None ? Hwnd::None : getNextSibling(c);
        if (c == Hwnd::None) {
            c = getFirstChild(dialog);
        }
        // A control that answers 0 to dialogCode takes no part in mnemonics.
        if (c != Hwnd::None && isWindowVisible(c) && isWindowEnabled(c) && dialogCode(c) &&
            mnemonicOf(windowTextOf(c)) == letter) {
            return c;
        }
    } while (c != start && c != Hwnd::None && start != Hwnd::None);
    return Hwnd::None;
}

// Returns true on every path: a letter that matches nothing beeps and is used up, and does not go
// on to the control.
bool mnemonic(Hwnd dialog, Hwnd focus, char typed) {
    char letter = char(std::tolower(static_cast<unsigned char>(typed)));
    Hwnd target = mnemonicTarget(dialog, focus, letter);
    if (target == Hwnd::None) {
        messageBeep(0);
        return true;
    }
    unsigned code = dialogCode(target);
    if (code & dlgc::staticText) {
        // A label: the next control that takes the focus.
        for (Hwnd c = getNextSibling(target); c != Hwnd::None; c = getNextSibling(c)) {
            if (isWindowVisible(c) && isWindowEnabled(c) && !(dialogCode(c) & dlgc::staticText)) {
                focusControl(checkedInGroup(dialog, c));
                break;
            }
        }
        return true;
    }
    // The button gets the focus before the click, so its handler already sees it focused.
    focusControl(target);
    if (code & dlgc::button) {
        sendMessage(target, bm::click, 0, 0);
    }
    return true;
}

bool dropped(Hwnd control) { return sendMessage(control, cb::getDroppedState, 0, 0) != 0 && dialogCode(control); }

bool keyDown(Hwnd dialog, const Message& msg) {
    Hwnd focus = getFocus();
    unsigned code = dialogCode(focus);
    switch (msg.wParam) {
    case vk::tab: return tab(dialog, focus);
    case vk::left:
    case vk::up:
    case vk::right:
    case vk::down:
        // Arrows go to a control that asks for them, and with Alt held (sysKeyDown) to whichever
        // control has the focus.
        if (code & dlgc::wantArrows || msg.message == wm::sysKeyDown) {
            return false;
        }
        return arrow(dialog, focus, msg.wParam == vk::left || msg.wParam == vk::up);
    case vk::enter:
        // While a combo box's list is open, Enter belongs to the list. Returning false sends the
        // key to the control instead of pressing a dialog button; Esc below works the same way.
        if (isInside(dialog, focus) && dropped(focus)) {
            return false;
        }
        return enter(dialog, focus);
    case vk::escape:
        if (isInside(dialog, focus) && dropped(focus)) {
            return false;
        }
        sendCommand(dialog, id::cancel);
        return true;
    default: return false;
    }
}

} // namespace

// True means the message is fully dealt with, including translation and dispatch when the dialog
// had no use for it, so the caller must not dispatch it again. False means it was not for this
// dialog or a window in it, and the caller still has to handle it.
bool isDialogMessage(Hwnd dialog, const Message& msg) {
    if (!isWindow(dialog) || msg.hwnd == Hwnd::None || !isInside(dialog, msg.hwnd)) {
        return false;
    }
    bool handled = false;
    switch (msg.message) {
    case wm::keyDown:
    case wm::sysKeyDown: handled = keyDown(dialog, msg); break;
    case wm::character:
        // The letter counts as a mnemonic only while the focused control does not want characters.
        // Anything but letters and digits, such as a space, goes on to the control.
        handled = !(dialogCode(getFocus()) & dlgc::wantChars) && std::isalnum(static_cast<unsigned char>(msg.wParam)) &&
            mnemonic(dialog, getFocus(), char(msg.wParam));
        break;
    case wm::sysChar:
        handled =
            std::isalnum(static_cast<unsigned char>(msg.wParam)) && mnemonic(dialog, getFocus(), char(msg.wParam));
        break;
    default: break;
    }
    // A key the dialog used is neither translated nor dispatched, so the focused control does not
    // act on it as well.
    if (!handled) {
        translateMessage(msg);
        dispatchMessage(msg);
    }
    return true;
}

} // namespace plat
