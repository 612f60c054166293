// Building a dialog from its template: the dialog window, then each control as a child
// window of the class its kind names, at its rectangle converted from dialog units.
#include "platform/dialogs/dialog_record.h"

#include "platform/controls.h"
#include "platform/controls/control_base.h"
#include "platform/messages.h"
#include "platform/system.h"
#include "platform/window.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>

namespace plat {
namespace {

struct BaseUnits {
    int x;
    int y;
};

// Dialog units of the desktop's dialog font: a quarter of its average character width,
// an eighth of its height.
BaseUnits baseUnits() {
    QFontMetrics metrics(QApplication::font());
    return {std::max(1, metrics.averageCharWidth()), std::max(1, metrics.height())};
}

struct ClassAndStyle {
    const char* className;
    uint32_t style;
};

ClassAndStyle classFor(const ControlTemplate& c) {
    const uint32_t s = c.style;
    switch (c.kind) {
    case ControlKind::PushButton:
        return {controlclass::button, (s & ds::defaultButton) ? bs::defPushButton : bs::pushButton};
    case ControlKind::CheckBox: return {controlclass::button, bs::checkBox};
    case ControlKind::RadioButton: return {controlclass::button, bs::radioButton};
    case ControlKind::GroupBox: return {controlclass::button, bs::groupBox};
    case ControlKind::Static:
        return {controlclass::staticText,
                ((s & ds::ownerPainted)   ? ss::ownerPainted
                     : (s & ds::centered) ? ss::center
                                          : ss::left) |
                    ((s & ds::noPrefix) ? ss::noPrefix : 0)};
    case ControlKind::Picture: return {controlclass::staticText, ss::icon};
    case ControlKind::Edit:
        return {controlclass::edit, ((s & ds::password) ? es::password : 0) | ((s & ds::readOnly) ? es::readOnly : 0)};
    case ControlKind::ListBox:
        return {controlclass::listBox,
                ((s & ds::sorted) ? lbs::sort : 0) | ((s & ds::multipleSelection) ? lbs::multipleSelection : 0)};
    case ControlKind::ComboBox: return {controlclass::comboBox, (s & ds::sorted) ? cbs::sort : 0};
    case ControlKind::ScrollBar: return {controlclass::scrollBar, (s & ds::vertical) ? sbs::vertical : sbs::horizontal};
    case ControlKind::Custom: return {c.className, c.classStyle};
    }
    return {controlclass::staticText, 0};
}

// Tab stops: every control the user works with, except radio buttons after the first of
// their group; a template can ask for more with ds::tabStop.
bool isTabStop(const ControlTemplate& c) {
    switch (c.kind) {
    case ControlKind::Static:
    case ControlKind::GroupBox:
    case ControlKind::Picture: return (c.style & ds::tabStop) != 0;
    case ControlKind::RadioButton: return (c.style & (ds::group | ds::tabStop)) != 0;
    case ControlKind::Custom: return (c.style & ds::tabStop) != 0;
    default: return true;
    }
}

uint32_t windowStyleFor(const ControlTemplate& c) {
    uint32_t style = ws::child | classFor(c).style;
    if (!(c.style & ds::hidden)) {
        style |= ws::visible;
    }
    if (c.style & ds::disabled) {
        style |= ws::disabled;
    }
    if (c.style & ds::group) {
        style |= ws::group;
    }
    if (isTabStop(c)) {
        style |= ws::tabStop;
    }
    return style;
}

// The field of a combo box; the rest of its template height is the drop-down list.
int comboFieldHeight() {
    static int height = QComboBox().sizeHint().height();
    return height;
}

Rect centredOn(Hwnd owner, int width, int height) {
    Rect area = owner != Hwnd::None
        ? getWindowRect(owner)
        : Rect{0, 0, getSystemMetrics(SystemMetric::CxScreen), getSystemMetrics(SystemMetric::CyScreen)};
    int x = std::max(0, area.left + (area.width() - width) / 2);
    int y = std::max(0, area.top + (area.height() - height) / 2);
    return {x, y, x + width, y + height};
}

} // namespace

Hwnd buildDialog(const DialogTemplate& dialog, HInstance module, Hwnd owner, DialogRecord* record) {
    registerControlClasses();
    BaseUnits units = baseUnits();
    auto px = [&](int dlu) { return dlu * units.x / 4; };
    auto py = [&](int dlu) { return dlu * units.y / 8; };
    Rect place = centredOn(owner, px(dialog.cx), py(dialog.cy));
    Hwnd hwnd =
        createWindow(controlclass::dialog, dialog.caption, ws::popup | ws::caption | ws::sysMenu | ws::dlgFrame,
                     place.left, place.top, place.width(), place.height(), Hwnd::None, 0, module, LParam(record));
    if (hwnd == Hwnd::None) {
        return hwnd;
    }
    for (const ControlTemplate& c : dialog.controls) {
        int height = c.kind == ControlKind::ComboBox ? std::min(py(c.cy), comboFieldHeight()) : py(c.cy);
        if (c.style & ds::defaultButton) {
            record->defaultId = c.id;
        }
        Hwnd control = createWindow(classFor(c).className, c.text ? c.text : "", windowStyleFor(c), px(c.x), py(c.y),
                                    px(c.cx), height, hwnd, c.id, module);
        if (control == Hwnd::None) {
            destroyWindow(hwnd);
            return Hwnd::None;
        }
    }
    return hwnd;
}

} // namespace plat
