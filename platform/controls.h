#pragma once
// The standard controls: their kinds, the messages they answer and the notifications they
// send to their parent as wm::command (wParam: id, lParam: makeLong(control, notification)).

#include <cstdint>

namespace plat {

enum class ControlKind : uint8_t {
    PushButton,
    CheckBox,
    RadioButton,
    GroupBox,
    Static,
    Edit,
    ListBox,
    ComboBox,
    ScrollBar,
    Picture, // an icon or bitmap static, its text is the picture's resource name
    Custom // a registered window class (a "ColorBox", say)
};

// Class names of the standard controls (getClassName answers them).
namespace controlclass {
constexpr const char* button = "Button";
constexpr const char* edit = "Edit";
constexpr const char* staticText = "Static";
constexpr const char* listBox = "ListBox";
constexpr const char* comboBox = "ComboBox";
constexpr const char* scrollBar = "ScrollBar";
constexpr const char* dialog = "Dialog";
} // namespace controlclass

// Class styles of the standard controls (the low word of the window style).
namespace bs {
constexpr uint32_t pushButton = 0x0000;
constexpr uint32_t defPushButton = 0x0001;
constexpr uint32_t checkBox = 0x0003; // checks and clears itself when clicked
constexpr uint32_t radioButton = 0x0009; // checks itself, clears the others of its group
constexpr uint32_t groupBox = 0x0007;
constexpr uint32_t typeMask = 0x000F;
} // namespace bs
namespace es {
constexpr uint32_t password = 0x0020;
constexpr uint32_t readOnly = 0x0800;
} // namespace es
namespace lbs {
constexpr uint32_t sort = 0x0002;
constexpr uint32_t multipleSelection = 0x0800; // extended: Shift and Ctrl with click or keys
} // namespace lbs
namespace cbs {
constexpr uint32_t sort = 0x0100;
} // namespace cbs
namespace ss {
constexpr uint32_t left = 0x0000;
constexpr uint32_t center = 0x0001;
constexpr uint32_t icon = 0x0003; // the text names an icon of the module
constexpr uint32_t ownerPainted = 0x000D; // a surface the program paints through getDc
constexpr uint32_t typeMask = 0x000F;
constexpr uint32_t noPrefix = 0x0080; // "&" shows as itself
} // namespace ss
namespace sbs {
constexpr uint32_t horizontal = 0x0000;
constexpr uint32_t vertical = 0x0001;
} // namespace sbs

// The error answer of list and combo messages (index out of range, item not found).
constexpr intptr_t kListError = -1;

// Edit controls.
namespace em {
constexpr uint16_t getSel = 0x00B0; // answers makeLong(start, end)
constexpr uint16_t setSel = 0x00B1; // wParam: start; lParam: end (-1: the end of the text)
constexpr uint16_t limitText = 0x00C5; // wParam: the most bytes (0: 32767); longer texts are cut
constexpr uint16_t getLimitText = 0x00D5;
} // namespace em
namespace en {
constexpr uint16_t setFocus = 0x0100;
constexpr uint16_t killFocus = 0x0200;
constexpr uint16_t change = 0x0300; // also when the program sets the text
constexpr uint16_t maxText = 0x0501; // typing stopped at the limit
} // namespace en

// Buttons.
namespace bm {
constexpr uint16_t getCheck = 0x00F0;
constexpr uint16_t setCheck = 0x00F1; // wParam: 0 off, 1 on
constexpr uint16_t getState = 0x00F2; // answers 4 while shown pressed
constexpr uint16_t setState = 0x00F3; // wParam: show pressed (1) or not (0)
constexpr uint16_t setStyle = 0x00F4; // wParam: bs::pushButton or bs::defPushButton (push buttons)
constexpr uint16_t click = 0x00F5;
} // namespace bm
namespace bn {
constexpr uint16_t clicked = 0;
constexpr uint16_t doubleClicked = 5;
} // namespace bn

// Combo boxes (a drop-down list).
namespace cb {
constexpr uint16_t getEditSel = 0x0140;
constexpr uint16_t limitText = 0x0141;
constexpr uint16_t setEditSel = 0x0142;
constexpr uint16_t addString = 0x0143; // lParam: const char*; answers the index
constexpr uint16_t deleteString = 0x0144; // wParam: index; answers the count left
constexpr uint16_t getCount = 0x0146;
constexpr uint16_t getCurSel = 0x0147;
constexpr uint16_t getLbText = 0x0148; // wParam: index; lParam: char*; answers the length
constexpr uint16_t getLbTextLen = 0x0149;
constexpr uint16_t insertString = 0x014A; // wParam: index (-1: the end)
constexpr uint16_t resetContent = 0x014B;
constexpr uint16_t findString = 0x014C; // wParam: index to start after (-1: all); prefix match
constexpr uint16_t selectString = 0x014D; // as findString, and selects the item
constexpr uint16_t setCurSel = 0x014E; // wParam: index (-1: none)
constexpr uint16_t showDropDown = 0x014F;
constexpr uint16_t getItemData = 0x0150;
constexpr uint16_t setItemData = 0x0151;
constexpr uint16_t getDroppedState = 0x0157;
constexpr uint16_t findStringExact = 0x0158;
} // namespace cb
namespace cbn {
constexpr uint16_t selChange = 1;
constexpr uint16_t dblClk = 2;
constexpr uint16_t setFocus = 3;
constexpr uint16_t killFocus = 4;
constexpr uint16_t editChange = 5;
constexpr uint16_t dropDown = 7;
} // namespace cbn

// List boxes.
namespace lb {
constexpr uint16_t addString = 0x0180; // lParam: const char*; answers the index
constexpr uint16_t insertString = 0x0181; // wParam: index (-1: the end)
constexpr uint16_t deleteString = 0x0182; // answers the count left
constexpr uint16_t resetContent = 0x0184;
constexpr uint16_t setSel = 0x0185; // multiple selection: wParam on/off; lParam index (-1: all)
constexpr uint16_t setCurSel = 0x0186; // single selection: wParam index (-1: none)
constexpr uint16_t getSel = 0x0187;
constexpr uint16_t getCurSel = 0x0188;
constexpr uint16_t getText = 0x0189; // wParam: index; lParam: char*; answers the length
constexpr uint16_t getTextLen = 0x018A;
constexpr uint16_t getCount = 0x018B;
constexpr uint16_t selectString = 0x018C;
constexpr uint16_t getTopIndex = 0x018E;
constexpr uint16_t findString = 0x018F; // prefix match, case-insensitive
constexpr uint16_t getSelCount = 0x0190;
constexpr uint16_t getSelItems = 0x0191; // wParam: room; lParam: int*; answers how many
constexpr uint16_t setHorizontalExtent = 0x0194;
constexpr uint16_t setTopIndex = 0x0197;
constexpr uint16_t getItemData = 0x0199;
constexpr uint16_t setItemData = 0x019A;
constexpr uint16_t findStringExact = 0x01A2;
} // namespace lb
namespace lbn {
constexpr uint16_t selChange = 1;
constexpr uint16_t dblClk = 2;
constexpr uint16_t setFocus = 4;
constexpr uint16_t killFocus = 5;
} // namespace lbn

// Scroll bar controls; moving one sends wm::hScroll / wm::vScroll to the parent with
// lParam makeLong(position, the bar).
namespace sbm {
constexpr uint16_t setPos = 0x00E0; // wParam: position; answers the previous one
constexpr uint16_t getPos = 0x00E1;
constexpr uint16_t setRange = 0x00E2; // wParam: minimum; lParam: maximum
} // namespace sbm

// Statics.
namespace stm {
constexpr uint16_t setIcon = 0x0170; // wParam: HIcon; answers the previous one
constexpr uint16_t getIcon = 0x0171;
} // namespace stm

// Dialogs.
namespace dm {
constexpr uint16_t getDefId = 0x03F0; // answers makeLong(id, 0x534B) or 0
constexpr uint16_t setDefId = 0x03F1; // wParam: the id of the new default push button
constexpr uint16_t kHasDefId = 0x534B;
} // namespace dm

} // namespace plat
