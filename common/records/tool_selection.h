#pragma once
// ToolSelection: twenty on/off flags, one per tool-bar button, kept in the Session and
// stored in the configuration file ("Tools").

#include <cstddef>
#include <cstdint>

enum ToolFlag : int {
    kToolDirectory,
    kToolDial,
    kToolBatchDial,
    kToolAutoAnswer,
    kToolHostMode,
    kToolHangUp,
    kToolSend,
    kToolReceive,
    kToolClearBuffer,
    kToolOpenLog,
    kToolHold,
    kToolClose,
    kToolPrint,
    kToolCopy,
    kToolPaste,
    kToolRecordScript,
    kToolPause,
    kToolStop,
    kToolExit,
    kToolHelp,
    kToolCount
};

struct ToolSelection {
    int16_t shown[kToolCount]; // indexed by ToolFlag
};

inline constexpr size_t kToolSelectionBytes = 40;
static_assert(sizeof(ToolSelection) == kToolSelectionBytes);
