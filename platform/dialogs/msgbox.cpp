/*
 * Shows a modal message box made of Qt widgets and returns the id of the button chosen; an
 * unattended run prints the box and takes the default button without showing a window. The flags
 * pick the buttons, the default and the icon. Clicks and Esc do not close the box but store an id
 * in it, and messageBox pumps the program's queue until that id is nonzero, then hides the box.
 * The last text and caption, a preset answer and the beep count are kept in globals that can be
 * read or set from outside.
 */
#include "platform/msgbox.h"

#include "platform/core/text_codec.h"
#include "platform/core/window_record.h"
#include "platform/dialogs/unattended_answer.h"
#include "platform/eventwait.h"
#include "platform/messages.h"
#include "platform/queue.h"
#include "platform/testing.h"
#include "platform/unattended.h"
#include "platform/window.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <string>
#include <vector>

namespace plat {

namespace {

// A nonzero id answers the next box that is shown and is then cleared. An unattended run does not
// use it up.
int g_autoAnswer = 0;
std::string g_lastText;
std::string g_lastCaption;
unsigned g_beeps = 0;

struct ButtonDef {
    int id;
    const char* text;
};

// The low four bits choose the set, and an unknown value gives a single OK. The list is therefore
// never empty, which count - 1 in defaultIndex and back() in messageBox rely on.
std::vector<ButtonDef> buttonsFor(unsigned flags) {
    switch (flags & 0x0F) {
    case mb::okCancel: return {{id::ok, "OK"}, {id::cancel, "Cancel"}};
    case mb::abortRetryIgnore: return {{id::abort, "&Abort"}, {id::retry, "&Retry"}, {id::ignore, "&Ignore"}};
    case mb::yesNoCancel: return {{id::yes, "&Yes"}, {id::no, "&No"}, {id::cancel, "Cancel"}};
    case mb::yesNo: return {{id::yes, "&Yes"}, {id::no, "&No"}};
    case mb::retryCancel: return {{id::retry, "&Retry"}, {id::cancel, "Cancel"}};
    default: return {{id::ok, "OK"}};
    }
}

// What Esc chooses: Cancel when there is one, the only button of a one-button box, else nothing.
int escapeAnswer(const std::vector<ButtonDef>& buttons) {
    for (const ButtonDef& b : buttons)
        if (b.id == id::cancel) return id::cancel;
    // A Yes/No box gives 0 here, so Esc leaves it open.
    return buttons.size() == 1 ? buttons.front().id : 0;
}

// The button Enter presses: the first, or the second or third one the flags name.
size_t defaultIndex(unsigned flags, size_t count) {
    const size_t named = (flags & mb::defButton3) ? 2 : (flags & mb::defButton2) ? 1 : 0;
    // A default beyond the last button is pulled back to it: defButton3 on an OK/Cancel box gives
    // min(2, 1) = 1, Cancel.
    return std::min(named, count - 1);
}

// Nobody will answer: the box is written to standard error and takes its default button.
int answerUnattended(const char* text, const char* caption, unsigned flags) {
    const std::vector<ButtonDef> buttons = buttonsFor(flags);
    const ButtonDef& chosen = buttons[defaultIndex(flags, buttons.size())];
    printUnattendedAnswer(caption ? caption : "Error", text ? text : "", labelText(chosen.text));
    return chosen.id;
}

// The next four bits choose the icon. A value that matches none of the cases gets the information
// icon; the constructor shows no icon when the bits are all zero.
QStyle::StandardPixmap iconFor(unsigned flags) {
    switch (flags & 0xF0) {
    case mb::iconStop: return QStyle::SP_MessageBoxCritical;
    case mb::iconQuestion: return QStyle::SP_MessageBoxQuestion;
    case mb::iconExclamation: return QStyle::SP_MessageBoxWarning;
    default: return QStyle::SP_MessageBoxInformation;
    }
}

// Records the choice but does not end itself: an answer of 0 means still open, so no button may
// have the id 0.
class MessageBoxDialog : public QDialog {
public:
    MessageBoxDialog(const char* text, const char* caption, unsigned flags) : m_buttons(buttonsFor(flags)) {
        setWindowTitle(textFromProgram(caption ? caption : "Error"));
        auto* row = new QHBoxLayout;
        if (flags & 0xF0) {
            auto* icon = new QLabel;
            icon->setPixmap(style()->standardIcon(iconFor(flags)).pixmap(32, 32));
            row->addWidget(icon, 0, Qt::AlignTop);
        }
        auto* label = new QLabel(textFromProgram(text ? text : ""));
        // Without this the label may take text containing tags for rich text and not show it as
        // written.
        label->setTextFormat(Qt::PlainText);
        row->addWidget(label, 1);
        auto* box = new QDialogButtonBox;
        const size_t defaultButton = defaultIndex(flags, m_buttons.size());
        for (size_t i = 0; i < m_buttons.size(); ++i) {
            // Buttons in ActionRole only report clicks; the button box raises no accept or reject
            // for them, so Cancel goes through the same handler as the rest.
            auto* button = box->addButton(QString::fromLatin1(m_buttons[i].text), QDialogButtonBox::ActionRole);
            int answer = m_buttons[i].id;
            connect(button, &QPushButton::clicked, this, [this, answer] { m_answer = answer; });
            if (i == defaultButton) {
                button->setDefault(true);
                button->setFocus();
            }
        }
        // Installing the layout on the dialog makes the icon, label and buttons its children, so
        // they are deleted with it.
        auto* column = new QVBoxLayout(this);
        column->addLayout(row);
        column->addWidget(box);
    }
    int answer() const { return m_answer; }
    void choose(int answer) { m_answer = answer; }

protected:
    // The box closes only through its buttons; Esc and the title bar's close choose as Esc does.
    void reject() override { m_answer = escapeAnswer(m_buttons); }

private:
    std::vector<ButtonDef> m_buttons;
    int m_answer = 0;
};

} // namespace

int messageBox(Hwnd owner, const char* text, const char* caption, unsigned flags) {
    initToolkit();
    // Stored before the unattended return, so both kinds of run record it. A null caption is kept
    // as "", although the box itself shows "Error".
    g_lastText = text ? text : "";
    g_lastCaption = caption ? caption : "";
    if (unattendedRun()) return answerUnattended(text, caption, flags);
    Hwnd ownerWindow = isWindow(owner) ? topLevelOf(owner) : Hwnd::None;
    // Only an owner that was enabled is disabled here and enabled again at the end. An owner
    // already disabled by an outer dialog stays so when this box closes.
    bool ownerWasEnabled = ownerWindow != Hwnd::None && isWindowEnabled(ownerWindow);
    if (ownerWasEnabled) enableWindow(ownerWindow, false);

    MessageBoxDialog dialog(text, caption, flags);
    dialog.show();
    // The native window exists only once the box has been shown, so the link to the owner's
    // window, which keeps the box above it, has to come after show().
    if (WindowRecord* w = windowRecord(ownerWindow); w && w->frame && dialog.windowHandle())
        dialog.windowHandle()->setTransientParent(w->frame->windowHandle());
    // The box's own loop: the program's queue keeps running (timers, paints, posted work).
    bool quitSeen = false;
    int quitCode = 0;
    while (dialog.answer() == 0) {
        // Tested on every pass, so an answer set by a message handled in this loop also counts.
        // The exchange clears it, so it serves one box.
        if (g_autoAnswer) {
            dialog.choose(std::exchange(g_autoAnswer, 0));
            break;
        }
        Message msg;
        if (!peekMessage(msg, PeekMode::Remove)) continue;
        if (msg.message == wm::quit) {
            quitSeen = true;
            quitCode = int(msg.wParam);
            // A quit must end the box even where Esc chooses nothing: a Yes/No box then returns
            // its last button, No.
            int escape = escapeAnswer(buttonsFor(flags));
            dialog.choose(escape ? escape : buttonsFor(flags).back().id);
            break;
        }
        translateMessage(msg);
        dispatchMessage(msg);
    }
    dialog.hide();
    // Messages dispatched in the loop may have destroyed the owner, so it is checked again.
    if (ownerWasEnabled && isWindow(ownerWindow)) enableWindow(ownerWindow, true);
    if (quitSeen) postQuitMessage(quitCode); // the loop that waits for it is further out
    return dialog.answer();
}

// The argument is ignored: every kind of beep sounds the same and adds one to the count.
void messageBeep(unsigned) {
    ++g_beeps;
    initToolkit();
    QApplication::beep();
}

unsigned beepCount() { return g_beeps; }

namespace harness {

// Passing 0 withdraws an answer that has not been used yet.
void answerNextMessageBox(int buttonId) { g_autoAnswer = buttonId; }
// The pointer is good only until the next messageBox call, which overwrites the string; the same
// holds for the caption.
const char* lastMessageBoxText() { return g_lastText.c_str(); }
const char* lastMessageBoxCaption() { return g_lastCaption.c_str(); }

} // namespace harness

} // namespace plat
