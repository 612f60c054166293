/*
 * Draws the transfer's progress as a framed bar with a percentage across it, or "?" when the total
 * is unknown. Protocols report through AdvanceTransferProgress, which picks the window and calls
 * DrawTransferProgress only if the picture would change. The last total and done are kept in two
 * globals, shared by all sessions, so the bar can be drawn again without new figures.
 */
#include "transfer/progress_bar.h"

#include "kit/util/util_api.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/paint.h"
#include "platform/window.h"
#include "transfer/progress.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr plat::ColorRef kNavy = plat::rgb(0, 0, 128);
constexpr plat::ColorRef kWhite = plat::rgb(255, 255, 255);

int32_t g_total = 0;
int32_t g_done = 0;

int32_t percentOf(int32_t total, int32_t done) {
    // -1 stands for an unknown total and also keeps the division below from dividing by zero.
    if (total <= 0) return -1;
    // The product needs 64 bits: 30,000,000 bytes times 100 is already past the int32_t limit.
    // Rounding down means 100 appears only when everything is done.
    return int32_t(std::min<int64_t>(int64_t(done) * 100 / total, 100));
}

void fill(plat::HDc dc, const plat::Rect& r, plat::ColorRef colour) {
    if (r.isEmpty()) return;
    const plat::HGdi brush = plat::createSolidBrush(colour);
    plat::fillRect(dc, r, brush);
    plat::deleteObject(brush);
}

// The text centred in inner, drawn in colour but only inside part.
void textIn(plat::HDc dc, const plat::Rect& inner, const plat::Rect& part, const char* text, plat::ColorRef colour) {
    if (part.isEmpty()) return;
    // Restoring the saved state removes the clip; otherwise the second textIn call of a drawing
    // would be confined to the first one's part.
    const int level = plat::saveDc(dc);
    plat::intersectClipRect(dc, part.left, part.top, part.right, part.bottom);
    plat::setTextColor(dc, colour);
    plat::TextMetrics metrics{};
    plat::getTextMetrics(dc, metrics);
    // Centred on the whole bar, not on part, so the white and navy pieces of the text line up
    // where the filled share ends.
    const int x = inner.left + (inner.width() - GETSTRINGWIDTH(dc, text)) / 2;
    const int y = inner.top + (inner.height() - metrics.height) / 2;
    plat::textOut(dc, x, y, text, int(std::strlen(text)));
    plat::restoreDc(dc, level);
}

void draw(plat::Hwnd window) {
    const plat::HDc dc = plat::getDc(window);
    if (dc == plat::HDc::None) return;
    plat::Rect r = plat::getClientRect(window);
    const plat::HGdi oldBrush = plat::selectObject(dc, plat::getStockObject(plat::StockObject::HollowBrush));
    plat::rectangle(dc, r.left, r.top, r.right, r.bottom);
    plat::selectObject(dc, oldBrush);
    // Leaves the one-pixel frame out of the area to be filled.
    r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    plat::setBkMode(dc, plat::BkMode::Transparent);
    const int32_t percent = percentOf(g_total, g_done);
    if (percent < 0) {
        fill(dc, r, kWhite);
        textIn(dc, r, r, "?", kNavy);
    } else {
        // The share is held between 0 and the full width: 50 of 200 bytes fills 40 pixels of a
        // 160-pixel bar.
        const int filled = int(std::min<int64_t>(int64_t(r.width()) * std::max(g_done, 0) / g_total, r.width()));
        char text[16];
        std::snprintf(text, sizeof text, "%d%%", int(percent));
        const plat::Rect done{r.left, r.top, r.left + filled, r.bottom};
        const plat::Rect rest{r.left + filled, r.top, r.right, r.bottom};
        fill(dc, done, kNavy);
        textIn(dc, r, done, text, kWhite);
        if (percent != 100) {
            fill(dc, rest, kWhite);
            textIn(dc, r, rest, text, kNavy);
        }
    }
    plat::releaseDc(window, dc);
}

} // namespace

int16_t DrawTransferProgress(plat::Hwnd window, int16_t mode, int32_t total, int32_t done) {
    switch (mode) {
    case kProgressStore:
        g_total = total;
        g_done = done;
        break;
    case kProgressUpdate: plat::updateWindow(window); break;
    case kProgressDraw: break;
    default: return 1;
    }
    if (window != plat::Hwnd::None) draw(window);
    return 0;
}

plat::Hwnd ProgressBarWindow(const Session* s) {
    if (s->progressDialog == plat::Hwnd::None) return plat::Hwnd::None;
    if (s->mainWindow != plat::Hwnd::None && plat::isIconic(s->mainWindow)) return s->mainWindow;
    return plat::getDlgItem(s->progressDialog, kFieldProgressBar);
}

void AdvanceTransferProgress(Session* s, int32_t total, int32_t done) {
    if (total == g_total && percentOf(total, done) == percentOf(g_total, g_done)) {
        // Kept even without drawing, so a later redraw starts from the latest figure. With a total
        // of 1000, going from 501 to 509 stays at 50% and draws nothing.
        g_done = done;
        return;
    }
    DrawTransferProgress(ProgressBarWindow(s), kProgressStore, total, done);
}
