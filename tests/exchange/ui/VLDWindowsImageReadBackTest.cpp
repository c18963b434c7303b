// BMP and ICO files of the export as an independent reader, Qt's, sees them: the pixels of the rendering.
#include "exchange/export/VLDExportWriter.h"

#include "document/DocumentTypes.h"
#include "document/OutputFakes.h"
#include "exchange/export/VLDBMPSpec.h"
#include "exchange/export/VLDExport.h"
#include "exchange/export/VLDIconImageSet.h"
#include "exchange/export/VLDPixelPackers.h"
#include "platform/qt/QtTestApplication.h"

#include "attributes/VLDGraphicStyle.h"
#include "shapes/VLDOval.h"
#include "shapes/VLDRectangle.h"

#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/ErrorInfo.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using platform::Color;
using platform::makeRect;
using platform::Ref;

namespace {

// Starts from a mutable copy of the shape's own style, so only the fill and line settings differ
// from a new shape's, and gives the shape an immutable copy of the result. The line is off, so the
// only paint is the fill and its antialiased edge.
template <typename Shape> Ref<Shape> filled(const platform::Rect& rect, const Ref<const Color>& fill) {
    Ref<Shape> shape = platform::make<Shape>();
    Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*shape->graphicStyle());
    style->setDrawsFill(true);
    style->setFillColor(fill);
    style->setDrawsLine(false);
    shape->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    shape->bezCreateWithRect(rect);
    return shape;
}

// A blue oval over a yellow square, drawn with antialiasing: many colours and soft edges.
class WindowsImageReadBackTest : public ::testing::Test {
protected:
    void SetUp() override {
        testApplication();
        document = documentWithLayers({namedLayer("Plan", VLDLayer::kLayerStateActive)});
        setPagesOfDocument(*document, 200, 100, 1, 1, 10);
        document->activeLayer()->addGraphic(
            filled<VLDRectangle>(makeRect(20, 20, 40, 30), Color::calibratedRGB(1, 1, 0)));
        // The oval's box spans x 35 to 85 and y 30 to 63, the rectangle's x 20 to 60 and y 20 to
        // 50. They overlap from (35, 30) to (60, 50), so part of the oval's edge is blended with
        // yellow and the rest with whatever lies behind the picture.
        document->activeLayer()->addGraphic(
            filled<VLDOval>(makeRect(35, 30, 50, 33), Color::calibratedRGB(0, 0, 1)));
        record->setExpandFactor(1);
    }
    // Writes the type into the shared record, exports the document and lets Qt decode the bytes. A
    // failed export returns a null image, whose width and height are 0, so the callers' size
    // assertions stop the test before a pixel is read. Format_ARGB32 holds channels not multiplied
    // by alpha, which makes them comparable with those of straightPixel.
    QImage read(std::int32_t type, const char* format) {
        record->setExportFileType(type);
        Ref<const platform::ErrorInfo> error;
        const std::optional<platform::PlistData> data =
            VLDExportData(*document, *record).exportDataWithType(type, &error);
        if (!data)
            return {};
        return QImage::fromData(reinterpret_cast<const uchar*>(data->data()), static_cast<int>(data->size()),
                                format)
            .convertToFormat(QImage::Format_ARGB32);
    }

    // Declared first, so it is constructed before the document and the record and destroyed after
    // them.
    OutputAppHooks services;
    Ref<VLDDocument> document;
    Ref<VLDExport> record = VLDExport::make();
};

} // namespace

// Compares two routes to the same picture: the file written without a background, and a rendering
// made with the white one.
TEST_F(WindowsImageReadBackTest, BmpShowsThePictureAsAWhiteBackgroundWould) {
    // Drawn without a background, soft edges and all; the file has no transparency, so it must look like
    // the picture drawn on white.
    Ref<VLDBMPSpec> spec = VLDBMPSpec::make();
    spec->setColorDepthWIS(VLDWinImageSpec::kColorDepth16Million);
    record->setBMPSpec(spec);
    record->setExportBackground(VLDExport::kBackgroundNoneWhite, kDocumentTypeBMP);
    // The file has to be written before the next line changes the background, because both exports
    // use the same record.
    const QImage bmp = read(kDocumentTypeBMP, "BMP");
    record->setExportBackground(VLDExport::kBackgroundWhite, kDocumentTypeBMP);
    const Ref<platform::BitmapImageRep> onWhite = VLDExportData(*document, *record).bitmapImageRep(1);
    ASSERT_TRUE(onWhite);
    // The loops below take their bounds from the file and use them to index the rendering, so
    // unequal sizes must end the test here.
    ASSERT_EQ(bmp.width(), onWhite->pixelsWide());
    ASSERT_EQ(bmp.height(), onWhite->pixelsHigh());
    int largest = 0;
    int shaded = 0;
    for (int y = 0; y < bmp.height(); ++y)
        for (int x = 0; x < bmp.width(); ++x) {
            // Both sides are read at the same x and y. The picture is not centred on its page, so
            // a file with its rows upside down would fail too.
            const RGBAPixel p = VLDPixelPackers::straightPixel(*onWhite, std::size_t(x), std::size_t(y));
            const QRgb q = bmp.pixel(x, y);
            // Keeps the worst difference of a single channel over the whole picture, not a sum or
            // an average, so one wrong pixel is enough to fail.
            largest = std::max({largest, std::abs(qRed(q) - p.red), std::abs(qGreen(q) - p.green),
                                std::abs(qBlue(q) - p.blue)});
            shaded += qRed(q) != qBlue(q) && qBlue(q) != 255 && qRed(q) != 0;
        }
    // A channel may be two steps off, such as 126 against 128, which leaves room for rounding in
    // the blend with white.
    EXPECT_LE(largest, 2);
    EXPECT_GT(shaded, 0) << "the oval's soft edge over the square";
}

// Renders one icon specification directly, then exports the same record and expects Qt to decode
// exactly those pixels. Unlike the BMP test it allows no tolerance.
TEST_F(WindowsImageReadBackTest, IcoImagesHoldTheirRenderingsPixelsAndMask) {
    Ref<VLDIconImageSet> set = VLDIconImageSet::make();
    // The set holds a single 48 by 48 image, so the specification rendered below and the image Qt
    // picks from the file are the same one.
    set->setIconImageSpecs(
        {VLDIconImageSpec::ICOImageSpecWithZone(48, 48, VLDWinImageSpec::kColorDepthXPAlpha, true)});
    record->setIconImageSet(set);
    // read() sets the type as well, but the direct rendering below comes first and uses the same
    // record.
    record->setExportFileType(kDocumentTypeICO);
    const Ref<platform::BitmapImageRep> rendering =
        VLDExportData(*document, *record).bitmapImageRepWithIconImageSpec(*set->iconImageSpecs().front());
    ASSERT_TRUE(rendering);
    const QImage ico = read(kDocumentTypeICO, "ICO");
    ASSERT_EQ(ico.width(), 48);
    ASSERT_EQ(ico.height(), 48);
    int opaque = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            const RGBAPixel p = VLDPixelPackers::straightPixel(*rendering, std::size_t(x), std::size_t(y));
            // A transparent pixel must come back with its colour cleared as well as its alpha: a
            // yellow one with alpha 0 is expected as 0, 0, 0, 0.
            const QRgb expected = VLDPixelPackers::isTransparent(p) ? qRgba(0, 0, 0, 0)
                                                                    : qRgba(p.red, p.green, p.blue, p.alpha);
            ASSERT_EQ(ico.pixel(x, y), expected) << x << ", " << y;
            opaque += qAlpha(expected) == 255;
        }
    // Guards against an empty success. If the rendering were blank, every expected pixel would be
    // zero and a blank icon would match it, so more than 200 of the 2304 pixels must be fully
    // opaque.
    EXPECT_GT(opaque, 200);
}
