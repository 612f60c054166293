/*
 * Keeps the buttons of the tool bar and the function-key bar in step with the Session. Building,
 * rebuilding and refreshing find a button's position by counting the shown ones, first through
 * kBarOrder and then through the script names, so they must keep the same order. Describe works
 * out picture and state from the Session's flags, and Send passes the result to the bar. Nothing
 * here notices when a flag changes; the code that changes one has to call a refresh afterwards.
 */
#include "app/tool_bar.h"

#include "app/menu_state.h"
#include "common/program_messages.h"
#include "common/session.h"
#include "kit/bars/bars_api.h"
#include "platform/gdi.h"
#include "platform/paint.h"
#include "platform/queue.h"
#include "platform/resources.h"
#include "platform/window.h"

#include <cstdio>
#include <cstring>

namespace {

struct ToolButton {
    ToolFlag flag;
    uint16_t command;
    unsigned picture; // enabled; the disabled picture is 5 more
};

// The tools in the order they stand on the bar.
constexpr ToolButton kBarOrder[] = {
    {kToolDirectory, 1500, 1000}, {kToolPrint, 1501, 1010},        {kToolExit, 1503, 1020},
    {kToolCopy, 1520, 1030},      {kToolPaste, 1521, 1040},        {kToolClearBuffer, 1522, 1050},
    {kToolDial, 1540, 1060},      {kToolBatchDial, 1541, 1070},    {kToolAutoAnswer, 1548, 1080},
    {kToolHostMode, 1551, 1090},  {kToolHangUp, 1542, 1100},       {kToolOpenLog, 1543, 1110},
    {kToolHold, 1544, 1120},      {kToolClose, 1545, 1130},        {kToolSend, 1546, 1140},
    {kToolReceive, 1547, 1150},   {kToolRecordScript, 1580, 1160}, {kToolPause, 1581, 1170},
    {kToolStop, 1582, 1180},      {kToolHelp, 1600, 1190},
};
constexpr int kScriptButtons = 10;
constexpr int kFunctionKeys = 12;
constexpr uint16_t kFirstFunctionKeyCommand = 1225;

// Any one of the three flags disables every button described here, the function keys included.
bool Idle(const Session* s) { return !s->commandBusy && !s->scriptActive && !s->transferActive; }

// Whether the tool of command may be used now, beyond the program being idle.
bool ToolCondition(const Session* s, uint16_t command) {
    // While a session command is queued, the dial, batch dial and auto-answer tools stay disabled,
    // so that a second one cannot be chosen from the bar.
    const bool noSessionPending = s->nextSessionCommand == 0;
    switch (command) {
    case 1501:
    case 1522: return s->bufferHasData;
    case 1520: return s->hasSelection;
    case 1521: return s->clipboardHasText && s->online;
    case 1540:
    case 1541:
    case 1548: return noSessionPending;
    case 1542:
    case 1546:
    case 1547: return s->online;
    case 1544:
    case 1545: return s->logOpen;
    case 1580: return !s->scriptRecording && s->online;
    case 1581:
    case 1582: return s->scriptRecording;
    default: return true;
    }
}

bool ScriptNamed(const char* name) { return name[0] != '\0'; }

// A tool is usable when the program is idle, its own condition holds and its menu item is
// not greyed; a script button whenever the program is idle.
ButtonDescription Describe(const Session* s, uint16_t command, unsigned picture) {
    const bool isScript = command >= kFirstScriptButtonCommand && command <= kLastScriptButtonCommand;
    // Script commands skip both further tests, since they have no entry in ToolCondition and are
    // not tied to a menu item's state.
    const bool enabled = Idle(s) && (isScript || (ToolCondition(s, command) && !IsCommandGreyed(*s, command)));
    return {s->mainWindow, command, 0, plat::loadBitmap(plat::kProgramInstance, enabled ? picture : picture + 5),
            int16_t(enabled)};
}

ButtonDescription DescribeTool(const Session* s, const ToolButton& tool) {
    return Describe(s, tool.command, tool.picture);
}

ButtonDescription DescribeScript(const Session* s, int k) { // k = 0..9
    // The pictures are spaced ten apart: k = 3 gives 1230 when enabled, and Describe turns that
    // into 1235 when disabled.
    return Describe(s, uint16_t(kFirstScriptButtonCommand + k), unsigned(1200 + 10 * k));
}

// d points to a local of the caller, so the message must be sent and not posted: a posted one
// would be handled after the description is gone. A removal needs no description and passes null.
void Send(const Session* s, uint16_t message, int position, const ButtonDescription* d) {
    plat::sendMessage(s->toolBar, message, plat::WParam(position), reinterpret_cast<plat::LParam>(d));
}

// Stops at 13 characters, the full width of a name, so it never reads into the next one.
bool SameName(const char* a, const char* b) { return std::strncmp(a, b, 13) == 0; }

} // namespace

void BuildToolBar(Session* s) {
    int p = 0;
    for (const ToolButton& tool : kBarOrder) {
        if (!s->toolSelection.shown[tool.flag]) continue;
        const ButtonDescription d = DescribeTool(s, tool);
        Send(s, um::insert, p++, &d);
    }
    for (int k = 0; k < kScriptButtons; ++k) {
        if (!ScriptNamed(s->scriptButtonName[k])) continue;
        const ButtonDescription d = DescribeScript(s, k);
        Send(s, um::insert, p++, &d);
    }
}

void RebuildToolBar(Session* s, const ToolSelection& tools, const ScriptNames& names) {
    int p = 0;
    for (const ToolButton& tool : kBarOrder) {
        const bool was = s->toolSelection.shown[tool.flag] != 0, now = tools.shown[tool.flag] != 0;
        // p is the position on the bar as changed so far. Going from Directory, Print, Exit to
        // Directory, Exit, Copy: Directory stays at 0, Print is removed at 1 and p stays 1 because
        // Exit slides into its place, Exit moves p to 2, and Copy is inserted at 2.
        if (was && !now) Send(s, um::remove, p, nullptr);
        if (!now) continue;
        if (!was) {
            const ButtonDescription d = DescribeTool(s, tool);
            Send(s, um::insert, p, &d);
        }
        ++p;
    }
    for (int k = 0; k < kScriptButtons; ++k) {
        const char* old = s->scriptButtonName[k];
        const char* name = names[k];
        const bool differs = !SameName(old, name);
        // A renamed button is removed here and inserted again at the same position below; a newly
        // named one is only inserted.
        if (ScriptNamed(old) && (!ScriptNamed(name) || differs)) Send(s, um::remove, p, nullptr);
        if (!ScriptNamed(name)) continue;
        if (differs) {
            std::memcpy(s->scriptButtonName[k], name, sizeof s->scriptButtonName[k]); // the caption reads it
            const ButtonDescription d = DescribeScript(s, k);
            Send(s, um::insert, p, &d);
        }
        ++p;
    }
    // Stored only after the loops, which compare against the old selection to know what is on the
    // bar.
    s->toolSelection = tools;
    std::memcpy(s->scriptButtonName, names, sizeof s->scriptButtonName);
}

void RefreshToolBar(Session* s) {
    int p = 0;
    for (const ToolButton& tool : kBarOrder) {
        if (!s->toolSelection.shown[tool.flag]) continue;
        const ButtonDescription d = DescribeTool(s, tool);
        // Positions are counted, not looked up, so toolSelection and the names must match what the
        // bar holds.
        Send(s, um::update, p++, &d);
    }
    for (int k = 0; k < kScriptButtons; ++k) {
        if (!ScriptNamed(s->scriptButtonName[k])) continue;
        const ButtonDescription d = DescribeScript(s, k);
        Send(s, um::update, p++, &d);
    }
    REPAINTBUTTONS(s->toolBar);
    RefreshFunctionKeyBar(s);
}

void RefreshToolButton(Session* s, uint16_t command) {
    const uint32_t found = uint32_t(plat::sendMessage(s->toolBar, um::find, command, 0));
    // The answer packs two values: the position in the high word, 0xFFFF when the command has no
    // button, and the button's window in the low word.
    const uint16_t position = plat::hiWord(found);
    if (position == 0xFFFF) return;
    for (const ToolButton& tool : kBarOrder) {
        // A script button's command matches no entry, so it is left unchanged.
        if (tool.command != command) continue;
        const ButtonDescription d = DescribeTool(s, tool);
        Send(s, um::update, position, &d);
        const plat::Hwnd button{plat::loWord(found)};
        plat::invalidateRect(button, nullptr, false);
        plat::updateWindow(button);
    }
}

void RefreshFunctionKeyBar(Session* s) {
    for (int i = 0; i < kFunctionKeys; ++i) {
        char label[8];
        std::snprintf(label, sizeof label, "F%i", i + 1);
        // Being online matters as well as having a text, so this must run again when the
        // connection comes or goes.
        const bool usable = s->funcKeyStrings[i][0] != '\0' && Idle(s) && s->online;
        CHANGEFUNCBARBUTTON(s->funcKeyBar, int16_t(i), label, uint16_t(kFirstFunctionKeyCommand + i),
                            usable ? kFuncButtonEnabled : kFuncButtonDisabled);
    }
}
