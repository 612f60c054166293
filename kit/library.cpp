/*
 * Sets up and takes down what the bars share: window classes, fonts, brush, pen, frame pictures
 * and the measurements they are laid out by. A static initializer announces LibMain and WEP to the
 * platform. LibMain fills the one LibraryObjects that Library() returns, and the window procedures
 * read it from there, so no bar may be created before it has succeeded. WEP undoes the work at the
 * end.
 */
#include "kit/library.h"

#include "kit/bars/bar_pictures.h"
#include "kit/bars/bars_api.h"
#include "kit/terminal/terminal_api.h"
#include "platform/module.h"
#include "platform/mouse.h"
#include "platform/paint.h"
#include "platform/resources.h"
#include "platform/window.h"

#include <array>
#include <cstring>

namespace {

// Added to the font height to give the bar height; the panes and the status text start 4 pixels
// down, which leaves 4 below.
constexpr int kBarPadding = 8;

// None registers a class without a brush, so the window has to paint its own background.
enum class Background { LightGrey, Black, None };

struct LibraryClass {
    const char* name;
    plat::WindowProc proc;
    Background background;
};

// In registration order.
constexpr std::array<LibraryClass, 7> kClasses{{
    {"InfoBar", INFOBARWNDPROC, Background::LightGrey},
    {"StatusBar", STATUSBARWNDPROC, Background::LightGrey},
    {"FuncBar", FUNCBARWNDPROC, Background::LightGrey},
    {"ButtonBar", BUTTONBARWNDPROC, Background::LightGrey},
    {"Buttons", BUTTONWNDPROC, Background::LightGrey},
    {"LightsBar", LIGHTSBARWNDPROC, Background::Black},
    {"TxtWindow", TXTWINDOWWNDPROC, Background::None},
}};

plat::HGdi BrushFor(Background b, plat::HGdi lightGrey) {
    switch (b) {
    case Background::LightGrey: return lightGrey;
    // A stock object, which belongs to the system and is not deleted in WEP.
    case Background::Black: return plat::getStockObject(plat::StockObject::BlackBrush);
    case Background::None: return plat::HGdi::None;
    }
    return plat::HGdi::None;
}

bool RegisterLibraryClasses(plat::HInstance instance, plat::HGdi lightGrey) {
    for (const LibraryClass& c : kClasses) {
        plat::WindowClass wc;
        wc.name = c.name;
        wc.proc = c.proc;
        // Repaints the whole window when its size changes, as edges drawn at the far sides would
        // otherwise stay where they were.
        wc.style = plat::cs::hRedraw | plat::cs::vRedraw;
        wc.instance = instance;
        wc.cursor = plat::loadCursor(plat::StandardCursor::Arrow);
        wc.background = BrushFor(c.background, lightGrey);
        // Stops at the first class that fails, and LibMain then reports failure.
        if (!plat::registerClass(wc)) return false;
    }
    return true;
}

// The system font's metrics, then the bar font of that height and its metrics: the bars
// size themselves from them.
void MeasureFonts(LibraryObjects& lib) {
    plat::HDc screen = plat::getDc(plat::Hwnd::None);
    plat::TextMetrics tm;
    plat::HGdi old = plat::selectObject(screen, plat::getStockObject(plat::StockObject::SystemFont));
    plat::getTextMetrics(screen, tm);
    lib.systemCharHeight = tm.height;
    lib.systemCharWidth = tm.aveCharWidth;
    plat::FontSpec bar;
    // The bar font takes the system font's height, so that font must be measured first.
    bar.height = tm.height;
    bar.weight = 400;
    bar.pitchAndFamily = plat::pitch::variable | plat::pitch::familySwiss;
    std::strcpy(bar.faceName, "helv");
    lib.barFont = plat::createFont(bar);
    plat::selectObject(screen, lib.barFont);
    plat::getTextMetrics(screen, tm);
    lib.barCharHeight = tm.height;
    lib.barCharWidth = tm.aveCharWidth;
    // From the bar font's own height, which may differ from the one asked for: 16 gives 16 + 8 =
    // 24.
    lib.barHeight = tm.height + kBarPadding;
    // The first selection's result is put back, which leaves barFont free to be used and later
    // deleted.
    plat::selectObject(screen, old);
    plat::releaseDc(plat::Hwnd::None, screen);
}

void DeleteIfAny(plat::HGdi& object) {
    if (object != plat::HGdi::None) plat::deleteObject(object);
    object = plat::HGdi::None;
}

// The platform calls the entries when the program starts and ends.
const bool kAnnounced = (plat::registerLibrary(plat::kLibraryInstance, LibMain, WEP), true);

} // namespace

LibraryObjects& Library() {
    // Built on the first call, so it exists whichever static initializer asks for it first.
    static LibraryObjects objects;
    return objects;
}

int LibMain(plat::HInstance instance) {
    LibraryObjects& lib = Library();
    // Made before the classes are registered, because most of them take it as their background.
    lib.lightGreyBrush = plat::createSolidBrush(plat::rgb(192, 192, 192));
    if (!RegisterLibraryClasses(instance, lib.lightGreyBrush)) return 0;
    lib.greyPen = plat::createPen(plat::PenStyle::Solid, 1, plat::rgb(128, 128, 128));
    lib.frameRaised = plat::loadBitmap(instance, kFrameRaisedBitmap);
    lib.frameSunken = plat::loadBitmap(instance, kFrameSunkenBitmap);
    // The raised frame sets the size for both looks, so the sunken frame must have the same
    // dimensions.
    lib.buttonSize = plat::getBitmapSize(lib.frameRaised);
    MeasureFonts(lib);
    lib.instance = instance;
    return 1;
}

int WEP() {
    LibraryObjects& lib = Library();
    // The classes go first, since the brush they refer to is deleted in the next step.
    for (const LibraryClass& c : kClasses) plat::unregisterClass(c.name, lib.instance);
    // The lamp pictures are loaded by the lights bar and may still be None if no such bar was
    // created, which DeleteIfAny allows for.
    for (plat::HGdi* object : {&lib.barFont, &lib.greyPen, &lib.lightGreyBrush, &lib.frameRaised, &lib.frameSunken,
                               &lib.lampOff, &lib.lampOn})
        DeleteIfAny(*object);
    return 1;
}
