#pragma once
// The dialogs of the program's own settings: Preferences (dialing, files, lights, the trace
// notice), Paths (the five working directories), Windows (which bars are shown) and Exit
// (the confirmation on leaving, with "Save changes").

#include "common/session.h"

#include <cstdint>

// What the Preferences dialog edits: the record and the Session fields it shows beside it.
struct PreferenceSettings {
    Preferences preferences;
    char directoryFileName[13];
    int16_t monochromeLights;
    int16_t quickHangup;
    int16_t traceNoticeMegabytes;
};

// The trace size the status bar tells of, from its preference in megabytes: 0 (never) for
// 0 or less, at most kLargestTraceNotice MB.
inline constexpr int16_t kLargestTraceNotice = 2047;
inline int32_t TraceNoticeBytes(int16_t megabytes) {
    if (megabytes <= 0) return 0;
    return int32_t(megabytes > kLargestTraceNotice ? kLargestTraceNotice : megabytes) * 1024 * 1024;
}

// The settings of s as the Preferences dialog shows them, and the way back.
PreferenceSettings PreferenceSettingsOf(const Session& s);
void StorePreferenceSettings(Session* s, const PreferenceSettings& settings);

// Preferences: 1 after OK with edited holding the new settings, 0 after Cancel.
int16_t PreferencesDialog(Session* s, PreferenceSettings& edited);
// Paths: after OK (1) the five paths of s are the ones typed; 0 after Cancel, nothing changed.
int16_t PathsDialog(Session* s);
// Windows: 1 after OK with edited holding the four bar flags (status, tool, lights,
// function-key), 0 after Cancel.
int16_t WindowsDialog(Session* s, int16_t (&edited)[4]);

// Exit: 0 for Cancel, kExitAndSave for OK with "Save changes" checked, kExitOnly for OK
// without it; the box's state is kept in saveOnExit.
inline constexpr int16_t kExitAndSave = 43;
inline constexpr int16_t kExitOnly = 1;
int16_t ExitDialog(Session* s);
