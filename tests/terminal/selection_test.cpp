// The mouse selection of the terminal window: drags through the queue to the real window,
// the text Copy takes from it (across rows, scrolled back, scrolled right), its inversion on
// the screen, and drags far outside the window.

#include "terminal_fixture.h"

#include "app/selection_copy.h"
#include "common/program_messages.h"
#include "platform/clipboard.h"
#include "platform/keyboard.h"
#include "platform/memory.h"
#include "platform/messages.h"
#include "platform/mouse.h"
#include "platform/queue.h"
#include "platform/testing.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plat::harness::Image;

// Selects text with the mouse as a user would: button and move messages are posted to the terminal
// window, dispatched from the queue, and leave their result in the session. The tests then read
// the selected text, the rectangles, the messages sent to the main window or the pixels. A test
// prepares a view, drags in it and checks. Where it drags again it usually clears the old
// selection first, so that the messages and results belong to the new drag alone. Pictures are
// taken with the caret removed, since it would change pixels too.
constexpr const char* kRows = "first line of text\r\nsecond\r\nthe third row here\r\nfourth row\r\n"
                              "fifth row of the screen\r\n";

// The left edge of column c on window row r (both 1-based), a pixel inside the cell.
plat::Point At(const Session* s, int row, int column) {
    // Text starts half a character in from the window's edge. With cells of 8 by 16 pixels, row 3,
    // column 5 gives x = 4 + 32 + 1 = 37 and y = 32 + 1 = 33.
    return {s->charWidth / 2 + (column - 1) * s->charWidth + 1, (row - 1) * s->lineHeight + 1};
}

plat::LParam Packed(plat::Point p) {
    // Mouse positions travel as two 16-bit halves. Going through int16_t keeps the bits of
    // negative values: -500 becomes 65036 and reads back as -500 when taken as signed. Coordinates
    // must therefore fit into 16 bits.
    return plat::LParam(plat::makeLong(uint16_t(int16_t(p.x)), uint16_t(int16_t(p.y))));
}

// Dispatches what is queued; messages to the main window are kept, not dispatched.
std::vector<uint16_t> DispatchQueued(Session* s) {
    std::vector<uint16_t> toMain;
    plat::Message msg;
    // Runs until the queue is empty, so messages posted while another is handled are dispatched as
    // well.
    while (plat::peekMessage(msg, plat::PeekMode::Remove)) {
        // Only messages from wm::user up are held back for the caller to check; ordinary ones for
        // the main window, such as keys, still reach it.
        if (msg.hwnd == s->mainWindow && msg.message >= plat::wm::user)
            toMain.push_back(msg.message);
        else
            plat::dispatchMessage(msg);
    }
    return toMain;
}

// A drag with the left button through the given points, as the desktop queues it.
std::vector<uint16_t> Drag(Session* s, std::vector<plat::Point> points) {
    // Needs at least one point. With a single one there is no move, just a click.
    plat::postMessage(s->terminalWindow, plat::wm::lButtonDown, plat::mk::lButton, Packed(points.front()));
    for (size_t i = 1; i < points.size(); ++i)
        plat::postMessage(s->terminalWindow, plat::wm::mouseMove, plat::mk::lButton, Packed(points[i]));
    // The button is released at the last point, and the flags are 0 because it is no longer down.
    plat::postMessage(s->terminalWindow, plat::wm::lButtonUp, 0, Packed(points.back()));
    return DispatchQueued(s);
}

std::string Text(Session* s) {
    // At least one byte, so that there is a buffer to pass even when nothing is selected.
    std::string text(size_t(std::max(SelectionTextSize(s), 1)), '\0');
    const int n = SelectionText(s, text.data(), int32_t(text.size()));
    // The returned count includes the terminator: "line" gives 5 and is cut to 4. A result of 0
    // also ends as an empty string.
    text.resize(size_t(std::max(n - 1, 0)));
    return text;
}

enum class View { Live, ScrolledBack, ScrolledRight };

// Rows and columns are those of the window, not of the stored text, so the same numbers name other
// characters once the view is scrolled.
struct TextCase {
    const char* name;
    View view;
    int fromRow, fromColumn, toRow, toColumn;
    const char* text;
};

const TextCase kTextCases[] = {
    {"middle of row 3 to middle of row 5", View::Live, 3, 5, 5, 6, "third row here\r\nfourth row\r\nfifth"},
    {"the same dragged upward", View::Live, 5, 6, 3, 5, "third row here\r\nfourth row\r\nfifth"},
    {"within one row", View::Live, 1, 7, 1, 11, "line"},
    {"backwards within one row", View::Live, 1, 11, 1, 7, "line"},
    {"past the end of a short line", View::Live, 2, 3, 2, 60, "cond\r\n"},
    {"a click selects nothing", View::Live, 4, 2, 4, 2, ""},
    {"whole rows", View::Live, 1, 1, 3, 1, "first line of text\r\nsecond\r\n"},
    {"scrolled back a window", View::ScrolledBack, 1, 1, 2, 4, "line 15\r\nlin"},
    {"scrolled back, across rows to a line's end", View::ScrolledBack, 24, 3, 25, 60, "ne 38\r\nline 39\r\n"},
    {"scrolled right by 10 columns", View::ScrolledRight, 1, 1, 1, 6, "KLMNO"},
    {"scrolled right, across rows", View::ScrolledRight, 1, 10, 2, 3, "TUVWXYZ\r\nkl"},
};

SessionPtr Prepared(View view) {
    SessionPtr s = termtest::WindowedTerminal(kTerminalAnsi, 25, 80);
    switch (view) {
    case View::Live: termtest::Feed(s.get(), kRows); break;
    case View::ScrolledBack: {
        std::string text;
        for (int i = 0; i < 64; ++i) text += "line " + std::to_string(i) + "\r\n";
        termtest::Feed(s.get(), text);
        VKKEY(s.get(), plat::vk::pageUp);
        break;
    }
    case View::ScrolledRight:
        // The 132-column screen is wider than the window of 100 characters set next, which leaves
        // something to scroll to.
        termtest::Feed(s.get(), "\x1b[?3hABCDEFGHIJKLMNOPQRSTUVWXYZ\r\nabcdefghijklmnop");
        plat::moveWindow(s->terminalWindow, 0, 0, s->charWidth * 100, s->lineHeight * 26, true);
        // The new size has to be handled before the keys, since how far the view can move right
        // depends on it.
        plat::harness::pumpPending();
        VKKEY(s.get(), plat::vk::right);
        // Nine more steps after the one above, ten columns in all.
        for (int i = 1; i < 10; ++i) VKKEY(s.get(), plat::vk::right);
        break;
    }
    plat::harness::pumpPending();
    return s;
}

TEST(Selection, TextAcrossRowsScrolledBackAndScrolledRight) {
    for (const TextCase& c : kTextCases) {
        SCOPED_TRACE(c.name);
        SessionPtr s = Prepared(c.view);
        Drag(s.get(), {At(s.get(), c.fromRow, c.fromColumn), At(s.get(), c.toRow, c.toColumn)});
        EXPECT_EQ(Text(s.get()), c.text);
        const std::string text = c.text;
        // Line breaks count as text but not as cells. The first case has 33 characters with two
        // breaks, so 33 - 4 = 29 cells.
        const int cells = int(text.size()) - 2 * int(std::count(text.begin(), text.end(), '\n'));
        EXPECT_EQ(s->selectedChars, cells);
        EXPECT_EQ(s->hasSelection, cells > 0 ? 1 : 0);
        EXPECT_EQ(s->selecting, 0) << "the button is up";
        // This holds for the plain click as well, so selectionActive doesn't tell whether there is
        // text; hasSelection does.
        EXPECT_EQ(s->selectionActive, 1) << "the selection stays shown";
    }
}

TEST(Selection, UpwardGivesTheSameRectanglesAsDownward) {
    SessionPtr s = Prepared(View::Live);
    Drag(s.get(), {At(s.get(), 3, 5), At(s.get(), 5, 6)});
    // count is the index of the last rectangle, hence the + 1. The rectangles are copied because
    // the second drag replaces them.
    const std::vector<SelectionRect> down(SelectionRects(s->selectionShown),
                                          SelectionRects(s->selectionShown) + s->selectionShown->count + 1);
    CLEANUPRECTQ(s.get());
    Drag(s.get(), {At(s.get(), 5, 6), At(s.get(), 3, 5)});
    const std::vector<SelectionRect> up(SelectionRects(s->selectionShown),
                                        SelectionRects(s->selectionShown) + s->selectionShown->count + 1);
    // One rectangle for each of rows 3, 4 and 5.
    EXPECT_EQ(down.size(), 3u);
    EXPECT_TRUE(down == up);
}

TEST(Selection, TellsTheMainWindowWhenItComesAndGoes) {
    SessionPtr s = Prepared(View::Live);
    EXPECT_EQ(Drag(s.get(), {At(s.get(), 2, 2), At(s.get(), 2, 2)}), std::vector<uint16_t>{}) << "nothing selected";
    CLEANUPRECTQ(s.get());
    EXPECT_EQ(Drag(s.get(), {At(s.get(), 2, 1), At(s.get(), 2, 4)}), std::vector<uint16_t>{um::selectionChanged});
    // Only the press is posted, so it is the button going down that removes the selection, before
    // any move or release.
    plat::postMessage(s->terminalWindow, plat::wm::lButtonDown, plat::mk::lButton, Packed(At(s.get(), 1, 1)));
    EXPECT_EQ(DispatchQueued(s.get()), std::vector<uint16_t>{um::selectionChanged}) << "a new click removes it";
    // The handle is gone along with the selection.
    EXPECT_EQ(s->selectionMemory[0], plat::HGlobal::None);
}

// The picture with the cells of row `row`, columns first..last, inverted.
Image WithCellsInverted(Image image, const Session* s, int row, int first, int last) {
    for (int y = (row - 1) * s->lineHeight; y < row * s->lineHeight; ++y)
        for (int x = s->charWidth / 2 + (first - 1) * s->charWidth; x < s->charWidth / 2 + last * s->charWidth; ++x) {
            uint32_t& p = image.pixels[size_t(y) * size_t(image.width) + size_t(x)];
            // Flips red, green and blue and keeps the top byte: 0xFF0000FF becomes 0xFFFFFF00.
            // Doing it twice gives the first picture back.
            p = (p & 0xFF000000u) | (~p & 0x00FFFFFFu);
        }
    return image;
}

TEST(Selection, IsDrawnInvertedAndAKeyRestoresThePixels) {
    SessionPtr s = Prepared(View::Live);
    // The key typed later goes to the window with the focus.
    plat::setFocus(s->mainWindow);
    CARETSUPPORT(caret_op::destroy, s.get(), 0, 0, 0);
    const Image before = plat::harness::grabWindow(s->terminalWindow);
    // The drag runs down to row 3 and back to row 2, so cells inverted on the way must be turned
    // back when the pointer retreats.
    Drag(s.get(), {At(s.get(), 1, 7), At(s.get(), 2, 30), At(s.get(), 3, 9), At(s.get(), 2, 12), At(s.get(), 2, 4)});
    // Row 1 is inverted to the end of its text at column 18, not to the window's edge. In row 2
    // the drag ends at column 4, so columns 1 to 3 are inverted.
    Image expected = WithCellsInverted(before, s.get(), 1, 7, 18);
    expected = WithCellsInverted(expected, s.get(), 2, 1, 3);
    EXPECT_TRUE(plat::harness::grabWindow(s->terminalWindow).pixels == expected.pixels)
        << "only the cells of the last drag are inverted";
    plat::harness::typeKey(plat::vk::escape);
    plat::harness::pumpPending();
    EXPECT_EQ(s->selectionActive, 0);
    EXPECT_TRUE(plat::harness::grabWindow(s->terminalWindow).pixels == before.pixels);
}

TEST(Selection, CtrlAndInsertKeepIt) {
    SessionPtr s = Prepared(View::Live);
    Drag(s.get(), {At(s.get(), 1, 1), At(s.get(), 1, 6)});
    plat::setFocus(s->mainWindow);
    // Both keys go to the main window one after the other; if either counted as an ordinary key,
    // the selection would be gone.
    plat::postMessage(s->mainWindow, plat::wm::keyDown, plat::vk::control, 1);
    plat::postMessage(s->mainWindow, plat::wm::keyDown, plat::vk::insert, 1);
    plat::harness::pumpPending();
    EXPECT_EQ(Text(s.get()), "first");
}

TEST(Selection, CopyPutsTheTextOnTheClipboardAndRemovesTheSelection) {
    SessionPtr s = Prepared(View::Live);
    Drag(s.get(), {At(s.get(), 3, 5), At(s.get(), 5, 6)});
    CopySelection(s.get());
    EXPECT_EQ(s->selectionActive, 0);
    EXPECT_EQ(s->hasSelection, 0);
    ASSERT_TRUE(plat::openClipboard(s->mainWindow));
    const plat::HGlobal text = plat::getClipboardData(plat::cf::text);
    ASSERT_NE(text, plat::HGlobal::None);
    // Read as a C string, so the text on the clipboard must carry its own terminator.
    EXPECT_STREQ(static_cast<const char*>(plat::globalLock(text)), "third row here\r\nfourth row\r\nfifth");
    plat::globalUnlock(text);
    plat::closeClipboard();
}

TEST(Selection, ClearBufferRemovesIt) {
    SessionPtr s = Prepared(View::Live);
    Drag(s.get(), {At(s.get(), 1, 1), At(s.get(), 1, 6)});
    VKKEY(s.get(), 12);
    EXPECT_EQ(s->hasSelection, 0) << "Copy is not offered for text that is gone";
    EXPECT_EQ(Text(s.get()), "");
}

TEST(Selection, TextThatChangedUnderneathIsCutToWhatIsThere) {
    SessionPtr s = Prepared(View::Live);
    Drag(s.get(), {At(s.get(), 1, 1), At(s.get(), 2, 4)});
    BLKSCRMGR(3, s.get(), 0, 0);
    // The text is taken from the rows as they are when it is asked for, not saved during the drag.
    // Row 1 still gives its line break; row 2 adds nothing.
    EXPECT_EQ(Text(s.get()), "\r\n") << "row 1 is empty now, row 2 is gone";
}

TEST(Selection, OutputRemovesItBeforeDrawing) {
    SessionPtr s = Prepared(View::Live);
    CARETSUPPORT(caret_op::destroy, s.get(), 0, 0, 0);
    Drag(s.get(), {At(s.get(), 1, 1), At(s.get(), 3, 6)});
    termtest::Feed(s.get(), "more\r\n");
    plat::harness::pumpPending();
    EXPECT_EQ(s->selectionActive, 0);
    // Grabbed before the repaint below, which would wipe out any cells left inverted.
    const Image shown = plat::harness::grabWindow(s->terminalWindow);
    SCREENPAINT(s.get(), CALCBSOFF(s.get(), 14, 0), 1, 0);
    EXPECT_TRUE(shown.pixels == plat::harness::grabWindow(s->terminalWindow).pixels) << "no inverted cells left behind";
}

TEST(Selection, DraggedFarOutsideTheWindowStaysInIt) {
    SessionPtr s = Prepared(View::Live);
    // The pointer leaves below the window, first to the left and then to the right; both end
    // points are beyond the last row.
    Drag(s.get(), {At(s.get(), 2, 1), {-500, 30000}, {32000, 32000}});
    EXPECT_EQ(s->selectionShown->count + 1, s->visibleRows - 1) << "rows 2 to the last";
    // The last line break comes from row 6, where the cursor stands on an empty line. The unused
    // rows below it add no text.
    EXPECT_EQ(Text(s.get()), "second\r\nthe third row here\r\nfourth row\r\nfifth row of the screen\r\n\r\n");
    CLEANUPRECTQ(s.get());
    Drag(s.get(), {At(s.get(), 2, 4), {-32000, -32000}, {5000, -3000}});
    // Above the window the height decides: although x is far to the right, the selection reaches
    // back to the start of row 1. The starting column 4 is left out, which gives "sec".
    EXPECT_EQ(Text(s.get()), "first line of text\r\nsec");
}

TEST(Selection, ATallerWindowThanTheBufferLinesHasRoomForEveryRow) {
    SessionPtr s = termtest::WindowedTerminal(kTerminalTty, 24, 80);
    s->terminalSettings.bufferLines = 50;
    termtest::Feed(s.get(), kRows);
    // The window gets 80 rows while bufferLines is 50, so room for the rectangles can't be
    // measured by the buffer setting alone.
    SETSESSIONGEOMETRY(s.get(), plat::makeLong(600, uint16_t(80 * s->lineHeight)));
    ASSERT_EQ(s->visibleRows, 80);
    Drag(s.get(), {At(s.get(), 1, 1), {100, 30000}});
    EXPECT_EQ(s->selectionShown->count + 1, 80);
    EXPECT_LE(s->selectionShown->count + 1, s->selectionShown->capacity);
    // Index 79 is the 80th row, whose top lies 79 line heights down.
    EXPECT_EQ(SelectionRects(s->selectionShown)[79].top, 79 * s->lineHeight);
}

TEST(Selection, AWindowResizedToNothingAndBack) {
    SessionPtr s = Prepared(View::Live);
    Drag(s.get(), {At(s.get(), 1, 1), At(s.get(), 2, 3)});
    // Kept before the window shrinks, to bring it back to the same size later.
    const plat::Rect normal = plat::getWindowRect(s->terminalWindow);
    plat::moveWindow(s->terminalWindow, 0, 0, 0, 0, true);
    plat::harness::pumpPending();
    EXPECT_EQ(s->selectionActive, 0) << "a new size removes the selection";
    // A drag in the empty window must end without a selection.
    Drag(s.get(), {{0, 0}, {400, 400}});
    EXPECT_EQ(s->hasSelection, 0);
    EXPECT_EQ(VKKEY(s.get(), plat::vk::pageUp), 0u);
    std::string flood;
    for (int i = 0; i < 500; ++i) flood += "flood " + std::to_string(i) + "\r\n";
    // Arrives while there is no window area to draw in, so it can only be stored and has to appear
    // after the window grows again.
    termtest::Feed(s.get(), flood);
    plat::moveWindow(s->terminalWindow, 0, 0, normal.width(), normal.height(), true);
    plat::harness::pumpPending();
    CLEANUPRECTQ(s.get());
    Drag(s.get(), {At(s.get(), 1, 1), At(s.get(), 1, 10)});
    // The 500 lines end on row 24, with the cursor on the empty row 25, so row 1 shows number 500
    // - 24 = 476. The text is 9 characters long, and column 10 is past its end, which adds the
    // line break.
    EXPECT_EQ(Text(s.get()), "flood 476\r\n");
    CLEANUPRECTQ(s.get());
    CARETSUPPORT(caret_op::destroy, s.get(), 0, 0, 0);
    const Image shown = plat::harness::grabWindow(s->terminalWindow);
    SCREENPAINT(s.get(), CALCBSOFF(s.get(), 14, 0), 1, 0);
    EXPECT_TRUE(shown.pixels == plat::harness::grabWindow(s->terminalWindow).pixels) << "the flood is drawn once shown";
}

TEST(Selection, WithoutAFontSelectsNothing) {
    SessionPtr s = Prepared(View::Live);
    s->charWidth = 0;
    // Given in pixels, because positions worked out from a character width of 0 would all fall
    // into the same column.
    Drag(s.get(), {{0, 0}, {400, 40}});
    EXPECT_EQ(s->hasSelection, 0);
    EXPECT_EQ(Text(s.get()), "");
}

} // namespace
