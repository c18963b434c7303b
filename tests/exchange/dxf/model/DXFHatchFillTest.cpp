// HATCH fills: gradients by shape and colour count, pattern definition lines and the hatch value made
// from them, and whole HATCH records read as drawings.
#include "exchange/dxf/model/DXFGradient.h"
#include "exchange/dxf/model/DXFHatch.h"
#include "exchange/dxf/model/DXFHatchEntity.h"
#include "exchange/dxf/model/DXFPatternDefinitionLine.h"

#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDHatchPath.h"
#include "document/VLDLayer.h"
#include "exchange/DXFDrawing.h"
#include "exchange/dxf/model/DXFCircleEntity.h"
#include "exchange/dxf/model/DXFEdgeBoundaryPath.h"
#include "exchange/dxf/model/DXFHandleRegistry.h"
#include "exchange/dxf/model/DXFHeaderSection.h"
#include "exchange/dxf/model/DXFLWPolyLineEntity.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDScale.h"
#include "model/VLDJoin.h"
#include "shapes/VLDBezier.h"

#include "exchange/dxf/model/DXFImportedDrawing.h"
#include "exchange/dxf/model/DXFTestRecords.h"

#include "platform/Color.h"
#include "platform/GraphicsContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

using platform::Color;
using platform::Ref;

namespace {

// The ASSERT lines end only this helper, not the calling test: a null colour or one without RGBA
// values records a failure, skips the comparisons here and lets the test go on. The alpha value is
// read but not compared.
void expectRGB(const Color* color, double r, double g, double b, const std::string& what) {
    ASSERT_TRUE(color) << what;
    double rgba[4] = {};
    ASSERT_TRUE(color->getRGBA(rgba)) << what;
    EXPECT_NEAR(rgba[0], r, 1e-6) << what;
    EXPECT_NEAR(rgba[1], g, 1e-6) << what;
    EXPECT_NEAR(rgba[2], b, 1e-6) << what;
}

TEST(DXFGradient, ShapesPickTypesStopsAndColours) {
    // Red and blue share no component, so a swapped or blended stop shows up directly in the RGB
    // values.
    const Ref<const Color> red = Color::calibratedRGB(1, 0, 0);
    const Ref<const Color> blue = Color::calibratedRGB(0, 0, 1);
    const Ref<DXFGradient> inverse =
        platform::make<DXFGradient>(kDXFGradientTwoColors, kDXFGradientInvCylinder, red, blue, 0, 0, 0);
    // The inverse cylinder puts the second colour on both ends and the first in the middle: blue
    // at the start and end, red at the 0.5 stop.
    const VLDGradientFill& cylinder = *inverse->vldGradientFill();
    EXPECT_EQ(cylinder.gradientFillType(), 3);
    expectRGB(cylinder.startGradientColor().get(), 0, 0, 1, "start");
    expectRGB(cylinder.endGradientColor().get(), 0, 0, 1, "end");
    // An ASSERT, because the next line indexes the colours and has to be skipped when the stops
    // are not the three expected.
    ASSERT_EQ(cylinder.intermediateTransitions(), (std::vector<double>{0.25, 0.5, 0.75}));
    expectRGB(cylinder.intermediateColors()[1].get(), 1, 0, 0, "middle");

    // Varies the shift alone. At 0 the linear gradient has just its two end colours. At 1 it gains
    // one stop at 0.25 holding the even mix of red and blue, (0.5, 0, 0.5).
    const auto linear = [&](double shift) {
        return platform::make<DXFGradient>(kDXFGradientTwoColors, kDXFGradientLinear, red, blue, 0, shift, 0)
            ->vldGradientFill();
    };
    EXPECT_TRUE(linear(0)->intermediateColors().empty());
    ASSERT_EQ(linear(1)->intermediateTransitions(), std::vector<double>{0.25});
    expectRGB(linear(1)->intermediateColors()[0].get(), 0.5, 0, 0.5, "half blend");

    // Uses the shift of 1 as well, which for the spherical shape goes with an angle of 135
    // degrees, 3 * pi / 4.
    const Ref<const VLDGradientFill> spherical =
        platform::make<DXFGradient>(kDXFGradientTwoColors, kDXFGradientSpherical, red, blue, 0, 1, 0)
            ->vldGradientFill();
    EXPECT_EQ(spherical->gradientFillType(), 4);
    EXPECT_NEAR(spherical->gradientAngle(), 3 * std::numbers::pi / 4, 1e-12);
    EXPECT_EQ(spherical->gradientRadius(), 50);
    EXPECT_EQ(spherical->gradientConvergence(), 4);

    // A missing colour is black, so that every stop exists.
    const Ref<const VLDGradientFill> missing =
        platform::make<DXFGradient>(kDXFGradientTwoColors, kDXFGradientCylinder, nullptr, blue, 0, 0, 0)
            ->vldGradientFill();
    // The cylinder starts with its first colour, the null one here, so black must appear at this
    // end.
    expectRGB(missing->startGradientColor().get(), 0, 0, 0, "missing start");
    for (const auto& stop : missing->intermediateColors())
        EXPECT_TRUE(stop);
    // 289 is one past the highest shape number named in these tests, 288. An unknown shape number
    // gives no fill at all, unlike the name lookup, which falls back to LINEAR.
    EXPECT_FALSE(
        platform::make<DXFGradient>(kDXFGradientTwoColors, 289, red, blue, 0, 0, 0)->vldGradientFill());
}

TEST(DXFGradient, OneColourTintsAndShapeNames) {
    const Ref<const Color> red = Color::calibratedRGB(1, 0, 0);
    // Pure red has saturation 1 and brightness 1. Above a tint of one half the saturation drops:
    // 0.75 gives 2 * (1 - 0.75) = 0.5 at full brightness. Below it the brightness drops: 0.25
    // gives 2 * 0.25 = 0.5 at full saturation.
    const struct { double tint, saturation, brightness; } tints[] = {{0.75, 0.5, 1}, {0.25, 1, 0.5}};
    for (const auto& t : tints) {
        // Starts from -1, outside the range of every component, so that a value getHSB leaves
        // unset fails the checks instead of passing as hue 0.
        double h = -1, s = -1, b = -1, a = -1;
        DXFGradient::tintedColor(*red, t.tint)->getHSB(&h, &s, &b, &a);
        EXPECT_NEAR(h, 0, 1e-9) << t.tint;
        EXPECT_NEAR(s, t.saturation, 1e-9) << t.tint;
        EXPECT_NEAR(b, t.brightness, 1e-9) << t.tint;
    }
    // Near the dark end the tint snaps to black: in proportion, 0.02 would still leave a red of
    // 0.04, far outside the tolerance of 1e-6. The other end, 1.0, is white.
    expectRGB(DXFGradient::tintedColor(*red, 0.02).get(), 0, 0, 0, "0.02");
    expectRGB(DXFGradient::tintedColor(*red, 1.0).get(), 1, 1, 1, "1.0");
    // Both lookups accept unknown input. Shape numbers 0 and 289 share the name of 280, LINEAR,
    // and an unknown name gives 280. Names match whatever their case, as the lower-case "curved"
    // shows.
    EXPECT_EQ(dxfGradientNameForShape(288), "INVCURVED");
    for (std::int32_t shape : {280, 0, 289})
        EXPECT_EQ(dxfGradientNameForShape(shape), "LINEAR") << shape;
    EXPECT_EQ(dxfGradientShapeForName("curved"), 285);
    EXPECT_EQ(dxfGradientShapeForName("WAVY"), 280);
}

// Parses one definition line from the start of the text. The constructor moves the index past the
// pairs it consumed, and mark hands that index back. The crosslinking gives the line its header,
// here in units where 0.5 becomes 36 points, so it comes before a test asks for lengths.
Ref<DXFPatternDefinitionLine> lineOf(const std::string& text, std::size_t* mark = nullptr) {
    const DXFLinePairList pairs = dxfPairs(text);
    std::size_t at = 0;
    const Ref<DXFPatternDefinitionLine> line = platform::make<DXFPatternDefinitionLine>(pairs, &at);
    line->crosslinkWithHeader(*dxfHeaderInUnits(1));
    if (mark)
        *mark = at;
    return line;
}

// Writes the six fixed pairs 53, 43, 44, 45, 46 and 79, then one 49 pair for each item. Positive
// items are dashes, negative ones spaces and zeros dots. A non-empty count replaces the true
// number after 79, so that a test can declare a count that disagrees with the items.
std::string dashLine(const std::vector<double>& items, const std::string& count = "") {
    std::string text = "53\n0\n43\n0\n44\n0\n45\n0\n46\n1\n79\n" +
                       (count.empty() ? std::to_string(items.size()) : count) + "\n";
    for (double item : items)
        text += "49\n" + std::to_string(item) + "\n";
    return text;
}

TEST(DXFPatternDefinitionLine, ReadsAndConvertsDashes) {
    std::size_t mark = 0;
    // The text holds the six pairs of one line, at indexes 0 to 5, and then the 53 of a following
    // line at index 6, which has to stay unread.
    const Ref<DXFPatternDefinitionLine> plain =
        lineOf("53\n45\n43\n0\n44\n0\n45\n-0.0883883\n46\n0.0883883\n79\n0\n53\n135\n", &mark);
    EXPECT_EQ(mark, 6u) << "stops on the next line's 53";
    EXPECT_TRUE(plain->nsDashLengths().empty());
    // The 45 degrees written in DXF come back as 315, because angles turn the opposite way in the
    // drawing.
    EXPECT_NEAR(plain->patternLineAngle(), 2 * std::numbers::pi - std::numbers::pi / 4, 1e-12);

    // Lengths must start with a dash, and the phase makes up for any rotation. The odd list is
    // dash 36, space 18, dash 18; on repeat the last dash runs into the first, giving 54 and 18,
    // entered 18 points in. A leading space moves to the end, with a phase of 36 to skip the dash.
    // The dot between two dashes becomes a 2-point gap that takes one point from each neighbour,
    // so the period stays 36 + 36 + 18 = 90. A leading dot becomes a dash of 1 point.
    const struct Case {
        const char* what;
        std::vector<double> items;
        std::vector<double> lengths;
        double phase;
        bool startsWithSpace;
    } cases[] = {
        {"an odd list", {0.5, -0.25, 0.25}, {54, 18}, 18, false},
        {"a space first", {-0.25, 0.5}, {36, 18}, 36, true},
        {"a dot between dashes", {0.5, 0, 0.5, -0.25}, {35, 2, 35, 18}, 0, false},
        {"a dot first", {0, -0.5}, {1, 36}, 0, false},
    };
    for (const Case& c : cases) {
        const Ref<DXFPatternDefinitionLine> line = lineOf(dashLine(c.items));
        // Stops the test on a size mismatch, because the loop below indexes the result by the
        // expected size.
        ASSERT_EQ(line->nsDashLengths().size(), c.lengths.size()) << c.what;
        for (std::size_t i = 0; i < c.lengths.size(); ++i)
            EXPECT_NEAR(line->nsDashLengths()[i], c.lengths[i], 1e-9) << c.what << " " << i;
        EXPECT_NEAR(line->nsDashPhase(), c.phase, 1e-9) << c.what;
        EXPECT_EQ(line->dashesStartWithSpace(), c.startsWithSpace) << c.what;
    }
    // Counts outside 1 to 199 read no dash items; the 49 pairs are left for the caller.
    for (const char* count : {"200", "-1", "1000000000"}) {
        std::size_t at = 0;
        const Ref<DXFPatternDefinitionLine> none = lineOf(dashLine({0.5, -0.5}, count), &at);
        EXPECT_TRUE(none->nsDashLengths().empty()) << count;
        // The count is pair 5, so an index of 6 means the reader took the count and nothing after
        // it.
        EXPECT_EQ(at, 6u) << count;
    }
    DXFLinePairList written;
    // The dashes come back in drawing units and in the order read, with the space negative again:
    // 5 and -3, not 360 and -216.
    lineOf(dashLine({5, -3}))->loadPatternLineLinePairs(written);
    std::string codes;
    for (const Ref<DXFLinePair>& pair : written)
        codes += std::to_string(pair->codeLinePair()) + " " + pair->stringLinePair() + ",";
    EXPECT_EQ(codes, "53 0,43 0,44 0,45 0,46 1,79 2,49 5,49 -3,");
}

TEST(DXFHatch, KeepsNameAngleScaleAndDoubleWithoutLines) {
    // With no definition lines the hatch carries just its own values, so the double flag, passed
    // as 1, has to survive in the result.
    const Ref<DXFHatch> empty =
        platform::make<DXFHatch>("ANSI31", 0.5, 2, 1, std::vector<Ref<DXFPatternDefinitionLine>>{}, nullptr,
                                 platform::makeRect(0, 0, 10, 10));
    const VLDHatch& hatch = *empty->vldHatch();
    EXPECT_EQ(hatch.nameHatch(), "ANSI31");
    EXPECT_EQ(hatch.angleHatch(), 0.5);
    EXPECT_EQ(hatch.scaleHatch(), 2);
    EXPECT_TRUE(hatch.doubleHatch());
    EXPECT_TRUE(hatch.pathsHatch().empty());
    // The flag is passed as 1 here too, but a definition line is present. Keeping the flag would
    // add a crossing family on top of the lines that already describe it.
    const Ref<DXFHatch> lined =
        platform::make<DXFHatch>("DOTS", 0, 1, 1, std::vector{lineOf(dashLine({0, -0.25}))}, nullptr,
                                 platform::makeRect(0, 0, 10, 10));
    EXPECT_EQ(lined->vldHatch()->pathsHatch().size(), 1u);
    EXPECT_FALSE(lined->vldHatch()->doubleHatch()) << "the lines hold the crossing family already";
}

// Records read as a drawing of two layers: the graphics of layer A.
// A drawing that does not read (coordinates and angles out of range) gives none, unless mustRead.
std::vector<Ref<VLDGraphic>> hatchGraphics(const std::string& records, bool mustRead = true) {
    // Wraps the records in the least a drawing needs here: a layer table with A and B, then an
    // entities section. Tests put their entities on layer A by its name.
    const std::string text = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n1\n0\nLAYER\n2\nA\n62\n1\n0\nLAY"
                             "ER\n2\nB\n62\n2\n0\nENDTAB\n"
                             "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" +
                             records + "0\nENDSEC\n0\nEOF\n";
    Ref<const platform::ErrorInfo> error;
    const Ref<DXFDrawing> drawing = DXFDrawing::drawingWithData(platform::PlistData(text.begin(), text.end()),
                                                                0, &error, DXFDrawing::kExportRevision);
    // An EXPECT, because gtest's ASSERT macros need a function returning void. With mustRead
    // false, a refused drawing and one that yields no graphics both return an empty list, so a
    // count of 0 covers either outcome.
    EXPECT_TRUE(drawing || !mustRead);
    if (!drawing)
        return {};
    // Handles are resolved before the layers are looked at, since the tests of associative hatches
    // count what remains once a fill has moved to its outline.
    drawing->crosslinkDXFInformation();
    for (const Ref<VLDLayer>& layer : drawing->vldLayers())
        if (layer->layerName() == "A")
            return layer->layerGraphics();
    return {};
}

// An edge path (92 is 1) of four straight edges, each with its start in 10/20 and its end in
// 11/21, walking the square from (0, 0) to (4, 4). The closing 97 of 0 says that no source object
// is linked.
const std::string kSquarePath =
    "92\n1\n93\n4\n72\n1\n10\n0\n20\n0\n11\n4\n21\n0\n72\n1\n10\n4\n20\n0\n11\n4\n21\n4\n"
    "72\n1\n10\n4\n20\n4\n11\n0\n21\n4\n72\n1\n10\n0\n20\n4\n11\n0\n21\n0\n97\n0\n";
// A polyline path (92 is 2), where 72 means bulges rather than an edge type: no bulges, closed,
// three vertices. It lies from x = 10 to 14, clear of the square, so that the two can be used
// together.
const std::string kTrianglePath =
    "92\n2\n72\n0\n73\n1\n93\n3\n10\n10\n20\n0\n10\n14\n20\n0\n10\n12\n20\n3\n97\n0\n";

// The declared number of paths is separate from the paths given, so that the two can disagree.
// Several tests edit the returned text by searching for "71\n0\n", "97\n0\n" or "450\n0\n";
// changing those pairs here makes their find fail.
std::string solidHatch(int style, const std::string& paths, int count, const std::string& tail = "") {
    return "0\nHATCH\n8\nA\n62\n5\n10\n0\n20\n0\n30\n0\n2\nSOLID\n70\n1\n71\n0\n91\n" +
           std::to_string(count) + "\n" + paths + "75\n" + std::to_string(style) +
           "\n76\n1\n98\n0\n450\n0\n" + tail;
}

TEST(DXFHatchEntity, SolidFillsOnOneOrSeveralBoundaries) {
    // The three hatch styles of tag 75 must all end in the same winding rule, 1, which is
    // even-odd.
    for (int style : {0, 1, 2}) {
        const std::vector<Ref<VLDGraphic>> graphics = hatchGraphics(solidHatch(style, kSquarePath, 1));
        ASSERT_EQ(graphics.size(), 1u) << style;
        const VLDGraphicStyle& fill = *graphics[0]->graphicStyle();
        EXPECT_TRUE(fill.drawsFill());
        EXPECT_FALSE(fill.drawsLine());
        expectRGB(fill.fillColor().get(), 0, 0, 1, "colour 5");
        EXPECT_EQ(fill.vldWindingRule(), 1u) << style << ": islands stay empty whichever way they run";
    }
    // Two separate boundaries become one graphic, a join, instead of two fills. The join carries
    // the fill and the winding rule, and its members fill without a line as well.
    const std::vector<Ref<VLDGraphic>> joined = hatchGraphics(solidHatch(0, kSquarePath + kTrianglePath, 2));
    ASSERT_EQ(joined.size(), 1u);
    const auto* join = dynamic_cast<const VLDJoin*>(joined[0].get());
    ASSERT_TRUE(join);
    EXPECT_TRUE(join->graphicStyle()->drawsFill());
    EXPECT_EQ(join->graphicStyle()->vldWindingRule(), 1u);
    ASSERT_EQ(join->groupArray().size(), 2u);
    for (const Ref<VLDGraphic>& member : join->groupArray()) {
        EXPECT_TRUE(member->graphicStyle()->drawsFill());
        EXPECT_FALSE(member->graphicStyle()->drawsLine());
    }
}

TEST(DXFHatchEntity, GradientColoursReadInTheOrderWritten) {
    // Two colours follow 453, each after its own 463. The 421 values are packed RGB: 16711680 is
    // 255 * 65536, pure red, and 255 is pure blue.
    const std::string gradient =
        "451\n0\n460\n0\n461\n0\n452\n0\n462\n1\n453\n2\n463\n0\n63\n1\n421\n16711680\n463\n1\n"
        "63\n5\n421\n255\n470\nCYLINDER\n";
    std::string record = solidHatch(0, kSquarePath, 1, gradient);
    // solidHatch writes the gradient flag as 0; this sets it to 1 in place. The 6 is the length of
    // the text being replaced, line breaks included.
    record.replace(record.find("450\n0\n"), 6, "450\n1\n");
    const std::vector<Ref<VLDGraphic>> graphics = hatchGraphics(record);
    ASSERT_EQ(graphics.size(), 1u);
    const Ref<const VLDGradientFill> fill = graphics[0]->gradientFill();
    ASSERT_TRUE(fill);
    // A plain cylinder is the reverse of the inverse one: the first colour on the ends and the
    // second in the middle. Colours read in the wrong order would therefore fail both checks.
    expectRGB(fill->startGradientColor().get(), 1, 0, 0, "the colour after the first 463 starts");
    expectRGB(fill->intermediateColors()[1].get(), 0, 0, 1, "the second colour in the middle");
    // The gradient paints the area, so the solid fill of the style has to be off.
    EXPECT_FALSE(graphics[0]->graphicStyle()->drawsFill());
}

TEST(DXFHatchEntity, PatternFills) {
    // One family at 45 degrees. Its offset (-0.0883883, 0.0883883) is square to the lines, so they
    // stand 0.0883883 * sqrt(2) = 0.125 units apart. The 79 of 0 makes them unbroken.
    const std::string lines = "78\n1\n53\n45\n43\n0\n44\n0\n45\n-0.0883883\n46\n0.0883883\n79\n0\n";
    const std::string head = "0\nHATCH\n8\nA\n62\n3\n2\nANSI31\n70\n0\n71\n0\n";
    const std::string fields = "75\n0\n76\n1\n52\n0\n41\n1\n77\n0\n";
    // The definition lines stand before the boundary data here: the second scan finds them.
    const std::vector<Ref<VLDGraphic>> early = hatchGraphics(head + lines + "91\n1\n" + kSquarePath + fields);
    ASSERT_EQ(early.size(), 1u);
    ASSERT_TRUE(early[0]->graphicHatch());
    EXPECT_EQ(early[0]->graphicHatch()->pathsHatch().size(), 1u);
    EXPECT_EQ(early[0]->graphicHatch()->nameHatch(), "ANSI31");
    const std::vector<Ref<VLDGraphic>> bare =
        hatchGraphics(head + "91\n1\n" + kSquarePath + fields + "78\n0\n");
    ASSERT_EQ(bare.size(), 1u);
    EXPECT_TRUE(bare[0]->graphicStyle()->drawsFill()) << "no lines: a solid fill of the entity colour";
    expectRGB(bare[0]->graphicStyle()->fillColor().get(), 0, 1, 0, "colour 3");
}

TEST(DXFHatchEntity, AssociativeHatchFillsItsOutline) {
    // The same triangle as kTrianglePath, with the handle 2F that the hatches below refer to.
    const std::string outline =
        "0\nLWPOLYLINE\n5\n2F\n8\nA\n90\n3\n70\n1\n10\n10\n20\n0\n10\n14\n20\n0\n10\n12\n20\n3\n";
    // Sets the associative flag and links the first path to the handle. Only the first "97\n0\n"
    // is replaced, so with two paths the second keeps no source object.
    const auto associated = [](const std::string& paths, int count, const std::string& handle) {
        std::string record = solidHatch(0, paths, count);
        record.replace(record.find("71\n0\n"), 5, "71\n1\n");
        record.replace(record.find("97\n0\n"), 5, "97\n1\n330\n" + handle + "\n");
        return record;
    };
    const std::vector<Ref<VLDGraphic>> taken = hatchGraphics(outline + associated(kTrianglePath, 1, "2F"));
    ASSERT_EQ(taken.size(), 1u) << "the hatch's own graphic leaves the layer";
    EXPECT_TRUE(taken[0]->graphicStyle()->drawsFill());
    EXPECT_EQ(taken[0]->graphicStyle()->strokePosition(), kStrokePositionBack);
    std::string second = outline;
    // A second outline that differs in its handle alone, so the handle is what tells the two
    // apart.
    second.replace(second.find("5\n2F\n"), 5, "5\n30\n");
    // The hatches name the outlines in reverse order, 30 before 2F. Both outlines must still end
    // up filled, so each hatch has to find its outline by handle and not by position.
    const std::vector<Ref<VLDGraphic>> both =
        hatchGraphics(outline + second + associated(kTrianglePath, 1, "30") + associated(kTrianglePath, 1, "2F"));
    ASSERT_EQ(both.size(), 2u) << "both hatches leave; the two outlines stay";
    for (const Ref<VLDGraphic>& filled : both)
        EXPECT_EQ(filled->graphicStyle()->strokePosition(), kStrokePositionBack);
    // With two boundaries the fill cannot pass to a single outline: the outline and the hatch's
    // own graphic both stay, which makes two.
    EXPECT_EQ(hatchGraphics(outline + associated(kTrianglePath + kSquarePath, 2, "2F")).size(), 2u);
    EXPECT_EQ(hatchGraphics(outline + associated(kTrianglePath, 1, "77")).size(), 2u)
        << "a handle naming nothing";
    // The outline comes first in the records and so first in the layer. An unresolved handle must
    // leave it unfilled.
    EXPECT_FALSE(hatchGraphics(outline + associated(kTrianglePath, 1, "77"))[0]->graphicStyle()->drawsFill());
}

TEST(DXFHatchEntity, HostileCountsAndValuesStayBounded) {
    const std::string head = "0\nHATCH\n8\nA\n2\nUSER\n70\n0\n71\n0\n";
    // Declared counts limit the reading but do not create anything: 10^9 paths with one present
    // give one graphic, and -5 gives none. Path types with neither bit 1 nor bit 2 set yield no
    // boundary. A scale of 0 or 10^8 still leaves one graphic.
    const struct Case {
        const char* what;
        std::string record;
        std::size_t graphics;
    } cases[] = {
        {"91 = 10^9 with one path", solidHatch(0, kSquarePath, 1000000000), 1},
        {"91 = -5", solidHatch(0, kSquarePath, -5), 0},
        {"path types 4, 8 and 16", solidHatch(0, "92\n4\n93\n0\n92\n8\n92\n16\n", 3), 0},
        {"two polyline paths without vertices: an empty join", "0\nHATCH\n8\nA\n91\n2\n92\n3\n92\n3\n", 1},
        {"78 = 10^6 with one line",
         head + "91\n1\n" + kSquarePath + "75\n0\n76\n0\n52\n0\n41\n1\n77\n0\n78\n1000000\n" +
             dashLine({0.5, -0.5}) + "49\n1\n49\n1\n",
         1},
        {"NaN angle and a scale of 10^300, which the reader refuses as a whole",
         head + "91\n1\n" + kSquarePath + "75\n0\n76\n0\n52\nnan\n41\n1e300\n77\n0\n78\n1\n" +
             dashLine({0.5, -0.5}),
         0},
        {"a scale of 10^8",
         head + "91\n1\n" + kSquarePath + "75\n0\n76\n0\n52\n0\n41\n1e8\n77\n0\n78\n1\n" + dashLine({0.5}),
         1},
        {"a scale of 0",
         head + "91\n1\n" + kSquarePath + "75\n0\n76\n0\n52\n0\n41\n0\n77\n0\n78\n1\n" + dashLine({0.5}), 1},
    };
    // Passes false because one of the records is refused as a whole, which then counts as zero
    // graphics.
    for (const Case& c : cases)
        EXPECT_EQ(hatchGraphics(c.record, false).size(), c.graphics) << c.what;
}

} // namespace

namespace {

// The fills ezdxf wrote: each on its square, the associated one handed to its outline.
TEST(DXFHatchEntity, FillsWrittenByEzdxf) {
    const std::string text = dxfFixtureText("ezdxf-hatch-fills.dxf");
    // Separates an empty or unreadable fixture from a text that is there but does not parse.
    ASSERT_FALSE(text.empty());
    const Ref<DXFDrawing> drawing = crosslinkedDXFDrawing(text);
    ASSERT_TRUE(drawing);
    // Plain pointers into layers that the drawing holds, valid as long as drawing is in scope.
    const VLDLayer* fills = nullptr;
    const VLDLayer* outlines = nullptr;
    for (const Ref<VLDLayer>& layer : drawing->vldLayers()) {
        if (layer->layerName() == "Fills")
            fills = layer.get();
        if (layer->layerName() == "Outlines")
            outlines = layer.get();
    }
    ASSERT_TRUE(fills && outlines);
    // The positions matter below: 0 is the solid fill, 1 and 2 are patterns, 3 and 4 gradients.
    const auto& shown = fills->layerGraphics();
    ASSERT_EQ(shown.size(), 5u) << "the associated hatch leaves its layer";
    EXPECT_TRUE(shown[0]->graphicStyle()->drawsFill()) << "solid";
    for (std::size_t i : {1, 2}) {
        ASSERT_TRUE(shown[i]->graphicHatch()) << i;
        EXPECT_FALSE(shown[i]->graphicHatch()->pathsHatch().empty()) << i;
    }
    EXPECT_EQ(shown[1]->graphicHatch()->nameHatch(), "ANSI31");
    for (std::size_t i : {3, 4})
        EXPECT_TRUE(shown[i]->gradientFill()) << i;
    // A count of one shows that the fill went into the outline already there, without a second
    // graphic being added.
    ASSERT_EQ(outlines->layerGraphics().size(), 1u);
    const VLDGraphicStyle& outline = *outlines->layerGraphics()[0]->graphicStyle();
    EXPECT_TRUE(outline.drawsFill());
    EXPECT_EQ(outline.strokePosition(), kStrokePositionBack);
}

} // namespace

namespace {

// The hatch collects its pairs into its own list first, and that list is then turned into text.
// Without the load step there would be nothing of the entity to compare.
std::string writtenHatch(DXFHatchEntity& hatch) {
    hatch.loadEntityLinePairs();
    return dxfWrittenPairs(hatch.linePairsBase());
}

// A graphic with nothing but the default style. The outline to export comes from the boundary that
// each test adds to the hatch.
Ref<VLDBezier> exportedPath() {
    return platform::make<VLDBezier>(VLDGraphicStyle::sharedDefaultDefault(), nullptr, nullptr);
}

TEST(DXFHatchEntity, ExportWritesPixelSizeAssociationAndColours) {
    DXFHandleRegistry registry;
    // Started before any hatch is built, since each one is constructed with this registry.
    registry.startHandleRegistry();
    const Ref<DXFEntities> list = dxfEntitiesOf("0\nLWPOLYLINE\n90\n3\n70\n1\n10\n0\n20\n0\n10\n4\n20\n0\n10"
                                                "\n4\n20\n3\n0\nCIRCLE\n10\n0\n20\n0\n40\n2\n");
    // Both references point into entities held by list, which therefore has to stay alive through
    // the test. A wrong entity type throws from the cast.
    const auto& polyline = dynamic_cast<const DXFLWPolyLineEntity&>(*list->dxfEntities()[0]);
    const auto& circle = dynamic_cast<const DXFCircleEntity&>(*list->dxfEntities()[1]);
    const Ref<const Color> red = Color::calibratedRGB(1, 0, 0);
    const struct Case {
        const char* what;
        Ref<DXFBoundaryPath> path;
        bool pixelSize;
    } cases[] = {
        {"a polyline", platform::make<DXFEdgeBoundaryPath>(polyline), true},
        {"a circle", platform::make<DXFEdgeBoundaryPath>(circle), false},
        {"a page rectangle", platform::make<DXFEdgeBoundaryPath>(platform::makeRect(0, 0, 10, 10)), false},
    };
    for (const Case& c : cases) {
        const Ref<VLDBezier> graphic = exportedPath();
        const Ref<DXFHatchEntity> hatch = platform::make<DXFHatchEntity>(*graphic, red, 1, registry);
        hatch->addBoundary(c.path);
        const std::string text = writtenHatch(*hatch);
        // The line breaks around 47 keep it from matching inside a longer code or value.
        EXPECT_EQ(text.find("\n47\n") != std::string::npos, c.pixelSize) << c.what;
        EXPECT_NE(text.find("71\n0\n"), std::string::npos) << c.what;
        EXPECT_NE(text.find("97\n0\n75\n0\n"), std::string::npos) << c.what << ": not associative, even-odd";
        EXPECT_EQ(text.find("330\n"), std::string::npos) << c.what;
        // One colour gives a 453 of 1 and a single 463 entry, with the red as packed RGB.
        EXPECT_NE(text.find("453\n1\n463\n0\n421\n16711680\n470\nLINEAR\n"), std::string::npos) << text;
    }
    const Ref<VLDBezier> graphic = exportedPath();
    // The third argument is a winding rule: 1 above was written as style 0 in tag 75, and the 0
    // here is written as style 2. The null colour is a case of its own, checked through tag 63,
    // where 256 stands for the layer's colour.
    const Ref<DXFHatchEntity> linked = platform::make<DXFHatchEntity>(*graphic, nullptr, 0, registry);
    linked->addBoundary(platform::make<DXFEdgeBoundaryPath>(polyline));
    linked->setAssociatedTagString("2F");
    const std::string text = writtenHatch(*linked);
    EXPECT_NE(text.find("71\n1\n"), std::string::npos);
    EXPECT_NE(text.find("97\n1\n330\n2F\n75\n2\n"), std::string::npos);
    EXPECT_NE(text.find("463\n0\n63\n256\n"), std::string::npos) << "no colour draws by layer";
    EXPECT_EQ(text.find("\n63\n0\n"), std::string::npos) << "never BYBLOCK black";

    // Works on a mutable copy, so the shared default hatch keeps its values for the other tests.
    const Ref<VLDMutableHatch> pattern = VLDMutableHatch::withHatch(*VLDHatch::sharedDefaultDefault());
    pattern->setNameHatch("LINES");
    const Ref<DXFHatchEntity> patterned =
        platform::make<DXFHatchEntity>(*exportedPath(), *pattern, 1, platform::Point{0, 0}, registry);
    patterned->addBoundary(platform::make<DXFEdgeBoundaryPath>(platform::makeRect(0, 0, 10, 10)));
    const std::string patternText = writtenHatch(*patterned);
    EXPECT_NE(patternText.find("2\nLINES\n70\n0\n"), std::string::npos);
    EXPECT_NE(patternText.find("\n47\n"), std::string::npos) << "pattern fills always write the pixel size";
    EXPECT_NE(patternText.find("\n78\n"), std::string::npos);

    // A double hatch writes its quarter-turned families as lines of their own: readers draw the lines.
    pattern->setPathsHatch({VLDHatchPath::sharedDefaultDefault()});
    // One family with the double flag set must come out as two definition lines, so 78 is 2 while
    // 77 still reports the flag.
    pattern->setDoubleHatch(true);
    const Ref<DXFHatchEntity> doubled =
        platform::make<DXFHatchEntity>(*exportedPath(), *pattern, 1, platform::Point{0, 0}, registry);
    doubled->addBoundary(platform::make<DXFEdgeBoundaryPath>(platform::makeRect(0, 0, 10, 10)));
    const std::string doubledText = writtenHatch(*doubled);
    EXPECT_NE(doubledText.find("\n77\n1\n78\n2\n"), std::string::npos) << doubledText;
    ASSERT_EQ(doubled->patternDefinitionLines().size(), 2u);
    // Compares the size of the turn alone, so it does not matter whether the second family is
    // turned forwards or backwards.
    EXPECT_NEAR(std::fabs(doubled->patternDefinitionLines()[1]->patternLineAngle() -
                          doubled->patternDefinitionLines()[0]->patternLineAngle()),
                std::numbers::pi / 2, 1e-9);
}

TEST(DXFPatternDefinitionLine, FamiliesWriteInTheLayersUnitsAndDirections) {
    const Ref<VLDLayer> layer = platform::make<VLDLayer>();
    // Plus down is switched off so that the layer's vertical direction is fixed by the test. The
    // angle of 30 degrees set on the family is then written as 330.
    const Ref<VLDScale> scale = VLDScale::initDefaultDefault();
    scale->setPlusDown(false);
    layer->setWithoutUndoVLDScale(scale);
    const Ref<VLDMutableHatchPath> family =
        VLDMutableHatchPath::withHatchPath(*VLDHatchPath::sharedDefaultDefault());
    family->setAngleHatchPath(std::numbers::pi / 6);
    const Ref<VLDMutableDashPattern> dashes =
        VLDMutableDashPattern::withDashPattern(*family->dashPatternHatchPath());
    dashes->setDash(true);
    // Lengths in points, five and three times 72, so that each is a whole multiple of the unit
    // computed below.
    dashes->setPatternDash({5 * 72, 3 * 72});
    family->setDashPatternHatchPath(VLDDashPattern::withDashPattern(*dashes));
    DXFLinePairList pairs;
    DXFPatternDefinitionLine(*family, *layer, {0, 0}).loadPatternLineLinePairs(pairs);
    std::string codes;
    for (const Ref<DXFLinePair>& pair : pairs)
        codes += std::to_string(pair->codeLinePair()) + " " + pair->stringLinePair() + ",";
    // Asks the layer what 72 points are in its own units, so the expected text holds for whatever
    // scale the layer starts with. The space is written as a negative length.
    const double unit = layer->docLengthFromNativeLength(72);
    char expected[128];
    std::snprintf(expected, sizeof expected, "79 2,49 %g,49 -%g,", 5 * unit, 3 * unit);
    // Seven characters are exactly "53 330,", so the angle has to be the first pair and match in
    // full.
    EXPECT_EQ(codes.substr(0, 7), "53 330,") << codes;
    EXPECT_NE(codes.find(expected), std::string::npos) << codes;
}

} // namespace

namespace {

// The graphics of one layer of ezdxf-hatch-islands.dxf drawn at one pixel a point, asked for ink by DXF
// coordinates (millimetres).
class IslandsLayer {
public:
    // Members are initialised before the body runs, so the pixels are allocated and cleared before
    // the context takes their address. The buffer must not be resized while drawing. A layer name
    // that is not found leaves the image blank and the count at 0.
    IslandsLayer(const DXFDrawing& drawing, const std::string& name) : header(drawing.dxfHeader()) {
        auto context = platform::GraphicsContext::contextForImageBuffer(pixels.data(), kSide, kSide, kSide * 4, 1);
        for (const Ref<VLDLayer>& layer : drawing.vldLayers())
            if (layer->layerName() == name)
                for (const Ref<VLDGraphic>& graphic : layer->layerGraphics()) {
                    ++count;
                    graphic->drawWithRect(*context, platform::makeRect(0, 0, kSide, kSide),
                                          VLDColorModification::noColorMod());
                }
    }
    int graphics() const { return count; }
    // Inked pixels in the box from (x0, y0) to (x1, y1).
    int ink(double x0, double y0, double x1, double y1) const {
        // DXF and image rows may run in opposite directions, so the corners are sorted with min
        // and max before the loops. Any alpha above 0 counts, faint edge pixels included, which is
        // why the tests keep their boxes clear of the outlines.
        const platform::Point a = header->vldPointWithDXFX(x0, y0), b = header->vldPointWithDXFX(x1, y1);
        int inked = 0;
        for (int y = static_cast<int>(std::min(a.y, b.y)); y < static_cast<int>(std::max(a.y, b.y)); ++y)
            for (int x = static_cast<int>(std::min(a.x, b.x)); x < static_cast<int>(std::max(a.x, b.x)); ++x)
                inked += alpha(x, y) > 0;
        return inked;
    }
    // Separate runs of ink along the row at y, from x0 to x1.
    int crossings(double y, double x0, double x1) const {
        // Reads a single pixel row and takes x0 as the left end: with x0 beyond x1 the loop does
        // not run.
        const platform::Point a = header->vldPointWithDXFX(x0, y), b = header->vldPointWithDXFX(x1, y);
        int runs = 0;
        bool inked = false;
        for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x) {
            const bool here = alpha(x, static_cast<int>(a.y)) > 0;
            // Adds one where ink begins after a clear pixel, or at the very start. Ink, ink,
            // clear, ink counts as 2; lines that touch count as one.
            runs += here && !inked;
            inked = here;
        }
        return runs;
    }

private:
    static constexpr int kSide = 1200;
    // Positions outside the image read as clear, so a wrong coordinate shows up as missing ink and
    // not as a bad access. Alpha is the last of the four bytes of a pixel.
    unsigned char alpha(int x, int y) const {
        return x < 0 || y < 0 || x >= kSide || y >= kSide ? 0 : pixels[(static_cast<std::size_t>(y) * kSide + x) * 4 + 3];
    }
    Ref<DXFHeaderSection> header;
    // Zero everywhere, so any alpha above 0 was put there by drawing.
    std::vector<unsigned char> pixels = std::vector<unsigned char>(std::size_t{kSide} * kSide * 4, 0);
    int count = 0;
};

// Reads and links the fixture on the first call and shares the result between the tests of this
// group. A failed read is kept as null, so each test checks it before building an IslandsLayer.
const Ref<DXFDrawing>& islandsDrawing() {
    static const Ref<DXFDrawing> drawing = crosslinkedDXFDrawing(dxfFixtureText("ezdxf-hatch-islands.dxf"));
    return drawing;
}

// Lines of a pattern cross a row as often as ezdxf draws them: ANSI31 stands 3.175 mm apart at 45
// degrees (22 crossings over 100 mm), 6.35 mm apart at 75 degrees at scale 2 turned by 30 (15), and
// double or not, as the definition lines give it.
TEST(DXFHatchPattern, LineSpacingFollowsTheDefinitionLines) {
    ASSERT_TRUE(islandsDrawing());
    const IslandsLayer spacing(*islandsDrawing(), "Spacing");
    for (double y : {25.0, 50.0, 75.0})
        EXPECT_NEAR(spacing.crossings(y, 0.5, 99.5), 22, 1) << y;
    const IslandsLayer turned(*islandsDrawing(), "Turned");
    for (double y : {25.0, 50.0, 75.0})
        EXPECT_NEAR(turned.crossings(y, 150.5, 249.5), 15, 1) << y;
    // The double flag adds nothing: the file's lines already hold every family it draws.
    const IslandsLayer doubled(*islandsDrawing(), "Double");
    for (double y : {25.0, 50.0, 75.0})
        EXPECT_NEAR(doubled.crossings(y, 300.5, 399.5), 22, 1) << y;
}

// Three nested squares walked the same way round: the outer one external, the middle one outermost (an
// edge path), the inner one default. Nested leaves the middle ring empty, outermost the middle and the
// inner square too, ignore fills everything.
TEST(DXFHatchPattern, HatchStylesLeaveIslandsAsEzdxfDraws) {
    ASSERT_TRUE(islandsDrawing());
    // x is where each layer's squares begin. Three probes, each 14 mm wide, step inwards by 20 mm
    // from there: 3 to 17, 23 to 37 and 43 to 57. The two flags say whether the second and third
    // should find ink.
    const struct Case {
        const char* layer;
        double x;
        bool middle, inner;
    } cases[] = {{"Nested", 0, false, true}, {"Outermost", 150, false, false}, {"Ignore", 300, true, true}};
    for (const Case& c : cases) {
        const IslandsLayer layer(*islandsDrawing(), c.layer);
        ASSERT_EQ(layer.graphics(), 1) << c.layer;
        // Required for every style: without it, a layer that drew nothing would satisfy the
        // Outermost case.
        EXPECT_GT(layer.ink(c.x + 3, 195, c.x + 17, 205), 0) << c.layer << ": the outer ring";
        EXPECT_EQ(layer.ink(c.x + 23, 195, c.x + 37, 205) > 0, c.middle) << c.layer << ": the middle ring";
        EXPECT_EQ(layer.ink(c.x + 43, 193, c.x + 57, 207) > 0, c.inner) << c.layer << ": the inner square";
    }
}

// Edges stored out of order and against the walk still make their outline; one edge path may hold an
// outline and its hole.
TEST(DXFHatchPattern, EdgesChainIntoTheirLoops) {
    ASSERT_TRUE(islandsDrawing());
    const IslandsLayer shuffled(*islandsDrawing(), "Shuffled");
    ASSERT_EQ(shuffled.graphics(), 1);
    // Four boxes in a two by two grid, so that a loop closed across the wrong corners leaves at
    // least part of the D to be noticed.
    for (double x : {3.0, 23.0})
        for (double y : {303.0, 323.0})
            EXPECT_GT(shuffled.ink(x, y, x + 14, y + 14), 0) << "inside the D at " << x << ", " << y;
    EXPECT_GT(shuffled.ink(42, 312, 56, 328), 0) << "inside its half circle";
    // Ink here would mean that the arc bulges the wrong way or that the fill escaped the outline.
    EXPECT_EQ(shuffled.ink(62, 300, 80, 340), 0) << "right of it";
    const IslandsLayer holed(*islandsDrawing(), "TwoLoops");
    ASSERT_EQ(holed.graphics(), 1);
    EXPECT_GT(holed.ink(152, 302, 168, 318), 0) << "the outline";
    // The hole stays empty only if the edges of this one path are split into two loops; the probe
    // lies inside the inner one.
    EXPECT_EQ(holed.ink(173, 323, 187, 337), 0) << "its hole";
}

} // namespace
