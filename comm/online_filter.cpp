// The online loop's filter lives apart: it needs the online loop's key translation.

#include "comm/message_pump.h"

#include "platform/keyboard.h"
#include "platform/messages.h"

int16_t OnlineFilter(Session* s, const plat::Message& msg, int16_t) {
    switch (msg.message) {
    case plat::wm::quit: return QuitWait(s);
    case plat::wm::character: return int16_t(msg.wParam & 0xFF);
    case plat::wm::keyDown:
        if (msg.wParam == plat::vk::escape) {
            s->abortRequested = 1;
            s->escapePressed = 1;
            return 0;
        }
        return OnlineKeyTranslation(s, uint16_t(msg.wParam));
    default: return 0;
    }
}
