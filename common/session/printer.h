#pragma once
// Session fields: the printer and the print job record, which starts at printerName.

#include "platform/types.h"

#include <cstdint>

struct SessionPrinter {
    char printerName[128]; // the device name (the desktop's queue names run long)
    char printerDriver[13]; // the driver file name (cut at its '.' when a job starts)
    char printerPort[128]; // the output port
    char printDocName[20]; // the name the print queue shows
    plat::HDc printDC; // while a job is open
    void* abortProcedure; // while a job is open
    int16_t linesPerPage; // last line position on a page: page height in lines - 6
    int16_t charsPerLine;
    int16_t pageLine; // line position of the next line, from 3
    int16_t linesPrinted;
    int16_t pageNumber; // from 1
    int16_t printLineHeight; // printer font height + external leading
};
