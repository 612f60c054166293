// The main window's children laid out over its client area on each size message.

#include "app/mainwindow.h"

#include "common/session.h"
#include "platform/window.h"

// Starting one pixel above the client area, each shown bar takes its height from the top
// (the status bar from the bottom) and the terminal window gets the rest, its border
// just outside the client area.
// FIXME: the tool bar, function-key bar, lights bar and status bar take their heights here
// as they are built.
void LayOutChildren(Session* session, plat::LParam clientSize) {
    const int width = plat::loWord(uint32_t(clientSize)), height = plat::hiWord(uint32_t(clientSize));
    const int y = -1, h = height + 2;
    plat::moveWindow(session->terminalWindow, -1, y - 1, width + 2, h + 1, true);
}
