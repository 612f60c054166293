// Modal dialogs on the program's one queue. The dialog's own loop takes every message of
// the queue, so timers, other windows and nested pumps go on while it runs; the owner is
// disabled meanwhile, and dialogs nest.
#include "platform/dialogs/dialog_record.h"

#include "platform/controls.h"
#include "platform/controls/control_base.h"
#include "platform/dialogs/unattended_answer.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/queue.h"
#include "platform/unattended.h"
#include "platform/window.h"

#include <QCoreApplication>
#include <QEvent>

#include <map>
#include <string>

namespace plat {
namespace {

std::map<Hwnd, DialogRecord*>& dialogs() {
    static std::map<Hwnd, DialogRecord*> running;
    return running;
}

// Makes id the default push button, the previous default an ordinary one.
void setDefaultId(DialogRecord& d, unsigned id) {
    if (Hwnd old = getDlgItem(d.hwnd, d.defaultId); old != Hwnd::None) {
        sendMessage(old, bm::setStyle, bs::pushButton, 1);
    }
    d.defaultId = id;
    if (Hwnd now = getDlgItem(d.hwnd, id); now != Hwnd::None) {
        sendMessage(now, bm::setStyle, bs::defPushButton, 1);
    }
}

// What a dialog does with the messages its procedure leaves alone.
LResult defDialogProc(DialogRecord& d, uint16_t message, WParam wParam, LParam lParam) {
    switch (message) {
    case dm::getDefId: return LResult(makeLong(uint16_t(d.defaultId), dm::kHasDefId));
    case dm::setDefId: setDefaultId(d, unsigned(wParam)); return 1;
    case wm::close: {
        Hwnd cancel = getDlgItem(d.hwnd, id::cancel);
        postMessage(d.hwnd, wm::command, id::cancel, LParam(makeLong(uint16_t(cancel), 0)));
        return 0;
    }
    default: return defWindowProc(d.hwnd, message, wParam, lParam);
    }
}

LResult dialogWindowProc(Hwnd hwnd, uint16_t message, WParam wParam, LParam lParam) {
    if (message == wm::create) {
        auto* record = reinterpret_cast<DialogRecord*>(reinterpret_cast<const CreateStruct*>(lParam)->createParam);
        record->hwnd = hwnd;
        dialogs()[hwnd] = record;
        return 0;
    }
    DialogRecord* d = dialogRecord(hwnd);
    if (d == nullptr) {
        return defWindowProc(hwnd, message, wParam, lParam);
    }
    if (message == wm::destroy) {
        dialogs().erase(hwnd);
        return 0;
    }
    if (d->initialised && d->proc) {
        if (LResult handled = d->proc(hwnd, message, wParam, lParam)) {
            return handled;
        }
    }
    return defDialogProc(*d, message, wParam, lParam);
}

// Dialogs are painted in the desktop's window colour, which the native controls show through.
void registerDialogClass() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    WindowClass wc{controlclass::dialog, dialogWindowProc};
    wc.background = dialogFaceBrush();
    registerClass(wc);
}

// The loop of one dialog: until endDialog, every message goes through the dialog keyboard
// or to its window. A quit message ends the dialog (as cancelled) and goes back in the
// queue for the loops outside; so does the dialog window being destroyed under it.
void runModal(DialogRecord& d) {
    Message msg;
    while (!d.ended && dialogRecord(d.hwnd) == &d) {
        if (!getMessage(msg)) {
            postQuitMessage(int(msg.wParam));
            d.result = 0;
            return;
        }
        if (!isDialogMessage(d.hwnd, msg)) {
            translateMessage(msg);
            dispatchMessage(msg);
        }
    }
}

// What the dialog shows a person: its labels and the buttons that are checked.
std::string shownText(Hwnd dialog) {
    std::string shown;
    for (Hwnd c = getFirstChild(dialog); c != Hwnd::None; c = getNextSibling(c)) {
        const unsigned code = dialogCode(c);
        const bool checkedButton = (code & dlgc::button) && !(code & (dlgc::defPushButton | dlgc::undefPushButton)) &&
            sendMessage(c, bm::getCheck, 0, 0);
        const std::string text = labelText(windowTextOf(c));
        if (text.empty() || !((code & dlgc::staticText) || checkedButton)) continue;
        shown += (shown.empty() ? "" : ", ") + text;
    }
    return shown;
}

// Nobody will answer: the dialog is written to standard error and its default button is
// pressed; one that stays open after that is cancelled.
void answerUnattended(DialogRecord& d, const char* caption) {
    const std::string shown = shownText(d.hwnd);
    for (const unsigned id : {d.defaultId, unsigned(id::cancel)}) {
        if (d.ended || dialogRecord(d.hwnd) != &d) return;
        const Hwnd button = getDlgItem(d.hwnd, id);
        printUnattendedAnswer(caption, shown, button != Hwnd::None ? labelText(windowTextOf(button)) : "Cancel");
        sendMessage(d.hwnd, wm::command, id, LParam(makeLong(uint16_t(button), bn::clicked)));
    }
    d.ended = true;
}

int runDialog(HInstance module, const DialogTemplate& dialog, Hwnd owner, DialogProc proc, LParam param) {
    if (checkTemplate(dialog) != TemplateError::None) {
        return -1;
    }
    registerDialogClass();
    DialogRecord record;
    record.proc = proc;
    Hwnd hwnd = buildDialog(dialog, module, owner, &record);
    if (hwnd == Hwnd::None) {
        return -1;
    }
    Hwnd focusBefore = getFocus();
    Hwnd first = getNextDlgTabItem(hwnd, Hwnd::None, false);
    record.initialised = true;
    bool focusFirst = proc == nullptr || proc(hwnd, wm::initDialog, WParam(first), param) != 0;
    if (focusFirst && isWindow(first)) {
        setFocus(first);
        if (dialogCode(first) & dlgc::hasSetSel) {
            sendMessage(first, em::setSel, 0, -1);
        }
    }
    bool ownerWasDisabled = owner != Hwnd::None && enableWindow(owner, false);
    if (!record.ended && unattendedRun() && !dialog.endsByItself) {
        answerUnattended(record, dialog.caption);
    } else if (!record.ended) {
        showWindow(hwnd, ShowCommand::ShowNormal);
        runModal(record);
    }
    if (owner != Hwnd::None && !ownerWasDisabled) {
        enableWindow(owner, true);
    }
    if (dialogRecord(hwnd) == &record) {
        destroyWindow(hwnd);
    }
    // The dialog's widgets were handed to deferred deletion; no toolkit loop of ours ever
    // returns to run it, so it runs here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (isWindow(focusBefore)) {
        setFocus(focusBefore);
    }
    return record.result;
}

} // namespace

DialogRecord* dialogRecord(Hwnd dialog) {
    auto it = dialogs().find(dialog);
    return it == dialogs().end() ? nullptr : it->second;
}

int dialogBox(HInstance module, unsigned templateId, Hwnd owner, DialogProc proc, LParam param) {
    const DialogTemplate* dialog = findDialogResource(module, templateId);
    if (dialog == nullptr) {
        return -1;
    }
    return runDialog(module, *dialog, owner, proc, param);
}

int dialogBoxIndirect(const DialogTemplate& dialog, Hwnd owner, DialogProc proc, LParam param, HInstance module) {
    if (module == HInstance::None) {
        module = owner != Hwnd::None ? getWindowInstance(owner) : kProgramInstance;
    }
    return runDialog(module, dialog, owner, proc, param);
}

bool endDialog(Hwnd dialog, int result) {
    DialogRecord* d = dialogRecord(dialog);
    if (d == nullptr) {
        return false;
    }
    d->ended = true;
    d->result = result;
    return true;
}

bool isDialog(Hwnd hwnd) { return dialogRecord(hwnd) != nullptr; }

} // namespace plat
