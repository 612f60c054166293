#include "app/settings_commands.h"

#include "app/mainwindow.h"
#include "app/tool_bar.h"
#include "dialogs/apply_terminal_settings.h"
#include "dialogs/key_button_dialogs.h"
#include "dialogs/terminal_dialog.h"

#include <cstring>

void TerminalCommand(Session* s) {
    TerminalSettings edited{};
    if (TerminalDialog(s, s->terminalSettings, edited) != 1) return;
    ApplyTerminalSettings(s, edited);
    LayOutMainWindow(s);
}

void FunctionKeysCommand(Session* s) {
    FunctionKeyTexts edited{};
    if (FunctionKeysDialog(s, edited) == 1) std::memcpy(s->funcKeyStrings, edited, sizeof s->funcKeyStrings);
    RefreshFunctionKeyBar(s);
}

void ScriptsCommand(Session* s) {
    ScriptButtonNames edited{};
    if (ScriptsDialog(s, edited) != 1) return;
    RebuildToolBar(s, s->toolSelection, edited);
    LayOutMainWindow(s);
}

void ToolsCommand(Session* s) {
    ToolSelection edited{};
    if (ToolsDialog(s, edited) != 1) return;
    RebuildToolBar(s, edited, s->scriptButtonName);
    LayOutMainWindow(s);
}
