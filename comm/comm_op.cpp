/*
 * Puts every operation on the serial port through one entry point, CommOp, which picks a helper or
 * a driver call by number. The outcome is left in the Session: commStatus holds the class of
 * failure, or 0, and commResult the driver's detail. Opening fills in the port id and the pointers
 * to the event word and modem status; closing takes them away again. The helpers also keep the
 * lamps and the port trace in step with the port.
 */
#include "comm/comm_op.h"

#include "comm/lamps.h"
#include "comm/pacing.h"
#include "comm/port_trace.h"
#include "comm/speed_table.h"
#include "platform/comm.h"

#include <cstdio>
#include <cstring>

namespace {

// Low byte first, whatever the host's order: 0x80, 0x25 reads as 0x2580, which is 9600.
uint16_t readWord(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
void writeWord(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

// Asks the driver why the write failed and keeps its answer, with the status block it fills, for
// the caller.
void recordWriteError(Session* s) {
    s->commResult = int16_t(plat::getCommError(s->commId, s->commStatusBlock));
    s->commStatus = kCommFailed;
}

void openPort(Session* s) {
    // Only 0 to 3 are accepted, giving COM1 to COM4.
    if (s->portSettings.portIndex < 0 || s->portSettings.portIndex > 3) { // no such port: as the driver says
        s->portName[0] = '\0';
        s->commStatus = kOpenFailed;
        s->commResult = plat::ie::badId;
        s->commId = -1;
        return;
    }
    std::snprintf(s->portName, sizeof s->portName, "COM%d", s->portSettings.portIndex + 1);
    const int16_t id = plat::openComm(s->portName, s->inQueueSize, s->outQueueSize);
    // A negative id is the driver's error code, so it goes to commResult while commId is set to
    // mean closed.
    if (id < 0) {
        s->commStatus = kOpenFailed;
        s->commResult = id;
        s->commId = -1;
        return;
    }
    s->commId = id;
    // The trace names the port opened: a data record of the open operation.
    TracePortEvent(s, TraceEvent::Data, int16_t(std::strlen(s->portName)), reinterpret_cast<uint8_t*>(s->portName));
    SetLamp(s, Lamp::TR, true);
    // Called with no events chosen, for the pointer it returns; the modem status byte is found at
    // a fixed offset from it.
    s->eventWordPointer = plat::setCommEventMask(id, 0);
    s->modemStatusPointer = reinterpret_cast<uint8_t*>(s->eventWordPointer) + plat::kModemStatusOffset;
}

// Works on the control block already in the Session, so OpBuild or the caller must have filled it
// first.
void applyBlock(Session* s) {
    uint8_t* block = s->portSettingsBlock;
    uint32_t speed = SpeedOfBlockValue(readWord(block + plat::dcb::baudRate));
    // Both limits are a fiftieth of the speed, capped at 57600: 9600 gives 192, and 57600 or more
    // gives 1152. They must be in the block before it goes to the driver.
    const uint16_t limit = uint16_t((speed < 57600 ? speed : 57600) / 50);
    writeWord(block + plat::dcb::xonLimit, limit);
    writeWord(block + plat::dcb::xoffLimit, limit);
    plat::setCommState(block);
    TracePortEvent(s, TraceEvent::Settings, 0, nullptr);
    SetLamp(s, Lamp::HS, speed > 1200);
}

void closePort(Session* s) {
    // Cleared even when no port is open, so no stale pointer outlives this call.
    s->modemStatusPointer = nullptr;
    if (s->commId == -1) return;
    plat::flushComm(s->commId, 0);
    plat::flushComm(s->commId, 1);
    // The lines can only be dropped while the port is still open, so this comes before the close.
    if (s->preferences.CloseDTR) {
        plat::escapeCommFunction(s->commId, plat::escape::clrDtr);
        plat::escapeCommFunction(s->commId, plat::escape::clrRts);
    }
    // On failure commId and the port name stay, so the port still counts as open and a close can
    // be tried again.
    if (plat::closeComm(s->commId) != 0) {
        s->commResult = 1;
        s->commStatus = kCommFailed;
        return;
    }
    s->commId = -1;
    s->portName[0] = '\0';
    TracePortEvent(s, TraceEvent::Data, 0, nullptr); // the close, as an empty record
    s->eventWordPointer = nullptr; // it pointed into the closed port
    SetLamp(s, Lamp::TR, false);
    SetLamp(s, Lamp::HS, false);
}

// Writes a block, or one character at a time with the pacing delay between them.
int16_t writeBlock(Session* s, const uint8_t* buffer, int16_t count) {
    int16_t written = 0;
    // A single character needs no gap after it, so it takes the direct path even when a delay is
    // set.
    if (s->transmitDelay > 0 && count > 1) {
        for (int16_t i = 0; i < count; ++i) {
            SetLamp(s, Lamp::SD, true);
            written = plat::writeComm(s->commId, buffer + i, 1);
            if (written < 0) {
                recordWriteError(s);
                break;
            }
            SetLamp(s, Lamp::SD, false);
            PacingDelay(s, s->transmitDelay, s->pacingLoopsPerUnit);
            // Looked at after each character, so an abort ends a long paced block early, but the
            // first character has gone out by then.
            if (s->abortRequested == 1) break;
        }
    } else {
        written = plat::writeComm(s->commId, buffer, count);
        if (written < 0)
            recordWriteError(s);
        else
            TracePortEvent(s, TraceEvent::Data, written, buffer); // what the queue took
    }
    // A failure code takes the place of the count. This relies on CommOp having set commStatus to
    // 0 before the call.
    return s->commStatus != 0 ? s->commStatus : written;
}

} // namespace

// What count means depends on the operation: a length for reads and block writes, an event mask,
// an escape function or a queue number. Operations without a result of their own return 0 on
// success.
int16_t CommOp(int16_t operation, Session* s, uint8_t* buffer, int16_t count) {
    s->commStatus = 0;
    s->lastCommOp = operation;
    int16_t result = 0;
    switch (operation) {
    case OpOpen: openPort(s); break;
    case OpBuild: // the setup text as a control block
        s->commResult = plat::buildCommDcb(s->portSetupText, s->portSettingsBlock);
        if (s->commResult != 0) s->commStatus = kBuildFailed;
        break;
    case OpApply: applyBlock(s); break;
    case OpClose: closePort(s); break;
    case OpWriteOne:
        // Fewer than one character taken is a failure, so a full queue that accepts nothing is
        // reported too.
        if (plat::writeComm(s->commId, buffer, 1) < 1)
            recordWriteError(s);
        else
            TracePortEvent(s, TraceEvent::Data, 1, buffer);
        break;
    case OpWrite: result = writeBlock(s, buffer, count); break;
    case OpRead:
        s->commResult = plat::readComm(s->commId, buffer, count);
        // Reading nothing also gives kCommFailed, so callers have to look at commResult to tell 0
        // from an error. On success the count is there as well, and CommOp itself returns 0.
        if (s->commResult <= 0)
            s->commStatus = kCommFailed;
        else
            TracePortEvent(s, TraceEvent::Data, s->commResult, buffer);
        break;
    case OpArmEvents:
        s->eventWordPointer = plat::setCommEventMask(s->commId, uint16_t(count));
        s->modemStatusPointer =
            s->eventWordPointer ? reinterpret_cast<uint8_t*>(s->eventWordPointer) + plat::kModemStatusOffset : nullptr;
        break;
    case OpReadEvents: s->commEvents = plat::getCommEventMask(s->commId, uint16_t(count)); break;
    case OpErrors:
        // This call reports errors already pending in the driver; a nonzero code marks the
        // operation as failed.
        s->commResult = int16_t(plat::getCommError(s->commId, s->commStatusBlock));
        if (s->commResult != 0) s->commStatus = kCommFailed;
        break;
    case OpEscape: result = int16_t(plat::escapeCommFunction(s->commId, count)); break;
    case OpSendChar:
        if (plat::transmitCommChar(s->commId, buffer[0]) < 1)
            recordWriteError(s);
        else
            TracePortEvent(s, TraceEvent::Data, 1, buffer);
        break;
    case OpFlush: plat::flushComm(s->commId, count); break;
    case OpBreakOn: result = plat::setCommBreak(s->commId); break;
    case OpBreakOff: result = plat::clearCommBreak(s->commId); break;
    default: s->commStatus = kImpossibleOp; break;
    }
    // The status wins over the result, so a failure is not mistaken for a count.
    return s->commStatus != 0 ? s->commStatus : result;
}
