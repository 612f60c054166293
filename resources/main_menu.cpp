// Menu 2020, the main window's menu bar. Item texts carry their mnemonic after "&" and their
// accelerator after a tab; each item's status-bar description is the string with its command.
#include "resources/tables.h"

namespace resources {
namespace {

using plat::MenuItemKind;
using plat::MenuItemResource;

// A separator has no text and command 0, a number that no command item in this menu uses.
constexpr MenuItemResource separator() { return {"", 0, MenuItemKind::Separator}; }
// The text after the tab is only a label. The key itself works through main_accelerators.cpp, so
// changing a shortcut means editing both places: "Alt+I" here and alt('I', 1500) there.
constexpr MenuItemResource item(const char* text, uint16_t command) { return {text, command, MenuItemKind::Command}; }

// The order of rows is the order on screen and need not follow the numbers: 1504 stands below
// Exit, 1503.
constexpr MenuItemResource kFile[] = {
    item("D&irectory...\tAlt+I", 1500),   separator(), item("&Print...\tAlt+P", 1501),
    item("Printer &Setup...", 1502),      separator(), item("E&xit\tAlt+X", 1503),
    item("Save &Configuration...", 1504),
};

// Ctrl+Ins and Shift+Ins belong to the Insert entries 1520 and 1521 of the accelerator table.
// Clear, Copy To and Paste From have no shortcut there.
constexpr MenuItemResource kEdit[] = {
    item("&Copy\tCtrl+Ins", 1520), item("&Paste\tShift+Ins", 1521), item("Cl&ear", 1522),           separator(),
    item("Copy &To...", 1523),     item("Paste &From...", 1524),    item("Cop&y All\tAlt+Y", 1525),
};

// Related commands are grouped by separators, not by number, which is why 1548 follows 1541 and
// 1615 sits beside the modem commands.
constexpr MenuItemResource kSession[] = {
    item("&Dial...\tAlt+D", 1540),
    item("&Batch Dial...\tAlt+B", 1541),
    item("A&uto Answer...\tAlt+U", 1548),
    item("Host &Mode...\tAlt+M", 1551),
    item("Co&nnect Local...\tAlt+N", 1549),
    item("Disconnect Port...", 1550),
    separator(),
    item("&Hang Up\tAlt+H", 1542),
    item("Initiali&ze Modem\tAlt+Z", 1553),
    item("Transmit Brea&k\tAlt+K", 1615),
    separator(),
    item("&Open Log...\tAlt+O", 1543),
    item("Ho&ld\tAlt+L", 1544),
    item("&Close\tAlt+C", 1545),
    separator(),
    item("&Send File...\tAlt+S", 1546),
    item("&Receive File...\tAlt+R", 1547),
};

// No item here has an accelerator, so the mnemonics are the quick way in and differ from one
// another. Host keeps number 1552, next to the session commands.
constexpr MenuItemResource kSettings[] = {
    item("&Function Keys...", 1560), item("&Modem...", 1561),    item("&Paths...", 1562),
    item("P&references...", 1563),   item("P&ort...", 1564),     item("&Session...", 1565),
    item("S&cripts...", 1566),       item("&Terminal...", 1568), item("Too&ls...", 1567),
    item("&Host...", 1552),          item("&Windows...", 1569),
};

// The script buttons, 1584 to 1593, have no items here; their keys are in the accelerator table.
constexpr MenuItemResource kScripts[] = {
    item("R&ecord Script...\tAlt+E", 1580), item("P&ause\tAlt+A", 1581), item("S&top\tAlt+T", 1582), separator(),
    item("Script &Editor...", 1583),
};

constexpr MenuItemResource kHelp[] = {
    item("&Index\tAlt+F1", 1600),
    item("&Keyboard", 1601),
    item("&Commands", 1602),
    item("&Using Help", 1604),
    separator(),
    item("&About Ostrapine...", 1605),
};

// Most letters of the pop-up titles are taken by accelerators, which win over mnemonics;
// "Settin&gs" keeps one that is free.
constexpr plat::PopupResource kMenu[] = {
    {"&File", kFile},         {"&Edit", kEdit},       {"&Session", kSession},
    {"Settin&gs", kSettings}, {"S&cripts", kScripts}, {"&Help", kHelp},
};

} // namespace

// The span views a static array, so it stays valid after the call.
std::span<const plat::PopupResource> mainMenu() { return kMenu; }

} // namespace resources
