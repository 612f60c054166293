// What every standard control shares: the table of controls by window, the window
// procedures that create and drive them, and their texts.
#include "platform/controls/control_base.h"

#include "platform/controls.h"
#include "platform/core/surface.h"
#include "platform/core/text_codec.h"
#include "platform/core/window_record.h"
#include "platform/gdi.h"
#include "platform/messages.h"
#include "platform/queue.h"
#include "platform/snapshot.h"
#include "platform/window.h"

#include <QApplication>
#include <QPalette>
#include <QResizeEvent>

#include <cctype>
#include <map>
#include <memory>

namespace plat {
namespace {

// Maps each window of a standard class to the Control object that runs it, and routes the window's
// messages there. controlProc makes the object on wm::create and owns it through this table until
// wm::destroy; in between, messages go to its handle, which falls back on defWindowProc.
// findControl reads the same table for callers that have only the window. registerControlClasses
// has to run before a window of these classes is created, since it ties each class to its factory.
std::map<Hwnd, std::unique_ptr<Control>>& controls() {
    static std::map<Hwnd, std::unique_ptr<Control>> table;
    return table;
}

// Keeps a control's native widget the size of its client area.
class FillParent : public QObject {
public:
    // The widget is also this object's QObject parent, so the filter is deleted with it and
    // m_child is not used after that.
    FillParent(QWidget* child) : QObject(child), m_child(child) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            m_child->resize(static_cast<QResizeEvent*>(event)->size());
        }
        // False lets the client area handle the resize itself as well.
        return false;
    }

private:
    QWidget* m_child;
};

using Factory = Control* (*)(Hwnd);

// One instance per kind: the factory is a template argument because a window procedure is a plain
// function with no place for extra data.
template <Factory make>
LResult controlProc(Hwnd hwnd, uint16_t message, WParam wParam, LParam lParam) {
    if (message == wm::create) {
        controls()[hwnd].reset(make(hwnd));
        return 0;
    }
    auto it = controls().find(hwnd);
    if (it == controls().end()) {
        // Messages that come before wm::create or after wm::destroy find no control and get the
        // default answer.
        return defWindowProc(hwnd, message, wParam, lParam);
    }
    if (message == wm::destroy) {
        controls().erase(it);
        return 0;
    }
    return it->second->handle(message, wParam, lParam);
}

} // namespace

LResult Control::handle(uint16_t message, WParam wParam, LParam lParam) {
    // m_widget is a QPointer and turns null when the widget is deleted, hence the test. The
    // message still goes on to defWindowProc.
    if (message == wm::enable && m_widget) {
        m_widget->setEnabled(wParam != 0);
    }
    return defWindowProc(m_hwnd, message, wParam, lParam);
}

void Control::showFocus() {
    if (m_widget) {
        m_widget->setFocus(Qt::OtherFocusReason);
    }
}

void Control::adopt(QWidget* widget) {
    WindowRecord* w = windowRecord(m_hwnd);
    m_widget = widget;
    // The client area owns the widget from here on. setParent also hides it, so show() has to come
    // afterwards.
    widget->setParent(w->client);
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    widget->setAutoFillBackground(true);
    // Keeps the toolkit from moving the focus here by Tab or click; the explicit setFocus in
    // showFocus works in spite of it.
    widget->setFocusPolicy(Qt::NoFocus);
    widget->setEnabled(w->enabled);
    widget->resize(w->client->size());
    w->client->installEventFilter(new FillParent(widget));
    widget->show();
}

void Control::notify(uint16_t notification) {
    Hwnd parent = getParent(m_hwnd);
    // The parent handles this before the call returns, so a control brings its own state up to
    // date first.
    sendMessage(parent, wm::command, getDlgCtrlId(m_hwnd), LParam(makeLong(uint16_t(m_hwnd), notification)));
}

// The low word holds the styles of the class, the high word those common to all windows:
// 0x50010003 gives 0x0003.
uint32_t Control::classStyle() const { return getWindowStyle(m_hwnd) & 0xFFFF; }

Control* findControl(Hwnd hwnd) {
    auto it = controls().find(hwnd);
    return it == controls().end() ? nullptr : it->second.get();
}

HGdi dialogFaceBrush() {
    static HGdi brush = HGdi::None;
    // Made at first use and then kept, so the colour is the palette's at that moment.
    if (brush == HGdi::None) {
        QColor face = QApplication::palette().color(QPalette::Window);
        brush = createSolidBrush(rgb(uint8_t(face.red()), uint8_t(face.green()), uint8_t(face.blue())));
    }
    return brush;
}

unsigned dialogCode(Hwnd hwnd) {
    Control* c = findControl(hwnd);
    return c ? c->dialogCode() : 0;
}

namespace {

// What the window-tree dump shows of a control beyond its text.
void buttonDetail(Hwnd hwnd, std::string& out) {
    // The type is a number within the masked bits, so it is compared whole and not tested as
    // flags.
    uint32_t type = getWindowStyle(hwnd) & bs::typeMask;
    if (type == bs::checkBox || type == bs::radioButton) {
        out += "  check=" + std::to_string(sendMessage(hwnd, bm::getCheck, 0, 0)) + "\n";
    }
}

struct ListMessages {
    uint16_t getCount, getTextLen, getText, getCurSel;
};

void listDetail(Hwnd hwnd, std::string& out, const ListMessages& m) {
    LResult count = sendMessage(hwnd, m.getCount, 0, 0);
    out +=
        "  items=" + std::to_string(count) + " current=" + std::to_string(sendMessage(hwnd, m.getCurSel, 0, 0)) + "\n";
    for (LResult i = 0; i < count; ++i) {
        // One byte more than the length, for the terminator; the answered length then cuts it off.
        // "Dial" takes a buffer of 5 and ends at 4.
        std::string text(size_t(sendMessage(hwnd, m.getTextLen, WParam(i), 0)) + 1, '\0');
        text.resize(size_t(sendMessage(hwnd, m.getText, WParam(i), LParam(text.data()))));
        // Only a list box is asked for lb::getSel; the lines of a combo box are never starred.
        bool selected = m.getCount == lb::getCount && sendMessage(hwnd, lb::getSel, WParam(i), 0) > 0;
        out += std::string("  ") + (selected ? "* " : "  ") + text + "\n";
    }
}

void listBoxDetail(Hwnd hwnd, std::string& out) {
    listDetail(hwnd, out, {lb::getCount, lb::getTextLen, lb::getText, lb::getCurSel});
}
void comboBoxDetail(Hwnd hwnd, std::string& out) {
    listDetail(hwnd, out, {cb::getCount, cb::getLbTextLen, cb::getLbText, cb::getCurSel});
}

} // namespace

void registerControlClasses() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    const WindowClass classes[] = {
        {controlclass::button, controlProc<makeButton>},     {controlclass::edit, controlProc<makeEdit>},
        {controlclass::staticText, controlProc<makeStatic>}, {controlclass::listBox, controlProc<makeListBox>},
        {controlclass::comboBox, controlProc<makeComboBox>}, {controlclass::scrollBar, controlProc<makeScrollBar>},
    };
    for (const WindowClass& wc : classes) {
        registerClass(wc);
    }
    setSnapshotDetail(controlclass::button, buttonDetail);
    setSnapshotDetail(controlclass::listBox, listBoxDetail);
    setSnapshotDetail(controlclass::comboBox, comboBoxDetail);
}

std::string windowTextOf(Hwnd hwnd) {
    std::string text(size_t(getWindowTextLength(hwnd)) + 1, '\0');
    text.resize(size_t(getWindowText(hwnd, text.data(), int(text.size()))));
    return text;
}

QString displayText(const std::string& text) { return textFromProgram(text.data(), int(text.size())); }

QString mnemonicLabel(const std::string& text) {
    QString out;
    for (size_t i = 0; i < text.size(); ++i) {
        // An '&' at the very end marks nothing and is shown as it is. Characters are escaped one
        // by one, so a '<' in the text stays text.
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
            QString c = displayText(std::string(1, text[i])).toHtmlEscaped();
            out += text[i] == '&' ? c : "<u>" + c + "</u>";
        } else {
            out += displayText(std::string(1, text[i])).toHtmlEscaped();
        }
    }
    return out;
}

char mnemonicOf(const std::string& text) {
    // "&&" is skipped as a pair, so "R&&D &Now" answers 'n'. The loop stops one short of the end
    // because it reads text[i + 1].
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '&') {
            if (text[i + 1] != '&') {
                return char(std::tolower(static_cast<unsigned char>(text[i + 1])));
            }
            ++i;
        }
    }
    return 0;
}

} // namespace plat
