#pragma once
// The mouse selection of the terminal window: a stream of cells in reading order from the
// point where the left button went down to the mouse, shown inverted.

#include "common/session.h"
#include "platform/types.h"

// Builds the selection from point a to point b into list (at most list->capacity rows,
// each clamped to the window) and updates selectedChars and hasSelection. Answers whether
// the selection runs upward over more than one row.
bool BuildSelection(Session* s, plat::Point a, plat::Point b, SelectionList* list);

void SelectionButtonDown(Session* s, plat::Point p);
void SelectionMouseMove(Session* s, plat::Point p);
void SelectionButtonUp(Session* s, plat::Point p);
