#pragma once
// Session group 11: window handles.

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
};
