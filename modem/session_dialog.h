#pragma once
// The "Session..." dialog: the title, number, logon script and protocol of the current entry,
// edited in place; the directory file is only read, to refuse a title another record holds.

#include "common/session.h"

#include <cstdint>

constexpr unsigned kSessionDialog = 2230;

// 1 after OK (currentEntry then holds the fields), 0 after Cancel.
int16_t SessionDialog(Session* s);
