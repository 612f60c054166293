#include "app/typing_commands.h"

#include "app/bar_texts.h"
#include "app/online_loop.h"
#include "comm/comm_op.h"
#include "comm/message_pump.h"
#include "platform/clipboard.h"
#include "platform/memory.h"
#include "platform/system.h"

#include <cstring>

namespace {

constexpr uint16_t kTextPressEscape = 2582;
constexpr uint32_t kMsPerSecond = 1000;

bool g_breakInProgress = false;

// The clipboard's text up to its first NUL, copied into a new block; None when there is none.
plat::HGlobal CopyClipboardText(plat::Hwnd owner, uint32_t& length) {
    if (!plat::openClipboard(owner)) return plat::HGlobal::None;
    plat::HGlobal copy = plat::HGlobal::None;
    if (plat::HGlobal text = plat::getClipboardData(plat::cf::text); text != plat::HGlobal::None) {
        const auto* source = static_cast<const char*>(plat::globalLock(text));
        length = uint32_t(strnlen(source, plat::globalSize(text)));
        copy = plat::globalAlloc(plat::gmem::moveable, length + 1);
        if (copy != plat::HGlobal::None) {
            auto* target = static_cast<char*>(plat::globalLock(copy));
            std::memcpy(target, source, length);
            target[length] = '\0';
            plat::globalUnlock(copy);
        }
        plat::globalUnlock(text);
    }
    plat::closeClipboard();
    return copy;
}

} // namespace

void PasteClipboard(Session* s) {
    EndPaste(s); // a paste still running gives way to the new one
    uint32_t length = 0;
    const plat::HGlobal text = CopyClipboardText(s->mainWindow, length);
    if (text == plat::HGlobal::None) return;
    s->pasteSource = text;
    s->pasteLength = length;
    s->pastePosition = 0;
    s->inEscape = 0;
    s->abortRequested = 0;
    ShowStatusString(s, kTextPressEscape);
}

// The break is timed by the clock, not by the one-second countdown, which belongs to the
// wait of whatever conversation the break interrupts.
void TransmitBreak(Session* s) {
    if (g_breakInProgress) return;
    g_breakInProgress = true;
    CommOp(OpBreakOn, s, nullptr, 0);
    const uint32_t start = plat::tickCount();
    const uint32_t length = uint32_t(s->preferences.breakSeconds) * kMsPerSecond;
    while (plat::tickCount() - start < length)
        if (PumpMessage(s, StandardWaitFilter, 0) != 0) break;
    CommOp(OpBreakOff, s, nullptr, 0);
    g_breakInProgress = false;
}
