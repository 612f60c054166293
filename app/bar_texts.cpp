/*
 * Turns each request into synchronous messages to the bar's window, which is taken from the
 * session. A resource number travels packed with the program instance, a text travels as its
 * pointer. The status bar gets one message per request, a pane two or three in sequence.
 */
#include "app/bar_texts.h"

#include "common/program_messages.h"
#include "platform/messages.h"
#include "platform/queue.h"
#include "platform/resources.h"

namespace {

// Instance and number take 16 bits each, so one message parameter carries both.
plat::LParam StringOf(uint16_t number) {
    return plat::LParam(plat::makeLong(uint16_t(plat::kProgramInstance), number));
}

} // namespace

void ShowStatusString(Session* s, uint16_t number) {
    if (s->statusBar != plat::Hwnd::None) plat::sendMessage(s->statusBar, um::showString, 0, StringOf(number));
}

void ShowStatusText(Session* s, const char* text) {
    // Only the pointer is sent, so text must stay valid until the send has returned.
    if (s->statusBar != plat::Hwnd::None) plat::sendMessage(s->statusBar, um::showText, 0, plat::LParam(text));
}

void ShowPaneString(Session* s, int pane, uint16_t number) {
    if (s->infoBar == plat::Hwnd::None) return;
    plat::sendMessage(s->infoBar, um::showText, plat::WParam(pane), plat::LParam(""));
    plat::sendMessage(s->infoBar, um::clearPane, plat::WParam(pane), 0);
    plat::sendMessage(s->infoBar, um::showString, plat::WParam(pane), StringOf(number));
}

void ShowPaneText(Session* s, int pane, const char* text) {
    if (s->infoBar == plat::Hwnd::None) return;
    plat::sendMessage(s->infoBar, um::clearPane, plat::WParam(pane), 0);
    plat::sendMessage(s->infoBar, um::showText, plat::WParam(pane), plat::LParam(text));
}

void ClearPane(Session* s, int pane) {
    if (s->infoBar == plat::Hwnd::None) return;
    plat::sendMessage(s->infoBar, um::showText, plat::WParam(pane), plat::LParam(""));
    plat::sendMessage(s->infoBar, um::clearPane, plat::WParam(pane), 0);
}
