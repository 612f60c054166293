// The terminal's interpreter (PROCESSDATA) fed what a far side may send. The first byte
// picks the terminal type and the size of the blocks the rest is handed over in, as the
// port delivers a stream in pieces that cut sequences anywhere.

#include "kit/terminal/standalone_api.h"
#include "kit/terminal/terminal_api.h"
#include "platform/eventwait.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plat::initHeadlessToolkit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    StandaloneOptions options;
    options.terminalType = int16_t(data[0] % 3);
    options.bufferLines = 50; // a short scroll-back fills and wraps within one input
    const size_t block = 1 + size_t(data[0] / 3) * 3;
    SessionPtr s = OpenStandaloneTerminal(options);
    for (size_t at = 1; at < size; at += block) PROCESSDATA(s.get(), data + at, int(std::min(block, size - at)));
    return 0;
}
