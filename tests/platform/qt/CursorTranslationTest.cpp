/*
 * Translates platform cursors to QCursor: system cursors become Qt shapes, and image cursors
 * become pixmaps with the hot spot scaled from points to pixels. A null cursor, or an image with
 * no pixels to show, falls back to the arrow.
 */
#include "QtTestApplication.h"

#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/Cursor.h"
#include "platform/Image.h"
#include "platform/qt/CursorTranslation.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

using namespace platform;
using platform::qt::qtCursorFor;

TEST(CursorTranslation, SystemCursorsByName) {
    testApplication();
    struct Case {
        Ref<const Cursor> cursor;
        Qt::CursorShape shape;
    };
    const Case cases[] = {
        {Cursor::arrowCursor(), Qt::ArrowCursor},
        {Cursor::IBeamCursor(), Qt::IBeamCursor},
        {Cursor::crosshairCursor(), Qt::CrossCursor},
        {Cursor::closedHandCursor(), Qt::ClosedHandCursor},
        {nullptr, Qt::ArrowCursor},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qtCursorFor(c.cursor.get()).shape(), c.shape) << (c.cursor ? c.cursor->name() : "none");
}

TEST(CursorTranslation, ImageCursorsShowTheirPixelsAroundTheirHotSpot) {
    testApplication();
    // A 16-point image drawn at 2 pixels per point: the hot spot in points becomes pixels.
    Ref<BitmapImageRep> rep = BitmapImageRep::create(32, 32, 8, 4, true, false, kDeviceRGBColorSpace);
    ASSERT_TRUE(rep);
    // The size in points is set apart from the 32 by 32 pixels, and this gives the scale: 32 / 16
    // = 2 pixels per point.
    rep->setSize({16, 16});
    std::vector<unsigned char> red(32 * 32 * 4);
    // The bytes of each pixel run blue, green, red, alpha, as a 32-bit ARGB value lies in
    // little-endian memory. With alpha at 255, the premultiplied and plain values are the same.
    for (std::size_t i = 0; i < red.size(); i += 4) {
        red[i] = 0;       // blue
        red[i + 1] = 0;   // green
        red[i + 2] = 255; // red
        red[i + 3] = 255; // alpha
    }
    rep->setFromPremultipliedARGB32(red.data(), 32 * 4);
    Ref<Image> image = Image::imageWithBitmapImageRep(rep);
    const auto cursor = make<Cursor>(image, Point{3, 5});

    const QCursor shown = qtCursorFor(cursor.get());
    EXPECT_EQ(shown.shape(), Qt::BitmapCursor);
    // Point (3, 5) times 2 is pixel (6, 10).
    EXPECT_EQ(shown.hotSpot(), QPoint(6, 10));
    const QImage pixels = shown.pixmap().toImage();
    ASSERT_EQ(pixels.size(), QSize(32, 32));
    // The image is one solid red, so any pixel inside it would do; the size is asserted first.
    EXPECT_EQ(pixels.pixelColor(7, 7), QColor(255, 0, 0));

    const auto empty = make<Cursor>(make<Image>(Size{8, 8}), Point{0, 0});
    EXPECT_EQ(qtCursorFor(empty.get()).shape(), Qt::ArrowCursor) << "an image without pixels";
}
