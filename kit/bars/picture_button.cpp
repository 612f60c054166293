// A picture button "Buttons" of the button bar: its picture in a raised or sunken frame,
// the help line while it is held, its command when it is released over it. Script buttons
// show the script's name as well.

#include "common/program_messages.h"
#include "kit/bars/bar_common.h"
#include "kit/bars/button_caption.h"
#include "kit/library.h"
#include "platform/gdi.h"
#include "platform/messages.h"
#include "platform/mouse.h"
#include "platform/paint.h"
#include "platform/queue.h"
#include "platform/snapshot.h"

#include <cstdio>
#include <string>

namespace {

// Implements one button that follows the mouse by itself and reports to the owner named in its
// description. It starts without a useful description; um::update supplies picture, command, owner
// and enabled state. A press captures the mouse, moves in and out switch the sunken look and the
// help line together, and a release inside posts the command. The ButtonRecord carries this state
// between messages, and Draw renders the button from it.
constexpr const char* kClassName = "Buttons";
constexpr uint16_t kHelpLineOff = 0xFFFF;

struct ButtonRecord {
    ButtonDescription description;
    // Whether the button looks sunken now. It differs from tracking when the mouse is held but has
    // been dragged off the button.
    int16_t pressed;
    // Set from the press to the release, for as long as the mouse is captured.
    int16_t tracking;
};

// The button owns its picture. Resetting the handle to None keeps a second call from deleting it
// again.
void DeleteImage(ButtonRecord& r) {
    if (r.description.image != plat::HGdi::None) plat::deleteObject(r.description.image);
    r.description.image = plat::HGdi::None;
}

// Uses the message a menu sends for its highlighted item, so the owner can treat a held button
// like a menu choice.
void HelpLine(const ButtonRecord& r, bool on) {
    const ButtonDescription& d = r.description;
    if (on)
        plat::sendMessage(d.owner, plat::wm::menuSelect, d.command, d.argument);
    else
        plat::sendMessage(d.owner, plat::wm::menuSelect, 0, kHelpLineOff);
}

// The frame with the picture on it, put together off screen and copied on in one go.
void Draw(plat::Hwnd hwnd, const ButtonRecord& r) {
    const LibraryObjects& lib = Library();
    // A pressed button shows its picture two pixels further right and down, which makes it seem to
    // sink.
    const int bw = lib.buttonSize.cx, bh = lib.buttonSize.cy, shift = r.pressed ? 2 : 0;
    const plat::HDc dc = plat::getDc(hwnd);
    const plat::HDc canvas = plat::createCompatibleDc(dc);
    const plat::HGdi bitmap = plat::createCompatibleBitmap(dc, bw, bh);
    const plat::HGdi oldCanvas = plat::selectObject(canvas, bitmap);
    const plat::HDc source = plat::createCompatibleDc(dc);
    const plat::HGdi oldSource = plat::selectObject(source, r.pressed ? lib.frameSunken : lib.frameRaised);
    plat::bitBlt(canvas, 0, 0, bw, bh, source, 0, 0, plat::RasterOp::SrcCopy);
    if (r.description.image != plat::HGdi::None) {
        plat::selectObject(source, r.description.image);
        // The picture fills the frame less three pixels a side. On a button 32 wide it is 26 wide,
        // covering columns 3 to 28, or 5 to 30 when pressed.
        plat::bitBlt(canvas, 3 + shift, 3 + shift, bw - 6, bh - 6, source, 0, 0, plat::RasterOp::SrcCopy);
    }
    // Puts the context's own bitmap back, which frees the shared frame or the picture for the next
    // drawing.
    plat::selectObject(source, oldSource);
    plat::deleteDc(source);
    const uint16_t command = r.description.command;
    // The index of a script button is its distance from the first script command, so the commands
    // must be consecutive. The session is found two levels up, through the bar to the bar's
    // parent.
    if (command >= kFirstScriptButtonCommand && command <= kLastScriptButtonCommand)
        DrawScriptCaption(canvas, SessionOfWindow(plat::getParent(plat::getParent(hwnd))),
                          command - kFirstScriptButtonCommand, r.pressed != 0, r.description.enabled != 0);
    plat::bitBlt(dc, 0, 0, bw, bh, canvas, 0, 0, plat::RasterOp::SrcCopy);
    // The bitmap has to be deselected before it can be deleted.
    plat::selectObject(canvas, oldCanvas);
    plat::deleteObject(bitmap);
    plat::deleteDc(canvas);
    plat::releaseDc(hwnd, dc);
}

// The look and the help line change here together, so neither can be left behind by the other.
void SetPressed(plat::Hwnd hwnd, ButtonRecord& r, bool pressed) {
    r.pressed = pressed ? 1 : 0;
    Draw(hwnd, r);
    HelpLine(r, pressed);
}

bool Inside(plat::Hwnd hwnd, plat::LParam lParam) {
    const plat::Point p = plat::mousePosition(lParam);
    const plat::Rect client = plat::getClientRect(hwnd);
    // With the mouse captured, positions outside the button arrive too, even negative ones. The
    // right and bottom limits are exclusive: on a width of 32, x = 31 is inside and 32 is not.
    return p.x >= 0 && p.y >= 0 && p.x < client.right && p.y < client.bottom;
}

void OnButtonDown(plat::Hwnd hwnd, ButtonRecord& r) {
    if (!r.description.enabled) return;
    SetPressed(hwnd, r, true);
    r.tracking = 1;
    // Without the capture, a release outside the button would go to another window and tracking
    // would stay set.
    plat::setCapture(hwnd);
}

void OnMouseMove(plat::Hwnd hwnd, ButtonRecord& r, plat::LParam lParam) {
    if (!r.tracking) return;
    const bool inside = Inside(hwnd, lParam);
    // Draws just when the edge is crossed, not on each move.
    if (inside && !r.pressed) SetPressed(hwnd, r, true);
    if (!inside && r.pressed) SetPressed(hwnd, r, false);
}

void OnButtonUp(plat::Hwnd hwnd, ButtonRecord& r, plat::LParam lParam) {
    if (!r.tracking) return;
    // Brings pressed up to date with the point of release, which may differ from the last move
    // seen.
    OnMouseMove(hwnd, r, lParam);
    if (r.pressed) {
        SetPressed(hwnd, r, false);
        // Posted, not sent, so the command runs after this handler has finished with the record
        // and given the mouse back.
        plat::postMessage(r.description.owner, plat::wm::command, r.description.command, r.description.argument);
    }
    r.tracking = 0;
    plat::releaseCapture();
}

// A new description replaces the picture and ends any press; a press held while the
// description changes gives the mouse back, or every later mouse message would stay here,
// and takes its help line down, or the status bar would keep it (and the information bar
// stay hidden) with no release to come.
void Describe(plat::Hwnd hwnd, ButtonRecord& r, const ButtonDescription* d) {
    if (!d) return;
    // Must come before the new description is copied in, because the help line is taken down at
    // the old owner.
    if (r.pressed) HelpLine(r, false);
    DeleteImage(r);
    // The picture passes to the button with this copy. The caller must not delete it afterwards,
    // nor hand in the picture the button already holds, as that was deleted just above.
    r.description = *d;
    if (r.tracking && plat::getCapture() == hwnd) plat::releaseCapture();
    r.pressed = r.tracking = 0;
    plat::enableWindow(hwnd, d->enabled != 0);
}

// The dump lists each button's command, and a script button's caption.
void SnapshotButton(plat::Hwnd hwnd, std::string& out) {
    const ButtonRecord* r = BarRecord<ButtonRecord>(hwnd);
    if (!r) return;
    char line[96];
    const uint16_t command = r->description.command;
    std::string caption;
    if (command >= kFirstScriptButtonCommand && command <= kLastScriptButtonCommand)
        caption =
            ScriptCaption(SessionOfWindow(plat::getParent(plat::getParent(hwnd))), command - kFirstScriptButtonCommand);
    // A caption field appears for a script button that has a name; for other buttons the three
    // caption parts are empty.
    std::snprintf(line, sizeof line, "    command=%u%s%s%s%s\n", command, r->pressed ? " pressed" : "",
                  caption.empty() ? "" : " caption=\"", caption.c_str(), caption.empty() ? "" : "\"");
    out += line;
}

} // namespace

plat::Hwnd CreatePictureButton(plat::Hwnd bar) {
    plat::setSnapshotDetail(kClassName, SnapshotButton);
    // The size comes from the raised frame's bitmap, so LibMain must have run before.
    const plat::Size size = Library().buttonSize;
    using namespace plat::ws;
    return plat::createWindow(kClassName, "", child | visible | clipSiblings, 0, 0, size.cx, size.cy, bar, 0,
                              Library().instance);
}

plat::LResult BUTTONWNDPROC(plat::Hwnd hwnd, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    ButtonRecord* r = BarRecord<ButtonRecord>(hwnd);
    switch (message) {
    case plat::wm::create: AttachBarRecord<ButtonRecord>(hwnd); return 0;
    case plat::wm::destroy:
        // The record holds the handle, so the picture has to go before the record is freed.
        if (r) DeleteImage(*r);
        FreeBarRecord<ButtonRecord>(hwnd);
        return 0;
    case plat::wm::paint: {
        plat::PaintInfo info;
        // Begin and end mark the window as painted, without which paint messages would keep
        // coming. Draw then uses a context of its own for the whole button, as it does after a
        // press.
        plat::beginPaint(hwnd, info);
        plat::endPaint(hwnd, info);
        if (r) Draw(hwnd, *r);
        return 0;
    }
    case plat::wm::lButtonDown:
        if (r) OnButtonDown(hwnd, *r);
        return 0;
    case plat::wm::mouseMove:
        if (r) OnMouseMove(hwnd, *r, lParam);
        return 0;
    case plat::wm::lButtonUp:
        if (r) OnButtonUp(hwnd, *r, lParam);
        return 0;
    // Lets a caller look for the button with a given command by asking the buttons in turn.
    case um::find: return r && r->description.command == wParam ? 1 : 0;
    case um::update:
        if (r) Describe(hwnd, *r, reinterpret_cast<const ButtonDescription*>(lParam));
        return 0;
    default: break;
    }
    return plat::defWindowProc(hwnd, message, wParam, lParam);
}
