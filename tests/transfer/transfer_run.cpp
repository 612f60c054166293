#include "transfer_run.h"

#include "comm/comm_op.h"
#include "comm/engine/engine.h"
#include "platform/memory.h"
#include "transfer/ascii/ascii.h"
#include "transfer/batch_list.h"
#include "transfer/xymodem/xmodem.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The protocol's table run by its handler, as the transfer front end runs it.
int16_t runTable(Session* s, int16_t protocol, int16_t direction) {
    if (protocol == 0) return RunStateTable(s, AsciiTableFor(direction), AsciiStep, AnalyzeTransition);
    return RunStateTable(s, XmodemTableFor(protocol, direction), XmodemStep, AnalyzeTransition);
}

} // namespace

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void TransferTest::SetUp() {
    CommFixture::SetUp();
    m_root = std::string(std::getenv("OSTRA_HOME")) + "/transfer";
    m_ours = m_root + "/ours";
    m_theirs = m_root + "/theirs";
    m_status = m_root + "/peer.status";
    fs::remove_all(m_root);
    fs::create_directories(m_ours);
    fs::create_directories(m_theirs);
    s->transferFile = -1;
    s->portSettings.SpeedCode = 11; // 115200 bits per second: one-second block time-outs
}

void TransferTest::TearDown() { CommFixture::TearDown(); }

void TransferTest::startPeer(const std::string& command, const std::string& dir, const std::string& line) {
    // The peer runs behind the line simulator on a socket pair: lrzsz flushes its
    // terminal's output as it exits, which on a pseudo-terminal throws away its last ACK.
    // Its commands go in a script, so names with blanks and quotes reach it as they are;
    // it keeps its process id (to be stopped) and its exit status. (A program started in the
    // background would read /dev/null unless its input is given explicitly.)
    const std::string script = m_root + "/peer.sh";
    WriteWholeFile(script,
                   "cd '" + dir + "' || exit 99\nexec 3<&0\n" + command + " <&3 2>/dev/null &\necho $! > '" + m_root +
                       "/peer.pid'\nwait $!\necho $? > '" + m_status + ".part' && mv '" + m_status + ".part' '" +
                       m_status + "'\n");
    const std::string relay = std::string(OSTRA_BINARY_DIR) + "/ostra-linesim " + line + " -- sh " + script;
    ASSERT_EQ(openMapped(3, "exec:" + relay), 0);
    // The simulator makes its terminal raw before it starts the peer: once the peer has
    // written its process id, every byte crosses the line as it is.
    ASSERT_TRUE(pumpUntil([&] { return fs::exists(m_root + "/peer.pid"); }, 20000)) << "the peer did not start";
}

void TransferTest::stopPeer() {
    const int pid = std::atoi(ReadWholeFile(m_root + "/peer.pid").c_str());
    if (pid > 0) kill(pid, SIGTERM);
}

int TransferTest::peerStatus(int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!fs::exists(m_status)) {
        if (std::chrono::steady_clock::now() > deadline) return -1;
        pumpUntil([] { return false; }, 20);
    }
    return std::atoi(ReadWholeFile(m_status).c_str());
}

int16_t TransferTest::send(int16_t protocol, const std::vector<std::string>& paths) {
    s->protocol = protocol;
    if (protocol >= 4) {
        s->batchList = MakeBatchList(paths);
    } else {
        s->transferFile = int16_t(open(paths.at(0).c_str(), O_RDONLY));
        s->transferFileSize = int32_t(fs::file_size(paths.at(0)));
    }
    const int16_t result = runTable(s, protocol, 1546);
    if (s->batchList != plat::HGlobal::None) s->batchList = plat::globalFree(s->batchList);
    return result;
}

int16_t TransferTest::receive(int16_t protocol, const std::string& fileName) {
    s->protocol = protocol;
    std::strncpy(s->pathReceive, m_ours.c_str(), sizeof s->pathReceive - 1);
    if (protocol < 4) {
        const std::string path = m_ours + "/" + fileName;
        s->transferFile = int16_t(open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644));
        std::strncpy(s->transferFileName, path.c_str(), sizeof s->transferFileName - 1);
    }
    return runTable(s, protocol, 1547);
}
