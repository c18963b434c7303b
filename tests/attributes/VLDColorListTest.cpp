/*
 * Checks a named colour list end to end: how colours get their key names, when two colours count
 * as the same, what survives a property list, and how a bitmap is cut down to a limited colour
 * table. Expected values are mostly key lists, so order of insertion is checked along with
 * content. Bitmaps are built pixel by pixel in memory, and colours are read back as plain
 * component vectors. Tests that read or write stored lists keep a ColorFolderScope alive for their
 * whole body, and it has to exist before the first list is saved or asked for.
 */
#include "attributes/VLDColorList.h"

#include "ColorFolderScope.h"

#include "attributes/VLDColorListExt.h"

#include "platform/BitmapImageRep.h"
#include "platform/Color.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using platform::BitmapImageRep;
using platform::Color;
using platform::Ref;

namespace {

// An 8-bit RGB bitmap whose pixel i has the colour colorAt(i).
template <typename ColorAt>
Ref<BitmapImageRep> rgbBitmap(int wide, int high, ColorAt colorAt, int samples = 3) {
    Ref<BitmapImageRep> bitmap = BitmapImageRep::create(wide, high, 8, samples, samples == 4, false,
                                                        platform::kCalibratedRGBColorSpace, 0, false);
    // Pixels are numbered row by row: with wide = 40, i = 41 lands in column 1 of row 1.
    for (int i = 0; i < wide * high; ++i) {
        const RGBPixel p = colorAt(i);
        // The fourth value is an opaque alpha, which has a place only in a four-sample bitmap.
        const unsigned samplesOf[4] = {p.red, p.green, p.blue, 255};
        bitmap->setPixel(samplesOf, i % wide, i / wide);
    }
    return bitmap;
}

// A missing key gives an empty vector, so a comparison fails with a readable message instead of
// dereferencing a null colour.
std::vector<double> rgbOf(const platform::ColorList& list, const std::string& key) {
    const Ref<const Color> color = list.colorWithKey(key);
    return color ? std::vector<double>{color->redComponent(), color->greenComponent(), color->blueComponent()}
                 : std::vector<double>{};
}

TEST(VLDColorList, NamesColoursByTheirBytes) {
    struct Case {
        Ref<const Color> color;
        std::optional<std::string> name;
    };
    // Components are cut down to bytes, not rounded: 0.5 * 255 = 127.5 gives 7F and 0.999 * 255 =
    // 254.7 gives FE. An alpha byte is appended only for colours that are not fully opaque, so
    // "CMYK_000000FF" ends in the black component, not in an alpha. A grey from the white colour
    // space has no name at all.
    const Case cases[] = {
        {Color::calibratedRGB(1, 0, 0), "RGB_FF0000"},
        {Color::deviceRGB(1, 0, 0, 0.5), "RGB_FF00007F"},
        {Color::calibratedRGB(0, 1, 0.5, 0.999), "RGB_00FF7FFE"},
        {Color::deviceCMYK(1, 0, 0.5, 0.25, 0.5), "CMYK_FF007F3F7F"},
        {Color::deviceCMYK(0, 0, 0, 1), "CMYK_000000FF"},
        {Color::calibratedWhite(0.5), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VLDColorList::colorNameWithColor(*c.color), c.name) << (c.name ? *c.name : "no name");
    // Pixel records already hold bytes, so 128 appears as 80 without scaling; the record's count
    // of 1 leaves no trace in the name.
    EXPECT_EQ(VLDColorList::colorNameWithPixelInfo({{0, 255, 128}, 1}), "AU_00FF80");
}

TEST(VLDColorList, AddsAndDropsWithoutNearDuplicates) {
    VLDColorList list;
    list.addColor(Color::calibratedRGB(0.5, 0.5, 0.5));
    list.addColor(Color::calibratedRGB(0.507, 0.493, 0.507)); // 0.007 off in every component: the same
    EXPECT_EQ(list.count(), 1u);
    list.addColor(Color::calibratedRGB(0.508, 0.5, 0.5)); // 0.008 off in one: another colour
    list.addColor(Color::deviceRGB(0.5, 0.5, 0.5));       // another space never matches
    list.addColor(Color::deviceCMYK(0, 0, 0, 0.5));
    list.addColor(Color::deviceCMYK(0, 0, 0.003, 0.5));
    // A near duplicate is dropped silently, but a different colour whose name is taken gets a
    // numbered suffix: the device grey also spells 7F7F7F and becomes "RGB_7F7F7F_01". The second
    // CMYK colour is only 0.003 off and adds nothing.
    EXPECT_EQ(list.allKeys(),
              (std::vector<std::string>{"RGB_7F7F7F", "RGB_817F7F", "RGB_7F7F7F_01", "CMYK_0000007F"}));

    // Dropping takes the first near match only.
    list.addColor(Color::calibratedRGB(0.5, 0.5, 0.5), true);
    // The extra argument above forced in a duplicate, stored last as "RGB_7F7F7F_02". Three
    // entries are now near 0.503, among them "RGB_817F7F" at 0.005, so list order decides and the
    // oldest grey goes.
    list.dropColor(*Color::calibratedRGB(0.503, 0.5, 0.5));
    EXPECT_EQ(list.allKeys(),
              (std::vector<std::string>{"RGB_817F7F", "RGB_7F7F7F_01", "CMYK_0000007F", "RGB_7F7F7F_02"}));
    // No entry is in the white colour space, so this drop finds nothing and leaves the list as it
    // was.
    list.dropColor(*Color::calibratedWhite(0.5));
    EXPECT_EQ(list.count(), 4u);
}

TEST(VLDColorList, PropertyListKeepsNameAndColours) {
    VLDColorList list("system");
    list.setVLDColorListName("Mine");
    list.setColorForKey(Color::calibratedRGB(1, 0, 0), "A");
    list.setColorForKey(Color::deviceCMYK(0, 1, 0, 0), "B");
    // The name set later wins over the "system" given at construction.
    EXPECT_EQ(list.name(), "Mine");
    const platform::PlistValue stored = list.propertyListRepresentation();
    EXPECT_EQ(stored[VLDColorList::kColorListNameKey].stringValue(), "Mine");

    VLDColorList read;
    // This entry must vanish on loading, which replaces the contents instead of adding to them.
    read.setColorForKey(Color::black(), "old");
    platform::PlistValue withJunk = stored;
    // An integer is not a stored colour; loading has to pass over it and still take the valid
    // entries.
    withJunk.set("junk", platform::PlistValue::integer(3));
    read.loadPropertyListRepresentation(withJunk);
    EXPECT_EQ(read.name(), "Mine");
    EXPECT_EQ(read.allKeys(), (std::vector<std::string>{"A", "B"}));
    // Reading magenta back as 1 shows that the colour stayed CMYK through the property list.
    EXPECT_EQ(read.colorWithKey("B")->magentaComponent(), 1);

    // Without the name key the list answers the name it was made with.
    read.loadPropertyListRepresentation(platform::PlistValue::dictionary());
    EXPECT_EQ(read.name(), "");
    EXPECT_EQ(read.count(), 0u);
}

TEST(VLDColorList, NamedFromStoredList) {
    ColorFolderScope scope;
    platform::ColorList stored("Paints.vmdraw");
    stored.setColorForKey(Color::deviceRGB(0, 0, 1), "Blue");
    stored.setColorForKey(Color::calibratedRGB(1, 0, 0), "Red");
    // The lookup below depends on the stored file, so a failed save ends the test here.
    ASSERT_TRUE(saveColorListToUserFolder(stored));

    const Ref<VLDColorList> named = VLDColorList::withNameVLD("Paints.vmdraw");
    EXPECT_EQ(named->name(), "Paints.vmdraw");
    EXPECT_EQ(named->allKeys(), (std::vector<std::string>{"Blue", "Red"}));
    EXPECT_EQ(named->colorWithKey("Blue")->colorSpaceName(), platform::kDeviceRGBColorSpace);

    // An unknown name gives an empty list carrying that name, not null, so callers need the count
    // to tell the cases apart.
    const Ref<VLDColorList> missing = VLDColorList::withNameVLD("Nothing");
    EXPECT_EQ(missing->name(), "Nothing");
    EXPECT_EQ(missing->count(), 0u);
}

TEST(VLDColorList, BuiltInListsHoldTheirEntries) {
    ColorFolderScope scope;
    // Only a plain reference is held here; it stays valid because the built-in lists live for the
    // whole run.
    const VLDColorList& webSafe = *VLDColorList::webSafeColorList();
    const std::vector<std::string> webKeys = webSafe.allKeys();
    ASSERT_EQ(webKeys.size(), 216u);
    // The set removes repeats, so an equal size proves that no key occurs twice.
    EXPECT_EQ(std::set<std::string>(webKeys.begin(), webKeys.end()).size(), 216u);
    EXPECT_EQ(webKeys.front(), "WS_000000");
    EXPECT_EQ(webKeys[36], "WS_FFCC99");
    EXPECT_EQ(webKeys.back(), "WS_FF3300");
    // 33, 99 and CC are 51, 153 and 204 out of 255. The vectors are compared exactly, with no
    // tolerance.
    EXPECT_EQ(rgbOf(webSafe, "WS_3399CC"), (std::vector<double>{0.2, 0.6, 0.8}));
    EXPECT_EQ(webSafe.name(), "VMD_WebSafe");

    const VLDColorList& css = *VLDColorList::cssKeywordColorList();
    ASSERT_EQ(css.count(), 17u);
    EXPECT_EQ(css.allKeys().front(), "maroon");
    EXPECT_EQ(css.allKeys().back(), "orange");
    // Maroon is stored as 0.5, not as 128 / 255, and the exact comparison would catch the switch.
    EXPECT_EQ(rgbOf(css, "maroon"), (std::vector<double>{0.5, 0, 0}));
    EXPECT_EQ(rgbOf(css, "silver"), (std::vector<double>{0.8, 0.8, 0.8}));
    EXPECT_EQ(rgbOf(css, "orange"), (std::vector<double>{1, 165.0 / 255, 0}));

    const VLDColorList& hsb = *VLDColorList::velonmarHSBToolbarColorList();
    const std::vector<std::string> hsbKeys = hsb.allKeys();
    ASSERT_EQ(hsbKeys.size(), 256u);
    EXPECT_EQ(hsb.name(), "Velonmar");
    // Keys spell hue, saturation and brightness. The first sixteen entries are greys; after them
    // each hue fills sixteen places, with saturation changing fastest. Entry 17 lowers saturation
    // to C0, entry 20 returns it to FF and lowers brightness, and entry 255 = 15 * 16 + 3 * 4 + 3
    // has the last hue with both at 40.
    const std::pair<std::size_t, std::string> hsbOrder[] = {
        {0, "HSB_0000FF"},  {1, "HSB_000000"},  {15, "HSB_0000E0"}, {16, "HSB_10FFFF"},
        {17, "HSB_10C0FF"}, {20, "HSB_10FFC0"}, {32, "HSB_20FFFF"}, {255, "HSB_F04040"},
    };
    for (const auto& [index, key] : hsbOrder)
        EXPECT_EQ(hsbKeys[index], key) << "entry " << index;
    // Zero saturation at full brightness is white: the key holds HSB bytes while the colour
    // answers RGB components.
    EXPECT_EQ(rgbOf(hsb, "HSB_0000FF"), (std::vector<double>{1, 1, 1}));

    const VLDColorList& windows = *VLDColorList::windows16ColorList();
    ASSERT_EQ(windows.count(), 16u);
    EXPECT_EQ(windows.name(), "VMD_Windows16");
    EXPECT_EQ(windows.allKeys()[9], "Silver");
    EXPECT_EQ(rgbOf(windows, "Silver"), (std::vector<double>{0.8, 0.8, 0.8}));
    EXPECT_EQ(rgbOf(windows, "Gray"), (std::vector<double>{0.5, 0.5, 0.5}));

    // The lists are kept for the run and written to the user's folder on first use.
    EXPECT_EQ(VLDColorList::webSafeColorList().get(), &webSafe);
    const std::vector<std::string> files = scope.fileNames();
    for (const char* file : {"VMD_WebSafe.clr", "VMD_CSSKeyWord.clr", "Velonmar.clr"})
        EXPECT_NE(std::find(files.begin(), files.end(), file), files.end()) << file;

    EXPECT_EQ(VLDColorList::nameFromVLDColorList(1), "VMD_CSSKeyWord");
    // An unknown number gives no name, whereas an unknown name falls back to 0.
    EXPECT_EQ(VLDColorList::nameFromVLDColorList(2), std::nullopt);
    EXPECT_EQ(VLDColorList::colorListFromString("VMD_CSSKeyWord"), 1);
    EXPECT_EQ(VLDColorList::colorListFromString("Other"), 0);
}

TEST(VLDColorList, SampleSpacerGrowsWithTheImage) {
    // Each limit is paired with the value just above it, since 2048, 8192 and 65536 still belong
    // to the smaller spacer.
    const std::pair<std::int64_t, int> cases[] = {{2000, 1}, {2048, 1},  {2049, 2},  {8192, 2},
                                                  {8193, 4}, {10000, 4}, {65536, 4}, {65537, 8}};
    for (const auto& [pixels, spacer] : cases)
        EXPECT_EQ(VLDColorList::sampleSpacerWithImageSize(pixels), spacer) << pixels << " pixels";
}

TEST(VLDColorList, BitmapColourTableLimits) {
    // Black and white lead the table even when the picture has neither; 10, 200, 30 then follows
    // as 0AC81E.
    const Ref<BitmapImageRep> oneColour = rgbBitmap(40, 50, [](int) { return RGBPixel{10, 200, 30}; });
    EXPECT_EQ(VLDColorList::withBitmapImageRep(oneColour.get(), 16)->allKeys(),
              (std::vector<std::string>{"AU_000000", "AU_FFFFFF", "AU_0AC81E"}));
    const Ref<BitmapImageRep> black = rgbBitmap(
        10, 10,
        [](int) {
            return RGBPixel{0, 0, 0};
        },
        4);
    // Black pixels join the black entry already there, so the count stays at two.
    EXPECT_EQ(VLDColorList::withBitmapImageRep(black.get(), 16)->count(), 2u);

    const Ref<BitmapImageRep> many = rgbBitmap(16, 16, [](int i) {
        // Red rises as green falls, so all 256 pixels differ and a real reduction is needed.
        return RGBPixel{std::uint8_t(i), std::uint8_t(255 - i), 7};
    });
    // Zero and negative limits give an empty table; a limit of 1 keeps black and loses white.
    const std::pair<std::int64_t, std::vector<std::string>> limits[] = {
        {0, {}}, {-4, {}}, {1, {"AU_000000"}}, {2, {"AU_000000", "AU_FFFFFF"}}};
    for (const auto& [limit, keys] : limits)
        EXPECT_EQ(VLDColorList::withBitmapImageRep(many.get(), limit)->allKeys(), keys) << "limit " << limit;
    const Ref<VLDColorList> reduced = VLDColorList::withBitmapImageRep(many.get(), 40);
    EXPECT_EQ(reduced->count(), 40u);
    EXPECT_EQ(reduced->allKeys()[0], "AU_000000");
    EXPECT_EQ(reduced->colorWithKey("AU_000000")->colorSpaceName(), platform::kCalibratedRGBColorSpace);

    const Ref<BitmapImageRep> gray =
        BitmapImageRep::create(8, 8, 8, 1, false, false, platform::kCalibratedWhiteColorSpace);
    // A one-sample bitmap adds no colours of its own, leaving the two fixed entries.
    EXPECT_EQ(VLDColorList::withBitmapImageRep(gray.get(), 8)->allKeys(),
              (std::vector<std::string>{"AU_000000", "AU_FFFFFF"}));
    // A null bitmap also gives two entries, but under plain names without the AU prefix.
    EXPECT_EQ(VLDColorList::withBitmapImageRep(nullptr, 8)->allKeys(),
              (std::vector<std::string>{"Black", "White"}));
}

TEST(VLDColorList, MergePassJoinsNearestEarlierRecord) {
    // Clearing the lowest bit turns 101 into 100, so records 2, 3 and 5 become equal while the
    // others stay apart.
    const VLDColorList::PixelInfoTable start = {
        {{0, 0, 0}, 1},       {{255, 255, 255}, 1}, {{100, 100, 100}, 5},
        {{101, 100, 100}, 3}, {{200, 0, 0}, 2},     {{100, 101, 101}, 1},
    };
    struct Case {
        std::size_t finalSize;
        std::size_t count;
        std::vector<std::int64_t> counts;
    };
    // With one low bit ignored the last record joins record 3, its nearest earlier match, and record 3
    // joins record 2; each join adds one, not the joined record's count. A target reached ends the pass.
    const Case cases[] = {{3, 4, {1, 1, 6, 2}}, {5, 5, {1, 1, 5, 4, 2}}};
    for (const Case& c : cases) {
        // The pass changes the table in place, so each case works on a fresh copy.
        VLDColorList::PixelInfoTable table = start;
        EXPECT_EQ(VLDColorList::dropPixelInfo(table, 0, 1, 5, c.finalSize), c.count);
        std::vector<std::int64_t> counts;
        for (std::size_t i = 0; i < VLDColorList::tableCountWithPixelInfoTable(table); ++i)
            counts.push_back(table[i].count);
        EXPECT_EQ(counts, c.counts) << "target " << c.finalSize;
    }
    VLDColorList::PixelInfoTable table = start;
    EXPECT_EQ(VLDColorList::dropPixelInfo(table, 0, 1, 5, 6), 6u); // already small enough
    // Blue 171 prints as ab, so that component is written in hexadecimal.
    EXPECT_EQ(VLDColorList::dumpPixelInfo({{{1, 2, 171}, 4}}), "i: 0  r = 1 g = 2 b = ab cnt = 4\n");
}

} // namespace
