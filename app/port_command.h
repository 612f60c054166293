#pragma once
// The Port... command: the port settings edited in their dialog and put to use.

#include "common/session.h"

void PortCommand(Session* s);
