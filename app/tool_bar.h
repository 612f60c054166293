#pragma once
// The main window's tool bar: which tools and script buttons it holds, in which order,
// with which pictures, and when each is enabled; the same refresh keeps the function-key
// bar's buttons in step.

#include "common/records/tool_selection.h"

#include <cstdint>

struct Session;

using ScriptNames = char[10][13];

// Inserts, in bar order, every tool whose flag is set and every named script button.
void BuildToolBar(Session* s);
// Brings the bar from the Session's tools and names to the new ones with the fewest
// insertions and removals, then stores the new ones in the Session.
void RebuildToolBar(Session* s, const ToolSelection& tools, const ScriptNames& names);
// Re-describes every button with its current picture and state, and the twelve function keys.
void RefreshToolBar(Session* s);
// Re-describes and repaints the one button of command, when it is on the bar.
void RefreshToolButton(Session* s, uint16_t command);
// The function keys' buttons: enabled when the key has a text and the program is idle and online.
void RefreshFunctionKeyBar(Session* s);
