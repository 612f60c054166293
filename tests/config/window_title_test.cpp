/*
 * Checks that SetWindowTitle builds the main window's caption from the session's current entry.
 * The test stores a real window's handle in the session, then reads the caption back through
 * TitleOf after each call.
 */
#include "app/config.h"

#include "common/session.h"
#include "platform/eventwait.h"
#include "platform/resources.h"
#include "platform/window.h"
#include "tests/support/zeroed_session.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

plat::LResult PlainProc(plat::Hwnd hwnd, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    return plat::defWindowProc(hwnd, message, wParam, lParam);
}

std::string TitleOf(plat::Hwnd hwnd) {
    char text[128];
    plat::getWindowText(hwnd, text, sizeof text);
    return text;
}

TEST(WindowTitle, FollowsTheCurrentEntry) {
    plat::initToolkit();
    plat::WindowClass wc;
    wc.name = "TitleTestWindow";
    wc.proc = PlainProc;
    wc.instance = plat::kProgramInstance;
    plat::registerClass(wc);
    auto session = ZeroedSession();
    session->mainWindow =
        plat::createWindow("TitleTestWindow", "", 0, 0, 0, 200, 100, plat::Hwnd::None, 0, plat::kProgramInstance);
    // A failed creation ends the test here, since everything below needs a window.
    ASSERT_NE(session->mainWindow, plat::Hwnd::None);

    SetWindowTitle(session.get());
    EXPECT_EQ(TitleOf(session->mainWindow), "Ostrapine");
    // The second call must replace the first caption, not add to it; the 16-character title makes
    // 30 in all, well within TitleOf's 128 bytes.
    std::strcpy(session->currentEntry.title, "Home, sweet home");
    SetWindowTitle(session.get());
    EXPECT_EQ(TitleOf(session->mainWindow), "Ostrapine - [Home, sweet home]");
    plat::destroyWindow(session->mainWindow);
}

} // namespace
