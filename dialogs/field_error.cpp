/*
 * Reports first and moves the focus afterwards, so the closing error box cannot take it back;
 * selecting from 0 to -1 covers the whole text, ready to be typed over.
 */
#include "dialogs/field_error.h"

#include "kit/util/util_api.h"
#include "platform/controls.h"
#include "platform/msgbox.h"
#include "platform/queue.h"
#include "platform/resources.h"
#include "platform/window.h"

void FieldError(const Session* s, plat::Hwnd dialog, unsigned field, uint16_t message) {
    if (s->preferences.warningBeeps) plat::messageBeep(0);
    ERRORBOX(dialog, plat::kProgramInstance, message);
    const plat::Hwnd control = plat::getDlgItem(dialog, field);
    plat::setFocus(control);
    plat::sendMessage(control, plat::em::setSel, 0, -1);
}
