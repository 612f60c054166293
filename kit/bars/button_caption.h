#pragma once
// The caption of a script button: its script's file name up to the first ".", lower case
// with a capital first letter, cut until it fits the button.

#include "platform/types.h"

#include <string>

struct Session;

// The caption of script button index (0..9) before it is fitted; "" without a name.
std::string ScriptCaption(const Session* s, int index);
// Draws the fitted caption onto the button's off-screen picture.
void DrawScriptCaption(plat::HDc dc, const Session* s, int index, bool pressed, bool enabled);
