#pragma once
// The desktop's font faces as the program sees them: which are fixed pitch, which cover
// the PC code page 437 of the terminal, and the installed face that stands in for each
// face name the program uses ("Terminal", "helv" ...). Private to platform/.

#include <QString>

#include <span>

namespace plat {

struct FaceAlias {
    const char* name;
    enum class Kind { Terminal, Sans, Serif } kind;
    bool listed; // offered among the desktop's faces ("Terminal"); the others are only understood
};

// The face names the program uses that are not installed fonts here.
std::span<const FaceAlias> faceAliases();
// The installed family that stands in for an alias kind.
QString familyFor(FaceAlias::Kind kind);
// Whether the family draws every code 0x20..0xFF of code page 437 itself (no fallback).
bool coversCodePage437(const QString& family);

} // namespace plat
