#pragma once
// An X server of the test's own (Xvfb) and xdotool against it, for tests that drive the
// real program with real key presses and mouse moves. ready() is false when Xvfb or
// xdotool is missing, and the test skips.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

class XDisplay {
public:
    // The server picks a free display number and writes it down a pipe, so tests running
    // side by side never meet on one display.
    XDisplay() {
        if (std::system("command -v Xvfb >/dev/null && command -v xdotool >/dev/null") != 0) return;
        int numberPipe[2];
        if (pipe(numberPipe) != 0) return;
        m_server = fork();
        if (m_server == 0) {
            close(numberPipe[0]);
            const std::string fd = std::to_string(numberPipe[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                   nullptr);
            _exit(127);
        }
        close(numberPipe[1]);
        std::string number;
        char c;
        while (read(numberPipe[0], &c, 1) == 1 && c != '\n') number += c;
        close(numberPipe[0]);
        if (!number.empty()) m_name = ":" + number;
        for (int i = 0; i < 100 && !ready(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ~XDisplay() {
        if (m_server > 0) {
            kill(m_server, SIGTERM);
            waitpid(m_server, nullptr, 0);
        }
    }
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    bool ready() const { return m_server > 0 && std::filesystem::exists("/tmp/.X11-unix/X" + m_name.substr(1)); }
    const std::string& name() const { return m_name; }
    // Runs xdotool against this display; answers its output.
    std::string xdotool(const std::string& args) const {
        std::string out;
        FILE* p = popen(("DISPLAY=" + m_name + " xdotool " + args + " 2>/dev/null").c_str(), "r");
        if (!p) return out;
        char buffer[256];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
        pclose(p);
        return out;
    }

private:
    std::string m_name;
    pid_t m_server = -1;
};
