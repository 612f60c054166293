#include "app/online_loop.h"

#include "app/bar_texts.h"
#include "app/command_numbers.h"
#include "app/key_translation.h"
#include "app/log_commands.h"
#include "app/print_commands.h"
#include "app/tool_bar.h"
#include "app/transfer_command.h"
#include "comm/comm_op.h"
#include "comm/error_report.h"
#include "comm/lamps.h"
#include "comm/message_pump.h"
#include "comm/port_lines.h"
#include "comm/receive.h"
#include "kit/terminal/terminal_api.h"
#include "modem/reply_reader.h"
#include "platform/comm.h"
#include "platform/eventwait.h"
#include "platform/keyboard.h"
#include "platform/memory.h"
#include "platform/paint.h"
#include "platform/queue.h"
#include "platform/scroll_bars.h"
#include "platform/window.h"
#include "script/script_engine.h"
#include "transfer/zmodem/auto_download.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint16_t kTextRunning = 2507;
constexpr uint16_t kTextStopped = 2588;
constexpr int kScriptPane = 2;
constexpr uint8_t kLineFeed = 10;
constexpr uint8_t kCaret = '^';
constexpr int kIdleWaitMs = 40; // well inside the one-second tick
// Room for a step's characters, the line feed after a carriage return and a key sequence.
constexpr int kCollectBytes = kTypedPerStep + 1 + kLongestKeySequence + 6;

void ReportPending(Session* s) {
    ReportError(s, s->errorSeverity ? s->errorSeverity : int16_t(kSeverityShow), s->commStatus, s->commResult,
                plat::Hwnd::None, 0);
}

int16_t Append(Session* s, uint8_t* buffer, int16_t count, uint8_t c) {
    buffer[count++] = c;
    return TranslateTyped(s, buffer, count, c);
}

bool IsControlLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '['; }

// The function-key text from funcKeyPosition on: "^" and a letter (or "[") stand for one
// control character; any other "^" is itself.
int16_t TypeFunctionKey(Session* s, uint8_t* buffer, int16_t limit) {
    int16_t count = 0;
    const char* text = s->funcKeyText;
    while (count < limit) {
        const char c = text ? text[s->funcKeyPosition] : '\0';
        if (c == '\0' || s->abortRequested) {
            s->funcKeyActive = 0;
            return count;
        }
        uint8_t typed = uint8_t(c);
        ++s->funcKeyPosition;
        if (c == kCaret && IsControlLetter(text[s->funcKeyPosition])) {
            const char letter = text[s->funcKeyPosition++];
            typed = uint8_t((letter >= 'a' && letter <= 'z' ? letter - 32 : letter) - 64);
        }
        count = Append(s, buffer, count, typed);
    }
    return count;
}

// The pasted text from pastePosition on; VT100 receives its line ends as carriage returns only.
int16_t TypePaste(Session* s, uint8_t* buffer, int16_t limit) {
    int16_t count = 0;
    const auto* text = static_cast<const uint8_t*>(plat::globalLock(s->pasteSource));
    const bool skipLineFeeds = s->terminalSettings.terminalType == kTerminalVt100;
    while (count < limit) {
        while (skipLineFeeds && s->pastePosition < s->pasteLength && text[s->pastePosition] == kLineFeed)
            ++s->pastePosition;
        if (s->pastePosition >= s->pasteLength || s->abortRequested) {
            plat::globalUnlock(s->pasteSource);
            EndPaste(s);
            return count;
        }
        count = Append(s, buffer, count, text[s->pastePosition++]);
    }
    plat::globalUnlock(s->pasteSource);
    return count;
}

// A script's text, typed as if by the user; the text is let go once it has been sent.
int16_t TypeKeySource(Session* s, uint8_t* buffer, int16_t limit) {
    int16_t count = 0;
    while (count < limit) {
        const char c = s->keySource[s->keySourcePosition];
        if (c == '\0') {
            s->keySource = nullptr;
            s->keySourcePosition = 0;
            return count;
        }
        ++s->keySourcePosition;
        count = Append(s, buffer, count, uint8_t(c));
    }
    return count;
}

// The text sources in turn; -1 when none has anything.
int16_t TypeFromSources(Session* s, uint8_t* buffer, int16_t limit) {
    int16_t count = 0;
    if (s->funcKeyActive) count = TypeFunctionKey(s, buffer, limit);
    if (count == 0 && s->pasteSource != plat::HGlobal::None) count = TypePaste(s, buffer, limit);
    if (count == 0 && s->keySource) count = TypeKeySource(s, buffer, limit);
    return count > 0 ? count : -1;
}

bool TextSourceActive(const Session* s) {
    return s->funcKeyActive || s->pasteSource != plat::HGlobal::None || s->keySource;
}

// Writes what waits in unsentTyped as far as the port takes it; false when the port failed.
bool WriteUnsent(Session* s) {
    if (s->unsentTypedCount == 0) return true;
    const int16_t written = CommOp(OpWrite, s, s->unsentTyped, s->unsentTypedCount);
    if (written < 0) {
        s->unsentTypedCount = 0; // the port failed: what was typed is lost, and said so
        return false;
    }
    s->unsentTypedCount = int16_t(s->unsentTypedCount - written);
    std::memmove(s->unsentTyped, s->unsentTyped + written, size_t(s->unsentTypedCount));
    return true;
}

// Queues count characters behind what waits; answers how many found room.
int16_t QueueUnsent(Session* s, const uint8_t* buffer, int16_t count) {
    const int16_t room = int16_t(kUnsentTypedBytes - s->unsentTypedCount);
    const int16_t taken = std::min(room, count);
    std::memcpy(s->unsentTyped + s->unsentTypedCount, buffer, size_t(taken));
    s->unsentTypedCount = int16_t(s->unsentTypedCount + taken);
    return taken;
}

// Typing happens at the cursor: a view into the scroll-back returns to the screen first.
void ShowLiveView(Session* s) {
    if (s->viewOffset != s->viewBase) VKKEY(s, plat::vk::end);
}

// Typing brings the view back to the cursor's column.
void ShowFirstColumn(Session* s) {
    if (s->horzScrollPos == 0) return;
    s->horzScrollPos = 0;
    plat::setScrollPos(s->terminalWindow, plat::ScrollBar::Horizontal, 0, true);
    const plat::Rect text = s->textRect.rect();
    plat::invalidateRect(s->terminalWindow, &text, true);
}

// Nothing was typed and nothing arrived: sleep until the port, the keyboard or the desktop
// has something (a queued message ends the wait at once), so an idle session costs nothing.
void WaitWhileIdle(const Session* s) {
    if (TextSourceActive(s) || s->unsentTypedCount > 0) return;
    plat::Message next;
    if (!plat::peekMessage(next, plat::PeekMode::NoRemove)) plat::waitForToolkitEvents(kIdleWaitMs);
}

void MarkBufferHasData(Session* s) {
    if (s->bufferHasData) return;
    s->bufferHasData = 1;
    RefreshToolButton(s, cmd::clear);
    RefreshToolButton(s, cmd::print);
}

// A script set aside while a session command had the port goes on in this loop.
void ResumeParkedScript(Session* s) {
    if (ScriptRun(kScriptResume, s, 0, nullptr) != 0) return;
    s->scriptActive = 1;
    s->scriptStopRequested = 0;
    ShowPaneString(s, kScriptPane, kTextRunning);
}

void StartScript(Session* s) {
    s->scriptStarting = 0;
    if (ScriptRun(kScriptStart, s, 0, s->pendingScript) < 0) {
        s->scriptActive = 0;
        ResumeParkedScript(s);
    } else {
        ShowPaneString(s, kScriptPane, kTextRunning);
    }
}

void StopScript(Session* s) {
    ScriptRun(kScriptStop, s, 0, s->pendingScript);
    s->scriptActive = 0;
    s->scriptStarting = 0;
    ShowPaneString(s, kScriptPane, kTextStopped);
    if (!s->exitRequested) ResumeParkedScript(s); // the logon script of a call a script made has ended
}

// A pass while a script runs: the script's step in place of the typing, then what arrived
// is shown (and seen by the script's waits) and the windows get their message. Only a
// script that waits lets the pass sleep.
// The carrier of a session command's call is gone: the call's online loop ends. A logon
// script ends with it; the script that made the call is set aside and goes on in local mode.
bool CallDropped(Session* s) {
    if (!s->online || s->activeSessionCommand == 0) return false;
    if (PollCommEvent(kPollEvents, s, kCarrierChange) == 0 && !CarrierMissing(s)) return false;
    ShowStatusString(s, uint16_t(kCodeCarrierLostInWait));
    s->online = 0;
    ScriptRun(kScriptCallEnded, s, 0, nullptr);
    s->scriptActive = s->scriptStarting = s->scriptStopRequested = 0;
    return true;
}

void ScriptPass(Session* s) {
    if (CallDropped(s)) return;
    const int16_t result = ScriptRun(kScriptStep, s, 0, s->pendingScript);
    if (result == kScriptFinished) {
        s->scriptStopRequested = 1;
        return;
    }
    if (result == kScriptParked) { // a session command takes the port: this loop ends
        s->scriptActive = 0;
        return;
    }
    s->receivedCount = 0;
    if (s->online) ReceiveAndDisplay(s);
    PumpMessage(s, StandardWaitFilter, 0);
    if (result == kScriptWaiting && s->receivedCount <= 0) WaitWhileIdle(s);
}

} // namespace

int16_t RunOnline(Session* s) {
    if (s->pendingScript[0])
        s->scriptActive = s->scriptStarting = 1;
    else if (!s->scriptActive)
        ResumeParkedScript(s);
    while (s->online || s->scriptActive) {
        if (s->exitRequested && s->scriptActive) s->scriptStopRequested = 1; // the program is ending
        if (!s->scriptActive)
            OnlineStep(s);
        else if (s->scriptStarting)
            StartScript(s);
        else if (s->scriptStopRequested)
            StopScript(s);
        else
            ScriptPass(s);
    }
    return 0;
}

int16_t OnlineStep(Session* s) {
    if (!s->online) {
        PumpMessage(s, StandardWaitFilter, 0);
        return 0;
    }
    // A session command's call may have dropped before the watch began; local mode has no call.
    const bool carrierLost =
        PollCommEvent(kPollEvents, s, kCarrierChange) != 0 || (s->activeSessionCommand != 0 && CarrierMissing(s));
    if (carrierLost && s->online) {
        ShowStatusString(s, uint16_t(kCodeCarrierLostInWait));
        s->online = 0;
    }
    ServePendingPrint(s);
    if (!WriteUnsent(s)) ReportPending(s);
    uint8_t buffer[kCollectBytes];
    // Text sources wait while the port is still taking earlier characters.
    const int16_t limit = s->unsentTypedCount > 0 ? 0 : kTypedPerStep;
    const int16_t n = ReadKeys(s, buffer, limit);
    if (n > 0) {
        ScriptRecord(kRecordTyped, s, buffer, n);
        CLEANUPRECTQ(s);
        ShowFirstColumn(s);
        ShowLiveView(s);
        SendTyped(s, buffer, n);
        // More of a text is to go at once: the next pump must not sleep before it does.
        if (TextSourceActive(s) && s->unsentTypedCount == 0) plat::noteDataMoved();
    } else {
        ReceiveAndDisplay(s);
        if (s->receivedCount <= 0) WaitWhileIdle(s);
    }
    if (s->pendingTransfer) RunTransferCommand(s, s->pendingTransfer);
    s->abortRequested = 0; // an Escape has done its work: it stopped a paste or a key text
    return 0;
}

int16_t ReadKeys(Session* s, uint8_t* buffer, int16_t limit) {
    const int16_t r = PumpMessage(s, OnlineFilter, 0);
    if (r == 0) return limit > 0 ? TypeFromSources(s, buffer, limit) : -1;
    if (r > kKeyCodeBase) {
        const int16_t length = KeySequence(s, r, buffer);
        return length > 0 ? length : -1;
    }
    if (r < 0 || r > 255) return -1; // the wait was cancelled (a quit)
    return Append(s, buffer, 0, uint8_t(r));
}

int16_t SendTyped(Session* s, const uint8_t* buffer, int16_t count) {
    SetLamp(s, Lamp::SD, true);
    const int16_t queued = QueueUnsent(s, buffer, count);
    const bool sent = WriteUnsent(s);
    SetLamp(s, Lamp::SD, false);
    if (!sent || queued < count) {
        if (sent) { // no room even behind the waiting characters: the far side takes nothing
            s->commStatus = kClassCommError;
            s->commResult = int16_t(plat::ce::txFull);
        }
        ReportPending(s);
        return 0;
    }
    LocalEcho(s, buffer, count);
    ReceiveAndDisplay(s);
    return 1;
}

void LocalEcho(Session* s, const uint8_t* buffer, int16_t count) {
    if (!s->terminalSettings.localEcho) return;
    if (!s->bufferHasData) MarkBufferHasData(s);
    LogRawData(s, buffer, count);
    PROCESSDATA(s, buffer, count);
    SCROLLSUPPORT(kUpdateThumb, s, 0, 0);
}

int16_t ReceiveAndDisplay(Session* s) {
    // What the modem conversation read behind its CONNECT is the call's first data.
    if (const int16_t held = TakeLookAhead(s->workBuffer, kReceivePerStep); held > 0)
        s->receivedCount = held;
    else if (ReceiveWithTimeout(s, s->workBuffer, kReceivePerStep, 0, kLookOnce) < 0)
        ReportPending(s);
    if (s->receivedCount <= 0) { // the flood, if any, is over: what was left for the next frame is drawn now
        FLUSHDISPLAY(s);
        return 0;
    }
    // A ZMODEM sender's request starts a receive; what came before it is shown first. A
    // running script owns the line and its transfers, so it is left to the script.
    ZmodemStart zmodem;
    zmodem.displayBytes = s->receivedCount;
    if (!s->scriptActive) zmodem = DetectZmodemStart(s, s->workBuffer, s->receivedCount);
    const int16_t n = int16_t(zmodem.displayBytes);
    ScriptRecord(kRecordReceived, s, s->workBuffer, n);
    ScriptReceived(s, s->workBuffer, n);
    CLEANUPRECTQ(s);
    if (!s->bufferHasData) MarkBufferHasData(s);
    LogRawData(s, s->workBuffer, n);
    SetLamp(s, Lamp::RD, true);
    // With more already waiting the terminal may leave this block's drawing to the next frame.
    s->outputContinues = int16_t(WaitingToReceive(s) > 0);
    PROCESSDISPLAY(s, s->workBuffer, n);
    s->outputContinues = 0;
    SetLamp(s, Lamp::RD, false);
    if (zmodem.found) StartAutoReceive(s);
    return 0;
}

void BeginOnline(Session* s) {
    INITTERMINALMODE(s);
    plat::invalidateRect(s->terminalWindow, nullptr, true);
    SCREENUP(s);
    if (s->preferences.returnFromIconic) {
        plat::setClassIcon(s->mainWindow, s->sessionIcon);
        if (plat::isIconic(s->mainWindow)) plat::invalidateRect(s->mainWindow, nullptr, true);
    }
}

void EndOnline(Session* s) {
    EndPaste(s);
    s->funcKeyActive = 0;
    s->unsentTypedCount = 0; // the session is over: nothing more goes to its far side
}

void EndPaste(Session* s) {
    if (s->pasteSource == plat::HGlobal::None) return;
    plat::globalFree(s->pasteSource);
    s->pasteSource = plat::HGlobal::None;
    s->pastePosition = 0;
    s->pasteLength = 0;
    ShowStatusText(s, "");
}
