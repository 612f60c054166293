#pragma once
// Help: the user manual's page for a help context, shown in the desktop's browser. Every
// Help button and the Help menu's commands come here with their context number.

#include "platform/types.h"

#include <string>

// The manual's page (and anchor) of context: "dialing.html#directory"; the index for a
// context it has no page of.
std::string HelpTopicOf(unsigned context);
// The folder of the manual: $OSTRA_MANUAL, else the installed one beside the program, else
// the source tree's; "" when none holds an index.
std::string ManualDirectory();
// Shows the topic of context; a missing manual or browser is told in a message box owned
// by owner. Answers whether the page was handed to a browser.
bool ShowHelp(plat::Hwnd owner, unsigned context);
