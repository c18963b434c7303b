/*
 * Checks how colours turn into property lists and back, in a dictionary form and a compact text
 * form, along with the copy functions. Most tests are tables that write a colour, compare the
 * stored value exactly, then read it back and check its space and components. Colours outside the
 * RGB, white and CMYK models take other routes: patterns are stored as image data, and a named
 * colour with no resolved value goes through the archive stream. Unreadable input is expected to
 * give a null colour. Reading does not restore the original space: device RGB returns as
 * calibrated RGB, calibrated white as device white.
 */
#include "foundation/VLDColorPlists.h"

#include "platform/ArchiveStream.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <cstring>

using platform::BitmapImageRep;
using platform::Color;
using platform::Image;
using platform::PlistData;
using platform::PlistValue;
using platform::Ref;

namespace {

PlistValue str(const char* text) {
    return PlistValue::string(text);
}

// A 2×2 RGBA tile with distinct pixels.
Ref<Image> tileImage() {
    Ref<BitmapImageRep> rep = BitmapImageRep::create(2, 2, 8, 4, true, false, platform::kDeviceRGBColorSpace);
    unsigned char* data = rep->bitmapData();
    // Fills 2 × 2 × 4 = 16 bytes. Each fourth byte is alpha and stays 255, so the pixels are
    // opaque and premultiplying would not change them. The largest other value is 14 × 15 = 210,
    // which fits in a byte.
    for (int i = 0; i < 16; ++i)
        data[i] = static_cast<unsigned char>(i % 4 == 3 ? 255 : i * 15);
    return Image::imageWithBitmapImageRep(rep);
}

// The size is asserted before the loop because the loop indexes both vectors by the expected
// length. A failed ASSERT leaves only this helper, not the test that called it.
void expectComponents(const Color* color, const char* space, std::vector<double> components,
                      const char* row) {
    ASSERT_TRUE(color) << row;
    EXPECT_EQ(color->colorSpaceName(), space) << row;
    std::vector<double> actual = color->components();
    ASSERT_EQ(actual.size(), components.size()) << row;
    for (std::size_t i = 0; i < components.size(); ++i)
        EXPECT_NEAR(actual[i], components[i], 1e-6) << row << " component " << i;
}

} // namespace

TEST(VLDColorPlists, DictionaryFormOfEveryModel) {
    struct Case {
        const char* name;
        Ref<const Color> color;
        PlistValue stored;
        const char* readSpace;
        std::vector<double> readComponents;
    };
    // The stored space follows the colour's model, not its exact space: device and calibrated RGB
    // share one name, and so do both whites. Numbers are written as text with limited digits, so
    // 1/3 is stored as 0.333333 and reads back as that, not as 1/3. The named colour keeps its RGB
    // values and loses its catalogue and name.
    const Case cases[] = {
        {"device RGB",
         Color::deviceRGB(0.2, 0.4, 0.6, 1),
         PlistValue::dictionary({{"ColorSpace", str("NSCalibratedRGBColorSpace")},
                                 {"Red", str("0.2")},
                                 {"Green", str("0.4")},
                                 {"Blue", str("0.6")},
                                 {"Opacity", str("1")}}),
         "NSCalibratedRGBColorSpace",
         {0.2, 0.4, 0.6, 1}},
        {"calibrated RGB thirds",
         Color::calibratedRGB(1.0 / 3, 0, 1, 0.5),
         PlistValue::dictionary({{"ColorSpace", str("NSCalibratedRGBColorSpace")},
                                 {"Red", str("0.333333")},
                                 {"Green", str("0")},
                                 {"Blue", str("1")},
                                 {"Opacity", str("0.5")}}),
         "NSCalibratedRGBColorSpace",
         {0.333333, 0, 1, 0.5}},
        {"calibrated white",
         Color::calibratedWhite(0.25, 0.75),
         PlistValue::dictionary({{"ColorSpace", str("NSCalibratedWhiteColorSpace")},
                                 {"White", str("0.25")},
                                 {"Opacity", str("0.75")}}),
         "NSDeviceWhiteColorSpace",
         {0.25, 0.75}},
        {"device white",
         Color::deviceWhite(1, 1),
         PlistValue::dictionary({{"ColorSpace", str("NSCalibratedWhiteColorSpace")},
                                 {"White", str("1")},
                                 {"Opacity", str("1")}}),
         "NSDeviceWhiteColorSpace",
         {1, 1}},
        {"device CMYK",
         Color::deviceCMYK(0.1, 0.2, 0.3, 0.4, 0.9),
         PlistValue::dictionary({{"ColorSpace", str("NSDeviceCMYKColorSpace")},
                                 {"Cyan", str("0.1")},
                                 {"Magenta", str("0.2")},
                                 {"Yellow", str("0.3")},
                                 {"Black", str("0.4")},
                                 {"Opacity", str("0.9")}}),
         "NSDeviceCMYKColorSpace",
         {0.1, 0.2, 0.3, 0.4, 0.9}},
        {"named colour by its RGB",
         Color::named("Crayons", "Banana", Color::deviceRGB(1, 1, 0.4, 1)),
         PlistValue::dictionary({{"ColorSpace", str("NSCalibratedRGBColorSpace")},
                                 {"Red", str("1")},
                                 {"Green", str("1")},
                                 {"Blue", str("0.4")},
                                 {"Opacity", str("1")}}),
         "NSCalibratedRGBColorSpace",
         {1, 1, 0.4, 1}},
    };
    for (const Case& c : cases) {
        const PlistValue stored = colorToPropertyList(c.color.get());
        EXPECT_EQ(stored, c.stored) << c.name;
        expectComponents(colorFromPropertyList(stored).get(), c.readSpace, c.readComponents, c.name);
    }
    // A null colour becomes a null value, not an empty dictionary.
    EXPECT_TRUE(colorToPropertyList(nullptr).isNull());
}

TEST(VLDColorPlists, CompactFormOfEveryModel) {
    struct Case {
        const char* name;
        Ref<const Color> color;
        const char* text;
        const char* readSpace;
    };
    // Compact numbers are shorter than in the dictionary form: 0.123456 is written as 0.12346. The
    // named row resolves to a white, yet is written as "rgb 0 0 0 1" and not as "white 0 1",
    // because named colours go through RGB.
    const Case cases[] = {
        {"opaque orange", Color::calibratedRGB(1, 0.5, 0, 1), "rgb 1 0.5 0 1", "NSCalibratedRGBColorSpace"},
        {"device RGB", Color::deviceRGB(0.123456, 0, 0, 0.5), "rgb 0.12346 0 0 0.5",
         "NSCalibratedRGBColorSpace"},
        {"CMYK", Color::deviceCMYK(0, 0, 0, 1, 1), "cmyk 0 0 0 1 1", "NSDeviceCMYKColorSpace"},
        {"white", Color::calibratedWhite(0.5, 1), "white 0.5 1", "NSDeviceWhiteColorSpace"},
        {"named", Color::named("List", "Ink", Color::deviceWhite(0, 1)), "rgb 0 0 0 1",
         "NSCalibratedRGBColorSpace"},
    };
    for (const Case& c : cases) {
        const PlistValue stored = colorToCompactPropertyList(c.color.get());
        EXPECT_EQ(stored, str(c.text)) << c.name;
        Ref<const Color> read = colorFromPropertyList(stored);
        ASSERT_TRUE(read) << c.name;
        EXPECT_EQ(read->colorSpaceName(), c.readSpace) << c.name;
    }
    EXPECT_TRUE(colorToCompactPropertyList(nullptr).isNull());
}

TEST(VLDColorPlists, CompactParser) {
    struct Case {
        const char* text;
        const char* space; // null: no colour
        std::vector<double> components;
    };
    // Missing trailing numbers read as 0, so "rgb 1 0 0" is a fully transparent red and a bare
    // "rgb" is all zeros. Seven or eight numbers are refused, as is a word where a number belongs.
    // Model names are case-sensitive. One byte after the name may be something other than a space,
    // as in "rgb,0.5,0.5,0.5,1" or "white\xff", but a second stray byte makes the text unreadable.
    const Case cases[] = {
        {"rgb 1 0 0 1", "NSCalibratedRGBColorSpace", {1, 0, 0, 1}},
        {"rgb 1 0 0", "NSCalibratedRGBColorSpace", {1, 0, 0, 0}},
        {"white 0.5 1", "NSDeviceWhiteColorSpace", {0.5, 1}},
        {"cmyk 0 0 0 1 1", "NSDeviceCMYKColorSpace", {0, 0, 0, 1, 1}},
        {"rgb,0.5,0.5,0.5,1", "NSCalibratedRGBColorSpace", {0.5, 0.5, 0.5, 1}},
        {"rgb", "NSCalibratedRGBColorSpace", {0, 0, 0, 0}},
        {"rgb 1 2 3 4 5 6 7 8", nullptr, {}},
        {"rgb 1 2 3 4 5 6 7", nullptr, {}},
        {"hsb 0 1 1 1", nullptr, {}},
        {"RGB 1 0 0 1", nullptr, {}},
        {"rgb 1 0 x 1", nullptr, {}},
        {"", nullptr, {}},
        {"w", nullptr, {}},
        {"white\xff\xfe", nullptr, {}},
        {"white\xff", "NSDeviceWhiteColorSpace", {0, 0}},
    };
    for (const Case& c : cases) {
        Ref<const Color> color = colorFromCompactString(c.text);
        if (!c.space) {
            // Rows without a space expect no colour, and the loop moves on before
            // expectComponents, which would fail on a null colour.
            EXPECT_FALSE(color) << c.text;
            continue;
        }
        expectComponents(color.get(), c.space, c.components, c.text);
    }
}

TEST(VLDColorPlists, DictionaryReaderBadInputs) {
    struct Case {
        const char* name;
        PlistValue stored;
        bool reads;
    };
    // One usable component is enough for a colour, and plain numbers work in place of text. The
    // fake TIFF passes its length of 8 because of the zero byte inside it; without the length the
    // view would end after "II*" and the junk would never reach the image reader.
    const Case cases[] = {
        {"null", PlistValue(), false},
        {"array", PlistValue::array(), false},
        {"number", PlistValue::integer(1), false},
        {"empty dictionary", PlistValue::dictionary(), false},
        {"unknown space without code", PlistValue::dictionary({{"ColorSpace", str("NSLabColorSpace")}}),
         false},
        {"space not a string", PlistValue::dictionary({{"ColorSpace", PlistValue::integer(3)}}), false},
        {"image not data", PlistValue::dictionary({{"Image", str("tiff")}}), false},
        {"image data not an image",
         PlistValue::dictionary({{"Image", PlistValue::data(std::string_view("II*\0junk", 8))}}), false},
        {"only red, no opacity",
         PlistValue::dictionary({{"ColorSpace", str("NSCalibratedRGBColorSpace")}, {"Red", str("1")}}), true},
        {"number values",
         PlistValue::dictionary({{"ColorSpace", str("NSDeviceWhiteColorSpace")},
                                 {"White", PlistValue::real(0.5)},
                                 {"Opacity", PlistValue::integer(1)}}),
         true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<bool>(colorFromPropertyList(c.stored)), c.reads) << c.name;

    // A stored colour without opacity is fully transparent.
    Ref<const Color> red = colorFromPropertyList(cases[8].stored);
    // cases[8] is the "only red, no opacity" row. A row inserted above it would make this lookup
    // read a different entry, so the index has to move with the table.
    EXPECT_EQ(red->redComponent(), 1);
    EXPECT_EQ(red->alphaComponent(), 0);
}

TEST(VLDColorPlists, PatternColoursStoreTheirTileAsTIFF) {
    Ref<Image> image = tileImage();
    Ref<const Color> pattern = Color::patternWithImage(image);
    for (const PlistValue& stored :
         {colorToPropertyList(pattern.get()), colorToCompactPropertyList(pattern.get())}) {
        ASSERT_TRUE(stored.isDictionary());
        // The image is the sole key: no colour space is stored beside it, so the reader has to
        // recognise a pattern by "Image" alone.
        EXPECT_EQ(stored.count(), 1u);
        const PlistData* tiff = stored["Image"].asData();
        ASSERT_TRUE(tiff);
        // These are the little-endian and big-endian TIFF signatures, and either byte order is
        // accepted. Both contain a zero byte, which memcmp compares and a string comparison would
        // stop at.
        EXPECT_EQ(std::memcmp(tiff->data(), "II*\0", 4) == 0 || std::memcmp(tiff->data(), "MM\0*", 4) == 0,
                  true);

        Ref<const Color> read = colorFromPropertyList(stored);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->colorSpaceName(), platform::kPatternColorSpace);
        const auto& reps = read->patternImage()->representations();
        ASSERT_EQ(reps.size(), 1u);
        EXPECT_EQ(reps[0]->pixelsWide(), 2);
        EXPECT_EQ(reps[0]->pixelsHigh(), 2);
        // All 16 bytes must match, so the tile has to survive the trip without loss.
        EXPECT_EQ(std::memcmp(reps[0]->bitmapData(), image->representations()[0]->bitmapData(), 16), 0);
    }
    // Other keys beside the image do not stop it reading as a pattern.
    PlistValue withExtras = colorToPropertyList(pattern.get());
    withExtras.set("Red", str("1"));
    EXPECT_EQ(colorFromPropertyList(withExtras)->colorSpaceName(), platform::kPatternColorSpace);
}

TEST(VLDColorPlists, ColoursNoModelReachesGoThroughTheArchiveStream) {
    // A named colour that resolves to nothing has no row; it is archived whole and read back.
    Ref<const Color> unresolved = Color::named("List", "Lost", nullptr);
    // Both writers must fall back to the same kind of dictionary, since the compact text has no
    // way to express this colour. The catalogue and colour name survive here, unlike for a named
    // colour that resolves to RGB.
    for (const PlistValue& stored :
         {colorToPropertyList(unresolved.get()), colorToCompactPropertyList(unresolved.get())}) {
        EXPECT_EQ(stored["ColorSpace"].stringValue(), platform::kNamedColorSpace);
        ASSERT_TRUE(stored["Code"].asData());
        Ref<const Color> read = colorFromPropertyList(stored);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->colorSpaceName(), platform::kNamedColorSpace);
        EXPECT_EQ(read->catalogName(), "List");
        EXPECT_EQ(read->colorName(), "Lost");
    }

    // Blobs our stream cannot decode, or that hold something other than a colour, read as no colour.
    PlistData path;
    // This archive is valid but holds a string, so decoding succeeds and the reader must still
    // reject the result for not being a colour.
    ASSERT_TRUE(platform::archivedDataWithValue(PlistValue::string("not a colour"), &path, nullptr));
    PlistData truncated;
    ASSERT_TRUE(platform::archivedDataWithObject(unresolved.get(), &truncated, nullptr));
    // Cutting three bytes off a good archive leaves a plausible start, so the failure comes from
    // the missing end.
    truncated.resize(truncated.size() - 3);
    struct Case {
        const char* name;
        PlistValue code;
    };
    const Case cases[] = {
        {"another program's archive", PlistValue::data(std::string_view("\x04\x0bstreamtyped\x81\xe8\x03"))},
        {"empty", PlistValue::data(PlistData())},
        {"truncated", PlistValue::data(truncated)},
        {"a value, not a colour", PlistValue::data(path)},
        {"not data", str("VLAR")},
    };
    for (const Case& c : cases) {
        // The wrapper dictionary stays the same in each row and names a space that has no
        // components of its own. The outcome therefore depends on the "Code" entry alone.
        const PlistValue stored =
            PlistValue::dictionary({{"ColorSpace", str("NSNamedColorSpace")}, {"Code", c.code}});
        EXPECT_FALSE(colorFromPropertyList(stored)) << c.name;
    }
}

TEST(VLDColorPlists, Copies) {
    struct Case {
        const char* name;
        Ref<const Color> color;
        const char* space;
    };
    // A copy changes spaces just as a stored colour does when read back, except that the named
    // colour stays named where storing would reduce it to RGB.
    const Case cases[] = {
        {"device RGB", Color::deviceRGB(0.1, 0.2, 0.3, 0.4), "NSCalibratedRGBColorSpace"},
        {"calibrated white", Color::calibratedWhite(0.3, 0.6), "NSDeviceWhiteColorSpace"},
        {"CMYK", Color::deviceCMYK(0.1, 0.2, 0.3, 0.4, 0.5), "NSDeviceCMYKColorSpace"},
        {"named", Color::named("L", "N", Color::black()), "NSNamedColorSpace"},
    };
    for (const Case& c : cases) {
        Ref<const Color> copy = copyOfColor(c.color.get());
        ASSERT_TRUE(copy) << c.name;
        EXPECT_EQ(copy->colorSpaceName(), c.space) << c.name;
        EXPECT_EQ(copy->alphaComponent(), c.color->alphaComponent()) << c.name;
    }
    EXPECT_FALSE(copyOfColor(nullptr));
    // The two copy functions differ on null: copyOfColor returns null, while this one supplies an
    // opaque middle gray, held as calibrated RGB and not as a white.
    Ref<const Color> gray = copyOfColorOrGray(nullptr);
    expectComponents(gray.get(), "NSCalibratedRGBColorSpace", {0.5, 0.5, 0.5, 1}, "gray");
}
