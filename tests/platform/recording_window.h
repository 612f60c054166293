#pragma once
// A window class for tests that records every message its procedure receives.

#include "platform/eventwait.h"
#include "platform/messages.h"
#include "platform/paint.h"
#include "platform/queue.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace testwin {

struct Received {
    plat::Hwnd hwnd;
    uint16_t message;
    plat::WParam wParam;
    plat::LParam lParam;
};

inline std::vector<Received>& received() {
    static std::vector<Received> log;
    return log;
}

// Per-test override: return true when the message was handled (result in *result).
inline std::function<bool(plat::Hwnd, uint16_t, plat::WParam, plat::LParam, plat::LResult*)>& handler() {
    static std::function<bool(plat::Hwnd, uint16_t, plat::WParam, plat::LParam, plat::LResult*)> h;
    return h;
}

inline plat::LResult recordingProc(plat::Hwnd hwnd, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    received().push_back(Received{hwnd, message, wParam, lParam});
    plat::LResult result = 0;
    if (handler() && handler()(hwnd, message, wParam, lParam, &result)) return result;
    return plat::defWindowProc(hwnd, message, wParam, lParam);
}

constexpr const char* kClass = "TestRecorder";

inline void registerOnce() {
    plat::initToolkit();
    static bool done = [] {
        plat::WindowClass wc;
        wc.name = kClass;
        wc.proc = recordingProc;
        wc.extraBytes = 6;
        return plat::registerClass(wc);
    }();
    (void)done;
}

// Messages of one kind that hwnd received, in order.
inline std::vector<Received> receivedOf(plat::Hwnd hwnd, uint16_t message) {
    std::vector<Received> out;
    for (const Received& r : received())
        if (r.hwnd == hwnd && r.message == message) out.push_back(r);
    return out;
}

// Takes, translates and dispatches every message until the queue is empty.
inline void drain() {
    plat::Message msg;
    while (plat::peekMessage(msg, plat::PeekMode::Remove) && msg.message != plat::wm::quit) {
        plat::translateMessage(msg);
        plat::dispatchMessage(msg);
    }
}

// A visible top-level window of the recording class, destroyed at the end of the scope.
struct TopWindow {
    plat::Hwnd hwnd;
    explicit TopWindow(int width = 200, int height = 120, const char* title = "test") {
        registerOnce();
        hwnd = plat::createWindow(kClass, title, plat::ws::overlappedWindow | plat::ws::visible, 10, 10, width, height,
                                  plat::Hwnd::None, 0, plat::HInstance{1});
    }
    ~TopWindow() {
        plat::destroyWindow(hwnd);
        drain();
    }
};

// A test that starts with the class registered, the queue drained, an empty log and no
// handler, and leaves no handler behind.
class RecordingTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerOnce();
        drain();
        received().clear();
        handler() = nullptr;
    }
    void TearDown() override { handler() = nullptr; }
};

} // namespace testwin
