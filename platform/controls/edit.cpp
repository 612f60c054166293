// Single-line edits. The text lives in the window's record, so getWindowText reads it;
// the native line edit only shows it. Typing, deleting and setting the text (also from
// the program) send en::change; typing stops at the limit, and a text set longer than the
// limit is cut to it.
#include "platform/controls/control_base.h"

#include "platform/controls.h"
#include "platform/keyboard.h"
#include "platform/messages.h"
#include "platform/mouse.h"
#include "platform/window.h"

#include <QLineEdit>

#include <algorithm>

namespace plat {
namespace {

// Turns key, mouse and edit messages into changes of a text, an anchor and a cursor, and redraws
// the QLineEdit from these three. Typing and deleting go through replaceSelection, which applies
// the limit, and then through change; a text set by the program joins them at change. Moves of the
// cursor go through moveCursor, which redraws and tells the parent nothing. The native widget is
// never asked for its text, only for the position under a click.
constexpr int kDefaultLimit = 32767;

class Edit : public Control {
public:
    explicit Edit(Hwnd hwnd) : Control(hwnd), m_line(new QLineEdit) {
        uint32_t style = classStyle();
        if (style & es::password) {
            m_line->setEchoMode(QLineEdit::Password);
        }
        m_readOnly = (style & es::readOnly) != 0;
        m_line->setReadOnly(m_readOnly);
        adopt(m_line);
        // The window may have been created with a text. It is shown without going through change,
        // so the parent gets no en::change for it.
        m_text = windowTextOf(hwnd);
        show();
    }

    unsigned dialogCode() const override { return dlgc::wantArrows | dlgc::wantChars | dlgc::hasSetSel; }

    LResult handle(uint16_t message, WParam wParam, LParam lParam) override {
        switch (message) {
        case wm::setText: return setText(reinterpret_cast<const char*>(lParam));
        case wm::character: return typed(char(wParam));
        case wm::keyDown: return key(uint16_t(wParam));
        case wm::lButtonDown: return clicked(lParam);
        case wm::setFocus:
            showFocus();
            notify(en::setFocus);
            return 0;
        case wm::killFocus:
            // Only the drawn highlight goes; m_anchor and m_cursor keep the selection, and the
            // next show() draws it again.
            m_line->deselect();
            notify(en::killFocus);
            return 0;
        case em::limitText:
            // The minimum is taken before the cast, so a huge wParam cannot turn negative: 40000
            // gives 32767. A text already longer than the new limit is left alone.
            m_limit = wParam == 0 ? kDefaultLimit : int(std::min<WParam>(wParam, kDefaultLimit));
            return 0;
        case em::getLimitText: return m_limit;
        case em::setSel: return select(int(intptr_t(wParam)), int(lParam));
        case em::getSel: return LParam(makeLong(uint16_t(selectionStart()), uint16_t(m_cursor)));
        default: return Control::handle(message, wParam, lParam);
        }
    }

private:
    // Stores the new text in the record and on screen, and tells the parent.
    void change(std::string text, int cursor) {
        m_text = std::move(text);
        m_cursor = std::clamp(cursor, 0, int(m_text.size()));
        // The old anchor was an offset into the old text, so the selection collapses to the
        // cursor.
        m_anchor = m_cursor;
        // Calls defWindowProc directly: sending wm::setText to the window would lead back to
        // setText and never end.
        defWindowProc(hwnd(), wm::setText, 0, LParam(m_text.c_str()));
        show();
        // Last, because the parent may read the text back while it handles this.
        notify(en::change);
    }

    // Does not look at m_readOnly, which holds back the user's keys and not the program. With a
    // limit of 5, "Operator" becomes "Opera".
    LResult setText(const char* text) {
        std::string t = text ? text : "";
        if (int(t.size()) > m_limit) {
            t.resize(size_t(m_limit));
        }
        change(std::move(t), 0);
        return 1;
    }

    int selectionStart() const { return std::min(m_anchor, m_cursor); }
    int selectionEnd() const { return std::max(m_anchor, m_cursor); }

    // Replaces the selection with text, as far as the limit allows.
    void replaceSelection(const std::string& text) {
        std::string t = m_text;
        t.erase(size_t(selectionStart()), size_t(selectionEnd() - selectionStart()));
        // Counted after the selection is taken out: with a limit of 5 and "dem" selected in
        // "Modem", 3 characters fit. The lower bound of 0 covers a text longer than a limit set
        // later.
        size_t room = size_t(std::max(0, m_limit - int(t.size())));
        std::string inserted = text.substr(0, room);
        if (inserted.size() < text.size()) {
            notify(en::maxText);
        }
        // Nothing goes in and nothing comes out, so there is no en::change. A selection is still
        // removed when no new character fits.
        if (inserted.empty() && selectionStart() == selectionEnd()) {
            return;
        }
        t.insert(size_t(selectionStart()), inserted);
        change(std::move(t), selectionStart() + int(inserted.size()));
    }

    LResult typed(char c) {
        if (m_readOnly) {
            return 0;
        }
        if (c == '\b') {
            // With no selection, Backspace selects the character before the cursor and deletes
            // that: in "Dial" with the cursor at 4 the anchor goes to 3, leaving "Dia". At 0
            // nothing is selected and replaceSelection returns early.
            if (selectionStart() == selectionEnd() && m_cursor > 0) {
                m_anchor = m_cursor - 1;
            }
            replaceSelection("");
        } else if (static_cast<unsigned char>(c) >= 32 && c != 127) {
            replaceSelection(std::string(1, c));
        }
        return 0;
    }

    LResult key(uint16_t virtualKey) {
        bool extend = isKeyDown(vk::shift);
        int end = int(m_text.size());
        switch (virtualKey) {
        case vk::left: return moveCursor(m_cursor - 1, extend);
        case vk::right: return moveCursor(m_cursor + 1, extend);
        case vk::home: return moveCursor(0, extend);
        case vk::end: return moveCursor(end, extend);
        case vk::del:
            if (!m_readOnly) {
                // Delete works like Backspace, but selects the character after the cursor.
                if (selectionStart() == selectionEnd() && m_cursor < end) {
                    m_anchor = m_cursor + 1;
                }
                replaceSelection("");
            }
            return 0;
        default: return 0;
        }
    }

    LResult moveCursor(int to, bool extend) {
        m_cursor = std::clamp(to, 0, int(m_text.size()));
        if (!extend) {
            m_anchor = m_cursor;
        }
        show();
        return 0;
    }

    LResult clicked(LParam lParam) {
        setFocus(hwnd());
        Point p = mousePosition(lParam);
        // The click is in client coordinates, while cursorPositionAt expects those of the line
        // edit.
        return moveCursor(m_line->cursorPositionAt(m_line->mapFrom(m_line->parentWidget(), QPoint(p.x, p.y))), false);
    }

    // em::setSel: start -1 removes the selection; end -1 (or past the text) is the end.
    LResult select(int start, int end) {
        int length = int(m_text.size());
        if (start < 0) {
            m_anchor = m_cursor;
        } else {
            // On "Dial", start 0 and end -1 put the anchor at 0 and the cursor at 4, which selects
            // it all.
            m_anchor = std::min(start, length);
            m_cursor = end < 0 ? length : std::min(end, length);
        }
        show();
        return 0;
    }

    void show() {
        // setText drops the widget's cursor and selection, so both are set again below. Offsets in
        // m_text serve as widget positions, which needs displayText to give one character per
        // byte.
        m_line->setText(displayText(m_text));
        if (m_anchor == m_cursor) {
            m_line->setCursorPosition(m_cursor);
        } else {
            // The length is negative when the cursor is left of the anchor: anchor 4 and cursor 1
            // give -3, and the widget's cursor lands at 1.
            m_line->setSelection(m_anchor, m_cursor - m_anchor);
        }
    }

    QPointer<QLineEdit> m_line;
    std::string m_text;
    int m_limit = kDefaultLimit;
    // The end of the selection that stays put while m_cursor moves. Equal values mean no
    // selection.
    int m_anchor = 0;
    int m_cursor = 0;
    bool m_readOnly = false;
};

} // namespace

Control* makeEdit(Hwnd hwnd) { return new Edit(hwnd); }

} // namespace plat
