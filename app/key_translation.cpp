/*
 * Decides what a pressed key sends. OnlineKeyTranslation sorts key-downs: it answers virtual key +
 * 256 for a key to be expanded from the table, or sets a function-key text going and answers 0.
 * KeySequence expands such a code with the session's terminal type, cursor-key prefix and the
 * modifiers held, while KeySequenceFor does the lookup from its arguments alone. TranslateTyped is
 * a separate path for ordinary characters already in a buffer.
 */
#include "app/key_translation.h"

#include "comm/message_pump.h"
#include "common/program_messages.h"
#include "kit/terminal/terminal_api.h"
#include "platform/keyboard.h"
#include "platform/messages.h"
#include "platform/queue.h"

namespace {

constexpr int16_t kTerminalType3 = 3;
constexpr uint8_t kDelete = 127;
constexpr uint8_t kBackspace = 8;
constexpr uint8_t kCarriageReturn = 13;
constexpr uint8_t kLineFeed = 10;
constexpr int16_t kFunctionKeyBar = 3; // its index in barsShown

// The sequences of one key: plain and with Ctrl for ANSI and VT100; plain, with Shift and
// with Ctrl for the fourth type. "\033p" stands for ESC and the cursor-key prefix; null
// for none.
struct KeyRow {
    uint16_t virtualKey;
    const char* ansi;
    const char* ansiControl;
    const char* type3;
    const char* type3Shift;
    const char* type3Control;
};

// A lower-case p is always the placeholder here, so a sequence that must send a real p cannot be
// added as it stands. The longest entries have 7 bytes; a longer one has to stay within
// kLongestKeySequence, as callers size their buffers by it.
constexpr KeyRow kKeys[] = {
    {plat::vk::pageUp, "\033[M", "\033Oy", "\033[V", nullptr, nullptr},
    {plat::vk::pageDown, "\033[H\033[2J", "\033Os", "\033[U", nullptr, nullptr},
    {plat::vk::end, "\033[K", "\033Oq", "\033[24;1H", "\033[L", nullptr},
    {plat::vk::home, "\033[H", "\033Ow", "\033[H", "\033[2J", nullptr},
    {plat::vk::left, "\033pD", "\033Ot", "\033[D", "\033[S", "\033[S"},
    {plat::vk::up, "\033pA", "\033Ox", "\033[A", "\033[T", "\033[t"},
    {plat::vk::right, "\033pC", "\033Ov", "\033[C", "\033[ @", "\033[ A"},
    {plat::vk::down, "\033pB", "\033Or", "\033[B", "\033[ A", "\033[ @"},
    {plat::vk::f1, "\033OP", "\033OP", "\033Oc", "\033OC", "\033OP"},
    {plat::vk::f1 + 1, "\033OQ", "\033OQ", "\033Od", "\033OD", "\033OQ"},
    {plat::vk::f1 + 2, "\033OR", "\033OR", "\033Oe", "\033OE", "\033OR"},
    {plat::vk::f1 + 3, "\033OS", "\033OS", "\033Of", "\033OF", "\033OS"},
    {plat::vk::insert, nullptr, nullptr, "\033[@", "\033[@", "\033[@"},
    {plat::vk::del, "\177", "\177", "\177", "\177", "\177"},
};

const KeyRow* RowOf(uint16_t virtualKey) {
    for (const KeyRow& row : kKeys)
        if (row.virtualKey == virtualKey) return &row;
    return nullptr;
}

// The eight keys from Page Up to Down have consecutive numbers, so a range test covers them.
// Insert and Delete lie outside it and are tested on their own.
bool IsNavigationKey(uint16_t virtualKey) { return virtualKey >= plat::vk::pageUp && virtualKey <= plat::vk::down; }

// Ctrl is looked at before Shift, so with both held the Ctrl column counts. A null column means
// nothing is sent, with no fall back to the plain one: for the third type Shift+End gives ESC [L,
// but Ctrl+End gives nothing. ANSI and VT100 ignore Shift.
const char* SequenceOf(const KeyRow& row, int16_t terminalType, HeldKeys held) {
    switch (terminalType) {
    case kTerminalAnsi:
        if (row.virtualKey >= plat::vk::f1) return nullptr; // its function-key text instead
        return held.control ? row.ansiControl : row.ansi;
    case kTerminalVt100: return held.control ? row.ansiControl : row.ansi;
    case kTerminalType3:
        if (held.control) return row.type3Control;
        return held.shift ? row.type3Shift : row.type3;
    default: // TTY: only Delete sends something
        return row.virtualKey == plat::vk::del ? row.ansi : nullptr;
    }
}

bool ScrollLockOn() { return plat::isKeyToggled(plat::vk::scrollLock); }

int16_t KeyCodeOf(uint16_t virtualKey) { return int16_t(virtualKey + kKeyCodeBase); }

} // namespace

// A key without a sequence sends nothing: its virtual-key number is no character of the
// far side's ("!" for Page Up, "-" for Insert).
int KeySequenceFor(int16_t terminalType, uint8_t cursorKeyPrefix, int16_t keyCode, HeldKeys held, uint8_t* out) {
    // Codes below 256 are ordinary characters and have no row. F1 arrives as 368, and taking off
    // 256 gives its virtual key 112.
    if (keyCode < kKeyCodeBase) return 0;
    const KeyRow* row = RowOf(uint16_t(keyCode - kKeyCodeBase));
    const char* sequence = row ? SequenceOf(*row, terminalType, held) : nullptr;
    if (!sequence) return 0;
    int length = 0;
    // With prefix 'O' the Up entry becomes ESC O A, and with prefix 0 it becomes ESC [A. No NUL is
    // written, so the caller must use the length.
    for (const char* p = sequence; *p; ++p)
        out[length++] = *p == 'p' ? (cursorKeyPrefix ? cursorKeyPrefix : '[') : uint8_t(*p);
    return length;
}

int16_t KeySequence(Session* s, int16_t keyCode, uint8_t* out) {
    const HeldKeys held{plat::isKeyDown(plat::vk::control), plat::isKeyDown(plat::vk::shift)};
    return int16_t(KeySequenceFor(s->terminalSettings.terminalType, s->cursorKeyPrefix, keyCode, held, out));
}

int16_t OnlineKeyTranslation(Session* s, uint16_t virtualKey) {
    const int16_t type = s->terminalSettings.terminalType;
    const bool vt100Keys = type == kTerminalVt100 || type == kTerminalType3;
    // Function keys come before the Scroll Lock test and work in either state. On VT100 and the
    // third type F1 to F4 answer a code, 368 to 371; the others, and all twelve on the remaining
    // types, start their text.
    if (virtualKey >= plat::vk::f1 && virtualKey <= plat::vk::f12) {
        if (vt100Keys && virtualKey <= plat::vk::f1 + 3) return KeyCodeOf(virtualKey);
        return StartFunctionKey(s, virtualKey);
    }
    if (!ScrollLockOn()) return 0; // the navigation keys move the view instead
    // An answered code may still expand to nothing: a TTY terminal gets codes for the arrows too,
    // but has a sequence for Delete only.
    if (IsNavigationKey(virtualKey) || virtualKey == plat::vk::del) return KeyCodeOf(virtualKey);
    if (virtualKey == plat::vk::insert && vt100Keys) return KeyCodeOf(virtualKey);
    return 0;
}

int16_t StartFunctionKey(Session* s, uint16_t virtualKey) {
    if (plat::isKeyDown(plat::vk::control) || plat::isKeyDown(plat::vk::shift)) return 0;
    // F1 gives 0 and F12 gives 11. The range is not checked here, so the caller must pass a
    // function key.
    const int index = virtualKey - plat::vk::f1;
    if (s->barsShown[kFunctionKeyBar] && s->funcKeyBar != plat::Hwnd::None)
        plat::sendMessage(s->funcKeyBar, um::flash, plat::WParam(index), 0);
    // Nothing is sent here; these fields only mark the text as active. Position 0 makes a new key
    // start at the beginning even when another text was half typed.
    s->funcKeyActive = 1;
    s->funcKeyText = s->funcKeyStrings[index];
    s->funcKeyPosition = 0;
    return 0;
}

int16_t TranslateTyped(Session* s, uint8_t* buffer, int16_t length, uint8_t character) {
    if (character == kBackspace) {
        const int16_t type = s->terminalSettings.terminalType;
        const bool vt100Side = type == kTerminalVt100 || type == kTerminalType3;
        const int16_t destructive = vt100Side ? s->vt100DestructiveBackspace : s->ansiDestructiveBackspace;
        // Settings 0 and 1 leave the Backspace (8) as it is; from 2 up it is replaced in place, so
        // the length stays.
        if (destructive > 1) buffer[length - 1] = kDelete;
        return length;
    }
    if (character == kCarriageReturn && s->terminalSettings.outboundCrLf) {
        // The buffer needs a free byte after the CR: with length 1 the LF goes to buffer[1] and 2
        // is answered.
        buffer[length] = kLineFeed;
        return int16_t(length + 1);
    }
    return length;
}
