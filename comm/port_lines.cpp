/*
 * Reads the modem-status lines from a status byte in memory and keeps the Session's carrier state
 * and lamps in step with them. CarrierType selects the source: at 0 the carrier comes from port
 * events and SetCarrierPresent, otherwise from the carrier-detect line. carrierPresent records the
 * state, while carrierWatch, 255 when on, decides whether carrier events reach the caller of
 * PollCommEvent. SuperviseCarrier has to be called regularly, as it counts down the start of the
 * watch and refreshes the lamps.
 */
#include "comm/port_lines.h"

#include "comm/comm_op.h"
#include "comm/lamps.h"
#include "platform/comm.h"

namespace {

// Without a status byte every line reads as off.
int16_t lineOn(const Session* s, uint8_t bit) {
    return s->modemStatusPointer && (*s->modemStatusPointer & bit) ? 1 : 0;
}

constexpr int16_t kWatching = 255;

} // namespace

int16_t IsCtsOn(const Session* s) { return lineOn(s, plat::ms::cts); }
int16_t IsDsrOn(const Session* s) { return lineOn(s, plat::ms::dsr); }
int16_t IsRingOn(const Session* s) { return lineOn(s, plat::ms::ring); }
int16_t IsCarrierOn(const Session* s) { return lineOn(s, plat::ms::rlsd); }

uint16_t PollCommEvent(int16_t kind, Session* s, uint16_t mask) {
    if (kind == kArmEvents) {
        CommOp(OpArmEvents, s, nullptr, int16_t(mask));
        return s->eventWordPointer ? uint16_t(*s->eventWordPointer & mask) : 0;
    }
    if (kind != kPollEvents) return 0;
    // Only the loss is reported, with 1; a carrier that appears is recorded silently. A mask with
    // further bits takes the event path below instead.
    if (s->CarrierType != 0 && mask == kCarrierChange) { // the carrier follows the carrier-detect line
        if (s->carrierPresent && !IsCarrierOn(s)) {
            s->carrierPresent = 0;
            return 1;
        }
        if (!s->carrierPresent && IsCarrierOn(s)) s->carrierPresent = 1;
        return 0;
    }
    CommOp(OpReadEvents, s, nullptr, int16_t(mask));
    uint16_t events = s->commEvents;
    // Recorded before the filter below, so a carrier change that is not watched still updates
    // carrierPresent although the caller is not told.
    if (events & kCarrierChange) s->carrierPresent = 1;
    if (s->carrierWatch != kWatching) events &= uint16_t(~kCarrierChange);
    return uint16_t(events & mask);
}

bool CarrierMissing(const Session* s) {
    return s->carrierWatch == kWatching && s->portSettings.carrierDetect && !IsCarrierOn(s);
}

void SetCarrierPresent(Session* s, int16_t value) {
    if (s->CarrierType != 0) return;
    s->carrierPresent = value;
    SetLamp(s, Lamp::CD, value != 0);
}

void SetCarrierWatch(Session* s, int16_t value) {
    if (s->CarrierType == 0) s->carrierWatch = value;
}

// The lamps of the lines themselves: the ring indicator, CTS, and our own DTR and RTS. The
// bar draws a lamp only when it changes, so a quiet line costs no drawing.
void ShowLineLamps(Session* s) {
    // With the port closed DTR and RTS count as off, while RI and CTS still come from the status
    // byte.
    const bool open = s->commId >= 0;
    if (open) plat::getCommEventMask(s->commId, 0); // the status byte as the line stands now
    const uint8_t outputs = open ? plat::getCommOutputLines(s->commId) : 0;
    SetLamp(s, Lamp::RI, IsRingOn(s) != 0);
    SetLamp(s, Lamp::CS, IsCtsOn(s) != 0);
    SetLamp(s, Lamp::TR, (outputs & plat::ol::dtr) != 0);
    SetLamp(s, Lamp::RS, (outputs & plat::ol::rts) != 0);
}

void SuperviseCarrier(Session* s) {
    const bool lights = s->lightsBar != plat::Hwnd::None;
    if (s->CarrierType == 0) { // the carrier as the modem's words report it
        // The watch starts on the call that finds 1 left: a delay of 3 goes to 2, then 1, and the
        // third call turns the watch on and leaves 0. The count stands still while carrierDetect
        // is off.
        if (s->carrierWatchDelay != 0 && s->portSettings.carrierDetect) {
            if (s->carrierWatchDelay == 1) s->carrierWatch = kWatching;
            --s->carrierWatchDelay;
        }
    } else if (IsCarrierOn(s) && s->portSettings.carrierDetect) {
        // The lamp is set only on a change, judged by the old carrierWatch, so this test must
        // precede the assignment.
        if (lights && s->carrierWatch == 0) SetLamp(s, Lamp::CD, true);
        s->carrierWatch = kWatching;
    } else {
        if (lights && s->carrierWatch != 0) SetLamp(s, Lamp::CD, false);
        s->carrierWatch = 0;
    }
    // dsrLightOn is set only if there is a bar to light, so a bar that appears later gets its lamp
    // on the next call. Clearing does not depend on the bar.
    if (IsDsrOn(s) && s->dsrLightOn == 0 && lights) {
        SetLamp(s, Lamp::MR, true);
        s->dsrLightOn = 1;
    } else if (!IsDsrOn(s) && s->dsrLightOn == 1) {
        SetLamp(s, Lamp::MR, false);
        s->dsrLightOn = 0;
    }
    if (lights) ShowLineLamps(s);
}
