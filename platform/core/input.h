#pragma once
// Private to platform/.

namespace plat {

// Starts turning the desktop's key and mouse events into queued messages (once).
void installInputFilter();

} // namespace plat
