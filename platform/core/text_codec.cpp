#include "platform/core/text_codec.h"

#include "platform/core/gdi_record.h"
#include "platform/cp437.h"

#include <cstring>

namespace plat {

QString textFromProgram(const char* text, int count) {
    if (!text) return QString();
    if (count < 0) count = int(std::strlen(text));
    QString out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) {
        auto byte = uint8_t(text[i]);
        char32_t c = byte < 0x80 ? char32_t(byte) : cp437ToUnicode(byte);
        out.append(QString::fromUcs4(&c, 1));
    }
    return out;
}

// An OEM font shows every code as its code-page glyph (control codes included); an ANSI
// font takes the bytes as Latin-1.
QString decodeText(const GdiObject& font, const char* text, int count) {
    if (font.spec.charSet != charset::oem) return QString::fromLatin1(text, count);
    QString out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) {
        char32_t c = cp437ToUnicode(uint8_t(text[i]));
        out.append(QString::fromUcs4(&c, 1));
    }
    return out;
}

} // namespace plat
