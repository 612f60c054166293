#include "common/records/zmodem_options.h"

#include "common/records/byte_layout.h"

namespace {

// The stored order of the fields, for writing (const options) and reading alike.
constexpr auto kFields = [](auto& walk, auto& options) {
    walk.field(options.autoDownload);
    walk.field(options.crc32);
    walk.field(options.resume);
    walk.field(options.sendOption);
    walk.field(options.receiveOverride);
};

} // namespace

void WriteZmodemOptions(const ZmodemOptions& options, std::span<uint8_t, kZmodemOptionsBytes> out) {
    WriteRecord(options, out, kFields);
}

ZmodemOptions ReadZmodemOptions(std::span<const uint8_t, kZmodemOptionsBytes> in) {
    return ReadRecord<ZmodemOptions>(in, kFields);
}
