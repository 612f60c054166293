#pragma once
// The script engine as the online loop drives it, and the script recorder. A script is
// stepped, never run to its end in one call: a statement that waits returns from the step
// and resumes on a later one.

#include "common/session.h"

#include <cstdint>

enum ScriptOperation : int16_t {
    kScriptStart = 1, // load and start the named script; negative when it cannot run
    kScriptStep = 2, // run the next step (a ScriptStepResult)
    kScriptStop = 3, // end the running script
    kScriptResume = 4, // take up the script set aside for a session command: 0, -1 when there is none
    kScriptCallEnded = 5, // the call ended under the script: a logon script ends, a script taken up is set aside
};

// What a step answers.
enum ScriptStepResult : int16_t {
    kScriptRunning = 0,
    kScriptWaiting = 1, // the step ended in a wait: nothing to do until time passes or data comes
    kScriptParked = 2, // the script waits for a session command and is set aside until resumed
    kScriptFinished = 7,
};

int16_t ScriptRun(int16_t operation, Session* session, int16_t unused, const char* scriptName);

// Every block of characters the online loop took from the port and showed, so waits can
// match it.
void ScriptReceived(Session* session, const uint8_t* data, int16_t count);

enum RecordOperation : int16_t {
    kRecordPause = 1, // pause or continue recording
    kRecordStart = 2, // start recording into recorderFileName
    kRecordStop = 3, // stop recording and close the file
    kRecordReceived = 4, // characters received from the port
    kRecordTyped = 5, // characters typed and about to be sent
};

void ScriptRecord(int16_t operation, Session* session, const uint8_t* data, int16_t count);
