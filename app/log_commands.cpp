/*
 * Opens the capture log and feeds it raw data. OpenLogCommand finds the path and OpenLogOn does
 * the opening and reports failures, so a caller that already has a path gets the same messages.
 */
#include "app/log_commands.h"

#include "dialogs/file_pickers.h"
#include "kit/services/services_api.h"
#include "kit/util/util_api.h"
#include "platform/msgbox.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kOpenLogCaption = "Open Log...";

void Say(Session* s, const char* text) {
    plat::messageBox(s->mainWindow, text, kOpenLogCaption, plat::mb::ok | plat::mb::iconExclamation);
}

} // namespace

int16_t OpenLogOn(Session* s, const char* path) {
    if (s->logOpen) {
        Say(s, "A capture log is open already: close it first.");
        return 0;
    }
    errno = 0;
    if (LOG_LOGFUNC(s, path, log_op::open, 0) == 1) return 1;
    char text[400];
    std::snprintf(text, sizeof text, "The capture log %s cannot be opened (%s).", path,
                  std::strerror(errno ? errno : EIO));
    Say(s, text);
    return 0;
}

// The null path passed on below is not read, because OpenLogOn returns right after its message
// while logOpen is set.
int16_t OpenLogCommand(Session* s) {
    // Before the picker: its "Truncate file?" must not empty a file while a log is open.
    if (s->logOpen) return OpenLogOn(s, nullptr);
    CHGDIR(s->pathLog);
    char path[kFilePropertySize];
    if (PickFile(s, FilePicker::OpenLog, "*.LOG", path, sizeof path) != 1) return 0;
    return OpenLogOn(s, path);
}

void LogRawData(Session* s, const uint8_t* data, int16_t count) {
    if (s->logOpen && !s->preferences.logScreenLines && count > 0) LOG_LOGFUNC(s, data, log_op::write, count);
}
