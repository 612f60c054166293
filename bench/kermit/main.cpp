// bench_kermit: our Kermit (the engine running our tables) against G-Kermit and C-Kermit,
// against the same peers with each other, in one run.
//
// Unpaced: a 10 MB random file over a pseudo-terminal, each of our four pairings (we send
// to G-Kermit and to C-Kermit, each sends to us) timed against the peer pair in the same
// roles (C-Kermit to G-Kermit for our sending to G-Kermit and G-Kermit's sending to us,
// G-Kermit to C-Kermit for the other two); each time the quickest of three runs, from the
// peer's start until the transfer is done (our run has ended; the first of the pair has
// ended). R is the worst of the four ratios (peer pair's time / ours).
//
// Paced: a 256 KB random file through the line simulator at 115200 bits per second, us to
// C-Kermit and C-Kermit to us, against C-Kermit to G-Kermit on the same simulated line.
// Efficiency is the file's bytes over the line's characters per second and the time; P is
// our worse efficiency over the peer pair's. The last line is "kermit: ratio=R paced=P".

#include "comm/comm_op.h"
#include "comm/engine/engine.h"
#include "common/session.h"
#include "platform/eventwait.h"
#include "platform/memory.h"
#include "platform/messages.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "transfer/batch_list.h"
#include "transfer/kermit/kermit.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr size_t kUnpacedBytes = 10u * 1024 * 1024;
constexpr size_t kPacedBytes = 256u * 1024;
constexpr int kRuns = 3;
constexpr double kPacedCharsPerSecond = 115200.0 / 10;

std::string g_dir; // the benchmark's directory
std::string g_bin; // where the program's tools are
Session* g_session = nullptr;

const char* const kCk = "kermit -Y -B -q -C \"set carrier-watch off, set flow none, set file type binary, "
                        "set file names literal, set file collision overwrite, set delay 0, ";
const char* const kGkSend = "setsid -w gkermit -q -P -i -s x.bin";
const char* const kGkReceive = "setsid -w gkermit -q -P -i -w -r";

std::string ckSend() { return std::string(kCk) + "send x.bin, exit\""; }
std::string ckReceive() { return std::string(kCk) + "receive, exit\""; }

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

std::string randomBytes(size_t n) {
    std::mt19937 g(17);
    std::string b(n, '\0');
    for (char& c : b) c = char(g());
    return b;
}

// A command run in dir; on our port's pseudo-terminal (onPty) that is made raw first (the
// port gives a login terminal). C-Kermit gets a pseudo-terminal of its own (it wants one).
std::string inDir(const std::string& dir, const std::string& command, bool onPty) {
    const std::string start = "cd '" + dir + "' && " + (onPty ? "stty raw -echo && " : "");
    if (command.rfind("kermit ", 0) != 0) return start + command;
    writeFile(dir + "/ck.sh", "exec " + command + "\n");
    return start + "socat STDIO EXEC:'sh ck.sh',pty,setsid,ctty,raw,echo=0";
}

std::string ckOnPty(const std::string& dir, const std::string& command) {
    writeFile(dir + "/ck.sh", "exec " + command + "\n");
    return "EXEC:'sh " + dir + "/ck.sh',pty,setsid,ctty,raw,echo=0";
}

void freshDirs() {
    fs::remove_all(g_dir + "/tx");
    fs::remove_all(g_dir + "/rx");
    fs::create_directories(g_dir + "/tx");
    fs::create_directories(g_dir + "/rx");
}

bool arrived(const std::string& contents) { return readFile(g_dir + "/rx/x.bin") == contents; }

plat::LResult mainProc(plat::Hwnd hwnd, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    if (message == plat::wm::timer && wParam == 1 && g_session && g_session->timeoutCountdown > 0)
        --g_session->timeoutCountdown;
    return plat::defWindowProc(hwnd, message, wParam, lParam);
}

struct OurSide {
    std::unique_ptr<Session> session = std::make_unique<Session>();
    std::vector<uint8_t> work = std::vector<uint8_t>(16384), read = std::vector<uint8_t>(16384);
    OurSide() {
        Session* s = session.get();
        g_session = s;
        s->workBuffer = work.data();
        s->readBuffer = read.data();
        s->commId = -1;
        s->transferFile = -1;
        s->inQueueSize = s->outQueueSize = 16384;
        s->windowsVersion = 0x030A;
        s->mainWindow = plat::createWindow("KermitBenchMain", "Ostrapine", plat::ws::overlappedWindow, 0, 0, 300, 200,
                                           plat::Hwnd::None, 0, plat::HInstance{1});
        plat::setTimer(s->mainWindow, 1, 1000);
        s->portSettings.SpeedCode = 11;
        s->protocol = 8;
        s->zmodemOptions.receiveOverride = 2; // overwrite
        KermitOptions& k = s->kermitOptions;
        k.checkType = 1;
        k.maxPacket = 90;
        k.kermitTimeout = 10;
        k.packetStart = 1;
        k.endOfLine = 13;
        k.controlQuote = '#';
        k.eightBitQuote = 'Y';
        k.repeatPrefix = '~';
        DeriveKermitSets(k);
    }
    ~OurSide() {
        Session* s = session.get();
        if (s->commId != -1) CommOp(OpClose, s, nullptr, 0);
        plat::killTimer(s->mainWindow, 1);
        plat::destroyWindow(s->mainWindow);
        g_session = nullptr;
    }
};

// One run of ours against peer (in its directory) on COM3, from the peer's start to its
// exit; negative when the file did not arrive.
double oursAgainst(const std::string& peer, bool oursSends, const std::string& contents, const std::string& line) {
    freshDirs();
    writeFile(g_dir + (oursSends ? "/tx/x.bin" : "/rx/../tx/x.bin"), contents);
    const std::string peerDir = g_dir + (oursSends ? "/rx" : "/tx");
    const std::string status = g_dir + "/peer.status";
    fs::remove(status);
    std::string command = inDir(peerDir, peer, line.empty()) + "; echo $? > '" + status + "'";
    writeFile(g_dir + "/peer.sh", command + "\n");
    std::string mapping = "exec:sh " + g_dir + "/peer.sh";
    if (!line.empty()) mapping = "exec:" + g_bin + "/ostra-linesim " + line + " -- sh " + g_dir + "/peer.sh";
    OurSide ours;
    Session* s = ours.session.get();
    setenv("OSTRA_COM3", mapping.c_str(), 1);
    s->portSettings.portIndex = 2;
    std::strncpy(s->pathReceive, (g_dir + "/rx").c_str(), sizeof s->pathReceive - 1);
    const auto start = Clock::now();
    if (CommOp(OpOpen, s, nullptr, 0) != 0) return -1;
    if (oursSends) {
        s->batchList = MakeBatchList({g_dir + "/tx/x.bin"});
        RunStateTable(s, KermitTableFor(1546), KermitStep, AnalyzeTransition);
        s->batchList = plat::globalFree(s->batchList);
    } else {
        RunStateTable(s, KermitTableFor(1547), KermitStep, AnalyzeTransition);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    while (!fs::exists(status) && Clock::now() - start < std::chrono::seconds(600)) plat::processToolkitEvents(2);
    const bool ok = s->transferOk == 1 && arrived(contents);
    return ok ? seconds : -1;
}

// C-Kermit and G-Kermit with each other, on two pseudo-terminals (line: through the line
// simulator between them).
double pairRun(bool ckSends, const std::string& contents, const std::string& line) {
    freshDirs();
    writeFile(g_dir + "/tx/x.bin", contents);
    const std::string ck = ckSends ? ckOnPty(g_dir + "/tx", ckSend()) : ckOnPty(g_dir + "/rx", ckReceive());
    const std::string gkDir = g_dir + (ckSends ? "/rx" : "/tx");
    writeFile(g_dir + "/gkrun.sh", "cd '" + gkDir + "' && exec " + (ckSends ? kGkReceive : kGkSend) + "\n");
    const std::string gk = line.empty() ? "exec sh " + g_dir + "/gkrun.sh"
                                        : "exec " + g_bin + "/ostra-linesim " + line + " -- sh " + g_dir + "/gkrun.sh";
    writeFile(g_dir + "/gk.sh", gk + "\n");
    const std::string command = "cd '" + g_dir + (ckSends ? "/tx" : "/rx") + "' && socat " + ck + " EXEC:'sh " + g_dir +
        "/gk.sh',pty,setsid,ctty,raw,echo=0 2>/dev/null";
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // Done when the whole file is there: the pair's own ends (socat's wait included) are not
    // counted, as our runs end with the last acknowledgement.
    const std::string target = g_dir + "/rx/x.bin";
    double seconds = -1;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        std::error_code e;
        if (seconds < 0 && fs::file_size(target, e) == contents.size() && !e)
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
        usleep(1000);
    }
    return arrived(contents) ? seconds : -1;
}

template <typename F>
double quickest(F run) {
    double best = -1;
    for (int i = 0; i < kRuns; ++i) {
        const double t = run();
        if (t < 0) return -1;
        if (best < 0 || t < best) best = t;
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    plat::initToolkit();
    plat::registerClass(plat::WindowClass{"KermitBenchMain", mainProc});
    g_bin = fs::absolute(fs::path(argv[0])).parent_path().string();
    g_dir = (fs::temp_directory_path() / ("bench-kermit-" + std::to_string(getpid()))).string();
    fs::create_directories(g_dir);
    const bool quick = argc > 1 && std::string(argv[1]) == "--quick";

    const std::string big = randomBytes(quick ? kUnpacedBytes / 10 : kUnpacedBytes);
    const double ckToGk = quickest([&] { return pairRun(true, big, ""); });
    const double gkToCk = quickest([&] { return pairRun(false, big, ""); });
    std::printf("unpaced %zu bytes: C-Kermit to G-Kermit %.3f s, G-Kermit to C-Kermit %.3f s\n", big.size(), ckToGk,
                gkToCk);
    struct Pairing {
        const char* label;
        std::string peer;
        bool oursSends;
        double reference;
    };
    const Pairing pairings[] = {
        {"ours to G-Kermit", kGkReceive, true, ckToGk},
        {"G-Kermit to ours", kGkSend, false, gkToCk},
        {"ours to C-Kermit", ckReceive(), true, gkToCk},
        {"C-Kermit to ours", ckSend(), false, ckToGk},
    };
    double ratio = -1;
    for (const Pairing& p : pairings) {
        const double t = quickest([&] { return oursAgainst(p.peer, p.oursSends, big, ""); });
        const double r = t > 0 && p.reference > 0 ? p.reference / t : 0;
        std::printf("unpaced %s: %.3f s, ratio %.2f\n", p.label, t, r);
        ratio = ratio < 0 ? r : std::min(ratio, r);
    }

    const std::string small = randomBytes(quick ? kPacedBytes / 8 : kPacedBytes);
    const std::string line = "--bps 115200";
    auto efficiency = [&](double t) { return t > 0 ? double(small.size()) / (t * kPacedCharsPerSecond) : 0; };
    const double pair = efficiency(pairRun(true, small, line));
    const double oursToCk = efficiency(oursAgainst(ckReceive(), true, small, line));
    const double ckToOurs = efficiency(oursAgainst(ckSend(), false, small, line));
    std::printf("paced 115200 %zu bytes: C-Kermit to G-Kermit %.1f %%, ours to C-Kermit %.1f %%, C-Kermit to ours "
                "%.1f %%\n",
                small.size(), 100 * pair, 100 * oursToCk, 100 * ckToOurs);
    const double paced = pair > 0 ? std::min(oursToCk, ckToOurs) / pair : 0;
    fs::remove_all(g_dir);
    std::printf("kermit: ratio=%.2f paced=%.2f\n", ratio, paced);
    return 0;
}
