/*
 * Records the error code in the session, then notifies through MSGNOTIFY.
 */
#include "kit/terminal/internal_error.h"

#include "kit/util/util_api.h"

void ReportInternalError(Session* s, int16_t code) {
    s->lastInternalError = code;
    MSGNOTIFY(s, uint16_t(code));
}
