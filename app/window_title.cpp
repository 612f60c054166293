/*
 * Sets the main window's caption to the program name, adding the current entry's title in brackets
 * when it has one.
 */
#include "app/config.h"

#include "common/session.h"
#include "platform/window.h"

#include <string>

namespace {
constexpr const char* kProgramName = "Ostrapine";
}

void SetWindowTitle(Session* session) {
    std::string title = kProgramName;
    if (session->currentEntry.title[0]) title += std::string(" - [") + session->currentEntry.title + "]";
    plat::setWindowText(session->mainWindow, title.c_str());
}
