/*
 * Runs a modal dialog in which two groups of sixteen colour boxes set a text and a background
 * colour. The control table is put together at compile time from fixed controls and computed
 * boxes. The caller's ColourChoice is reached through a window property set at initialisation; a
 * box's command message writes its colour straight into it and redraws the sample. No copy of the
 * earlier colours is kept, so a caller that wants Cancel to undo must keep its own.
 */
#include "dialogs/colors_dialog.h"

#include "dialogs/color_box.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/paint.h"
#include "platform/window.h"

#include <array>

namespace {

// The ids run without gaps: 152 to 167 foreground, 168 to 183 background, then the sample at 184.
// The command handler tests these ranges, so they must not overlap.
constexpr unsigned kFirstForeground = 152, kFirstBackground = 168, kBoxes = 16, kSample = 184;
constexpr unsigned kHelpButton = 5;
constexpr uint16_t kChoiceProperty = 100;
constexpr char kSampleText[] = "   Color Selection!    ";

using plat::ControlKind;

// Sixteen boxes in two rows of eight for each group.
constexpr std::array<plat::ControlTemplate, 2 * kBoxes> Boxes() {
    // For example, group 1 with i = 9 gives id 177 at x = 12 + 16 = 28 and y = 18 + 16 + 50 = 84.
    // The last value is the style number, i + 1 = 10, from which the box takes its colour.
    std::array<plat::ControlTemplate, 2 * kBoxes> boxes{};
    for (unsigned group = 0; group < 2; ++group)
        for (unsigned i = 0; i < kBoxes; ++i)
            boxes[group * kBoxes + i] = {ControlKind::Custom,
                                         (group ? kFirstBackground : kFirstForeground) + i,
                                         "",
                                         int(12 + 16 * (i % 8)),
                                         int(18 + 16 * (i / 8) + 50 * group),
                                         12,
                                         12,
                                         plat::ds::tabStop,
                                         kColorBoxClass,
                                         uint16_t(i + 1)};
    return boxes;
}

constexpr auto kBoxControls = Boxes();

constexpr plat::ControlTemplate kFrames[] = {
    {ControlKind::GroupBox, plat::kNoId, "Foreground Color", 6, 6, 140, 46},
    {ControlKind::GroupBox, plat::kNoId, "Background Color", 6, 56, 140, 46},
    {ControlKind::GroupBox, plat::kNoId, "Sample Text", 6, 106, 140, 34},
    {ControlKind::Static, kSample, "", 12, 118, 128, 16, plat::ds::ownerPainted},
    {ControlKind::PushButton, plat::id::ok, "OK", 154, 8, 44, 14, plat::ds::defaultButton | plat::ds::tabStop},
    {ControlKind::PushButton, plat::id::cancel, "Cancel", 154, 26, 44, 14, plat::ds::tabStop},
    {ControlKind::PushButton, kHelpButton, "&Help", 154, 44, 44, 14, plat::ds::tabStop},
};

// Joins the 7 fixed controls and the 32 boxes into one array of 39, since the template takes a
// single table.
constexpr auto kControls = [] {
    std::array<plat::ControlTemplate, std::size(kFrames) + 2 * kBoxes> all{};
    for (size_t i = 0; i < std::size(kFrames); ++i) all[i] = kFrames[i];
    for (size_t i = 0; i < kBoxControls.size(); ++i) all[std::size(kFrames) + i] = kBoxControls[i];
    return all;
}();

const plat::DialogTemplate kTemplate{"Colors...", 0, 0, 204, 146, kControls};

ColourChoice& Choice(plat::Hwnd dialog) {
    // Valid only once initDialog has set the property; the pointer is the caller's own object.
    return *reinterpret_cast<ColourChoice*>(plat::getProp(dialog, kChoiceProperty));
}

// The sample: the text centred on one line in the foreground colour on the background.
void PaintSample(plat::Hwnd dialog) {
    const plat::Hwnd sample = plat::getDlgItem(dialog, kSample);
    const ColourChoice& c = Choice(dialog);
    const plat::HDc dc = plat::getDc(sample);
    const plat::Rect area = plat::getClientRect(sample);
    const plat::HGdi brush = plat::createSolidBrush(c.back);
    plat::fillRect(dc, area, brush);
    // The brush was never selected into the device context, so it can go as soon as the fill is
    // done.
    plat::deleteObject(brush);
    plat::setTextColor(dc, c.text);
    // Text cells are filled with the background colour too, so no differently coloured strip shows
    // behind the letters.
    plat::setBkColor(dc, c.back);
    plat::drawText(dc, kSampleText, -1, area, plat::dt::center | plat::dt::vCenter | plat::dt::singleLine);
    plat::releaseDc(sample, dc);
}

plat::LResult COLORSDLG(plat::Hwnd dialog, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    switch (message) {
    case plat::wm::initDialog:
        // The property must be set before the first PaintSample, which reads the colours through
        // it.
        plat::setProp(dialog, kChoiceProperty, lParam);
        PaintSample(dialog);
        return 1;
    case plat::wm::paint: PaintSample(dialog); return 0;
    case plat::wm::command: break;
    default: return 0;
    }
    const unsigned id = unsigned(wParam);
    if (id >= kFirstForeground && id < kFirstForeground + kBoxes) {
        // For a box's message lParam is the colour itself, so no lookup by id is needed.
        Choice(dialog).text = plat::ColorRef(lParam);
        PaintSample(dialog);
    } else if (id >= kFirstBackground && id < kFirstBackground + kBoxes) {
        Choice(dialog).back = plat::ColorRef(lParam);
        PaintSample(dialog);
    } else if (id == plat::id::ok || id == plat::id::cancel) {
        plat::endDialog(dialog, id == plat::id::ok ? 1 : 0);
    }
    return 1;
}

} // namespace

int ColorsDialog(plat::Hwnd owner, ColourChoice& choice) {
    // Passing the address of choice is sound because the call returns only after the dialog has
    // ended.
    return plat::dialogBoxIndirect(kTemplate, owner, COLORSDLG, reinterpret_cast<plat::LParam>(&choice));
}
