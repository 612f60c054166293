#pragma once
// The checked button of a radio group, as the dialogs read it back.

#include "platform/types.h"

#include <cstdint>

// The index of the checked button among the ids first..last (ids that do not exist count
// too), or the number of ids when none is checked.
int16_t CheckedRadioIndex(plat::Hwnd dialog, unsigned first, unsigned last);
