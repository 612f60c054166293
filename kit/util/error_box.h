#pragma once
// The error box: a field-check or failure message shown in the library's dialog 750.

#include "common/kit_api.h"
#include "platform/types.h"

#include <cstdint>

// Runs the error dialog with string stringNumber of instance as its text. Answers 1.
OSTRAKIT_API int16_t ERRORBOX(plat::Hwnd owner, plat::HInstance instance, uint16_t stringNumber);
// The error dialog's procedure: centred on the screen; "Ok" ends it with 1, Esc with 0.
OSTRAKIT_API plat::LResult ERRORDLG(plat::Hwnd dialog, uint16_t message, plat::WParam wParam, plat::LParam lParam);

// Control 500 of the error dialog holds the message.
inline constexpr unsigned kErrorDialogText = 500;
