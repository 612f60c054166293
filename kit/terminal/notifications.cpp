/*
 * Passes the interpreter's reply requests to the main window and its overflow message to the
 * status bar, skipping either when that window does not exist.
 */
#include "kit/terminal/interpreter.h"

#include "common/program_messages.h"
#include "kit/terminal/terminal_api.h"
#include "kit/util/util_api.h"
#include "platform/messages.h"
#include "platform/queue.h"
#include "platform/window.h"

namespace {

constexpr uint16_t kSequenceOverflowText = 20100; // "Error in ANSI Sequence - Data Lost"

} // namespace

void RequestReply(Session* s, int16_t code) {
    if (plat::isWindow(s->mainWindow)) plat::sendMessage(s->mainWindow, plat::wm::command, kDeviceStatusCommand, code);
}

void Ring(Session* s) { GENERATESOUND(s, 1); }

void ShowSequenceOverflow(Session* s) {
    if (plat::isWindow(s->statusBar))
        plat::sendMessage(s->statusBar, um::showString, 0,
                          plat::LParam(plat::makeLong(uint16_t(s->instance), kSequenceOverflowText)));
}
