#pragma once
// Placing a window's widgets from its record. Private to platform/.

#include "platform/core/window_record.h"

namespace plat {

// Puts the frame at the record's rectangle and lays out the client area and scroll bars
// inside it (our own non-client metrics: a thin border, the bars).
void applyGeometry(WindowRecord& w);
// Client size the record's rectangle leaves.
QSize clientSizeOf(const WindowRecord& w);
// True while applyGeometry is moving widgets (their events are not the desktop's doing).
bool applyingGeometry();

} // namespace plat
