/*
 * Edits the terminal's settings: its type, font, sizes, caret, line-end translation and colours.
 * The dialog works on two private copies, the record copy and a separate colour choice that the
 * Colors dialog changes, and OK joins them. Choosing a type or the ANSI box also adjusts other
 * controls at once. OK checks the three sizes before it stores anything, and both OK and Cancel
 * leave through Close, which frees the colour choice. The caller gets the result in a record of
 * its own.
 */
#include "dialogs/terminal_dialog.h"

#include "dialogs/colors_dialog.h"
#include "dialogs/field_error.h"
#include "dialogs/help.h"
#include "dialogs/record_copy.h"
#include "dialogs/terminal_font.h"
#include "kit/terminal/terminal_api.h"
#include "kit/util/util_api.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/paint.h"
#include "platform/resources.h"
#include "platform/window.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr unsigned kTypeList = 114, kFontList = kTerminalFontList, kSizeList = 116, kColorsButton = 117;
constexpr unsigned kBufferEdit = 118, kRowsEdit = 119, kColumnsEdit = 120, kOutbound = 121;
// The three caret ids must stay consecutive and in this order, because caretType is stored as the
// distance from kBlock.
constexpr unsigned kBlock = 122, kUnderline = 123, kVerticalBar = 124, kAnsiColors = 126;
constexpr unsigned kRowsLabel = 107, kAutoWrap = 222, kLocalEcho = 224, kInbound = 225, kHighIntensity = 227;
constexpr unsigned kHelpButton = 5;
// The first of three consecutive strings. Their order must match the terminalType values, since
// the list index is stored as the type.
constexpr unsigned kFirstTypeText = 4020;
constexpr uint16_t kBufferMessage = 5018, kRowsMessage = 5020, kColumnsMessage = 5022;
// Must differ from property 101, which holds the record copy on the same dialog.
constexpr uint16_t kColourProperty = 100;
constexpr int kSizeEntries = 11; // "10", "12" .. "30"
// The face stored when no font is selected or the selected name does not fit the record.
constexpr char kFallbackFace[] = "Terminal";

using plat::ControlKind;
constexpr uint32_t kTab = plat::ds::tabStop, kGroup = plat::ds::group | plat::ds::tabStop;

const plat::ControlTemplate kControls[] = {
    {ControlKind::Static, plat::kNoId, "&Terminal Type:", 6, 6, 60, 8},
    {ControlKind::ComboBox, kTypeList, "", 6, 16, 60, 50, kGroup},
    {ControlKind::Static, plat::kNoId, "Font &Name:", 72, 6, 90, 8},
    {ControlKind::ComboBox, kFontList, "", 72, 16, 96, 80, kGroup},
    {ControlKind::Static, plat::kNoId, "Font &Size:", 174, 6, 40, 8},
    {ControlKind::ComboBox, kSizeList, "", 174, 16, 40, 80, kGroup},
    {ControlKind::GroupBox, plat::kNoId, "Caret", 6, 34, 70, 46},
    {ControlKind::RadioButton, kBlock, "&Block", 12, 44, 60, 10, kGroup},
    {ControlKind::RadioButton, kUnderline, "&Underline", 12, 55, 60, 10},
    {ControlKind::RadioButton, kVerticalBar, "&Vertical Bar", 12, 66, 60, 10},
    {ControlKind::GroupBox, plat::kNoId, "CR->CR+LF", 82, 34, 62, 46},
    {ControlKind::CheckBox, kOutbound, "&OutBound", 88, 46, 52, 10, kGroup},
    {ControlKind::CheckBox, kInbound, "&InBound ", 88, 60, 52, 10, kTab},
    {ControlKind::Static, plat::kNoId, "&Buffer:", 150, 36, 36, 8},
    {ControlKind::Edit, kBufferEdit, "", 188, 34, 28, 12, kGroup},
    {ControlKind::Static, kRowsLabel, "&Rows:", 150, 52, 36, 8},
    {ControlKind::Edit, kRowsEdit, "", 188, 50, 28, 12, kGroup},
    {ControlKind::Static, plat::kNoId, "C&olumns:", 150, 68, 38, 8},
    {ControlKind::Edit, kColumnsEdit, "", 188, 66, 28, 12, kGroup},
    {ControlKind::CheckBox, kLocalEcho, "&Local Echo", 6, 86, 80, 10, kGroup},
    {ControlKind::CheckBox, kAutoWrap, "Auto Text &Wrap", 6, 98, 80, 10, kTab},
    {ControlKind::CheckBox, kAnsiColors, "&ANSI Color Attributes", 90, 86, 110, 10, kTab},
    {ControlKind::CheckBox, kHighIntensity, "Force High Intesity", 90, 98, 110, 10, kTab},
    {ControlKind::PushButton, kColorsButton, "&Colors...", 6, 114, 50, 14, kGroup},
    {ControlKind::PushButton, plat::id::ok, "OK", 72, 114, 44, 14, plat::ds::defaultButton | kGroup},
    {ControlKind::PushButton, plat::id::cancel, "Cancel", 122, 114, 44, 14, kTab},
    {ControlKind::PushButton, kHelpButton, "&Help", 172, 114, 44, 14, kTab},
};

const plat::DialogTemplate kTemplate{"Terminal...", 0, 0, 222, 134, kControls};

// Serves only the error messages of ReadSizes; null outside TerminalDialog.
const Session* g_session = nullptr;

// The fixed-pitch faces that draw the terminal's code page, each once.
void FillFontList(plat::Hwnd dialog, const char* current) {
    const plat::HDc dc = plat::getDc(dialog);
    // The callback gets one value only, so it carries the task in the low word and the dialog in
    // the high word.
    plat::enumFonts(dc, nullptr, ENUMFUNC, plat::LParam(plat::makeLong(kEnumFillFontList, uint16_t(dialog))));
    plat::releaseDc(dialog, dc);
    // Has to follow the enumeration that fills the list. If the current face is not listed, the
    // search answers -1 and the list is left with no selection; ReadFont then stores the fallback
    // face.
    plat::sendDlgItemMessage(dialog, kFontList, plat::cb::setCurSel,
                             plat::WParam(plat::sendDlgItemMessage(dialog, kFontList, plat::cb::findStringExact,
                                                                   plat::WParam(-1), plat::LParam(current))),
                             0);
}

// Type and size are both kept as list indexes, so the entries must be added in this order and stay
// in it.
void FillLists(plat::Hwnd dialog, const TerminalSettings& t) {
    for (unsigned i = 0; i < 3; ++i) {
        char text[16];
        plat::loadString(plat::kProgramInstance, kFirstTypeText + i, text, sizeof text);
        plat::sendDlgItemMessage(dialog, kTypeList, plat::cb::addString, 0, plat::LParam(text));
    }
    plat::sendDlgItemMessage(dialog, kTypeList, plat::cb::setCurSel, plat::WParam(t.terminalType), 0);
    char face[sizeof t.fontName + 1];
    // The precision stops the copy at the end of the field, even if the stored name has no
    // terminator.
    std::snprintf(face, sizeof face, "%.*s", int(sizeof t.fontName), t.fontName);
    FillFontList(dialog, face);
    for (int i = 0; i < kSizeEntries; ++i) {
        char text[8];
        // Index 0 is "10", index 3 is "16" and index 10 is "30"; fontSize holds the index, not the
        // height.
        std::snprintf(text, sizeof text, "%d", 10 + 2 * i);
        plat::sendDlgItemMessage(dialog, kSizeList, plat::cb::addString, 0, plat::LParam(text));
    }
    plat::sendDlgItemMessage(dialog, kSizeList, plat::cb::setCurSel, plat::WParam(t.fontSize), 0);
}

// A TTY has no use for a row count, so the field and its label are greyed. ReadSizes still reads
// and checks the greyed field, so its number has to stay within range.
void EnableForType(plat::Hwnd dialog, int type) {
    const bool rows = type != kTerminalTty;
    plat::enableWindow(plat::getDlgItem(dialog, kRowsEdit), rows);
    plat::enableWindow(plat::getDlgItem(dialog, kRowsLabel), rows);
}

// The two colours cannot be chosen while ANSI colour attributes are on.
void EnableColours(plat::Hwnd dialog) {
    plat::enableWindow(plat::getDlgItem(dialog, kColorsButton), !plat::isDlgButtonChecked(dialog, kAnsiColors));
}

// Puts the record copy into the controls. The limits allow as many digits as the largest values
// need: 2000, 50 and 240.
void Show(plat::Hwnd dialog, const TerminalSettings& t) {
    FillLists(dialog, t);
    plat::sendDlgItemMessage(dialog, kBufferEdit, plat::em::limitText, 4, 0);
    plat::sendDlgItemMessage(dialog, kRowsEdit, plat::em::limitText, 2, 0);
    plat::sendDlgItemMessage(dialog, kColumnsEdit, plat::em::limitText, 3, 0);
    plat::setDlgItemInt(dialog, kBufferEdit, uint16_t(t.bufferLines), false);
    plat::setDlgItemInt(dialog, kRowsEdit, uint16_t(t.screenRows), false);
    plat::setDlgItemInt(dialog, kColumnsEdit, uint16_t(t.screenColumns), false);
    // A caretType of 1 checks id 123, the underline.
    plat::checkRadioButton(dialog, kBlock, kVerticalBar, kBlock + unsigned(t.caretType));
    const std::pair<unsigned, int16_t> checks[] = {{kOutbound, t.outboundCrLf}, {kInbound, t.inboundCrLf},
                                                   {kLocalEcho, t.localEcho},   {kAutoWrap, t.autoWrap},
                                                   {kAnsiColors, t.ansiColors}, {kHighIntensity, t.forceHighIntensity}};
    for (const auto& [id, on] : checks) plat::checkDlgButton(dialog, id, on ? 1 : 0);
    // Must come after the boxes are set, because it reads the ANSI box from the dialog and not
    // from t.
    EnableColours(dialog);
    EnableForType(dialog, t.terminalType);
}

// A type chosen: VT100 brings its 24 rows and 80 or 132 columns; the inbound translation is cleared.
void OnTypeChosen(plat::Hwnd dialog, TerminalSettings& t) {
    // The list index is the type itself, as in FillLists.
    const int type = int(plat::sendDlgItemMessage(dialog, kTypeList, plat::cb::getCurSel, 0, 0));
    EnableForType(dialog, type);
    if (type == kTerminalVt100) {
        bool ok = false;
        // The number is read before ok is tested, and the field is rewritten only when it does not
        // already hold 24.
        if (plat::getDlgItemInt(dialog, kRowsEdit, &ok, false) != 24 || !ok)
            plat::setDlgItemInt(dialog, kRowsEdit, 24, false);
        const int columns = plat::getDlgItemInt(dialog, kColumnsEdit, &ok, false);
        // 80 and 132 are kept as they are; any other entry, such as 100 or an empty field, becomes
        // 80.
        if (!ok || (columns != 80 && columns != 132)) plat::setDlgItemInt(dialog, kColumnsEdit, 80, false);
    }
    // Cleared in the copy and in the box together. The user can check the box again afterwards,
    // and OnOk takes what the box then shows.
    t.inboundCrLf = 0;
    plat::checkDlgButton(dialog, kInbound, 0);
}

// An edit field with its inclusive limits and the message for a value outside them.
struct Range {
    unsigned field;
    int lowest, highest;
    uint16_t message;
};

// The order fixes the meaning of the sizes array: OnOk takes buffer lines, rows and columns from
// positions 0, 1 and 2.
constexpr Range kRanges[] = {{kBufferEdit, 50, 2000, kBufferMessage},
                             {kRowsEdit, 12, 50, kRowsMessage},
                             {kColumnsEdit, 40, 240, kColumnsMessage}};

// The three sizes, checked in order; the first that is not a number in its range is refused.
bool ReadSizes(plat::Hwnd dialog, int16_t (&sizes)[3]) {
    for (size_t i = 0; i < std::size(kRanges); ++i) {
        // Stays false for an empty or non-numeric field. After a failure sizes may be partly
        // filled, and OnOk does not use it.
        bool ok = false;
        const int value = plat::getDlgItemInt(dialog, kRanges[i].field, &ok, false);
        if (!ok || value < kRanges[i].lowest || value > kRanges[i].highest) {
            FieldError(g_session, dialog, kRanges[i].field, kRanges[i].message);
            return false;
        }
        sizes[i] = int16_t(value);
    }
    return true;
}

// Stores the chosen face and size index; with no size selected the former size stays.
void ReadFont(plat::Hwnd dialog, TerminalSettings& t) {
    const plat::LResult face = plat::sendDlgItemMessage(dialog, kFontList, plat::cb::getCurSel, 0, 0);
    char name[64] = {};
    if (face >= 0)
        plat::sendDlgItemMessage(dialog, kFontList, plat::cb::getLbText, plat::WParam(face), plat::LParam(name));
    // Covers both a list without a selection and a name that would leave no room for the
    // terminator.
    if (!name[0] || std::strlen(name) >= sizeof t.fontName) std::strcpy(name, kFallbackFace);
    // Clears the whole field first, so nothing of a longer old name remains behind the new one.
    std::memset(t.fontName, 0, sizeof t.fontName);
    std::memcpy(t.fontName, name, std::strlen(name));
    const plat::LResult size = plat::sendDlgItemMessage(dialog, kSizeList, plat::cb::getCurSel, 0, 0);
    if (size >= 0) t.fontSize = int16_t(size);
}

// Only the sizes can be refused, so they are read into a local array first and a refusal leaves t
// unchanged by this call. Everything after that point succeeds.
bool OnOk(plat::Hwnd dialog, TerminalSettings& t, const ColourChoice& colours) {
    int16_t sizes[3];
    if (!ReadSizes(dialog, sizes)) return false;
    t.bufferLines = sizes[0];
    t.screenRows = sizes[1];
    t.screenColumns = sizes[2];
    const plat::LResult type = plat::sendDlgItemMessage(dialog, kTypeList, plat::cb::getCurSel, 0, 0);
    if (type >= 0) t.terminalType = int16_t(type);
    ReadFont(dialog, t);
    t.caretType = int16_t(GETRADIOBUTTON(dialog, kBlock, kVerticalBar));
    t.outboundCrLf = int16_t(plat::isDlgButtonChecked(dialog, kOutbound));
    t.inboundCrLf = int16_t(plat::isDlgButtonChecked(dialog, kInbound));
    t.autoWrap = int16_t(plat::isDlgButtonChecked(dialog, kAutoWrap));
    t.localEcho = int16_t(plat::isDlgButtonChecked(dialog, kLocalEcho));
    t.ansiColors = int16_t(plat::isDlgButtonChecked(dialog, kAnsiColors));
    t.forceHighIntensity = int16_t(plat::isDlgButtonChecked(dialog, kHighIntensity));
    // The colours come from the separate choice, and are stored even while the ANSI box is checked
    // and the Colors button is greyed.
    t.textColorSetting = colours.text;
    t.backColorSetting = colours.back;
    return true;
}

// The dialog's own colour choice, valid from OnInit until Close.
ColourChoice* Colours(plat::Hwnd dialog) {
    return reinterpret_cast<ColourChoice*>(plat::getProp(dialog, kColourProperty));
}

void OnInit(plat::Hwnd dialog, plat::LParam block) {
    KeepRecordCopy(dialog, block);
    const RecordCopy<TerminalSettings> t(dialog);
    // Allocated because it must outlive this message; the property owns it until Close. Colours
    // changed in the Colors dialog stay here, so Cancel drops them with the rest.
    plat::setProp(dialog, kColourProperty, plat::LParam(new ColourChoice{t->textColorSetting, t->backColorSetting}));
    Show(dialog, *t);
}

// Both ways out of the dialog must pass through here, since removing the property hands back the
// pointer that has to be deleted.
void Close(plat::Hwnd dialog, int result) {
    delete reinterpret_cast<ColourChoice*>(plat::removeProp(dialog, kColourProperty));
    plat::endDialog(dialog, result);
}

plat::LResult TERMINALDLG(plat::Hwnd dialog, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    if (message == plat::wm::initDialog) {
        OnInit(dialog, lParam);
        return 1;
    }
    if (message != plat::wm::command) return 0;
    switch (wParam) {
    case plat::id::ok: {
        // Locked for the whole case, including Close. RunOnRecordCopy takes the result only after
        // the modal dialog has returned, when this lock is gone.
        const RecordCopy<TerminalSettings> t(dialog);
        if (OnOk(dialog, *t, *Colours(dialog))) Close(dialog, 1);
        return 1;
    }
    case plat::id::cancel: Close(dialog, 0); return 1;
    case kTypeList:
        // The list sends other notifications too, such as opening and closing; reacting to those
        // would clear the inbound translation without a new choice.
        if (plat::hiWord(uint32_t(lParam)) == plat::cbn::selChange)
            OnTypeChosen(dialog, *RecordCopy<TerminalSettings>(dialog));
        return 1;
    case kAnsiColors: EnableColours(dialog); return 1;
    case kColorsButton: ColorsDialog(dialog, *Colours(dialog)); return 1;
    case kHelpButton: ShowHelp(dialog, 1568); return 1;
    default: return 0;
    }
}

} // namespace

// The dialog starts from settings, not from the Session, which supplies only the owner window and
// the error messages. edited is written only for an answer of 1.
int16_t TerminalDialog(Session* s, const TerminalSettings& settings, TerminalSettings& edited) {
    g_session = s;
    const int result = RunOnRecordCopy(s, settings, kTemplate, TERMINALDLG, edited);
    g_session = nullptr;
    return result == 1 ? 1 : 0;
}
