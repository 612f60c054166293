#pragma once
// The modem-status lines, the port's events with carrier tracking, and the carrier
// supervision of the one-second tick.

#include "common/session.h"

#include <cstdint>

enum PollKind : int16_t { kPollEvents = 14, kArmEvents = 15 };

int16_t IsCtsOn(const Session* s);
int16_t IsDsrOn(const Session* s);
int16_t IsRingOn(const Session* s);
int16_t IsCarrierOn(const Session* s);

// Kind 15 arms the event mask and answers the events present; kind 14 reads and clears
// them, tracking the carrier. Other kinds answer 0.
uint16_t PollCommEvent(int16_t kind, Session* s, uint16_t mask);

// The carrier is watched but the carrier-detect line is already low: a call that dropped
// before the watch began, whose change event went by unwatched.
bool CarrierMissing(const Session* s);

void SetCarrierPresent(Session* s, int16_t value);
void SetCarrierWatch(Session* s, int16_t value);

// The carrier and DSR supervision of the main window's one-second tick; it also sets the
// lamps of the ring indicator, CTS and our own DTR and RTS as the port reports them.
void SuperviseCarrier(Session* s);
