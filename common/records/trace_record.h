#pragma once
// The records of the trace file: an 8-byte header (length with the header, type, and the
// record's time as milliseconds since tracing started in 32 bits) and the type's fields,
// every value little-endian. Written by the library's trace and read back by ostra-trace.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace trace_record {

constexpr uint16_t kData = 2; // the last port operation, a count, the bytes
constexpr uint16_t kError = 4; // severity, class, detail
constexpr uint16_t kSettings = 8; // the 25-byte device control block
constexpr uint16_t kStateStep = 16; // the state about to run and its parameter

constexpr size_t kHeaderBytes = 8;
constexpr size_t kDataFieldsBytes = 4;
constexpr size_t kErrorBytes = 14;
constexpr size_t kSettingsBytes = 33;
constexpr size_t kSettingsBlockBytes = 25;
constexpr size_t kStateStepBytes = 12;

struct TraceRecord {
    uint16_t length = 0;
    uint16_t type = 0;
    uint32_t milliseconds = 0; // since tracing started
    int16_t values[3] = {}; // the 16-bit fields after the header, as many as the type has
    std::vector<uint8_t> bytes; // a data record's bytes, a settings record's block
};

// The record encoded into out (room for kHeaderBytes + the record's fields); answers its
// length.
size_t Encode(const TraceRecord& record, std::span<uint8_t> out);

enum class ReadStatus { Record, End, Truncated, Damaged };
// Reads the record at offset: Record (offset moved past it), End at the end of the input,
// Truncated when the input stops inside it, Damaged when its header cannot be a record's.
ReadStatus Read(std::span<const uint8_t> in, size_t& offset, TraceRecord& out);

} // namespace trace_record
