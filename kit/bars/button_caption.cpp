/*
 * Turns a script button's file name into a short caption and draws it near the bottom of the
 * button's face. DrawScriptCaption gets the text from ScriptCaption, shortens it to fit, then
 * places it by the font's baseline.
 */
#include "kit/bars/button_caption.h"

#include "common/session.h"
#include "kit/library.h"
#include "platform/gdi.h"

#include <cctype>
#include <cstring>

namespace {

constexpr int kCaptionPoints = 8;
constexpr int kScriptButtons = 10;

plat::HGdi CaptionFont(plat::HDc dc) {
    plat::FontSpec spec;
    // Points become pixels at 72 to the inch: at 96 dpi, 8 * 96 / 72 gives 10. The minus sign asks
    // for character height rather than cell height.
    spec.height = -(kCaptionPoints * plat::getDeviceCaps(dc, plat::DeviceCap::LogPixelsY) / 72);
    spec.pitchAndFamily = plat::pitch::variable | plat::pitch::familySwiss;
    std::strcpy(spec.faceName, "Helv");
    return plat::createFont(spec);
}

} // namespace

std::string ScriptCaption(const Session* s, int index) {
    if (!s || index < 0 || index >= kScriptButtons) return {};
    const char* name = s->scriptButtonName[index];
    std::string caption(name, strnlen(name, sizeof s->scriptButtonName[index]));
    // Cuts at the first dot, so "LOGON.TXT" ends up as "Logon"; without a dot, find answers npos
    // and the whole name stays.
    caption = caption.substr(0, caption.find('.'));
    for (char& c : caption) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (!caption.empty()) caption[0] = char(std::toupper(static_cast<unsigned char>(caption[0])));
    return caption;
}

void DrawScriptCaption(plat::HDc dc, const Session* s, int index, bool pressed, bool enabled) {
    std::string caption = ScriptCaption(s, index);
    if (caption.empty()) return;
    const LibraryObjects& lib = Library();
    const int bw = lib.buttonSize.cx, bh = lib.buttonSize.cy;
    const plat::HGdi font = CaptionFont(dc);
    const plat::HGdi old = plat::selectObject(dc, font);
    plat::Size extent = plat::getTextExtent(dc, caption.data(), int(caption.size()));
    // Drops characters from the end until the text is narrower than the button less 6 pixels.
    while (!caption.empty() && extent.cx >= bw - 6) {
        caption.pop_back();
        extent = plat::getTextExtent(dc, caption.data(), int(caption.size()));
    }
    plat::TextMetrics tm;
    plat::getTextMetrics(dc, tm);
    // For a 60-pixel button and 30-pixel text, x is (60 - 30 - 6) / 2 + 2 = 14, or 16 when
    // pressed; the baseline also drops 2 pixels, so the caption moves with the button.
    const int x = (bw - extent.cx - 6) / 2 + 2 + (pressed ? 2 : 0);
    const int baseline = pressed ? bh - 3 : bh - 5;
    const int top = baseline - tm.ascent;
    plat::setBkMode(dc, plat::BkMode::Transparent);
    if (enabled) {
        plat::setTextColor(dc, plat::rgb(0, 0, 0));
    } else {
        // The white copy, one pixel right and down, is drawn first so that the grey text covers it
        // and leaves only an engraved edge.
        plat::setTextColor(dc, plat::rgb(255, 255, 255));
        plat::textOut(dc, x + 1, top + 1, caption.data(), int(caption.size()));
        plat::setTextColor(dc, plat::rgb(128, 128, 128));
    }
    plat::textOut(dc, x, top, caption.data(), int(caption.size()));
    plat::selectObject(dc, old);
    plat::deleteObject(font);
}
