// ostra-trace FILE: prints a trace file ("TRACE.FLE") as text, one record a line: the time
// since tracing started, the kind (a port operation with its bytes in hex and as CP437
// text, the port settings, an error report or a state step). A damaged or truncated file is
// listed up to the damage, and a last line says where and why it stopped.
//
// Exit status: 0 for a whole file, 1 when the listing stopped at damage, 2 when the file
// cannot be read.

#include "trace_listing.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <vector>

namespace {

bool ReadWhole(const char* path, std::vector<uint8_t>& bytes) {
    struct stat st {};
    if (stat(path, &st) != 0) return false;
    if (S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ostra-trace FILE\n");
        return 2;
    }
    std::vector<uint8_t> bytes;
    if (!ReadWhole(argv[1], bytes)) {
        std::fprintf(stderr, "ostra-trace: %s: %s\n", argv[1], std::strerror(errno));
        return 2;
    }
    size_t offset = 0;
    trace_record::TraceRecord record;
    for (;;) {
        const size_t at = offset;
        switch (trace_record::Read(bytes, offset, record)) {
        case trace_record::ReadStatus::Record: std::printf("%s\n", ListingLine(record).c_str()); break;
        case trace_record::ReadStatus::End: return 0;
        case trace_record::ReadStatus::Truncated:
            std::printf("-- the file ends inside the record at byte %zu (%zu bytes left): the listing stops here\n", at,
                        bytes.size() - at);
            return 1;
        case trace_record::ReadStatus::Damaged:
            std::printf("-- the record at byte %zu is damaged (length %u, type %u): the listing stops here\n", at,
                        unsigned(record.length), unsigned(record.type));
            return 1;
        }
    }
}
