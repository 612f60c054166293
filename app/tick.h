#pragma once
// The one-second tick of the main window: the clock in the information bar, the clocks of a
// transfer, carrier supervision and the countdowns every timed wait relies on.

#include "common/session.h"

void Tick(Session* s);
