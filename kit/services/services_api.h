#pragma once
// The library's capture, trace and print services: the capture log, the trace file and
// line printing. The program includes this header for them.

#include "common/kit_api.h"
#include "common/session.h"
#include "platform/types.h"

#include <cstdint>

struct TerminalCell;

// LOG_LOGFUNC operations.
namespace log_op {
constexpr int16_t open = 0, write = 1, hold = 2, close = 3;
} // namespace log_op

// The capture log. open: pointer is the file's path; appends to an existing file; 1 when
// opened, 0 when a log is open already or the file cannot be opened (errno tells why).
// write: count bytes from pointer; 1, or 0 when the file took no more: the log is then closed
// and the status bar says why, so nothing is lost without a word. hold toggles Hold (what
// arrives while held is dropped); close writes the screen rows in screen-line mode, flushes
// and closes. Other operations do nothing and answer 1.
OSTRAKIT_API int16_t LOG_LOGFUNC(Session* s, const void* pointer, int16_t operation, int32_t count);
// Writes the characters of n cells and CR LF to the log as one write; 1.
OSTRAKIT_API int16_t LOG_LOGNXLATE(Session* s, const TerminalCell* cells, int16_t n);

// TRACEANALYSIS record types; type 1 with kind 1 starts tracing, kind 2 stops it.
namespace trace_op {
constexpr int16_t control = 1, data = 2, error = 4, settings = 8, stateStep = 16;
constexpr int16_t start = 1, stop = 2;
} // namespace trace_op

// The trace file "TRACE.FLE" in the program's directory. Start answers the file's handle
// (-1 on failure, after the message box "Error Opening Trace File"); stop answers 0; the
// records answer -1. data: kind is the byte count, data the bytes.
OSTRAKIT_API int16_t TRACEANALYSIS(Session* s, int16_t type, int16_t kind, const void* data);

// PRINTSUPPORT operations.
namespace print_op {
constexpr int16_t line = 1, cells = 2, start = 39, end = 40;
} // namespace print_op

// Line printing on the printer of the job record (printerName onwards in the Session):
// start a job, one line (count characters of text, cut to the page width), one line of
// terminal cells (count cells of three bytes at text) in the screen's colours as far as
// paper allows, end the job (count 0 to finish, non-zero to abandon). 0 on success, else a
// string number 22000..22009.
OSTRAKIT_API int16_t PRINTSUPPORT(int16_t operation, Session* s, int16_t count, const char* text);
// The printer driver's abort procedure: runs the pending messages; Escape asks to cancel.
OSTRAKIT_API int ABORTPROC(plat::HDc dc, int code);
