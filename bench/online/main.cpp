// bench_online: the running program, a normal window on an X server of its own (Xvfb),
// shows the terminal corpus arriving on an exec: port whose far side writes it as fast as
// it can; xterm shows the same bytes from a pseudo-terminal in the same run. Our time runs
// from start to the end marker behind the corpus (a command-line script waits for it,
// then exits); xterm's from start to the end of its program. Each is less its run on an
// empty corpus (start-up and closing), the quickest of three. Then, while a flood runs,
// how long the File menu takes to open, and the processor share of an idle session.
// The last line: "online: ratio=R", R = xterm's time / ours.

#include "bench/shared/terminal_corpus.h"
#include "tests/support/process_cpu.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Environment = std::vector<std::pair<std::string, std::string>>;

constexpr size_t kCorpusBytes = 8u << 20;
constexpr int kRounds = 3;
constexpr const char* kEndMarker = "OSTRA-BENCH-END";

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

pid_t Start(const std::vector<std::string>& argv, const Environment& env) {
    const pid_t pid = fork();
    if (pid == 0) {
        for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    return pid;
}

int WaitFor(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The output of a shell command, its last line break taken off.
std::string Output(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[256];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, p)) out.append(buffer, n);
        pclose(p);
    }
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

// An X server on the first free display from :90; its number, or -1.
int StartXServer(pid_t& server) {
    for (int display = 90; display < 130; ++display) {
        const std::string lock = "/tmp/.X" + std::to_string(display) + "-lock";
        if (access(lock.c_str(), F_OK) == 0) continue;
        server = Start({"Xvfb", ":" + std::to_string(display), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {});
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
        for (int i = 0; i < 100 && access(socket.c_str(), F_OK) != 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (access(socket.c_str(), F_OK) == 0) return display;
        kill(server, SIGTERM);
        WaitFor(server);
    }
    return -1;
}

struct Bench {
    std::string dir; // the work directory: the program's home, the corpus files, the script
    std::string display;
    std::string ostra;

    Environment Ours(const std::string& port) const {
        return {{"DISPLAY", display}, {"QT_QPA_PLATFORM", "xcb"}, {"OSTRA_HOME", dir}, {"OSTRA_COM1", port}};
    }
    static std::string Flood(const std::string& file) { return "exec:stty raw -echo; cat " + file; }

    double OursSeconds(const std::string& file) const {
        const auto start = Clock::now();
        const int status = WaitFor(Start({ostra, "-s" + dir + "/job.osp"}, Ours(Flood(file))));
        if (status != 0) std::fprintf(stderr, "bench_online: our run ended with %d\n", status);
        return SecondsSince(start);
    }
    double XtermSeconds(const std::string& file) const {
        const auto start = Clock::now();
        WaitFor(Start({"xterm", "-fa", "DejaVu Sans Mono", "-fs", "10", "-geometry", "80x24", "-e", "sh", "-c",
                       "stty raw -echo; cat " + file},
                      {{"DISPLAY", display}}));
        return SecondsSince(start);
    }
    // The quickest of kRounds runs of the corpus, less the quickest of the empty one.
    template <typename Run>
    double Net(Run run) const {
        double full = 1e9, empty = 1e9;
        for (int i = 0; i < kRounds; ++i) {
            empty = std::min(empty, run(dir + "/empty.txt"));
            full = std::min(full, run(dir + "/corpus.txt"));
        }
        return full - empty;
    }

    // Seconds from alt+F to the menu's window showing, while a flood runs; -1 when it never showed.
    double MenuSeconds() const {
        Environment env = Ours("exec:stty raw -echo; while :; do cat " + dir + "/corpus.txt; done");
        env.push_back({"OSTRA_QUIT_AFTER_MS", "8000"});
        const pid_t program = Start({ostra}, env);
        const std::string x = "DISPLAY=" + display + " xdotool ";
        const std::string window = Output(x + "search --sync --onlyvisible --name '^Ostrapine'");
        std::this_thread::sleep_for(std::chrono::milliseconds(1500)); // the flood is on
        Output(x + "windowfocus --sync " + window);
        const std::string before = Output(x + "search --onlyvisible --name '' | wc -l");
        const auto start = Clock::now();
        Output(x + "key alt+f");
        double seconds = -1;
        while (SecondsSince(start) < 3) {
            if (Output(x + "search --onlyvisible --name '' | wc -l") != before) {
                seconds = SecondsSince(start);
                break;
            }
        }
        Output(x + "key Escape");
        WaitFor(program);
        return seconds;
    }

    // The processor share of an online session with nothing arriving.
    double IdleShare() const {
        Environment env = Ours("exec:sleep 30");
        env.push_back({"OSTRA_QUIT_AFTER_MS", "7000"});
        const pid_t program = Start({ostra}, env);
        std::this_thread::sleep_for(std::chrono::milliseconds(3500)); // start-up is not idle
        const long before = cpuTicks(program);
        const auto start = Clock::now();
        std::this_thread::sleep_for(std::chrono::milliseconds(3000));
        const double share = double(cpuTicks(program) - before) / double(sysconf(_SC_CLK_TCK)) / SecondsSince(start);
        WaitFor(program);
        return share;
    }
};

// The program is built beside the benchmark.
std::string ProgramBeside() {
    char self[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    const std::string path(self, size_t(std::max<ssize_t>(n, 0)));
    return path.substr(0, path.rfind('/') + 1) + "ostra";
}

} // namespace

int main() {
    char pattern[] = "/tmp/ostra-bench-online-XXXXXX";
    Bench bench;
    bench.dir = mkdtemp(pattern);
    bench.ostra = ProgramBeside();
    const std::string end = std::string("\x1b[0m\r\n") + kEndMarker + "\r\n";
    std::ofstream(bench.dir + "/OSTRA.INI");
    std::ofstream(bench.dir + "/job.osp") << "WAITFOR \"" << kEndMarker << "\", 0\nEXIT 0\n";
    std::ofstream(bench.dir + "/corpus.txt", std::ios::binary) << benchcorpus::TerminalCorpus(kCorpusBytes) << end;
    std::ofstream(bench.dir + "/empty.txt", std::ios::binary) << end;

    pid_t server = -1;
    const int display = StartXServer(server);
    if (display < 0) {
        std::fprintf(stderr, "bench_online: no X server could be started (Xvfb)\n");
        return 1;
    }
    bench.display = ":" + std::to_string(display);

    const double xterm = bench.Net([&](const std::string& f) { return bench.XtermSeconds(f); });
    const double ours = bench.Net([&](const std::string& f) { return bench.OursSeconds(f); });
    const double menu = bench.MenuSeconds();
    const double idle = bench.IdleShare();
    kill(server, SIGTERM);
    WaitFor(server);
    std::system(("rm -rf " + bench.dir).c_str());

    const double mb = double(kCorpusBytes) / (1024.0 * 1024.0);
    std::printf("corpus: %zu bytes, %dx%d\n", kCorpusBytes, benchcorpus::kCorpusColumns, benchcorpus::kCorpusRows);
    std::printf("xterm:  %.2f s (%.1f MB/s)\n", xterm, mb / xterm);
    std::printf("ours:   %.2f s (%.1f MB/s)\n", ours, mb / ours);
    std::printf("menu during the flood: %.0f ms\n", menu * 1000);
    std::printf("idle session: %.2f %% of a CPU\n", idle * 100);
    std::printf("online: ratio=%.2f\n", xterm / ours);
    return 0;
}
