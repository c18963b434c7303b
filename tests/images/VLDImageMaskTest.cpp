/*
 * Exercises row masks, whole-image masks, working bitmap copies and region growing on tiny
 * hand-drawn examples. Input images are drawn from text by bitmapFrom, and resulting masks are
 * turned back into text by picture, so a failed comparison shows the shapes themselves. The RGB
 * growth tests go through seededMask and then growUntilDone, which repeats growth calls until the
 * mask says it is done. The clock is passed in, so a test can decide where a growth call breaks
 * off.
 */
#include "images/VLDImageMask.h"
#include "attributes/VLDTiffOutput.h"
#include "images/VLDAlphaImgMask.h"
#include "images/VLDAlphaRegionGrowing.h"
#include "images/VLDBitmapWorkingCopies.h"

#include "platform/BitmapImageRep.h"
#include "platform/Clock.h"
#include "platform/Color.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using platform::BitmapImageRep;
using platform::PlistArray;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Range;
using platform::Ref;

namespace {

std::vector<Range> runsOf(const VLDImageRowMask& row) {
    return row.ranges();
}

std::string text(const std::vector<Range>& runs) {
    std::string out;
    for (const Range& r : runs)
        out += "[" + std::to_string(r.location) + "," + std::to_string(r.location + r.length) + ")";
    return out;
}

// The selected pixels of a mask as one text per row, '#' selected, for comparing whole masks.
std::vector<std::string> picture(const VLDImageMask& mask) {
    // Rows start as dots at the mask's full size, so a row that was not made and a row made but
    // empty look the same. The writes below have no bounds check: row indices must lie below
    // rowsHigh and runs must end within rowWidth.
    std::vector<std::string> rows(mask.rowsHigh(), std::string(mask.rowWidth(), '.'));
    for (const Ref<VLDImageRowMask>& row : mask.rowMasks())
        for (const Range& run : row->ranges())
            for (std::size_t x = run.location; x < run.location + run.length; ++x)
                rows[row->rowIndex()][x] = '#';
    return rows;
}

// An RGBA working bitmap drawn from text rows: '.' white, 'x' black.
Ref<BitmapImageRep> bitmapFrom(const std::vector<std::string>& rows) {
    const int high = static_cast<int>(rows.size());
    // The width comes from the first row, so there must be at least one row and no later row may
    // be shorter.
    const int wide = static_cast<int>(rows.front().size());
    const Ref<BitmapImageRep> bitmap =
        BitmapImageRep::create(wide, high, 8, 4, true, false, platform::kCalibratedRGBColorSpace, 0, false);
    for (int y = 0; y < high; ++y)
        for (int x = 0; x < wide; ++x) {
            // Black against white sums to 3 × 255 = 765 over the colour channels, far above the
            // tolerances of 2 and 3 used for growing.
            const unsigned v = rows[y][x] == 'x' ? 0 : 255;
            const unsigned samples[4] = {v, v, v, 255};
            bitmap->setPixel(samples, x, y);
        }
    return bitmap;
}

// The order matters: the seed is placed from the focus pixel, and the mean colour is worked out
// from the seeded mask, so both must be there before the match colour is loaded. The mask takes
// its height before its width.
Ref<VLDAlphaRGBImageMask> seededMask(const BitmapImageRep& bitmap, std::uint64_t across, std::uint64_t down) {
    const Ref<VLDAlphaRGBImageMask> mask = VLDAlphaRGBImageMask::maskWithHeight(
        static_cast<std::uint64_t>(bitmap.pixelsHigh()), static_cast<std::uint64_t>(bitmap.pixelsWide()));
    mask->setAcrossFocusPixel(across);
    mask->setDownFocusPixel(down);
    mask->seedImageMask();
    mask->loadMatchColorRGB(meanSeedColorRGB(bitmap, *mask));
    return mask;
}

// A clock that moves a second on every reading, so that every clock check of a growth call finds its
// time spent.
class TickingClock : public platform::Clock {
public:
    double now() const override { return reads++; }
    mutable double reads = 0;
};

// Grows until done, one call after another; answers the number of calls.
int growUntilDone(const BitmapImageRep& bitmap, VLDAlphaRGBImageMask& mask, std::uint64_t tolerance,
                  const platform::Clock& clock, VLDGrowthBudget budget = {}) {
    int calls = 0;
    do {
        growAlphaMaskRGB(bitmap, mask, tolerance, clock, budget);
        ++calls;
    } while (!mask.expandDone() && calls < 100000);
    return calls;
}

} // namespace

// Row masks and masks

TEST(VLDImageRowMask, SettingAndClearingPixelsKeepsRunsSortedAndApart) {
    struct Step {
        bool state;
        std::uint64_t index;
        std::string runs;
    };
    // Each step works on what the step before left, so the order of the table counts. Setting 6
    // between [5,6) and [7,8) closes the gap into [5,8), and clearing it splits the run again;
    // clearing a pixel at either end shortens the run.
    const Step steps[] = {
        {true, 5, "[5,6)"},
        {true, 7, "[5,6)[7,8)"},
        {true, 6, "[5,8)"},
        {true, 6, "[5,8)"},
        {false, 6, "[5,6)[7,8)"},
        {false, 5, "[7,8)"},
        {false, 7, ""},
        {true, 10, "[10,11)"},
        {true, 2, "[2,3)[10,11)"},
        {true, 11, "[2,3)[10,12)"},
        {true, 9, "[2,3)[9,12)"},
        {true, 12, "[2,3)[9,12)"}, // beyond the width
        {false, 9, "[2,3)[10,12)"},
        {false, 11, "[2,3)[10,11)"},
    };
    VLDImageRowMask row(12, 0);
    for (const Step& step : steps) {
        row.setMask(step.state, step.index);
        EXPECT_EQ(text(runsOf(row)), step.runs) << (step.state ? "set " : "clear ") << step.index;
        EXPECT_EQ(row.hasRanges(), !step.runs.empty()) << step.index;
    }
    EXPECT_TRUE(row.maskAtIndex(10));
    EXPECT_FALSE(row.maskAtIndex(11));
    // The span goes from the first set pixel to the last, gaps included: [2,3)[10,11) gives
    // location 2 and length 11 − 2 = 9.
    EXPECT_EQ(row.rangeOfSetIndices(), (Range{2, 9}));
}

TEST(VLDImageMask, RowsAreMadeOnDemandAndStayContiguous) {
    VLDImageMask mask(20, 8);
    for (std::uint64_t row : {12u, 14u})
        mask.imageRowMaskForRow(row, true)->setMask(true, 1);
    ASSERT_EQ(mask.rowMasks().size(), 3u);
    EXPECT_EQ(mask.imageRowMaskForRow(10), nullptr) << "not made without force";
    // Rows 12 and 14 brought row 13 with them. Row 10 lies before these, so 10 and 11 are put in
    // front and the five rows run from 10 to 14.
    VLDImageRowMask* ten = mask.imageRowMaskForRow(10, true);
    ASSERT_NE(ten, nullptr);
    EXPECT_EQ(ten->rowIndex(), 10u);
    ASSERT_EQ(mask.rowMasks().size(), 5u);
    for (std::size_t i = 0; i < mask.rowMasks().size(); ++i)
        EXPECT_EQ(mask.rowMasks()[i]->rowIndex(), 10 + i);
    EXPECT_EQ(mask.imageRowMaskForRow(20, true), nullptr);
    EXPECT_EQ(mask.imageRowMaskForRow(25, true), nullptr);
    EXPECT_EQ(mask.rowMasks().size(), 5u);

    VLDImageMask band(10, 8);
    // Forcing rows 3 and 7 fills in 4 to 6, which is why the calls below may use rows 4 and 6
    // without force or a null check.
    band.imageRowMaskForRow(3, true);
    band.imageRowMaskForRow(7, true);
    EXPECT_EQ(band.activeRowIndices().location, platform::kNotFound);
    band.imageRowMaskForRow(4)->setMask(true, 0);
    band.imageRowMaskForRow(6)->setMask(true, 0);
    // Rows with set pixels bound the active range: the empty rows 3 and 7 fall away, while the
    // empty row 5 between 4 and 6 stays inside, giving location 4 and length 3.
    EXPECT_EQ(band.activeRowIndices(), (Range{4, 3}));
}

TEST(VLDImageMask, UnionNeedsMasksOfOneSize) {
    VLDImageMask other(4, 8);
    other.imageRowMaskForRow(1, true)->setMask(true, 2);
    other.imageRowMaskForRow(2, true)->setMask(true, 5);
    VLDImageMask narrower(4, 7);
    // With 7 pixels a row against 8 nothing is copied, not even the pixels that would fit.
    narrower.setBitsWithMask(other, 1);
    EXPECT_TRUE(narrower.rowMasks().empty());

    VLDImageMask same(4, 8);
    same.imageRowMaskForRow(1, true)->setMask(true, 3);
    // The second argument is the value given to the pixels set in the other mask: 1 adds them, 0
    // takes them away. Pixel 3 of row 1 is not among them, so it survives the clearing below.
    same.setBitsWithMask(other, 1);
    EXPECT_EQ(picture(same), (std::vector<std::string>{"........", "..##....", ".....#..", "........"}));
    same.setBitsWithMask(other, 0);
    EXPECT_EQ(picture(same), (std::vector<std::string>{"........", "...#....", "........", "........"}));
}

TEST(VLDImageMask, StoredFormReadsBackAndBadRowsAreMadeSafe) {
    VLDImageMask mask(6, 9);
    mask.setIsCMYK(true);
    mask.imageRowMaskForRow(2, true)->setMask(true, 4);
    mask.imageRowMaskForRow(4, true)->setMask(true, 8);
    VLDImageMask read;
    read.loadPropertyListRepresentation(mask.propertyListRepresentation());
    EXPECT_TRUE(read.isCMYK());
    EXPECT_EQ(read.rowsHigh(), 6u);
    EXPECT_EQ(picture(read), picture(mask));

    // Stores numbers as strings, so negative and oversized values can be written. RowWidth is 9
    // whatever the mask's width; the expected pictures show that the mask's width decides.
    const auto row = [](std::string index, std::vector<std::pair<std::string, std::string>> runs) {
        PlistArray ranges;
        for (const auto& [location, length] : runs)
            ranges.push_back(PlistValue::dictionary(PlistDictionary{
                {"Location", PlistValue::string(location)}, {"Length", PlistValue::string(length)}}));
        return PlistValue::dictionary(PlistDictionary{{"RowIndex", PlistValue::string(index)},
                                                      {"RowWidth", PlistValue::string("9")},
                                                      {"Ranges", PlistValue::array(std::move(ranges))}});
    };
    struct Case {
        const char* what;
        PlistDictionary stored;
        std::vector<std::string> expected;
        bool cmyk;
    };
    // In the last case a width of 4 cuts the run at 3 of length 100 to [3,4), and [0,2) swallows
    // [1,2), giving "##.#". Row 7 is dropped at height 3. In row 0 the run at −1 is dropped whole,
    // not cut down to pixel 0.
    const Case cases[] = {
        {"no rows",
         {{"RowsHigh", PlistValue::string("2")}, {"RowWidth", PlistValue::string("3")}},
         {"...", "..."},
         false},
        {"IsCMYK in other letter case",
         {{"IsCMYK", PlistValue::string("Yes")},
          {"RowsHigh", PlistValue::string("1")},
          {"RowWidth", PlistValue::string("3")}},
         {"..."},
         false},
        {"runs past the width, unsorted, overlapping; a row beyond the height",
         {{"RowsHigh", PlistValue::string("3")},
          {"RowWidth", PlistValue::string("4")},
          {"RowMasks", PlistValue::array({row("2", {{"3", "100"}, {"0", "2"}, {"1", "1"}}),
                                          row("7", {{"0", "4"}}), row("0", {{"9", "1"}, {"-1", "2"}})})}},
         {"....", "....", "##.#"},
         false},
    };
    for (const Case& c : cases) {
        VLDImageMask loaded;
        loaded.loadPropertyListRepresentation(PlistValue::dictionary(c.stored));
        EXPECT_EQ(picture(loaded), c.expected) << c.what;
        EXPECT_EQ(loaded.isCMYK(), c.cmyk) << c.what;
        // Starting at 1 skips a mask without rows. Stored rows come as 2, 7, 0, but loaded ones
        // must ascend without gaps.
        for (std::size_t i = 1; i < loaded.rowMasks().size(); ++i)
            EXPECT_EQ(loaded.rowMasks()[i]->rowIndex(), loaded.rowMasks()[i - 1]->rowIndex() + 1) << c.what;
    }

    // Read for a bitmap, the bitmap's size wins over a huge stored one.
    VLDImageMask sized;
    // The size given is 2 rows of 3 pixels, so row 2147483646 falls away and the run at 2 is cut
    // to [2,3). With the stored size, picture would have to build rows of billions of characters.
    sized.loadPropertyListRepresentationForSize(
        PlistValue::dictionary(PlistDictionary{
            {"RowsHigh", PlistValue::string("2147483647")},
            {"RowWidth", PlistValue::string("2147483647")},
            {"RowMasks",
             PlistValue::array({row("2147483646", {{"0", "5"}}), row("1", {{"2", "2147483000"}})})}}),
        2, 3);
    EXPECT_EQ(picture(sized), (std::vector<std::string>{"...", "..#"}));
}

// Working copies

TEST(VLDBitmapWorkingCopies, EachSourceLayoutGivesItsWorkingLayout) {
    struct Case {
        const char* what;
        const char* space;
        int samples;
        bool alpha;
        int bytesPerRow;
        std::vector<unsigned> pixel;
        std::vector<unsigned> expected;
        bool cmyk;
    };
    const Case cases[] = {
        {"8-bit gray", "NSDeviceWhiteColorSpace", 1, false, 0, {77}, {77, 77, 77, 255}, false},
        {"24-bit RGB with padded rows",
         "NSDeviceRGBColorSpace",
         3,
         false,
         16,
         {1, 2, 3},
         {1, 2, 3, 255},
         false},
        {"32-bit RGBA", "NSDeviceRGBColorSpace", 4, true, 0, {9, 8, 7, 255}, {9, 8, 7, 255}, false},
        {"32-bit CMYK", "NSDeviceCMYKColorSpace", 4, false, 0, {10, 20, 30, 40}, {10, 20, 30, 40, 255}, true},
        {"40-bit CMYKA",
         "NSDeviceCMYKColorSpace",
         5,
         true,
         0,
         {10, 20, 30, 40, 50},
         {10, 20, 30, 40, 50},
         true},
    };
    for (const Case& c : cases) {
        // The padded case has 16 bytes a row where three 24-bit pixels fill 9, so a copy that
        // ignored the row length would begin row 1 inside the padding.
        const Ref<BitmapImageRep> source =
            BitmapImageRep::create(3, 2, 8, c.samples, c.alpha, false, c.space, c.bytesPerRow, false);
        ASSERT_TRUE(source) << c.what;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                source->setPixel(c.pixel.data(), x, y);
        // Starts at the opposite of the expected answer, so the check below passes only if the
        // call writes the flag.
        bool cmyk = !c.cmyk;
        const Ref<BitmapImageRep> copy = workingBitmapCopy(*source, &cmyk);
        ASSERT_TRUE(copy) << c.what;
        EXPECT_EQ(cmyk, c.cmyk) << c.what;
        const int bytes = static_cast<int>(c.expected.size());
        // A working copy has no padding: 3 pixels take 12 bytes as RGBA and 15 as CMYK with alpha.
        EXPECT_EQ(copy->bytesPerRow(), 3 * bytes) << c.what;
        EXPECT_TRUE(isWorkingBitmap(*copy, nullptr)) << c.what;
        for (int i = 0; i < bytes; ++i)
            EXPECT_EQ(copy->bitmapData()[copy->bytesPerRow() + 2 * bytes + i], c.expected[i])
                << c.what << " byte " << i;
    }
    const Ref<BitmapImageRep> gray16 =
        BitmapImageRep::create(3, 2, 16, 1, false, false, "NSDeviceWhiteColorSpace", 0, false);
    EXPECT_FALSE(workingBitmapCopy(*gray16, nullptr)) << "no working copy of 16-bit gray";
    // A 4-sample CMYK bitmap stored in planes has rows too short for the pixels a copy reads.
    const Ref<BitmapImageRep> planar =
        BitmapImageRep::create(3, 2, 8, 4, false, true, "NSDeviceCMYKColorSpace");
    EXPECT_FALSE(workingBitmapCopy(*planar, nullptr));
}

TEST(VLDBitmapWorkingCopies, AlphaGoesOnlyIntoThePixelsOfTheRuns) {
    const Ref<BitmapImageRep> bitmap = bitmapFrom({"......", "......", "......"});
    const std::vector<unsigned char> before(bitmap->bitmapData(), bitmap->bitmapData() + 3 * 24);
    VLDImageMask mask(3, 6);
    for (std::uint64_t x : {2u, 3u, 4u})
        mask.imageRowMaskForRow(1, true)->setMask(true, x);
    applyMaskAlphaRGBA(*bitmap, mask, 140);
    for (int i = 0; i < 3 * 24; ++i) {
        // Pixel x of row 1 has its alpha at byte 24 + 4x + 3, so pixels 2, 3 and 4 give 11, 15 and
        // 19 within the row. The colour bytes must stay 255: alpha is not multiplied into them.
        const bool changed = i == 24 + 11 || i == 24 + 15 || i == 24 + 19;
        EXPECT_EQ(bitmap->bitmapData()[i], changed ? 140 : before[i]) << "byte " << i;
    }
    // A mask made for a larger bitmap writes nothing outside this one.
    VLDImageMask larger(50, 50);
    larger.imageRowMaskForRow(49, true)->setMask(true, 49);
    larger.imageRowMaskForRow(2, true)->setMask(true, 40);
    applyMaskAlphaRGBA(*bitmap, larger, 0);
    // Byte 71 is the alpha of the last pixel. It would turn 0 if an outlying run were pushed back
    // to the edge instead of dropped.
    EXPECT_EQ(bitmap->bitmapData()[2 * 24 + 23], 255);
}

TEST(VLDBitmapWorkingCopies, NoBackgroundFillsOnlyTheLayoutItsKindNames) {
    struct Case {
        const char* what;
        std::int32_t kind;
        int bitsPerSample;
        int samples;
        const char* space;
        bool whitened;
    };
    // The white fill sets the colour bytes and leaves alpha at 0, so the background is white but
    // still clear. The unfilled cases expect zeros, which relies on a new bitmap starting out
    // zeroed.
    const Case cases[] = {
        {"white kind on clear RGBA", 0, 8, 4, "NSDeviceRGBColorSpace", true},
        {"black kind on RGBA stays clear black", 1, 8, 4, "NSDeviceRGBColorSpace", false},
        {"white kind on 16-bit gray with alpha", 0, 8, 2, "NSDeviceWhiteColorSpace", false},
        {"another kind", 2, 8, 4, "NSDeviceRGBColorSpace", false},
    };
    for (const Case& c : cases) {
        const Ref<BitmapImageRep> bitmap =
            BitmapImageRep::create(3, 2, c.bitsPerSample, c.samples, true, false, c.space, 0, false);
        loadNoneBackground(*bitmap, c.kind);
        const int bytes = bitmap->bytesPerRow() * bitmap->pixelsHigh();
        for (int i = 0; i < bytes; ++i) {
            const bool alphaByte = i % c.samples == c.samples - 1;
            EXPECT_EQ(bitmap->bitmapData()[i], c.whitened && !alphaByte ? 255 : 0) << c.what << " byte " << i;
        }
    }
}

// Region growing

TEST(VLDAlphaRegionGrowing, TheMatchTestSumsChannelDifferencesBelowTheLimit) {
    struct Case {
        // Bytes as they lie in a working bitmap, alpha last: four for RGB, five for CMYK. The
        // match functions get a bare pointer, so the list must be long enough for its layout.
        std::vector<std::uint8_t> pixel;
        std::uint64_t tolerance;
        bool matches;
    };
    const VLDRGBPixel rgb{100, 100, 100};
    // The sum must stay below the tolerance, not reach it: a difference of 1 passes at 2 and fails
    // at 1. In the last case −10 and +10 count as 20; with signs kept they would cancel and match.
    const Case rgbCases[] = {{{101, 100, 100, 0}, 2, true},
                             {{101, 100, 100, 0}, 1, false},
                             {{100, 100, 100, 9}, 1, true},
                             {{90, 110, 100, 0}, 20, false}};
    for (const Case& c : rgbCases)
        EXPECT_EQ(rgbWithinLimit(c.pixel.data(), rgb, c.tolerance), c.matches) << c.tolerance;
    const VLDCMYKPixel cmyk{50, 50, 50, 50};
    // Tolerance 8 gives the limit 10.
    const Case cmykCases[] = {
        {{52, 52, 52, 53, 0}, 8, true}, {{52, 52, 52, 54, 0}, 8, false}, {{50, 50, 50, 59, 0}, 8, true}};
    for (const Case& c : cmykCases)
        EXPECT_EQ(cmykWithinLimit(c.pixel.data(), cmyk, c.tolerance), c.matches) << int(c.pixel[3]);
}

TEST(VLDAlphaRegionGrowing, GrowsOverTheConnectedAreaItCanReach) {
    platform::TestClock clock;
    struct Case {
        const char* what;
        std::vector<std::string> image;
        std::uint64_t across, down;
        std::vector<std::string> expected;
    };
    // In the single row the wall at pixel 3 keeps growth from 4 and 5, though they have the seed's
    // colour. The last two pictures differ from a plain flood fill, which would also fill the
    // columns beyond the wall.
    const Case cases[] = {
        {"uniform image",
         {"......", "......", "......", "......"},
         1,
         1,
         {"######", "######", "######", "######"}},
        {"one pixel high: only sideways", {"...x.."}, 1, 0, {"###..."}},
        {"walls keep out the inside of a box",
         {"........", "........", "........", "..xxxx..", "..x..x..", "..xxxx..", "........"},
         1,
         1,
         {"########", "########", "########", "##....##", "##....##", "##....##", "########"}},
        // The area right of the wall joins only through the mask's first (last) row, which is a source
        // only outward, so it is never followed back down (up).
        {"joined only through the topmost mask row",
         {".....", "..x..", "..x..", "..x.."},
         0,
         0,
         {"#####", "##...", "##...", "##..."}},
        {"joined only through the bottommost mask row",
         {"..x..", "..x..", "..x..", "....."},
         0,
         3,
         {"##...", "##...", "##...", "#####"}},
    };
    for (const Case& c : cases) {
        const Ref<BitmapImageRep> bitmap = bitmapFrom(c.image);
        const Ref<VLDAlphaRGBImageMask> mask = seededMask(*bitmap, c.across, c.down);
        growUntilDone(*bitmap, *mask, 2, clock);
        EXPECT_TRUE(mask->expandDone()) << c.what;
        EXPECT_EQ(mask->matchLimit(), 2u) << c.what;
        EXPECT_EQ(picture(*mask), c.expected) << c.what;

        // Growing a done mask again ends after one pass, unchanged.
        growAlphaMaskRGB(*bitmap, *mask, 2, clock);
        EXPECT_TRUE(mask->expandDone()) << c.what;
        EXPECT_EQ(picture(*mask), c.expected) << c.what;
    }
}

TEST(VLDAlphaRegionGrowing, TheResultDoesNotDependOnWhereTheTimeSlicesFall) {
    // A corridor winding down between walls open at alternate ends: growth takes many passes.
    std::vector<std::string> image(13, std::string(15, '.'));
    // Walls stand in rows 3, 6 and 9. Rows 3 and 9 open at columns 13 and 14, row 6 at columns 0
    // and 1, so the way down changes sides from wall to wall.
    for (int wall = 3; wall < 12; wall += 3)
        for (int x = 0; x < 15; ++x)
            image[wall][x] = (wall / 3) % 2 ? (x < 13 ? 'x' : '.') : (x > 1 ? 'x' : '.');
    const Ref<BitmapImageRep> bitmap = bitmapFrom(image);
    platform::TestClock still;
    const Ref<VLDAlphaRGBImageMask> whole = seededMask(*bitmap, 1, 1);
    EXPECT_EQ(growUntilDone(*bitmap, *whole, 3, still), 1) << "all in one call";

    TickingClock ticking;
    const Ref<VLDAlphaRGBImageMask> sliced = seededMask(*bitmap, 1, 1);
    const int calls = growUntilDone(*bitmap, *sliced, 3, ticking, {1, 0.5});
    EXPECT_GT(calls, 10) << "one pass per call";
    EXPECT_EQ(picture(*sliced), picture(*whole));
    EXPECT_GT(sliced->expandTime(), 0);

    // Without these checks the test could pass with both masks stopped early at the same place. In
    // row 9, the last wall, just the two pixels of the opening are selected.
    EXPECT_EQ(picture(*whole)[12], "###############") << "the end of the corridor is reached";
    EXPECT_EQ(picture(*whole)[9], ".............##");
}

TEST(VLDAlphaRegionGrowing, CMYKGrowsWithItsOwnLayoutAndLimit) {
    const Ref<BitmapImageRep> bitmap =
        BitmapImageRep::create(4, 1, 8, 5, true, false, platform::kDeviceCMYKColorSpace, 0, false);
    // Measured from 50 in each channel, the third pixel differs by 2+2+2+3 = 9 and the fourth by
    // 10. Tolerance 8 gives the limit 10, so growth takes the third and stops before the fourth.
    const unsigned pixels[4][5] = {
        {50, 50, 50, 50, 255}, {50, 50, 50, 50, 255}, {52, 52, 52, 53, 255}, {52, 52, 52, 54, 255}};
    for (int x = 0; x < 4; ++x)
        bitmap->setPixel(pixels[x], x, 0);
    const Ref<VLDAlphaCMYKImageMask> mask = VLDAlphaCMYKImageMask::maskWithHeight(1, 4);
    mask->setAcrossFocusPixel(0);
    mask->setDownFocusPixel(0);
    mask->seedImageMask();
    mask->loadMatchColorCMYK(meanSeedColorCMYK(*bitmap, *mask));
    EXPECT_EQ(mask->matchColorCMYK(), (VLDCMYKPixel{50, 50, 50, 50}));
    platform::TestClock clock;
    growAlphaMaskCMYK(*bitmap, *mask, 8, clock);
    EXPECT_EQ(picture(*mask), (std::vector<std::string>{"###."}));
    ASSERT_TRUE(mask->matchContrastColor());
}
