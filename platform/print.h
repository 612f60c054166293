#pragma once
// Printing: the printers the platform offers (the desktop's printers, driver "QPRINT", and
// "Print to PDF", driver "PDF", port "FILE:"), a drawing context on a printer, the escapes
// that make a document of pages, the abort procedure, and each driver's settings dialog.
//
// A printer context draws on a page of the printer's paper at 96 pixels an inch through
// the usual drawing calls; each new frame sends the page to the printer. The PDF printer
// writes "<document name>.pdf" in the program's directory (" (2)", " (3)" ... when taken).

#include "platform/types.h"

#include <string>
#include <vector>

namespace plat {

struct PrinterInfo {
    std::string device; // the printer's name
    std::string driver; // "QPRINT" or "PDF"
    std::string port; // "CUPS:" or "FILE:"
};
// Every printer, the PDF printer last.
std::vector<PrinterInfo> availablePrinters();

// A context on printer device of driver (a trailing ".DRV" is ignored); HDc::None when there
// is no such printer. deleteDc ends it (an unfinished document is abandoned).
HDc createDc(const char* driver, const char* device, const char* port);
bool isPrinterDc(HDc dc);

// Printer escapes and their negative answers.
namespace esc {
constexpr int newFrame = 1; // the page is done: print it and start the next
constexpr int abortDoc = 2; // abandon the document
constexpr int setAbortProc = 9; // in: the AbortProc
constexpr int startDoc = 10; // in: the document name, count bytes
constexpr int endDoc = 11; // the document is done
} // namespace esc
namespace sp {
constexpr int error = -1;
constexpr int appAbort = -2; // the abort procedure answered 0
constexpr int userAbort = -3;
constexpr int outOfDisk = -4;
constexpr int outOfMemory = -5;
} // namespace sp

// Called while a page goes to the printer (code 0, or sp::outOfDisk when the disk is full);
// answers nonzero to go on, 0 to abandon the document.
using AbortProc = int (*)(HDc dc, int code);
// Answers a positive number on success, else an sp:: value. Escapes after an abandoned
// document answer sp::error.
int escape(HDc dc, int code, int count, const void* in, void* out);

// A printer driver by its file name ("PDF.DRV"): a handle of 32 or more, else a number
// below 32 (2: no such driver).
HInstance loadLibrary(const char* name);
bool freeLibrary(HInstance library);
// The driver's settings dialog (its "DeviceMode" entry): shows the desktop's page settings
// for that printer, kept for its next contexts; answers 1 for OK, 2 for Cancel. The owner
// is disabled and the program's queue keeps running while it is open.
using DeviceModeProc = int (*)(Hwnd owner, HInstance library, const char* device, const char* port);
// The entry of a loaded driver by name, nullptr for an unknown name or handle.
DeviceModeProc getProcAddress(HInstance library, const char* name);

} // namespace plat
