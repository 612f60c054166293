/*
 * Sends the services' notices as messages to the two bars whose windows the Session holds; a bar
 * without a window is skipped, so callers need no check of their own.
 */
#include "kit/services/status_notice.h"

#include "common/program_messages.h"
#include "platform/messages.h"
#include "platform/queue.h"
#include "platform/resources.h"

namespace {

constexpr plat::WParam kLogPane = 3;

} // namespace

void ShowLogPane(Session* s, uint16_t textNumber) {
    if (s->infoBar == plat::Hwnd::None) return;
    plat::sendMessage(s->infoBar, um::showText, kLogPane, plat::LParam(""));
    plat::sendMessage(s->infoBar, um::clearPane, kLogPane, 0);
    // The string travels as a number packed with the program's instance, not as text.
    plat::sendMessage(s->infoBar, um::showString, kLogPane,
                      plat::LParam(plat::makeLong(uint16_t(plat::kProgramInstance), textNumber)));
}

void SayInStatusBar(Session* s, const char* text) {
    if (s->statusBar != plat::Hwnd::None) plat::sendMessage(s->statusBar, um::showText, 0, plat::LParam(text));
}
