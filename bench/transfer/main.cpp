// bench_transfer: each protocol, both directions, with the program (`ostra -sJOB.osp`,
// SEND or RECEIVE) on one side of a line and lrzsz on the other, against the lrzsz pair
// alone over the same line: a pseudo-terminal whose far end runs ostra-linesim, the peer
// behind it on a socket pair. The program, or the lrzsz program taking its place, holds the
// pseudo-terminal's master; its time runs from its start to its exit, less (for the
// program) its own start-up, measured with a job that only exits. Unpaced, 1 MB of random
// data; then at 115200 bits per second through the simulator, 64 KB, the efficiency
// (payload ÷ ideal line time, 10 bits a byte). Last line "transfer: ratio=R paced=P": R the
// lowest pair time ÷ program time, P the lowest program efficiency ÷ pair efficiency.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr size_t kUnpacedBytes = 1 << 20;
constexpr size_t kPacedBytes = 64 << 10;
constexpr double kPacedBps = 115200;
constexpr int kLimitSeconds = 300;
constexpr double kSettleSeconds = 1; // the receive job's PAUSE

struct Protocol {
    const char* name; // our display text
    const char* lrzszSend; // FILE: the file's name
    const char* lrzszReceive;
    bool namesItsFile; // a single-file receiver is told the name
    bool pairReceives; // lrzsz has a receiver of its own for it
};

const Protocol kProtocols[] = {
    {"XModem", "sx -q FILE", "rx -q FILE", true, true},
    {"XModem CRC", "sx -q FILE", "rx -q -c FILE", true, true},
    {"XModem 1K", "sx -q -k FILE", "rx -q -c FILE", true, true},
    {"YModem Batch", "sb -q -k FILE", "rb -q", false, true},
    {"YModem G", "sb -q -k FILE", "", false, false}, // rb has no G receiver: sb sends G to us only
};

std::string g_binary; // the build directory
std::string g_root;

std::string withFile(std::string command) {
    const size_t at = command.find("FILE");
    if (at != std::string::npos) command.replace(at, 4, "data.bin");
    return command;
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

std::string randomBytes(size_t size) {
    std::mt19937 generator(11);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = char(generator());
    return bytes;
}

std::string linesim(const std::string& line, const std::string& dir, const std::string& command) {
    return g_binary + "/ostra-linesim " + line + " -- sh -c \"trap '' HUP; cd '" + dir + "' && exec " + command +
        " 2>/dev/null\"";
}

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Waits for pid up to the limit (then kills it); answers its exit status or -1.
int waitFor(pid_t pid) {
    const auto end = Clock::now() + std::chrono::seconds(kLimitSeconds);
    for (;;) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (Clock::now() > end) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return -1;
        }
        usleep(2000);
    }
}

// The program on a job, COM1 the exec: port running port; the seconds it ran.
double runProgram(const std::string& job, const std::string& port, const std::string& dir) {
    const std::string home = g_root + "/home";
    fs::create_directories(home);
    std::ofstream(home + "/OSTRA.INI") << "[Ostrapine]\nSend Path=" << dir << "/\nReceive Path=" << dir
                                       << "/\nCom Port=0,11,0,0,2,0,0,0\n";
    writeFile(g_root + "/job.osp", job);
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("OSTRA_HOME", home.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("XDG_RUNTIME_DIR", "", 1);
        setenv("OSTRA_COM1", ("exec:" + port).c_str(), 1);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        const std::string program = g_binary + "/ostra";
        const std::string script = "-s" + g_root + "/job.osp";
        execl(program.c_str(), program.c_str(), script.c_str(), nullptr);
        _exit(127);
    }
    const int status = waitFor(pid);
    const double seconds = secondsSince(start);
    return status == 0 ? seconds : -1;
}

// An lrzsz program on the master of a pseudo-terminal whose slave runs port; its seconds.
double runPair(const std::string& command, const std::string& dir, const std::string& port) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    grantpt(master);
    unlockpt(master);
    const std::string slaveName = ptsname(master);
    const pid_t far = fork();
    if (far == 0) {
        setsid();
        const int slave = open(slaveName.c_str(), O_RDWR);
        dup2(slave, 0);
        dup2(slave, 1);
        close(master);
        execl("/bin/sh", "sh", "-c", port.c_str(), nullptr);
        _exit(127);
    }
    usleep(100000); // the simulator makes the line raw first
    const auto start = Clock::now();
    const pid_t near = fork();
    if (near == 0) {
        if (chdir(dir.c_str()) != 0) _exit(126);
        dup2(master, 0);
        dup2(master, 1);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        execl("/bin/sh", "sh", "-c", command.c_str(), nullptr);
        _exit(127);
    }
    const int status = waitFor(near);
    const double seconds = secondsSince(start);
    close(master);
    kill(far, SIGTERM);
    waitpid(far, nullptr, 0);
    return status == 0 ? seconds : -1;
}

struct Sides {
    std::string near, far; // the directories of the master's side and of the peer
};

Sides freshSides(const std::string& contents, bool nearSends) {
    fs::remove_all(g_root + "/near");
    fs::remove_all(g_root + "/far");
    fs::create_directories(g_root + "/near");
    fs::create_directories(g_root + "/far");
    const Sides s{g_root + "/near", g_root + "/far"};
    writeFile((nearSends ? s.near : s.far) + "/data.bin", contents);
    return s;
}

bool arrived(const std::string& path, const std::string& contents) {
    const std::string got = readFile(path);
    return got.size() >= contents.size() && got.compare(0, contents.size(), contents) == 0;
}

double ourStartUp() {
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        const Sides s = freshSides("", true);
        const double t = runProgram("EXIT 0\n", linesim("", s.far, "sleep 30"), s.near);
        if (t > 0) best = std::min(best, t);
    }
    return best;
}

struct Timing {
    double ours = -1, pair = -1;
};

Timing measure(const Protocol& p, bool oursSends, const std::string& contents, const std::string& line, double startUp,
               double settle) {
    Timing t;
    const std::string statement = std::string(oursSends ? "SEND \"" : "RECEIVE \"") + p.name + "\"" +
        (oursSends || p.namesItsFile ? ", \"data.bin\"" : "");
    // A receive waits a second first (counted in its start-up): the exec: port starts as a
    // login terminal that echoes until the simulator has made it raw. A send speaks only
    // once the far side has, and starts at once.
    const std::string job =
        std::string(oursSends ? "" : "PAUSE 1\n") + statement + "\nIF SUCCESS = 0 THEN\nEXIT 3\nENDIF\nEXIT 0\n";
    const std::string peer = withFile(oursSends ? p.lrzszReceive : p.lrzszSend);
    Sides s = freshSides(contents, oursSends);
    const double ours = runProgram(job, linesim(line, s.far, peer), s.near);
    if (ours > 0 && arrived((oursSends ? s.far : s.near) + "/data.bin", contents))
        t.ours = ours - startUp - (oursSends ? 0 : settle);
    if (!p.pairReceives) return t;
    s = freshSides(contents, oursSends);
    const std::string near = withFile(oursSends ? p.lrzszSend : p.lrzszReceive);
    const double pair = runPair(near, s.near, linesim(line, s.far, peer));
    if (pair > 0 && arrived((oursSends ? s.far : s.near) + "/data.bin", contents)) t.pair = pair;
    return t;
}

} // namespace

int main(int argc, char** argv) {
    g_binary = fs::absolute(argc > 1 ? argv[1] : fs::path(argv[0]).parent_path()).string();
    char pattern[] = "/tmp/bench-transfer-XXXXXX";
    g_root = mkdtemp(pattern);
    const double startUp = ourStartUp();
    std::printf("program start-up: %.3f s (not counted)\n", startUp);

    double ratio = 1e9, paced = 1e9;
    const std::string unpaced = randomBytes(kUnpacedBytes);
    std::printf("unpaced, %zu bytes: seconds with the program, with the lrzsz pair, pair/program\n", unpaced.size());
    for (const Protocol& p : kProtocols)
        for (const bool oursSends : {true, false}) {
            if (oursSends && !p.pairReceives) continue; // no public receiver for our G sender
            const Timing t = measure(p, oursSends, unpaced, "", startUp, kSettleSeconds);
            const bool both = t.ours > 0 && t.pair > 0;
            const double r = both ? t.pair / std::max(t.ours, 1e-3) : 0;
            if (t.ours <= 0 || (p.pairReceives && t.pair <= 0)) ratio = 0; // a failed run
            if (both) ratio = std::min(ratio, r);
            std::printf("  %-13s %-8s %8.3f %8.3f %6.2f\n", p.name, oursSends ? "send" : "receive", t.ours, t.pair, r);
        }

    const std::string slow = randomBytes(kPacedBytes);
    const double ideal = double(slow.size()) * 10 / kPacedBps;
    std::printf("115200 bps, %zu bytes (ideal %.2f s): efficiency with the program, with the pair, ratio\n",
                slow.size(), ideal);
    for (const Protocol& p : kProtocols)
        for (const bool oursSends : {true, false}) {
            if (!p.pairReceives) continue;
            const Timing t = measure(p, oursSends, slow, "--bps 115200", startUp, kSettleSeconds);
            const double ours = t.ours > 0 ? ideal / t.ours : 0, pair = t.pair > 0 ? ideal / t.pair : 0;
            const double r = pair > 0 ? ours / pair : 0;
            paced = std::min(paced, r);
            std::printf("  %-13s %-8s %6.1f%% %6.1f%% %6.2f\n", p.name, oursSends ? "send" : "receive", ours * 100,
                        pair * 100, r);
        }
    fs::remove_all(g_root);
    std::printf("transfer: ratio=%.2f paced=%.2f\n", ratio == 1e9 ? 0 : ratio, paced == 1e9 ? 0 : paced);
    return 0;
}
