/*
 * Checks that a text area turns into an image whose picture exists exactly when the area has text
 * and a box wider than 3 points. A helper builds the area with a fixed box and without fill or
 * outline, so whatever ends up in the picture comes from the glyphs. The test then reads the
 * image's placement and counts its covered pixels.
 */
#include "images/VLDImage.h"

#include "attributes/VLDGraphicStyle.h"
#include "text/VLDTextArea.h"

#include "platform/AttributedString.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/TextAttributes.h"

#include <gtest/gtest.h>

#include <string>

using platform::Ref;

namespace {

Ref<VLDTextArea> textAreaWith(const std::u16string& text, const platform::Rect& box) {
    platform::TextAttributes attributes;
    attributes.set(platform::kFontAttributeName, platform::Font::withName("DejaVuSans", 24));
    attributes.set(platform::kForegroundColorAttributeName, platform::Color::black());
    const Ref<VLDTextArea> area = platform::make<VLDTextArea>();
    area->setVLDContents(platform::make<platform::AttributedString>(text, attributes));
    const Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*area->graphicStyle());
    // With fill and line off, a covered pixel can only come from the text; a filled box would pass
    // the pixel count even with no glyph drawn.
    style->setDrawsFill(false);
    style->setDrawsLine(false);
    area->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    area->setHiddenBounds(box);
    area->setHiddenBoundsValid(true);
    area->invalidateBounds();
    return area;
}

// How many pixels of the picture something covers.
int coveredPixels(const platform::Image& image) {
    const Ref<platform::BitmapImageRep> bitmap = image.representations().front();
    int covered = 0;
    for (int y = 0; y < bitmap->pixelsHigh(); ++y)
        for (int x = 0; x < bitmap->pixelsWide(); ++x) {
            unsigned samples[4] = {};
            bitmap->getPixel(x, y, samples);
            // The fourth sample is the alpha of an RGBA pixel, and the comparison adds 1 or 0. A
            // bitmap with fewer samples leaves the zero in place and counts nothing.
            covered += samples[3] > 0;
        }
    return covered;
}

} // namespace

TEST(VLDImageTextPicture, ATextAreaConvertsToThePictureOfItsText) {
    struct Case {
        const char* what;
        std::u16string text;
        double width;
        bool hasPicture;
    };
    const Case cases[] = {
        {"3 points wide", u"Hi", 3.0, false},
        {"just wider than 3 points", u"Hi", 3.01, true},
        {"wide", u"Hi", 80, true},
        {"empty text", u"", 80, false},
    };
    for (const Case& c : cases) {
        const Ref<VLDTextArea> area = textAreaWith(c.text, platform::makeRect(10, 20, c.width, 50));
        ASSERT_NEAR(area->visibleBounds().size.width, c.width, 1e-9) << c.what;
        const Ref<VLDImage> image = VLDImage::imageWithGraphic(*area);
        EXPECT_EQ(image->image() != nullptr, c.hasPicture) << c.what;
        if (!image->image())
            continue;
        EXPECT_EQ(image->imagePoint().x, 10) << c.what << ": placed at the visible origin";
        EXPECT_EQ(image->imagePoint().y, 20) << c.what;
        // At 3.01 points there is hardly room for a glyph, so pixels are counted for the 80 point
        // box alone.
        if (c.width > 50) {
            EXPECT_GT(coveredPixels(*image->image()), 20) << c.what << ": the text is in the picture";
        }
    }
    EXPECT_FALSE(VLDImage::makeTextImageWithVLDTextArea(*textAreaWith(u"", platform::makeRect(0, 0, 80, 50)),
                                                        nullptr));
}
