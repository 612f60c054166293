// The desktop's faces offered to the program: every installed family with its real pitch
// and whether it covers the terminal's code page, then the listed face names that stand for
// an installed family ("Terminal" for the best fixed face here).

#include "platform/core/font_faces.h"
#include "platform/core/font_mapper.h"
#include "platform/gdi.h"

#include <QFontDatabase>

#include <cstring>
#include <strings.h>

namespace plat {

namespace {

int report(const char* name, const QString& family, FontEnumProc callback, LParam data) {
    FontSpec spec;
    std::strncpy(spec.faceName, name, sizeof spec.faceName - 1);
    spec.height = 16;
    GdiObject font = makeFontObject(spec);
    const bool fixed = QFontDatabase::isFixedPitch(family);
    TextMetrics& m = font.metrics;
    m.pitchAndFamily = uint8_t((fixed ? pitch::fixed : pitch::variable) | (fixed ? pitch::familyModern : 0));
    m.charSet = coversCodePage437(family) ? charset::oem : charset::ansi;
    spec.pitchAndFamily = m.pitchAndFamily;
    spec.charSet = m.charSet;
    return callback(spec, m, data);
}

bool wanted(const char* face, const char* name) { return !face || strcasecmp(face, name) == 0; }

} // namespace

int enumFonts(HDc, const char* face, FontEnumProc callback, LParam data) {
    int answer = 0;
    for (const QString& family : QFontDatabase::families()) {
        const QByteArray name = family.toLatin1();
        if (!wanted(face, name.constData())) continue;
        if (!(answer = report(name.constData(), family, callback, data))) return 0;
    }
    for (const FaceAlias& alias : faceAliases()) {
        if (!alias.listed || !wanted(face, alias.name)) continue;
        if (!(answer = report(alias.name, familyFor(alias.kind), callback, data))) return 0;
    }
    return answer;
}

} // namespace plat
