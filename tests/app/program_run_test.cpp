/*
 * Starts the built program in child processes, steers it by environment variables that time a
 * snapshot and a quit, and judges it from outside by its exit code, the snapshot's files and its
 * processor time. The directory given to start() matters: two runs that share one are a first and
 * a second instance, and an empty one makes a first run. The times in a test have to nest:
 * start-up, then snapshot, then quit, then the limit of wait(), which kills a program that
 * overstays and returns -1.
 */
#include "run_program.h"

#include "tests/support/file_text.h"
#include "tests/support/process_cpu.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sys/stat.h>
#include <thread>

namespace {

// An empty file counts as missing, so a snapshot that was merely created does not pass.
bool exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && st.st_size > 0;
}

// A fresh directory: a first run, which asks for a port once the window shows.
TEST(Program, SnapshotShowsTheMainWindowAndQuitEndsWithZero) {
    std::string home = runprog::makeHome(true);
    auto child = runprog::start(
        home,
        {{"OSTRA_SNAPSHOT", home + "/shot.png"}, {"OSTRA_SNAPSHOT_AFTER_MS", "1500"}, {"OSTRA_QUIT_AFTER_MS", "2500"}});
    EXPECT_EQ(runprog::wait(child, 15000), 0);
    EXPECT_TRUE(exists(home + "/shot.png"));
    std::string tree = FileText(home + "/shot.txt");
    EXPECT_NE(tree.find("Ostrapine id=0 text=\"Ostrapine\""), std::string::npos) << tree;
    EXPECT_NE(tree.find(" visible"), std::string::npos);
}

// The snapshot waits until 3500 ms so that the port dialog is up as well as the main window. The
// quit at 4500 ms then has to end the program while that dialog is still open.
TEST(Program, FirstRunAsksForAPortAndQuitStillEndsIt) {
    std::string home = runprog::makeHome(true);
    auto child = runprog::start(
        home,
        {{"OSTRA_SNAPSHOT", home + "/shot.png"}, {"OSTRA_SNAPSHOT_AFTER_MS", "3500"}, {"OSTRA_QUIT_AFTER_MS", "4500"}});
    EXPECT_EQ(runprog::wait(child, 15000), 0);
    std::string tree = FileText(home + "/shot.txt");
    EXPECT_NE(tree.find("Select Port..."), std::string::npos) << tree;
    EXPECT_NE(tree.find("Ostrapine id=0"), std::string::npos);
}

TEST(Program, SecondInstanceEndsAtOnceWithZeroAndNoWindow) {
    std::string home = runprog::makeHome();
    auto first = runprog::start(home, {{"OSTRA_QUIT_AFTER_MS", "6000"}});
    // The first instance must be up before the second starts, and its quit at 6000 ms keeps it
    // running throughout the second's short life.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    auto start = std::chrono::steady_clock::now();
    // With a delay of 0 the second instance would leave a picture as soon as it had a window to
    // show.
    auto second = runprog::start(home, {{"OSTRA_SNAPSHOT", home + "/second.png"}, {"OSTRA_SNAPSHOT_AFTER_MS", "0"}});
    EXPECT_EQ(runprog::wait(second, 5000), 0);
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, std::chrono::seconds(3));
    EXPECT_FALSE(exists(home + "/second.png")) << "the second instance showed nothing";
    EXPECT_EQ(runprog::wait(first, 15000), 0);
}

// Options the toolkit takes (a session manager's -session, -reverse, -style) are honoured
// and taken out; the rest of the arguments reaches the program's command line.
TEST(Program, ToolkitOptionsAreTakenAndTheRestReachesTheCommandLine) {
    struct Case {
        std::vector<std::string> arguments;
        std::string commandLine;
    };
    // The scripts wait, so the program is still up for its snapshot.
    const std::string scripts = runprog::makeHome();
    for (const char* name : {"first", "second"}) std::ofstream(scripts + "/" + name + ".osp") << "PAUSE 30\n";
    const std::string first = "-s" + scripts + "/first.osp", second = "-s" + scripts + "/second.osp";
    const Case cases[] = {
        {{"-session", "abc"}, ""},
        {{"-reverse", first}, first},
        {{"*", "-style", "Fusion", second}, "* " + second},
    };
    struct Run {
        std::string home;
        runprog::Child child;
    };
    // The programs are all started before the first wait, so their four seconds overlap instead of
    // adding up. Each has a home of its own, which keeps their snapshots apart.
    std::vector<Run> runs;
    for (const Case& c : cases) {
        const std::string home = runprog::makeHome();
        runs.push_back({home,
                        runprog::start(home,
                                       {{"OSTRA_SNAPSHOT", home + "/shot.png"},
                                        {"OSTRA_SNAPSHOT_AFTER_MS", "2000"},
                                        {"OSTRA_QUIT_AFTER_MS", "4000"}},
                                       c.arguments)});
    }
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(cases[i].arguments[0]);
        EXPECT_EQ(runprog::wait(runs[i].child, 20000), 0);
        const std::string tree = FileText(runs[i].home + "/shot.txt");
        // The closing quote and the newline belong to the search, so an option left behind at the
        // end of the line fails too.
        EXPECT_NE(tree.find("  command line=\"" + cases[i].commandLine + "\"\n"), std::string::npos) << tree;
    }
}

TEST(Program, RunsOnDefaultsWhenTheProgramDirectoryCannotBeMade) {
    // /proc takes no new directories, not even from root.
    auto child = runprog::start("/proc/ostra-no-such-directory", {{"OSTRA_QUIT_AFTER_MS", "3000"}});
    EXPECT_EQ(runprog::wait(child, 15000), 0);
}

// A resource check, not a benchmark: the program left alone sleeps in its queue.
TEST(Program, IdleUsesUnderTwoPercentOfOneCpu) {
    std::string home = runprog::makeHome();
    auto child = runprog::start(home, {{"OSTRA_QUIT_AFTER_MS", "5000"}});
    std::this_thread::sleep_for(std::chrono::milliseconds(1500)); // start-up is not idle
    long before = cpuTicks(child.pid);
    auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(3000));
    long after = cpuTicks(child.pid);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Ticks over ticks per second give seconds of processor time: at 100 ticks a second, 6 ticks
    // in 3 seconds are 0.02, which already fails. The measurement ends about 4500 ms after the
    // start, before the quit at 5000 ms.
    double share = double(after - before) / double(sysconf(_SC_CLK_TCK)) / seconds;
    EXPECT_LT(share, 0.02) << "CPU share " << share;
    EXPECT_EQ(runprog::wait(child, 15000), 0);
}

} // namespace
