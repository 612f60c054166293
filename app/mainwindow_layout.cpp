// The main window's children laid out over its client area on each size message.

#include "app/mainwindow.h"

#include "common/program_messages.h"
#include "common/session.h"
#include "platform/messages.h"
#include "platform/paint.h"
#include "platform/queue.h"
#include "platform/window.h"

#include <algorithm>

namespace {

constexpr int kStatusBarShown = 0, kToolBarShown = 1, kLightsBarShown = 2, kFunctionKeyBarShown = 3;

// Asks a bar to lay itself out; its answer is the height it takes.
int LayOutBar(plat::Hwnd bar, plat::WParam kind, uint32_t parameter) {
    return bar == plat::Hwnd::None ? 0 : int(plat::sendMessage(bar, um::layout, kind, plat::LParam(parameter)));
}

} // namespace

// Starting one pixel above the client area, each shown bar takes its height from the top
// (the status bar from the bottom) and the terminal window gets the rest, its border just
// outside the client area. A window too small for its bars leaves the terminal no height
// rather than a negative one.
void LayOutChildren(Session* s, plat::WParam kind, plat::LParam clientSize) {
    const uint16_t width = plat::loWord(uint32_t(clientSize)), height = plat::hiWord(uint32_t(clientSize));
    int y = -1, h = height + 2;
    const auto take = [&](int16_t shown, int barHeight) {
        if (!shown) return;
        y += barHeight;
        h -= barHeight;
    };
    take(s->barsShown[kToolBarShown], LayOutBar(s->toolBar, kind, uint32_t(clientSize)));
    take(s->barsShown[kFunctionKeyBarShown], LayOutBar(s->funcKeyBar, kind, plat::makeLong(width, uint16_t(y))));
    take(s->barsShown[kLightsBarShown], LayOutBar(s->lightsBar, kind, plat::makeLong(width, uint16_t(y))));
    const int status = LayOutBar(s->statusBar, kind, uint32_t(clientSize));
    LayOutBar(s->infoBar, kind, uint32_t(clientSize));
    if (s->barsShown[kStatusBarShown]) h -= status;
    plat::moveWindow(s->terminalWindow, -1, y - 1, width + 2, std::max(h + 1, 0), true);
}

void LayOutMainWindow(Session* s) {
    if (!plat::isWindow(s->mainWindow) || plat::isIconic(s->mainWindow)) return;
    const plat::Rect client = plat::getClientRect(s->mainWindow);
    LayOutChildren(s, plat::isZoomed(s->mainWindow) ? plat::sizekind::maximized : plat::sizekind::restored,
                   plat::LParam(plat::makeLong(uint16_t(client.width()), uint16_t(client.height()))));
}
