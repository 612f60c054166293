#include "comm/message_pump.h"

#include "comm/error_report.h"
#include "platform/dialog.h"
#include "platform/keyboard.h"
#include "platform/menu.h"
#include "platform/messages.h"
#include "platform/queue.h"
#include "platform/resources.h"

namespace {

constexpr unsigned kAcceleratorTable = 2010;

// The program's accelerator table, the one the main message loop uses.
plat::HAccel accelerators() {
    static const plat::HAccel table = plat::loadAccelerators(plat::kProgramInstance, kAcceleratorTable);
    return table;
}

} // namespace

int16_t PumpMessage(Session* s, MessageFilter filter, int16_t argument) {
    plat::Message msg;
    if (!plat::peekMessage(msg, plat::PeekMode::NoRemove)) return 0;
    const int16_t result = filter(s, msg, argument);
    plat::peekMessage(msg, plat::PeekMode::Remove);
    if (msg.message == plat::wm::quit) {
        // The wait ends, and the quit goes back for the message loop, which ends the
        // program once the running command has returned.
        s->quitReceived = 1;
        s->exitRequested = 1;
        plat::postQuitMessage(int(msg.wParam));
        return result;
    }
    if (s->progressDialog != plat::Hwnd::None && plat::isDialogMessage(s->progressDialog, msg)) return result;
    ++s->nestedPumps;
    if (!plat::translateAccelerator(s->mainWindow, accelerators(), msg)) {
        plat::translateMessage(msg);
        plat::dispatchMessage(msg);
    }
    --s->nestedPumps;
    return result;
}

int16_t CancelWait(Session* s) {
    return ReportError(s, kSeverityGiveUp, kClassCancelled, kTextSequenceCancelled, plat::Hwnd::None, 0);
}

// The program exits once the interrupted command returns.
int16_t QuitWait(Session* s) {
    s->abortRequested = 1;
    const int16_t answer = CancelWait(s);
    s->online = 0;
    s->exitRequested = 1;
    return answer;
}

namespace {

bool isEscapeDown(const plat::Message& msg) {
    return msg.message == plat::wm::keyDown && msg.wParam == plat::vk::escape;
}

} // namespace

int16_t StandardWaitFilter(Session* s, const plat::Message& msg, int16_t) {
    if (msg.message == plat::wm::quit) return QuitWait(s);
    if (isEscapeDown(msg)) {
        s->abortRequested = 1;
        s->escapePressed = 1;
        return 0;
    }
    if (msg.message == plat::wm::keyDown) return 0;
    return s->abortRequested == 1 ? CancelWait(s) : 0;
}

// A quit ends the calibration too: the program is to end, not to measure.
int16_t CalibrationFilter(Session*, const plat::Message& msg, int16_t) {
    return msg.message == plat::wm::timer || msg.message == plat::wm::quit ? -1 : 0;
}
