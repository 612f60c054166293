/*
 * Encodes trace records into bytes and reads them back one at a time from a caller-held offset.
 * The type decides how many 16-bit values follow the header and what length the record must have.
 * Only a complete record moves the offset, so after any other status it still marks where reading
 * stopped.
 */
#include "common/records/trace_record.h"

#include "common/records/byte_layout.h"

namespace trace_record {
namespace {

// The number of 16-bit values after the header.
int ValueCount(uint16_t type) {
    switch (type) {
    case kData: return 2;
    case kError: return 3;
    case kStateStep: return 2;
    default: return 0;
    }
}

// The length a record of that type and (for data) count must have; 0 for no such type.
size_t ExpectedLength(uint16_t type, int16_t count) {
    switch (type) {
    case kData: return count < 0 ? 0 : kHeaderBytes + kDataFieldsBytes + size_t(count);
    case kError: return kErrorBytes;
    case kSettings: return kSettingsBytes;
    case kStateStep: return kStateStepBytes;
    default: return 0;
    }
}

} // namespace

size_t Encode(const TraceRecord& record, std::span<uint8_t> out) {
    ByteWriter writer(out);
    // The length is written as the caller set it, not computed here.
    writer.word(record.length);
    writer.word(record.type);
    writer.int32(int32_t(record.milliseconds));
    for (int i = 0; i < ValueCount(record.type); ++i) writer.int16(record.values[i]);
    writer.bytes(record.bytes.data(), record.bytes.size());
    // The writer counts bytes that did not fit as well, so the result can exceed out's size.
    return writer.position();
}

ReadStatus Read(std::span<const uint8_t> in, size_t& offset, TraceRecord& out) {
    if (offset >= in.size()) return ReadStatus::End;
    const std::span<const uint8_t> rest = in.subspan(offset);
    if (rest.size() < kHeaderBytes) return ReadStatus::Truncated;
    ByteReader reader(rest);
    out = TraceRecord{};
    out.length = reader.word();
    out.type = reader.word();
    out.milliseconds = uint32_t(reader.int32());
    if (ExpectedLength(out.type, 0) == 0) return ReadStatus::Damaged;
    // Checked before the values are read, because missing bytes would read as zeros and a cut-off
    // record would look damaged.
    if (rest.size() < kHeaderBytes + size_t(ValueCount(out.type)) * 2) return ReadStatus::Truncated;
    for (int i = 0; i < ValueCount(out.type); ++i) out.values[i] = reader.int16();
    if (out.length != ExpectedLength(out.type, out.type == kData ? out.values[1] : 0)) return ReadStatus::Damaged;
    if (rest.size() < out.length) return ReadStatus::Truncated;
    // What remains after the header and values: a data record of length 17 has 17 - 12 = 5 bytes.
    out.bytes.resize(out.length - reader.position());
    reader.bytes(out.bytes.data(), out.bytes.size());
    offset += out.length;
    return ReadStatus::Record;
}

} // namespace trace_record
