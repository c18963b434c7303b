// Bitmaps and JPEG files pasted into a drawing become image graphics through the program's foreign content.

#include "app/VLDAppForeignContent.h"
#include "canvas/PasteboardFakes.h"
#include "images/VLDImage.h"
#include "images/VLDJPGImage.h"

#include "platform/BitmapImageRep.h"
#include "platform/Image.h"
#include "platform/Pasteboard.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

using platform::makeRect;
using platform::Ref;

namespace {

struct ImagePasteFixture : PasteFixture {
    VLDAppForeignContent content;
    ImagePasteFixture() { installCanvasForeignContent(&content); }
    ~ImagePasteFixture() { installCanvasForeignContent(nullptr); }
};

// An opaque w × h bitmap, red with a blue right column.
Ref<platform::BitmapImageRep> redBitmap(int w, int h) {
    const Ref<platform::BitmapImageRep> bitmap =
        platform::BitmapImageRep::create(w, h, 8, 3, false, false, "NSDeviceRGBColorSpace");
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const unsigned samples[3] = {x == w - 1 ? 0u : 255u, 0, x == w - 1 ? 255u : 0u};
            bitmap->setPixel(samples, x, y);
        }
    }
    return bitmap;
}

} // namespace

TEST(AppForeignContent, PastedBitmapsBecomeImageGraphicsCentredOnThePastePoint) {
    struct Case {
        std::string_view type;
        platform::BitmapFileType encoding;
    };
    const Case cases[] = {{platform::kPasteboardTypePNG, platform::BitmapFileType::png},
                          {platform::kPasteboardTypeTIFF, platform::BitmapFileType::tiff}};
    for (const Case& c : cases) {
        ImagePasteFixture f;
        const platform::Point center = f.view->pastePoint();
        f.pasteboard->clearContents();
        f.pasteboard->setData(redBitmap(20, 10)->representationUsingType(c.encoding), c.type);
        f.paste();
        ASSERT_EQ(f.layer().layerGraphics().size(), 1u) << c.type;
        const auto* image = dynamic_cast<const VLDImage*>(f.layer().layerGraphics().back().get());
        ASSERT_TRUE(image) << c.type;
        ASSERT_TRUE(image->image());
        EXPECT_EQ(image->hiddenBounds(), makeRect(center.x - 10, center.y - 5, 20, 10)) << c.type;
        EXPECT_TRUE(image->selected());
        EXPECT_EQ(f.document->undoManager()->undoActionName(), "Paste");
        // What a save writes reads back to the same picture.
        const Ref<VLDImage> readImage = platform::make<VLDImage>();
        readImage->loadPropertyListRepresentation(image->propertyListRepresentation());
        ASSERT_TRUE(readImage->image());
        EXPECT_EQ(readImage->hiddenBounds(), image->hiddenBounds());
        f.document->undoManager()->undo();
        EXPECT_TRUE(f.layer().layerGraphics().empty()) << "undo takes the pasted image away";
    }
}

TEST(AppForeignContent, AJpegKeepsItsFileAndIsPlacedByItsCorner) {
    ImagePasteFixture f;
    const std::vector<unsigned char> jpeg =
        redBitmap(16, 8)->representationUsingType(platform::BitmapFileType::jpeg);
    ASSERT_FALSE(jpeg.empty());
    ASSERT_TRUE(f.view->makeNewJPGImage(jpeg, {30, 40}));
    const auto* image = dynamic_cast<const VLDJPGImage*>(f.layer().layerGraphics().back().get());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->hiddenBounds(), makeRect(30, 40, 16, 8));
    ASSERT_TRUE(image->imageData());
    EXPECT_EQ(*image->imageData(), jpeg);
    EXPECT_EQ(image->propertyListRepresentation()["Class"].stringValue(), "VLDJPGImage");

    EXPECT_FALSE(f.content.makeJPGImage({0xff, 0xd8, 0x00}, nullptr)) << "unreadable data makes nothing";
}
