#pragma once
// Broken internal structure of the terminal's stores (internal_error:: numbers): reported
// with its number, once.

#include "kit/terminal/terminal_api.h"

#include <cstdint>

void ReportInternalError(Session* s, int16_t code);
