// Placeholder until the script language lands: no script can start.
#include "script/script_engine.h"

int16_t ScriptRun(int16_t operation, Session*, int16_t, const char*) { return operation == kScriptStart ? -1 : 0; }

void ScriptReceived(Session*, const uint8_t*, int16_t) {}

void ScriptRecord(int16_t, Session*, const uint8_t*, int16_t) {}
