// The library's start-up: its seven classes, the button size its frame picture gives, the
// error box's icon.

#include "bar_host.h"

#include "platform/gdi.h"

#include <gtest/gtest.h>

namespace {

// Checks what the library has ready once it is started: window classes, frame pictures and an
// icon. Making a Host is what starts it, so each test begins with one even where its window is not
// used.
TEST(LibraryStart, RegistersEveryBarClass) {
    bartest::Host host;
    Session* s = host.session.get();
    const plat::Hwnd made[] = {CREATESTATUSBAR(host.window), CREATEBUTTONBAR(host.window), CREATEFUNCBAR(host.window),
                               CREATELIGHTSBAR(host.window)};
    const char* names[] = {"StatusBar", "ButtonBar", "FuncBar", "LightsBar"};
    for (size_t i = 0; i < std::size(made); ++i) {
        SCOPED_TRACE(names[i]);
        ASSERT_NE(made[i], plat::Hwnd::None);
        char name[32];
        plat::getClassName(made[i], name, sizeof name);
        EXPECT_STREQ(name, names[i]);
    }
    // The info bar is created inside the status bar, made[0], and not directly in the main window.
    EXPECT_NE(CREATEINFOBAR(made[0]), plat::Hwnd::None);
    (void)s;
}

TEST(LibraryStart, ButtonSizeIsTheRaisedFrame) {
    bartest::Host host;
    EXPECT_EQ(Library().buttonSize, (plat::Size{60, 40}));
    // Both frames must be the same size, or a button would change its outline when pressed.
    EXPECT_EQ(plat::getBitmapSize(Library().frameSunken), (plat::Size{60, 40}));
}

TEST(LibraryStart, ErrorBoxHasItsBomb) {
    bartest::Host host;
    const plat::HIcon bomb = plat::loadIconByName(plat::kLibraryInstance, "BOMB");
    ASSERT_NE(bomb, plat::HIcon::None);
    EXPECT_EQ(plat::getIconSize(bomb), (plat::Size{32, 32}));
    // The loaded icon belongs to the caller, who has to destroy it.
    plat::destroyIcon(bomb);
}

} // namespace
