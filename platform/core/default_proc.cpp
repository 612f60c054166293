#include "platform/core/window_class.h"
#include "platform/core/window_record.h"
#include "platform/gdi.h"
#include "platform/keyboard.h"
#include "platform/menus/table.h"
#include "platform/messages.h"
#include "platform/paint.h"
#include "platform/queue.h"
#include "platform/window.h"

#include <cstring>

namespace plat {

namespace {

LResult paintAndValidate(Hwnd hwnd) {
    PaintInfo info;
    beginPaint(hwnd, info);
    endPaint(hwnd, info);
    return 0;
}

// Fills the client area with the class's background brush; 0 when the class has none.
LResult eraseWithClassBrush(Hwnd hwnd, HDc dc) {
    WindowRecord* w = windowRecord(hwnd);
    if (!w || w->windowClass->background == HGdi::None) return 0;
    fillRect(dc, getClientRect(hwnd), w->windowClass->background);
    return 1;
}

LResult systemCommand(Hwnd hwnd, WParam command) {
    switch (command & 0xFFF0) {
    case sc::close: return sendMessage(hwnd, wm::close, 0, 0);
    case sc::minimize: showWindow(hwnd, ShowCommand::Minimize); return 0;
    case sc::maximize: showWindow(hwnd, ShowCommand::ShowMaximized); return 0;
    case sc::restore: showWindow(hwnd, ShowCommand::Restore); return 0;
    default: return 0;
    }
}

} // namespace

LResult defWindowProc(Hwnd hwnd, uint16_t message, WParam wParam, LParam lParam) {
    switch (message) {
    case wm::paint:
    case wm::paintIcon: return paintAndValidate(hwnd); // the desktop shows the class icon itself
    case wm::eraseBackground: return eraseWithClassBrush(hwnd, HDc(wParam));
    case wm::close: destroyWindow(hwnd); return 0;
    case wm::sysCommand: return systemCommand(hwnd, wParam);
    case wm::sysKeyDown:
        // Alt+F4 closes, as on every desktop.
        if (wParam == vk::f1 + 3) postMessage(hwnd, wm::sysCommand, sc::close, 0);
        return 0;
    case wm::sysChar:
        // Alt with a letter no accelerator took opens the pop-up of the window's menu bar.
        openPopupByMnemonic(topLevelOf(hwnd), char(wParam));
        return 0;
    case wm::setText: storeWindowText(hwnd, reinterpret_cast<const char*>(lParam)); return 1;
    case wm::getText: return getWindowText(hwnd, reinterpret_cast<char*>(lParam), int(wParam));
    case wm::getTextLength: return getWindowTextLength(hwnd);
    case wm::queryEndSession: return 1;
    default: return 0;
    }
}

} // namespace plat
