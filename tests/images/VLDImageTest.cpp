/*
 * Checks image graphics through storing and reading back, colour mapping, conversion from other
 * graphics, knob drags, drawing and tiling. The picture from markedBitmap has a green top row over
 * a red left and a blue right half, so single pixels reveal a flip or a mirroring. Graphics come
 * mostly from placedImage, and readBack loads stored ones with an archive store attached for the
 * time of the reading. The form in which pictures are written hangs on a global setting, which
 * WriterForm changes for one scope. The drawing tests render into the small in-memory Canvas and
 * read its pixels.
 */
#include "images/VLDImage.h"
#include "images/VLDJPGImage.h"

#include "model/GraphicFakes.h"

#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDLock.h"
#include "attributes/VLDShadow.h"
#include "foundation/ReverseCompatibleSetting.h"
#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDColorModification.h"
#include "model/VLDContentMetrics.h"
#include "model/VLDGroup.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/Event.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using platform::Image;
using platform::PlistData;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

struct Rgba {
    unsigned r, g, b, a;
};

// A w × h RGBA bitmap, left half red and right half blue, with the top row green so that flips show.
Ref<platform::BitmapImageRep> markedBitmap(int w, int h, bool alpha = true) {
    // The sample count and the alpha flag must agree. A three-sample bitmap takes the first three
    // values below and leaves the 255 unread.
    const Ref<platform::BitmapImageRep> bitmap =
        platform::BitmapImageRep::create(w, h, 8, alpha ? 4 : 3, alpha, false, "NSDeviceRGBColorSpace");
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const unsigned samples[4] = {y == 0 ? 0u : (x < w / 2 ? 255u : 0u), y == 0 ? 255u : 0u,
                                         y == 0 ? 0u : (x < w / 2 ? 0u : 255u), 255};
            bitmap->setPixel(samples, x, y);
        }
    }
    return bitmap;
}

Ref<Image> markedImage(int w, int h, bool alpha = true) {
    return Image::imageWithBitmapImageRep(markedBitmap(w, h, alpha));
}

std::shared_ptr<const PlistData> pngData(int w, int h) {
    return std::make_shared<const PlistData>(
        markedBitmap(w, h)->representationUsingType(platform::BitmapFileType::png));
}

Rgba pixelOf(const Image& image, int x, int y) {
    // Starts at zero because an image without alpha fills just three entries; its alpha then reads
    // as 0, not 255. Row 0 is the top row.
    unsigned s[4] = {};
    image.representations().front()->getPixel(x, y, s);
    return {s[0], s[1], s[2], s[3]};
}

void expectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-6) << what;
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-6) << what;
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-6) << what;
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-6) << what;
}

// An image graphic of the picture at origin, without line or fill.
Ref<VLDImage> placedImage(Ref<Image> picture, Point origin = {}) {
    const Ref<VLDImage> graphic = platform::make<VLDImage>();
    graphic->setImage(std::move(picture));
    graphic->setImagePoint(origin);
    return graphic;
}

Ref<VLDImage> readBack(const PlistValue& stored, VLDArchiveStore* store = nullptr) {
    const Ref<VLDImage> read = platform::make<VLDImage>();
    // The store has to be attached before loading, because entries may refer to data kept in it.
    // It is taken off again so that the graphic does not hold on to a store that belongs to the
    // caller.
    read->setArchiveStoreRef(store);
    read->loadPropertyListRepresentation(stored);
    read->setArchiveStoreRef(nullptr);
    return read;
}

// Switches the global writing form for a scope. The destructor sets the default, not the earlier
// value, so nesting two of these would lose the outer setting. It also runs when a failed ASSERT
// leaves the test early.
class WriterForm {
public:
    explicit WriterForm(std::int32_t setting) { setReverseCompatible(setting); }
    ~WriterForm() { setReverseCompatible(kReverseCompatibleDefault); }
};

} // namespace

// Storage

TEST(VLDImageStorage, EachFormOfThePictureReadsBackToTheSamePixelsAndBounds) {
    struct Case {
        const char* name;
        std::int32_t setting;
        bool withSourceData;
        bool withAlpha;
        std::vector<std::string> written;
        std::vector<std::string> absent;
        bool sourceDataAfterReading;
    };
    // Source data, where present, is what gets written. Without it, the compatible form writes a
    // PNG if the pixels have alpha and an archive if not. Pixels written as PNG come back with
    // source data although the graphic had none, hence true in the fourth case.
    const Case cases[] = {
        {"source data, plain form",
         kReverseCompatibleDefault,
         true,
         true,
         {"DataImage"},
         {"ImageDataDataArchive", "ImageFlipped", "Image"},
         true},
        {"source data, compatible form",
         kReverseCompatibleMobileFriendly,
         true,
         true,
         {"ImageDataDataArchive"},
         {"DataImage", "ImageFlipped"},
         true},
        {"pixels only, plain form",
         kReverseCompatibleDefault,
         false,
         true,
         {"Image"},
         {"ImageFlipped", "DataImage", "ImagePNGDataArchive"},
         false},
        {"pixels with alpha, compatible form",
         kReverseCompatibleMobileFriendly,
         false,
         true,
         {"ImageFlipped", "ImagePNGDataArchive"},
         {"Image", "ImageArchiveDataArchive"},
         true},
        {"pixels without alpha, compatible form",
         kReverseCompatibleMobileFriendly,
         false,
         false,
         {"ImageFlipped", "ImageArchiveDataArchive"},
         {"Image", "ImagePNGDataArchive"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<VLDImage> graphic = placedImage(markedImage(6, 4, c.withAlpha), {10, 20});
        if (c.withSourceData) {
            graphic->setImageData(pngData(6, 4));
        }
        graphic->generateHiddenBounds();
        const Ref<VLDArchiveStore> store = platform::make<VLDArchiveStore>();
        PlistValue stored;
        {
            // The setting lasts for the writing alone. Reading below runs under the default, so
            // the reader has to tell the form from the keys it finds.
            WriterForm form(c.setting);
            graphic->setArchiveStoreRef(store.get());
            stored = graphic->propertyListRepresentation();
            graphic->setArchiveStoreRef(nullptr);
        }
        for (const std::string& key : c.written)
            EXPECT_FALSE(stored[key].isNull()) << key;
        for (const std::string& key : c.absent)
            EXPECT_TRUE(stored[key].isNull()) << key;
        EXPECT_EQ(stored["Class"].stringValue(), "VLDImage");
        // Writing leaves the picture upright.
        EXPECT_EQ(pixelOf(*graphic->image(), 0, 0).g, 255u);

        const Ref<VLDImage> read = readBack(stored, store.get());
        ASSERT_TRUE(read->image());
        // These are opposite corners of the 6 × 4 picture: (0,0) is green but would be red if
        // turned upside down, and (5,3) is blue but would be red if mirrored.
        const Rgba top = pixelOf(*read->image(), 0, 0);
        const Rgba belowRight = pixelOf(*read->image(), 5, 3);
        EXPECT_EQ(top.g, 255u) << "the top row stays on top";
        EXPECT_EQ(belowRight.b, 255u);
        expectRect(read->hiddenBounds(), platform::makeRect(10, 20, 6, 4), "bounds");
        EXPECT_EQ(read->imageData() != nullptr, c.sourceDataAfterReading);
    }
}

// Many images showing one stored picture decode it once: each gets a picture of its own over the same
// bitmap, as copies of an image share theirs.
TEST(VLDImageStorage, ImagesOfOneStoredPictureShareItsBitmap) {
    struct Case {
        const char* name;
        bool withSourceData;
        bool withAlpha;
    };
    const Case cases[] = {
        {"source data", true, true},
        {"png of pixels with alpha", false, true},
        {"archived pixels without alpha", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<VLDImage> graphic = placedImage(markedImage(6, 4, c.withAlpha), {10, 20});
        if (c.withSourceData)
            graphic->setImageData(pngData(6, 4));
        graphic->generateHiddenBounds();
        const Ref<VLDArchiveStore> store = platform::make<VLDArchiveStore>();
        PlistValue stored;
        {
            WriterForm form(kReverseCompatibleMobileFriendly);
            graphic->setArchiveStoreRef(store.get());
            stored = graphic->propertyListRepresentation();
            graphic->setArchiveStoreRef(nullptr);
        }
        // The store is itself written and read, so the sharing checked below has to arise while
        // reading and cannot come from objects left over from writing.
        const Ref<VLDArchiveStore> reread = platform::make<VLDArchiveStore>();
        reread->loadPropertyListRepresentation(store->propertyListRepresentation());
        std::vector<Ref<VLDImage>> images;
        for (int k = 0; k < 600; ++k)
            images.push_back(readBack(stored, reread.get()));
        const Ref<VLDImage>& first = images.front();
        ASSERT_TRUE(first->image());
        EXPECT_EQ(pixelOf(*first->image(), 0, 0).g, 255u) << "the top row stays on top";
        for (std::size_t k = 1; k < images.size(); ++k) {
            const Ref<VLDImage>& image = images[k];
            ASSERT_TRUE(image->image());
            // The pictures are separate objects, but their bitmap is one and the same, and so are
            // the source bytes. For pixels without alpha there are no source bytes, and that
            // comparison is between two nulls.
            EXPECT_NE(image->image(), first->image()) << "each graphic has a picture of its own";
            EXPECT_EQ(image->image()->representations().front(), first->image()->representations().front());
            EXPECT_EQ(image->imageData(), first->imageData());
            expectRect(image->hiddenBounds(), platform::makeRect(10, 20, 6, 4), "bounds");
        }
    }
}

TEST(VLDImageStorage, TheFirstFormFoundWinsAndTheFlipMarkIsHonoured) {
    // An archived picture stored upright must not be flipped on reading.
    const Ref<VLDImage> upright = placedImage(markedImage(4, 4));
    PlistValue stored;
    {
        WriterForm form(kReverseCompatibleMobileFriendly);
        // Written without a store, so the archived bytes lie in the entry itself under
        // "ArchiveData", from where they can be moved.
        stored = placedImage(markedImage(4, 4, false))->propertyListRepresentation();
    }
    ASSERT_FALSE(stored["ImageArchiveDataArchive"].isNull());
    // Moved to the plain key while "ImageFlipped" says NO.
    stored.set("Image", stored["ImageArchiveDataArchive"]["ArchiveData"]);
    // Taken out so that the plain key is the one place the picture can come from.
    stored.mutableDictionary()->remove("ImageArchiveDataArchive");
    const Ref<VLDImage> read = readBack(stored);
    ASSERT_TRUE(read->image());
    EXPECT_EQ(pixelOf(*read->image(), 0, 0).g, 255u);

    // Source data beats an archived picture stored beside it.
    PlistValue both = placedImage(markedImage(4, 4))->propertyListRepresentation();
    // The two pictures differ in size, 4 × 4 archived and 8 × 2 as data, so the width of 8 tells
    // which one was used.
    both.set("DataImage", PlistValue::data(*pngData(8, 2)));
    const Ref<VLDImage> fromData = readBack(both);
    ASSERT_TRUE(fromData->image());
    EXPECT_EQ(fromData->image()->representations().front()->pixelsWide(), 8);
}

TEST(VLDImageStorage, DecodedDataFitsIntoTheStoredBounds) {
    struct Case {
        const char* bounds;
        Rect expected;
    };
    // The data decodes to 200 × 100. Bounds of 400 × 200 stretch it, while 200.8 × 100.5 is off by
    // 0.8 and 0.5, within a point, so the size stays 200 × 100.
    const Case cases[] = {
        {"{{5, 7}, {400, 200}}", platform::makeRect(5, 7, 400, 200)},
        // Rounding differences of a point or less keep the decoded size.
        {"{{5, 7}, {200.8, 100.5}}", platform::makeRect(5, 7, 200, 100)},
    };
    for (const Case& c : cases) {
        PlistDictionary list;
        list.set("Class", PlistValue::string("VLDImage"));
        list.set("Bounds", PlistValue::string(c.bounds));
        list.set("XImagePoint", PlistValue::string("5"));
        list.set("YImagePoint", PlistValue::string("7"));
        list.set("DataImage", PlistValue::data(*pngData(200, 100)));
        const Ref<VLDImage> read = readBack(PlistValue::dictionary(std::move(list)));
        expectRect(read->hiddenBounds(), c.expected, c.bounds);
    }
}

TEST(VLDImageStorage, ScalarEntriesReadAsStored) {
    PlistValue stored = placedImage(markedImage(2, 2))->propertyListRepresentation();
    stored.set("ImagePercent", PlistValue::string("0.5"));
    stored.set("CurrentFrame", PlistValue::string("3"));
    stored.set("AnimateImage", PlistValue::string("yes"));
    stored.set("CompositeOperation", PlistValue::string("Plus Lighter"));
    // The six numbers are a matrix in the usual order, so the first lands in m11 and the fifth in
    // tX.
    stored.set("ImageTransform", PlistValue::string("matrix 2 0 0 2 10 0"));
    // The reference comes back as a property of the graphic, with its file extension removed.
    stored.set("XlinkReference", PlistValue::string("photos/pic.png"));
    const Ref<VLDImage> read = readBack(stored);
    EXPECT_DOUBLE_EQ(read->imageFraction(), 0.5);
    EXPECT_EQ(read->currentFrame(), 3);
    EXPECT_FALSE(read->animateImage()) << "only \"YES\" is yes";
    EXPECT_EQ(read->compositeOperation(), kCompositePlusLighter);
    EXPECT_DOUBLE_EQ(read->combinedTransforms().transformStruct().m11, 2);
    EXPECT_DOUBLE_EQ(read->combinedTransforms().transformStruct().tX, 10);
    EXPECT_EQ(read->gPropertyForKey("GProperty_2"), std::optional<std::string>("photos/pic"));
    // A dash pattern that does not dash is not written.
    EXPECT_TRUE(read->propertyListRepresentation()["ImageDashPattern"].isNull());
}

TEST(VLDImageStorage, TheSourceGraphicTravelsInsideTheImage) {
    const Ref<VLDBezier> path = platform::make<VLDBezier>();
    path->setBezPath(platform::BezierPath::pathWithOvalInRect(platform::makeRect(0, 0, 40, 30)));
    const Ref<VLDImage> image = VLDImage::imageWithGraphic(*path);
    // Both registrations must come before the reading, which finds classes by their stored names:
    // the image itself and the path carried inside it.
    registerImageGraphicClasses();
    registerShapeGraphicClasses();
    const Ref<VLDGraphic> read =
        VLDGraphic::graphicWithPropertyListRepresentation(image->propertyListRepresentation(), nullptr);
    auto* readImage = dynamic_cast<VLDImage*>(read.get());
    ASSERT_TRUE(readImage);
    ASSERT_TRUE(readImage->sourceGraphic());
    EXPECT_EQ(readImage->sourceGraphic()->className(), "VLDBezier");
    ASSERT_TRUE(readImage->image());
    expectRect(readImage->hiddenBounds(), image->hiddenBounds(), "bounds");
}

TEST(VLDImageStorage, NaturalSizeSetsSwapBackAndForth) {
    const Ref<VLDImage> graphic = placedImage(markedImage(300, 200), {10, 10});
    VLDAffineTrans turn;
    turn.affineTransform().rotateByDegrees(30);
    turn.affineTransform().scaleBy(1.5, 0.5);
    graphic->transformGraphic(turn);
    graphic->invalidateBounds();
    const Rect turnedBounds = graphic->hiddenBounds();
    // Both lists are taken before either is applied: natural resets the picture to its own size,
    // and current is the way back to the turned state.
    const PlistValue current = graphic->currentNaturalProperties();
    const PlistValue natural = graphic->naturalProperties();
    EXPECT_EQ(natural["XImagePoint"].stringValue(), std::to_string(turnedBounds.origin.x));
    graphic->overlayProperties(natural);
    // The natural form keeps the top left corner of the turned bounds but drops turn and scale, so
    // 300 × 200 returns at that origin.
    expectRect(graphic->hiddenBounds(),
               platform::makeRect(turnedBounds.origin.x, turnedBounds.origin.y, 300, 200), "natural");
    EXPECT_TRUE(graphic->combinedTransforms().affineTransform().isIdentity());
    graphic->overlayProperties(current);
    expectRect(graphic->hiddenBounds(), turnedBounds, "restored");
}

TEST(VLDImageStorage, TheBitmapFillersDescribeAnImportedFile) {
    PlistDictionary list;
    const PlistData bytes = *pngData(4, 3);
    // Bounds of 640 × 480 with the bytes of a 4 × 3 picture show that the filler records the
    // rectangle it is given and does not take the size from the data.
    fillBitmapImagePropertyList(&list, bytes, platform::makeRect(0, 0, 640, 480));
    const PlistValue stored = PlistValue::dictionary(std::move(list));
    EXPECT_EQ(stored["Class"].stringValue(), "VLDImage");
    EXPECT_EQ(stored["Bounds"].stringValue(), "{{0, 0}, {640, 480}}");
    EXPECT_EQ(stored["XImagePoint"].stringValue(), "0");
    EXPECT_EQ(stored["YImagePoint"].stringValue(), "0");
    ASSERT_TRUE(stored["DataImage"].asData());
    EXPECT_EQ(*stored["DataImage"].asData(), bytes);
    EXPECT_TRUE(stored["GraphicStyle"].isDictionary());

    PlistDictionary jpeg;
    // The bytes are PNG although the class is for JPEG: the class follows from the filler, and the
    // picture is decoded from what the bytes hold.
    fillJPEGImagePropertyList(&jpeg, bytes, platform::makeRect(0, 0, 4, 3));
    registerImageGraphicClasses();
    const Ref<VLDGraphic> read =
        VLDGraphic::graphicWithPropertyListRepresentation(PlistValue::dictionary(std::move(jpeg)), nullptr);
    ASSERT_TRUE(dynamic_cast<VLDJPGImage*>(read.get()));
    EXPECT_TRUE(static_cast<VLDImage&>(*read).image());
    // Nothing is checked after this call: it passes by returning when there is no list to fill.
    fillBitmapImageEntries(nullptr, &bytes, {});
}

// A JPEG's colour mapping: the same space changes nothing; another records the space and drops the data,
// and a stored conversion is applied again to data read back.
TEST(VLDJPGImage, MappingColorsRecordsTheSpaceAndKeepsOrDropsTheData) {
    registerImageGraphicClasses();
    const Ref<VLDJPGImage> photo = VLDJPGImage::imageWithData(pngData(4, 3));
    ASSERT_TRUE(photo->image());
    ASSERT_EQ(photo->vldColorSpaceName(), "RGB");

    // Asking for the space the picture already has still gives dictionaries, but applying them
    // records nothing and keeps the source data.
    const auto toRGB = photo->mappedColorDictionariesWithColorSpaceName(platform::kCalibratedRGBColorSpace);
    ASSERT_TRUE(toRGB);
    photo->mapWithColorDictionaries(*toRGB);
    EXPECT_FALSE(photo->modifiedColorSpace());
    EXPECT_TRUE(photo->imageData());
    EXPECT_EQ(photo->vldColorSpaceName(), "RGB");

    const auto toGray =
        photo->mappedColorDictionariesWithColorSpaceName(platform::kCalibratedWhiteColorSpace);
    ASSERT_TRUE(toGray);
    // After a real conversion the old bytes no longer match the picture, so keeping them would
    // bring the former colours back on reading.
    photo->mapWithColorDictionaries(*toGray);
    EXPECT_EQ(photo->modifiedColorSpace(), std::string(platform::kCalibratedWhiteColorSpace));
    EXPECT_FALSE(photo->imageData());
    EXPECT_EQ(photo->vldColorSpaceName(), "Gray Scale");
    EXPECT_TRUE(photo->imageNeverCached());
    // Stored as pixels with the recorded space, it reads back gray.
    const Ref<VLDGraphic> saved =
        VLDGraphic::graphicWithPropertyListRepresentation(photo->propertyListRepresentation(), nullptr);
    ASSERT_TRUE(dynamic_cast<VLDJPGImage*>(saved.get()));
    EXPECT_EQ(saved->vldColorSpaceName(), "Gray Scale");

    // The other way to a gray photo: RGB bytes stored beside a recorded space. Here the data is
    // kept, since the conversion is applied to it on reading, and the photo is still marked as not
    // to be cached.
    PlistDictionary stored;
    fillJPEGImagePropertyList(&stored, *pngData(4, 3), platform::makeRect(0, 0, 4, 3));
    stored.set("ModifiedColorSpace", PlistValue::string(std::string(platform::kCalibratedWhiteColorSpace)));
    const Ref<VLDGraphic> read =
        VLDGraphic::graphicWithPropertyListRepresentation(PlistValue::dictionary(std::move(stored)), nullptr);
    auto* readPhoto = dynamic_cast<VLDJPGImage*>(read.get());
    ASSERT_TRUE(readPhoto);
    EXPECT_EQ(readPhoto->vldColorSpaceName(), "Gray Scale");
    EXPECT_TRUE(readPhoto->imageData());
    EXPECT_TRUE(readPhoto->imageNeverCached());
}

// An image graphic without a picture offers nothing to map; with one, mapping drops its source data.
TEST(VLDImage, ColorMappingConvertsThePictureOnly) {
    const Ref<VLDImage> empty = platform::make<VLDImage>();
    // The answer is an optional that stays empty without a picture, so it has to be tested before
    // it is dereferenced. The mapping below may skip the test because its graphic has a picture.
    EXPECT_FALSE(empty->mappedColorDictionariesWithColorSpaceName(platform::kCalibratedWhiteColorSpace));
    EXPECT_TRUE(empty->unmappedColorDictionaries().empty());

    const Ref<VLDImage> graphic = placedImage(markedImage(3, 3, false));
    graphic->setImageData(pngData(3, 3));
    // Must be taken before mapping, as it captures the colours to go back to.
    const auto undo = graphic->unmappedColorDictionaries();
    graphic->mapWithColorDictionaries(
        *graphic->mappedColorDictionariesWithColorSpaceName(platform::kDeviceCMYKColorSpace));
    EXPECT_EQ(graphic->vldColorSpaceName(), "Device CMYK");
    EXPECT_FALSE(graphic->imageData());
    graphic->mapWithColorDictionaries(undo);
    EXPECT_EQ(graphic->vldColorSpaceName(), "RGB");
}

// Names, metrics and conversion

TEST(VLDImage, CompositeNamesAndMetrics) {
    // 12 is a gap in the numbering: it has no name and answers "NA", while 10 below it and 13
    // above it have theirs.
    EXPECT_EQ(VLDImage::compositeOperationName(12, false), "NA");
    EXPECT_EQ(VLDImage::compositeOperationName(10, false), "XOR");
    EXPECT_EQ(VLDImage::compositeOperationFromString("Plus Lighter", false), 13u);
    EXPECT_EQ(VLDImage::compositeOperationFromString("Multiply", false), 2u);
    EXPECT_EQ(VLDImage::compositeOperationNameStrings().size(), 13u);

    const Ref<VLDImage> graphic = placedImage(markedImage(3, 3, false));
    // Without source data the size counts the pixels: 3 × 3 at three bytes each is 27. Once data
    // is set its own length counts, even for 1000 zero bytes that hold no picture.
    EXPECT_EQ(graphic->metricForContent(kContentMetricBytes), 27);
    graphic->setImageData(std::make_shared<const PlistData>(1000, 0));
    EXPECT_EQ(graphic->metricForContent(kContentMetricBytes), 1000);
    EXPECT_EQ(graphic->metricForContent(kContentMetricArea), 0);
    EXPECT_EQ(platform::make<VLDImage>()->vldColorSpaceName(), std::optional<std::string>("Various"));
}

TEST(VLDImage, AGraphicConvertsWhenLargerThanThreePoints) {
    struct Case {
        double width;
        bool hasPicture;
    };
    // A path's visible bounds reach a little beyond its outline.
    for (const Case c : {Case{2.5, false}, Case{4, true}}) {
        const Ref<VLDBezier> path = platform::make<VLDBezier>();
        const Ref<VLDMutableGraphicStyle> style =
            VLDMutableGraphicStyle::withGraphicStyle(*path->graphicStyle());
        // With the line off and a red fill, the fill is the one colour to be found in the picture,
        // which the pixel check below relies on.
        style->setDrawsLine(false);
        style->setDrawsFill(true);
        style->setFillColor(platform::Color::deviceRGB(1, 0, 0));
        path->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
        path->setBezPath(platform::BezierPath::pathWithRect(platform::makeRect(20, 30, c.width, 50)));
        const Ref<VLDImage> image = VLDImage::imageWithGraphic(*path);
        EXPECT_EQ(image->image() != nullptr, c.hasPicture) << c.width;
        // The source graphic is kept together with the picture or not at all. A refused conversion
        // gives an image graphic without a picture, not a null one.
        EXPECT_EQ(image->sourceGraphic() != nullptr, c.hasPicture) << c.width;
        if (!c.hasPicture)
            continue;
        expectRect(image->hiddenBounds(), path->visibleBounds(), "hidden");
        expectRect(image->visibleBounds(), path->visibleBounds(), "visible");
        EXPECT_EQ(pixelOf(*image->image(), 4, 50).r, 255u) << "the graphic's fill is in the picture";
    }
}

// Knobs

TEST(VLDImage, KnobDragsScaleThePictureToTheDraggedBounds) {
    const std::uint64_t command = platform::kCommandKeyFlag;
    const std::uint64_t control = platform::kControlKeyFlag;
    struct Case {
        const char* name;
        std::int64_t knob;
        Point drag;
        std::uint64_t flags;
        bool centerLock;
        Rect expected;
        // What the call reports back: the knob to go on dragging with, and in the vector the drag
        // that took effect, such as −99.5 when −100 was asked and half a point was kept.
        std::int64_t resultKnob;
        Point reported;
    };
    // The picture starts as 100 × 100 at the origin. A left knob dragged to 150 passes the right
    // edge, so the picture runs from 100 to 150 and the drag goes on as knob 5. With control,
    // sides of 150 and 110 give the mean 130 for both. Under the centre lock the smaller change of
    // 10 applies on both sides of the centre, so 100 + 2 × 10 = 120 from −10.
    const Case cases[] = {
        {"command corner below the floor is refused",
         8,
         {-95, 0},
         command,
         false,
         platform::makeRect(0, 0, 100, 100),
         8,
         {0, 0}},
        {"an edge knob has no floor",
         5,
         {-95, 0},
         command,
         false,
         platform::makeRect(0, 0, 5, 100),
         5,
         {-95, 0}},
        {"a left knob past the right edge mirrors",
         4,
         {150, 0},
         0,
         false,
         platform::makeRect(100, 0, 50, 100),
         5,
         {100, 0}},
        {"a side dragged to nothing keeps half a point",
         5,
         {-100, 0},
         0,
         false,
         platform::makeRect(0, 0, 0.5, 100),
         5,
         {-99.5, 0}},
        {"control corner scales by the mean",
         8,
         {50, 10},
         control,
         false,
         platform::makeRect(0, 0, 130, 130),
         8,
         {30, 30}},
        {"control corner with the centre lock takes the smaller",
         8,
         {50, 10},
         control,
         true,
         platform::makeRect(-10, -10, 120, 120),
         8,
         {10, 10}},
    };
    for (const Case& c : cases) {
        FakeDocument document;
        const Ref<VLDImage> graphic = placedImage(markedImage(100, 100));
        graphic->setGraphicDocument(&document);
        if (c.centerLock) {
            const Ref<VLDMutableLock> lock = platform::make<VLDMutableLock>();
            lock->setCenterLock(true);
            graphic->setVLDLock(VLDLock::withLock(*lock));
        }
        // A copy, since the call writes the applied drag back into it and the cases are const.
        Point vector = c.drag;
        const std::int64_t knob = graphic->resizeByMovingKnob(c.knob, &vector, c.flags);
        EXPECT_EQ(knob, c.resultKnob) << c.name;
        EXPECT_NEAR(vector.x, c.reported.x, 1e-9) << c.name;
        EXPECT_NEAR(vector.y, c.reported.y, 1e-9) << c.name;
        expectRect(graphic->hiddenBounds(), c.expected, c.name);
        graphic->setGraphicDocument(nullptr);
    }
}

TEST(VLDImage, KnobsSitOnTheBoundsAndAreHitInOrder) {
    FakeDocument document;
    const Ref<VLDImage> graphic = placedImage(markedImage(100, 50), {10, 20});
    graphic->setGraphicDocument(&document);
    // The bounds run from (10,20) to (110,70) with y growing downwards, so the bottom centre is
    // (60,70). A number that names no knob, such as 42, gives the origin.
    EXPECT_EQ(graphic->pointForKnob(kKnobBottomCenter), (Point{60, 70}));
    EXPECT_EQ(graphic->pointForKnob(42), (Point{10, 20}));
    EXPECT_EQ(graphic->knobUnderPoint({110, 45}), kKnobRightCenter);
    EXPECT_EQ(graphic->knobUnderPoint({60, 45}), kNoKnob);
    // Snapping points are numbered with the centre first, at 0, and the bottom right corner at 8.
    EXPECT_EQ(graphic->snappingPointAtIndex(0), (Point{60, 45}));
    EXPECT_EQ(graphic->snappingPointAtIndex(8), (Point{110, 70}));
    // The sides scale separately, 100 × 2 and 50 × 3: the reported size follows the transform, not
    // the pixels.
    graphic->transformGraphic(VLDAffineTrans(platform::AffineTransform::scaling(2, 3)));
    const platform::Size reported = graphic->reportingSize();
    EXPECT_DOUBLE_EQ(reported.width, 200);
    EXPECT_DOUBLE_EQ(reported.height, 150);
    graphic->setGraphicDocument(nullptr);
}

// Drawing

namespace {

// Member order matters: pixels is initialised before context, which is given its address. A copied
// Canvas would still draw into the buffer of the one it was copied from.
struct Canvas {
    static constexpr int kSide = 64;
    std::vector<unsigned char> pixels = std::vector<unsigned char>(kSide * kSide * 4, 0);
    Ref<platform::GraphicsContext> context =
        platform::GraphicsContext::contextForImageBuffer(pixels.data(), kSide, kSide, kSide * 4, 1);
    // Premultiplied ARGB read as r, g, b, a.
    Rgba at(int x, int y) const {
        // Row y starts at y × 64 × 4. In memory the bytes of a pixel lie as blue, green, red,
        // alpha, hence the reversed indices.
        const unsigned char* p = &pixels[(y * kSide + x) * 4];
        return {p[2], p[1], p[0], p[3]};
    }
};

} // namespace

TEST(VLDImageDrawing, ThePictureFillsItsTransformedBounds) {
    // A 4 × 4 picture scaled by 8 and moved to (16, 8): red left, blue right, a green top row.
    const Ref<VLDImage> graphic = placedImage(markedImage(4, 4));
    // Scaling comes before moving. The other way round the offset would be scaled too, to (128,
    // 64), and the picture would miss the canvas.
    graphic->transformGraphic(VLDAffineTrans(platform::AffineTransform::scaling(8, 8)));
    graphic->moveBy({16, 8});
    graphic->invalidateBounds();
    expectRect(graphic->hiddenBounds(), platform::makeRect(16, 8, 32, 32), "bounds");
    Canvas canvas;
    // Without interpolation each picture pixel becomes an 8 × 8 block of pure colour, which the
    // comparisons with 255 need.
    canvas.context->setImageInterpolation(platform::ImageInterpolation::none);
    graphic->drawWithRect(*canvas.context, platform::makeRect(0, 0, 64, 64),
                          VLDColorModification::noColorMod());
    canvas.context->flushGraphics();
    // Canvas pixel (20,12) maps back to ((20 − 16)/8, (12 − 8)/8), so to picture pixel (0,0),
    // while (44,30) falls in column 3, which is blue. The bounds end at x = 48, so 52 is outside.
    EXPECT_EQ(canvas.at(20, 12).g, 255u) << "the top row on top";
    EXPECT_EQ(canvas.at(20, 30).r, 255u);
    EXPECT_EQ(canvas.at(44, 30).b, 255u);
    EXPECT_EQ(canvas.at(10, 30).a, 0u) << "nothing outside";
    EXPECT_EQ(canvas.at(52, 30).a, 0u);

    // At half the fraction the picture is half covering.
    graphic->setImageFraction(0.5);
    // A fresh canvas, because half-covering paint over the opaque first drawing would leave alpha
    // at 255.
    Canvas faded;
    graphic->drawWithRect(*faded.context, platform::makeRect(0, 0, 64, 64),
                          VLDColorModification::noColorMod());
    faded.context->flushGraphics();
    EXPECT_NEAR(faded.at(20, 30).a, 128, 2);
}

TEST(VLDImageDrawing, OutlineModeDrawsTheBoxAndItsDiagonalsOnly) {
    const Ref<VLDImage> graphic = placedImage(markedImage(40, 40), {12, 12});
    const Ref<VLDMutableShadow> shadow = VLDMutableShadow::withShadow(*VLDShadow::sharedDefaultDefault());
    // Switched on so that the last check means something: outline drawing has to leave the shadow
    // out.
    shadow->setShadowOn(true);
    graphic->setGraphicShadow(VLDShadow::withShadow(*shadow));
    VLDColorModification outline;
    outline.setOutlineColorMod(true);
    Canvas canvas;
    graphic->drawWithRect(*canvas.context, platform::makeRect(0, 0, 64, 64), outline);
    canvas.context->flushGraphics();
    EXPECT_GT(canvas.at(32, 32).a, 0u) << "the diagonals cross in the middle";
    EXPECT_GT(canvas.at(12, 30).a, 0u) << "the left side";
    // The box spans 12 to 52, with diagonals along y = x and y = 64 − x. At x = 20 they pass
    // through y = 20 and y = 44, so paint at (20,30) could come from the picture alone.
    EXPECT_EQ(canvas.at(20, 30).a, 0u) << "no picture";
    EXPECT_EQ(canvas.at(55, 58).a, 0u) << "no shadow";
}

TEST(VLDImageDrawing, AShadowWidensTheVisibleBoundsAndIsDrawnBeneath) {
    const Ref<VLDImage> graphic = placedImage(markedImage(20, 20), {10, 10});
    const Rect plain = graphic->visibleBounds();
    const Ref<VLDMutableShadow> shadow = VLDMutableShadow::withShadow(*VLDShadow::sharedDefaultDefault());
    shadow->setShadowOn(true);
    graphic->setGraphicShadow(VLDShadow::withShadow(*shadow));
    // Announces the change before the bounds are asked for again, as visibleBounds has already
    // been worked out once above.
    graphic->didChange();
    const Rect shadowed = graphic->visibleBounds();
    EXPECT_TRUE(platform::containsRect(shadowed, plain));
    EXPECT_GT(shadowed.size.width * shadowed.size.height, plain.size.width * plain.size.height);
    Canvas canvas;
    graphic->drawWithRect(*canvas.context, platform::makeRect(0, 0, 64, 64),
                          VLDColorModification::noColorMod());
    canvas.context->flushGraphics();
    // The picture ends at 30 both ways, so paint from there on can come from the shadow alone.
    // Cutting at 60 keeps the reads inside the 64 × 64 buffer.
    const Rect beyond = platform::intersectionRect(shadowed, platform::makeRect(30, 30, 30, 30));
    bool shadowSeen = false;
    for (int y = int(beyond.origin.y); y < int(platform::maxY(beyond)); ++y)
        for (int x = int(beyond.origin.x); x < int(platform::maxX(beyond)); ++x)
            shadowSeen = shadowSeen || canvas.at(x, y).a > 0;
    EXPECT_TRUE(shadowSeen);
    EXPECT_EQ(canvas.at(14, 20).r, 255u) << "the picture covers its own shadow";
}

TEST(VLDImage, AGroupConvertsToAnImageOfItsPictureKeepingTheGroup) {
    registerImageGraphicClasses();
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    for (const Rect& r : {platform::makeRect(0, 0, 20, 20), platform::makeRect(30, 10, 20, 30)}) {
        const Ref<VLDBezier> path = platform::make<VLDBezier>();
        path->setBezPath(platform::BezierPath::pathWithRect(r));
        group->groupAddGraphic(path);
    }
    // The same group is converted twice, first outside a drawing and then in one, so converting
    // must leave the group usable. In the second round the image takes over the group's document.
    for (const bool inDrawing : {false, true}) {
        FakeDocument document;
        if (inDrawing)
            group->setGraphicDocument(&document);
        const std::vector<Ref<VLDGraphic>> converted = group->convertToClass(VLDImage::kClassName);
        ASSERT_EQ(converted.size(), 1u) << inDrawing;
        const auto* image = dynamic_cast<const VLDImage*>(converted.front().get());
        ASSERT_TRUE(image && image->image()) << inDrawing;
        expectRect(image->hiddenBounds(), group->visibleBounds(), "the group's picture in its place");
        ASSERT_TRUE(image->sourceGraphic());
        EXPECT_TRUE(image->sourceGraphic()->asGroup());
        EXPECT_EQ(image->graphicDocument(), inDrawing ? &document : nullptr);
        // The document ends with this round of the loop while the group lives on, so its pointer
        // must be cleared here.
        group->setGraphicDocument(nullptr);
    }
    const Ref<VLDGroup> tiny = platform::make<VLDGroup>();
    EXPECT_TRUE(tiny->convertToClass(VLDImage::kClassName).empty()) << "nothing to picture";
}

// Tiles

namespace {

// A 10 × 10 tile of one colour at origin.
Ref<VLDImage> tile(Point origin, unsigned red, unsigned blue) {
    const Ref<platform::BitmapImageRep> bitmap =
        platform::BitmapImageRep::create(10, 10, 8, 4, true, false, "NSDeviceRGBColorSpace");
    const unsigned samples[4] = {red, 0, blue, 255};
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            bitmap->setPixel(samples, x, y);
    return placedImage(Image::imageWithBitmapImageRep(bitmap), origin);
}

} // namespace

TEST(VLDImageTiles, AGridOfAbuttingImagesInAGroupBecomesOnePicture) {
    FakeDocument document;
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->setGraphicDocument(&document);
    // A 2 × 2 grid and, apart, a tile drawn at another scale that belongs to no grid.
    const Ref<VLDImage> first = tile({100, 100}, 255, 0);
    for (const Ref<VLDImage>& t :
         {first, tile({110, 100}, 0, 255), tile({100, 110}, 0, 255), tile({110, 110}, 255, 0)})
        group->groupAddGraphic(t);
    const Ref<VLDImage> scaled = tile({300, 300}, 0, 0);
    scaled->transformGraphic(VLDAffineTrans(platform::AffineTransform::scaling(2, 2)));
    group->groupAddGraphic(scaled);

    // Five members become two. The first tile keeps its place in the group and takes on the joined
    // picture, the other three tiles leave, and the scaled one stays.
    group->imageTilingCheck();
    ASSERT_EQ(group->groupArray().size(), 2u);
    EXPECT_EQ(group->groupArray()[0].get(), first.get());
    EXPECT_EQ(group->groupArray()[1].get(), scaled.get());
    expectRect(first->hiddenBounds(), platform::makeRect(100, 100, 20, 20), "the joined picture");
    ASSERT_TRUE(first->image());
    const Ref<platform::BitmapImageRep> joined = first->image()->representations().front();
    double rgba[4];
    // getRGBA answers fractions from 0 to 1. Pixel (15,5) lies in the second column and first row
    // of tiles, (15,15) right below; swapped rows would exchange blue and red.
    joined->getRGBA(15, 5, rgba);
    EXPECT_GT(rgba[2], 0.9) << "the top right tile is blue";
    joined->getRGBA(15, 15, rgba);
    EXPECT_GT(rgba[0], 0.9) << "the bottom right tile is red";

    group->setGraphicDocument(nullptr);
}
