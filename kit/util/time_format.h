#pragma once
// Clock texts for a given time of day, behind FORMATCONNECTEDTIME and FORMATCURRENTTIME.

#include "kit/util/util_api.h"

void FormatConnectedTimeAt(Session* session, char* output, const TimeOfDay& now);
char* FormatCurrentTimeAt(Session* session, char* output, const TimeOfDay& now);
