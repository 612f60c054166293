#pragma once
// The library's module-wide values, made at load and deleted at exit, shared by every
// window of its classes.

#include "common/kit_api.h"
#include "platform/gdi.h"

struct LibraryObjects {
    plat::HInstance instance = plat::HInstance::None;
    plat::HGdi barFont = plat::HGdi::None; // "helv" at the system font's height
    int systemCharHeight = 0;
    int systemCharWidth = 0;
    int barCharHeight = 0;
    int barCharWidth = 0;
    int barHeight = 0; // bar character height + 8
    plat::HGdi lightGreyBrush = plat::HGdi::None;
    plat::HGdi greyPen = plat::HGdi::None;
    plat::HGdi frameRaised = plat::HGdi::None; // bitmap 1002
    plat::HGdi frameSunken = plat::HGdi::None; // bitmap 1003
    plat::Size buttonSize; // the size of bitmap 1002
    plat::HGdi lampOff = plat::HGdi::None; // loaded by the lights bar
    plat::HGdi lampOn = plat::HGdi::None;
};

LibraryObjects& Library();

// The initialisation entry: registers the classes and makes the shared objects; 0 when a
// class cannot be registered.
int LibMain(plat::HInstance instance);
// The exit entry: deletes the shared objects; 1.
OSTRAKIT_API int WEP();
