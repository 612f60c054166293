// The faces the desktop offers: real pitch, whether they draw the terminal's code page, and
// the "Terminal" face standing for the best fixed face installed.

#include "platform/eventwait.h"
#include "platform/gdi.h"
#include "platform/paint.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// What the tests keep of each reported face. The pitch holds just the low two bits of
// pitchAndFamily, so it compares directly with the pitch constants.
struct Face {
    uint8_t pitch;
    uint8_t charSet;
};

// Enumeration callback. The map's address travels through the integer parameter, so the map must
// outlive the enumFonts call. Entries are keyed by face name, so a name reported twice keeps its
// last values. The answer 1 asks for the next face.
int Collect(const plat::FontSpec& font, const plat::TextMetrics& metrics, plat::LParam data) {
    (*reinterpret_cast<std::map<std::string, Face>*>(data))[font.faceName] = {uint8_t(metrics.pitchAndFamily & 0x03),
                                                                              metrics.charSet};
    return 1;
}

// A null face asks for all faces, a name for that face alone. The callback fills the local map
// before enumFonts returns, so the map can be handed back by value afterwards.
std::map<std::string, Face> Faces(const char* face = nullptr) {
    plat::initToolkit();
    std::map<std::string, Face> faces;
    const plat::HDc dc = plat::getDc(plat::Hwnd::None);
    plat::enumFonts(dc, face, Collect, reinterpret_cast<plat::LParam>(&faces));
    plat::releaseDc(plat::Hwnd::None, dc);
    return faces;
}

TEST(FontFaces, EachFaceWithItsRealPitchAndCodePage) {
    const auto faces = Faces();
    ASSERT_TRUE(faces.count("DejaVu Sans Mono"));
    ASSERT_TRUE(faces.count("DejaVu Sans"));
    EXPECT_EQ(faces.at("DejaVu Sans Mono").pitch, plat::pitch::fixed);
    EXPECT_EQ(faces.at("DejaVu Sans Mono").charSet, plat::charset::oem);
    EXPECT_EQ(faces.at("DejaVu Sans").pitch, plat::pitch::variable);
    int latinOnly = 0;
    // Each comparison adds 0 or 1, which makes the sum the number of faces with the ansi character
    // set.
    for (const auto& [name, face] : faces) latinOnly += face.charSet == plat::charset::ansi;
    EXPECT_GT(latinOnly, 0) << "not every face draws the code page";
}

TEST(FontFaces, TerminalStandsForTheBestFixedFace) {
    const auto faces = Faces("terminal");
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(faces.begin()->second.pitch, plat::pitch::fixed);
    EXPECT_EQ(faces.begin()->second.charSet, plat::charset::oem);
    EXPECT_FALSE(Faces().count("Fixedsys")) << "understood, not offered";
}

TEST(FontFaces, AFaceNotInstalledIsNotReported) {
    EXPECT_TRUE(Faces("No Such Face 12").empty());
    EXPECT_TRUE(Faces("").empty());
}

int StopAtFirst(const plat::FontSpec&, const plat::TextMetrics&, plat::LParam data) {
    ++*reinterpret_cast<int*>(data);
    return 0;
}

TEST(FontFaces, AnswerZeroStopsTheEnumeration) {
    plat::initToolkit();
    int calls = 0;
    // The callback's 0 comes back as the result of enumFonts, and the counter proves that no
    // second face was offered after it.
    EXPECT_EQ(plat::enumFonts(plat::HDc::None, nullptr, StopAtFirst, reinterpret_cast<plat::LParam>(&calls)), 0);
    EXPECT_EQ(calls, 1);
}

} // namespace
