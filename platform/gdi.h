#pragma once
// Drawing objects and output: fonts chosen by face and height, pens, brushes, bitmaps,
// icons; text, fills, rectangles and lines on a drawing context.

#include "platform/types.h"

#include <cstdint>
#include <functional>

namespace plat {

struct Size {
    int cx = 0;
    int cy = 0;
    bool operator==(const Size&) const = default;
};

namespace charset {
constexpr uint8_t ansi = 0; // bytes are Windows-1252 text
constexpr uint8_t oem = 255; // bytes are PC code page 437 (box drawing, DEC graphics substitutes)
} // namespace charset

namespace pitch {
constexpr uint8_t defaultPitch = 0;
constexpr uint8_t fixed = 1;
constexpr uint8_t variable = 2;
constexpr uint8_t familyDontCare = 0x00;
constexpr uint8_t familyRoman = 0x10;
constexpr uint8_t familySwiss = 0x20;
constexpr uint8_t familyModern = 0x30;
} // namespace pitch

// What createFont is asked for. height > 0 is the cell height (character height plus
// internal leading) in pixels; < 0 the character height; 0 a default.
struct FontSpec {
    int height = 0;
    int width = 0; // average character width; 0 = natural for the height
    int weight = 400; // 400 normal, 700 bold
    bool italic = false;
    bool underline = false;
    uint8_t charSet = charset::ansi;
    uint8_t pitchAndFamily = pitch::defaultPitch;
    char faceName[32] = {}; // "Terminal", "Courier", "helv", ... mapped to the desktop's fonts
};

struct TextMetrics {
    int height = 0; // ascent + descent
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0; // space the font suggests between rows
    int aveCharWidth = 0;
    int maxCharWidth = 0;
    int weight = 400;
    uint8_t pitchAndFamily = 0; // pitch::fixed or pitch::variable, with the family
    uint8_t charSet = charset::ansi;
};

enum class StockObject {
    WhiteBrush,
    LightGrayBrush,
    GrayBrush,
    DarkGrayBrush,
    BlackBrush,
    HollowBrush,
    WhitePen,
    BlackPen,
    NullPen,
    SystemFont,
    SystemFixedFont,
    OemFixedFont,
    AnsiFixedFont,
    AnsiVarFont
};

enum class PenStyle { Solid, Dash, Dot, Null };

HGdi createFont(const FontSpec& spec);
HGdi createSolidBrush(ColorRef color);
HGdi createPen(PenStyle style, int width, ColorRef color);
// Stock objects are shared; deleting one does nothing.
HGdi getStockObject(StockObject which);
// Makes obj the context's current font, pen, brush or bitmap (memory contexts) and returns
// the one it replaces.
HGdi selectObject(HDc dc, HGdi obj);
// False for an object still selected into a context.
bool deleteObject(HGdi obj);

// Text attributes; each setter returns the previous value.
ColorRef setTextColor(HDc dc, ColorRef color);
ColorRef setBkColor(HDc dc, ColorRef color);
enum class BkMode { Transparent = 1, Opaque = 2 };
BkMode setBkMode(HDc dc, BkMode mode);

// Draws count bytes of text with its top-left corner at (x, y) in the current font; in
// opaque mode the cells are filled with the background colour first. Each character is
// placed at its own integer position, the font's average width apart for a fixed pitch.
bool textOut(HDc dc, int x, int y, const char* text, int count);
namespace eto {
constexpr unsigned opaque = 0x0002; // fill rect with the background colour
constexpr unsigned clipped = 0x0004; // draw only inside rect
} // namespace eto
bool extTextOut(HDc dc, int x, int y, unsigned options, const Rect* rect, const char* text, int count);
namespace dt {
constexpr unsigned left = 0x0000;
constexpr unsigned center = 0x0001;
constexpr unsigned right = 0x0002;
constexpr unsigned vCenter = 0x0004;
constexpr unsigned singleLine = 0x0020;
constexpr unsigned noClip = 0x0100;
} // namespace dt
// Draws text (count < 0: up to the NUL) formatted inside rect; returns the text height.
int drawText(HDc dc, const char* text, int count, const Rect& rect, unsigned format);

bool getTextMetrics(HDc dc, TextMetrics& metrics);
// Width and height of count bytes in the current font.
Size getTextExtent(HDc dc, const char* text, int count);
// Advance widths of the characters first..last (inclusive) into widths.
bool getCharWidth(HDc dc, unsigned first, unsigned last, int* widths);

enum class DeviceCap { HorzRes, VertRes, LogPixelsX, LogPixelsY, BitsPixel };
int getDeviceCaps(HDc dc, DeviceCap cap);

// Fonts the desktop offers. The callback is called once per face with its metrics and
// answers nonzero to go on; enumFonts returns the last answer. face nullptr: every face.
using FontEnumProc = int (*)(const FontSpec& font, const TextMetrics& metrics, LParam data);
int enumFonts(HDc dc, const char* face, FontEnumProc callback, LParam data);

// Shapes; fill and frame follow the current brush and pen. Coordinates are exclusive at
// right and bottom.
bool fillRect(HDc dc, const Rect& rect, HGdi brush);
// Inverts every pixel of rect (twice restores it).
bool invertRect(HDc dc, const Rect& rect);
bool rectangle(HDc dc, int left, int top, int right, int bottom);
Point moveTo(HDc dc, int x, int y); // returns the previous position
bool lineTo(HDc dc, int x, int y); // draws up to but not including (x, y)

// Clipping and saved state.
bool intersectClipRect(HDc dc, int left, int top, int right, int bottom);
int saveDc(HDc dc); // returns a level for restoreDc, 0 on failure
bool restoreDc(HDc dc, int level);

// Bitmaps and memory contexts.
HDc createCompatibleDc(HDc dc);
bool deleteDc(HDc dc);
HGdi createCompatibleBitmap(HDc dc, int width, int height);
// A bitmap from rows of 0xAARRGGBB pixels, top row first.
HGdi createBitmap(int width, int height, const uint32_t* pixels);
Size getBitmapSize(HGdi bitmap);
enum class RasterOp { SrcCopy, SrcInvert, DstInvert };
bool bitBlt(HDc dest, int x, int y, int width, int height, HDc source, int sourceX, int sourceY, RasterOp op);

// Bitmaps and icons by module and number. A module's pictures are registered once at its
// start-up (drawn in code or decoded from its resource data); every load gives a new
// handle the caller deletes (bitmaps with deleteObject, icons with destroyIcon).
bool addBitmapResource(HInstance module, unsigned id, int width, int height, const uint32_t* pixels);
bool addIconResource(HInstance module, unsigned id, const char* name, int width, int height, const uint32_t* pixels);
// A picture drawn in code at the screen's resolution: draw fills a width × height picture
// with scale × scale device pixels to each of its pixels, (width × scale) × (height × scale)
// 0xAARRGGBB pixels, top row first. It is drawn once for each scale a load asks for.
using DrawPicture = std::function<void(int scale, uint32_t* pixels)>;
bool addDrawnBitmapResource(HInstance module, unsigned id, int width, int height, DrawPicture draw);
bool addDrawnIconResource(HInstance module, unsigned id, const char* name, int width, int height, DrawPicture draw);
HGdi loadBitmap(HInstance module, unsigned id);
HIcon loadIcon(HInstance module, unsigned id);
HIcon loadIconByName(HInstance module, const char* name);
enum class StandardIcon { Application, Information, Question, Exclamation, Stop };
HIcon loadStandardIcon(StandardIcon which);
bool destroyIcon(HIcon icon);
Size getIconSize(HIcon icon);
bool drawIcon(HDc dc, int x, int y, HIcon icon);

} // namespace plat
