/*
 * Creates the main window's child windows, fills the bars and shows those the session wants.
 * CreateChildWindows does it in a fixed order: all windows first, then panes, tool bar and
 * function keys, and visibility at the end. ShowBarsAsStored can be called again by itself
 * whenever barsShown has changed.
 */
#include "app/main_bars.h"

#include "app/tool_bar.h"
#include "common/program_messages.h"
#include "kit/bars/bars_api.h"
#include "kit/terminal/terminal_api.h"
#include "platform/queue.h"
#include "platform/resources.h"
#include "platform/window.h"

#include <cstdio>

namespace {

// barsShown, by bar.
constexpr int kStatusBarShown = 0, kToolBarShown = 1, kLightsBarShown = 2, kFunctionKeyBarShown = 3;

// The information bar's panes, each as wide as its sample: clock, port, script, log.
constexpr uint16_t kPaneSamples[] = {2502, 2504, 2586, 2512};
// Positions in kPaneSamples: reordering the samples means changing these too.
constexpr int kScriptPane = 2, kLogPane = 3;
constexpr uint16_t kScriptStopped = 2588, kLogClosed = 2584;

// Packs the program instance into the low word and the string number into the high word, so one
// message parameter names the string.
plat::LParam ProgramString(uint16_t number) {
    return plat::LParam(plat::makeLong(uint16_t(plat::kProgramInstance), number));
}

void AddPanes(const Session* s) {
    for (uint16_t sample : kPaneSamples) plat::sendMessage(s->infoBar, um::insert, 0, ProgramString(sample));
    // The pane must exist before it is given a text, so this follows the inserts.
    plat::sendMessage(s->infoBar, um::showString, kScriptPane, ProgramString(kScriptStopped));
    plat::sendMessage(s->infoBar, um::showString, kLogPane, ProgramString(kLogClosed));
}

void AddFunctionKeys(Session* s) {
    for (int i = 0; i < 12; ++i) {
        char label[8];
        std::snprintf(label, sizeof label, "F%i", i + 1);
        // Buttons F1 to F12 get the numbers 1225 to 1236 and start disabled; the refresh after the
        // loop then brings the bar in line with the session.
        CREATEFUNCBARBUTTON(s->funcKeyBar, int16_t(i), label, uint16_t(1225 + i), kFuncButtonDisabled);
    }
    RefreshFunctionKeyBar(s);
}

// ShowNa shows a bar without activating it, so the active window does not change.
void Show(plat::Hwnd bar, int16_t shown) {
    plat::showWindow(bar, shown ? plat::ShowCommand::ShowNa : plat::ShowCommand::Hide);
}

} // namespace

bool CreateChildWindows(plat::Hwnd hwnd, Session* s) {
    s->statusBar = CREATESTATUSBAR(hwnd);
    // The information bar is made on the status bar, whose handle must therefore be there already.
    s->infoBar = CREATEINFOBAR(s->statusBar);
    s->toolBar = CREATEBUTTONBAR(hwnd);
    s->terminalWindow = CREATETXTWINDOW(hwnd);
    s->lightsBar = CREATELIGHTSBAR(hwnd);
    s->funcKeyBar = CREATEFUNCBAR(hwnd);
    // Checked once after all the creations: a single missing window fails the whole step before a
    // bar is filled.
    for (plat::Hwnd w : {s->statusBar, s->infoBar, s->toolBar, s->terminalWindow, s->lightsBar, s->funcKeyBar})
        if (w == plat::Hwnd::None) return false;
    // A window too small for its bars lets the upper bars reach down over the status bar's
    // place: the status bar stays in sight above them.
    plat::bringWindowToTop(s->statusBar);
    AddPanes(s);
    BuildToolBar(s);
    AddFunctionKeys(s);
    ShowBarsAsStored(s);
    return true;
}

// The terminal window and the information bar have no entry of their own here and are left as they
// are.
void ShowBarsAsStored(Session* s) {
    Show(s->statusBar, s->barsShown[kStatusBarShown]);
    Show(s->toolBar, s->barsShown[kToolBarShown]);
    Show(s->lightsBar, s->barsShown[kLightsBarShown]);
    Show(s->funcKeyBar, s->barsShown[kFunctionKeyBarShown]);
}
