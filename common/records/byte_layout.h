#pragma once
// Little-endian, field-by-field access to the bytes of a stored record. A record's writer
// and reader walk its fields in stored order; neither ever runs past the record's end.
// field() is the same walk for both: a record lists its fields once, in one generic
// function that takes either a writer or a reader, and WriteRecord and ReadRecord run it.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

class ByteWriter {
public:
    explicit ByteWriter(std::span<uint8_t> out) : out_(out) {}

    void int16(int16_t value) { word(uint16_t(value)); }
    void word(uint16_t value) {
        byte(uint8_t(value));
        byte(uint8_t(value >> 8));
    }
    void int32(int32_t value) {
        word(uint16_t(uint32_t(value)));
        word(uint16_t(uint32_t(value) >> 16));
    }
    void byte(uint8_t value) {
        if (pos_ < out_.size()) out_[pos_] = value;
        ++pos_;
    }
    // A text field of width bytes: the string up to its NUL, the rest of the field zero.
    void text(const char* value, size_t width) {
        size_t length = strnlen(value, width);
        for (size_t i = 0; i < width; ++i) byte(i < length ? uint8_t(value[i]) : 0);
    }
    void bytes(const uint8_t* value, size_t count) {
        for (size_t i = 0; i < count; ++i) byte(value[i]);
    }
    size_t position() const { return pos_; }

    void field(int16_t value) { int16(value); }
    void field(uint32_t value) { int32(int32_t(value)); }
    template <size_t N>
    void field(const char (&value)[N]) {
        text(value, N);
    }
    template <size_t N>
    void field(const uint8_t (&value)[N]) {
        bytes(value, N);
    }

private:
    std::span<uint8_t> out_;
    size_t pos_ = 0;
};

class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> in) : in_(in) {}

    int16_t int16() { return int16_t(word()); }
    uint16_t word() {
        uint16_t low = byte();
        return uint16_t(low | (uint16_t(byte()) << 8));
    }
    int32_t int32() {
        uint32_t low = word();
        return int32_t(low | (uint32_t(word()) << 16));
    }
    uint8_t byte() {
        uint8_t value = pos_ < in_.size() ? in_[pos_] : 0;
        ++pos_;
        return value;
    }
    // A text field of width bytes into a buffer of the same width: taken up to its first
    // NUL and always terminated, so a field without a NUL loses its last byte.
    void text(char* value, size_t width) {
        for (size_t i = 0; i < width; ++i) value[i] = char(byte());
        if (width > 0) value[width - 1] = '\0';
        size_t length = strlen(value);
        std::memset(value + length, 0, width - length);
    }
    void bytes(uint8_t* value, size_t count) {
        for (size_t i = 0; i < count; ++i) value[i] = byte();
    }
    size_t position() const { return pos_; }

    void field(int16_t& value) { value = int16(); }
    void field(uint32_t& value) { value = uint32_t(int32()); }
    template <size_t N>
    void field(char (&value)[N]) {
        text(value, N);
    }
    template <size_t N>
    void field(uint8_t (&value)[N]) {
        bytes(value, N);
    }

private:
    std::span<const uint8_t> in_;
    size_t pos_ = 0;
};

// Writes record through fields(walk, record), its list of fields in stored order.
template <class Record, size_t N, class Fields>
void WriteRecord(const Record& record, std::span<uint8_t, N> out, Fields fields) {
    ByteWriter writer(out);
    fields(writer, record);
}

// Reads a record through the same list; fields past the input's end read as zero.
template <class Record, size_t N, class Fields>
Record ReadRecord(std::span<const uint8_t, N> in, Fields fields) {
    ByteReader reader(in);
    Record record{};
    fields(reader, record);
    return record;
}
