#pragma once
// The main window's bars: made in their stacking order around the terminal window, filled
// with their panes, tools and keys, and shown as the stored "Windows" value says.

#include "common/session.h"
#include "platform/types.h"

// Creates the status bar, information bar, tool bar, terminal window, lights bar and
// function-key bar; false when one cannot be made.
bool CreateChildWindows(plat::Hwnd hwnd, Session* s);
// Shows or hides each bar by barsShown.
void ShowBarsAsStored(Session* s);
