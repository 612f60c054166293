// The capture log's state in the running program's information bar: its last pane says
// "Opened", "Holding" and "Closed" as the log goes, each drawn over the one before without a
// trace of it.

#include "common/session.h"
#include "kit/services/services_api.h"
#include "platform/profile.h"
#include "platform/snapshot.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "tests/support/file_text.h"
#include "tests/support/in_process_program.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The log pane's line of the window dump.
std::string LogPane() {
    const std::string png = std::string(plat::programDirectory()) + "/pane.png";
    EXPECT_TRUE(plat::writeSnapshot(png.c_str()));
    const std::string dump = FileText(png.substr(0, png.size() - 4) + ".txt");
    const size_t at = dump.find("pane 3 ");
    return at == std::string::npos ? "" : dump.substr(at, dump.find('\n', at) - at);
}

bool ShowsText(const std::string& pane, const char* text) {
    return pane.find(std::string("text=\"") + text + "\"") != std::string::npos;
}

std::vector<uint32_t> InfoBarPixels(const Session* s) { return plat::harness::grabWindow(s->infoBar).pixels; }

TEST(LogPane, SaysTheLogsStateAndEachTextReplacesTheOneBefore) {
    InProcessProgram program;
    ASSERT_TRUE(program.started());
    Session* s = program.session();
    EXPECT_TRUE(ShowsText(LogPane(), "Closed")) << LogPane();
    const std::string path = std::string(plat::programDirectory()) + "/session.log";
    ASSERT_EQ(LOG_LOGFUNC(s, path.c_str(), log_op::open, 0), 1);
    EXPECT_TRUE(ShowsText(LogPane(), "Opened")) << LogPane();
    const std::vector<uint32_t> opened = InfoBarPixels(s);
    LOG_LOGFUNC(s, nullptr, log_op::hold, 0);
    EXPECT_TRUE(ShowsText(LogPane(), "Holding")) << LogPane();
    EXPECT_NE(InfoBarPixels(s), opened);
    LOG_LOGFUNC(s, nullptr, log_op::hold, 0);
    EXPECT_TRUE(ShowsText(LogPane(), "Opened"));
    EXPECT_EQ(InfoBarPixels(s), opened) << "nothing of \"Holding\" is left";
    LOG_LOGFUNC(s, nullptr, log_op::close, 0);
    EXPECT_TRUE(ShowsText(LogPane(), "Closed"));
}

} // namespace
