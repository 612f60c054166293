// The capture log against real files: a recorded ANSI session logged raw and as screen
// lines, Hold, a log that outlives a killed program, and files that cannot be written.

#include "bar_texts.h"
#include "kit/services/services_api.h"
#include "kit/terminal/standalone_api.h"
#include "kit/terminal/terminal_api.h"
#include "tests/support/file_text.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// OSTRA_FIXTURE_DIR has to come from the build. The same capture folder holds the recorded session
// and the screen log expected from it, so the two must be changed together.
std::string Fixture(const char* name) { return FileText(fs::path(OSTRA_FIXTURE_DIR) / "capture" / name); }

// Each call opens a terminal of its own, so no log state passes from one test or loop pass to the
// next. The row count is given twice, in the options and in terminalSettings, and the two must
// agree.
SessionPtr Terminal() {
    StandaloneOptions options;
    options.terminalType = 0;
    options.rows = 24;
    options.columns = 80;
    SessionPtr s = OpenStandaloneTerminal(options);
    s->terminalSettings.screenRows = 24;
    return s;
}

// The process id in the folder name keeps test runs that overlap apart. The file is removed first
// because opening a log appends: RawModeKeepsTheSessionByteForByte asks for raw.log four times,
// and without the removal each pass would find the sessions of the earlier ones in front of its
// own.
fs::path LogPath(const char* name) {
    fs::path dir = fs::temp_directory_path() / ("ostra-capture-" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::path path = dir / name;
    fs::remove(path);
    return path;
}

// The session as the online loop hands it over: the log gets each block, then the terminal.
void Receive(Session* s, const std::string& bytes, size_t block) {
    // substr shortens the last piece: 10 bytes in blocks of 7 go out as 7 and 3. The block must
    // not be 0, or the loop would never move on.
    for (size_t at = 0; at < bytes.size(); at += block) {
        const std::string piece = bytes.substr(at, block);
        LOG_LOGFUNC(s, piece.data(), log_op::write, int32_t(piece.size()));
        PROCESSDISPLAY(s, reinterpret_cast<const uint8_t*>(piece.data()), int(piece.size()));
    }
}

TEST(CaptureLog, RawModeKeepsTheSessionByteForByte) {
    const std::string session = Fixture("session.ans");
    // An empty fixture would match an empty log and prove nothing, so the test stops here.
    ASSERT_FALSE(session.empty());
    // Blocks of 1 split every escape sequence of the session, blocks of 7 split them at shifting
    // places, and 100000 hands over a session up to that length in one call. The log must come out
    // the same each time.
    for (size_t block : {size_t(1), size_t(7), size_t(512), size_t(100000)}) {
        SCOPED_TRACE(block);
        SessionPtr s = Terminal();
        const fs::path path = LogPath("raw.log");
        ASSERT_EQ(LOG_LOGFUNC(s.get(), path.c_str(), log_op::open, 0), 1);
        Receive(s.get(), session, block);
        LOG_LOGFUNC(s.get(), nullptr, log_op::close, 0);
        EXPECT_EQ(FileText(path), session);
    }
}

TEST(CaptureLog, ScreenLineModeWritesTheLinesThatLeaveAndTheScreenAtClose) {
    SessionPtr s = Terminal();
    // The mode is chosen before the log is opened.
    s->preferences.logScreenLines = 1;
    const fs::path path = LogPath("screen.log");
    ASSERT_EQ(LOG_LOGFUNC(s.get(), path.c_str(), log_op::open, 0), 1);
    const std::string session = Fixture("session.ans");
    // Only the terminal is fed and nothing is written to the log directly, so the logged lines can
    // come only from the screen.
    PROCESSDISPLAY(s.get(), reinterpret_cast<const uint8_t*>(session.data()), int(session.size()));
    // The close has a part in the result here: the lines still on the screen are written by it, so
    // the file is complete only afterwards.
    LOG_LOGFUNC(s.get(), nullptr, log_op::close, 0);
    EXPECT_EQ(FileText(path), Fixture("session.screen.log"));
}

TEST(CaptureLog, AWriteLargerThanTheBufferArrivesWhole) {
    SessionPtr s = Terminal();
    const fs::path path = LogPath("large.log");
    ASSERT_EQ(LOG_LOGFUNC(s.get(), path.c_str(), log_op::open, 0), 1);
    // The small write goes first so that the large one meets a log that has already taken 100
    // bytes. Both must arrive, and in that order.
    std::string small(100, 'a'), large(40000, 'b');
    // The letters run from A to Z and start again, index 26 being A once more, so a piece lost or
    // out of place shows up in the comparison, which a run of one letter could hide.
    for (size_t i = 0; i < large.size(); ++i) large[i] = char('A' + i % 26);
    LOG_LOGFUNC(s.get(), small.data(), log_op::write, int32_t(small.size()));
    LOG_LOGFUNC(s.get(), large.data(), log_op::write, int32_t(large.size()));
    LOG_LOGFUNC(s.get(), nullptr, log_op::close, 0);
    EXPECT_EQ(FileText(path), small + large);
}

TEST(CaptureLog, HoldDropsWhatArrivesUntilResume) {
    SessionPtr s = Terminal();
    bartest::Bars bars(s.get());
    const fs::path path = LogPath("hold.log");
    ASSERT_EQ(LOG_LOGFUNC(s.get(), path.c_str(), log_op::open, 0), 1);
    EXPECT_EQ(bars.Last(3), "Opened");
    LOG_LOGFUNC(s.get(), "before ", log_op::write, 7);
    // Hold is a toggle: this call stops the logging and the same call below resumes it.
    LOG_LOGFUNC(s.get(), nullptr, log_op::hold, 0);
    EXPECT_EQ(bars.Last(3), "Holding");
    // These five bytes are dropped, not kept for later, so the file ends as "before after".
    LOG_LOGFUNC(s.get(), "held ", log_op::write, 5);
    LOG_LOGFUNC(s.get(), nullptr, log_op::hold, 0);
    EXPECT_EQ(bars.Last(3), "Opened");
    LOG_LOGFUNC(s.get(), "after", log_op::write, 5);
    LOG_LOGFUNC(s.get(), nullptr, log_op::close, 0);
    EXPECT_EQ(bars.Last(3), "Closed");
    EXPECT_EQ(FileText(path), "before after");
}

TEST(CaptureLog, OpeningAnExistingLogAppendsAndASecondOpenKeepsTheFirst) {
    SessionPtr s = Terminal();
    const fs::path first = LogPath("first.log"), second = LogPath("second.log");
    { std::ofstream(first, std::ios::binary) << "old|"; }
    ASSERT_EQ(LOG_LOGFUNC(s.get(), first.c_str(), log_op::open, 0), 1);
    // The refused open must not create its file either. LogPath has removed second.log beforehand,
    // so the check for its existence at the end speaks of this call alone.
    EXPECT_EQ(LOG_LOGFUNC(s.get(), second.c_str(), log_op::open, 0), 0);
    LOG_LOGFUNC(s.get(), "new", log_op::write, 3);
    LOG_LOGFUNC(s.get(), nullptr, log_op::close, 0);
    EXPECT_EQ(FileText(first), "old|new");
    EXPECT_FALSE(fs::exists(second));
}

TEST(CaptureLog, TheLogSurvivesTheProgramBeingKilled) {
    const fs::path path = LogPath("killed.log");
    const std::string session = Fixture("session.ans");
    // The path and the session are made before the fork, so parent and child share them, while the
    // terminal and its log belong to the child alone.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SessionPtr s = Terminal();
        // The child leaves with _exit so that it does not run on into the test framework's own
        // code. A plain exit also makes WIFSIGNALED false in the parent, which reports the failed
        // open.
        if (LOG_LOGFUNC(s.get(), path.c_str(), log_op::open, 0) != 1) _exit(1);
        Receive(s.get(), session, 100);
        // SIGKILL cannot be caught: no destructor runs and no buffer of the process is flushed.
        // What the parent then reads is what had reached the file by the end of each write call.
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(FileText(path), session);
}

TEST(CaptureLog, AFolderThatDoesNotExistIsRefusedWithItsReason) {
    SessionPtr s = Terminal();
    // Cleared so that the ENOENT below can come only from this open.
    errno = 0;
    EXPECT_EQ(LOG_LOGFUNC(s.get(), "/nonexistent-folder/x.log", log_op::open, 0), 0);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(s->logOpen, 0);
    EXPECT_EQ(LOG_LOGFUNC(s.get(), "data", log_op::write, 4), 1); // nothing open: nothing done
}

// A full disk (/dev/full answers every write with ENOSPC) and a file removed while open: the
// log closes once with its reason in the status bar, and the program goes on.
TEST(CaptureLog, AFileThatTakesNoMoreClosesTheLogWithAWord) {
    struct Case {
        const char* name;
        std::string path;
        bool removeFirst;
        const char* reason;
    };
    // Both paths can be opened, and the trouble starts only at the first write. Writing to a
    // removed file through an open descriptor normally succeeds, so the second case needs the log
    // to notice that its path is gone.
    const Case cases[] = {
        {"full disk", "/dev/full", false, "No space left on device"},
        {"file removed", LogPath("removed.log").string(), true, "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SessionPtr s = Terminal();
        bartest::Bars bars(s.get());
        ASSERT_EQ(LOG_LOGFUNC(s.get(), c.path.c_str(), log_op::open, 0), 1);
        if (c.removeFirst) fs::remove(c.path);
        // A write that fails gives 0, while a write with no log open gives 1, as the second write
        // below shows.
        EXPECT_EQ(LOG_LOGFUNC(s.get(), "data", log_op::write, 4), 0);
        EXPECT_EQ(s->logOpen, 0);
        EXPECT_EQ(s->logFile, -1);
        EXPECT_EQ(bars.Last(3), "Closed");
        EXPECT_EQ(bars.Last(0), std::string("The capture log was closed: it cannot be written (") + c.reason + ").");
        // One text in pane 0 after the failure, and still one after a further write and an
        // explicit close: the reason is not repeated.
        EXPECT_EQ(bartest::shown()[0].size(), 1u);
        EXPECT_EQ(LOG_LOGFUNC(s.get(), "more", log_op::write, 4), 1); // said once; the rest is no log's
        LOG_LOGFUNC(s.get(), nullptr, log_op::close, 0);
        EXPECT_EQ(bartest::shown()[0].size(), 1u);
    }
}

} // namespace
