/*
 * Exercises fonts, brushes, pens, bitmaps and icons through drawing contexts, checking both
 * returned values and the pixels that end up in a window. Drawing tests follow one path: get a
 * context, select objects, draw, put the old objects back, release the context, run the toolkit's
 * events, then grab the window and read single pixels. Restoring before deleting matters
 * throughout, because an object that is still selected cannot be deleted. Grabbed pixels are
 * compared as 0xAARRGGBB values, while rgb() takes red, green and blue separately.
 */
#include "recording_window.h"

#include "platform/gdi.h"
#include "platform/testing.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace plat;

namespace {

// Fills in only face and height; the other fields keep the defaults of FontSpec. snprintf cuts a
// name that is too long and still terminates it.
FontSpec spec(const char* face, int height) {
    FontSpec s;
    std::snprintf(s.faceName, sizeof s.faceName, "%s", face);
    s.height = height;
    return s;
}

TEST(Fonts, CellHeightIsTheHeightAskedFor) {
    initToolkit();
    struct Case {
        const char* face;
        int height;
        bool fixed;
    } cases[] = {{"Terminal", 16, true}, {"Terminal", 24, true}, {"Courier", 12, true}, {"helv", 14, false}};
    HDc dc = getDc(Hwnd::None);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.height));
        HGdi font = createFont(spec(c.face, c.height));
        selectObject(dc, font);
        TextMetrics tm;
        ASSERT_TRUE(getTextMetrics(dc, tm));
        EXPECT_EQ(tm.height, c.height);
        EXPECT_EQ(tm.ascent + tm.descent, tm.height);
        EXPECT_GT(tm.aveCharWidth, 0);
        EXPECT_GE(tm.externalLeading, 0);
        // The comparison yields a bool that is checked against c.fixed, so a proportional face
        // reported as fixed fails just as the reverse does.
        EXPECT_EQ((tm.pitchAndFamily & 3) == pitch::fixed, c.fixed);
        if (c.fixed) {
            // Only a fixed face can promise this: four characters take exactly four average
            // widths, whereas proportional letters differ.
            EXPECT_EQ(getTextExtent(dc, "abcd", 4).cx, 4 * tm.aveCharWidth) << "cells are the average width apart";
        }
        // Selecting a stock font releases the created one, without which the deletion on the next
        // line would be refused.
        selectObject(dc, getStockObject(StockObject::SystemFont));
        EXPECT_TRUE(deleteObject(font));
    }
    releaseDc(Hwnd::None, dc);
}

TEST(Gdi, SelectedObjectCannotBeDeleted) {
    initToolkit();
    HDc dc = getDc(Hwnd::None);
    HGdi brush = createSolidBrush(rgb(1, 2, 3));
    // The replaced object is kept because selecting it again is what frees the brush for deletion.
    HGdi old = selectObject(dc, brush);
    EXPECT_NE(old, HGdi::None);
    EXPECT_FALSE(deleteObject(brush));
    selectObject(dc, old);
    EXPECT_TRUE(deleteObject(brush));
    EXPECT_FALSE(deleteObject(brush)) << "already gone";
    releaseDc(Hwnd::None, dc);
}

TEST(Gdi, BitmapBlitsIntoAWindow) {
    testwin::TopWindow w;
    testwin::drain();
    // Rows run from the top, two pixels each: red and green, then blue and white. Copied to (3,
    // 4), red lands at (3, 4), green at (4, 4) and blue at (3, 5), which are the points read back
    // below.
    const uint32_t pixels[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    HGdi bitmap = createBitmap(2, 2, pixels);
    EXPECT_EQ(getBitmapSize(bitmap), (Size{2, 2}));
    HDc source = createCompatibleDc(HDc::None);
    HGdi old = selectObject(source, bitmap);
    HDc dc = getDc(w.hwnd);
    EXPECT_TRUE(bitBlt(dc, 3, 4, 2, 2, source, 0, 0, RasterOp::SrcCopy));
    releaseDc(w.hwnd, dc);
    selectObject(source, old);
    deleteDc(source);
    EXPECT_TRUE(deleteObject(bitmap));
    // Several rounds of events give the toolkit time to bring the drawing to the screen before the
    // window is grabbed.
    for (int i = 0; i < 3; ++i) processToolkitEvents(2);
    harness::Image shot = harness::grabWindow(w.hwnd);
    EXPECT_EQ(shot.at(3, 4), 0xFFFF0000u);
    EXPECT_EQ(shot.at(4, 4), 0xFF00FF00u);
    EXPECT_EQ(shot.at(3, 5), 0xFF0000FFu);
}

TEST(Gdi, InvertTwiceRestoresTheWindow) {
    testwin::TopWindow w;
    testwin::drain();
    HDc dc = getDc(w.hwnd);
    HGdi brush = createSolidBrush(rgb(10, 200, 30));
    fillRect(dc, Rect{0, 0, 30, 30}, brush);
    invertRect(dc, Rect{5, 5, 25, 25});
    releaseDc(w.hwnd, dc);
    for (int i = 0; i < 3; ++i) processToolkitEvents(2);
    harness::Image once = harness::grabWindow(w.hwnd);
    // Inverting takes each channel from 255: red 10 becomes 245 (F5), green 200 becomes 55 (37),
    // blue 30 becomes 225 (E1). Alpha stays FF.
    EXPECT_EQ(once.at(10, 10), 0xFFF537E1u);
    dc = getDc(w.hwnd);
    invertRect(dc, Rect{5, 5, 25, 25});
    releaseDc(w.hwnd, dc);
    deleteObject(brush);
    for (int i = 0; i < 3; ++i) processToolkitEvents(2);
    // The second inversion gives back 10, 200 and 30, which is 0A, C8 and 1E in hexadecimal.
    EXPECT_EQ(harness::grabWindow(w.hwnd).at(10, 10), 0xFF0AC81Eu);
}

TEST(Gdi, RectangleAndLinesUsePenAndBrush) {
    testwin::TopWindow w;
    testwin::drain();
    HDc dc = getDc(w.hwnd);
    HGdi white = createSolidBrush(rgb(255, 255, 255));
    fillRect(dc, getClientRect(w.hwnd), white);
    HGdi pen = createPen(PenStyle::Solid, 1, rgb(0, 0, 0));
    HGdi brush = createSolidBrush(rgb(255, 0, 0));
    HGdi oldPen = selectObject(dc, pen);
    HGdi oldBrush = selectObject(dc, brush);
    // Right and bottom are exclusive, so the one-pixel frame runs from 10 to 19 and (20, 20) keeps
    // the white background.
    rectangle(dc, 10, 10, 20, 20);
    moveTo(dc, 0, 30);
    lineTo(dc, 10, 30);
    selectObject(dc, oldPen);
    selectObject(dc, oldBrush);
    releaseDc(w.hwnd, dc);
    // Pen and brush can go because the old objects were selected again above; the white brush was
    // only passed to fillRect and never selected.
    for (HGdi h : {white, pen, brush}) EXPECT_TRUE(deleteObject(h));
    for (int i = 0; i < 3; ++i) processToolkitEvents(2);
    harness::Image shot = harness::grabWindow(w.hwnd);
    EXPECT_EQ(shot.at(10, 10), 0xFF000000u) << "frame";
    EXPECT_EQ(shot.at(19, 19), 0xFF000000u) << "frame inside right/bottom";
    EXPECT_EQ(shot.at(20, 20), 0xFFFFFFFFu);
    EXPECT_EQ(shot.at(15, 15), 0xFFFF0000u) << "inside filled with the brush";
    EXPECT_EQ(shot.at(0, 30), 0xFF000000u);
    EXPECT_EQ(shot.at(9, 30), 0xFF000000u);
    EXPECT_EQ(shot.at(10, 30), 0xFFFFFFFFu) << "the end point is left out";
}

TEST(Gdi, IconsByModuleAndNumber) {
    initToolkit();
    std::vector<uint32_t> pixels(16 * 16, 0xFF123456);
    ASSERT_TRUE(addIconResource(HInstance{9}, 77, "SAMPLE", 16, 16, pixels.data()));
    HIcon a = loadIcon(HInstance{9}, 77);
    // The resource was added under both a number and a name, and the lower-case spelling shows
    // that names match without regard to case.
    HIcon b = loadIconByName(HInstance{9}, "sample");
    EXPECT_NE(a, HIcon::None);
    EXPECT_NE(b, HIcon::None);
    EXPECT_EQ(getIconSize(a), (Size{16, 16}));
    EXPECT_EQ(loadIcon(HInstance{8}, 77), HIcon::None) << "per module";
    EXPECT_TRUE(destroyIcon(a));
    EXPECT_TRUE(destroyIcon(b));
}

} // namespace
