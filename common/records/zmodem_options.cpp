#include "common/records/zmodem_options.h"

#include "common/records/byte_layout.h"

void WriteZmodemOptions(const ZmodemOptions& options, std::span<uint8_t, kZmodemOptionsBytes> out) {
    ByteWriter w(out);
    w.int16(options.autoDownload);
    w.int16(options.crc32);
    w.int16(options.resume);
    w.int16(options.sendOption);
    w.int16(options.receiveOverride);
}

ZmodemOptions ReadZmodemOptions(std::span<const uint8_t, kZmodemOptionsBytes> in) {
    ByteReader r(in);
    ZmodemOptions options{};
    options.autoDownload = r.int16();
    options.crc32 = r.int16();
    options.resume = r.int16();
    options.sendOption = r.int16();
    options.receiveOverride = r.int16();
    return options;
}
