/*
 * Describes the main window and the colour box to the platform, each with its window procedure,
 * its extra bytes and the arrow cursor.
 */
#include "app/program_classes.h"

#include "app/mainwindow.h"
#include "dialogs/color_box.h"
#include "platform/mouse.h"
#include "platform/resources.h"
#include "platform/window.h"

namespace {

constexpr unsigned kMainMenu = 2020;
constexpr int kSessionPointerBytes = 4;

} // namespace

bool RegisterProgramClasses() {
    plat::WindowClass main;
    main.name = kProgramName;
    main.proc = WNDPROC;
    main.extraBytes = kSessionPointerBytes; // window long 0: the Session
    main.instance = plat::kProgramInstance;
    main.cursor = plat::loadCursor(plat::StandardCursor::Arrow);
    main.menuId = kMainMenu;
    // The main class comes first, and when it fails the box class is not tried; the answer is then
    // that of the second registration.
    if (!plat::registerClass(main)) return false;

    plat::WindowClass box;
    box.name = kColorBoxClass;
    box.proc = COLORPROC;
    box.extraBytes = kColorBoxBytes;
    box.instance = plat::kProgramInstance;
    box.cursor = plat::loadCursor(plat::StandardCursor::Arrow);
    return plat::registerClass(box);
}
