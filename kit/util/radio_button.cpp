/*
 * Tests the ids in ascending order: with buttons 100 to 102, none checked gives 3.
 */
#include "kit/util/util_api.h"

#include "platform/dialog.h"

int16_t GETRADIOBUTTON(plat::Hwnd dialog, unsigned first, unsigned last) {
    for (unsigned id = first; id <= last; ++id)
        if (plat::isDlgButtonChecked(dialog, id)) return int16_t(id - first);
    return int16_t(last - first + 1);
}
