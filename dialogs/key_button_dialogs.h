#pragma once
// The dialogs of what one key or click triggers: the twelve function-key texts, the ten
// script buttons' scripts, and the choice of tool-bar buttons.

#include "common/session.h"

#include <cstdint>

using FunctionKeyTexts = char[12][30];
using ScriptButtonNames = char[10][13];

// Each runs on a copy of its record and answers 1 after OK with edited holding the copy, 0 after Cancel.
int16_t FunctionKeysDialog(Session* s, FunctionKeyTexts& edited);
int16_t ScriptsDialog(Session* s, ScriptButtonNames& edited);
int16_t ToolsDialog(Session* s, ToolSelection& edited);
