/*
 * Runs the program in a temporary tree of its own, with a shell script as the peer on COM1. The
 * two sides meet only through files under m_root: the script leaves the peer's pid and later its
 * exit status there, and peerStatus and stopPeer read them. SetUp must come first, since it makes
 * the directories and a first OSTRA.INI; start then launches the program, and finish waits for it
 * using the pid and start time that start stored.
 */
#include "program_transfer.h"

#include "tests/app/run_program.h"
#include "tests/support/file_text.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

namespace fs = std::filesystem;

std::string ReadWholeFile(const std::string& path) { return FileText(path); }

std::string TransferScript(const std::string& statement) {
    const std::string settle = statement.starts_with("RECEIVE") ? "PAUSE 1\n" : "";
    return settle + statement + "\nIF SUCCESS = 0 THEN\nEXIT 3\nENDIF\nPAUSE 1\nEXIT 0\n";
}

// For example, a"b becomes "a""b".
std::string Quoted(const std::string& name) {
    std::string text = "\"";
    for (const char c : name) text += c == '"' ? std::string("\"\"") : std::string(1, c);
    return text + "\"";
}

void ProgramTransfer::SetUp() {
    char pattern[] = "/tmp/ostra-transfer-XXXXXX";
    m_root = mkdtemp(pattern);
    m_home = m_root + "/home";
    m_ours = m_root + "/ours";
    m_theirs = m_root + "/theirs";
    fs::create_directories(m_home);
    fs::create_directories(m_ours);
    fs::create_directories(m_theirs);
    configure(true);
}

// The peer is stopped before the tree goes, because stopPeer reads its files from there.
void ProgramTransfer::TearDown() {
    stopPeer();
    std::error_code ec;
    fs::remove_all(m_root, ec);
}

// Writes OSTRA.INI anew, so lines a test appends must come after this call. A receivePath is
// written as given, without the slash that is added to m_ours.
void ProgramTransfer::configure(bool deletePartialFiles, const std::string& receivePath, bool prompts) {
    std::ofstream(m_home + "/OSTRA.INI") << "[Ostrapine]\nSend Path=" << m_ours
                                         << "/\nReceive Path=" << (receivePath.empty() ? m_ours + "/" : receivePath)
                                         << "\nPreferences=10,60,0,1,1,1," << (prompts ? 1 : 0) << ","
                                         << (deletePartialFiles ? 1 : 0)
                                         << ",1,~ostra.dr1~,0,1,1,0\nCom Port=0,11,0,0,2,0,0,0\n";
}

ProgramRun ProgramTransfer::run(const std::string& script, const std::string& peer, const std::string& line,
                                int limitSeconds) {
    start(script, peer, line);
    return finish(limitSeconds);
}

void ProgramTransfer::start(const std::string& script, const std::string& peer, const std::string& line,
                            const std::vector<std::pair<std::string, std::string>>& env) {
    // The peer outlives a hang-up: the program may close the line before lrzsz has exited.
    const std::string peerScript = m_root + "/peer.sh";
    const std::string status = m_root + "/peer.status";
    // A shell without job control gives a background command /dev/null as input, so the line is
    // kept as descriptor 3 and handed back to the peer. In "sleep 1; sz" only sz goes to the
    // background, and $! is its pid. The rename makes peer.status appear only once it is complete.
    WriteWholeFile(peerScript,
                   "trap '' HUP\ncd '" + m_theirs + "' || exit 99\nexec 3<&0\n" + peer +
                       " <&3 2>/dev/null &\necho $! > '" + m_root + "/peer.pid'\nwait $!\necho $? > '" + status +
                       ".part' && mv '" + status + ".part' '" + status + "'\n");
    const std::string job = m_root + "/job.osp";
    WriteWholeFile(job, script);
    const std::string port =
        "exec:" + std::string(OSTRA_BINARY_DIR) + "/ostra-linesim " + line + " -- sh " + peerScript;
    std::vector<std::pair<std::string, std::string>> all = {{"OSTRA_COM1", port}, {"XDG_RUNTIME_DIR", ""}};
    all.insert(all.end(), env.begin(), env.end());
    m_started = std::chrono::steady_clock::now();
    const std::vector<std::string> arguments = script.empty() ? std::vector<std::string>{} : std::vector{"-s" + job};
    m_program = runprog::start(m_home, all, arguments, m_root + "/stderr.txt").pid;
}

ProgramRun ProgramTransfer::finish(int limitSeconds) {
    runprog::Child child{m_program};
    ProgramRun r;
    r.status = runprog::wait(child, limitSeconds * 1000);
    // Counted from start, so whatever a test does before calling finish is included.
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_started).count();
    r.errors = FileText(m_root + "/stderr.txt");
    return r;
}

int ProgramTransfer::peerStatus(int seconds) {
    const std::string status = m_root + "/peer.status";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // The file's existence is enough to go on, since it is renamed into place already written.
    while (!fs::exists(status)) {
        if (std::chrono::steady_clock::now() > deadline) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::atoi(FileText(status).c_str());
}

void ProgramTransfer::stopPeer() {
    const int pid = std::atoi(FileText(m_root + "/peer.pid").c_str());
    // kill with 0 or a negative pid would signal a whole group. Once the status exists the peer
    // has been waited for, and its pid may belong to another process.
    if (pid > 0 && !fs::exists(m_root + "/peer.status")) kill(pid, SIGTERM);
}
