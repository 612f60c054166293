#pragma once
// The program's 8-bit texts and the toolkit's Unicode. Private to platform/.

#include <QString>

namespace plat {

// A text of the program (titles, message-box texts): ASCII as it is, the upper half in
// code page 437.
QString textFromProgram(const char* text, int count = -1);

} // namespace plat
