#pragma once
// Session group 8: the printer.

struct SessionPrinter {
    char printerName[30];
    char printerDriver[13];
    char printerPort[30];
};
