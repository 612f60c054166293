/*
 * Translates toolkit key events into a virtual-key number and, separately, the character byte the
 * key types. virtualKeyOf goes from the keypad to the plain ranges to the kKeys table. characterOf
 * takes that number along with the same event: it settles control codes and fixed keys from the
 * number, and falls back on the event's text for the rest.
 */
#include "platform/core/virtual_keys.h"

#include "platform/cp437.h"
#include "platform/keyboard.h"

#include <QKeyEvent>

namespace plat {

namespace {

struct KeyMap {
    int key;
    uint16_t vk;
};

// Searched from the top, and the first match wins. Qt reports the shifted symbol as a key of its
// own, so both symbols of a key lead to one number: Key_Semicolon and Key_Colon both give 186.
constexpr KeyMap kKeys[] = {
    {Qt::Key_Backspace, vk::back},
    {Qt::Key_Tab, vk::tab},
    {Qt::Key_Backtab, vk::tab},
    {Qt::Key_Clear, vk::clear},
    {Qt::Key_Return, vk::enter},
    {Qt::Key_Enter, vk::enter},
    {Qt::Key_Shift, vk::shift},
    {Qt::Key_Control, vk::control},
    {Qt::Key_Alt, vk::alt},
    {Qt::Key_Pause, vk::pause},
    {Qt::Key_CapsLock, vk::capsLock},
    {Qt::Key_Escape, vk::escape},
    {Qt::Key_Space, vk::space},
    {Qt::Key_PageUp, vk::pageUp},
    {Qt::Key_PageDown, vk::pageDown},
    {Qt::Key_End, vk::end},
    {Qt::Key_Home, vk::home},
    {Qt::Key_Left, vk::left},
    {Qt::Key_Up, vk::up},
    {Qt::Key_Right, vk::right},
    {Qt::Key_Down, vk::down},
    {Qt::Key_Insert, vk::insert},
    {Qt::Key_Delete, vk::del},
    {Qt::Key_NumLock, vk::numLock},
    {Qt::Key_ScrollLock, vk::scrollLock},
    // Punctuation keys of a US keyboard, shifted or not.
    {Qt::Key_Semicolon, 186},
    {Qt::Key_Colon, 186},
    {Qt::Key_Equal, 187},
    {Qt::Key_Plus, 187},
    {Qt::Key_Comma, 188},
    {Qt::Key_Less, 188},
    {Qt::Key_Minus, 189},
    {Qt::Key_Underscore, 189},
    {Qt::Key_Period, 190},
    {Qt::Key_Greater, 190},
    {Qt::Key_Slash, 191},
    {Qt::Key_Question, 191},
    {Qt::Key_QuoteLeft, 192},
    {Qt::Key_AsciiTilde, 192},
    {Qt::Key_BracketLeft, 219},
    {Qt::Key_BraceLeft, 219},
    {Qt::Key_Backslash, 220},
    {Qt::Key_Bar, 220},
    {Qt::Key_BracketRight, 221},
    {Qt::Key_BraceRight, 221},
    {Qt::Key_Apostrophe, 222},
    {Qt::Key_QuoteDbl, 222},
    // Shifted digits.
    {Qt::Key_ParenRight, '0'},
    {Qt::Key_Exclam, '1'},
    {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},
    {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},
    {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'},
};

// Consulted before kKeys for keypad events, because the same Qt keys mean something else there:
// without it the keypad's asterisk would come out as '8', the shifted digit.
constexpr KeyMap kKeypad[] = {
    {Qt::Key_Asterisk, vk::multiply}, {Qt::Key_Plus, vk::add},     {Qt::Key_Minus, vk::subtract},
    {Qt::Key_Period, vk::decimal},    {Qt::Key_Slash, vk::divide},
};

// Keys that type a character (the others only move or switch something).
bool typesCharacter(uint16_t virtualKey) {
    // Number 0 is let through so that a key without a virtual-key number, such as an accented
    // letter, can still type its text.
    return virtualKey == vk::back || virtualKey == vk::tab || virtualKey == vk::enter || virtualKey == vk::escape ||
        virtualKey == vk::space || (virtualKey >= '0' && virtualKey <= '9') ||
        (virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= vk::numpad0 && virtualKey <= vk::divide) ||
        virtualKey >= 186 || virtualKey == 0;
}

} // namespace

uint16_t virtualKeyOf(const QKeyEvent& event) {
    int key = event.key();
    bool keypad = event.modifiers() & Qt::KeypadModifier;
    if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9) return uint16_t(vk::numpad0 + (key - Qt::Key_0));
    // Keypad keys not in this table, such as Home or Enter, fall through to the general lookups
    // below.
    if (keypad)
        for (const KeyMap& m : kKeypad)
            if (m.key == key) return m.vk;
    // Qt's codes for digits and capital letters equal their ASCII codes, so they serve as
    // virtual-key numbers unchanged.
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) return uint16_t(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return uint16_t(vk::f1 + (key - Qt::Key_F1));
    for (const KeyMap& m : kKeys)
        if (m.key == key) return m.vk;
    return 0;
}

uint8_t characterOf(const QKeyEvent& event, uint16_t virtualKey) {
    if (!typesCharacter(virtualKey)) return 0;
    bool control = event.modifiers() & Qt::ControlModifier;
    // Ctrl+C gives 67 - 65 + 1 = 3.
    if (control && virtualKey >= 'A' && virtualKey <= 'Z') return uint8_t(virtualKey - 'A' + 1);
    // Ctrl with the bracket and backslash keys continues after Ctrl+Z: 219 gives 27, 220 gives 28
    // and 221 gives 29.
    if (control && (virtualKey == 219 || virtualKey == 220 || virtualKey == 221))
        return uint8_t(27 + (virtualKey - 219));
    switch (virtualKey) {
    case vk::back: return 8;
    case vk::tab: return 9;
    case vk::enter: return 13;
    case vk::escape: return 27;
    default: break;
    }
    QString text = event.text();
    // With Alt held the event may carry no text, so the letter is rebuilt from the key: 'A' is 65,
    // and adding 32 gives 'a', 97. Shift alone decides the case here; Caps Lock is not consulted.
    if (event.modifiers() & Qt::AltModifier && text.isEmpty() && virtualKey >= 'A' && virtualKey <= 'Z')
        return uint8_t(event.modifiers() & Qt::ShiftModifier ? virtualKey : virtualKey + 32);
    // Typed characters become codes of the program's code page; one it lacks types nothing.
    QList<uint> chars = text.toUcs4();
    // Counted in whole code points, so a surrogate pair is one character. Text of several
    // characters, and control codes, type nothing.
    if (chars.size() != 1 || chars[0] < 32) return 0;
    if (chars[0] < 128) return uint8_t(chars[0]);
    int code = unicodeToCp437(char32_t(chars[0]));
    return code > 0 ? uint8_t(code) : 0;
}

} // namespace plat
