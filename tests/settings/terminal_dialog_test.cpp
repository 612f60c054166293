// The Terminal dialog driven as a user would: sizes refused with their messages and the
// field selected, OK applying every setting to the running terminal, Cancel changing nothing.

#include "tests/support/dialog_user.h"

#include "app/program_classes.h"
#include "dialogs/apply_terminal_settings.h"
#include "dialogs/terminal_dialog.h"
#include "kit/terminal/standalone_api.h"
#include "kit/terminal/terminal_api.h"
#include "platform/controls.h"
#include "platform/mouse.h"
#include "platform/resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using settingstest::Press;
using settingstest::Then;

// These numbers have to match the controls in the dialog's resources, because the steps reach each
// control by id alone.
constexpr unsigned kTypeList = 114, kFontList = 115, kSizeList = 116, kColorsButton = 117;
constexpr unsigned kBufferEdit = 118, kRowsEdit = 119, kColumnsEdit = 120, kUnderline = 123, kAnsiColors = 126;
constexpr unsigned kLocalEcho = 224, kAutoWrap = 222;

// The static runs the class registration once per process, however many sessions the tests open.
// The face and size are written in after opening, so the dialog starts from known values; fontSize
// holds a position in the size list, not a height.
SessionPtr Terminal() {
    static const bool registered = RegisterProgramClasses();
    EXPECT_TRUE(registered);
    StandaloneOptions options;
    options.terminalType = kTerminalAnsi;
    options.rows = 25;
    options.columns = 80;
    options.bufferLines = 200;
    options.window = true;
    SessionPtr s = OpenStandaloneTerminal(options);
    std::strcpy(s->terminalSettings.fontName, "Terminal");
    s->terminalSettings.fontSize = 3;
    return s;
}

// Reads the wording from the program's own string resources, so a refusal is matched by its id and
// a reworded message does not break the test.
std::string Message(uint16_t id) {
    char text[200];
    plat::loadString(plat::kProgramInstance, id, text, sizeof text);
    return text;
}

struct Refusal {
    const char* name;
    unsigned field;
    const char* text;
    uint16_t message;
};

// The numbers lie just outside what each field takes, such as 49 and 2001 for the buffer. The row
// "10000" is there for the field's length limit: cut to "10", it is refused with the same message
// as 11.
const Refusal kRefusals[] = {
    {"buffer 49", kBufferEdit, "49", 5018},   {"buffer 2001", kBufferEdit, "2001", 5018},
    {"buffer empty", kBufferEdit, "", 5018},  {"buffer not a number", kBufferEdit, "12x", 5018},
    {"rows 11", kRowsEdit, "11", 5020},       {"rows 51", kRowsEdit, "51", 5020},
    {"rows 0", kRowsEdit, "0", 5020},         {"rows 10000 (cut to 10)", kRowsEdit, "10000", 5020},
    {"columns 39", kColumnsEdit, "39", 5022}, {"columns 241", kColumnsEdit, "241", 5022},
};

TEST(TerminalDialog, BadSizesAreRefusedWithTheFieldSelected) {
    SessionPtr s = Terminal();
    for (const Refusal& r : kRefusals) {
        SCOPED_TRACE(r.name);
        // A copy from before the dialog, compared byte for byte at the end to show that a refused
        // size followed by Cancel leaves the session's settings as they were.
        const TerminalSettings before = s->terminalSettings;
        std::string shown;
        plat::Hwnd focused = plat::Hwnd::None, field = plat::Hwnd::None;
        uint32_t selection = 0;
        // Starts at -1 so that the comparison with the selection's end fails if the second dialog
        // step did not run, even for the empty text, whose real length is 0.
        int textLength = -1;
        // The steps are queued before TerminalDialog is called, since that call returns only once
        // the dialog closes. They run in order: bad value and OK, then the error box, then the
        // same dialog, still open behind it, is examined and cancelled.
        Then("Terminal...", [&](plat::Hwnd d) {
            plat::setDlgItemText(d, r.field, r.text);
            Press(d, plat::id::ok);
        });
        settingstest::ExpectErrorBox(shown);
        Then("Terminal...", [&](plat::Hwnd d) {
            field = plat::getDlgItem(d, r.field);
            focused = plat::getFocus();
            // The start of the selection comes back in the low word and its end in the high word.
            // For "49" the whole text selected reads as 0 and 2.
            selection = uint32_t(plat::sendMessage(field, plat::em::getSel, 0, 0));
            textLength = plat::getWindowTextLength(field);
            Press(d, plat::id::cancel);
        });
        TerminalSettings edited{};
        EXPECT_EQ(TerminalDialog(s.get(), s->terminalSettings, edited), 0);
        EXPECT_EQ(shown, Message(r.message));
        EXPECT_EQ(focused, field);
        EXPECT_EQ(plat::loWord(selection), 0);
        EXPECT_EQ(plat::hiWord(selection), textLength);
        EXPECT_EQ(std::memcmp(&before, &s->terminalSettings, sizeof before), 0);
    }
}

TEST(TerminalDialog, Vt100BringsItsRowsAndColumns) {
    SessionPtr s = Terminal();
    struct Case {
        const char* columns;
        int expected;
    };
    // A width other than 132 falls back to 80, so 100 becomes 80, while 132 is kept as it is.
    for (const Case c : {Case{"100", 80}, Case{"132", 132}}) {
        SCOPED_TRACE(c.columns);
        int rows = 0, columns = 0;
        bool inbound = true;
        Then("Terminal...", [&](plat::Hwnd d) {
            // Checked first, so that finding it clear afterwards shows the change of type did it.
            plat::checkDlgButton(d, 225, 1);
            plat::setDlgItemText(d, kColumnsEdit, c.columns);
            plat::sendDlgItemMessage(d, kTypeList, plat::cb::setCurSel, kTerminalVt100, 0);
            // Setting the selection by message does not notify the dialog as a user's choice
            // would, so the notification is sent by hand: the control's id in the first parameter,
            // its handle and the selChange code packed in the second.
            plat::sendMessage(
                d, plat::wm::command, kTypeList,
                plat::LParam(plat::makeLong(uint16_t(plat::getDlgItem(d, kTypeList)), plat::cbn::selChange)));
            bool ok = false;
            rows = plat::getDlgItemInt(d, kRowsEdit, &ok, false);
            columns = plat::getDlgItemInt(d, kColumnsEdit, &ok, false);
            inbound = plat::isDlgButtonChecked(d, 225) != 0;
            Press(d, plat::id::cancel);
        });
        TerminalSettings edited{};
        TerminalDialog(s.get(), s->terminalSettings, edited);
        EXPECT_EQ(rows, 24);
        EXPECT_EQ(columns, c.expected);
        EXPECT_FALSE(inbound);
    }
}

TEST(TerminalDialog, TheFaceListHoldsTheFixedFacesThatDrawTheCodePage) {
    SessionPtr s = Terminal();
    std::strcpy(s->terminalSettings.fontName, "No Such Face");
    std::vector<std::string> faces;
    // Starts at 0, a valid list position, so the -1 expected below can only have come from the
    // list itself.
    plat::LResult selected = 0;
    Then("Terminal...", [&](plat::Hwnd d) {
        const int count = int(plat::sendDlgItemMessage(d, kFontList, plat::cb::getCount, 0, 0));
        for (int i = 0; i < count; ++i) {
            char name[64] = {};
            plat::sendDlgItemMessage(d, kFontList, plat::cb::getLbText, plat::WParam(i), plat::LParam(name));
            faces.push_back(name);
        }
        selected = plat::sendDlgItemMessage(d, kFontList, plat::cb::getCurSel, 0, 0);
        Press(d, plat::id::ok);
    });
    TerminalSettings edited{};
    ASSERT_EQ(TerminalDialog(s.get(), s->terminalSettings, edited), 1);
    EXPECT_NE(std::find(faces.begin(), faces.end(), "Terminal"), faces.end());
    EXPECT_NE(std::find(faces.begin(), faces.end(), "DejaVu Sans Mono"), faces.end());
    EXPECT_EQ(std::find(faces.begin(), faces.end(), "DejaVu Sans"), faces.end()) << "not fixed pitch";
    EXPECT_EQ(selected, -1) << "a face not installed selects nothing";
    EXPECT_STREQ(edited.fontName, "Terminal") << "and OK falls back to the Terminal face";
}

TEST(TerminalDialog, OkAppliesEverySettingToTheRunningTerminalAtOnce) {
    SessionPtr s = Terminal();
    // Taken while the font is still at size position 3, to compare with the height after position
    // 7 is applied.
    const int16_t lineHeight = s->lineHeight;
    Then("Terminal...", [&](plat::Hwnd d) {
        plat::sendDlgItemMessage(d, kTypeList, plat::cb::setCurSel, kTerminalTty, 0);
        plat::sendDlgItemMessage(d, kSizeList, plat::cb::setCurSel, 7, 0); // "24"
        // The group runs from 122 to 124 and 123 is its second button, which is why caretType is
        // expected to be 1.
        plat::checkRadioButton(d, 122, 124, kUnderline);
        plat::setDlgItemText(d, kBufferEdit, "500");
        plat::setDlgItemText(d, kRowsEdit, "30");
        plat::setDlgItemText(d, kColumnsEdit, "132");
        plat::checkDlgButton(d, kLocalEcho, 1);
        plat::checkDlgButton(d, kAutoWrap, 0);
        plat::checkDlgButton(d, kAnsiColors, 0);
        // checkDlgButton only changes the mark. The command a real click would send follows, so
        // that the dialog can react to the new state.
        plat::sendMessage(d, plat::wm::command, kAnsiColors, 0);
        // Press posts rather than sends, so this step returns before the colours dialog opens its
        // own modal loop and the timer can go on to the next step.
        Press(d, kColorsButton);
    });
    Then("Colors...", [&](plat::Hwnd c) {
        // The text colours are counted from control 152 and the background colours from 168, so 14
        // and 1 are positions in the two sets; the rgb values checked below are those of the
        // swatches clicked.
        plat::harness::click(plat::getDlgItem(c, 152 + 14), 3, 3); // yellow text
        plat::harness::click(plat::getDlgItem(c, 168 + 1), 3, 3); // on dark blue
        Press(c, plat::id::ok);
    });
    Then("Terminal...", [&](plat::Hwnd d) { Press(d, plat::id::ok); });
    TerminalSettings edited{};
    ASSERT_EQ(TerminalDialog(s.get(), s->terminalSettings, edited), 1);
    // The dialog only fills edited. The running session changes here, so the checks below cover
    // both the values read from the controls and their effect on the terminal.
    ApplyTerminalSettings(s.get(), edited);
    const TerminalSettings& t = s->terminalSettings;
    EXPECT_EQ(t.terminalType, kTerminalTty);
    EXPECT_EQ(t.fontSize, 7);
    EXPECT_EQ(t.caretType, 1);
    EXPECT_EQ(t.bufferLines, 500);
    // The number of screen rows ends up in bufferRows, while the 500 typed as the buffer size is
    // in bufferLines.
    EXPECT_EQ(s->bufferRows, 30);
    EXPECT_EQ(s->columns, 132);
    EXPECT_EQ(t.localEcho, 1);
    EXPECT_EQ(s->autoWrapMode, 0);
    EXPECT_EQ(t.textColorSetting, plat::rgb(255, 255, 0));
    EXPECT_EQ(t.backColorSetting, plat::rgb(0, 0, 128));
    EXPECT_EQ(s->textColor, plat::rgb(255, 255, 0)) << "the colours draw at once";
    EXPECT_GT(s->lineHeight, lineHeight) << "the bigger font is made";
}

// A new buffer size or screen size clears the text; a selection over it goes too, so Copy
// is greyed and never reaches for cells that are gone.
TEST(TerminalDialog, ANewBufferOrScreenSizeDropsTheSelection) {
    struct Change {
        const char* name;
        // A pointer to member lets one loop body change either setting. Both values differ from
        // what Terminal() opens with, 200 lines and 25 rows, so each is a real change.
        int16_t TerminalSettings::*field;
        int16_t value;
    };
    for (const Change& c : {Change{"buffer lines", &TerminalSettings::bufferLines, 300},
                            Change{"rows", &TerminalSettings::screenRows, 30}}) {
        SCOPED_TRACE(c.name);
        SessionPtr s = Terminal();
        plat::harness::pumpPending();
        const std::string text = "selected text on the top row\r\n";
        PROCESSDISPLAY(s.get(), reinterpret_cast<const uint8_t*>(text.data()), int(text.size()));
        // Aims one pixel inside the cell: with a charWidth of 8, column 12 gives x = 97. The y of
        // 1 is in the top row, where the text was written.
        auto at = [&](int column) { return plat::LParam(plat::makeLong(uint16_t(column * s->charWidth + 1), 1)); };
        plat::postMessage(s->terminalWindow, plat::wm::lButtonDown, plat::mk::lButton, at(0));
        plat::postMessage(s->terminalWindow, plat::wm::mouseMove, plat::mk::lButton, at(12));
        plat::postMessage(s->terminalWindow, plat::wm::lButtonUp, 0, at(12));
        plat::harness::pumpPending();
        // Without a selection to begin with, the two checks after the change would pass while
        // proving nothing.
        ASSERT_EQ(s->hasSelection, 1);
        TerminalSettings edited = s->terminalSettings;
        edited.*c.field = c.value;
        ApplyTerminalSettings(s.get(), edited);
        EXPECT_EQ(s->hasSelection, 0);
        EXPECT_EQ(s->selectionActive, 0);
    }
}

} // namespace
