// bench_zmodem: our ZMODEM (the engine running its tables on a port) against lrzsz, and
// lrzsz against itself, over the same line simulator:
//   unpaced: ours -> rz and sz -> ours against sz -> rz (10 MB, the quickest of three);
//   paced at 115200 bits per second: our efficiency (payload / line capacity) both ways;
//   at 115200 with one damaged bit per 16 KiB: our sender -> rz against sz -> rz.
// Last line: "zmodem: ratio=R paced=P errors=E", R the worse of our two unpaced rates over
// the peers', P our worse paced efficiency, E our efficiency under errors over the peers'.

#include "peer_pair.h"
#include "zmodem_session.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>
#include <string>

namespace {

constexpr size_t kUnpacedBytes = 10u * 1000 * 1000;
constexpr size_t kPacedBytes = 256u * 1024;
constexpr double kLineBytesPerSecond = 11520.0; // 115200 bits per second, ten bits a byte
const std::string kPaced = "--bps 115200";
// One bit in 16 KiB, each way.
const std::string kErrors = "--bps 115200 --flip 0.000061 --seed 17";

double rate(size_t bytes, double seconds) { return seconds > 0 ? double(bytes) / 1e6 / seconds : 0; }
double efficiency(size_t bytes, double seconds) {
    return seconds > 0 ? double(bytes) / kLineBytesPerSecond / seconds : 0;
}

double best(int runs, const std::function<double()>& once) {
    double quickest = 0;
    for (int i = 0; i < runs; ++i) {
        const double seconds = once();
        if (seconds > 0 && (quickest == 0 || seconds < quickest)) quickest = seconds;
    }
    return quickest;
}

} // namespace

int main() {
    std::signal(SIGPIPE, SIG_IGN);
    ZmodemBench bench;

    const double oursSend = best(3, [&] { return bench.ours(Direction::Send, "", kUnpacedBytes); });
    const double oursReceive = best(3, [&] { return bench.ours(Direction::Receive, "", kUnpacedBytes); });
    const double peers = best(3, [&] { return RunPeerPair(bench.directory(), "", kUnpacedBytes); });
    std::printf("unpaced 10 MB: ours->rz %.1f MB/s, sz->ours %.1f MB/s, sz->rz %.1f MB/s\n",
                rate(kUnpacedBytes, oursSend), rate(kUnpacedBytes, oursReceive), rate(kUnpacedBytes, peers));
    const double ratio = std::min(rate(kUnpacedBytes, oursSend), rate(kUnpacedBytes, oursReceive)) /
        std::max(rate(kUnpacedBytes, peers), 1e-9);

    const double pacedSend = bench.ours(Direction::Send, kPaced, kPacedBytes);
    const double pacedReceive = bench.ours(Direction::Receive, kPaced, kPacedBytes);
    std::printf("paced 115200, 256 KiB: ours->rz %.1f %%, sz->ours %.1f %%\n", 100 * efficiency(kPacedBytes, pacedSend),
                100 * efficiency(kPacedBytes, pacedReceive));
    const double paced = std::min(efficiency(kPacedBytes, pacedSend), efficiency(kPacedBytes, pacedReceive));

    const double errorsOurs = bench.ours(Direction::Send, kErrors, kPacedBytes);
    const double errorsPeers = RunPeerPair(bench.directory(), kErrors, kPacedBytes);
    std::printf("115200, a bit error per 16 KiB, 256 KiB: ours->rz %.1f %%, sz->rz %.1f %%\n",
                100 * efficiency(kPacedBytes, errorsOurs), 100 * efficiency(kPacedBytes, errorsPeers));
    const double errors = efficiency(kPacedBytes, errorsOurs) / std::max(efficiency(kPacedBytes, errorsPeers), 1e-9);

    std::printf("zmodem: ratio=%.2f paced=%.3f errors=%.2f\n", ratio, paced, errors);
    return 0;
}
