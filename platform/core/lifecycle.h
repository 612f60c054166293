#pragma once
// What the services keep about a window, dropped when the window is destroyed.
// Private to platform/.

#include "platform/types.h"

namespace plat {

void forgetFocusOf(Hwnd hwnd); // focus, activation, capture
void forgetTimersOf(Hwnd hwnd);
void forgetMessagesFor(Hwnd hwnd);
void forgetCaretOf(Hwnd hwnd);

// Makes hwnd (a top-level window) the active one and gives it the focus unless the focus
// is already inside it.
void activateWindow(Hwnd hwnd);

} // namespace plat
