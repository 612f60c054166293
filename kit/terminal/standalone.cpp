/*
 * Runs a terminal session under a small frame window of its own, or with no window at all.
 * OpenStandaloneTerminal fills the settings, prepares the stores and the terminal mode, and then
 * opens what the options ask for. The frame's window procedure reaches the session and the reply
 * callback through the window's extra bytes, and passes on keys, focus changes and device status
 * requests. SessionDeleter undoes all this when the SessionPtr lets go, with the session's memory
 * last.
 */
#include "kit/terminal/standalone_api.h"

#include "kit/terminal/terminal_api.h"
#include "platform/eventwait.h"
#include "platform/gdi.h"
#include "platform/keyboard.h"
#include "platform/messages.h"
#include "platform/module.h"
#include "platform/paint.h"
#include "platform/resources.h"
#include "platform/window.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* kFrameClass = "TerminalFrame";
constexpr int kFontHeight = 16;

// Belongs to the frame window: OpenFrame allocates it and stores the pointer at extra byte 8, and
// SessionDeleter deletes it.
struct FrameData {
    void (*onReplyRequest)(Session* s, int16_t code);
};

// A key on the frame as on the program's main window: it removes the selection (unless it
// is Ctrl or Insert) and, with Scroll Lock off, moves the view.
void OnKeyDown(Session* s, uint16_t key) {
    if (!s->scrollbackIndex) return;
    if (key != plat::vk::control && key != plat::vk::insert) CLEANUPRECTQ(s);
    if (!plat::isKeyToggled(plat::vk::scrollLock)) VKKEY(s, int16_t(key));
}

plat::LResult FrameProc(plat::Hwnd hwnd, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    auto* s = reinterpret_cast<Session*>(plat::getWindowLong(hwnd, 0));
    // Messages that arrive while createWindow is still running come before OpenFrame has stored
    // the session, so they get the default handling.
    if (!s) return plat::defWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case plat::wm::command:
        if (wParam != kDeviceStatusCommand) break;
        if (auto* data = reinterpret_cast<FrameData*>(plat::getWindowLong(hwnd, 8)); data && data->onReplyRequest)
            data->onReplyRequest(s, int16_t(lParam));
        return 0;
    case plat::wm::keyDown: OnKeyDown(s, uint16_t(wParam)); return 0;
    case plat::wm::setFocus:
        CARETSUPPORT(caret_op::create, s, 0, 0, 0);
        CARETSUPPORT(caret_op::show, s, 0, 0, 0);
        return 0;
    case plat::wm::killFocus: CARETSUPPORT(caret_op::destroy, s, 0, 0, 0); return 0;
    default: break;
    }
    return plat::defWindowProc(hwnd, message, wParam, lParam);
}

bool RegisterFrameClass() {
    // The static initialiser runs once per process, so further sessions reuse the class and get
    // the first result, even if that was a failure. The libraries are started only after the class
    // has registered.
    static const bool registered = [] {
        plat::WindowClass wc;
        wc.name = kFrameClass;
        wc.proc = FrameProc;
        // Room for two 8-byte pointers: the session at 0 and the FrameData at 8.
        wc.extraBytes = 16;
        wc.instance = plat::kLibraryInstance;
        return plat::registerClass(wc) && plat::startLibraries();
    }();
    return registered;
}

// The cell size comes from the font actually selected, so this has to run before FitWindowToScreen
// multiplies by charWidth and lineHeight. The earlier font is selected back before the device
// context is released.
void MakeFont(Session* s) {
    plat::FontSpec spec;
    spec.height = kFontHeight;
    spec.charSet = plat::charset::oem;
    spec.pitchAndFamily = plat::pitch::fixed | plat::pitch::familyModern;
    std::snprintf(spec.faceName, sizeof spec.faceName, "%s", "Terminal");
    s->terminalFont = plat::createFont(spec);
    const plat::HDc dc = plat::getDc(plat::Hwnd::None);
    const plat::HGdi old = plat::selectObject(dc, s->terminalFont);
    plat::TextMetrics metrics;
    plat::getTextMetrics(dc, metrics);
    plat::selectObject(dc, old);
    plat::releaseDc(plat::Hwnd::None, dc);
    s->charWidth = int16_t(metrics.aveCharWidth);
    s->lineHeight = int16_t(metrics.height);
}

// The size is provisional, as FitWindowToScreen sets the real one. With a reply callback but no
// terminal window, the frame is never shown here and serves only to receive messages.
void OpenFrame(Session* s, const StandaloneOptions& options) {
    plat::initToolkit();
    RegisterFrameClass();
    s->mainWindow = plat::createWindow(kFrameClass, "terminal", plat::ws::overlappedWindow, 0, 0, 200, 100,
                                       plat::Hwnd::None, 0, plat::kLibraryInstance);
    plat::setWindowLong(s->mainWindow, 0, reinterpret_cast<plat::LParam>(s));
    plat::setWindowLong(s->mainWindow, 8, reinterpret_cast<plat::LParam>(new FrameData{options.onReplyRequest}));
}

void OpenTerminalWindow(Session* s) {
    MakeFont(s);
    s->terminalWindow = CREATETXTWINDOW(s->mainWindow);
    FitWindowToScreen(s);
    plat::showWindow(s->mainWindow, plat::ShowCommand::ShowNormal);
}

} // namespace

void SessionDeleter::operator()(Session* s) const {
    if (plat::isWindow(s->mainWindow)) {
        // The pointer must be fetched while the window exists, since its extra bytes go with it.
        // The session itself is freed last because messages sent during destruction still reach
        // FrameProc with it.
        delete reinterpret_cast<FrameData*>(plat::getWindowLong(s->mainWindow, 8));
        plat::destroyWindow(s->mainWindow);
    }
    if (s->terminalFont != plat::HGdi::None) plat::deleteObject(s->terminalFont);
    BUFMGR(1, s, 0, nullptr);
    BLKSCRMGR(1, s, 0, 0);
    std::free(s);
}

SessionPtr OpenStandaloneTerminal(const StandaloneOptions& options) {
    // Zeroed memory gives each setting and handle not assigned below its zero value. It comes from
    // calloc, so the deleter uses free and no constructor or destructor runs.
    SessionPtr s(static_cast<Session*>(std::calloc(1, sizeof(Session))));
    TerminalSettings& settings = s->terminalSettings;
    settings.terminalType = options.terminalType;
    settings.screenRows = int16_t(options.rows);
    settings.screenColumns = int16_t(options.columns);
    settings.bufferLines = options.bufferLines;
    settings.autoWrap = 1;
    settings.ansiColors = 1;
    settings.textColorSetting = plat::rgb(192, 192, 192);
    settings.backColorSetting = plat::rgb(0, 0, 0);
    s->bufferHasData = 1;
    PROCESSCOLORFUNC(s.get(), 0);
    BUFMGR(2, s.get(), 0, nullptr);
    // Columns go in the low word and rows in the high word: 80 by 24 becomes 24 * 65536 + 80 =
    // 1572944.
    BLKSCRMGR(2, s.get(), 0, intptr_t(plat::makeLong(uint16_t(options.columns), uint16_t(options.rows))));
    INITTERMINALMODE(s.get());
    if (options.window || options.onReplyRequest) OpenFrame(s.get(), options);
    if (options.window) OpenTerminalWindow(s.get());
    return s;
}

void FitWindowToScreen(Session* s) {
    if (!plat::isWindow(s->terminalWindow)) return;
    // The extra column makes up the half-cell margins at the left and right of the text: 80
    // columns of 8 pixels need 648.
    const int width = s->charWidth * (s->columns + 1), height = s->lineHeight * s->bufferRows;
    plat::moveWindow(s->mainWindow, 0, 0, width + 64, height + 96, false);
    // The client area is the window less its border and scroll bars: grow the window by that.
    plat::moveWindow(s->terminalWindow, 0, 0, width, height, false);
    const plat::Rect client = plat::getClientRect(s->terminalWindow);
    // The first move only serves to measure the border. If a width of 648 leaves a client area of
    // 630, then 2 * 648 - 630 = 666 adds the missing 18.
    plat::moveWindow(s->terminalWindow, 0, 0, 2 * width - client.width(), 2 * height - client.height(), true);
}

// Identify and status are answered for the VT100 type alone, the cursor position for every type
// but TTY: row 5, column 10 gives ESC[5;10R, length 7. The result is snprintf's, so it is the full
// length even when size cut the text short. Other requests give 0 and an empty string.
int FormatDeviceReply(const Session* s, int16_t code, char* out, int size) {
    const int16_t type = s->terminalSettings.terminalType;
    if (type == kTerminalVt100 && code == kRequestIdentify) return std::snprintf(out, size_t(size), "\033[?1;2c");
    if (type == kTerminalVt100 && code == kRequestStatus) return std::snprintf(out, size_t(size), "\033[0n");
    if (type != kTerminalTty && code == kRequestCursorPosition)
        return std::snprintf(out, size_t(size), "\033[%d;%dR", s->cursorRow, s->cursorColumn);
    if (size > 0) out[0] = 0;
    return 0;
}
