/*
 * Turns one trace record into a line of text. ListingLine writes the time and appends what Detail
 * returns; Detail picks the layout by the record's type and hands port data and port settings to
 * their own functions. Nothing is kept between calls, so a line depends on its record alone.
 */
#include "trace_listing.h"

#include "comm/speed_table.h"
#include "platform/comm.h"
#include "platform/cp437.h"

#include <cstdio>

namespace {

// The port operations a data record can carry.
const char* OperationName(int16_t op) {
    // A number not listed here still gets a text, so the record keeps its line and its columns.
    switch (op) {
    case 1: return "open";
    case 4: return "close";
    case 5: return "write one";
    case 6: return "write";
    case 7: return "read";
    case 12: return "send char";
    default: return "operation ?";
    }
}

std::string Hex(const std::vector<uint8_t>& bytes) {
    std::string out;
    // Room for the space, two hex digits and the closing NUL.
    char two[4];
    for (uint8_t b : bytes) {
        std::snprintf(two, sizeof two, " %02x", b);
        out += two;
    }
    return out;
}

// The bytes as the terminal font shows them; control characters as dots.
std::string Text(const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> shown(bytes);
    // Bytes from 128 up stay as they are for the CP437 conversion. A carriage return or line feed
    // becomes a dot, so data cannot break the listing's line.
    for (uint8_t& b : shown)
        if (b < 32 || b == 127) b = '.';
    return plat::cp437ToUtf8(shown.data(), shown.size());
}

std::string Data(const trace_record::TraceRecord& r) {
    char head[48];
    std::snprintf(head, sizeof head, "%-10s %4d ", OperationName(r.values[0]), r.values[1]);
    // Without bytes the line ends after the number, with no empty pair of bars.
    if (r.bytes.empty()) return head;
    return head + Hex(r.bytes) + "  |" + Text(r.bytes) + "|";
}

// Reads the bytes at fixed offsets, so the record must hold a whole settings block.
std::string Settings(const trace_record::TraceRecord& r) {
    const std::vector<uint8_t>& b = r.bytes;
    // Words are stored low byte first: 80 25 gives 0x2580, which is 9600.
    auto word = [&b](size_t at) { return uint16_t(b[at] | (b[at + 1] << 8)); };
    static const char* const kParity[] = {"none", "odd", "even", "mark", "space"};
    static const char* const kStopBits[] = {"1", "1.5", "2"};
    // Both values index the name tables above, so a value past the end of its table is shown as
    // "?".
    const uint8_t parity = b[plat::dcb::parity], stop = b[plat::dcb::stopBits];
    char text[160];
    std::snprintf(text, sizeof text,
                  "%lu bps, %u data bits, parity %s, %s stop bits, flags %04x, xon/xoff limits %u/%u",
                  static_cast<unsigned long>(SpeedOfBlockValue(word(plat::dcb::baudRate))), b[plat::dcb::byteSize],
                  parity < 5 ? kParity[parity] : "?", stop < 3 ? kStopBits[stop] : "?", word(plat::dcb::flags),
                  word(plat::dcb::xonLimit), word(plat::dcb::xoffLimit));
    return text;
}

std::string Detail(const trace_record::TraceRecord& r) {
    char text[96];
    switch (r.type) {
    case trace_record::kData: return Data(r);
    case trace_record::kError:
        std::snprintf(text, sizeof text, "error      severity %d, class %d, detail %d", r.values[0], r.values[1],
                      r.values[2]);
        return text;
    case trace_record::kSettings: return "settings   " + Settings(r);
    case trace_record::kStateStep:
        std::snprintf(text, sizeof text, "state      %d, parameter %d", r.values[0], r.values[1]);
        return text;
    default: return "?";
    }
}

} // namespace

std::string ListingLine(const trace_record::TraceRecord& record) {
    char time[24];
    // The remainder is padded with zeros: 12045 ms gives 12.045, not 12.45.
    std::snprintf(time, sizeof time, "%8u.%03u  ", record.milliseconds / 1000, record.milliseconds % 1000);
    return time + Detail(record);
}
