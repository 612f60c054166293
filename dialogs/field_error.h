#pragma once
// A dialog field that failed its check: the message in the error box (with a beep when
// warning beeps are on), then the focus on the field with its text selected. The dialog
// stays open.

#include "common/session.h"
#include "platform/types.h"

#include <cstdint>

void FieldError(const Session* s, plat::Hwnd dialog, unsigned field, uint16_t message);
