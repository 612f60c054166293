#pragma once
// Broken internal structure of the terminal's stores: reported with its number, once.

#include "common/session.h"

#include <cstdint>

void ReportInternalError(Session* s, int16_t code);
