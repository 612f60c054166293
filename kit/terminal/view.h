#pragma once
// The view: which line of the joined sequence (scroll-back oldest to newest, then screen
// rows 1..bufferRows) each window row shows, kept in step with the cursor.

#include "common/session.h"

#include <cstdint>

enum class ViewSync { Reset, Update };

void SyncViewMetrics(Session* s, ViewSync mode);
// vertScrollMax from the scroll-back and the rows hidden above the window.
void UpdateVerticalScrollRange(Session* s);
// CALCBSOFF: view_op::linesAbove sets the view n lines above the live view; view_op::keep
// keeps it. Both answer the line reference of the view's first line (v <= 0: screen row
// 1 - v; v > 0: ring slot v - 1).
int16_t CalcViewOffset(Session* s, int16_t code, int16_t n);
// Lines are numbered as one sequence over both stores: screen row r is line
// linesScrolledOff + r, the newest scroll-back line is linesScrolledOff. Window row w shows
// line TopLine(s) + w - 1.
int32_t TopLine(const Session* s);
// The window row (1-based) showing the cursor, from the live view.
int CursorWindowRow(const Session* s);
bool ViewIsLive(const Session* s);
