// The telnet codec fed what a server may send, through TelnetCodec::decode only. The first
// byte gives the size of the reads the rest arrives in, since the codec keeps its state
// between them. Decoding never makes data bytes that were not sent.

#include "platform/serial/telnet_codec.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    plat::serial::TelnetCodec codec;
    std::vector<uint8_t> decoded;
    const size_t read = 1 + data[0];
    for (size_t at = 1; at < size; at += read) codec.decode(data + at, std::min(read, size - at), decoded);
    if (decoded.size() >= size) __builtin_trap();
    return 0;
}
