/*
 * Chooses an installed family for each alias kind and tests families for code page 437. Both
 * answers are kept in static maps from the first request on, so a font installed later does not
 * change an answer already given. familyFor draws on the preference lists, and its terminal choice
 * relies on coversCodePage437.
 */
#include "platform/core/font_faces.h"

#include "platform/cp437.h"

#include <QFont>
#include <QFontDatabase>
#include <QRawFont>

#include <map>

namespace plat {

namespace {

constexpr FaceAlias kAliases[] = {
    {"Terminal", FaceAlias::Kind::Terminal, true},
    {"Fixedsys", FaceAlias::Kind::Terminal, false},
    {"Courier", FaceAlias::Kind::Terminal, false},
    {"Courier New", FaceAlias::Kind::Terminal, false},
    {"System", FaceAlias::Kind::Sans, false},
    {"helv", FaceAlias::Kind::Sans, false},
    {"Helvetica", FaceAlias::Kind::Sans, false},
    {"MS Sans Serif", FaceAlias::Kind::Sans, false},
    {"Arial", FaceAlias::Kind::Sans, false},
    {"Tms Rmn", FaceAlias::Kind::Serif, false},
    {"Times New Roman", FaceAlias::Kind::Serif, false},
};

// Preferred in this order when installed; otherwise the first fixed face that covers the
// code page, otherwise the desktop's own fixed font.
constexpr const char* kTerminalFaces[] = {"DejaVu Sans Mono", "Liberation Mono", "Noto Sans Mono", "Ubuntu Mono",
                                          "Source Code Pro",  "Cousine",         "FreeMono"};
constexpr const char* kSansFaces[] = {"DejaVu Sans", "Liberation Sans", "Noto Sans", "FreeSans"};
constexpr const char* kSerifFaces[] = {"DejaVu Serif", "Liberation Serif", "Noto Serif", "FreeSerif"};

QString firstInstalled(std::span<const char* const> faces) {
    for (const char* face : faces)
        if (QFontDatabase::hasFamily(QString::fromLatin1(face))) return QString::fromLatin1(face);
    return {};
}

QString bestTerminalFamily() {
    for (const char* face : kTerminalFaces) {
        const QString family = QString::fromLatin1(face);
        // An installed favourite that lacks even one character of the page is passed over too.
        if (QFontDatabase::hasFamily(family) && coversCodePage437(family)) return family;
    }
    for (const QString& family : QFontDatabase::families())
        if (QFontDatabase::isFixedPitch(family) && coversCodePage437(family)) return family;
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

} // namespace

std::span<const FaceAlias> faceAliases() { return kAliases; }

QString familyFor(FaceAlias::Kind kind) {
    static std::map<FaceAlias::Kind, QString> chosen;
    auto it = chosen.find(kind);
    if (it != chosen.end()) return it->second;
    QString family;
    switch (kind) {
    case FaceAlias::Kind::Terminal: family = bestTerminalFamily(); break;
    case FaceAlias::Kind::Sans: family = firstInstalled(kSansFaces); break;
    case FaceAlias::Kind::Serif: family = firstInstalled(kSerifFaces); break;
    }
    // The Sans and Serif searches return an empty string when none of their faces is installed.
    if (family.isEmpty()) family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    return chosen[kind] = family;
}

bool coversCodePage437(const QString& family) {
    static std::map<QString, bool> known;
    auto it = known.find(family);
    if (it != known.end()) return it->second;
    const QRawFont raw = QRawFont::fromFont(QFont(family));
    // The toolkit quietly loads another font for a family it does not know, so the loaded name is
    // compared; otherwise the substitute's coverage would be credited to this family.
    bool covers = raw.isValid() && raw.familyName().compare(family, Qt::CaseInsensitive) == 0;
    // The counter is an int because a uint8_t would wrap from 0xFF to 0 and never end the loop.
    // The first missing character stops it.
    for (int code = 0x20; covers && code <= 0xFF; ++code)
        covers = raw.supportsCharacter(uint(cp437ToUnicode(uint8_t(code))));
    return known[family] = covers;
}

} // namespace plat
