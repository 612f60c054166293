/*
 * Builds and parses Kermit packets in the short form and the long form with its extra header.
 * ParseFrame expects a mark at the start of its buffer and judges as much as has arrived, so a bad
 * header or a new mark is noticed before the packet is whole. Its used value tells the caller how
 * far it got. In both directions the block check covers what lies between the mark and the check.
 */
#include "transfer/kermit/frame.h"

#include "transfer/kermit/block_check.h"

#include <cstring>

namespace {

constexpr size_t kLongHeader = 7; // MARK LEN SEQ TYPE LENX1 LENX2 HCHECK
constexpr size_t kShortHeader = 4; // MARK LEN SEQ TYPE

bool isMarkOrControl(uint8_t c, uint8_t mark) { return c == mark || c < 32 || c == 127; }

} // namespace

void BuildFrame(std::vector<uint8_t>& out, uint8_t mark, int seq, uint8_t type, const uint8_t* data, size_t length,
                int checkType, uint8_t eol) {
    const size_t checkLength = size_t(CheckLength(checkType));
    out.clear();
    out.push_back(mark);
    // LEN counts SEQ, TYPE, the data and the check: 10 data bytes with a one-character check give
    // 13, sent as character 45.
    if (length + checkLength + 2 <= size_t(kLongestShortLen)) {
        out.push_back(ToChar(int(length + checkLength + 2)));
        out.push_back(ToChar(seq));
        out.push_back(type);
    } else {
        const size_t rest = length + checkLength;
        out.push_back(ToChar(0));
        out.push_back(ToChar(seq));
        out.push_back(type);
        // The long length has two digits in base 95 and counts only data and check: 1000 gives 10
        // and 50, sent as characters 42 and 82.
        out.push_back(ToChar(int(rest / 95)));
        out.push_back(ToChar(int(rest % 95)));
        // Covers LEN to LENX2, so those five must be in place first.
        out.push_back(SingleCharCheck(out.data() + 1, 5));
    }
    out.insert(out.end(), data, data + length);
    uint8_t check[3];
    BlockCheck(checkType, out.data() + 1, out.size() - 1, check);
    out.insert(out.end(), check, check + checkLength);
    out.push_back(eol);
}

FrameResult ParseFrame(const uint8_t* bytes, size_t count, uint8_t mark, int checkType, size_t longest, Frame& frame,
                       size_t& used) {
    // Unless set otherwise below, only the mark is used up, so a later search can still find a
    // packet that starts inside this one.
    used = 1;
    // Runs before the count test, so a broken header is reported at once instead of waiting for
    // more bytes.
    for (size_t i = 1; i < count && i < kShortHeader; ++i)
        if (isMarkOrControl(bytes[i], mark)) {
            used = i;
            return bytes[i] == mark ? FrameResult::Interrupted : FrameResult::BadLength;
        }
    if (count < kShortHeader) return FrameResult::NeedMore;
    const int len = UnChar(bytes[1]);
    size_t header = kShortHeader;
    size_t total = 0;
    if (len == 0) {
        if (count < kLongHeader) return FrameResult::NeedMore;
        // C-Kermit's longest packets carry DEL as the first length digit (95 times 95).
        for (size_t i = kShortHeader; i < kLongHeader; ++i)
            if (isMarkOrControl(bytes[i], mark) && !(i == 4 && bytes[i] == 127)) {
                used = i;
                return bytes[i] == mark ? FrameResult::Interrupted : FrameResult::BadLength;
            }
        if (SingleCharCheck(bytes + 1, 5) != bytes[6]) return FrameResult::BadLength;
        header = kLongHeader;
        total = kLongHeader + size_t(UnChar(bytes[4])) * 95 + size_t(UnChar(bytes[5]));
    } else if (len < kShortestLen || len > kLongestShortLen) {
        return FrameResult::BadLength; // includes the extra-long form, which this side never asks for
    } else {
        total = 2 + size_t(len);
    }
    const size_t checkLength = size_t(CheckLength(checkType));
    // The lower bound also keeps the data length computed at the end from wrapping below zero.
    if (total > longest || total < header + checkLength) return FrameResult::BadLength;
    const size_t seen = count < total ? count : total;
    // A mark inside the data means this packet was cut off and another began. Looking before
    // asking for more keeps the parser from waiting on the lost rest.
    const void* another = std::memchr(bytes + header, mark, seen - header);
    if (another) {
        used = size_t(static_cast<const uint8_t*>(another) - bytes);
        return FrameResult::Interrupted;
    }
    if (count < total) return FrameResult::NeedMore;
    // Set before the check is compared, so a packet with a bad check is used up whole.
    used = total;
    uint8_t check[3];
    BlockCheck(checkType, bytes + 1, total - 1 - checkLength, check);
    if (std::memcmp(check, bytes + total - checkLength, checkLength) != 0) return FrameResult::BadCheck;
    frame.type = bytes[3];
    frame.seq = UnChar(bytes[2]) & 63;
    // Points into the caller's buffer and holds only as long as those bytes stay in place.
    frame.data = bytes + header;
    frame.length = total - header - checkLength;
    return FrameResult::Complete;
}
