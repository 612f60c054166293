#pragma once
// The "Colors..." dialog: the terminal's foreground and background from sixteen colour
// boxes each, with a sample.

#include "platform/types.h"

// The two colours the dialog edits; it changes them as soon as a box is chosen.
struct ColourChoice {
    plat::ColorRef text;
    plat::ColorRef back;
};

// Runs the dialog over owner on choice; 1 for OK, 0 for Cancel (the choice is changed either way).
int ColorsDialog(plat::Hwnd owner, ColourChoice& choice);
