#pragma once
// Stand-ins for the status bar and the information bar in the tests of the services: windows
// that keep, as text, what each pane was told to show.

#include "common/program_messages.h"
#include "common/session.h"
#include "platform/resources.h"
#include "platform/window.h"

#include <map>
#include <string>
#include <vector>

namespace bartest {

// Every text shown, per pane (the status bar has only pane 0), in order.
inline std::map<int, std::vector<std::string>>& shown() {
    static std::map<int, std::vector<std::string>> texts;
    return texts;
}

inline plat::LResult BarProc(plat::Hwnd hwnd, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    if (message == um::showText) {
        shown()[int(wParam)].push_back(reinterpret_cast<const char*>(lParam));
        return 0;
    }
    if (message == um::showString) {
        char text[128] = {};
        plat::loadString(plat::HInstance(plat::loWord(uint32_t(lParam))), plat::hiWord(uint32_t(lParam)), text,
                         sizeof text);
        shown()[int(wParam)].push_back(text);
        return 0;
    }
    return plat::defWindowProc(hwnd, message, wParam, lParam);
}

// The status bar and information bar of s, for the life of the object.
struct Bars {
    explicit Bars(Session* session) : s(session) {
        static const bool registered = [] {
            plat::WindowClass wc;
            wc.name = "ServicesTestBar";
            wc.proc = BarProc;
            return plat::registerClass(wc);
        }();
        (void)registered;
        shown().clear();
        s->statusBar =
            plat::createWindow("ServicesTestBar", "", 0, 0, 0, 10, 10, plat::Hwnd::None, 0, plat::HInstance{1});
        s->infoBar =
            plat::createWindow("ServicesTestBar", "", 0, 0, 0, 10, 10, plat::Hwnd::None, 0, plat::HInstance{1});
    }
    ~Bars() {
        plat::destroyWindow(s->statusBar);
        plat::destroyWindow(s->infoBar);
        s->statusBar = s->infoBar = plat::Hwnd::None;
    }
    // The text pane shows last ("" when none).
    static std::string Last(int pane) { return shown()[pane].empty() ? "" : shown()[pane].back(); }
    Session* s;
};

} // namespace bartest
