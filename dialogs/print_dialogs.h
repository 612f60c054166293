#pragma once
// The printer's dialogs: Printer Setup (which printer, and its own page settings), Print
// (what to print) and About.

#include "common/session.h"

#include <cstdint>

// Printer Setup: the printers of the "devices" list; OK keeps the chosen one in printerName,
// printerDriver (with ".DRV") and printerPort. Answers 1 for OK, 0 otherwise (with no printer
// at all it beeps and closes at once).
int16_t PrinterSetupDialog(Session* s);
// Print: the range into printRange (Selected Text only while there is a selection). 1 for OK.
int16_t PrintRangeDialog(Session* s);
// About: the program's name and version. 1.
int16_t AboutDialog(Session* s);
