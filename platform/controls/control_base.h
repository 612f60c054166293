#pragma once
// The standard controls behind their window procedures. Each control is a window of the
// platform whose client area holds a native widget that shows it. The widget lets mouse
// events through to the client area, so clicks are queued like all input; the control
// then acts on the messages dispatched to it and tells its parent with wm::command.
// Private to platform/.

#include "platform/types.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <string>

namespace plat {

// What a control wants of the dialog keyboard, and what it is.
namespace dlgc {
constexpr unsigned wantArrows = 0x0001; // arrow keys move inside it (edit, list)
constexpr unsigned wantChars = 0x0080; // typed characters are its own (edit)
constexpr unsigned hasSetSel = 0x0008; // an edit: its text is selected when tabbed to
constexpr unsigned defPushButton = 0x0010;
constexpr unsigned undefPushButton = 0x0020;
constexpr unsigned radioButton = 0x0040;
constexpr unsigned staticText = 0x0100; // never takes the focus
constexpr unsigned button = 0x2000;
} // namespace dlgc

class Control {
public:
    explicit Control(Hwnd hwnd) : m_hwnd(hwnd) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Hwnd hwnd() const { return m_hwnd; }
    QWidget* widget() const { return m_widget; }
    // Answers a message; what the control does not know goes to defWindowProc.
    virtual LResult handle(uint16_t message, WParam wParam, LParam lParam);
    virtual unsigned dialogCode() const = 0;

protected:
    // Gives the native widget the toolkit's focus, so it draws its focus (keys still come
    // through the queue).
    void showFocus();
    // Puts the native widget in the control's client area, filling it.
    void adopt(QWidget* widget);
    // Sends wm::command with the control's id and the notification to the parent.
    void notify(uint16_t notification);
    uint32_t classStyle() const;

private:
    Hwnd m_hwnd;
    QPointer<QWidget> m_widget;
};

// The control of a window, or nullptr for a window that is not a standard control.
Control* findControl(Hwnd hwnd);

// A brush of the desktop's window colour, the face of dialogs and their controls (shared:
// never delete it).
HGdi dialogFaceBrush();

// The dialogCode of a standard control; 0 for another window (a custom control).
unsigned dialogCode(Hwnd hwnd);

// Registers the standard control classes (Button, Edit, Static, ListBox, ComboBox,
// ScrollBar) once.
void registerControlClasses();

// The text of a window as a string.
std::string windowTextOf(Hwnd hwnd);
// Text of a control (8-bit, code page 437) for the screen.
QString displayText(const std::string& text);
// A label's text with "&x" shown as an underlined x and "&&" as "&", as rich text.
QString mnemonicLabel(const std::string& text);
// The mnemonic letter of a text ("&Dial" -> 'd'), 0 for none.
char mnemonicOf(const std::string& text);

// Factories of the kinds, one per control file; each answers a new control for hwnd.
Control* makeButton(Hwnd hwnd);
Control* makeEdit(Hwnd hwnd);
Control* makeStatic(Hwnd hwnd);
Control* makeListBox(Hwnd hwnd);
Control* makeComboBox(Hwnd hwnd);
Control* makeScrollBar(Hwnd hwnd);

} // namespace plat
