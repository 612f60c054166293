#pragma once
// Dialogs: templates as data, modal dialogs on the program's one queue, the dialog
// keyboard (Tab, arrows in radio groups, Enter, Esc, mnemonics), the helpers that reach
// a dialog's controls by id, and directory lists of the file system.

#include "platform/controls.h"
#include "platform/resources.h"
#include "platform/types.h"

#include <cstdint>
#include <span>

namespace plat {

// Style bits of a control in a template (besides the kind).
namespace ds {
constexpr uint32_t none = 0;
constexpr uint32_t defaultButton = 0x0001; // push button: Enter presses it
constexpr uint32_t group = 0x0002; // starts a group (radio buttons, arrow keys)
constexpr uint32_t tabStop = 0x0004; // Tab stops here
constexpr uint32_t password = 0x0008; // edit: shows '*' for every character
constexpr uint32_t sorted = 0x0010; // list and combo box: items kept in order
constexpr uint32_t multipleSelection = 0x0020; // list box: extended selection
constexpr uint32_t readOnly = 0x0040; // edit: the user cannot change the text
constexpr uint32_t ownerPainted = 0x0080; // static: a drawing surface the program paints
constexpr uint32_t centered = 0x0100; // static: text centred
constexpr uint32_t noPrefix = 0x0200; // static: "&" shows as itself
constexpr uint32_t disabled = 0x0400; // starts greyed
constexpr uint32_t hidden = 0x0800; // starts invisible
constexpr uint32_t vertical = 0x1000; // scroll bar: vertical
} // namespace ds

// The id of a control the program never names (labels, group boxes).
constexpr unsigned kNoId = 0xFFFF;

// One control. The rectangle is in dialog units: a quarter of the average character
// width across, an eighth of the character height down. A combo box's height includes
// its drop-down list. className names a registered window class for ControlKind::Custom
// (the class style bits travel in the low word of the window style: `classStyle`).
struct ControlTemplate {
    ControlKind kind = ControlKind::Static;
    unsigned id = kNoId;
    const char* text = "";
    int x = 0, y = 0, cx = 0, cy = 0;
    uint32_t style = ds::none;
    const char* className = nullptr;
    uint16_t classStyle = 0;
};

struct DialogTemplate {
    const char* caption = "";
    int x = 0, y = 0, cx = 0, cy = 0; // dialog units; the dialog is centred on its owner
    std::span<const ControlTemplate> controls;
    // A progress dialog that its own work ends (a dial, a wait for a caller): an unattended
    // run lets it run rather than pressing its default button.
    bool endsByItself = false;
};

enum class TemplateError {
    None,
    DuplicateId, // two controls share an id
    MissingId, // a control that talks to the program (button, edit, list ...) has kNoId
    NoClassName, // a custom control without a class name
    BadRectangle, // negative size
};
// Checks a template; badIndex (when given) receives the index of the first bad control.
TemplateError checkTemplate(const DialogTemplate& dialog, int* badIndex = nullptr);

// Registers a template of module under its number; false when the template is bad or the
// number is taken.
bool addDialogResource(HInstance module, unsigned id, const DialogTemplate* dialog);
const DialogTemplate* findDialogResource(HInstance module, unsigned id);

// A dialog procedure answers nonzero for a message it handled. To wm::initDialog (wParam:
// the control to get the focus, lParam: the creation parameter) nonzero means "give the
// focus to that control".
using DialogProc = LResult (*)(Hwnd dialog, uint16_t message, WParam wParam, LParam lParam);

// Runs a modal dialog: builds it hidden, sends wm::initDialog, shows it, disables the
// owner and runs the queue until endDialog; then enables the owner again, destroys the
// dialog and answers the endDialog result. -1 when the template is missing or bad.
// Every other window's messages, timers and nested pumps go on meanwhile; dialogs nest.
// The controls belong to module (their pictures are its icons); for dialogBoxIndirect
// HInstance::None means the owner's module.
int dialogBox(HInstance module, unsigned templateId, Hwnd owner, DialogProc proc, LParam param = 0);
int dialogBoxIndirect(const DialogTemplate& dialog, Hwnd owner, DialogProc proc, LParam param = 0,
                      HInstance module = HInstance::None);
// Ends the dialog once its procedure returns; false when dialog is not a running dialog.
bool endDialog(Hwnd dialog, int result);
// The keyboard of a dialog: when msg is input for dialog or one of its controls, handles
// it (navigation, default button, Esc, mnemonics, or dispatch to the control) and answers
// true; otherwise false.
bool isDialogMessage(Hwnd dialog, const Message& msg);
// Whether hwnd is a dialog built from a template.
bool isDialog(Hwnd hwnd);

// The helpers by control id; those that change a control answer false for a missing id.
bool setDlgItemText(Hwnd dialog, unsigned id, const char* text);
// Copies the text (NUL-terminated, cut to size-1); returns the number of bytes, 0 for a missing id.
int getDlgItemText(Hwnd dialog, unsigned id, char* buffer, int size);
bool setDlgItemInt(Hwnd dialog, unsigned id, int value, bool isSigned);
// The text as a number; *translated (when given) is false when the text is not one (or
// does not fit in 16 bits) and the answer is then 0.
int getDlgItemInt(Hwnd dialog, unsigned id, bool* translated, bool isSigned);
bool checkDlgButton(Hwnd dialog, unsigned id, unsigned check);
unsigned isDlgButtonChecked(Hwnd dialog, unsigned id);
// Checks id and clears every other button with an id from first to last.
bool checkRadioButton(Hwnd dialog, unsigned first, unsigned last, unsigned id);
// sendMessage to the control; 0 for a missing id.
LResult sendDlgItemMessage(Hwnd dialog, unsigned id, uint16_t message, WParam wParam, LParam lParam);
// The next (or previous) control with a tab stop, or in the group of control.
Hwnd getNextDlgTabItem(Hwnd dialog, Hwnd control, bool previous);
Hwnd getNextDlgGroupItem(Hwnd dialog, Hwnd control, bool previous);

// Directory lists.
namespace ddl {
constexpr unsigned readWrite = 0x0000; // files
constexpr unsigned directory = 0x0010; // subdirectories as "[name]" and "[..]"
constexpr unsigned drives = 0x4000; // accepted; one file tree has no drives to list
constexpr unsigned exclusive = 0x8000; // only the kinds asked for, no plain files
} // namespace ddl
// pathPattern is a path ending in a pattern ("/home/u/*.log", "*.*", "sub/", ".."). Changes
// the current directory to the path part, leaves only the pattern in pathPattern, fills list listId
// (0: none) with the names matching the pattern case-insensitively (and the kinds of
// `attributes`), sorted, and puts the current directory in static staticId (0: none).
// False, with nothing changed, when the path is not a directory. pathPattern holds size bytes.
bool dlgDirList(Hwnd dialog, char* pathPattern, int size, unsigned listId, unsigned staticId, unsigned attributes);
// The selected entry of list listId into out: a file name as it is, a directory as
// "name/". Answers true for a directory, false for a file or no selection.
bool dlgDirSelect(Hwnd dialog, char* out, int size, unsigned listId);

} // namespace plat
