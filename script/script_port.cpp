/*
 * Carries out the port and terminal side of script statements on the shared Session. For sending,
 * TypedForm prepares the text once and SendSome is then called again and again, with the caller
 * keeping the position between calls. Port texts are checked completely before any session setting
 * changes.
 */
#include "script/script_port.h"

#include "comm/comm_op.h"
#include "comm/port_setup.h"
#include "comm/speed_table.h"
#include "common/program_messages.h"
#include "kit/terminal/terminal_api.h"
#include "platform/messages.h"
#include "platform/queue.h"

#include <cstdio>
#include <cstring>

namespace {

// With a per-character delay the write paces itself, so a step sends less.
constexpr size_t kLargestWrite = 4096;
constexpr size_t kLargestPacedWrite = 16;

bool parsePortText(const std::string& text, PortSettings& settings) {
    int port = 0, dataBits = 0, stopBits = 0;
    unsigned long speed = 0;
    char parity = 0, end = 0;
    // The sixth conversion only catches trailing text: COM1:9600,N,8,1x converts six items and is
    // refused, as is a text with fewer than five.
    if (std::sscanf(text.c_str(), "COM%d:%lu,%c,%d,%d%c", &port, &speed, &parity, &dataBits, &stopBits, &end) != 5)
        return false;
    const char* parities = "NOEMS";
    // strchr also finds the terminating NUL of the list, hence the separate test for a parity of 0
    // below.
    const char* found = std::strchr(parities, parity);
    if (port < 1 || port > 4 || !found || parity == 0 || dataBits < 6 || dataBits > 8 || stopBits < 1 || stopBits > 2)
        return false;
    int16_t code = -1;
    for (int16_t i = 0; i < kSpeedRows; ++i)
        if (kSpeedTable[i].bitsPerSecond == speed && speed != 0) code = i;
    if (code < 0) return false;
    // The session counts from zero, with data bits from 6: COM2:9600,N,8,1 gives port index 1,
    // parity 0, data bits 2 and stop bits 0.
    settings.portIndex = int16_t(port - 1);
    settings.SpeedCode = code;
    settings.parity = int16_t(found - parities);
    settings.dataBits = int16_t(dataBits - 6);
    settings.stopBits = int16_t(stopBits - 1);
    return true;
}

} // namespace

std::string TypedForm(const Session* s, const std::string& text) {
    if (!s->terminalSettings.outboundCrLf) return text;
    std::string typed;
    for (char c : text) {
        typed += c;
        if (c == '\r') typed += '\n';
    }
    return typed;
}

ScriptError SendSome(Session* s, const std::string& text, size_t& sent) {
    if (s->commId == -1) return kNeedsConnection;
    // sent must not be beyond the end of text, or the unsigned subtraction wraps. Both limits fit
    // the int16_t count that CommOp takes.
    const size_t count = std::min(text.size() - sent, s->transmitDelay > 0 ? kLargestPacedWrite : kLargestWrite);
    auto* data = reinterpret_cast<uint8_t*>(const_cast<char*>(text.data() + sent));
    const int16_t written = CommOp(OpWrite, s, data, int16_t(count));
    if (written < 0 || s->commStatus != 0) return kNeedsConnection;
    if (s->terminalSettings.localEcho) DisplayText(s, text.substr(sent, size_t(written)));
    // The port may take less than was offered, even nothing; that is no failure, and the caller
    // tries again from the new position.
    sent += size_t(written);
    return kScriptOk;
}

void DisplayText(Session* s, const std::string& text) {
    if (text.empty()) return;
    if (!s->bufferHasData) {
        s->bufferHasData = 1;
        if (s->mainWindow != plat::Hwnd::None) plat::postMessage(s->mainWindow, um::bufferCleared, 0, 0);
    }
    PROCESSDISPLAY(s, reinterpret_cast<const uint8_t*>(text.data()), int(text.size()));
}

ScriptError SetPortFromText(Session* s, const std::string& text) {
    // Starting from a copy keeps the settings that the text does not mention.
    PortSettings wanted = s->portSettings;
    if (!parsePortText(text, wanted)) return kInvalidSetParameter;
    const int16_t port = wanted.portIndex;
    if (s->commId == -1) {
        s->portSettings = wanted;
        ShowPortSettings(s);
        return kScriptOk;
    }
    // The stored settings keep the current port index; a different port is passed to
    // OpenPortChecked as its argument.
    wanted.portIndex = s->portSettings.portIndex;
    s->portSettings = wanted;
    if (port != wanted.portIndex && OpenPortChecked(s, port) != 1) return kComPortOpenError;
    if (ApplyPortSettings(s) != 0) return kInvalidSetParameter;
    ShowPortSettings(s);
    return kScriptOk;
}
