#pragma once
// Registered window classes. Private to platform/.

#include "platform/window.h"

#include <string>

namespace plat {

struct WindowClassRecord {
    std::string name;
    WindowProc proc = nullptr;
    uint32_t style = 0;
    int extraBytes = 0;
    HInstance instance = HInstance::None;
    HIcon icon = HIcon::None;
    HCursor cursor = HCursor::None;
    HGdi background = HGdi::None;
    unsigned menuId = 0;
};

// The class of that name (case-insensitive), or nullptr.
WindowClassRecord* findWindowClass(const char* name);

} // namespace plat
