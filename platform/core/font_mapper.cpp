/*
 * Turns a font request into an object that holds a toolkit font and the metrics reported for it.
 * faceFor settles the family, pixelSizeForCell the size where a cell height is wanted, and
 * makeFontObject measures the result.
 */
#include "platform/core/font_mapper.h"

#include "platform/core/font_faces.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

#include <strings.h>

namespace plat {

namespace {

QString faceFor(const FontSpec& spec) {
    // Aliases come before installed families, so "Courier" gives the terminal face even where a
    // font of that name exists.
    for (const FaceAlias& a : faceAliases())
        if (strcasecmp(a.name, spec.faceName) == 0) return familyFor(a.kind);
    if (spec.faceName[0] && QFontDatabase::hasFamily(QString::fromLatin1(spec.faceName)))
        return QString::fromLatin1(spec.faceName);
    if ((spec.pitchAndFamily & 0x03) == pitch::fixed || (spec.pitchAndFamily & 0xF0) == pitch::familyModern)
        return familyFor(FaceAlias::Kind::Terminal);
    if ((spec.pitchAndFamily & 0xF0) == pitch::familyRoman) return familyFor(FaceAlias::Kind::Serif);
    return familyFor(FaceAlias::Kind::Sans);
}

// The largest pixel size whose line height does not exceed cellHeight.
int pixelSizeForCell(QFont font, int cellHeight) {
    // Starting at 1 keeps the size valid for a cell that is too small for any text.
    int best = 1;
    for (int px = 1; px <= cellHeight * 2; ++px) {
        font.setPixelSize(px);
        if (QFontMetrics(font).height() > cellHeight) break;
        best = px;
    }
    return best;
}

} // namespace

GdiObject makeFontObject(const FontSpec& spec) {
    GdiObject o;
    o.kind = GdiObject::Kind::Font;
    o.spec = spec;
    QFont font(faceFor(spec));
    font.setWeight(spec.weight >= 600 ? QFont::Bold : QFont::Normal);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    // Positive heights are cell heights, negative ones are pixel sizes, and zero means a cell of
    // 16. A height of -12 sets pixel size 12 and leaves cellHeight 0, so the font's own line
    // height is reported.
    int cellHeight = spec.height > 0 ? spec.height : 0;
    if (spec.height < 0)
        font.setPixelSize(-spec.height);
    else
        font.setPixelSize(pixelSizeForCell(font, cellHeight > 0 ? cellHeight : 16));
    QFontMetrics fm(font);
    o.font = font;
    o.fixedPitch = QFontInfo(font).fixedPitch();

    TextMetrics& m = o.metrics;
    m.height = std::max(cellHeight, fm.height());
    m.ascent = fm.ascent();
    // Spare cell height goes below the baseline: a cell of 16 with ascent 12 gives descent 4.
    m.descent = m.height - m.ascent;
    m.internalLeading = std::max(0, m.height - font.pixelSize());
    m.externalLeading = std::max(0, fm.leading());
    m.aveCharWidth =
        spec.width > 0 ? spec.width : (o.fixedPitch ? fm.horizontalAdvance(QLatin1Char('0')) : fm.averageCharWidth());
    m.maxCharWidth = std::max(m.aveCharWidth, fm.maxWidth());
    m.weight = spec.weight;
    m.pitchAndFamily = uint8_t((o.fixedPitch ? pitch::fixed : pitch::variable) | (spec.pitchAndFamily & 0xF0));
    m.charSet = spec.charSet;
    return o;
}

} // namespace plat
