#include "kit/terminal/interpreter.h"

#include "kit/terminal/charsets.h"
#include "kit/terminal/display.h"
#include "kit/terminal/screen_buffer.h"
#include "kit/terminal/terminal_api.h"
#include "kit/terminal/view.h"

#include <array>

namespace {

// What the control filter does with a byte, per terminal type.
enum class ByteClass : uint8_t {
    Printable, // stored and shown (in ANSI and TTY the C0 pictographs too)
    Control, // executed, also inside a sequence
    Escape, // starts a sequence, restarts one inside it
    Cancel, // CAN, SUB: end a sequence without effect; shown as glyphs in ANSI ground state
    Dropped, // NUL, DEL, and the C0 bytes a VT100 ignores
};

using ClassTable = std::array<ByteClass, 256>;

constexpr ClassTable MakeTable(int16_t type) {
    ClassTable t{};
    for (int b = 0; b < 256; ++b) t[size_t(b)] = ByteClass::Printable;
    const bool vt100 = type == kTerminalVt100;
    for (int b = 1; b < 32; ++b) t[size_t(b)] = vt100 ? ByteClass::Dropped : ByteClass::Printable;
    t[0] = t[127] = ByteClass::Dropped;
    for (int b : {7, 8, 9, 10, 12, 13}) t[size_t(b)] = ByteClass::Control;
    if (vt100) t[11] = t[14] = t[15] = ByteClass::Control;
    if (type != kTerminalTty) {
        t[24] = t[26] = ByteClass::Cancel;
        t[27] = ByteClass::Escape;
    }
    return t;
}

constexpr ClassTable kAnsiClasses = MakeTable(kTerminalAnsi);
constexpr ClassTable kVt100Classes = MakeTable(kTerminalVt100);
constexpr ClassTable kTtyClasses = MakeTable(kTerminalTty);

const ClassTable& ClassesFor(const Session* s) {
    switch (s->terminalSettings.terminalType) {
    case kTerminalVt100: return kVt100Classes;
    case kTerminalTty: return kTtyClasses;
    default: return kAnsiClasses;
    }
}

// Printable bytes in the ground state go to the buffer as one run.
int WritePrintableRun(Session* s, const ClassTable& classes, const uint8_t* data, int length) {
    uint8_t run[256];
    int n = 0;
    while (n < length && n < int(sizeof run) && classes[data[n]] == ByteClass::Printable) {
        run[n] = TranslateCharset(s, data[n]);
        ++n;
    }
    WriteCharacters(s, run, n);
    return n;
}

void InterpretByte(Session* s, ByteClass kind, uint8_t byte) {
    switch (kind) {
    case ByteClass::Control: ExecuteControl(s, byte); break;
    case ByteClass::Escape: StartEscape(s); break;
    case ByteClass::Cancel:
        if (s->inEscape)
            CancelEscape(s);
        else if (!IsVt100Mode(s))
            WriteCharacters(s, &byte, 1);
        break;
    case ByteClass::Dropped: break;
    case ByteClass::Printable:
        // Only reached inside a sequence; ANSI's C0 pictographs have no place there.
        if (byte >= 32) CollectEscapeByte(s, byte);
        break;
    }
}

// After each interpreted step the paint position follows the cursor.
void TrackPaintPosition(Session* s) { SyncViewMetrics(s, ViewSync::Update); }

// Each byte: the control filter of the terminal type, then the character set and the
// buffer for printable runs, the collector inside sequences, the controls' own actions.
void InterpretBytes(Session* s, const uint8_t* data, int length) {
    const ClassTable& classes = ClassesFor(s);
    int i = 0;
    while (i < length) {
        const uint8_t byte = data[i];
        const ByteClass kind = classes[byte];
        if (kind == ByteClass::Printable && !s->inEscape) {
            i += WritePrintableRun(s, classes, data + i, length - i);
        } else {
            InterpretByte(s, kind, byte);
            ++i;
        }
        if (!s->inEscape) TrackPaintPosition(s);
    }
}

} // namespace

int16_t PROCESSDATA(Session* s, const uint8_t* data, int length) {
    if (!s->screenBufferMemory || !data || length <= 0) return 0;
    const int16_t caret = SuspendCaret(s);
    BeginTerminalOutput(s);
    InterpretBytes(s, data, length);
    EndTerminalOutput(s);
    ResumeCaret(s, caret);
    return 0;
}
