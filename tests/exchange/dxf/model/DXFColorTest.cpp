/*
 * Checks how DXF colours are read, shown, exchanged and written. A DXFColor may carry an index
 * number, a true colour or both, and the tests build one from a number, from pairs of text or from
 * a program colour, then compare the bytes it shows or the pairs it writes. The true colour
 * decides what is shown when both are there, which is also what lets written colours come back
 * unchanged. The last test covers the table that finds an index number for a colour during an
 * export.
 */
#include "exchange/dxf/model/DXFColor.h"
#include "exchange/dxf/model/DXFExportColorTable.h"

#include "attributes/VLDColorListExt.h"
#include "exchange/dxf/model/DXFTestPairs.h"

#include "platform/Color.h"
#include "platform/ColorList.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::Color;
using platform::Ref;

namespace {

struct Rgb {
    int red, green, blue;
    bool operator==(const Rgb&) const = default;
};

// The test library uses this to print both colours when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Rgb& rgb) {
    return out << "(" << rgb.red << ", " << rgb.green << ", " << rgb.blue << ")";
}

// Rounds to the nearest byte instead of cutting: 0.5 gives 127.5 and so 128, and a byte divided by
// 255 comes back as the same byte.
Rgb bytesOf(const Ref<const Color>& color) {
    const auto byte = [](double c) { return static_cast<int>(std::lround(c * 255)); };
    return {byte(color->redComponent()), byte(color->greenComponent()), byte(color->blueComponent())};
}

// Scans from the first pair, with 62 as the code of the number, 420 as the code of the true colour
// and 0 as the code that stops the scan. The end index counts pairs, not lines of text.
Ref<DXFColor> readColor(const std::string& text, std::size_t* endIndex = nullptr) {
    return DXFColor::withLinePairs(dxfPairs(text), 0, DXFColor::kNoEndIndex, 62, 420, 0, endIndex);
}

TEST(DXFColor, ColorIndexEntriesFollowTheHueRuleAndItsFourExceptions) {
    // From 10 on, each ten moves the hue by 15 degrees. Number 20 stands at 15 degrees, so its
    // green is 255 * 15 / 60 = 63.75, cut to 63; 60 stands at 75 degrees, which gives red 191. The
    // rows 23, 132, 134 and 185 are the exceptions: for 23 the rule would give green 127, not 172.
    const struct {
        std::uint64_t number;
        Rgb rgb;
    } rows[] = {
        {10, {255, 0, 0}},     {11, {255, 127, 127}},  {16, {127, 0, 0}},     {20, {255, 63, 0}},
        {23, {204, 172, 102}}, {29, {76, 47, 38}},     {41, {255, 223, 127}}, {60, {191, 255, 0}},
        {132, {0, 204, 153}},  {133, {102, 204, 204}}, {134, {0, 153, 114}},  {185, {76, 76, 153}},
        {249, {76, 38, 47}},   {250, {51, 51, 51}},    {7, {255, 255, 255}},  {256, {0, 0, 0}},
    };
    for (const auto& row : rows) {
        const Ref<DXFColor> color = DXFColor::withColorIndex(row.number);
        EXPECT_EQ(bytesOf(color->nscolorAllowWhite(true)), row.rgb) << row.number;
    }
    EXPECT_FALSE(DXFColor::withColorIndex(256)->indexDXFColor()) << "BYLAYER has no entry of its own";
}

TEST(DXFColor, TheTrueColorWinsOverTheNumberItIsReadWith) {
    std::size_t end = 0;
    // 16711680 is 0xFF0000. The colour pairs have indexes 0 and 1, so the scan ends at 2 and
    // leaves the layer pair unread.
    const Ref<DXFColor> color = readColor("62\n3\n420\n16711680\n8\nWalls\n", &end);
    EXPECT_TRUE(color->dxfIndexColorPresent());
    EXPECT_EQ(color->dxfColorIndex(), 3u);
    EXPECT_TRUE(color->dxfRGBColorPresent());
    EXPECT_EQ(color->dxfColorRGB(), 0xFF0000u);
    EXPECT_EQ(color->byteFormatDXFColor(), DXFColorByteFormatRGB);
    EXPECT_EQ(bytesOf(color->nscolorAllowWhite(false)), (Rgb{255, 0, 0}));
    EXPECT_EQ(end, 2u) << "the scan stops once both are read";
}

TEST(DXFColor, AScanWithoutANumberKeepsSevenAbsentAndStopsOnePastTheStopCode) {
    std::size_t end = 0;
    // The stop pair has index 1. The number after it belongs to the next entity, so it must not be
    // taken, and 7 remains as the default.
    const Ref<DXFColor> color = readColor("8\nWalls\n0\nLINE\n62\n1\n", &end);
    EXPECT_FALSE(color->dxfIndexColorPresent());
    EXPECT_EQ(color->dxfColorIndex(), 7u);
    EXPECT_EQ(color->dxfColorState(), DXFColorStateDXF);
    EXPECT_EQ(end, 2u) << "one past the group-0 pair";
}

TEST(DXFColor, OutOfRangeAndNegativeValuesGiveDefaultsNotColors) {
    // A number too long for 64 bits is held at the limit instead of wrapping round, where it might
    // land on a real index. Outside the index the colour shows as black.
    const Ref<DXFColor> huge = readColor("62\n999999999999999999999999\n420\n-5\n");
    EXPECT_EQ(huge->dxfColorIndex(), std::uint64_t(INT64_MAX)) << "held to 64 bits";
    EXPECT_FALSE(huge->dxfRGBColorPresent()) << "a negative true colour is none";
    EXPECT_EQ(bytesOf(huge->nscolorAllowWhite(true)), (Rgb{0, 0, 0}));
    EXPECT_EQ(bytesOf(readColor("62\n-3\n")->nscolorAllowWhite(true)), (Rgb{0, 0, 0}));
    EXPECT_FALSE(readColor("")->dxfIndexColorPresent());
}

TEST(DXFColor, BlackAndWhiteExchangeOnceTowardsTheProgramsReading) {
    const struct {
        std::uint64_t number;
        std::uint64_t exchanged;
    } rows[] = {{7, 0}, {0, 7}, {5, 5}};
    // The colour remembers the state it was brought to, so 7 becomes 0 on the first call and stays
    // 0 on the second. An exchange without that memory would turn it back into 7.
    for (const auto& row : rows) {
        const Ref<DXFColor> color = DXFColor::withColorIndex(row.number);
        color->swapBlackWhiteToColorState(DXFColorStateNative);
        EXPECT_EQ(color->dxfColorIndex(), row.exchanged) << row.number;
        color->swapBlackWhiteToColorState(DXFColorStateNative);
        EXPECT_EQ(color->dxfColorIndex(), row.exchanged) << "asked again: " << row.number;
    }
    const Ref<DXFColor> trueColor = DXFColor::withColorTrueColorNumber(0x123456);
    trueColor->swapBlackWhiteToColorState(DXFColorStateNative);
    EXPECT_FALSE(trueColor->dxfIndexColorPresent());
    EXPECT_EQ(trueColor->dxfColorState(), DXFColorStateDXF) << "a colour without a number is untouched";
}

TEST(DXFColor, ForegroundIsWhiteOnlyWhenWhiteIsAllowed) {
    EXPECT_EQ(bytesOf(DXFColor::withColorIndex(7)->nscolorAllowWhite(false)), (Rgb{0, 0, 0}));
    EXPECT_EQ(bytesOf(DXFColor::withColorIndex(7)->nscolorAllowWhite(true)), (Rgb{255, 255, 255}));
    EXPECT_EQ(bytesOf(DXFColor::withColorIndex(256)->nscolorAllowWhite(true)), (Rgb{0, 0, 0}));
    EXPECT_EQ(bytesOf(DXFColor::withColorIndex(256)->nscolorAllowWhite(false)), (Rgb{0, 0, 0}));
    const Ref<DXFColor> bgr = DXFColor::withColorTrueColorNumber(0x0000FF);
    EXPECT_EQ(bytesOf(bgr->nscolorAllowWhite(false)), (Rgb{0, 0, 0})) << "no byte order yet";
    // Read as blue, green, red, the low byte FF of 0x0000FF is the red part.
    bgr->setByteFormatDXFColor(DXFColorByteFormatBGR);
    EXPECT_EQ(bytesOf(bgr->nscolorAllowWhite(false)), (Rgb{255, 0, 0}));
}

TEST(DXFColor, ExportFormsOfProgramColors) {
    // Opaque black and white get a number beside their true colour. Grey rounds to 128 in each
    // part, 0x808080 or 8421504, and gets no number, and neither does black at half opacity.
    const struct {
        Ref<const Color> color;
        std::string pairs;
    } rows[] = {
        // Black is the foreground number 7 and true black, never 0, which is BYBLOCK.
        {Color::calibratedRGB(0, 0, 0), "62\n7\n420\n0\n"},
        {Color::calibratedRGB(0.5, 0.5, 0.5), "420\n8421504\n"},
        {Color::calibratedRGB(0, 0, 0, 0.5), "420\n0\n"},
        {Color::calibratedRGB(1, 1, 1), "62\n250\n420\n16777215\n"},
    };
    for (const auto& row : rows) {
        DXFLinePairList pairs;
        DXFColor::withNSColor(*row.color)->loadEntityLinePairs(pairs, 62, 420);
        EXPECT_EQ(dxfWrittenPairs(pairs), row.pairs);
        DXFLinePairList silent;
        // These two arguments stand in place of the group codes, and with them the call writes
        // nothing.
        DXFColor::withNSColor(*row.color)->loadEntityLinePairs(silent, 0, DXFColor::kNoEndIndex);
        EXPECT_TRUE(silent.empty());
    }
}

TEST(DXFColor, WrittenColorsReadBackAsTheyWere) {
    for (const Ref<const Color>& color : {Color::calibratedRGB(1, 1, 1), Color::calibratedRGB(1, 0, 0),
                                          Color::calibratedRGB(0.2, 0.4, 0.6)}) {
        DXFLinePairList pairs;
        DXFColor::withNSColor(*color)->loadEntityLinePairs(pairs, 62, 420);
        const Ref<DXFColor> read = readColor(dxfWrittenPairs(pairs));
        // The exchange changes the number alone. These colours were written with a true colour as
        // well, and that decides what is shown, so white comes back even though white is not
        // allowed for the foreground.
        read->swapBlackWhiteToColorState(DXFColorStateNative);
        EXPECT_EQ(bytesOf(read->nscolorAllowWhite(false)), bytesOf(color));
    }
}

TEST(DXFColor, MTextTrueColorTextsAreBlueGreenRed) {
    // Blue takes the high byte here: pure red is 255 and pure blue 255 * 65536 = 16711680. Black
    // gives no text unless the second argument is true. The packed number further down has red on
    // top instead, so (1, 0.5, 0) is 0xFF8000.
    EXPECT_EQ(mtextTrueColorString(*Color::calibratedRGB(1, 0, 0), false), "255");
    EXPECT_EQ(mtextTrueColorString(*Color::calibratedRGB(0, 0, 1), false), "16711680");
    EXPECT_EQ(mtextTrueColorString(*Color::calibratedRGB(0, 0, 0), false), std::nullopt);
    EXPECT_EQ(mtextTrueColorString(*Color::calibratedRGB(0, 0, 0), true), "0");
    std::uint32_t packed = 0;
    ASSERT_TRUE(packedRGBFromColor(*Color::calibratedRGB(1, 0.5, 0), &packed));
    EXPECT_EQ(packed, 0xFF8000u);
}

TEST(DXFExportColorTable, BlackAndWhiteFirstThenTheNearestColorOfTheExport) {
    DXFExportColorTable table;
    // With true as the last argument, white and black get their fixed numbers although no list has
    // been set.
    EXPECT_EQ(table.dxfExportColorIndex(*Color::calibratedRGB(1, 1, 1), true), 250);
    EXPECT_EQ(table.dxfExportColorIndex(*Color::calibratedRGB(0, 0, 0), true), 7);
    EXPECT_EQ(table.dxfExportColorIndex(*Color::calibratedRGB(1, 0, 0), false), 0) << "no table";
    const Ref<platform::ColorList> list = platform::make<platform::ColorList>("DXF test");
    // Adding 1000 makes the keys equally long, DXF_1000 to DXF_1255, so their order as text is
    // also the order of the numbers.
    for (int n = 0; n < 256; ++n) {
        const RGBPixel rgb = VLDColorListExt::dxfIndexColorBytes(n);
        list->setColorForKey(Color::calibratedRGB(rgb.red / 255.0, rgb.green / 255.0, rgb.blue / 255.0),
                             "DXF_" + std::to_string(1000 + n));
    }
    table.setDXFExportColorList(list.get());
    EXPECT_EQ(table.colorCount(), 256u);
    EXPECT_EQ(table.dxfExportColorIndex(*Color::calibratedRGB(204 / 255.0, 172 / 255.0, 102 / 255.0), false),
              23);
    // Colour 170 of the index is pure blue as well, so the lower number has to win a tie.
    EXPECT_EQ(table.dxfExportColorIndex(*Color::calibratedRGB(0, 0, 1), false), 5);
    table.setDXFExportColorList(nullptr);
    EXPECT_EQ(table.dxfExportColorIndex(*Color::calibratedRGB(0, 0, 1), false), 0) << "the export ended";
}

} // namespace
