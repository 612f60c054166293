// Line printing: a top margin of three lines, a bottom margin of six, one line per call, a
// new page when the page is full. The printer's driver keeps the program alive through the
// abort procedure, which also runs once per line so Escape is seen between lines.
#include "kit/services/services_api.h"

#include "kit/terminal/rendition.h"
#include "kit/terminal/terminal_cell.h"
#include "platform/gdi.h"
#include "platform/keyboard.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/print.h"
#include "platform/queue.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int16_t kTopLine = 3;
constexpr int16_t kBottomMargin = 6;
constexpr int16_t kHandleExists = 22000;
constexpr int16_t kHandleCreateError = 22001;
constexpr int16_t kHandleInvalid = 22003;
constexpr int16_t kDriverErrorBase = 22004; // a driver error r is 22004 - r
constexpr int kWhiteIndex = 7;

Session* g_printing = nullptr; // the Session of the open job, for the abort procedure

int16_t DriverError(int result) { return result < 0 ? int16_t(kDriverErrorBase - result) : int16_t(0); }

// The page's measures from the printer font, never below one (a division follows).
void MeasurePage(Session* s) {
    plat::TextMetrics tm;
    plat::getTextMetrics(s->printDC, tm);
    s->printLineHeight = int16_t(std::max(tm.height + tm.externalLeading, 1));
    s->charsPerLine =
        int16_t(std::max(plat::getDeviceCaps(s->printDC, plat::DeviceCap::HorzRes) / std::max(tm.aveCharWidth, 1), 1));
    s->linesPerPage =
        int16_t(plat::getDeviceCaps(s->printDC, plat::DeviceCap::VertRes) / s->printLineHeight - kBottomMargin);
}

void CloseJob(Session* s) {
    s->abortProcedure = nullptr;
    plat::deleteDc(s->printDC);
    s->printDC = plat::HDc::None;
    g_printing = nullptr;
}

int16_t StartJob(Session* s) {
    if (s->printDC != plat::HDc::None) return kHandleExists;
    if (char* dot = std::strchr(s->printerDriver, '.')) *dot = '\0';
    s->printDC = plat::createDc(s->printerDriver, s->printerName, s->printerPort);
    if (s->printDC == plat::HDc::None) return kHandleCreateError;
    MeasurePage(s);
    s->pageLine = kTopLine;
    s->linesPrinted = 0;
    s->pageNumber = 1;
    g_printing = s;
    s->abortProcedure = reinterpret_cast<void*>(&ABORTPROC);
    plat::escape(s->printDC, plat::esc::setAbortProc, 0, reinterpret_cast<const void*>(&ABORTPROC), nullptr);
    const int started = plat::escape(s->printDC, plat::esc::startDoc,
                                     int(strnlen(s->printDocName, sizeof s->printDocName)), s->printDocName, nullptr);
    // A document that did not start leaves no job behind: the next print can start afresh.
    if (started < 0) CloseJob(s);
    return DriverError(started);
}

// The colours of a run on paper: the screen's own, except that the default background is
// the paper (not filled) and light text on it prints black, so nothing is drawn white on white.
void SetRunColors(plat::HDc dc, const TerminalCell& cell) {
    const int fore = cell.fore & kCellColorMask, back = cell.back & kCellColorMask;
    const bool onPaper = back == kDefaultBackIndex;
    const bool light = fore == kDefaultForeIndex || fore == kWhiteIndex;
    plat::setTextColor(dc, onPaper && light ? plat::rgb(0, 0, 0) : TerminalColor(fore));
    plat::setBkMode(dc, onPaper ? plat::BkMode::Transparent : plat::BkMode::Opaque);
    plat::setBkColor(dc, TerminalColor(back));
}

// Runs of cells of equal colours, each with one text call.
void DrawCells(Session* s, const TerminalCell* cells, int count) {
    plat::TextMetrics tm;
    plat::getTextMetrics(s->printDC, tm);
    const int y = s->pageLine * s->printLineHeight;
    for (int first = 0; first < count;) {
        int end = first + 1;
        while (end < count && cells[end].fore == cells[first].fore && cells[end].back == cells[first].back) ++end;
        char text[kMaxTerminalColumns];
        for (int i = first; i < end; ++i) text[i - first] = char(cells[i].character);
        SetRunColors(s->printDC, cells[first]);
        plat::textOut(s->printDC, first * tm.aveCharWidth, y, text, end - first);
        first = end;
    }
}

// The line position moves on; a full page goes out.
int16_t NextLine(Session* s) {
    ++s->pageLine;
    ++s->linesPrinted;
    ABORTPROC(s->printDC, 0);
    if (s->pageLine <= s->linesPerPage) return 0;
    s->pageLine = kTopLine;
    ++s->pageNumber;
    return DriverError(plat::escape(s->printDC, plat::esc::newFrame, 0, nullptr, nullptr));
}

int16_t PrintLine(Session* s, int16_t count, const char* text) {
    if (s->printDC == plat::HDc::None) return kHandleInvalid;
    if (count > 0 && text != nullptr) {
        plat::setTextColor(s->printDC, plat::rgb(0, 0, 0));
        plat::setBkMode(s->printDC, plat::BkMode::Transparent);
        plat::textOut(s->printDC, 0, s->pageLine * s->printLineHeight, text, std::min(count, s->charsPerLine));
    }
    return NextLine(s);
}

int16_t PrintCells(Session* s, int16_t count, const char* cells) {
    if (s->printDC == plat::HDc::None) return kHandleInvalid;
    if (count > 0 && cells != nullptr)
        DrawCells(s, reinterpret_cast<const TerminalCell*>(cells),
                  std::min({int(count), int(s->charsPerLine), kMaxTerminalColumns}));
    return NextLine(s);
}

int16_t EndJob(Session* s, int16_t abandon) {
    if (s->printDC == plat::HDc::None) return kHandleInvalid;
    int16_t result = 0;
    if (abandon == 0) {
        if (s->pageLine > kTopLine)
            result = DriverError(plat::escape(s->printDC, plat::esc::newFrame, 0, nullptr, nullptr));
        if (result == 0) result = DriverError(plat::escape(s->printDC, plat::esc::endDoc, 0, nullptr, nullptr));
    }
    CloseJob(s); // deleting the context abandons a document that was not ended
    return result;
}

} // namespace

int16_t PRINTSUPPORT(int16_t operation, Session* s, int16_t count, const char* text) {
    switch (operation) {
    case print_op::start: return StartJob(s);
    case print_op::line: return PrintLine(s, count, text);
    case print_op::cells: return PrintCells(s, count, text);
    case print_op::end: return EndJob(s, count);
    default: plat::messageBeep(0); return 0;
    }
}

// Runs every pending message; an Escape key asks the printing to stop. A quit message stays
// in the queue for the program's own loop.
int ABORTPROC(plat::HDc, int) {
    plat::Message msg;
    while (plat::peekMessage(msg, plat::PeekMode::Remove)) {
        if (msg.message == plat::wm::quit) {
            plat::postQuitMessage(int(msg.wParam));
            break;
        }
        if (msg.message == plat::wm::keyDown && msg.wParam == plat::vk::escape && g_printing) {
            g_printing->abortRequested = 1;
            g_printing->printPending = 1;
        }
        plat::translateMessage(msg);
        plat::dispatchMessage(msg);
    }
    return 1;
}
