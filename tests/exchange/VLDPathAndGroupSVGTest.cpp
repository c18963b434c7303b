// Paths with their arrowheads and the kinds of groups as SVG element trees, compared by structure; the
// heads' geometry read back from the written path data.

#include "TempFolder.h"
#include "exchange/svg/VLDXMLElement.h"
#include "exchange/svg/writer/VLDGraphicSVG.h"
#include "exchange/svg/writer/VLDSVGStyles.h"
#include "exchange/svg/writer/VLDSVGWriter.h"

#include "attributes/VLDAlongArrowShape.h"
#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "effects/VLDCrossOver.h"
#include "images/VLDImage.h"
#include "model/VLDCrop.h"
#include "model/VLDFrame.h"
#include "model/VLDFreeTransformInteractive.h"
#include "model/VLDJoin.h"
#include "model/VLDPivotInteractive.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDOval.h"
#include "shapes/VLDRectangle.h"

#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/Image.h"

#include "SVGRenderChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <regex>
#include <string>
#include <vector>

using platform::BezierPath;
using platform::Color;
using platform::Point;
using platform::Ref;

namespace {

// An element tree as "name#id[children]": the structure a reader sees, without the geometry.
std::string treeShape(const VLDXMLElement& element) {
    // Children are listed in document order and attributes other than the id are left out, so a
    // group G1 of two rectangles reads "g#G1[rect#R1,rect#R2]". A missing id leaves out the "#"
    // part; a nameless element shows as "?".
    std::string text = element.name().empty() ? "?" : element.name();
    if (const std::optional<std::string> id = element.attributeValueWithName("id"))
        text += "#" + *id;
    if (!element.children().empty()) {
        text += "[";
        for (std::size_t i = 0; i < element.children().size(); ++i)
            text += (i ? "," : "") + treeShape(*element.children()[i]);
        text += "]";
    }
    return text;
}

// The points of absolute path data ("M", "L", "C", "z"): every number pair in order.
std::vector<Point> pointsOf(const std::string& data) {
    // The exponent is part of the pattern because a tiny value may be written as 1e-7. Read
    // without it, that would give the two numbers 1 and -7 and shift every pair after it.
    static const std::regex number(R"(-?[0-9]+(\.[0-9]+)?(e-?[0-9]+)?)");
    std::vector<double> numbers;
    for (auto it = std::sregex_iterator(data.begin(), data.end(), number); it != std::sregex_iterator(); ++it)
        numbers.push_back(std::stod(it->str()));
    std::vector<Point> points;
    // Numbers are paired blindly, so this fits data whose commands take whole x, y pairs. "M 0 0 L
    // 50 10" gives (0, 0) and (50, 10). For curves the control points are in the list as well as
    // the end points. A single number left at the end is dropped.
    for (std::size_t i = 0; i + 1 < numbers.size(); i += 2)
        points.push_back({numbers[i], numbers[i + 1]});
    return points;
}

// The tolerance is a distance. The default asks for the same point up to rounding; callers that
// want to show that nothing lies near a point pass 1.
bool holds(const std::vector<Point>& points, Point p, double tolerance = 1e-6) {
    for (const Point& q : points)
        if (std::hypot(q.x - p.x, q.y - p.y) <= tolerance)
            return true;
    return false;
}

// The fill colour is set even when the style does not fill, and it is a green far from the red of
// the line, so a part filled in the wrong colour can be told from the written style.
Ref<const VLDGraphicStyle> lineStyle(double width, bool fills = false) {
    Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(VLDGraphicStyle());
    style->setDrawsLine(true);
    style->setDrawsFill(fills);
    style->setLineWidth(width);
    // In an SVG this colour reads #CC1A1A: 0.8 times 255 is 204, or CC, and 0.1 times 255 is 25.5,
    // rounded to 26, or 1A.
    style->setLineColor(Color::calibratedRGB(0.8, 0.1, 0.1, 1));
    style->setFillColor(Color::calibratedRGB(0.1, 0.7, 0.1, 1));
    return VLDGraphicStyle::withGraphicStyle(*style);
}

// The points are joined by straight segments, so a plain path writes just these points. The tag
// becomes the element's id and the stem of the ids made for its heads, which is why the tests
// choose short ones.
Ref<VLDBezier> pathGraphic(const std::vector<Point>& points, bool closed, const std::string& tag,
                           double width = 4) {
    Ref<BezierPath> path = BezierPath::path();
    path->appendPoints(points);
    if (closed)
        path->closePath();
    Ref<VLDBezier> graphic = platform::make<VLDBezier>();
    graphic->loadNullProperties();
    graphic->setBezPath(path);
    graphic->setGraphicStyle(lineStyle(width));
    graphic->setGraphicTagString(tag);
    return graphic;
}

// Tests fill this in with designated initialisers, which must name the fields in the order
// declared here; moving a field breaks those that name both it and its neighbours.
struct Heads {
    bool front = false;
    bool back = false;
    // Adds heads at the inner vertices, where segments meet, besides those at the ends.
    bool eachSegment = false;
    bool pathColors = true;
    // A triangle repeated every 20 points along the path.
    bool alongShape = false;
};

// Starts from the shared default arrow, so whatever is not set here, such as the size of the
// heads, is the default's. Tests therefore compare positions and not sizes.
void putArrow(VLDGraphic& graphic, Heads heads) {
    Ref<VLDMutableArrow> arrow = VLDMutableArrow::withArrow(*VLDArrow::sharedDefaultDefault());
    arrow->setArrowAtFrontEnd(heads.front);
    arrow->setArrowAtBackEnd(heads.back);
    arrow->setArrowForEachSegment(heads.eachSegment);
    arrow->setUseCurveFillAndStrokeColor(heads.pathColors);
    if (heads.alongShape) {
        Ref<BezierPath> triangle = BezierPath::path();
        // The tip is at the origin and the base 4 behind it, so the triangle points along +x.
        triangle->appendPoints({{0, 0}, {-4, 2}, {-4, -2}});
        triangle->closePath();
        Ref<VLDMutableAlongArrowShape> shape = platform::make<VLDMutableAlongArrowShape>();
        shape->setArrowShapePath(triangle);
        shape->setOnArrowShape(true);
        shape->setRepeatAlongArrowShape(20);
        arrow->setAlongArrowShape(VLDAlongArrowShape::withAlongArrowShape(*shape));
    }
    graphic.setArrow(VLDArrow::withArrow(*arrow));
}

// A missing style reads as "", so a search in it finds nothing and no empty optional is
// dereferenced.
std::string styleOf(const VLDXMLElement& element) {
    return element.attributeValueWithName("style").value_or("");
}

// Looks at direct children and not deeper. The pointer returned belongs to the parent's tree and
// must not be used after that tree is gone; null means no such child.
const VLDXMLElement* childWithID(const VLDXMLElement& parent, const std::string& id) {
    for (const Ref<VLDXMLElement>& child : parent.children())
        if (child->attributeValueWithName("id") == id)
            return child.get();
    return nullptr;
}

// The rectangle is given as origin and size: {{20, 0}, {10, 10}} reaches from x 20 to 30. It both
// draws its line and fills.
Ref<VLDRectangle> rectangle(const platform::Rect& rect, const std::string& tag) {
    Ref<VLDRectangle> shape = platform::make<VLDRectangle>();
    shape->setGraphicStyle(lineStyle(2, true));
    shape->bezCreateWithRect(rect);
    shape->setGraphicTagString(tag);
    return shape;
}

Ref<VLDOval> oval(const platform::Rect& rect, const std::string& tag) {
    Ref<VLDOval> shape = platform::make<VLDOval>();
    shape->setGraphicStyle(lineStyle(2, true));
    shape->bezCreateWithRect(rect);
    shape->setGraphicTagString(tag);
    return shape;
}

// The pixels are left as created, since the tests that use it look at the elements and not at the
// picture.
Ref<VLDImage> photo(const std::string& tag) {
    const Ref<platform::BitmapImageRep> bitmap =
        platform::BitmapImageRep::create(6, 4, 8, 3, false, false, platform::kCalibratedRGBColorSpace);
    const Ref<VLDImage> image = platform::make<VLDImage>();
    image->setImage(platform::Image::imageWithBitmapImageRep(bitmap));
    image->setGraphicTagString(tag);
    return image;
}

} // namespace

TEST(VLDPathSVG, PlainPathIsStyleIdAndData) {
    SVGWriteContext context;
    const Ref<VLDBezier> path = pathGraphic({{0, 0}, {50, 10}, {80, 60}}, false, "0000000a");
    const Ref<VLDXMLElement> element = svgRepresentationCallTop0(*path, context);
    ASSERT_TRUE(element);
    EXPECT_EQ(element->name(), "path");
    // The names are compared as a list, so the order of the attributes is checked along with their
    // presence.
    EXPECT_EQ(element->attributeNames(), (std::vector<std::string>{"style", "id", "d"}));
    EXPECT_EQ(pointsOf(*element->attributeValueWithName("d")),
              (std::vector<Point>{{0, 0}, {50, 10}, {80, 60}}));
    // A path without heads needs no shared definitions, so the defs element must stay empty.
    EXPECT_TRUE(context.getSVGDefs().children().empty());
}

TEST(VLDPathSVG, APathWithItsCrossOverOnIsWrittenWithTheJumpsTheCanvasDraws) {
    // Outside a drawing the crossover shows one jump at the middle of the path, as the canvas draws it.
    struct Case {
        const char* name;
        std::int32_t style;
        bool fills;
        const char* shape;
    };
    // Without a fill, the line with its hop replaces the path. With a fill the original path stays
    // for the filled area and the line is written over it. A dot leaves the path whole and adds
    // the marks on top.
    const Case cases[] = {
        {"a hop in the line", kCrossOverStyleHop, false,
         "g#0000000c_crossOver[path#0000000c_crossOverStroke]"},
        {"a hop over a fill", kCrossOverStyleHop, true,
         "g#0000000c_crossOver[path#0000000c,path#0000000c_crossOverStroke]"},
        {"a dot over the line", kCrossOverStyleDot, false,
         "g#0000000c_crossOver[path#0000000c,path#0000000c_crossOverMarks]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SVGWriteContext context;
        // The path is 100 + 50 = 150 long, so its middle is at (75, 0), on the first leg and clear
        // of the corner, with room for a jump of size 8.
        const Ref<VLDBezier> path = pathGraphic({{0, 0}, {100, 0}, {100, 50}}, false, "0000000c");
        path->setGraphicStyle(lineStyle(2, c.fills));
        const Ref<VLDCrossOver> crossOver = VLDCrossOver::initDefaultDefault();
        crossOver->setActiveCrossOver(true);
        crossOver->setStyleCrossOver(c.style);
        crossOver->setSizeCrossOver({8, 8});
        path->setCrossOver(crossOver);
        const Ref<VLDXMLElement> element = svgRepresentationCallTop0(*path, context);
        ASSERT_TRUE(element);
        EXPECT_EQ(treeShape(*element), c.shape);
        // The dot case has no such stroke and the hop cases have no marks, so each of the two
        // blocks runs just for its own kind. The tree compared above already tells whether the
        // child should be there.
        if (const VLDXMLElement* stroke = childWithID(*element, "0000000c_crossOverStroke")) {
            // The line leaves the path where it jumps: some point of it is off both legs.
            const std::vector<Point> points = pointsOf(*stroke->attributeValueWithName("d"));
            EXPECT_TRUE(std::any_of(points.begin(), points.end(),
                                    [](Point p) { return std::abs(p.y) > 1 && std::abs(p.x - 100) > 1; }));
        }
        if (const VLDXMLElement* marks = childWithID(*element, "0000000c_crossOverMarks")) {
            EXPECT_EQ(styleOf(*marks).rfind("fill:", 0), 0u) << "filled in the line colour";
        }
        // Switched off, the path is its one element again.
        crossOver->setActiveCrossOver(false);
        EXPECT_EQ(treeShape(*svgRepresentationCallTop0(*path, context)), "path#0000000c");
    }
}

TEST(VLDPathSVG, EndHeadsOfOpenPathsAreSharedMarkersWithTheirTipAtTheOrigin) {
    // Both paths are written with one context because the shared markers are collected in its
    // defs. With a context each, the second path would have no earlier marker to refer to.
    SVGWriteContext context;
    const Ref<VLDBezier> first = pathGraphic({{0, 0}, {50, 0}}, false, "T1");
    const Ref<VLDBezier> second = pathGraphic({{0, 40}, {30, 90}}, false, "T2");
    for (VLDBezier* path : {first.get(), second.get()})
        putArrow(*path, {.back = true});
    const Ref<VLDXMLElement> a = svgRepresentationCallTop0(*first, context);
    const Ref<VLDXMLElement> b = svgRepresentationCallTop0(*second, context);
    EXPECT_EQ(treeShape(*a), "path#T1") << "no arrow group for an open path's ends";
    EXPECT_TRUE(styleOf(*a).ends_with(";marker-end:url(#T1_end_arrow)")) << styleOf(*a);
    EXPECT_TRUE(styleOf(*b).ends_with(";marker-end:url(#T1_end_arrow)")) << "the equal head is shared";
    EXPECT_EQ(styleOf(*a).find("marker-start"), std::string::npos);

    const VLDXMLElement& defs = context.getSVGDefs();
    // Two paths with end heads leave a single marker, with the id of the path that was written
    // first.
    ASSERT_EQ(treeShape(defs), "defs#defs_00000000[marker#T1_end_arrow[path#T1_end_arrow_path]]");
    const VLDXMLElement& marker = *defs.children().front();
    EXPECT_EQ(marker.attributeNames(),
              (std::vector<std::string>{"orient", "refX", "refY", "id", "style", "markerUnits"}));
    // Values come in the order of the names checked above: orient first, then refX at index 1,
    // whose number depends on the head, and then the four fixed ones compared as a group.
    const std::vector<std::string> values = marker.attributeValues();
    ASSERT_EQ(values.size(), 6u);
    EXPECT_EQ(values[0], "auto");
    EXPECT_EQ(std::vector<std::string>(values.begin() + 2, values.end()),
              (std::vector<std::string>{"0.0", "T1_end_arrow", "overflow:visible", "userSpaceOnUse"}));
    // The stroke stops short of the end under the head, as drawn: the marker puts the tip that far on.
    const std::vector<Point> line = pointsOf(*a->attributeValueWithName("d"));
    ASSERT_EQ(line.size(), 2u);
    EXPECT_LT(line[1].x, 50);
    // A marker is placed with its reference point on the end of the line, so its origin, the tip,
    // lands at the line's end minus refX. A stroke ending at 45, for example, needs a refX of -5
    // to put the tip at 50.
    EXPECT_NEAR(line[1].x - std::stod(values[1]), 50, 1e-6);
    const VLDXMLElement& head = *marker.children().front();
    EXPECT_EQ(head.attributeNames(), (std::vector<std::string>{"id", "style", "d"}));
    // The end head points along +x with its tip on the origin: no point of it lies further.
    const std::vector<Point> points = pointsOf(*head.attributeValueWithName("d"));
    ASSERT_FALSE(points.empty());
    // Starts far below any coordinate of a head, so the first point replaces it.
    double furthest = -1e9;
    for (const Point& p : points)
        furthest = std::max(furthest, p.x);
    EXPECT_NEAR(furthest, 0, 1e-6);
    EXPECT_TRUE(holds(points, {0, 0})) << *head.attributeValueWithName("d");

    // Both ends: start and end markers, joined in the style.
    const Ref<VLDBezier> both = pathGraphic({{0, 0}, {30, 40}}, false, "T3");
    // Written with the same context as before: the end head equals the first path's and reuses its
    // marker, while the start head is the first of its kind and gets a marker named after T3.
    putArrow(*both, {.front = true, .back = true});
    const std::string style = styleOf(*svgRepresentationCallTop0(*both, context));
    EXPECT_NE(style.find("marker-start:url(#T3_start_arrow);marker-end:url(#T1_end_arrow)"),
              std::string::npos)
        << style;
}

TEST(VLDPathSVG, DashesComeBeforeMarkersAndPathColouredHeadsFillInTheLineColour) {
    SVGWriteContext context;
    // The width of 8 is chosen so that the head's own line width, a quarter of it, is a whole
    // number that can be searched for in the text.
    const Ref<VLDBezier> path = pathGraphic({{0, 0}, {60, 0}}, false, "D1", 8);
    Ref<VLDMutableDashPattern> dash = VLDMutableDashPattern::withDashPattern(*path->dashPattern());
    dash->setDash(true);
    dash->setPatternDash({6, 3});
    path->setDashPattern(VLDDashPattern::withDashPattern(*dash));
    putArrow(*path, {.back = true, .pathColors = true});
    const std::string style = styleOf(*svgRepresentationCallTop0(*path, context));
    const std::size_t dashes = style.find("stroke-dasharray:");
    ASSERT_NE(dashes, std::string::npos) << style;
    EXPECT_LT(dashes, style.find("marker-end:")) << style;

    // Goes from the defs to the first marker and on to the path inside it. The context is new, so
    // that marker is the one made for this path.
    const std::string head = styleOf(*context.getSVGDefs().children().front()->children().front());
    // A head's fill in the path's line colour, and not in the green fill colour of the style, is
    // what the path colours setting means.
    EXPECT_NE(head.find("fill:#CC1A1A"), std::string::npos) << "the line colour fills the head: " << head;
    EXPECT_NE(head.find("stroke:#CC1A1A"), std::string::npos) << head;
    EXPECT_NE(head.find("stroke-width:2"), std::string::npos) << "a quarter of 8: " << head;
    EXPECT_EQ(head.find("dasharray"), std::string::npos) << "heads are solid: " << head;
}

TEST(VLDPathSVG, HeadsThatAreNoMarkersArePathsInAnArrowGroup) {
    // The markers field tells whether the path element itself refers to markers, which the shape
    // string cannot show.
    struct Case {
        const char* name;
        std::vector<Point> points;
        bool closed;
        Heads heads;
        std::string shape;
        bool markers;
    };
    // The number in a vertex id is that of the segment. With three points, segment 0 ends and
    // segment 1 starts at the middle vertex, giving endVertex_0 and startVertex_1; the two outer
    // ends stay markers. Four points with front heads alone give starts 1 and 2, as the start of
    // segment 0 is the marker. A closed path has no free ends and so no markers.
    const Case cases[] = {
        {"closed, both heads",
         {{0, 0}, {100, 0}, {100, 100}},
         true,
         {.front = true, .back = true},
         "g#C_arrowsAlong[path#C,path#C_startClosed,path#C_endClosed]",
         false},
        {"open, every vertex",
         {{0, 0}, {100, 0}, {100, 100}},
         false,
         {.front = true, .back = true, .eachSegment = true},
         "g#C_arrowsAlong[path#C,path#C_startVertex_1,path#C_endVertex_0]",
         true},
        {"open, front only, every vertex",
         {{0, 0}, {50, 0}, {50, 50}, {0, 50}},
         false,
         {.front = true, .eachSegment = true},
         "g#C_arrowsAlong[path#C,path#C_startVertex_1,path#C_startVertex_2]",
         true},
        {"open, shapes along only",
         {{0, 0}, {100, 0}},
         false,
         {.alongShape = true},
         "g#C_arrowsAlong[path#C,path#C_customVertex]",
         false},
        {"closed, back head and shapes along",
         {{0, 0}, {100, 0}, {100, 100}},
         true,
         {.back = true, .alongShape = true},
         "g#C_arrowsAlong[path#C,path#C_endClosed,path#C_customVertex]",
         false},
    };
    for (const Case& c : cases) {
        // A new context for each case, so that the check for empty defs speaks of this case alone.
        SVGWriteContext context;
        const Ref<VLDBezier> path = pathGraphic(c.points, c.closed, "C");
        putArrow(*path, c.heads);
        const Ref<VLDXMLElement> element = svgRepresentationCallTop0(*path, context);
        EXPECT_EQ(treeShape(*element), c.shape) << c.name;
        // The path comes first in its arrow group, so that the heads are drawn over it.
        const std::string style = styleOf(*element->children().front());
        EXPECT_EQ(style.find("marker-") != std::string::npos, c.markers) << c.name << ": " << style;
        EXPECT_EQ(context.getSVGDefs().children().empty(), !c.markers) << c.name;
        // Starts at 1 to leave out the path itself, whose attributes differ from those of a head.
        for (std::size_t i = 1; i < element->children().size(); ++i)
            EXPECT_EQ(element->children()[i]->attributeNames(),
                      (std::vector<std::string>{"id", "style", "d"}))
                << c.name;
    }

    // Where the heads stand: the vertex heads of the open path both at vertex 1, the closed path's at
    // its first vertex and where its closing segment ends, as the screen draws them.
    SVGWriteContext context;
    const Ref<VLDBezier> open = pathGraphic({{0, 0}, {100, 0}, {100, 100}}, false, "V");
    putArrow(*open, {.front = true, .back = true, .eachSegment = true});
    const Ref<VLDXMLElement> vertices = svgRepresentationCallTop0(*open, context);
    for (const char* id : {"V_startVertex_1", "V_endVertex_0"}) {
        const VLDXMLElement* head = childWithID(*vertices, id);
        ASSERT_TRUE(head) << id;
        const std::vector<Point> points = pointsOf(*head->attributeValueWithName("d"));
        EXPECT_TRUE(holds(points, {100, 0})) << id;
        // With a tolerance of 1, this shows that the head is not at either end of the path, where
        // the markers stand.
        EXPECT_FALSE(holds(points, {0, 0}, 1) || holds(points, {100, 100}, 1)) << id;
    }
    // The closing segment runs from (100, 100) back to (0, 0), so the front and the back head both
    // have their tip at the first vertex.
    const Ref<VLDBezier> closed = pathGraphic({{0, 0}, {100, 0}, {100, 100}}, true, "K");
    putArrow(*closed, {.front = true, .back = true});
    const Ref<VLDXMLElement> ends = svgRepresentationCallTop0(*closed, context);
    const std::vector<Point> start =
        pointsOf(*childWithID(*ends, "K_startClosed")->attributeValueWithName("d"));
    EXPECT_TRUE(holds(start, {0, 0}));
    const std::vector<Point> end = pointsOf(*childWithID(*ends, "K_endClosed")->attributeValueWithName("d"));
    EXPECT_TRUE(holds(end, {0, 0})) << "the closing segment ends at the start";
    // The last point given is not the end of a closed path; a head there would mean that the
    // closing segment was overlooked.
    EXPECT_FALSE(holds(end, {100, 100}, 1));
}

TEST(VLDPathSVG, HeadsWhoseStyleRepeatsTheLayersAreWrittenWithoutStyle) {
    SVGWriteContext context;
    const Ref<VLDBezier> path = pathGraphic({{0, 0}, {40, 0}, {40, 40}}, true, "S");
    // With path colours on, the heads would take their colours from the path and could not match
    // the arrow's own style, which the layer is given below.
    putArrow(*path, {.front = true, .pathColors = false});
    // The layer's style is the arrow's own: the heads say nothing else.
    Ref<VLDMutableGraphicStyle> headStyle =
        VLDMutableGraphicStyle::withGraphicStyle(*path->arrow()->arrowGraphicStyle());
    // Heads are filled only if both the style and the arrow say so. Without this line the layer's
    // style could differ from that of the heads in its fill, and they would be written with a
    // style after all.
    headStyle->setDrawsFill(headStyle->drawsFill() && path->arrow()->arrowHasFill());
    const Ref<const VLDGraphicStyle> layer = VLDGraphicStyle::withGraphicStyle(*headStyle);
    // The context holds a plain pointer, so the style must live until the element has been made;
    // the local reference above keeps it alive.
    context.svgParentStyle = layer.get();
    const Ref<VLDXMLElement> element = svgRepresentationCallTop0(*path, context);
    const VLDXMLElement* head = childWithID(*element, "S_startClosed");
    ASSERT_TRUE(head) << treeShape(*element);
    EXPECT_EQ(head->attributeNames(), (std::vector<std::string>{"id", "d"}));
}

TEST(VLDGroupSVG, NamedGroupsKeepTheirNameAsIdWhenIdsAreOff) {
    SVGWriteContext context;
    // With ids off, tags such as G1 are no longer written as ids, which leaves the name as the one
    // source of an id for the group.
    context.svgDOMIds = false;
    const Ref<VLDGroup> table = platform::make<VLDGroup>();
    table->groupAddGraphics({rectangle({{0, 0}, {10, 10}}, "R1"), rectangle({{20, 0}, {10, 10}}, "R2")});
    table->setGraphicTagString("G1");
    table->setNameGraphic("Table");
    const std::string named = svgRepresentationCallTop0(*table, context)->xmlString(context);
    EXPECT_TRUE(named.starts_with("<g\n    id=\"Table\">")) << named;
    table->setNameGraphic(std::nullopt);
    const std::string unnamed = svgRepresentationCallTop0(*table, context)->xmlString(context);
    // Just the text up to the first ">" is searched, that is the group's own opening tag, so the
    // members have no part in the result.
    EXPECT_EQ(unnamed.substr(0, unnamed.find('>')).find("id="), std::string::npos) << unnamed;
}

TEST(VLDGroupSVG, CropsClipTheirMembersWithTheCropPath) {
    SVGWriteContext context;
    const Ref<VLDCrop> crop = platform::make<VLDCrop>();
    crop->groupAddGraphics({photo("P1"), oval({{1, 1}, {4, 2}}, "O1")});
    // The clipping member is chosen by its tag, so this text must equal the tag given to the oval
    // above.
    crop->setCropPathID("O1");
    crop->setGraphicTagString("T");
    const Ref<VLDXMLElement> element = svgRepresentationCallTop0(*crop, context);
    EXPECT_EQ(treeShape(*element), "g#T[image#P1]") << "the oval is no member";
    EXPECT_EQ(element->attributeValueWithName("clip-path"), "url(#T_clip)");
    const VLDXMLElement& defs = context.getSVGDefs();
    // The clip's id is made from the tag of the crop, not from that of the oval, and the path
    // inside has no id of its own.
    ASSERT_EQ(treeShape(defs), "defs#defs_00000000[clipPath#T_clip[path]]");
    const std::vector<Point> clip =
        pointsOf(*defs.children().front()->children().front()->attributeValueWithName("d"));
    // The oval's rectangle starts at (1, 1) and is 4 wide and 2 high, so it spans x from 1 to 5
    // and y from 1 to 3. Its outermost points left and right lie at the middle height, y = 2.
    EXPECT_TRUE(holds(clip, {5, 2}) && holds(clip, {1, 2}))
        << "the oval's outline, its ends on the middle line";
}

TEST(VLDGroupSVG, FramesAddTheirMatAndOutlineOverTheClippedMembers) {
    SVGWriteContext context;
    const Ref<VLDFrame> frame = platform::make<VLDFrame>();
    // The three shapes lie inside each other: content from 0 to 200, frame from 20 to 180, crop
    // oval from 60 to 140. The two inner ones are then given their parts by tag.
    frame->groupAddGraphics({rectangle({{0, 0}, {200, 200}}, "CONTENT"),
                             rectangle({{20, 20}, {160, 160}}, "FRAME"), oval({{60, 60}, {80, 80}}, "CROP")});
    frame->setFramePathTagString("FRAME");
    frame->setCropPathID("CROP");
    frame->setGraphicTagString("F");
    const Ref<const VLDGraphicStyle> before = frame->framePath()->graphicStyle();
    const Ref<VLDXMLElement> element = svgRepresentationCallTop0(*frame, context);
    // The clipped members are in an inner group, since the clip must not cut the mat and the
    // outline. These follow it and so are drawn over it, the outline last.
    EXPECT_EQ(treeShape(*element), "g#F_frameGroup[g#F[rect#CONTENT],path#F_frame,path#F_frameOutline]");
    const std::string mat = styleOf(*element->children()[1]);
    // Both outlines are in one path. Under the even-odd rule a point between them is inside one
    // outline and is filled, while a point within the crop is inside two and stays open.
    EXPECT_NE(mat.find("fill-rule:evenodd"), std::string::npos) << mat;
    EXPECT_NE(mat.find("stroke:none"), std::string::npos) << mat;
    // Both outlines in the mat: the frame's corner and the crop oval's side.
    const std::vector<Point> ring = pointsOf(*element->children()[1]->attributeValueWithName("d"));
    // (20, 20) is a corner of the frame. (60, 100) is the leftmost point of the oval, whose centre
    // is at (100, 100) with a radius of 40.
    EXPECT_TRUE(holds(ring, {20, 20}) && holds(ring, {60, 100})) << "mat between the outlines";
    EXPECT_NE(styleOf(*element->children()[2]).find("fill:none"), std::string::npos);
    // Compares the objects and not their values, so replacing the style by an equal copy would
    // fail too.
    EXPECT_EQ(frame->framePath()->graphicStyle().get(), before.get()) << "the frame path keeps its style";

    // A frame path that draws no line has no outline.
    Ref<VLDMutableGraphicStyle> unlined = VLDMutableGraphicStyle::withGraphicStyle(*before);
    unlined->setDrawsLine(false);
    frame->framePath()->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*unlined));
    // The mat stays, as it is a fill and does not depend on the frame path's line.
    EXPECT_EQ(treeShape(*svgRepresentationCallTop0(*frame, context)),
              "g#F_frameGroup[g#F[rect#CONTENT],path#F_frame]");
}

TEST(VLDGroupSVG, TransformGroupsCarryTheTransformTheyShowTheirMembersUnder) {
    SVGWriteContext context;
    // One shape, turned: its element is wrapped, since it is no group.
    const Ref<VLDFreeTransformInteractive> turned = platform::make<VLDFreeTransformInteractive>();
    turned->groupAddGraphic(rectangle({{0, 0}, {100, 50}}, "M1"));
    turned->setGraphicTagString("FT");
    turned->setRotationRadians(std::numbers::pi / 2);
    Ref<VLDXMLElement> element = svgRepresentationCallTop0(*turned, context);
    EXPECT_EQ(treeShape(*element), "g#FT_transform[rect#M1]");
    // A quarter turn about the centre (50, 25): the origin goes to (75, -25).
    EXPECT_EQ(element->attributeValueWithName("transform"), "matrix(0,1,-1,0,75,-25)");

    // Two members make a group, which takes the transform itself.
    turned->groupAddGraphic(rectangle({{0, 60}, {10, 10}}, "M2"));
    element = svgRepresentationCallTop0(*turned, context);
    EXPECT_EQ(treeShape(*element), "g#FT[rect#M1,rect#M2]");
    EXPECT_TRUE(element->attributeValueWithName("transform"));

    // Unturned free-transform and pivot groups write their members as they are.
    const Ref<VLDFreeTransformInteractive> plain = platform::make<VLDFreeTransformInteractive>();
    plain->groupAddGraphic(rectangle({{0, 0}, {100, 50}}, "M3"));
    const Ref<VLDPivotInteractive> pivot = platform::make<VLDPivotInteractive>();
    pivot->groupAddGraphics({rectangle({{0, 0}, {10, 10}}, "M4"), rectangle({{20, 0}, {10, 10}}, "M5")});
    pivot->setGraphicTagString("PV");
    // The search covers the whole text, so it would find a wrapper by its "_transform" id as well
    // as a transform attribute.
    EXPECT_EQ(svgRepresentationCallTop0(*plain, context)->xmlString(context).find("transform"),
              std::string::npos);
    element = svgRepresentationCallTop0(*pivot, context);
    EXPECT_EQ(treeShape(*element), "g#PV[rect#M4,rect#M5]");
    EXPECT_EQ(element->xmlString(context).find("transform"), std::string::npos);
}

TEST(VLDGroupSVG, JoinsAreOnePathInTheLeadsStyle) {
    SVGWriteContext context;
    const Ref<VLDJoin> join = platform::make<VLDJoin>();
    // The widths 3 and 9 differ so that the written width tells whose style was taken: the first
    // member leads.
    join->groupAddGraphics(
        {pathGraphic({{0, 0}, {10, 0}}, false, "A", 3), pathGraphic({{0, 5}, {10, 5}}, false, "B", 9)});
    join->setGraphicTagString("J");
    const Ref<VLDXMLElement> element = svgRepresentationCallTop0(*join, context);
    EXPECT_EQ(treeShape(*element), "path#J_join");
    // A join writes its id before its style, unlike a plain path, which begins with the style.
    EXPECT_EQ(element->attributeNames(), (std::vector<std::string>{"id", "style", "d"}));
    EXPECT_NE(styleOf(*element).find("stroke-width:3"), std::string::npos) << styleOf(*element);
    // Two members of two points each give four points; a result of two would mean that one of the
    // paths was lost.
    EXPECT_EQ(pointsOf(*element->attributeValueWithName("d")).size(), 4u) << "both members' paths";
}

TEST(VLDPathAndGroupSVG, IndependentRendererDrawsHeadsFramesAndTurnsAsWeDo) {
    const std::optional<std::filesystem::path> renderer = svgrender::rendererPath();
    // The comparison needs an outside program, so without it the test is skipped and not failed.
    if (!renderer)
        GTEST_SKIP()
            << "rsvg-convert is not installed (Debian package librsvg2-bin): written SVG not compared";
    const TempFolder scratch("path-group-svg");
    const std::filesystem::path& folder = scratch.path();

    const Ref<VLDBezier> open = pathGraphic({{20, 100}, {70, 30}, {140, 60}}, false, "OPEN", 3);
    putArrow(*open, {.front = true, .back = true, .eachSegment = true});
    // A thick line under big heads: its stroke stops where the heads begin.
    const Ref<VLDBezier> line = pathGraphic({{20, 30}, {140, 90}}, false, "LINE", 8);
    putArrow(*line, {.front = true, .back = true});
    const Ref<VLDBezier> closed = pathGraphic({{30, 20}, {130, 20}, {80, 100}}, true, "CLOSED", 3);
    // Path colours are off here, so the comparison also covers heads drawn in the arrow's own
    // style.
    putArrow(*closed, {.front = true, .back = true, .pathColors = false});
    const Ref<VLDFrame> frame = platform::make<VLDFrame>();
    frame->groupAddGraphics({rectangle({{0, 0}, {160, 120}}, "CONTENT"),
                             rectangle({{20, 15}, {120, 90}}, "FRAME"), oval({{50, 35}, {60, 50}}, "CROP")});
    frame->setFramePathTagString("FRAME");
    frame->setCropPathID("CROP");
    const Ref<VLDFreeTransformInteractive> turned = platform::make<VLDFreeTransformInteractive>();
    turned->groupAddGraphic(rectangle({{40, 40}, {80, 30}}, "TURNED"));
    // About 29 degrees, an angle at which all four numbers of the turning part of the matrix are
    // other than zero, so a wrong sign or order in them would show in the picture.
    turned->setRotationRadians(0.5);
    struct Case {
        const char* name;
        Ref<VLDGraphic> graphic;
    };
    const Case cases[] = {{"open-path-heads", open},
                          {"line-under-heads", line},
                          {"closed-path-heads", closed},
                          {"frame", frame},
                          {"turned", turned}};
    for (const Case& c : cases) {
        // Each graphic becomes a whole document of the same fixed size, so that the two pictures
        // can be compared point by point.
        const std::string svg = svgDocumentForGraphics(
            {c.graphic}, {{0, 0}, {svgrender::kWide, svgrender::kHigh}}, kSVGProfile11);
        const Ref<platform::BitmapImageRep> theirs = svgrender::renderSVG(*renderer, svg, folder, c.name);
        ASSERT_TRUE(theirs) << c.name << ": the renderer refused\n" << svg;
        const Ref<platform::BitmapImageRep> ours = svgrender::drawOurselves(*c.graphic, folder, c.name);
        const svgrender::Difference d = svgrender::compare(*ours, *theirs);
        // Two renderers need not smooth edges alike, so small differences are allowed. The three
        // limits must all hold; the folder is named in the message so that the pictures can be
        // looked at.
        EXPECT_LT(d.mean, 4) << c.name << " (pictures in " << folder << ")";
        EXPECT_LT(d.farFraction, 0.02) << c.name << " (pictures in " << folder << ")";
        EXPECT_LE(d.rmse, 0.03) << c.name << " (pictures in " << folder << ")";
    }
}
