#include "kit/util/util_api.h"

#include <cstring>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The digits of the field, ignoring everything else, in the width's wrap-around.
uint32_t digitsOf(const char* field, size_t length) {
    uint32_t value = 0;
    for (size_t i = 0; i < length; ++i)
        if (isDigit(field[i])) value = value * 10 + uint32_t(field[i] - '0');
    return value;
}

bool hasMinus(const char* field, size_t length) { return std::memchr(field, '-', length) != nullptr; }

void store(char conversion, const ScanTarget& target, const char* field, size_t length) {
    using Kind = ScanTarget::Kind;
    switch (conversion) {
    case 'd': // signed 16-bit
        if (target.kind != Kind::Bits16) return;
        *static_cast<uint16_t*>(target.field) =
            uint16_t(hasMinus(field, length) ? 0u - digitsOf(field, length) : digitsOf(field, length));
        return;
    case 'u': // unsigned 16-bit, signs ignored
        if (target.kind != Kind::Bits16) return;
        *static_cast<uint16_t*>(target.field) = uint16_t(digitsOf(field, length));
        return;
    case 'l': // signed 32-bit
        if (target.kind != Kind::Bits32) return;
        *static_cast<uint32_t*>(target.field) =
            hasMinus(field, length) ? 0u - digitsOf(field, length) : digitsOf(field, length);
        return;
    case 'b': { // 8-bit, every character taken as a digit
        if (target.kind != Kind::Bits8) return;
        uint8_t value = 0;
        for (size_t i = 0; i < length; ++i) value = uint8_t(value * 10 + uint8_t(field[i] - '0'));
        *static_cast<uint8_t*>(target.field) = value;
        return;
    }
    case 's': { // text, cut to the target
        if (target.kind != Kind::Text || target.width == 0) return;
        size_t kept = length < target.width - 1 ? length : target.width - 1;
        char* text = static_cast<char*>(target.field);
        std::memcpy(text, field, kept);
        text[kept] = '\0';
        return;
    }
    }
}

bool takesTarget(char conversion) { return std::strchr("dulbs", conversion) != nullptr && conversion; }

} // namespace

int16_t ScanFields(const char* input, const char* format, std::span<const ScanTarget> targets) {
    size_t next = 0;
    while (*input && *format) {
        if (*format != '%') {
            ++input;
            ++format;
            continue;
        }
        char conversion = format[1];
        if (!conversion) break;
        format += 2;
        // A number that ends the format stops at a comma too: a record with more fields than
        // its format must not run them all together into its last number.
        char delimiter = *format ? *format : conversion == 's' ? '\0' : ',';
        const char* end = delimiter ? std::strchr(input, delimiter) : nullptr;
        size_t length = end ? size_t(end - input) : std::strlen(input);
        if (takesTarget(conversion) && next < targets.size()) store(conversion, targets[next], input, length);
        if (takesTarget(conversion)) ++next;
        input += length;
        if (*input) ++input;
        if (*format) ++format;
    }
    return 1;
}
