/*
 * Runs the ZMODEM state tables on a hand-built Session, with a real window and timer, against an
 * lrzsz process behind an exec: port. The constructor sets up what stays the same between runs;
 * each run then makes fresh directories, opens the port, drives the table and closes the port. The
 * peer reports through two small files, one when it has started and one when it has ended, and
 * those decide when the clock starts and stops.
 */
#include "zmodem_session.h"

#include "comm/comm_op.h"
#include "comm/engine/engine.h"
#include "platform/eventwait.h"
#include "platform/memory.h"
#include "platform/messages.h"
#include "platform/testing.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "transfer/batch_list.h"
#include "transfer/zmodem/zmodem.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Lets the window procedure, which gets no Session argument, reach the one being benchmarked; null
// when no bench exists.
Session* g_session = nullptr;

plat::LResult mainProc(plat::Hwnd hwnd, uint16_t message, plat::WParam wParam, plat::LParam lParam) {
    // One count a second, stopping at zero, so waits in the engine can run out.
    if (message == plat::wm::timer && wParam == 1 && g_session && g_session->timeoutCountdown > 0)
        --g_session->timeoutCountdown;
    return plat::defWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

std::string BenchBytes(size_t bytes) {
    std::mt19937 generator(7);
    std::string data(bytes, '\0');
    for (char& c : data) c = char(generator());
    return data;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream data;
    data << in.rdbuf();
    return data.str();
}

void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

std::string LineSimulator() {
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    // readlink adds no terminating zero, so its result gives the length. If it fails the path is
    // empty, rfind gives npos, npos + 1 wraps to 0, and the bare program name is left.
    std::string path(self, size_t(n > 0 ? n : 0));
    return path.substr(0, path.rfind('/') + 1) + "ostra-linesim";
}

ZmodemBench::ZmodemBench() {
    plat::initToolkit();
    plat::registerClass(plat::WindowClass{"ZmodemBenchMain", mainProc});
    m_session = std::make_unique<Session>();
    Session* s = m_session.get();
    g_session = s;
    m_work.assign(16384, 0);
    m_read.assign(16384, 0);
    // The Session keeps plain pointers into these vectors, so they must not be resized while it is
    // in use.
    s->workBuffer = m_work.data();
    s->readBuffer = m_read.data();
    // Means no port is open; closing in this state does nothing to the driver.
    s->commId = -1;
    s->inQueueSize = s->outQueueSize = 16384;
    s->windowsVersion = 0x030A;
    s->transferFile = -1;
    s->portSettings.SpeedCode = 11; // 115200
    s->protocol = 7;
    s->zmodemOptions.crc32 = 1;
    s->zmodemOptions.sendOption = 1;
    s->zmodemOptions.receiveOverride = 2;
    s->mainWindow = plat::createWindow("ZmodemBenchMain", "Ostrapine", plat::ws::overlappedWindow, 0, 0, 300, 200,
                                       plat::Hwnd::None, 0, plat::HInstance{1});
    plat::setTimer(s->mainWindow, 1, 1000);
    m_directory = fs::temp_directory_path().string() + "/bench_zmodem." + std::to_string(getpid());
    fs::create_directories(m_directory);
}

ZmodemBench::~ZmodemBench() {
    plat::killTimer(m_session->mainWindow, 1);
    plat::destroyWindow(m_session->mainWindow);
    // Cleared once the timer and window are gone and before the Session itself is freed.
    g_session = nullptr;
    fs::remove_all(m_directory);
}

double ZmodemBench::ours(Direction direction, const std::string& line, size_t bytes) {
    Session* s = m_session.get();
    const std::string ours = m_directory + "/ours", theirs = m_directory + "/theirs";
    fs::remove_all(ours);
    fs::remove_all(theirs);
    fs::create_directories(ours);
    fs::create_directories(theirs);
    const bool sending = direction == Direction::Send;
    const std::string contents = BenchBytes(bytes);
    WriteAll((sending ? ours : theirs) + "/x.bin", contents);
    const std::string status = m_directory + "/peer.status", pidFile = m_directory + "/peer.pid";
    // A status left from the last run would end the wait for the peer at once.
    fs::remove(status);
    fs::remove(pidFile);
    const std::string script = m_directory + "/peer.sh";
    // A background command in a script gets /dev/null as its input, so the line is saved as
    // descriptor 3 and handed back to the peer. The shell stays behind to write down the peer's
    // exit status.
    WriteAll(script,
             "cd '" + theirs + "' || exit 99\nexec 3<&0\n" + (sending ? "rz -q" : "sz -q x.bin") +
                 " <&3 2>/dev/null &\necho $! > '" + pidFile + "'\nwait $!\necho $? > '" + status + "'\n");
    setenv("OSTRA_COM3", ("exec:" + LineSimulator() + " " + line + " -- sh " + script).c_str(), 1);
    // Index 2 opens as COM3, which is why the variable set above is OSTRA_COM3.
    s->portSettings.portIndex = 2;
    if (CommOp(OpOpen, s, nullptr, 0) < 0) return -1;
    // Leaves the start-up of the simulator and the peer out of the measured time.
    plat::harness::pumpUntil([&] { return fs::exists(pidFile); }, 20000);
    std::strncpy(s->pathReceive, ours.c_str(), sizeof s->pathReceive - 1);
    const auto start = std::chrono::steady_clock::now();
    if (sending) {
        s->batchList = MakeBatchList({ours + "/x.bin"});
        RunStateTable(s, ZmodemTableFor(1546), ZmodemStep, AnalyzeTransition);
        s->batchList = plat::globalFree(s->batchList);
    } else {
        RunStateTable(s, ZmodemTableFor(1547), ZmodemStep, AnalyzeTransition);
    }
    // Pumps events until the peer has ended too, so the time includes its exit. After 30 seconds
    // the run counts as failed.
    const bool done = plat::harness::pumpUntil([&] { return fs::exists(status); }, 30000);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    CommOp(OpClose, s, nullptr, 0);
    const bool whole = ReadAll((sending ? theirs : ours) + "/x.bin") == contents;
    // The peer must have ended, our side must report success and the bytes must match.
    return done && s->transferOk == 1 && whole ? seconds : -1;
}
