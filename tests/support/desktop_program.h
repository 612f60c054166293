/*
 * Runs the program as a separate process, which a test drives through xdotool and observes through
 * the files it writes. The constructor writes the settings, starts the child and waits for its
 * window, so a test asks shown() first and then polls dump() or other conditions with Eventually.
 * The XDisplay is held by reference and must outlive the object.
 */
#pragma once
// The real program on a test's own X server, started with its configuration file holding
// ini, its snapshot and window-tree dump rewritten every 200 ms, and its main window found
// and focused; ended with the object.

#include "tests/app/run_program.h"
#include "tests/support/file_text.h"
#include "tests/support/x_display.h"

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

inline constexpr int kDesktopWaitMs = 20000;

// Polls done every 50 ms until it holds or timeoutMs pass.
inline bool Eventually(const std::function<bool()>& done, int timeoutMs = kDesktopWaitMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // One last try after the deadline, so a condition met during the final sleep still counts and
    // a timeout of 0 still checks once.
    return done();
}

class DesktopProgramBase {
public:
    DesktopProgramBase(const XDisplay& x, const std::string& ini, std::vector<std::pair<std::string, std::string>> env)
        : m_x(x), m_home(runprog::makeHome()) {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the child starts.
        std::ofstream(m_home + "/OSTRA.INI") << ini;
        env.insert(env.end(),
                   {{"QT_QPA_PLATFORM", "xcb"},
                    {"DISPLAY", x.name()},
                    {"OSTRA_SNAPSHOT", shot()},
                    {"OSTRA_SNAPSHOT_AFTER_MS", "100000"},
                    {"OSTRA_SNAPSHOT_EVERY_MS", "200"},
                    {"OSTRA_QUIT_AFTER_MS", "120000"}});
        m_child = runprog::start(m_home, env);
        const std::string found = x.xdotool("search --sync --onlyvisible --name '^Ostrapine'");
        // Several matches come one per line and the first is taken; no match leaves the id empty,
        // which shown() reports as false.
        m_window = found.substr(0, found.find('\n'));
        if (!m_window.empty()) x.xdotool("windowfocus --sync " + m_window);
    }
    ~DesktopProgramBase() {
        kill(m_child.pid, SIGTERM);
        // The child is waited for before its home is removed, as it keeps writing snapshots there
        // while it runs.
        runprog::wait(m_child, 10000);
        std::filesystem::remove_all(m_home);
    }
    DesktopProgramBase(const DesktopProgramBase&) = delete;
    DesktopProgramBase& operator=(const DesktopProgramBase&) = delete;

    bool shown() const { return !m_window.empty(); }
    const std::string& home() const { return m_home; }
    std::string shot() const { return m_home + "/shot.png"; }
    std::string dump() const { return FileText(m_home + "/shot.txt"); }
    const std::string& window() const { return m_window; }

protected:
    const XDisplay& m_x;
    std::string m_home;
    runprog::Child m_child;
    std::string m_window;
};
