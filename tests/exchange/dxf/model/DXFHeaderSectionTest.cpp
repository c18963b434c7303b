/*
 * Builds DXFHeaderSection objects from short DXF texts and checks what they yield: release and
 * revision, units and their scale in points, converted coordinates, looked-up variables and the
 * text written back. The variables are evaluated during construction, so a test can query a header
 * as soon as it is made. Point conversion needs one step more: crosslinkHeaderWithEntityBounds
 * sets the drawing bounds that vldPointWithDXFX measures from, so it has to run first.
 */
#include "exchange/dxf/model/DXFHeaderSection.h"
#include "exchange/dxf/model/DXFRevisions.h"
#include "foundation/VLDUnits.h"

#include "exchange/dxf/model/DXFTestPairs.h"

#include <cmath>

#include <gtest/gtest.h>

using platform::Ref;

namespace {

// The variables text must hold whole group code and value lines, the last ending in a newline,
// because the ENDSEC pair is appended directly behind it. An empty string gives a section without
// variables, which shows the defaults. The mark is 0 because the SECTION pair comes first in the
// list.
Ref<DXFHeaderSection> headerOf(const std::string& variables) {
    const DXFLinePairList pairs = dxfPairs("0\nSECTION\n2\nHEADER\n" + variables + "0\nENDSEC\n0\nEOF\n");
    std::size_t mark = 0;
    return platform::make<DXFHeaderSection>(pairs, &mark);
}

TEST(DXFHeaderSection, ReadsTheReleaseOfACADVER) {
    struct Case {
        const char* variables;
        std::int32_t release;
        std::int32_t revision;
    };
    // The release does not follow from the digits by a fixed offset: AC1015 gives 14 and AC1018
    // gives 15. The revision is coarser, so AC1006 and AC1014 share kDXFRevisionR12. A missing
    // variable and the unlisted AC1040 both give kReleaseUnknown with the 2010 revision. Lower
    // case is accepted in the name as well as in the value.
    const Case cases[] = {
        {"9\n$ACADVER\n1\nac1018\n", 15, kDXFRevision2004},
        {"9\n$ACADVER\n1\nAC1015\n", 14, kDXFRevision2000},
        {"", DXFHeaderSection::kReleaseUnknown, kDXFRevision2010},
        {"9\n$ACADVER\n1\nAC1006\n", 10, kDXFRevisionR12},
        {"9\n$ACADVER\n1\nAC1014\n", 13, kDXFRevisionR12},
        {"9\n$ACADVER\n1\nAC1021\n", 16, kDXFRevision2007},
        {"9\n$ACADVER\n1\nAC1024\n", 17, kDXFRevision2010},
        {"9\n$acadver\n1\nAC1027\n", 18, kDXFRevision2013},
        {"9\n$ACADVER\n1\nAC1032\n", 19, kDXFRevision2018},
        {"9\n$ACADVER\n1\nAC1040\n", DXFHeaderSection::kReleaseUnknown, kDXFRevision2010},
    };
    for (const Case& c : cases) {
        const Ref<DXFHeaderSection> header = headerOf(c.variables);
        EXPECT_EQ(header->autoCADVersion(), c.release) << c.variables;
        EXPECT_EQ(header->dxfRevision(), c.revision) << c.variables;
    }
}

TEST(DXFHeaderSection, ReadsTheUnitsOfINSUNITSAndTheirPointsPerUnit) {
    // Points per metre: 72 points to the inch over 0.0254 metres to the inch, about 2834.65.
    constexpr double kMetre = 72 / 0.0254;
    struct Case {
        const char* variables;
        std::int32_t code;
        double scale;
        std::int32_t programUnits; // -1: none
    };
    // Codes 0, 21 and -3 and a missing variable all fall back to inches, at 72 points per unit.
    // The other scales follow from the size of the unit, as 12 * 72 = 864 for feet. Units from
    // decimeters to parsecs in these rows still have a scale even where no program unit matches
    // them.
    const Case cases[] = {
        {"9\n$INSUNITS\n70\n4\n", DXFHeaderSection::kUnitsMillimeters, 72 / 25.4, VLDUnits::kMillimeters},
        {"9\n$INSUNITS\n70\n0\n", DXFHeaderSection::kUnitsInches, 72, VLDUnits::kInches},
        {"9\n$INSUNITS\n70\n1\n", DXFHeaderSection::kUnitsInches, 72, VLDUnits::kInches},
        {"9\n$INSUNITS\n70\n21\n", DXFHeaderSection::kUnitsInches, 72, VLDUnits::kInches},
        {"9\n$INSUNITS\n70\n-3\n", DXFHeaderSection::kUnitsInches, 72, VLDUnits::kInches},
        {"", DXFHeaderSection::kUnitsInches, 72, VLDUnits::kInches},
        {"9\n$INSUNITS\n70\n2\n", DXFHeaderSection::kUnitsFeet, 864, VLDUnits::kFeet},
        {"9\n$INSUNITS\n70\n6\n", DXFHeaderSection::kUnitsMeters, kMetre, VLDUnits::kMeters},
        {"9\n$INSUNITS\n70\n12\n", DXFHeaderSection::kUnitsNanometers, kMetre * 1e-9, VLDUnits::kNanometers},
        {"9\n$INSUNITS\n70\n13\n", DXFHeaderSection::kUnitsMicrons, kMetre * 1e-6, VLDUnits::kMicrons},
        {"9\n$INSUNITS\n70\n14\n", DXFHeaderSection::kUnitsDecimeters, kMetre * 0.1, -1},
        {"9\n$INSUNITS\n70\n8\n", DXFHeaderSection::kUnitsMicroinches, 72e-6, -1},
        {"9\n$INSUNITS\n70\n17\n", DXFHeaderSection::kUnitsGigameters, kMetre * 1e9, -1},
        {"9\n$INSUNITS\n70\n18\n", DXFHeaderSection::kUnitsAstronomicalUnits, kMetre * 149597900000.0, -1},
        {"9\n$INSUNITS\n70\n19\n", DXFHeaderSection::kUnitsLightYears, kMetre * 9.4607e15, -1},
        {"9\n$INSUNITS\n70\n20\n", DXFHeaderSection::kUnitsParsecs, kMetre * 3.0857e16, -1},
        // The variable's own groups end at the next variable or group 0.
        {"9\n$INSUNITS\n9\n$OTHER\n70\n4\n", DXFHeaderSection::kUnitsInches, 72, VLDUnits::kInches},
        {"9\n$INSUNITS\n0\nX\n70\n4\n", DXFHeaderSection::kUnitsInches, 72, VLDUnits::kInches},
        {"9\n$INSUNITS\n10\n1.0\n70\n6\n", DXFHeaderSection::kUnitsMeters, kMetre, VLDUnits::kMeters},
        {"9\n$insunits\n70\n4\n", DXFHeaderSection::kUnitsMillimeters, 72 / 25.4, VLDUnits::kMillimeters},
    };
    for (const Case& c : cases) {
        const Ref<DXFHeaderSection> header = headerOf(c.variables);
        EXPECT_EQ(header->unitsCode(), c.code) << c.variables;
        // The quotient is compared with 1 because the scales run from about 2.8e-6 for nanometers
        // to about 8.7e19 for parsecs, so no single absolute tolerance would fit them.
        EXPECT_NEAR(header->autocadUnitScale() / c.scale, 1, 1e-12) << c.variables;
        const Ref<VLDUnits> units = header->vldUnits();
        // vldUnits gives null when the program has no matching unit, which the table records as
        // -1.
        EXPECT_EQ(units ? units->units() : -1, c.programUnits) << c.variables;
    }
    EXPECT_NEAR(headerOf("9\n$INSUNITS\n70\n4\n")->vldLengthWithDXFLength(25.4), 72, 1e-9);
}

TEST(DXFHeaderSection, ConvertsPointsFromTheTopLeftOfTheDrawingBounds) {
    const Ref<DXFHeaderSection> header = headerOf("9\n$INSUNITS\n70\n1\n");
    // The bounds span x 10 to 110 and y 20 to 70. DXF's y axis points up, so the top left corner
    // is (10, 70), and that point becomes the origin.
    header->crosslinkHeaderWithEntityBounds({platform::makeRect(10, 20, 100, 50)});
    struct Case {
        double x, y;
        platform::Point expected;
    };
    // At 72 points per inch the point (60, 45) lies 50 right of the corner and 25 below it, which
    // gives 50 * 72 = 3600 and 25 * 72 = 1800.
    const Case cases[] = {
        {10, 70, {0, 0}},
        {110, 20, {7200, 3600}},
        {60, 45, {3600, 1800}},
    };
    for (const Case& c : cases) {
        const platform::Point point = header->vldPointWithDXFX(c.x, c.y);
        EXPECT_NEAR(point.x, c.expected.x, 1e-9) << c.x << "," << c.y;
        EXPECT_NEAR(point.y, c.expected.y, 1e-9) << c.x << "," << c.y;
    }
    // A y vector only changes its sign here. It is neither scaled by 72 nor shifted by the bounds,
    // so the result can be compared exactly.
    EXPECT_EQ(header->vldYVectorWithDXFYVector(2.5), -2.5);
}

TEST(DXFHeaderSection, BoundsAreTheUnionOfEntityBoundsFlatOnesIncluded) {
    const Ref<DXFHeaderSection> header = headerOf("9\n$INSUNITS\n70\n4\n");
    header->crosslinkHeaderWithEntityBounds({});
    const double scale = header->autocadUnitScale();
    const platform::Point point = header->vldPointWithDXFX(3, 4);
    EXPECT_NEAR(point.x, 3 * scale, 1e-9) << "no entities: the bounds stay zero";
    EXPECT_NEAR(point.y, -4 * scale, 1e-9);
    // A horizontal line's flat bounds and a vertical line's count with their extent; the zero rect not.
    header->crosslinkHeaderWithEntityBounds(
        {platform::makeRect(0, 0, 0, 0), platform::makeRect(5, 5, 10, 0), platform::makeRect(20, -5, 0, 3)});
    // The flat rects cover x 5 to 15 at y 5, and x 20 with y -5 to -2. Together they span x 5 to
    // 20 and y -5 to 5, hence a width of 15 and a height of 10. Had the zero rect counted, x would
    // start at 0.
    EXPECT_EQ(header->drawingBounds(), platform::makeRect(5, -5, 15, 10));
}

TEST(DXFHeaderSection, AHeaderOfADrawingWithoutOneIsEmpty) {
    // The default constructor differs from parsing a header without variables: the scale stays 1
    // and there are no units, where the parsed one falls back to inches at 72.
    const Ref<DXFHeaderSection> header = platform::make<DXFHeaderSection>();
    EXPECT_EQ(header->autoCADVersion(), 0);
    EXPECT_EQ(header->unitsCode(), 0);
    EXPECT_EQ(header->autocadUnitScale(), 1);
    EXPECT_FALSE(header->vldUnits());
    EXPECT_EQ(header->drawingBounds(), platform::Rect());
}

TEST(DXFHeaderSection, FindsTheValueAfterAVariableName) {
    const Ref<DXFHeaderSection> header = headerOf("9\n$ACADVER\n1\nAC1015\n9\n$LAST\n");
    // Indexes count from the first pair behind the HEADER name: the $ACADVER name is pair 0 and
    // its value pair 1, $LAST is pair 2 and ENDSEC pair 3.
    EXPECT_EQ(header->findLinePairIndexForValue("$ACADVER"), 1);
    EXPECT_EQ(header->findLinePairIndexForValue("$acadver"), 1);
    EXPECT_EQ(header->findLinePairIndexForValue("$LAST"), 3) << "its value is the ENDSEC pair";
    EXPECT_EQ(header->findLinePairIndexForValue("$NONE"), DXFHeaderSection::kNotFound);
}

TEST(DXFHeaderSection, IsWrittenBackAsRead) {
    // $HANDSEED is there to show that a variable these tests query nowhere else survives the round
    // trip. The section writes its own SECTION and ENDSEC pairs, and exportLength must match the
    // byte count of that text.
    const std::string text =
        "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1018\n9\n$HANDSEED\n5\n20000\n0\nENDSEC\n";
    std::size_t mark = 0;
    const Ref<DXFHeaderSection> header = platform::make<DXFHeaderSection>(dxfPairs(text), &mark);
    EXPECT_EQ(header->nameSection(), "HeaderSection");
    EXPECT_EQ(header->exportLength(), text.size());
    EXPECT_EQ(dxfWritten(*header), text);
}

// The truncations of a header never crash and leave the defaults where the variable is cut off.
TEST(DXFHeaderSection, TruncatedHeadersKeepTheirDefaults) {
    const std::string whole =
        "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1018\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n";
    // The loop runs from the empty text to the whole one, so cuts also fall inside a group code or
    // a value. A version cut to AC101 names no known release and must read as unknown.
    for (std::size_t length = 0; length <= whole.size(); ++length) {
        const DXFLinePairList pairs = dxfPairs(std::string_view(whole).substr(0, length));
        std::size_t mark = 0;
        const Ref<DXFHeaderSection> header = platform::make<DXFHeaderSection>(pairs, &mark);
        EXPECT_TRUE(header->autoCADVersion() == 15 ||
                    header->autoCADVersion() == DXFHeaderSection::kReleaseUnknown)
            << length;
        EXPECT_TRUE(header->unitsCode() == DXFHeaderSection::kUnitsMillimeters ||
                    header->unitsCode() == DXFHeaderSection::kUnitsInches)
            << length;
    }
}

} // namespace
