#include "app/print_range.h"

#include "app/bar_texts.h"
#include "app/buffer_lines.h"
#include "comm/error_report.h"
#include "kit/services/services_api.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int16_t kCancelledByEscape = 22010;
constexpr int16_t kSpoolerErrors = 22005; // from here on a job is not finished normally
constexpr uint16_t kTextPressEscape = 2582;
constexpr uint16_t kTextQueueClosed = 2590;
constexpr const char* kDefaultDocument = "Ostrapine";

void ReportPrintError(Session* s, int16_t code) {
    ReportError(s, kSeverityGiveUp, kClassPrint, code, plat::Hwnd::None, 0);
}

// The session title when it fits the print queue's name, else the program's name.
void NameDocument(Session* s) {
    const size_t length = strnlen(s->currentEntry.title, sizeof s->currentEntry.title);
    const char* name = length >= 1 && length < sizeof s->printDocName ? s->currentEntry.title : kDefaultDocument;
    const size_t kept = std::min(std::strlen(name), sizeof s->printDocName - 1);
    std::memcpy(s->printDocName, name, kept);
    s->printDocName[kept] = '\0';
}

class RangePrinter {
public:
    explicit RangePrinter(Session* s) : m_s(s) {}

    // Prints one line of text; false once the printing must stop (m_result tells why).
    bool line(std::string_view text) {
        return after(PRINTSUPPORT(print_op::line, m_s, int16_t(text.size()), text.data()));
    }
    // Prints one line of cells in their colours, the page number shown first.
    bool cells(std::span<const uint8_t> cells) {
        if (m_s->pageNumber != m_pageShown) showPageNumber();
        return after(PRINTSUPPORT(print_op::cells, m_s, int16_t(cells.size() / kCellBytes),
                                  reinterpret_cast<const char*>(cells.data())));
    }
    int16_t result() const { return m_result; }

private:
    void showPageNumber() {
        m_pageShown = m_s->pageNumber;
        char text[64];
        std::snprintf(text, sizeof text, "Printing page %d - Press Esc to cancel.", m_s->pageNumber);
        ShowStatusText(m_s, text);
    }
    bool after(int16_t code) {
        if (code != 0) return stop(code);
        if (m_s->printPending) return stop(kCancelledByEscape);
        return true;
    }
    bool stop(int16_t code) {
        ReportPrintError(m_s, code);
        m_result = code;
        return false;
    }
    Session* m_s;
    int16_t m_pageShown = 0;
    int16_t m_result = 0;
};

void PrintSelection(RangePrinter& printer, std::string_view text) {
    while (!text.empty()) {
        const size_t end = text.find("\r\n");
        const std::string_view line = text.substr(0, end);
        if (!line.empty() && !printer.line(line)) return;
        if (end == std::string_view::npos) return;
        text.remove_prefix(end + 2);
    }
}

void PrintChosenRange(Session* s, RangePrinter& printer, std::string_view selection) {
    switch (s->printRange) {
    case kRangeScreen: ForEachViewRow(s, [&](std::span<const uint8_t> cells) { return printer.cells(cells); }); break;
    case kRangeSelection: PrintSelection(printer, selection); break;
    case kRangeBuffer:
        ForEachBufferLine(s, [&](std::span<const uint8_t> cells) { return cells.empty() || printer.cells(cells); });
        break;
    default: break;
    }
}

// The job ends normally unless the spooler failed or Escape stopped it; after Escape the
// pages printed so far are finished, after a spooler error the job is abandoned.
void EndJob(Session* s, int16_t result) {
    if (result == 0 || result < kSpoolerErrors) {
        PRINTSUPPORT(print_op::end, s, 0, nullptr);
        ShowStatusString(s, kTextQueueClosed);
        return;
    }
    PRINTSUPPORT(print_op::end, s, s->printPending ? 0 : 1, nullptr);
}

} // namespace

// A range the dialog cannot give, or a selection with no text: no empty document is made.
bool NothingToPrint(const Session* s, std::string_view selection) {
    if (s->printRange == kRangeSelection) return selection.empty();
    return s->printRange != kRangeScreen && s->printRange != kRangeBuffer;
}

int16_t PrintRange(Session* s, std::string_view selection) {
    if (NothingToPrint(s, selection)) {
        ShowStatusText(s, "There is nothing to print.");
        return 0;
    }
    s->commandBusy = 1;
    s->abortRequested = 0;
    s->printPending = 0;
    NameDocument(s);
    int16_t result = PRINTSUPPORT(print_op::start, s, 0, nullptr);
    if (result != 0) {
        ReportPrintError(s, result);
    } else {
        ShowStatusString(s, kTextPressEscape);
        RangePrinter printer(s);
        PrintChosenRange(s, printer, selection);
        result = printer.result();
        EndJob(s, result);
    }
    s->printPending = 0;
    s->commandBusy = 0;
    return result;
}
