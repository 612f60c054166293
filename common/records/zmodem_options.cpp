#include "common/records/zmodem_options.h"

#include "common/records/byte_layout.h"

namespace {

// The stored order of the fields, for writing (const options) and reading alike.
template <class Walk, class Options>
void walkFields(Walk& walk, Options& options) {
    walk.field(options.autoDownload);
    walk.field(options.crc32);
    walk.field(options.resume);
    walk.field(options.sendOption);
    walk.field(options.receiveOverride);
}

} // namespace

void WriteZmodemOptions(const ZmodemOptions& options, std::span<uint8_t, kZmodemOptionsBytes> out) {
    ByteWriter w(out);
    walkFields(w, options);
}

ZmodemOptions ReadZmodemOptions(std::span<const uint8_t, kZmodemOptionsBytes> in) {
    ByteReader r(in);
    ZmodemOptions options{};
    walkFields(r, options);
    return options;
}
