/*
 * Turns the selection rectangles, kept in pixels, back into text by reading the rows the view
 * shows, and hands that text to the clipboard. Callers size a buffer with SelectionTextSize, then
 * fill it with SelectionText.
 */
#include "app/selection_copy.h"

#include "kit/terminal/terminal_api.h"
#include "platform/clipboard.h"
#include "platform/memory.h"
#include "platform/msgbox.h"

#include <algorithm>

int32_t SelectionTextSize(const Session* s) {
    if (!s->selectionShown) return 0;
    // The count field is the index of the last rectangle, hence the + 1: 10 characters with count
    // 1 need 10 + 2 * 2 + 1 = 15 bytes.
    return std::max(s->selectedChars, int32_t(0)) + 2 * (int32_t(s->selectionShown->count) + 1) + 1;
}

int32_t SelectionText(Session* s, char* out, int32_t size) {
    if (!s->selectionShown || size <= 0 || s->charWidth <= 0 || s->lineHeight <= 0) return 0;
    const SelectionRect* rects = SelectionRects(s->selectionShown);
    int32_t n = 0;
    for (int i = 0; i <= s->selectionShown->count; ++i) {
        const SelectionRect& r = rects[i];
        uint8_t cells[kMaxTerminalColumns * 3];
        const int shown = EXTRACTLINE(s, 2, int16_t(r.top / s->lineHeight), cells);
        if (shown < 0) continue;
        // Pixels become columns: with charWidth 8, left 16 and right 80 give 2 to 10, cut to 2 to
        // 6 on a row of 6 characters.
        const int first = std::min(r.left / s->charWidth, shown), end = std::min(r.right / s->charWidth, shown);
        for (int c = first; c < end && n < size - 1; ++c) out[n++] = char(cells[3 * (s->horzScrollPos + c) + 2]);
        if (end == shown && n + 2 < size) {
            out[n++] = '\r';
            out[n++] = '\n';
        }
    }
    out[n++] = 0;
    return n;
}

void CopySelection(Session* s) {
    const int32_t size = SelectionTextSize(s);
    if (size <= 0) return;
    const plat::HGlobal block = plat::globalAlloc(plat::gmem::moveable, uint32_t(size));
    if (block == plat::HGlobal::None) {
        plat::messageBeep(0);
        return;
    }
    SelectionText(s, static_cast<char*>(plat::globalLock(block)), size);
    plat::globalUnlock(block);
    // The clipboard takes the block, or frees it when it cannot.
    if (plat::openClipboard(s->mainWindow)) {
        plat::emptyClipboard();
        plat::setClipboardData(plat::cf::text, block);
        plat::closeClipboard();
    } else {
        plat::globalFree(block);
    }
    CLEANUPRECTQ(s);
}
