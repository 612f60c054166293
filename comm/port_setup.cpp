/*
 * Turns PortSettings into the setup text for the information bar and into the fields of the
 * Session's device control block. ApplyPortSettings fills the block, lets SetFlowControl add the
 * flow bits and then hands it over through CommOp. The block is changed in place, so fields and
 * flag bits not written here keep their earlier values.
 */
#include "comm/port_setup.h"

#include "comm/comm_op.h"
#include "comm/error_report.h"
#include "comm/speed_table.h"
#include "common/program_messages.h"
#include "platform/comm.h"
#include "platform/messages.h"
#include "platform/queue.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr uint8_t kXon = 0x11;
constexpr uint8_t kXoff = 0x13;
constexpr unsigned kSetupPane = 1;

// Words lie in the block low byte first: 0xFF18 is stored as 0x18, 0xFF.
uint16_t readWord(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
void writeWord(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

} // namespace

void FormatPortSetup(const Session*, char* text, const PortSettings* settings) {
    // A code outside the table is shown as row 0 (300), an unknown parity as N.
    const int16_t code = settings->SpeedCode >= 0 && settings->SpeedCode < kSpeedRows ? settings->SpeedCode : 0;
    const char parity = settings->parity >= 0 && settings->parity <= 4 ? "NOEMS"[settings->parity] : 'N';
    char full[64];
    // Index 0, speed code 6, parity 0, data code 2 and stop code 0 give COM1:19200,N,8,1.
    std::snprintf(full, sizeof full, "COM%d:%lu,%c,%d,%d", settings->portIndex + 1,
                  static_cast<unsigned long>(kSpeedTable[code].bitsPerSecond), parity, settings->dataBits + 6,
                  settings->stopBits + 1);
    // The limit is the size of portSetupText whatever buffer is passed, so text must have at least
    // that room.
    const size_t length = std::min(std::strlen(full), sizeof(Session::portSetupText) - 1);
    std::memcpy(text, full, length);
    text[length] = '\0';
}

void ShowPortSettings(Session* s) {
    FormatPortSetup(s, s->portSetupText, &s->portSettings);
    if (s->infoBar == plat::Hwnd::None) return;
    plat::sendMessage(s->infoBar, um::clearPane, kSetupPane, 0);
    plat::sendMessage(s->infoBar, um::showText, kSetupPane, plat::LParam(s->portSetupText));
}

void SetFlowControl(Session* s) {
    using namespace plat::dcbFlag;
    uint8_t* block = s->portSettingsBlock;
    uint16_t flags = readWord(block + plat::dcb::flags);
    // All flow bits are cleared first, since otherwise a change from RTS/CTS to Xon/Xoff would
    // leave both active. No case sets inX again.
    flags &= uint16_t(~(outDsrFlow | dtrFlow | outCtsFlow | rtsFlow | rtsDisable | dtrDisable | outX | inX));
    block[plat::dcb::xonChar] = kXon;
    block[plat::dcb::xoffChar] = kXoff;
    switch (s->portSettings.FlowControl) {
    case 1: flags |= outDsrFlow | dtrFlow; break; // DTR/DSR
    case 2: flags |= outCtsFlow | rtsFlow; break; // RTS/CTS
    case 3: flags |= outX; break; // Xon/Xoff: the remote's XOFF stops our output
    default: break;
    }
    writeWord(block + plat::dcb::flags, flags);
}

int16_t ApplyPortSettings(Session* s) {
    const PortSettings& p = s->portSettings;
    uint8_t* block = s->portSettingsBlock;
    block[plat::dcb::id] = uint8_t(p.portIndex);
    block[plat::dcb::stopBits] = uint8_t(p.stopBits);
    block[plat::dcb::byteSize] = uint8_t(p.dataBits + 6);
    if (p.parity >= 0 && p.parity <= 4) block[plat::dcb::parity] = uint8_t(p.parity);
    // Plain 0 allows a driver code where the Windows version takes one, and -1 means the record's
    // own SpeedCode.
    const uint16_t speed = BaudValue(s, &p, 0, -1);
    writeWord(block + plat::dcb::baudRate, speed);
    writeWord(block + plat::dcb::flags, uint16_t(readWord(block + plat::dcb::flags) | plat::dcbFlag::binary));
    // Only the last row on an older driver gives 0. The block has its new speed and format by
    // then, but nothing has been applied.
    if (speed == 0) return ReportError(s, kSeverityGiveUp, kClassSetting, kTextUnsupportedBaud, plat::Hwnd::None, 0);
    SetFlowControl(s);
    return CommOp(OpApply, s, nullptr, 0);
}
