// Joins and welds of path graphics: one outline painted with the lead path's attributes in its order of
// steps, the welded outline, the end-to-end order and its fillet pass, property lists and undo. Set
// VELONMAR_TEST_PICTURES to a folder to keep the drawn pictures for a look.

#include "model/VLDWeld.h"
#include "shapes/VLDBezier.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGradientTypes.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDPattern.h"
#include "attributes/VLDShadow.h"
#include "foundation/VLDColorModification.h"
#include "geometry/VLDBezExtensions.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/RecordingGraphicsContext.h"
#include "platform/UndoManager.h"

#include "attributes/HandleThemeScope.h"
#include "model/GraphicFakes.h"
#include "platform/DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using platform::BezierPath;
using platform::Color;
using platform::PathElement;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

using Graphics = std::vector<Ref<VLDGraphic>>;

// Spans -1000 to 1000 on both axes. Everything the drawing tests draw lies within that range, so
// the rect handed to drawWithRect covers it.
const Rect kJoinEverywhere = platform::makeRect(-1000, -1000, 2000, 2000);

// The list must hold at least one point, since front() is read unconditionally. Closing adds an
// element of its own: a closed square has five elements, a move, three lines and a close, but four
// vertices.
Ref<BezierPath> joinPathThrough(const std::vector<Point>& points, bool closed) {
    const Ref<BezierPath> path = BezierPath::path();
    path->moveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        path->lineTo(points[i]);
    if (closed)
        path->closePath();
    return path;
}

// A path graphic with every attribute off but the fill and line asked for.
Ref<VLDBezier> joinMember(const std::vector<Point>& points, bool closed, const Ref<const Color>& fill,
                          double lineWidth = 2, std::int32_t strokePosition = kStrokePositionFront) {
    const Ref<VLDBezier> bezier = platform::make<VLDBezier>();
    bezier->loadNullProperties();
    bezier->setBezPath(joinPathThrough(points, closed));
    // The graphic is given a finished style, so the change goes by way of a mutable one made from
    // the graphic's present style, which keeps whatever is not set here. The other attribute
    // helpers below work the same way.
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*bezier->graphicStyle());
    // A null fill turns filling off and leaves the style's fill colour as it was. Tests of joined
    // outlines use this when only the line matters.
    style->setDrawsFill(fill != nullptr);
    if (fill)
        style->setFillColor(fill);
    // A width of zero or less switches the line off, while the width is still stored.
    style->setDrawsLine(lineWidth > 0);
    style->setLineWidth(lineWidth);
    style->setLineColor(Color::calibratedRGB(0, 0, 0));
    style->setStrokePosition(strokePosition);
    bezier->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    return bezier;
}

// The corners run around the square from (x, y), so joinSquare(10, 10, 30) covers 10 to 40 on both
// axes. Its line is 2 wide and reaches 1 beyond each edge, which the pixel probes between two
// squares have to allow for.
Ref<VLDBezier> joinSquare(double x, double y, double side, const Ref<const Color>& fill,
                          std::int32_t strokePosition = kStrokePositionFront) {
    return joinMember({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}}, true, fill, 2,
                      strokePosition);
}

// An open line without fill, 1 wide. The combine test rests on that width, as the gap it accepts
// is measured against half of it, so a change here moves that limit.
Ref<VLDBezier> segmentGraphic(Point a, Point b) {
    return joinMember({a, b}, false, nullptr, 1);
}

// Called for each member that should bring a shadow of its own. The recording tests then find one
// save and one shadow step per member given one.
void giveBitmapShadow(VLDBezier& bezier) {
    const Ref<VLDMutableShadow> shadow = VLDMutableShadow::withShadow(*bezier.graphicShadow());
    shadow->setShadowOn(true);
    shadow->setShadowMethod(kShadowMethodBitmap);
    shadow->setShadowColor(Color::calibratedRGB(0.1, 0.2, 0.8, 1));
    shadow->setShadowAngleDegrees(315);
    shadow->setShadowDrop(6);
    shadow->setShadowBlurRadius(3);
    bezier.setGraphicShadow(VLDShadow::withShadow(*shadow));
}

// Only the on flag is changed. The spacing, angle and line of the hatch stay those of the shared
// default.
void giveHatchOn(VLDBezier& bezier) {
    const Ref<VLDMutableHatch> hatch = VLDMutableHatch::withHatch(*VLDHatch::sharedDefaultDefault());
    hatch->setOnHatch(true);
    bezier.setGraphicHatch(VLDHatch::withHatch(*hatch));
}

void giveEndArrowHead(VLDBezier& bezier) {
    const Ref<VLDMutableArrow> arrow = VLDMutableArrow::withArrow(*VLDArrow::sharedDefaultDefault());
    arrow->setArrowAtBackEnd(true);
    arrow->setArrowSize(10);
    bezier.setArrow(VLDArrow::withArrow(*arrow));
}

void giveVerticalGradient(VLDBezier& bezier) {
    bezier.setGradientFill(VLDGradientFill::withGradientFill(
        *VLDMutableGradientFill::withGradientFill(*bezier.gradientFill(), kGradientVertical)));
}

// The two flags are set opposite to each other, so exactly one mode is on: overlay false gives a
// pattern in place of the fill, overlay true a pattern on top of it.
void givePatternFill(VLDBezier& bezier, bool overlay) {
    const Ref<VLDMutablePattern> pattern =
        VLDMutablePattern::withPattern(*VLDPattern::sharedDefaultDefault());
    pattern->setPatternFill(!overlay);
    pattern->setPatternOverlay(overlay);
    bezier.setGraphicPattern(VLDPattern::withPattern(*pattern));
}

// Group is the concrete type, VLDJoin or VLDWeld, and the result keeps it. The members go in with
// one call in list order. A join keeps that order, but a weld of three or more may come out in
// chain order.
template <typename Group> Ref<Group> groupOfPaths(const Graphics& members) {
    const Ref<Group> group = platform::make<Group>();
    group->groupAddGraphics(members);
    return group;
}

// A recording context that reduces the drawing to its kinds of step: "save", "restore", "shadow",
// "fill", "stroke" and "clip"; painting while a shadow is in force is marked "*", and a run of the same
// painting step is one step. It counts every fill and stroke and keeps the fill colours.
class JoinStepContext : public platform::RecordingGraphicsContext {
public:
    // Runs are collapsed here, so this list tells the order of painting and not how often
    // something was painted. The counters below tell that.
    std::vector<std::string> steps;
    std::vector<Ref<const Color>> fillColors;
    // Counted per call and never collapsed: two fills in a row read as a single "fill" in the
    // steps but as 2 here.
    int fills = 0;
    int strokes = 0;
    // Goes up by one on each save and down by one on each restore, so a balanced drawing leaves it
    // at 0.
    int depth = 0;

    // Saves and restores are exempt from the collapsing because nesting matters: two shadow states
    // closed one after the other must read "restore restore". A hatch of many lines, by contrast,
    // becomes one "stroke".
    void add(const std::string& step) {
        if (steps.empty() || steps.back() != step || step == "save" || step == "restore")
            steps.push_back(step);
    }
    // The base class is called first in each override, so that it keeps the real graphics state.
    // The painting steps depend on it, because they ask shadow() what is in force.
    void saveGraphicsState() override {
        RecordingGraphicsContext::saveGraphicsState();
        ++depth;
        add("save");
    }
    void restoreGraphicsState() override {
        RecordingGraphicsContext::restoreGraphicsState();
        --depth;
        add("restore");
    }
    // A null shadow is recorded as "shadow none", so switching a shadow off by hand reads
    // differently from dropping it by a restore.
    void setShadow(const platform::Shadow* shadow) override {
        RecordingGraphicsContext::setShadow(shadow);
        add(shadow ? "shadow" : "shadow none");
    }
    // Overriding one form of clipToPath hides the base class's other forms, so the using
    // declaration after it brings them back for callers holding this type.
    void clipToPath(const BezierPath& path, platform::WindingRule rule) override {
        RecordingGraphicsContext::clipToPath(path, rule);
        add("clip");
    }
    using RecordingGraphicsContext::clipToPath;
    // The star depends on the shadow in force at this moment. Once the state that set the shadow
    // has been restored, the same call records a plain "fill".
    void fillPath(const BezierPath& path, const Color& color) override {
        RecordingGraphicsContext::fillPath(path, color);
        ++fills;
        // The colour arrives as a bare reference. Retaining it keeps it alive until the test
        // compares it after the drawing is over.
        fillColors.push_back(Ref<const Color>::retaining(&color));
        add(shadow() ? "fill*" : "fill");
    }
    void strokePath(const BezierPath& path, const Color& color) override {
        RecordingGraphicsContext::strokePath(path, color);
        ++strokes;
        add(shadow() ? "stroke*" : "stroke");
    }
};

// The steps of the drawing as one line of text.
std::string joinedSteps(const std::vector<std::string>& steps) {
    std::string text;
    for (const std::string& step : steps)
        text += (text.empty() ? "" : " ") + step;
    return text;
}

// The close element is left out because it adds no new corner, so a closed square gives four
// points.
std::vector<Point> outlineVertices(const BezierPath& path) {
    std::vector<Point> points;
    for (int i = 0; i < path.elementCount(); ++i)
        if (path.elementAt(i) != PathElement::closePath)
            points.push_back(pointAtBezierIndex(path, i));
    return points;
}

// Each subpath starts with a move, so counting the moves tells whether pieces were connected (1)
// or merely put side by side (one per piece).
int joinSubpathCount(const BezierPath& path) {
    int moves = 0;
    for (int i = 0; i < path.elementCount(); ++i)
        moves += path.elementAt(i) == PathElement::moveTo ? 1 : 0;
    return moves;
}

} // namespace

TEST(VLDJoin, PaintsEveryPathOnceWithTheLeadsAttributes) {
    const Ref<const Color> yellow = Color::calibratedRGB(1, 0.8, 0.2);
    const Ref<const Color> red = Color::calibratedRGB(1, 0, 0);
    const Ref<VLDBezier> lead = joinSquare(10, 10, 30, yellow);
    const Ref<VLDBezier> second = joinSquare(60, 10, 30, red);
    const Ref<const VLDGraphicStyle> secondStyle = second->graphicStyle();
    const Ref<VLDJoin> join = groupOfPaths<VLDJoin>({lead, second});

    // The recorded drawing shows how the join paints, and the canvas further down shows what comes
    // out. The first would miss a wrong pixel, and the second could not tell one fill from two.
    JoinStepContext context;
    join->drawWithRect(context, kJoinEverywhere, VLDColorModification::noColorMod());
    EXPECT_EQ(joinedSteps(context.steps), "fill stroke");
    EXPECT_EQ(context.fills, 1) << "both squares are filled by one fill of the joined outline";
    EXPECT_EQ(context.strokes, 1);
    ASSERT_EQ(context.fillColors.size(), 1u);
    EXPECT_TRUE(context.fillColors.front()->isEqual(*yellow));
    EXPECT_EQ(second->graphicStyle(), secondStyle) << "drawing leaves the second path's own style";

    TestCanvas canvas(200, 100, 2);
    join->drawWithRect(*canvas.context, kJoinEverywhere, VLDColorModification::noColorMod());
    canvas.keep("join-two-squares-lead-style");
    // The probes are the centres of the two squares, doubled because the canvas is drawn at scale
    // 2. Green tells the colours apart: the lead's yellow has 0.8 * 255 = 204, the second square's
    // red has 0.
    for (const Point probe : {Point{25, 25}, Point{75, 25}}) {
        const int x = int(probe.x * 2), y = int(probe.y * 2);
        EXPECT_EQ(canvas.alpha(x, y), 255);
        EXPECT_EQ(canvas.red(x, y), 255);
        EXPECT_NEAR(canvas.green(x, y), 204, 1) << "the second square is filled in the lead's yellow";
    }
    // x = 50 lies in the gap: with their lines the squares end at 41 and begin again at 59. Any
    // paint here would mean the two had been connected.
    EXPECT_EQ(canvas.alpha(50 * 2, 25 * 2), 0) << "the squares stay apart";
}

TEST(VLDJoin, StepsInTheirOrder) {
    // The stroke position goes to the lead alone. The second square always keeps its line in
    // front, so the back line cases also show that only the lead's position counts.
    struct Case {
        const char* name;
        std::int32_t strokePosition;
        std::function<void(VLDBezier& lead, VLDBezier& second)> setUp;
        const char* steps;
        bool outline = false;
    };
    // In the expected steps a star means the step casts a shadow. The hatch shows as a stroke
    // clipped inside a state of its own, with the outline's stroke following once that state is
    // restored.
    const Case cases[] = {
        {"front line after the fill", kStrokePositionFront, {}, "fill stroke"},
        {"back line before the fill", kStrokePositionBack, {}, "stroke fill"},
        {"front line after the hatch", kStrokePositionFront,
         [](VLDBezier& lead, VLDBezier&) { giveHatchOn(lead); }, "fill save clip stroke restore stroke"},
        // Each bitmap shadow stays in force in a state of its own; both states are restored before the
        // front line, which casts no shadow.
        {"two bitmap shadows under the fill", kStrokePositionFront,
         [](VLDBezier& lead, VLDBezier& second) {
             giveBitmapShadow(lead);
             giveBitmapShadow(second);
         },
         "save shadow save shadow fill* restore restore stroke"},
        // A back line casts the shadows too, and the states are restored after the fill.
        {"two bitmap shadows under a back line", kStrokePositionBack,
         [](VLDBezier& lead, VLDBezier& second) {
             giveBitmapShadow(lead);
             giveBitmapShadow(second);
         },
         "save shadow save shadow stroke* fill* restore restore"},
        // Outlines: no fill and no shadows.
        {"outline drawing", kStrokePositionFront,
         [](VLDBezier& lead, VLDBezier& second) {
             giveBitmapShadow(lead);
             giveBitmapShadow(second);
         },
         "stroke", true},
    };
    for (const Case& c : cases) {
        const Ref<VLDBezier> lead =
            joinSquare(10, 10, 30, Color::calibratedRGB(1, 0.8, 0.2), c.strokePosition);
        const Ref<VLDBezier> second = joinSquare(60, 10, 30, Color::calibratedRGB(1, 0, 0));
        // An empty function stands for "nothing to set up" and must not be called, as calling an
        // empty std::function throws.
        if (c.setUp)
            c.setUp(*lead, *second);
        const Ref<VLDJoin> join = groupOfPaths<VLDJoin>({lead, second});
        // noColorMod() is handed out for general use, so the outline flag is set on a copy and the
        // other cases and tests do not see it.
        const Ref<VLDColorModification> modification = VLDColorModification::noColorMod().copy();
        modification->setOutlineColorMod(c.outline);
        JoinStepContext context;
        join->drawWithRect(context, kJoinEverywhere, *modification);
        EXPECT_EQ(joinedSteps(context.steps), c.steps) << c.name;
        EXPECT_EQ(context.depth, 0) << c.name << ": every saved state is restored";
    }
}

TEST(VLDJoin, GradientsAndPatternsTakeThePlaceOfThePlainFill) {
    struct Case {
        const char* name;
        std::function<void(VLDBezier& lead)> setUp;
        bool plainFill;
    };
    // plainFill is true for the overlay as well, because an overlay is laid over the plain fill,
    // while a gradient or a pattern fill takes its place.
    const Case cases[] = {
        {"plain fill", {}, true},
        {"gradient", [](VLDBezier& lead) { giveVerticalGradient(lead); }, false},
        {"pattern fill", [](VLDBezier& lead) { givePatternFill(lead, false); }, false},
        {"pattern overlay over the fill", [](VLDBezier& lead) { givePatternFill(lead, true); }, true},
    };
    const Ref<const Color> yellow = Color::calibratedRGB(1, 0.8, 0.2);
    for (const Case& c : cases) {
        const Ref<VLDBezier> lead = joinSquare(10, 10, 30, yellow);
        if (c.setUp)
            c.setUp(*lead);
        const Ref<VLDJoin> join =
            groupOfPaths<VLDJoin>({lead, joinSquare(60, 10, 30, Color::calibratedRGB(1, 0, 0))});
        JoinStepContext context;
        join->drawWithRect(context, kJoinEverywhere, VLDColorModification::noColorMod());
        // The colours are searched rather than the steps counted, since a pattern may make fills
        // of its own. What matters is whether one of the fills used the lead's plain colour.
        const bool yellowFill =
            std::any_of(context.fillColors.begin(), context.fillColors.end(),
                        [&](const Ref<const Color>& color) { return color->isEqual(*yellow); });
        EXPECT_EQ(yellowFill, c.plainFill) << c.name;
        // The replacement covers the second path as well.
        TestCanvas canvas(100, 50);
        // This canvas has no scale, so (75, 25) is directly the centre of the second square, which
        // spans 60 to 90 by 10 to 40. High alpha there shows that the replacement reaches beyond
        // the lead.
        join->drawWithRect(*canvas.context, kJoinEverywhere, VLDColorModification::noColorMod());
        EXPECT_GT(canvas.alpha(75, 25), 200) << c.name;
        EXPECT_EQ(canvas.red(75, 25) == 255 && canvas.green(75, 25) == 0, false)
            << c.name << ": never the second path's own red";
    }
}

TEST(VLDJoin, ArrowsOfEveryPathMemberAreDrawnTwiceAroundABackLine) {
    // Neither member has a fill, so the joined line is one stroke and everything else counted
    // comes from the arrowhead.
    const Ref<VLDBezier> lead = joinMember({{0, 0}, {50, 0}}, false, nullptr, 2, kStrokePositionFront);
    const Ref<VLDBezier> arrowed = joinMember({{0, 20}, {50, 20}}, false, nullptr, 2);
    giveEndArrowHead(*arrowed);
    const Ref<VLDJoin> front = groupOfPaths<VLDJoin>({lead, arrowed});
    JoinStepContext once;
    front->drawWithRect(once, kJoinEverywhere, VLDColorModification::noColorMod());
    const int frontPaints = once.fills + once.strokes;
    EXPECT_GT(frontPaints, 1) << "the member's arrowhead is drawn besides the joined line";

    const Ref<VLDBezier> backLead = joinMember({{0, 0}, {50, 0}}, false, nullptr, 2, kStrokePositionBack);
    const Ref<VLDJoin> back = groupOfPaths<VLDJoin>({backLead, arrowed});
    JoinStepContext twice;
    back->drawWithRect(twice, kJoinEverywhere, VLDColorModification::noColorMod());
    // With A paintings for the arrowhead, the front line drawing makes 1 + A and the back line
    // drawing 1 + 2A. Taking off the one joined stroke leaves A against 2A, whatever number of
    // steps an arrowhead takes.
    EXPECT_EQ(twice.fills + twice.strokes - 1, 2 * (frontPaints - 1)) << "behind the fill and again over it";
}

TEST(VLDJoin, TheFirstPathMemberLeadsAndTakesTheAttributes) {
    // Put first on purpose: the lead is found by looking for the first path among the members, not
    // by taking member 0.
    const Ref<VLDGroup> notAPath = platform::make<VLDGroup>();
    const Ref<VLDBezier> lead = joinSquare(0, 0, 10, Color::calibratedRGB(1, 1, 0));
    const Ref<VLDBezier> other = joinSquare(20, 0, 10, Color::calibratedRGB(1, 0, 0));
    const Ref<const VLDGraphicStyle> otherStyle = other->graphicStyle();
    const Ref<VLDJoin> join = groupOfPaths<VLDJoin>({notAPath, lead, other});
    EXPECT_EQ(join->leadVLDBezier(), lead.get()) << "a member before it that is no path is not the lead";

    const Ref<VLDMutableGraphicStyle> made = VLDMutableGraphicStyle::withGraphicStyle(*lead->graphicStyle());
    made->setLineWidth(7);
    const Ref<const VLDGraphicStyle> style = VLDGraphicStyle::withGraphicStyle(*made);
    // The style is set and read through the base type, as code that knows nothing of joins would
    // do it, and must still reach the lead.
    VLDGraphic& asGraphic = *join;
    asGraphic.setGraphicStyle(style);
    EXPECT_EQ(lead->graphicStyle(), style);
    EXPECT_EQ(other->graphicStyle(), otherStyle) << "only the lead takes the join's style";
    EXPECT_EQ(asGraphic.graphicStyle(), style);
    // The expanded lists name the join itself and then the one member that carries the attribute.
    // The other path and the plain group stay out, so they are not offered as carriers of the
    // style or hatch.
    EXPECT_EQ(join->expandedGraphicStyleGraphics(), (Graphics{join, lead}));
    EXPECT_EQ(join->expandedGraphicHatchGraphics(), (Graphics{join, lead}));
    EXPECT_EQ(join->groupPatternGraphic(), lead.get());

    // Without a path member there is no lead: nothing is read and setters do nothing.
    const Ref<VLDJoin> empty = groupOfPaths<VLDJoin>({platform::make<VLDGroup>()});
    EXPECT_EQ(empty->leadVLDBezier(), nullptr);
    empty->setGraphicStyle(style);
    EXPECT_FALSE(empty->graphicStyle());
    EXPECT_EQ(empty->expandedGraphicStyleGraphics(), (Graphics{empty}));
    // With no lead not even a save is recorded, so drawing such a join leaves the context
    // untouched.
    JoinStepContext context;
    empty->drawWithRect(context, kJoinEverywhere, VLDColorModification::noColorMod());
    EXPECT_TRUE(context.steps.empty());
}

TEST(VLDJoin, JoinedPathsStandSideBySide) {
    const Ref<VLDBezier> a = joinSquare(0, 0, 10, nullptr);
    const Ref<VLDBezier> b = segmentGraphic({20, 0}, {30, 0});
    const Ref<VLDJoin> join = groupOfPaths<VLDJoin>({a, b});
    // The bounds are the union of the two: the square gives 0 to 10 on both axes, the segment
    // stretches x to 30 and adds no height.
    const Ref<BezierPath> drawing = join->bezPathForDrawing();
    EXPECT_EQ(joinSubpathCount(*drawing), 2) << "two subpaths, not connected";
    EXPECT_EQ(drawing->bounds(), platform::makeRect(0, 0, 30, 10));
    // A caller that holds on to this path shares it with later calls, and needs a copy if it wants
    // to keep or change the outline.
    EXPECT_EQ(join->bezPathForDrawing(), drawing) << "the same path object, refilled";

    const Ref<BezierPath> joined = join->bezPathJoined();
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->bounds(), platform::makeRect(0, 0, 30, 10));
    // The joined path must be an object of its own. Were it the first member's path with the
    // others appended, a's bounds below would have grown to 30.
    EXPECT_NE(joined, a->bezPath());
    EXPECT_EQ(a->bezPath()->bounds(), platform::makeRect(0, 0, 10, 10)) << "members' paths are left alone";
    // This is stricter than the search for the lead, which skips members that are no path: here
    // the path in second place is not used at all.
    EXPECT_FALSE(groupOfPaths<VLDJoin>({platform::make<VLDGroup>(), a})->bezPathJoined())
        << "a first member that is no path gives no joined path";
}

TEST(VLDWeld, WeldedOutlineBridgesGapsBetweenNearestEnds) {
    struct Case {
        const char* name;
        Point secondStart;
        std::vector<Point> outline;
    };
    // In the first case the gap from (10, 0) to (10, 5) is bridged by a line, so both points stay
    // and there are four vertices. In the second the ends are 0.00005 apart and count as one
    // point, which leaves three.
    const Case cases[] = {
        {"gap bridged", {10, 5}, {{0, 0}, {10, 0}, {10, 5}, {20, 5}}},
        {"ends that meet", {10, 0.00005}, {{0, 0}, {10, 0}, {20, 5}}},
    };
    for (const Case& c : cases) {
        const Ref<VLDWeld> weld =
            groupOfPaths<VLDWeld>({segmentGraphic({0, 0}, {10, 0}), segmentGraphic(c.secondStart, {20, 5})});
        const Ref<BezierPath> outline = weld->bezPathForDrawing();
        ASSERT_TRUE(outline) << c.name;
        EXPECT_EQ(joinSubpathCount(*outline), 1) << c.name;
        const std::vector<Point> points = outlineVertices(*outline);
        // An assertion rather than an expectation, because the loop below reads both lists by the
        // same index.
        ASSERT_EQ(points.size(), c.outline.size()) << c.name;
        for (std::size_t i = 0; i < points.size(); ++i) {
            // The tolerance is wider than the 0.00005 between the meeting ends, so either of the
            // two points may be the one that is kept.
            EXPECT_NEAR(points[i].x, c.outline[i].x, 1e-4) << c.name << " vertex " << i;
            EXPECT_NEAR(points[i].y, c.outline[i].y, 1e-4) << c.name << " vertex " << i;
        }
    }
    EXPECT_FALSE(groupOfPaths<VLDWeld>({platform::make<VLDGroup>(), segmentGraphic({0, 0}, {1, 0})})
                     ->bezPathForDrawing())
        << "a first member that is no path gives no outline";
}

TEST(VLDWeld, OrdersEndToEndFromTheFirstGraphic) {
    // From a's end at (10, 0) the nearest end is c's last point, at distance 0. Entered there, c
    // is left at its first point (20, 0), from where b is 10 away. That gives a, c, b although c
    // was listed last.
    const Ref<VLDBezier> a = segmentGraphic({0, 0}, {10, 0});
    const Ref<VLDBezier> b = segmentGraphic({30, 0}, {40, 0});
    const Ref<VLDBezier> c = segmentGraphic({20, 0}, {10, 0});
    Graphics graphics{a, b, c};
    VLDWeld::orderGraphicsEndToEnd(&graphics, false);
    EXPECT_EQ(graphics, (Graphics{a, c, b}));

    // A weld of two is left in its order; from three on every addition reorders the chain from member 0.
    const Ref<VLDWeld> weld = groupOfPaths<VLDWeld>({a, b});
    EXPECT_EQ(weld->groupArray(), (Graphics{a, b}));
    weld->groupAddGraphic(c);
    EXPECT_EQ(weld->groupArray(), (Graphics{a, c, b}));
    // Both ends of a now touch a path: e at (0, 0) and c at (10, 0). The tie goes to the start, so
    // e comes next. From e's far end at (-10, 0) the walk goes to c at (10, 0), then to b, then to
    // d, which touches b at (40, 0).
    const Ref<VLDBezier> d = segmentGraphic({50, 0}, {40, 0});
    const Ref<VLDBezier> e = segmentGraphic({0, 0}, {-10, 0});
    weld->groupAddGraphic(d);
    weld->groupAddGraphic(e);
    EXPECT_EQ(weld->groupArray(), (Graphics{a, e, c, b, d}))
        << "the chain grows from whichever end of the first path is nearer a path";

    // Reversing a weld reverses its member order, and the reversed chain starts at the old end.
    const Ref<VLDWeld> reversed = platform::refCast<VLDWeld>(weld->reversePath());
    ASSERT_TRUE(reversed);
    ASSERT_EQ(reversed->groupArray().size(), 5u);
    EXPECT_EQ(reversed->groupArray().front()->hiddenBounds(), d->hiddenBounds());
    EXPECT_TRUE(weld->acceptsReversePath());
}

TEST(VLDWeld, MembersAddedTogetherAreOrderedOnceTheyAreAllIn) {
    // The classes are registered first because this test reads a weld back from a property list,
    // which has to find the class to create.
    registerShapeGraphicClasses();
    const Ref<VLDBezier> a = segmentGraphic({0, 0}, {10, 0});
    const Ref<VLDBezier> b = segmentGraphic({30, 0}, {40, 0});
    const Ref<VLDBezier> c = segmentGraphic({20, 0}, {10, 0});
    const Ref<VLDBezier> d = segmentGraphic({50, 0}, {40, 0});
    const Ref<VLDWeld> weld = platform::make<VLDWeld>();
    {
        // While this object lives the weld does not reorder, and the ordering runs when it goes
        // out of scope at the closing brace. Without it every addition from the third on would
        // order a chain that is still incomplete.
        const VLDGroup::AddingMembers adding(*weld);
        for (const Ref<VLDBezier>& member : {a, b, d, c})
            weld->groupAddGraphic(member);
        EXPECT_EQ(weld->groupArray(), (Graphics{a, b, d, c})) << "in the order given while they go in";
    }
    EXPECT_EQ(weld->groupArray(), (Graphics{a, c, b, d}));

    // Members stored out of their chain, as another writer may store them, read back as a chain.
    const Ref<VLDWeld> stored = platform::make<VLDWeld>();
    stored->setGroupArray({a, b, d, c});
    const Ref<VLDWeld> back = platform::refCast<VLDWeld>(
        VLDGraphic::graphicWithPropertyListRepresentation(stored->propertyListRepresentation(), nullptr));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->groupArray().size(), 4u);
    // The members read back are new objects, so the order is told by their bounds, which differ
    // for each of the four segments.
    std::vector<Rect> order;
    for (const Ref<VLDGraphic>& member : back->groupArray())
        order.push_back(member->hiddenBounds());
    EXPECT_EQ(order, (std::vector<Rect>{a->hiddenBounds(), c->hiddenBounds(), b->hiddenBounds(),
                                        d->hiddenBounds()}));
}

TEST(VLDWeld, FilletPassStartsAtTheLoneliestEnd) {
    // An open chain given from its middle: without the pass the order starts there.
    const Ref<VLDBezier> middle = segmentGraphic({10, 0}, {20, 0});
    const Ref<VLDBezier> start = segmentGraphic({-50, 0}, {10, 0.5});
    const Ref<VLDBezier> end = segmentGraphic({20, 0}, {30, 0});
    Graphics plain{middle, start, end};
    VLDWeld::orderGraphicsEndToEnd(&plain, false);
    EXPECT_EQ(plain.front().get(), middle.get());
    // With the pass on, start moves to the front: its point (-50, 0) is 60 from the nearest end of
    // another path, while end's outer point (30, 0) is only 10 away from one. The chain then runs
    // from one open end to the other.
    Graphics filleted{middle, start, end};
    VLDWeld::orderGraphicsEndToEnd(&filleted, true);
    EXPECT_EQ(filleted, (Graphics{start, middle, end}));

    // Only the first 50 paths are candidates: a lonely 51st path stays where it is.
    Graphics many;
    // Runs parallel to the graphics, one drawing path for each at the same index.
    // moveOpenEndGraphicToFront takes both lists, so they have to be built in the same order.
    std::vector<Ref<BezierPath>> paths;
    // A chain of unit segments. The outer ends, at 0 on path 0 and at 50 on path 49, are each 1
    // from the nearest other end. This tie leaves path 0 in front.
    for (int i = 0; i < 50; ++i)
        many.push_back(segmentGraphic({double(i), 0}, {double(i + 1), 0}));
    // At index 50, just outside the candidates. Its ends are more than 1000 from any other, so it
    // would win easily if it were looked at.
    many.push_back(segmentGraphic({1000, 1000}, {2000, 2000}));
    for (const Ref<VLDGraphic>& graphic : many)
        paths.push_back(graphic->bezPathForDrawing());
    const Graphics before = many;
    VLDWeld::moveOpenEndGraphicToFront(&many, &paths);
    EXPECT_EQ(many, before) << "path 0 has the loneliest end among the candidates";
}

TEST(VLDWeld, NearestEndSearchKeepsTheEarlierPathOnATie) {
    // Seen from the origin, the first two paths both have their nearest end 10 away. The third
    // comes within 3 by its last point (0, 3), while its first point (5, 5) is about 7.1 away.
    const std::vector<Ref<BezierPath>> paths = {joinPathThrough({{10, 0}, {20, 0}}, false),
                                                joinPathThrough({{-10, 0}, {-20, 0}}, false),
                                                joinPathThrough({{5, 5}, {0, 3}}, false)};
    double distance = 0;
    bool byFirst = false;
    EXPECT_EQ(nearestPathIndexToPoint(paths, {0, 0}, &distance, &byFirst), 2u);
    EXPECT_DOUBLE_EQ(distance, 3);
    EXPECT_FALSE(byFirst) << "entered by its last point";
    EXPECT_EQ(nearestPathIndexToPoint({paths[0], paths[1]}, {0, 0}, &distance, &byFirst), 0u);
    EXPECT_TRUE(byFirst);
    byFirst = true;
    // An empty list also answers index 0, which is no valid index there. The distance of 1000000
    // is the search's starting limit, so callers must know that paths are left before they use the
    // index.
    EXPECT_EQ(nearestPathIndexToPoint({}, {0, 0}, &distance, &byFirst), 0u);
    EXPECT_DOUBLE_EQ(distance, 1000000);
    EXPECT_TRUE(byFirst) << "nothing found leaves the entry as it was";
}

namespace {

// The end-to-end order as a plain walk over the paths left tells it, each step asking every one of them.
Graphics orderedByPlainScan(const Graphics& graphics) {
    std::vector<Ref<VLDGraphic>> left;
    std::vector<Ref<BezierPath>> paths;
    // Fills two parallel lists. From here on every removal is made in both, or an index found
    // among the paths would name the wrong graphic.
    appendGraphicsAndDrawingPaths(graphics, &left, &paths);
    const auto firstOf = [](const BezierPath& path) { return pointAtBezierIndex(path, 0); };
    const auto lastOf = [](const BezierPath& path) {
        return pointAtBezierIndex(path, path.elementCount() - 1);
    };
    Graphics ordered{left.front()};
    // Held by a reference of its own, because the entry is erased from the list before its two
    // ends are searched from.
    const Ref<BezierPath> first = paths.front();
    left.erase(left.begin());
    paths.erase(paths.begin());
    double fromStart = 0, fromEnd = 0;
    bool byFirstFromStart = false, byFirstFromEnd = false;
    // The first path may be continued from either end, so both are searched once. Every later path
    // is entered at one end and continues only from the other.
    const std::size_t nearStart =
        nearestPathIndexToPoint(paths, firstOf(*first), &fromStart, &byFirstFromStart);
    const std::size_t nearEnd = nearestPathIndexToPoint(paths, lastOf(*first), &fromEnd, &byFirstFromEnd);
    // The strict comparison gives a tie to the start of the first path. If both ends touch a
    // neighbour at distance 0, the one at the start goes next.
    std::size_t chosen = fromEnd < fromStart ? nearEnd : nearStart;
    bool enteredByFirst = fromEnd < fromStart ? byFirstFromEnd : byFirstFromStart;
    while (left.size() >= 2) {
        ordered.push_back(left[chosen]);
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(chosen));
        const Ref<BezierPath> path = paths[chosen];
        paths.erase(paths.begin() + static_cast<std::ptrdiff_t>(chosen));
        // With a single path left there is nothing to choose. It is appended after the loop, which
        // also covers an input of just two.
        if (left.size() == 1)
            break;
        // A path entered by its first point is left by its last, and the other way round.
        // enteredByFirst is read for the starting point before the call overwrites it with the way
        // into the next path. If nothing is within reach it stays as it is and index 0 is taken.
        chosen = nearestPathIndexToPoint(paths, enteredByFirst ? lastOf(*path) : firstOf(*path), nullptr,
                                         &enteredByFirst);
    }
    ordered.push_back(left.front());
    return ordered;
}

} // namespace

TEST(VLDWeld, OrderingManyPathsEndToEndMatchesAPlainScanOfThePathsLeft) {
    struct Case {
        const char* name;
        std::function<Graphics()> make;
    };
    // A small generator of its own, so that every machine draws the same segments.
    std::uint32_t seed = 12345;
    // The unsigned product wraps at 32 bits by design. The upper 24 bits divided by 2 to the 24th
    // give a value from 0 up to but not including 1. The seed runs on from case to case, so a new
    // random case placed earlier changes the numbers of those after it.
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<double>(seed >> 8) / static_cast<double>(1u << 24);
    };
    const Case cases[] = {
        {"scattered segments",
         [&] {
             Graphics g;
             for (int i = 0; i < 300; ++i)
                 g.push_back(segmentGraphic({next() * 500, next() * 500}, {next() * 500, next() * 500}));
             return g;
         }},
        // Equal rectangles on a grid: many ends lie equally far from each other.
        {"a grid of closed rectangles",
         [] {
             // Twenty columns and ten rows at a step of 12, with sides of 10, leave gaps of 2
             // throughout. Piece 21 stands at (12, 12). With so many equal distances the result
             // depends on both searches settling ties alike.
             Graphics g;
             for (int i = 0; i < 200; ++i)
                 g.push_back(joinSquare((i % 20) * 12.0, (i / 20) * 12.0, 10, nullptr));
             return g;
         }},
        // One chain of segments given shuffled and half of them reversed, as lines read from a file.
        {"a shuffled chain",
         [&] {
             Graphics g;
             for (int i = 0; i < 300; ++i) {
                 // Each segment starts exactly where the one before it ends: number 6 runs from
                 // (18, 6) to (21, 0), where number 7 begins. The distance along the chain is
                 // therefore 0 at every joint.
                 const platform::Point a{i * 3.0, (i % 7) * 1.0}, b{(i + 1) * 3.0, ((i + 1) % 7) * 1.0};
                 g.push_back(next() < 0.5 ? segmentGraphic(a, b) : segmentGraphic(b, a));
             }
             // Shuffles from the back, swapping each entry with one at an index from 0 to i. The
             // first piece is then usually somewhere inside the chain, so the walk runs out at one
             // end and has to jump back for the rest.
             for (std::size_t i = g.size() - 1; i > 0; --i)
                 std::swap(g[i], g[static_cast<std::size_t>(next() * static_cast<double>(i + 1)) % (i + 1)]);
             return g;
         }},
        // Copies piled in two places, given in turn, among a few others: every end of a pile lies where
        // the last piece ended, and the first listed goes next.
        {"piled copies",
         [&] {
             Graphics g;
             // The remainder deals out three kinds in turn, a hundred of each: 0 gives a segment
             // of no length at (5, 5), 1 a square at (20, 20), 2 a random segment.
             for (int i = 0; i < 300; ++i)
                 g.push_back(i % 3 == 2
                                 ? segmentGraphic({next() * 50, next() * 50}, {next() * 50, next() * 50})
                             : i % 3 == 1 ? joinSquare(20, 20, 10, nullptr)
                                          : segmentGraphic({5, 5}, {5, 5}));
             return g;
         }},
        // Pieces further apart than the search reaches, the nearest given last: the first left is taken.
        {"pieces beyond reach",
         [] {
             // The pieces stand 3000000 apart, three times the search's limit of 1000000. The
             // second is at 120000000 and the last at 6000000. Each search finds nothing and
             // answers index 0, so the order comes out as it was given.
             Graphics g{segmentGraphic({0, 0}, {1, 0})};
             for (int i = 1; i < 40; ++i)
                 g.push_back(segmentGraphic({(41 - i) * 3e6, 0}, {(41 - i) * 3e6 + 1, 0}));
             return g;
         }},
    };
    for (const Case& c : cases) {
        const Graphics made = c.make();
        // The ordering works in place, so it gets a copy, and the plain scan starts from the same
        // untouched list.
        Graphics ordered = made;
        VLDWeld::orderGraphicsEndToEnd(&ordered, false);
        EXPECT_EQ(ordered, orderedByPlainScan(made)) << c.name;
    }
}

TEST(VLDWeld, ClosedOutlinesAcceptTheCombineCommands) {
    const Ref<VLDWeld> triangle =
        groupOfPaths<VLDWeld>({segmentGraphic({0, 0}, {40, 0}), segmentGraphic({40, 0}, {20, 30}),
                               segmentGraphic({20, 30}, {0.3, 0})});
    EXPECT_TRUE(triangle->acceptsCombine()) << "ends 0.3 apart, within half the lead's line width of 1";
    // The same triangle with its last end at (3, 0): the gap of 3 is well over the limit of 0.5,
    // so the outline counts as open.
    const Ref<VLDWeld> open =
        groupOfPaths<VLDWeld>({segmentGraphic({0, 0}, {40, 0}), segmentGraphic({40, 0}, {20, 30}),
                               segmentGraphic({20, 30}, {3, 0})});
    EXPECT_FALSE(open->acceptsCombine());
}

TEST(VLDWeld, UndoingAnInsertionRemovesTheInsertedGraphic) {
    FakeDocument document;
    const Ref<VLDBezier> a = segmentGraphic({0, 0}, {10, 0});
    const Ref<VLDBezier> b = segmentGraphic({10, 0}, {20, 0});
    const Ref<VLDBezier> c = segmentGraphic({20, 0}, {30, 0});
    const Ref<VLDWeld> weld = groupOfPaths<VLDWeld>({a, b, c});
    weld->setGraphicDocument(&document);
    const Ref<VLDBezier> inserted = segmentGraphic({30, 0}, {40, 0});
    document.undo->beginUndoGrouping();
    // The index asks for place 1, but the weld orders its chain again and the piece, starting at
    // (30, 0), ends up last. Undo therefore has to remove the graphic itself: taking out whatever
    // stands at index 1 would remove b.
    weld->groupInsertGraphic(inserted, 1);
    document.undo->endUndoGrouping();
    EXPECT_EQ(weld->groupArray(), (Graphics{a, b, c, inserted}));
    ASSERT_TRUE(document.undo->undo());
    EXPECT_EQ(weld->groupArray(), (Graphics{a, b, c}));
    // Redo must also end in chain order, with the piece last and not at the index first asked for.
    ASSERT_TRUE(document.undo->redo());
    EXPECT_EQ(weld->groupArray(), (Graphics{a, b, c, inserted}));
}

TEST(VLDJoinWeld, FramesInTheJoinIndicatorColour) {
    // Declared before the theme, whose callback writes into it by reference, so that it outlives
    // the theme.
    std::vector<std::pair<int, bool>> asked;
    HandleThemeScope theme({kHandleShapeSquare, false, nullptr, [&asked](int role, bool main) {
                                asked.emplace_back(role, main);
                                return Color::calibratedRGB(0, 1, 0);
                            }});
    FakeDocument document;
    const Ref<VLDWeld> weld = groupOfPaths<VLDWeld>({segmentGraphic({0, 0}, {10, 0})});
    weld->setGraphicDocument(&document);
    // The returned colour is not used. The test is about what the theme is asked for: the join
    // indicator role, and whether the window is the main one.
    weld->graphicHandleColor();
    // The second request comes after the window has stopped being the main one, which accounts for
    // the false in the second recorded pair.
    document.controller.mainWindow = false;
    weld->graphicHandleColor();
    EXPECT_EQ(asked, (std::vector<std::pair<int, bool>>{{kUIColorJoinIndicator, true},
                                                        {kUIColorJoinIndicator, false}}));
}

TEST(VLDJoinWeld, RoundTripThroughTheirPropertyLists) {
    registerShapeGraphicClasses();
    const Ref<const Color> yellow = Color::calibratedRGB(1, 0.8, 0.2);
    for (const bool welded : {false, true}) {
        const Ref<VLDBezier> lead = joinSquare(0, 0, 10, yellow);
        giveHatchOn(*lead);
        // The two segments continue from the square's corner at (10, 10) and from each other at
        // (30, 10), already in chain order. The lead is therefore first in the weld as well as in
        // the join.
        const Graphics members{lead, segmentGraphic({10, 10}, {30, 10}), segmentGraphic({30, 10}, {30, 30})};
        // The weld is converted to a join reference so that both branches have one type. The
        // object itself stays a weld.
        const Ref<VLDJoin> original =
            welded ? Ref<VLDJoin>(groupOfPaths<VLDWeld>(members)) : groupOfPaths<VLDJoin>(members);
        const Ref<VLDGraphic> back = VLDGraphic::graphicWithPropertyListRepresentation(
            original->propertyListRepresentation(), nullptr);
        ASSERT_TRUE(back);
        // The class name is what tells the two apart, since the cast to VLDJoin below succeeds for
        // a weld too.
        EXPECT_EQ(back->className(), original->className());
        const Ref<VLDJoin> join = platform::refCast<VLDJoin>(back);
        ASSERT_TRUE(join);
        ASSERT_EQ(join->groupArray().size(), 3u);
        // The lead is not compared with the original object. It has to be found anew among the
        // members that were read back.
        EXPECT_EQ(join->leadVLDBezier(), join->groupArray().front().get());
        EXPECT_TRUE(join->graphicHatch()->onHatch()) << "the lead's hatch is the join's";
        EXPECT_TRUE(join->graphicStyle()->fillColor()->isEqual(*yellow));
        EXPECT_EQ(join->bezPathForDrawing()->bounds(), original->bezPathForDrawing()->bounds());
        // The copy is made through a join reference and must still be a weld when the original was
        // one.
        const Ref<VLDGraphic> copied = join->copy();
        EXPECT_EQ(copied->className(), original->className());
    }
}

TEST(VLDJoinWeld, Pictures) {
    struct Case {
        const char* name;
        std::function<Ref<VLDJoin>()> make;
        // Both points are in drawing coordinates and are doubled for the canvas: 110 becomes pixel
        // 220, inside the width of 240.
        Point painted, clear;
    };
    const Ref<const Color> yellow = Color::calibratedRGB(1, 0.8, 0.2);
    const Case cases[] = {
        {"join-hatched-back-line-bitmap-shadows",
         [&] {
             // The lead spans 10 to 45 and the second square 60 to 95 by 20 to 55. The painted
             // probe (75, 40) falls inside the second square, and the clear one lies 15 to the
             // right of it, away from its shadow.
             const Ref<VLDBezier> lead = joinSquare(10, 10, 35, yellow, kStrokePositionBack);
             const Ref<VLDBezier> second = joinSquare(60, 20, 35, Color::calibratedRGB(1, 0, 0));
             giveHatchOn(*lead);
             giveBitmapShadow(*lead);
             giveBitmapShadow(*second);
             return groupOfPaths<VLDJoin>({lead, second});
         },
         {75, 40},
         {110, 5}},
        {"weld-filled-outline-of-three-lines",
         [&] {
             // None of the three lines encloses an area by itself. Welded they form a triangle,
             // and (60, 60) lies well inside it, so paint there can only come from filling the
             // outline as a whole in the lead's yellow.
             const Ref<VLDBezier> lead = joinMember({{10, 90}, {60, 10}}, false, yellow, 2);
             giveEndArrowHead(*lead);
             return Ref<VLDJoin>(groupOfPaths<VLDWeld>(
                 {lead, segmentGraphic({110, 90}, {10, 90}), segmentGraphic({60, 10}, {110, 90})}));
         },
         {60, 60},
         {10, 10}},
    };
    for (const Case& c : cases) {
        TestCanvas canvas(240, 200, 2);
        canvas.context->setTarget(platform::DrawingTarget::screen);
        c.make()->drawWithRect(*canvas.context, kJoinEverywhere, VLDColorModification::noColorMod());
        canvas.keep(c.name);
        // The limit is loose on purpose of covering fills and shadows alike: it asks only that
        // something was painted here, while the clear point must be fully transparent.
        EXPECT_GT(canvas.alpha(int(c.painted.x * 2), int(c.painted.y * 2)), 100) << c.name;
        EXPECT_EQ(canvas.alpha(int(c.clear.x * 2), int(c.clear.y * 2)), 0) << c.name;
    }
}
