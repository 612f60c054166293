#pragma once
// The file a ZFILE announces, opened as the receiver's settings and the sender's request
// say: a new file, an existing one resumed, appended to or replaced, or skipped.

#include "common/session.h"

#include <cstdint>
#include <string>

// zManagement and zResume for the ZFILE header just read (its ZF0 and ZF1): the receive
// override when one is set, else what the sender asks for.
void TakeFileManagement(Session* s);
// Opens name in the receive path into transferFile and sets filePosition and positionBase;
// false when the file is to be skipped or cannot be opened.
bool OpenZmodemFile(Session* s, const std::string& name);
