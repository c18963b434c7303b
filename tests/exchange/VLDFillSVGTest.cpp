/*
 * Checks the SVG written for hatches and gradients by reading element trees, attributes and text,
 * without rendering anything. Small builders make shapes and attributes with fixed tags and
 * colours, so the expected ids and values can be spelled out in full. The tests climb from a
 * single XML element and its duplicate check, through hatch and gradient definitions, to whole
 * documents written as text. Ids tie the levels together: they are built from the graphic's tag,
 * stored on definitions in defs, and referred to from elsewhere through url(#...) or xlink:href.
 * The document test also installs program-wide write hooks, which must be removed before their
 * object goes away.
 */
#include "exchange/svg/VLDXMLElement.h"
#include "exchange/svg/writer/VLDGradientSVG.h"
#include "exchange/svg/writer/VLDHatchSVG.h"
#include "exchange/svg/writer/VLDSVGStyles.h"
#include "exchange/svg/writer/VLDSVGWriter.h"

#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGradientTypes.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDHatchDrawing.h"
#include "document/DocumentOutputHooks.h"
#include "document/DocumentTypes.h"
#include "document/SVGDocumentWriteHooks.h"
#include "document/VLDDocument.h"
#include "exchange/export/VLDExport.h"
#include "foundation/VLDColorModification.h"
#include "model/VLDGraphicHatch.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDRectangle.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/FileWrapper.h"
#include "platform/RecordingGraphicsContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using platform::Color;
using platform::Rect;
using platform::Ref;

namespace {

// Names and values run in parallel: the value at an index belongs to the name at the same index,
// so both lists need the same length. They are taken by value and moved into the element.
Ref<VLDXMLElement> element(std::string name, std::vector<std::string> names,
                           std::vector<std::string> values) {
    auto made = platform::make<VLDXMLElement>(std::move(name));
    made->setAttributeNames(std::move(names));
    made->setAttributeValues(std::move(values));
    return made;
}

std::string attribute(const VLDXMLElement& e, std::string_view name) {
    return e.attributeValueWithName(name).value_or("<none>");
}

double fillSVGNumber(const VLDXMLElement& e, std::string_view name) {
    return std::stod(attribute(e, name));
}

// With fill and line off, the hatch or gradient under test is the only paint. The tag becomes the
// stem of the ids the tests look for: "G1" leads to "G1_hatch" and "G1_hatch_clip".
Ref<VLDRectangle> fillSVGRectangle(const Rect& rect, const std::string& tag) {
    Ref<VLDRectangle> shape = platform::make<VLDRectangle>();
    Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*shape->graphicStyle());
    style->setDrawsFill(false);
    style->setDrawsLine(false);
    shape->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    shape->bezCreateWithRect(rect);
    shape->setGraphicTagString(tag);
    return shape;
}

// Works on a copy, so the shared default stays as it is for other tests, and returns it mutable so
// that a test can go on changing it.
Ref<VLDMutableHatch> factoryHatchOn() {
    Ref<VLDMutableHatch> hatch = VLDMutableHatch::withHatch(*VLDHatch::sharedDefaultDefault());
    hatch->setOnHatch(true);
    return hatch;
}

// Start is pure red and end pure blue, which appear in the output as #FF0000 and #0000FF. The
// default of 20 levels is what the band counts further down are derived from.
Ref<const VLDGradientFill> gradientOf(std::int32_t type, double radius = 0, std::int64_t levels = 20) {
    Ref<VLDMutableGradientFill> gradient =
        VLDMutableGradientFill::withGradientFill(*VLDGradientFill::sharedDefaultDefault(), type);
    gradient->setStartGradientColor(Color::calibratedRGB(1, 0, 0, 1));
    gradient->setEndGradientColor(Color::calibratedRGB(0, 0, 1, 1));
    gradient->setGradientRadius(radius);
    gradient->setLevelsOfGradient(levels);
    return VLDGradientFill::withGradientFill(*gradient);
}

// Starts with an empty defs and an element without a name. The writer names the element when it
// writes something, so a name still empty afterwards shows that nothing was written.
struct HatchOutput {
    Ref<VLDXMLElement> defs = platform::make<VLDXMLElement>("defs");
    Ref<VLDXMLElement> hatch = platform::make<VLDXMLElement>();
};

// The context borrows defs as a bare pointer and lives only for this call; the returned struct
// holds the references that keep both elements alive for the checks.
HatchOutput writeHatch(const VLDHatch& hatch, VLDGraphic& graphic) {
    HatchOutput out;
    SVGWriteContext context;
    context.defs = out.defs.get();
    svgHatch(hatch, *out.hatch, *graphic.bezPathForGradientFill(), &VLDColorModification::noColorMod(),
             &graphic, graphic.graphicTagString() + "_hatch", context);
    return out;
}

} // namespace

// One defs element is filled step by step, and the return value is the reference a user of the
// definition should write: '#' and the id of whichever definition was kept.
TEST(VLDXMLElement, DuplicateCheckKeepsOneOfEqualDefinitions) {
    VLDXMLElement defs("defs");
    Ref<VLDXMLElement> first = element("linearGradient", {"id", "x1"}, {"A", "0"});
    first->children().push_back(element("stop", {"id", "offset"}, {"sA", "0"}));
    EXPECT_EQ(defs.hRefCheckForDuplicateAddChild(first), "#A");

    struct Case {
        const char* name;
        Ref<VLDXMLElement> candidate;
        std::optional<std::string> reference;
        std::size_t children;
    };
    // Both its own id and its stop's id differ from the first element's, so finding it equal
    // requires ids to be ignored among the children too, not just at the top.
    Ref<VLDXMLElement> sameButID = element("linearGradient", {"id", "x1"}, {"B", "0"});
    sameButID->children().push_back(element("stop", {"id", "offset"}, {"sB", "0"}));
    Ref<VLDXMLElement> otherStop = element("linearGradient", {"id", "x1"}, {"C", "0"});
    otherStop->children().push_back(element("stop", {"id", "offset"}, {"sC", "1"}));
    // The cases build on each other: the child count is cumulative, and each candidate is compared
    // with all that earlier ones left behind. Their order cannot be changed without changing the
    // expected counts.
    const Case cases[] = {
        {"equal apart from ids: the first is kept", sameButID, "#A", 1},
        {"a child differs: added", otherStop, "#C", 2},
        {"another attribute: added", element("linearGradient", {"id", "x1"}, {"D", "1"}), "#D", 3},
        {"no id: added, no reference", element("clipPath", {"clip-rule"}, {"evenodd"}), std::nullopt, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(defs.hRefCheckForDuplicateAddChild(c.candidate), c.reference) << c.name;
        EXPECT_EQ(defs.children().size(), c.children) << c.name;
    }
}

TEST(VLDXMLElement, WritesAttributesInOrderEscapedAndChildrenOnLines) {
    // The style value holds double quotes, so it is written between single quotes and they stay as
    // they are; the ampersand and the less-than sign are escaped in either case.
    Ref<VLDXMLElement> group = element("g", {"id", "style"}, {"a<b", "x&\"y\""});
    group->children().push_back(element("line", {"x1"}, {"1"}));
    const SVGWriteContext context;
    EXPECT_EQ(group->xmlString(context),
              "<g id=\"a&lt;b\" style='x&amp;\"y\"'>\n   <line x1=\"1\"/>\n</g>\n");
    // The switch belongs to this element alone: its attributes move to lines of their own, while
    // the child line keeps its attribute beside its name.
    group->setUseNewlines(true);
    EXPECT_EQ(group->xmlString(context),
              "<g\n    id=\"a&lt;b\"\n    style='x&amp;\"y\"'>\n   <line x1=\"1\"/>\n</g>\n");
}

// The expected lines are checked twice, once as written elements with coordinates and once as
// strokes recorded from the screen's drawing, so that the two cannot drift apart in number.
TEST(VLDHatchSVG, FactoryHatchWritesTheScreensLinesInOneClippedGroup) {
    const Ref<VLDRectangle> shape = fillSVGRectangle({{0, 0}, {100, 100}}, "G1");
    const Ref<VLDMutableHatch> hatch = factoryHatchOn();
    const HatchOutput out = writeHatch(*hatch, *shape);

    EXPECT_EQ(out.hatch->name(), "g");
    EXPECT_EQ(out.hatch->attributeNames(), (std::vector<std::string>{"id", "clip-path"}));
    EXPECT_EQ(attribute(*out.hatch, "id"), "G1_hatch");
    EXPECT_EQ(attribute(*out.hatch, "clip-path"), "url(#G1_hatch_clip)");
    ASSERT_EQ(out.defs->children().size(), 1u);
    EXPECT_EQ(out.defs->children()[0]->name(), "clipPath");
    EXPECT_EQ(attribute(*out.defs->children()[0], "id"), "G1_hatch_clip");

    ASSERT_EQ(out.hatch->children().size(), 1u);
    const VLDXMLElement& family = *out.hatch->children()[0];
    EXPECT_EQ(attribute(family, "id"), "G1_hatch") << "a single family's group takes the hatch's id";
    EXPECT_NE(attribute(family, "style").find("stroke-dasharray:"), std::string::npos);
    ASSERT_EQ(family.children().size(), 7u);
    // Line i lies at (i - 1) * 16.97. The first is one step above the square, the last at 5 *
    // 16.97 = 84.85, and the next would be at 101.82, beyond the height of 100. The values are
    // rounded to two places, hence the tolerance of 0.01.
    const double ys[] = {-16.97, 0, 16.97, 33.94, 50.91, 67.88, 84.85};
    for (std::size_t i = 0; i < 7; ++i) {
        const VLDXMLElement& line = *family.children()[i];
        EXPECT_EQ(attribute(line, "id"), "G1_hatch_Line_" + std::to_string(i));
        // The lines run from 104 to -100 and so stick out of the 0 to 100 square on both sides;
        // the clip on the group trims them to the shape.
        EXPECT_NEAR(fillSVGNumber(line, "x1"), 104, 1e-6) << i;
        EXPECT_NEAR(fillSVGNumber(line, "x2"), -100, 1e-6) << i;
        EXPECT_NEAR(fillSVGNumber(line, "y1"), ys[i], 0.01) << i;
        EXPECT_NEAR(fillSVGNumber(line, "y2"), ys[i], 0.01) << i;
    }

    // The screen strokes the same lines.
    const Ref<platform::RecordingGraphicsContext> screen = platform::RecordingGraphicsContext::context();
    const HatchDrawTarget target = hatchDrawTargetOfGraphic(shape.get());
    applyHatchWithBezier(*hatch, *screen, *shape->bezPathForGradientFill(), nullptr, &target);
    std::size_t strokes = 0;
    // rfind with position 0 can match only at the start of an entry, so this counts entries that
    // begin with "stroke" and passes over those that mention it later.
    for (const std::string& entry : screen->log())
        strokes += entry.rfind("stroke", 0) == 0 ? 1 : 0;
    EXPECT_EQ(strokes, 7u);
}

TEST(VLDHatchSVG, FamiliesAndTheDoubledPassGetTheirIds) {
    const Ref<VLDRectangle> shape = fillSVGRectangle({{0, 0}, {100, 100}}, "G1");
    Ref<VLDMutableHatch> hatch = factoryHatchOn();
    VLDHatch::Families families = hatch->pathsHatch();
    // The second family is a copy of the first turned by a quarter turn. The list is a local one,
    // so it takes effect only when it is set back on the hatch below.
    Ref<VLDMutableHatchPath> second = VLDMutableHatchPath::withHatchPath(*families[0]);
    second->setAngleHatchPath(M_PI / 2);
    families.push_back(VLDHatchPath::withHatchPath(*second));
    hatch->setPathsHatch(families);
    {
        const HatchOutput out = writeHatch(*hatch, *shape);
        // With more than one family each group gets "_Path_" and its index, and its lines carry
        // that longer stem. With a single family the part is left out, as the test above shows.
        ASSERT_EQ(out.hatch->children().size(), 2u);
        EXPECT_EQ(attribute(*out.hatch->children()[0], "id"), "G1_hatch_Path_0");
        EXPECT_EQ(attribute(*out.hatch->children()[1], "id"), "G1_hatch_Path_1");
        EXPECT_EQ(attribute(*out.hatch->children()[1]->children().at(0), "id"), "G1_hatch_Path_1_Line_0");
    }

    Ref<VLDMutableHatch> doubled = factoryHatchOn();
    doubled->setDoubleHatch(true);
    const HatchOutput out = writeHatch(*doubled, *shape);
    ASSERT_EQ(out.hatch->children().size(), 1u);
    const VLDXMLElement& family = *out.hatch->children()[0];
    // Guards the index 7 below. Children 0 to 6 are the seven lines of the first pass, and the
    // group of the second pass comes after them in the same family.
    ASSERT_GT(family.children().size(), 7u);
    EXPECT_EQ(family.children()[6]->name(), "line");
    EXPECT_EQ(attribute(*family.children()[7], "id"), "G1_hatch_D") << "the second pass follows the lines";
    // The second pass is clipped on its own, so defs holds one clip for the hatch and one for the
    // pass, in that order.
    ASSERT_EQ(out.defs->children().size(), 2u);
    EXPECT_EQ(attribute(*out.defs->children()[1], "id"), "G1_hatch_D_clip");
}

TEST(VLDHatchSVG, RefusedFamilyIsLeftOutAndAFailingWalkWritesNothing) {
    const Ref<VLDRectangle> shape = fillSVGRectangle({{0, 0}, {100, 100}}, "G1");
    Ref<VLDMutableHatch> hatch = factoryHatchOn();
    VLDHatch::Families families = hatch->pathsHatch();
    // Lines far closer than their width: the family needs too many of them.
    Ref<VLDMutableHatchPath> dense = VLDMutableHatchPath::withHatchPath(*families[0]);
    dense->setLinewidthHatchPath(40);
    // Put in front on purpose for the check: the family that is still written stands at index 1
    // and must be called "_Path_1". The number is the position in the hatch's list, not a count of
    // the groups written, and it is kept even though just one group remains.
    families.insert(families.begin(), VLDHatchPath::withHatchPath(*dense));
    hatch->setPathsHatch(families);
    const HatchOutput out = writeHatch(*hatch, *shape);
    ASSERT_EQ(out.hatch->children().size(), 1u);
    EXPECT_EQ(attribute(*out.hatch->children()[0], "id"), "G1_hatch_Path_1");

    // Without families the walk yields nothing, and no clip may be left behind in defs either, as
    // no element would refer to it.
    Ref<VLDMutableHatch> empty = factoryHatchOn();
    empty->setPathsHatch({});
    const HatchOutput none = writeHatch(*empty, *shape);
    EXPECT_TRUE(none.hatch->name().empty());
    EXPECT_TRUE(none.defs->children().empty());
}

// A straight path holds no hatch line: drawn, its clip shows nothing, and read back a clip without area
// would clip nothing.
TEST(VLDHatchSVG, AnOutlineWithoutAreaWritesNothing) {
    // Points are listed along the path: a line uses the first two, a curve takes start, two
    // control points and end.
    struct Case {
        const char* name;
        std::vector<platform::Point> points;
        bool curved;
        bool written;
    };
    // The straight curve has its control points on the line between its ends: at x = 60, y is 10 +
    // 40 * 100 / 120 = 43.33. Its box measures 120 by 100, so looking at the box would not reveal
    // that the outline encloses nothing. The control points are rounded, so an exact test for zero
    // area would not do either.
    const Case cases[] = {
        {"a line", {{20, 10}, {140, 110}}, false, false},
        {"a straight curve", {{20, 10}, {60, 43.3333333333}, {100, 76.6666666667}, {140, 110}}, true, false},
        {"a bulging curve", {{20, 10}, {20, 110}, {140, 110}, {140, 10}}, true, true},
    };
    for (const Case& c : cases) {
        const Ref<VLDBezier> path = platform::make<VLDBezier>();
        const Ref<platform::BezierPath> outline = platform::BezierPath::path();
        outline->moveTo(c.points[0]);
        // curveTo takes the end point first and the two control points after it, so the indices
        // run 3, 1, 2.
        if (c.curved)
            outline->curveTo(c.points[3], c.points[1], c.points[2]);
        else
            outline->lineTo(c.points[1]);
        path->setBezPath(outline);
        path->setGraphicTagString("P");
        const HatchOutput out = writeHatch(*factoryHatchOn(), *path);
        EXPECT_EQ(!out.hatch->children().empty(), c.written) << c.name;
        EXPECT_EQ(!out.defs->children().empty(), c.written) << c.name << ": its clip";
    }
}

TEST(VLDGradientSVG, RepresentationTestFollowsTypeShapeAndTransition) {
    struct Case {
        const char* name;
        std::int32_t type;
        double radius;
        Rect bounds;
        bool expected;
    };
    // The cases close in on the limits: a spot is accepted at 4 percent off square and refused at
    // 6, and refused once its radius setting reaches 3. The egg and the shade are accepted on a
    // 100 by 30 box, so proportions do not count for them.
    const Case cases[] = {
        {"spot on a nearly square graphic", kGradientSpot, 0, {{0, 0}, {100, 104}}, true},
        {"spot on a graphic 6 percent off square", kGradientSpot, 0, {{0, 0}, {100, 106}}, false},
        {"spot moved by 3 percent", kGradientSpot, 3, {{0, 0}, {100, 100}}, false},
        {"egg below 3 percent on any shape", kGradientEgg, 2.5, {{0, 0}, {100, 30}}, true},
        {"shade", kGradientShade, 0, {{0, 0}, {100, 30}}, true},
        {"conical never", kGradientConical, 0, {{0, 0}, {100, 100}}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gradientOf(c.type, c.radius)->gradientHasSVGRepresentationForBounds(c.bounds), c.expected)
            << c.name;
    Ref<VLDMutableGradientFill> curved =
        VLDMutableGradientFill::withGradientFill(*gradientOf(kGradientShade));
    // A shade passes in the table above, so the refusal here comes from the cosine transition
    // alone. SVG blends evenly between two stops and cannot follow such a curve with the plain
    // stop list.
    curved->setGradientConvergence(kConvergenceCosine);
    EXPECT_FALSE(curved->gradientHasSVGRepresentationForBounds({{0, 0}, {10, 10}}));
}

TEST(VLDGradientSVG, DefinitionsShareStopListsAndPlaceTheVector) {
    VLDXMLElement defs("defs");
    Ref<VLDMutableGradientFill> gradient =
        VLDMutableGradientFill::withGradientFill(*gradientOf(kGradientHorizontal));
    // Stops are written from the end colour to the start colour, so each position is mirrored.
    // Half-transparent yellow, set at 0.75, appears at 1 - 0.75 = 0.25, and green, set at 0.25,
    // appears at 0.75. Blue, the end colour, therefore stands at offset 0 and red at offset 1.
    gradient->setIntermediateColorsAndTransitions(
        {{Color::calibratedRGB(0, 1, 0, 1), Color::calibratedRGB(1, 1, 0, 0.5)}, {0.25, 0.75}});
    EXPECT_EQ(svgGradientStyleLoadDefs(*gradient, defs, "T1", nullptr), "#linearGradient_T1");
    // Two definitions are made for one gradient: the list of stops first, then the gradient that
    // places the vector and takes its colours from the list by reference.
    ASSERT_EQ(defs.children().size(), 2u);
    const VLDXMLElement& stops = *defs.children()[0];
    EXPECT_EQ(attribute(stops, "id"), "linearStops_T1");
    ASSERT_EQ(stops.children().size(), 4u);
    const char* offsets[] = {"0", "0.25", "0.75", "1"};
    const char* styles[] = {"stop-color:#0000FF;stop-opacity:1;", "stop-color:#FFFF00;stop-opacity:0.5;",
                            "stop-color:#00FF00;stop-opacity:1;", "stop-color:#FF0000;stop-opacity:1;"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(attribute(*stops.children()[i], "offset"), offsets[i]) << i;
        EXPECT_EQ(attribute(*stops.children()[i], "id"), std::string("stop_T1_") + offsets[i]) << i;
        EXPECT_EQ(attribute(*stops.children()[i], "style"), styles[i]) << i;
    }
    const VLDXMLElement& linear = *defs.children()[1];
    EXPECT_EQ(linear.attributeNames(),
              (std::vector<std::string>{"id", "x1", "y1", "x2", "y2", "gradientUnits", "xlink:href"}));
    // The vector runs from x = 1 to x = 0, which undoes the mirrored stops: offset 1, the red
    // start colour, lands on the left edge. Turning round only one of the two would reverse the
    // picture.
    EXPECT_EQ(linear.attributeValues(), (std::vector<std::string>{"linearGradient_T1", "1", "0.5", "0", "0.5",
                                                                  "objectBoundingBox", "#linearStops_T1"}));

    // Equal stops are shared: the second gradient refers to the first graphic's list.
    EXPECT_EQ(svgGradientStyleLoadDefs(*gradientOf(kGradientVertical), defs, "T2", nullptr),
              "#linearGradient_T2");
    // The same gradient under another tag adds nothing, neither stops nor vector, and the caller
    // gets the reference to T2. That is why the last child of defs, read next, is still the
    // definition of T2.
    EXPECT_EQ(svgGradientStyleLoadDefs(*gradientOf(kGradientVertical), defs, "T3", nullptr),
              "#linearGradient_T2");
    const VLDXMLElement& vertical = *defs.children().back();
    // T2 could not use the list of T1, which has four stops where this gradient has two, so it
    // brought its own.
    EXPECT_EQ(attribute(vertical, "xlink:href"), "#linearStops_T2");
    EXPECT_NEAR(fillSVGNumber(vertical, "x1"), 0.5, 1e-9);
    EXPECT_NEAR(fillSVGNumber(vertical, "y1"), 0, 1e-9);
    EXPECT_NEAR(fillSVGNumber(vertical, "x2"), 0.5, 1e-9);
    EXPECT_NEAR(fillSVGNumber(vertical, "y2"), 1, 1e-9);

    // A radial gradient shares stop lists with the linear ones: its colours match those of T2, so
    // it refers to that list and adds only itself.
    EXPECT_EQ(svgGradientStyleLoadDefs(*gradientOf(kGradientSpot), defs, "T4", nullptr),
              "#radialGradient_T4");
    EXPECT_EQ(defs.children().back()->attributeValues(),
              (std::vector<std::string>{"radialGradient_T4", "0.5", "0.5", "0.5", "0.5", "0.7",
                                        "objectBoundingBox", "#linearStops_T2"}));
    // SVG 1.1 has linear and radial gradients but no conical one, so there is no reference to
    // return; such a fill is written as separate bands, which the next test covers.
    EXPECT_EQ(svgGradientStyleLoadDefs(*gradientOf(kGradientConical), defs, "T5", nullptr), std::nullopt);

    // A bitmap radial gradient's focus is written in the element's fractions of the box.
    Ref<VLDMutableGradientFill> focused =
        VLDMutableGradientFill::withGradientFill(*gradientOf(kGradientBitmapRadial));
    focused->setGradientFocus({0.5, -0.5});
    EXPECT_EQ(svgGradientStyleLoadDefs(*focused, defs, "T6", nullptr), "#radialGradient_T6");
    // The focus is given relative to the centre and scaled by the radius of 0.7: 0.5 + 0.5 * 0.7 =
    // 0.85 across and 0.5 - 0.5 * 0.7 = 0.15 down.
    EXPECT_NEAR(fillSVGNumber(*defs.children().back(), "fx"), 0.85, 1e-9);
    EXPECT_NEAR(fillSVGNumber(*defs.children().back(), "fy"), 0.15, 1e-9);
}

TEST(VLDGradientSVG, VectorGroupsNameTheirBandsAndFollowTheProfile) {
    const Ref<VLDRectangle> shape = fillSVGRectangle({{0, 0}, {100, 60}}, "H");
    // The graphic's element is built before the call and handed in. The checks compare pointers,
    // so the group has to hold this very element and not a copy of it.
    const Ref<VLDXMLElement> own = element("rect", {"id"}, {"H"});
    VLDXMLElement defs("defs");
    // In the Tiny profile the group keeps its name but holds the graphic's element alone, without
    // bands or a clip.
    SVGWriteContext tiny{&defs, kSVGProfileTiny12};
    const Ref<VLDXMLElement> tinyGroup = svgRepresentationVectorGradientWithBuiltElement(
        *gradientOf(kGradientConical), own, *shape, "H", tiny);
    EXPECT_EQ(attribute(*tinyGroup, "id"), "vectorGradient_H");
    ASSERT_EQ(tinyGroup->children().size(), 1u);
    EXPECT_EQ(tinyGroup->children()[0].get(), own.get());

    SVGWriteContext full{&defs, kSVGProfile11};
    // Checks the frame that the gradient types share and returns the bands inside it. The first
    // child is the clipped gradient and the second the graphic's element; SVG paints later
    // children over earlier ones. The list is returned by value, so its references keep the bands
    // alive after the group is gone.
    const auto bandsOf = [&](const Ref<const VLDGradientFill>& gradient) {
        const Ref<VLDXMLElement> group =
            svgRepresentationVectorGradientWithBuiltElement(*gradient, own, *shape, "H", full);
        EXPECT_EQ(group->children().size(), 2u);
        EXPECT_EQ(group->children().back().get(), own.get()) << "the graphic's element lies on top";
        const VLDXMLElement& withClip = *group->children()[0];
        EXPECT_EQ(attribute(withClip, "id"), "gradientWithClip_H");
        EXPECT_EQ(attribute(*withClip.children().at(0), "id"), "gradientClip_H_clip");
        const VLDXMLElement& vectors = *withClip.children().at(1);
        EXPECT_EQ(attribute(vectors, "clip-path"), "url(#gradientClip_H_clip)");
        return vectors.children();
    };
    const auto conic = bandsOf(gradientOf(kGradientConical));
    // 20 levels give 40 bands, since each level is written as a pair "a" and "b". Level 3
    // therefore stands at 2 * 3 = 6 and 7.
    ASSERT_EQ(conic.size(), 40u);
    EXPECT_EQ(attribute(*conic[6], "id"), "gv_H_3a");
    EXPECT_EQ(attribute(*conic[7], "id"), "gv_H_3b");
    EXPECT_EQ(conic[6]->attributeNames(), (std::vector<std::string>{"id", "d", "style"}));

    const auto blend = bandsOf(gradientOf(kGradientConicBlend, 0, 40));
    ASSERT_FALSE(blend.empty());
    EXPECT_EQ(attribute(*blend[0], "id"), "gv_H_0_0");
    // The ids are made of sector and strip. The band is searched for by id and not by index, so
    // the check does not depend on how many strips each sector gets.
    bool strip15OfSector7 = false;
    for (const Ref<VLDXMLElement>& band : blend)
        strip15OfSector7 |= attribute(*band, "id") == "gv_H_7_15";
    EXPECT_TRUE(strip15OfSector7);

    const auto burst = bandsOf(gradientOf(kGradientRectBurst));
    // 20 levels plus two: the exterior is written first and the interior last, so the numbered
    // bands start at index 1.
    ASSERT_EQ(burst.size(), 22u);
    EXPECT_EQ(attribute(*burst.front(), "id"), "gv_H_exterior");
    EXPECT_EQ(attribute(*burst[1], "id"), "gv_H_0");
    EXPECT_EQ(attribute(*burst.back(), "id"), "gv_H_interior");

    const auto linear = bandsOf(gradientOf(kGradientVertical));
    ASSERT_EQ(linear.size(), 20u);
    EXPECT_EQ(attribute(*linear[0], "id"), "gv_H_0");
    // As on screen, the end colour at the top (the first band) and the start colour at the bottom.
    EXPECT_EQ(attribute(*linear[0], "style"), "stroke:#0000FF");
    EXPECT_EQ(attribute(*linear[19], "style"), "stroke:#FF0000");
}

TEST(VLDSVGWriter, DrawingsSavedAsSVGGoThroughTheInstalledWriter) {
    const Ref<VLDDocument> document = platform::make<VLDDocument>();
    // Loaded, so that its layers are shown and written.
    document->makeWindowControllers();
    const Ref<VLDRectangle> shape = fillSVGRectangle({{10, 10}, {80, 60}}, "S1");
    Ref<VLDMutableHatch> hatch = factoryHatchOn();
    shape->setGraphicHatch(VLDHatch::withHatch(*hatch));
    // A conical fill has no gradient definition, so the saved text must contain the group of bands
    // that is looked for at the end.
    shape->setGradientFill(gradientOf(kGradientConical));
    document->addGraphic(shape);
    const std::string type = *typeNameForDocumentType(kDocumentTypeSVG);
    platform::Ref<const platform::ErrorInfo> error;
    // Must run before the hooks are installed: it shows that saving without a writer fails and
    // fills in the error.
    EXPECT_FALSE(document->fileWrapperOfType(type, &error)) << "no writer, no window: nothing written";
    EXPECT_TRUE(error);

    struct ProgramSVGWriter : SVGDocumentWriteHooks {
        bool writeSVGDocument(const VLDDocument& written, platform::PlistData* data) override {
            return svgDataForDocument(written, data);
        }
    } writer;
    installSVGDocumentWriteHooks(&writer);
    const Ref<platform::FileWrapper> file = document->fileWrapperOfType(type, nullptr);
    // The program keeps a bare pointer to the local writer, so it is taken back right after the
    // one save. It comes before the ASSERT below, which on failure leaves the function and would
    // otherwise leave the pointer dangling for later tests.
    installSVGDocumentWriteHooks(nullptr);
    ASSERT_TRUE(file);
    // A reference into the file wrapper, which stays alive through the variable above.
    const std::vector<std::uint8_t>& bytes = file->regularFileContents();
    const std::string text(bytes.begin(), bytes.end());
    for (const std::string& part :
         {std::string("<svg\n"), std::string("<g\n       id=\"layer_Paper\""),
          "vectorGradient_" + shape->graphicTagString(), shape->graphicTagString() + "_hatch_clip"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
}

TEST(VLDSVGWriter, ExportSwitchesForFormattingAndIdsKeepEveryReferenceResolved) {
    const Ref<VLDDocument> document = platform::make<VLDDocument>();
    document->makeWindowControllers();
    const Ref<VLDRectangle> shape = fillSVGRectangle({{10, 10}, {80, 60}}, "S1");
    shape->setGradientFill(gradientOf(kGradientVertical));
    Ref<VLDMutableHatch> hatch = factoryHatchOn();
    shape->setGraphicHatch(VLDHatch::withHatch(*hatch));
    document->addGraphic(shape);

    struct Case {
        bool tidy, ids;
        bool indented, graphicID;
    };
    // The third case turns one switch on and the other off, so a result that followed the wrong
    // switch would be noticed.
    const Case cases[] = {{true, true, true, true}, {false, false, false, false}, {true, false, true, false}};
    for (const Case& c : cases) {
        const Ref<VLDExport> settings = VLDExport::make();
        settings->setTidyFormatting(c.tidy);
        settings->setSVGDOMIds(c.ids);
        platform::PlistData data;
        ASSERT_TRUE(svgDataForDocumentWithExport(*document, *settings, &data));
        const std::string text(data.begin(), data.end());
        const std::string label = std::string(c.tidy ? "tidy" : "plain") + (c.ids ? ", ids" : ", no ids");
        // A line that begins with a space counts as indentation, so the plain form must not
        // contain one anywhere.
        EXPECT_EQ(text.find("\n ") != std::string::npos, c.indented) << label << "\n" << text;
        // The switch removes the id of the graphic itself, which nothing has to refer to.
        // Definitions keep theirs, as the loop below checks.
        EXPECT_EQ(text.find("id=\"S1\"") != std::string::npos, c.graphicID) << label << "\n" << text;
        // Whatever the switches, every definition referred to is there under its id.
        std::size_t references = 0;
        for (std::size_t at = text.find("url(#"); at != std::string::npos; at = text.find("url(#", at + 1)) {
            // The five characters of "url(#" are skipped and the id ends before the bracket. In
            // "url(#ab)" at position 0 the bracket is at 7, so the length is 7 - 0 - 5 = 2, giving
            // "ab".
            const std::string id = text.substr(at + 5, text.find(')', at) - at - 5);
            // The closing quote is part of what is searched for, so a longer id that merely begins
            // the same way, such as the one for a clip, does not count as a match.
            EXPECT_NE(text.find("id=\"" + id + "\""), std::string::npos) << label << ": " << id << "\n"
                                                                         << text;
            ++references;
        }
        // Without this count a text that held no reference at all would pass the loop unnoticed.
        EXPECT_GE(references, 2u) << label << ": the gradient and the hatch's clip";
    }
}
