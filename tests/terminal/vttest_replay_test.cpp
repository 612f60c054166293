// The recorded vttest session replayed through PROCESSDISPLAY: every marked screen must
// read as a VT100 shows it.

#include "terminal_fixture.h"

#include "tests/support/file_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

const std::string kFixtures = std::string(OSTRA_FIXTURE_DIR) + "/vttest/";

// The offset is the number of bytes of the stream fed before the screen is compared; the name
// leads to the file with the expected screen.
struct Mark {
    size_t offset;
    std::string name;
    int rows;
    int columns;
};

// The fields are separated by white space, so a name cannot contain any. Reading ends at the first
// line that does not parse.
std::vector<Mark> ReadMarks() {
    std::vector<Mark> marks;
    std::istringstream in(FileText(kFixtures + "marks.tsv"));
    Mark m;
    while (in >> m.offset >> m.name >> m.rows >> m.columns) marks.push_back(m);
    return marks;
}

struct Screen {
    std::vector<std::string> rows;
    std::string cursor;
};

std::string TrimRight(std::string line) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

// A line starting with "cursor " holds the position in the form termtest::Cursor gives, row then
// column. Trailing blanks and empty rows are dropped as ScreenRows does, so the two lists can be
// compared directly.
Screen ExpectedScreen(const std::string& name) {
    Screen screen;
    std::istringstream in(FileText(kFixtures + name + ".txt"));
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("cursor ", 0) == 0)
            screen.cursor = line.substr(7);
        else
            screen.rows.push_back(TrimRight(line));
    }
    while (!screen.rows.empty() && screen.rows.back().empty()) screen.rows.pop_back();
    return screen;
}

TEST(VttestReplay, EveryMarkedScreenMatches) {
    const std::string stream = FileText(kFixtures + "stream.bin");
    const std::vector<Mark> marks = ReadMarks();
    ASSERT_FALSE(marks.empty()) << "fixtures not found in " << kFixtures;
    // One terminal runs through the whole recording, so each screen builds on the state the
    // earlier ones left.
    SessionPtr s = termtest::Terminal(kTerminalVt100);
    size_t at = 0;
    std::vector<std::string> failed;
    for (const Mark& mark : marks) {
        // Only the bytes since the last mark are fed, so the marks must be in order of offset.
        // From 0 to 40000 the pieces are 16384, 16384 and 7232 bytes.
        while (at < mark.offset) {
            const size_t n = std::min<size_t>(16384, mark.offset - at);
            termtest::Feed(s.get(), std::string_view(stream).substr(at, n));
            at += n;
        }
        const Screen expected = ExpectedScreen(mark.name);
        const std::vector<std::string> rows = termtest::ScreenRows(s.get());
        const bool same =
            rows == expected.rows && termtest::Cursor(s.get()) == expected.cursor && s->columns == mark.columns;
        if (!same) {
            failed.push_back(mark.name);
            std::ostringstream diff;
            // The longer list sets the count, and a row missing on one side is compared as empty.
            for (size_t r = 0; r < std::max(rows.size(), expected.rows.size()); ++r) {
                const std::string got = r < rows.size() ? rows[r] : "";
                const std::string want = r < expected.rows.size() ? expected.rows[r] : "";
                if (got != want) diff << "  row " << r + 1 << "\n    got  |" << got << "|\n    want |" << want << "|\n";
            }
            // The failure does not end the test, so one run reports every screen that differs.
            ADD_FAILURE() << mark.name << ": cursor " << termtest::Cursor(s.get()) << " (want " << expected.cursor
                          << "), columns " << s->columns << " (want " << mark.columns << ")\n"
                          << diff.str();
        }
    }
    std::ostringstream summary;
    for (const std::string& name : failed) summary << " " << name;
    EXPECT_TRUE(failed.empty()) << marks.size() - failed.size() << " of " << marks.size()
                                << " screens match; failing:" << summary.str();
}

} // namespace
