/*
 * Checks a fill pattern through its stored forms, its matching and hashing, its focus pixels, its
 * tile edits and the pixels it paints. The tests build patterns as a mutable twin that is filled
 * in and copied back to an immutable pattern, then compare tiles by their bytes and not by image
 * identity. Two things outlive a single call and shape the results: the stored form setting, held
 * in force by a scope object while lists are written and read, and a table of focus pixels looked
 * up by pattern. Painting goes to a small white canvas whose pixels are read back one by one.
 */
#include "attributes/VLDPattern.h"

#include "attributes/VLDFlipSpec.h"
#include "attributes/VLDImageTiles.h"
#include "foundation/ReverseCompatibleSetting.h"
#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDColorModification.h"

#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"

#include "attributes/BitmapFixtures.h"
#include "attributes/StoredFormScope.h"

#include <gtest/gtest.h>

using platform::BitmapImageRep;
using platform::Color;
using platform::Image;
using platform::PlistValue;
using platform::Ref;

namespace {

// A 4 × 4 RGB tile: red in its top-left quarter, blue elsewhere.
Ref<Image> quarterTile() {
    // Samples run row by row, three to a pixel, so sample c of pixel (x, y) is at (4y + x) × 3 +
    // c. Index 1 is the green of the top-left pixel, and 3 × 3 + 2 = 11 is the blue of pixel (3,
    // 0). The recolouring test depends on both places.
    PixelBytes bytes;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool red = x < 2 && y < 2;
            bytes.insert(bytes.end(), {static_cast<std::uint8_t>(red ? 255 : 0), 0,
                                       static_cast<std::uint8_t>(red ? 0 : 255)});
        }
    // The trailing 2 pads the rows, so a row of the bitmap is longer than its 12 sample bytes.
    // Code that steps through the tile as if rows were packed would go astray from the second row
    // on.
    return rgbImage(4, 4, bytes, 2);
}

// Setters belong to the mutable twin, so a pattern is made by copying the shared default, changing
// the copy and turning it back into an immutable pattern. What is not passed here, such as the
// colour list and name, stays as in the default.
Ref<const VLDPattern> patternWith(Ref<Image> tile, bool fill = true, std::uint64_t xPhase = 0,
                                  std::uint64_t yPhase = 0, bool overlay = false) {
    const Ref<VLDMutablePattern> twin = VLDMutablePattern::withPattern(*VLDPattern::sharedDefaultDefault());
    twin->setImagePattern(std::move(tile));
    twin->setPatternFill(fill);
    twin->setPatternOverlay(overlay);
    twin->setXPhaseStart(xPhase);
    twin->setYPhaseStart(yPhase);
    return VLDPattern::withPattern(*twin);
}

// The list comes in by value and only that copy is changed. The round trip below builds several
// variants from one list and still uses the original's count, so the argument must stay as it was.
PlistValue withoutKey(PlistValue list, std::string_view key) {
    list.mutableDictionary()->remove(key);
    return list;
}

// Replaces the value when the key is already there and adds it otherwise. Both uses occur below: a
// second image archive over the first, and a key the pattern does not write itself.
PlistValue withKey(PlistValue list, std::string_view key, PlistValue value) {
    list.set(std::string(key), std::move(value));
    return list;
}

// What fillPatternWithPath painted into a white 40 × 40 bitmap.
Ref<BitmapImageRep> painted(const VLDPattern& pattern, const platform::BezierPath& path,
                            const VLDColorModification& modification = VLDColorModification::noColorMod()) {
    const Ref<BitmapImageRep> canvas = BitmapImageRep::create(40, 40, 8, 4, true, false, kCalibratedRGB);
    const Ref<platform::GraphicsContext> context =
        platform::GraphicsContext::contextWithBitmapImageRep(canvas);
    // The white ground makes untouched pixels recognisable and gives translucent fills a known
    // colour to blend with.
    context->fillRect(platform::makeRect(0, 0, 40, 40), *Color::white());
    pattern.fillPatternWithPath(*context, &path, modification);
    // Flushed before the bitmap is returned, because callers read its pixels straight away.
    context->flushGraphics();
    return canvas;
}

// "red", "blue", "white", "grey" or the samples of pixel (x, y).
std::string colourAt(const BitmapImageRep& bitmap, int x, int y) {
    unsigned s[4] = {};
    bitmap.getPixel(x, y, s);
    if (s[0] == 255 && s[1] == 0 && s[2] == 0)
        return "red";
    if (s[0] == 0 && s[1] == 0 && s[2] == 255)
        return "blue";
    if (s[0] == 255 && s[1] == 255 && s[2] == 255)
        return "white";
    // Other colours come back as their first three samples, for example "255,128,128". Alpha takes
    // no part in any of the answers.
    return std::to_string(s[0]) + "," + std::to_string(s[1]) + "," + std::to_string(s[2]);
}

} // namespace

// Writes a pattern under each form, reads it back from the whole list and from lists with one
// image key removed, and expects the same pattern each time. The tiles differ in colour space,
// alpha and shape, so that no single encoding carries the whole table.
TEST(VLDPattern, RoundTripsThroughBothStoredForms) {
    struct Case {
        const char* name;
        std::int32_t setting;
        Ref<Image> tile;
        bool archived;
    };
    const Case cases[] = {
        {"full form, RGB tile as TIFF", kReverseCompatibleDefault, quarterTile(), true},
        {"compact form, RGB tile as TIFF", kReverseCompatibleMobileFriendly, quarterTile(), false},
        {"full form, RGBA tile as PNG", kReverseCompatibleDefault,
         imageOf(2, 1, 4, true, kCalibratedRGB, {1, 2, 3, 40, 5, 6, 7, 255}), true},
        {"compact form, CMYK tile", 2,
         imageOf(1, 2, 4, false, platform::kDeviceCMYKColorSpace, {1, 2, 3, 4, 5, 6, 7, 8}), false},
    };
    for (const Case& c : cases) {
        // One scope covers both writing and reading of a row, since the setting decides which
        // image keys are written. It ends with the loop pass, before the next row sets its own.
        StoredFormScope form(c.setting);
        // Phases 3 and 1 and the overlay differ from what an empty list reads as, so a value lost
        // on the way cannot pass unnoticed. A phase of 0 would not be written at all.
        const Ref<VLDMutablePattern> twin =
            VLDMutablePattern::withPattern(*patternWith(c.tile, true, 3, 1, true));
        twin->setPatternColorList("Bricks");
        twin->setPatternColorName("Red_Bricks");
        const Ref<const VLDPattern> pattern = VLDPattern::withPattern(*twin);
        const PlistValue list = pattern->immutablePropertyList();
        EXPECT_TRUE(!list["PNG_ImagePattern"].isNull()) << c.name;
        EXPECT_EQ(!list["ImagePattern"].isNull(), c.archived) << c.name;
        EXPECT_EQ(list["XPhaseStart"].stringValue(), "3") << c.name;
        EXPECT_EQ(list["PatternDisplay"]["PatternColorName"].stringValue(), "Red_Bricks") << c.name;

        // Each image key alone carries the tile.
        for (const PlistValue& stored :
             {list, withoutKey(list, "ImagePattern"), withoutKey(list, "PNG_ImagePattern")}) {
            // The compact form writes no ImagePattern, so taking PNG_ImagePattern away leaves no
            // image key and the default tile would be read. That variant is one entry shorter and
            // is skipped. Removing the absent ImagePattern changes nothing, so the count stays
            // equal and the list is simply read again.
            if (stored.count() == list.count() - 1 && !c.archived)
                continue;
            const Ref<const VLDPattern> back = VLDPattern::withImmutablePropertyList(stored);
            ASSERT_TRUE(back->imagePattern()) << c.name;
            EXPECT_TRUE(imagesHaveEqualPixels(*back->imagePattern(), *c.tile)) << c.name;
            EXPECT_EQ(back->imageSizePattern(), c.tile->size()) << c.name;
            EXPECT_TRUE(back->patternFill() && back->patternOverlay()) << c.name;
            EXPECT_EQ(back->xPhaseStart(), 3u) << c.name;
            EXPECT_EQ(back->yPhaseStart(), 1u) << c.name;
            EXPECT_EQ(back->patternColorList(), "Bricks") << c.name;
            EXPECT_EQ(back->patternColorName(), "Red_Bricks") << c.name;
            EXPECT_TRUE(back->targetMatches(*pattern)) << c.name;
        }
    }
}

TEST(VLDPattern, StoredValuesAndTheirAbsence) {
    StoredFormScope form(kReverseCompatibleDefault);
    const PlistValue plain = VLDPattern::sharedDefaultDefault()->immutablePropertyList();
    EXPECT_TRUE(plain["XPhaseStart"].isNull()) << "phases of 0 are not written";
    EXPECT_EQ(plain["PatternDisplay"], PlistValue::dictionary());
    EXPECT_EQ(plain["PatternFill"].stringValue(), "NO");

    const Ref<const VLDPattern> bare = VLDPattern::withImmutablePropertyList(PlistValue::dictionary());
    EXPECT_EQ(bare->xPhaseStart(), 0u);
    EXPECT_FALSE(bare->patternColorList());
    ASSERT_TRUE(bare->imagePattern());
    EXPECT_TRUE(imagesHaveEqualPixels(*bare->imagePattern(), *VLDPattern::defaultPatternImage()))
        << "without image keys the tile is the default one";
    // A phase is unsigned, and a stored negative number must read as 0. Converted blindly, -4
    // would become a huge phase.
    EXPECT_EQ(VLDPattern::withImmutablePropertyList(
                  PlistValue::dictionary({{"XPhaseStart", PlistValue::string("-4")}}))
                  ->xPhaseStart(),
              0u);

    // With both keys the archived tile wins; an archive that cannot be read gives way to the encoded tile.
    const PlistValue red = patternWith(rgbImage(1, 1, {255, 0, 0}))->immutablePropertyList();
    const PlistValue blue = patternWith(rgbImage(1, 1, {0, 0, 255}))->immutablePropertyList();
    // The list holds a red tile in the archive and a blue one as encoded data, so the colour read
    // back tells which key was used.
    const PlistValue both = withKey(blue, "ImagePattern", red["ImagePattern"]);
    EXPECT_EQ(imageBytes(*VLDPattern::withImmutablePropertyList(both)->imagePattern()),
              (PixelBytes{255, 0, 0}));
    // These bytes are only the opening letters of a binary property list with nothing after them,
    // so the key is present but gives no tile.
    const PlistValue foreign =
        withKey(blue, "ImagePattern", PlistValue::data(PixelBytes{'b', 'p', 'l', 'i', 's', 't'}));
    EXPECT_EQ(imageBytes(*VLDPattern::withImmutablePropertyList(foreign)->imagePattern()),
              (PixelBytes{0, 0, 255}));

    // Image data that cannot be read leaves the pattern without a tile: it hashes as a tile of no size,
    // fills light grey, and stays without a tile when written and read again.
    const PlistValue broken =
        withKey(withoutKey(blue, "ImagePattern"), "PNG_ImagePattern", PlistValue::data(PixelBytes{1, 2, 3}));
    const Ref<const VLDPattern> tileless = VLDPattern::withImmutablePropertyList(broken);
    EXPECT_FALSE(tileless->imagePattern());
    // The fill switch has its own key and survives the loss of the tile. A pattern can therefore
    // be on and have no tile, and drawing must cope with that.
    EXPECT_TRUE(tileless->patternFill());
    const PlistValue rewritten = tileless->propertyListRepresentation();
    EXPECT_TRUE(rewritten["ImagePattern"].isNull());
    // A list without image keys reads as the default tile, as shown above. A pattern without a
    // tile must therefore leave a trace in its written form, or one save and load would give it
    // the default tile.
    EXPECT_FALSE(VLDPattern::withImmutablePropertyList(rewritten)->imagePattern());
    EXPECT_EQ(tileless->hashIndex(), 0u);
    const Ref<BitmapImageRep> grey =
        painted(*tileless, *platform::BezierPath::pathWithRect(platform::makeRect(0, 0, 8, 8)));
    const Ref<const Color> lightGray = Color::lightGray();
    unsigned s[4] = {};
    grey->getPixel(4, 4, s);
    double rgba[4];
    ASSERT_TRUE(lightGray->getRGBA(rgba));
    // One step of tolerance allows for the rounding of the gray component to a byte.
    EXPECT_NEAR(s[0], rgba[0] * 255, 1);

    PlistValue nullList = PlistValue::dictionary();
    // The null form holds the two switches, both off, and no tile, phase or display entry.
    VLDPattern::fillNullPatternPropertyList(nullList.mutableDictionary());
    EXPECT_EQ(nullList, PlistValue::dictionary({{"PatternFill", PlistValue::string("NO")},
                                                {"PatternOverlay", PlistValue::string("NO")}}));
}

// Reads a compact list under different settings and looks at which list the pattern then hands
// out. The key "Extra" is not one the pattern writes, so it survives only if the list that was
// read is kept as it is.
TEST(VLDPattern, TheCacheFollowsTheStoredForm) {
    PlistValue compact;
    {
        // The inner block ends this scope before the loop below puts its own settings in force,
        // while the list written under it lives on.
        StoredFormScope form(kReverseCompatibleMobileFriendly);
        compact = withKey(patternWith(quarterTile())->propertyListRepresentation(), "Extra",
                          PlistValue::string("x"));
    }
    ASSERT_TRUE(compact["ImagePattern"].isNull());
    struct Case {
        std::int32_t setting;
        bool keepsTheList;
        bool archives;
    };
    // Under the first setting the list is written anew in compact form, which drops "Extra".
    // Setting 2 keeps the list as read. Setting 0 writes a new list that has the archived tile as
    // well.
    const Case cases[] = {
        {kReverseCompatibleMobileFriendly, false, false}, {2, true, false}, {0, false, true}};
    for (const Case& c : cases) {
        StoredFormScope form(c.setting);
        const Ref<const VLDPattern> read = VLDPattern::withImmutablePropertyList(compact);
        // Asked twice, because the first request may build the list and the second may get it from
        // the cache. Both must look the same.
        for (int request = 0; request < 2; ++request) {
            const PlistValue cached = read->immutablePropertyList();
            EXPECT_EQ(!cached["Extra"].isNull(), c.keepsTheList) << c.setting;
            EXPECT_EQ(!cached["ImagePattern"].isNull(), c.archives) << c.setting;
        }
    }
}

TEST(VLDPattern, MatchingAndHashing) {
    const Ref<const VLDPattern> offRed = patternWith(rgbImage(1, 1, {255, 0, 0}), false);
    const Ref<const VLDPattern> offBlue = patternWith(rgbImage(1, 1, {0, 0, 255}), false, 5);
    EXPECT_TRUE(offRed->targetMatches(*offBlue)) << "patterns that are off match whatever they hold";
    VLDArchiveStore store;
    // Patterns that are off are also stored alike: the red and blue tiles and the phase of 5 must
    // leave no difference, or equal patterns would be written as different ones.
    EXPECT_EQ(offRed->propertyListRepresentationWithArchiveStore(&store),
              offBlue->propertyListRepresentationWithArchiveStore(&store));

    const Ref<const VLDPattern> on = patternWith(quarterTile());
    struct Case {
        const char* name;
        Ref<const VLDPattern> other;
        bool matches;
    };
    // Each row differs from the pattern above in one property at most. The first row has the same
    // pixels in a separate image, so comparing image pointers would fail it.
    const Case cases[] = {
        {"equal pixels in another image", patternWith(quarterTile()), true},
        {"off", patternWith(quarterTile(), false), false},
        {"another phase", patternWith(quarterTile(), true, 1), false},
        {"overlay", patternWith(quarterTile(), true, 0, 0, true), false},
        {"another tile", patternWith(rgbImage(1, 1, {0, 0, 0})), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(on->targetMatches(*c.other), c.matches) << c.name;
    EXPECT_FALSE(VLDMutablePattern::withPattern(*on)->targetMatches(*on)) << "a twin matches only twins";

    // Pixel size and size in points are set apart from each other, because the hash looks at both.
    const auto tileOf = [](int wide, int high, platform::Size points) {
        Ref<Image> image = rgbImage(wide, high, PixelBytes(static_cast<std::size_t>(wide * high * 3), 0));
        image->setSize(points);
        return image;
    };
    struct Hash {
        const char* name;
        Ref<const VLDPattern> pattern;
        unsigned bin;
    };
    // An 8 × 8 pixel tile measured as 9 × 8 points counts as wider than high, so the shape is
    // judged in points. The same tile does not gain the 2 of the 9-pixel row, so width is judged
    // in pixels. Those two make 3, and the last row adds 12 more to reach 15.
    const Hash hashes[] = {
        {"8-pixel square", patternWith(tileOf(8, 8, {8, 8})), 0},
        {"wider than high", patternWith(tileOf(8, 8, {9, 8})), 1},
        {"9 pixels wide", patternWith(tileOf(9, 9, {9, 9})), 2},
        {"32 × 16 points, 32 pixels wide, overlay", patternWith(tileOf(32, 16, {32, 16}), true, 0, 0, true),
         15},
    };
    for (const Hash& h : hashes)
        EXPECT_EQ(h.pattern->hashIndex(), h.bin) << h.name;
}

// The table maps a pattern to its focus pixel and holds 19 entries, of which the oldest gives way.
// Here the first pattern and 18 others fill it exactly.
TEST(VLDPattern, FocusPixelTable) {
    const Ref<const VLDPattern> first = patternWith(quarterTile());
    setFocusPixelForPattern(3, 2, first);
    std::vector<Ref<const VLDPattern>> others;
    for (int i = 0; i < 18; ++i) {
        others.push_back(patternWith(quarterTile()));
        setFocusPixelForPattern(i, 1, others.back());
    }
    // Neither value is a stored pixel, so a lookup that wrote nothing would show.
    std::uint64_t x = 9, y = 9;
    focusPixelForPattern(first.get(), &x, &y);
    EXPECT_EQ(x, 3u);
    // Entering it again changes its pixel where it stands, the oldest place; the next new pattern pushes it
    // out.
    setFocusPixelForPattern(1, 1, first);
    focusPixelForPattern(first.get(), &x, &y);
    EXPECT_EQ(x, 1u);
    // This twentieth pattern takes the place of the first one. A lookup for a pattern no longer in
    // the table writes (0, 0), so x falls from 1 to 0.
    setFocusPixelForPattern(0, 0, patternWith(quarterTile()));
    focusPixelForPattern(first.get(), &x, &y);
    EXPECT_EQ(x, 0u);
    EXPECT_EQ(y, 0u);
    focusPixelForPattern(others.front().get(), &x, &y);
    // The oldest of the 18 was entered at (0, 1). Its x is the same as for a missing pattern, so
    // only y shows that it is still there.
    EXPECT_EQ(y, 1u) << "the 19 newest are kept";
}

TEST(VLDPattern, FocusPixelColourIsReadAndWritten) {
    // RGB tile 3 × 2, rows padded; the focus pixel (2, 1) is (7, 8, 9).
    const Ref<const VLDPattern> rgb =
        patternWith(rgbImage(3, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 8, 9}, 4));
    setFocusPixelForPattern(2, 1, rgb);
    Ref<const Color> colour = rgb->focusPixelColor();
    ASSERT_TRUE(colour);
    EXPECT_DOUBLE_EQ(colour->blueComponent(), 9 / 255.0);
    // Columns of a tile 3 wide run from 0 to 2. The table accepts 3 all the same, and the check
    // against the tile is made when the colour is read.
    setFocusPixelForPattern(3, 0, rgb);
    EXPECT_FALSE(rgb->focusPixelColor()) << "a focus pixel outside the tile has no colour";

    // A gray tile has no focus colour, but the twin writes its pixel.
    const Ref<VLDMutablePattern> gray = VLDMutablePattern::withPattern(
        *patternWith(imageOf(2, 1, 1, false, platform::kCalibratedWhiteColorSpace, {0, 0})));
    EXPECT_FALSE(gray->focusPixelColor());
    setFocusPixelForPattern(1, 0, gray);
    // Without coordinates the pixel comes from the table, (1, 0) as entered above for this very
    // twin. The sample is 0.5 × 255 = 127.5, cut to 127.
    gray->setFocusPixelColor(*Color::calibratedWhite(0.5));
    EXPECT_EQ(imageBytes(*gray->imagePattern()), (PixelBytes{0, 127}));

    struct Case {
        const char* name;
        Ref<Image> tile;
        Ref<const Color> colour;
        std::uint64_t x, y;
        PixelBytes expected;
    };
    // Three rows share this image, and each expects the other pixel with its original bytes. An
    // edit that wrote into the shared tile would spoil the rows after it.
    const Ref<Image> rgba = imageOf(2, 1, 4, true, kCalibratedRGB, {1, 1, 1, 1, 2, 2, 2, 2}, 3);
    const Case cases[] = {
        {"RGBA takes the alpha",
         rgba,
         Color::calibratedRGB(1, 0, 0, 0.5),
         1,
         0,
         {1, 1, 1, 1, 255, 0, 0, 127}},
        {"a colour without an RGB form writes opaque black",
         rgba,
         Color::patternWithImage(quarterTile()),
         0,
         0,
         {0, 0, 0, 255, 2, 2, 2, 2}},
        {"CMYK with alpha",
         imageOf(1, 1, 5, true, platform::kDeviceCMYKColorSpace, {0, 0, 0, 0, 0}),
         Color::deviceCMYK(0, 1, 0, 0.5, 1),
         0,
         0,
         {0, 255, 0, 127, 255}},
        {"a pixel outside the tile writes nothing", rgba, Color::black(), 2, 0, {1, 1, 1, 1, 2, 2, 2, 2}},
    };
    // A tile drawn at 144 dots per inch keeps its size in points through an edit.
    const Ref<Image> fine = rgbImage(2, 2, PixelBytes(12, 0));
    // Two pixels to a point in each direction. The size is set on the representation and on the
    // image, so that both agree before the edits.
    fine->representations().front()->setSize({1, 1});
    fine->setSize({1, 1});
    const Ref<VLDMutablePattern> edited = VLDMutablePattern::withPattern(*patternWith(fine));
    edited->setFocusPixelColor(*Color::white(), 0, 0);
    EXPECT_EQ(edited->imageSizePattern(), (platform::Size{1, 1}));
    // Coordinates count pixels, not points: (1, 1) is the last of the 2 × 2 pixels, although the
    // tile measures one point.
    edited->changeAllColorsMatchingFocusPixelToColor(*Color::white(), 1, 1);
    EXPECT_EQ(edited->imageSizePattern(), (platform::Size{1, 1}));

    for (const Case& c : cases) {
        const Ref<VLDMutablePattern> twin = VLDMutablePattern::withPattern(*patternWith(c.tile));
        twin->setFocusPixelColor(*c.colour, c.x, c.y);
        // This holds for the last row too, where nothing is written. Other patterns may share the
        // old image, so an edit must give the twin its own.
        EXPECT_NE(twin->imagePattern().get(), c.tile.get()) << c.name << ": the tile is always a new copy";
        EXPECT_EQ(imageBytes(*twin->imagePattern()), c.expected) << c.name;
    }
}

TEST(VLDPattern, RecolouringEditsOfTheTwin) {
    const Ref<VLDMutablePattern> twin = VLDMutablePattern::withPattern(*patternWith(quarterTile()));
    // The change spreads from pixel (0, 0) to the pixels of its colour that touch it, here the
    // whole red quarter. The next edit takes its colour from pixel (3, 3) and changes matching
    // pixels wherever they lie.
    twin->changeAllColorsTouchingFocusPixelToColor(*Color::calibratedRGB(0, 1, 0), 0, 0);
    PixelBytes bytes = imageBytes(*twin->imagePattern());
    EXPECT_EQ(bytes[1], 255) << "the red quarter turned green";
    EXPECT_EQ(bytes[3 * 3 + 2], 255) << "blue stays";
    twin->changeAllColorsMatchingFocusPixelToColor(*Color::calibratedRGB(0, 0, 0), 3, 3);
    bytes = imageBytes(*twin->imagePattern());
    EXPECT_EQ(bytes[3 * 3 + 2], 0) << "every blue pixel turned black";
    EXPECT_EQ(bytes[1], 255);
}

TEST(VLDPattern, FillsPathsWithTilesClippedByTheWindingRule) {
    // A 24-point square at (4, 4) with an 8-point hole in its middle.
    const Ref<platform::BezierPath> path =
        platform::BezierPath::pathWithRect(platform::makeRect(4, 4, 24, 24));
    path->appendRect(platform::makeRect(12, 12, 8, 8));
    struct Probe {
        int x, y;
        const char* evenOdd;
        const char* nonZero;
    };
    // The tile repeats every 4 points and the square starts at 4, so the remainder by 4 gives the
    // place in the tile. (8, 9) gives (0, 1), which is red, and (18, 18) gives (2, 2), which is
    // blue. The hole covers 12 to 20: both rectangles run the same way round, so it winds twice
    // and stays white only under even-odd.
    const Probe probes[] = {
        {2, 2, "white", "white"}, {4, 4, "red", "red"},      {6, 4, "blue", "blue"},
        {4, 6, "blue", "blue"},   {8, 9, "red", "red"},      {27, 27, "blue", "blue"},
        {13, 13, "white", "red"}, {18, 18, "white", "blue"}, {29, 10, "white", "white"},
    };
    for (const platform::WindingRule rule :
         {platform::WindingRule::evenOdd, platform::WindingRule::nonZero}) {
        path->setWindingRule(rule);
        const Ref<BitmapImageRep> canvas = painted(*patternWith(quarterTile()), *path);
        for (const Probe& p : probes)
            EXPECT_EQ(colourAt(*canvas, p.x, p.y),
                      rule == platform::WindingRule::evenOdd ? p.evenOdd : p.nonZero)
                << p.x << "," << p.y;
    }

    // Phases shift the tiles left and up; one beyond a tile's size shifts as much as its remainder.
    path->setWindingRule(platform::WindingRule::evenOdd);
    // With phase 1, x = 4 shows tile column 1 (red), 5 shows column 2 (blue) and 7 shows column 4,
    // which is column 0 again (red). Phase 5 leaves the same remainder, 1.
    for (const std::uint64_t phase : {1u, 5u}) {
        const Ref<BitmapImageRep> shifted = painted(*patternWith(quarterTile(), true, phase, 0), *path);
        EXPECT_EQ(colourAt(*shifted, 4, 4), "red") << phase;
        EXPECT_EQ(colourAt(*shifted, 5, 4), "blue") << phase;
        EXPECT_EQ(colourAt(*shifted, 7, 4), "red") << phase;
    }

    // A colour modification fades the tile before it is tiled.
    const Ref<VLDColorModification> faded = platform::make<VLDColorModification>();
    faded->setOnColorMod(true);
    // With no tint only the opacity acts: half red over white gives 255 and twice 127.5, rounded
    // to 128.
    faded->setTintFractionColorMod(0);
    faded->setOpacityColorMod(0.5);
    EXPECT_EQ(colourAt(*painted(*patternWith(quarterTile()), *path, *faded), 4, 4), "255,128,128");
}

TEST(VLDPattern, TileOperations) {
    const Ref<const VLDPattern> pattern = patternWith(quarterTile(), true, 2, 0);
    const Ref<const VLDPattern> turned = pattern->flipWithFlipSpec(kFlipHorizontal);
    EXPECT_EQ(imageBytes(*turned->imagePattern())[0], 0) << "the red quarter moved right";
    // The phase is carried over unchanged, while the tile itself is mirrored.
    EXPECT_EQ(turned->xPhaseStart(), 2u);
    EXPECT_TRUE(turned->hasImmutablePropertyList());

    const Ref<const VLDPattern> cmyk = pattern->mapToColorSpace(platform::kDeviceCMYKColorSpace);
    EXPECT_EQ(cmyk->vldColorSpaceName(), "Device CMYK");
    EXPECT_EQ(pattern->vldColorSpaceName(), "RGB");
    // The colour is converted to the tile's colour space and not the other way round: an RGB
    // colour becomes CMYK here, and a gray one becomes RGB below.
    EXPECT_EQ(cmyk->copyColorMatchedToImageWithColor(*Color::calibratedRGB(1, 0, 0))->colorSpaceName(),
              platform::kDeviceCMYKColorSpace);
    EXPECT_EQ(pattern->copyColorMatchedToImageWithColor(*Color::calibratedWhite(0.5))->colorSpaceName(),
              kCalibratedRGB);

    EXPECT_EQ(VLDPattern::accessPatternTargetName(kPatternTargetImageFiles, false), "Image Files");
    EXPECT_FALSE(VLDPattern::accessPatternTargetName(1, false));
    EXPECT_EQ(VLDPattern::accessPatternTargetFromString("Image Files", false), kPatternTargetImageFiles);
    // A name that is not known falls back to the lists, whereas a number without a name gives no
    // name at all.
    EXPECT_EQ(VLDPattern::accessPatternTargetFromString("Elsewhere", false), kPatternTargetLists);
    EXPECT_EQ(VLDPattern::accessPatternTargetNameStrings().size(), 2u);
}
