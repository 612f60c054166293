#pragma once
// The graphic rendition (SGR) and the colours it gives: the 16-colour table, the indexes
// written into cells and the colours used for drawing.

#include "common/session.h"
#include "platform/types.h"

#include <cstdint>

// renditionFlags bits.
inline constexpr uint8_t kRenditionBold = 0x01;
inline constexpr uint8_t kRenditionUnderline = 0x02;
inline constexpr uint8_t kRenditionBlink = 0x04;
inline constexpr uint8_t kRenditionReverse = 0x08;
inline constexpr uint8_t kRenditionConcealed = 0x10;

inline constexpr uint8_t kDefaultForeIndex = 15; // silver
inline constexpr uint8_t kDefaultBackIndex = 8; // black

plat::ColorRef TerminalColor(int index);
// The background of erased and inserted cells: the current background without reverse video.
uint8_t EraseBackIndex(const Session* s);
// Recomputes foreIndex/backIndex and textColor/backColor from the rendition.
void ApplyRendition(Session* s);
void ResetRendition(Session* s);
