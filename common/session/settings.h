#pragma once
// Session fields: the settings records edited by dialogs and stored in the configuration file.

#include "common/records/directory_entry.h"
#include "common/records/host_settings.h"
#include "common/records/kermit_options.h"
#include "common/records/modem_settings.h"
#include "common/records/port_settings.h"
#include "common/records/preferences.h"
#include "common/records/terminal_settings.h"
#include "common/records/tool_selection.h"

#include <cstdint>

struct SessionSettings {
    char pathSend[128];
    char pathReceive[128];
    char pathDirectory[128];
    char pathScript[128];
    char pathLog[128];
    ToolSelection toolSelection;
    int16_t barsShown[4]; // status bar, tool bar, lights bar, function-key bar
    char funcKeyStrings[12][30]; // F1..F12, at most 29 characters each
    char scriptButtonName[10][13];
    ModemSettings modemSettings;
    Preferences preferences;
    DirectoryEntry currentEntry;
    PortSettings portSettings;
    TerminalSettings terminalSettings;
    int16_t ansiDestructiveBackspace; // 1 or 3 = destructive backspace for ANSI
    int16_t vt100DestructiveBackspace; // 1 or 3 = destructive backspace for VT100
    int16_t modemXmitDelay; // "Xmit Delay", 0 to 9
    HostSettings hostSettings;
    int16_t quickHangup;
    int16_t modemReserved; // stored with the modem settings; nothing reads it
    KermitOptions kermitOptions;
    char Editor[128];
    int16_t InLFCR;
    int16_t AnswerCnt;
    int16_t CarrierType;
    int16_t UseAnsiScrSz;
    int16_t traceNoticeMegabytes; // "TraceNotice": the trace size the status bar tells of, 0..2047 MB; 0 never
};
