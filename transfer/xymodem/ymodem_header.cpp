/*
 * Reads and writes the data of a YModem header block: a file name ended by a zero byte, then the
 * length as decimal text. An empty name stands for the end of the batch in both directions.
 */
#include "transfer/xymodem/ymodem_header.h"

#include "transfer/transfer_files.h"
#include "transfer/xymodem/block.h"
#include "transfer/xymodem/xmodem_states.h"

#include <cstring>
#include <limits>

namespace {

// Decimal digits at the start of text; false when there are none or they overflow.
bool leadingNumber(std::string_view text, int32_t& value) {
    int64_t n = 0;
    size_t i = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        n = n * 10 + (text[i] - '0');
        // The test after each digit keeps the 64-bit sum itself from overflowing: 2147483647
        // passes, 2147483648 is refused.
        if (n > std::numeric_limits<int32_t>::max()) return false;
    }
    value = int32_t(n);
    return i > 0;
}

} // namespace

HeaderInfo ParseHeader(const uint8_t* data, int dataBytes) {
    HeaderInfo info;
    const char* text = reinterpret_cast<const char*>(data);
    const void* nameEnd = std::memchr(text, 0, size_t(dataBytes));
    if (!nameEnd) return info;
    info.name.assign(text, static_cast<const char*>(nameEnd));
    if (info.name.empty()) {
        info.valid = info.endOfBatch = true;
        return info;
    }
    const char* rest = static_cast<const char*>(nameEnd) + 1;
    const size_t restBytes = size_t(text + dataBytes - rest);
    // The search is bounded because the name's zero may be the last byte, which leaves 0 bytes to
    // look at.
    info.lengthText.assign(rest, strnlen(rest, restBytes));
    if (info.lengthText.empty()) {
        info.valid = true;
        return info;
    }
    // Text after the digits is ignored, so "300 17" gives 300, but a length field without leading
    // digits makes the whole header invalid.
    info.valid = info.lengthKnown = leadingNumber(info.lengthText, info.length);
    return info;
}

void BuildHeader(Session* s, std::string_view path, int32_t length) {
    uint8_t* block = s->workBuffer;
    std::string content;
    if (!path.empty()) {
        content.append(BareFileName(std::string(path)));
        content.push_back('\0');
        content.append(std::to_string(length));
    }
    // At 127 bytes of content a 128-byte block still has a closing zero; at 128 it would not, so
    // the larger block is used.
    SetBlockSize(s, content.size() < 128 ? 128 : 1024);
    block[0] = s->dataBlockSize == 1024 ? kStx : kSoh;
    block[1] = 0;
    block[2] = 0xFF;
    std::memset(block + kBlockHeaderBytes, 0, size_t(s->dataBlockSize));
    // Copying at most one byte less than the block keeps its last byte zero, even when the content
    // is cut.
    std::memcpy(block + kBlockHeaderBytes, content.data(), std::min(content.size(), size_t(s->dataBlockSize - 1)));
    AppendBlockCheck(s);
}
