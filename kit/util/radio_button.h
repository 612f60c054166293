#pragma once
// Which button of a radio group is checked.

#include "common/kit_api.h"
#include "platform/types.h"

#include <cstdint>

// Position of the first checked button among controls first..last; the number of buttons
// when none is checked.
OSTRAKIT_API int16_t GETRADIOBUTTON(plat::Hwnd dialog, unsigned first, unsigned last);
