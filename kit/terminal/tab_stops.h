#pragma once
// The tab stops: one flag per column, a stop at 9, 17, 25, ... by default. The host's own
// stops are kept until it changes them, the terminal is reset or the screen is re-created.

#include "common/session.h"

void ResetTabStops(Session* s);
void SetTabStop(Session* s, int column);
void ClearTabStop(Session* s, int column);
void ClearAllTabStops(Session* s);
// The next stop after column, or the right margin when none lies ahead.
int NextTabStop(const Session* s, int column, int rightMargin);
