#include "kit/terminal/internal_error.h"

// FIXME: show "Error %u Detected\nTerminate?" through MSGNOTIFY once the utility library is in.
void ReportInternalError(Session* s, int16_t code) { s->lastInternalError = code; }
