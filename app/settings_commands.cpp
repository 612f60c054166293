/*
 * Runs the Settings dialogs and carries their results into the live Session. Each dialog but Paths
 * fills a local copy, and a result other than 1 leaves the stored settings as they were. On
 * acceptance the new values are stored or applied first and the window is laid out last, because
 * the layout has to see the bars as they now are.
 */
#include "app/settings_commands.h"

#include "app/main_bars.h"
#include "app/mainwindow.h"
#include "app/tool_bar.h"
#include "dialogs/apply_terminal_settings.h"
#include "dialogs/key_button_dialogs.h"
#include "dialogs/preferences_dialogs.h"
#include "dialogs/terminal_dialog.h"
#include "kit/bars/bars_api.h"
#include "platform/paint.h"
#include "platform/window.h"

#include <cstring>

void TerminalCommand(Session* s) {
    TerminalSettings edited{};
    if (TerminalDialog(s, s->terminalSettings, edited) != 1) return;
    ApplyTerminalSettings(s, edited);
    LayOutMainWindow(s);
}

void FunctionKeysCommand(Session* s) {
    FunctionKeyTexts edited{};
    // Only the copy depends on OK; the bar is refreshed after Cancel too.
    if (FunctionKeysDialog(s, edited) == 1) std::memcpy(s->funcKeyStrings, edited, sizeof s->funcKeyStrings);
    RefreshFunctionKeyBar(s);
}

void ScriptsCommand(Session* s) {
    ScriptButtonNames edited{};
    if (ScriptsDialog(s, edited) != 1) return;
    // The tool selection passed is the Session's own, so only script buttons can change here.
    RebuildToolBar(s, s->toolSelection, edited);
    LayOutMainWindow(s);
}

void ToolsCommand(Session* s) {
    ToolSelection edited{};
    if (ToolsDialog(s, edited) != 1) return;
    RebuildToolBar(s, edited, s->scriptButtonName);
    LayOutMainWindow(s);
}

void PreferencesCommand(Session* s) {
    PreferenceSettings edited{};
    if (PreferencesDialog(s, edited) != 1) return;
    // Read before the store overwrites them, as the comparisons below need the old values.
    const int16_t monochromeBefore = s->monochromeLights, traceNoticeBefore = s->traceNoticeMegabytes;
    StorePreferenceSettings(s, edited);
    if (s->traceNoticeMegabytes != traceNoticeBefore) {
        s->traceNoticeBytes = TraceNoticeBytes(s->traceNoticeMegabytes);
        s->traceNoticeShown = 0; // the new size is told of in its turn
    }
    if (s->monochromeLights != monochromeBefore) REPROCESSLIGHTS(s);
    if (plat::isWindow(s->infoBar)) plat::invalidateRect(s->infoBar, nullptr, true);
}

void PathsCommand(Session* s) { PathsDialog(s); }

void WindowsCommand(Session* s) {
    int16_t edited[4] = {};
    // OK with nothing changed also returns here, sparing the bars and the layout.
    if (WindowsDialog(s, edited) != 1 || std::memcmp(edited, s->barsShown, sizeof edited) == 0) return;
    std::memcpy(s->barsShown, edited, sizeof edited);
    ShowBarsAsStored(s);
    LayOutMainWindow(s);
}
