#pragma once
// The "Modem..." dialog: the modem chosen from the database, tone or pulse dialing, the
// speaker volume, the dialing prefix, the user's initialisation string and the transmit
// delay, on a working copy that reaches the Session only after OK.

#include "common/session.h"

#include <cstdint>

constexpr unsigned kModemDialog = 2290;

// 1 after OK (modemSettings, modemXmitDelay and modemReserved then hold the choices), 0 after Cancel.
int16_t ModemDialog(Session* s);
