#pragma once
// The YMODEM header block 0: the file's name, a NUL, its length in decimal and a NUL,
// zero-filled; an empty name ends the batch.

#include "common/session.h"

#include <cstdint>
#include <string>
#include <string_view>

struct HeaderInfo {
    bool valid = false; // a NUL ends the name and the length (when present) is a number
    bool endOfBatch = false; // the name is empty
    std::string name; // as the sender wrote it
    std::string lengthText; // everything after the name's NUL up to the next NUL
    int32_t length = 0;
    bool lengthKnown = false;
};

// Reads the data of a header block of dataBytes.
HeaderInfo ParseHeader(const uint8_t* data, int dataBytes);
// Builds header block 0 in the work buffer for the file at path of length bytes, or the
// empty header when path is empty. A name too long for 128 data bytes gets a 1024-byte
// block. Sets the block sizes.
void BuildHeader(Session* s, std::string_view path, int32_t length);
