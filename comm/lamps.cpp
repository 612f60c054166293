/*
 * Sends the lights bar window the lamp number and 1 or 0 for its state.
 */
#include "comm/lamps.h"

#include "common/program_messages.h"
#include "platform/queue.h"

void SetLamp(Session* s, Lamp lamp, bool on) {
    if (s->lightsBar != plat::Hwnd::None) plat::sendMessage(s->lightsBar, um::setLamp, plat::WParam(lamp), on ? 1 : 0);
}
