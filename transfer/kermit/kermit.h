#pragma once
// Kermit on the state-machine engine: one handler for the send and the receive table.

#include "comm/engine/engine.h"
#include "common/records/kermit_options.h"
#include "common/session.h"

#include <cstdint>

// The state handler of the Kermit tables.
int16_t KermitStep(Session* s);

// The table for a direction (1546 send, 1547 receive).
const StateRow* KermitTableFor(int16_t direction);

// Fills the working sets and the two "want" flags from the options, as they are after
// the configuration is read or the options change.
void DeriveKermitSets(KermitOptions& options);
