#pragma once
// Session fields: the window handles, the icons, and the main window's stored placement.

#include "platform/types.h"

struct SessionWindows {
    plat::Hwnd mainWindow;
    plat::Hwnd terminalWindow;
    plat::Hwnd statusBar;
    plat::Hwnd funcKeyBar;
    plat::Hwnd infoBar;
    plat::Hwnd lightsBar;
    plat::Hwnd toolBar;
    plat::Hwnd progressDialog;
    int16_t windowPlacement[4]; // x, y, width, height of the main window
    int16_t showState; // 1 normal, 2 minimised, 3 maximised
    int16_t saveOnExit;
    plat::HIcon idleIcon; // icon 2000
    plat::HIcon sessionIcon; // icon 2005
    plat::Hwnd nextClipboardViewer;
    int16_t monochromeLights;
};
