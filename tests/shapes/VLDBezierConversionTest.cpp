/*
 * Turns path graphics of one class into graphics of another through convertToClass and compares
 * the outcome with written element text. SetUpTestSuite fills the class registry, pathGraphic
 * builds a source by asking that registry for a class name, and textOf turns a result back into
 * text. Acceptance and conversion are asked separately, because a refused target can still yield a
 * graphic. The registry is shared by the tests, so one that swaps a class has to put the former
 * one back; the document belongs to the fixture, and the graphics are given its address.
 */
#include "shapes/PathElementText.h"
#include "shapes/VLDBezier.h"

#include "foundation/VLDArchiveClassRegistry.h"
#include "model/GraphicFakes.h"
#include "shapes/PathClassNames.h"
#include "shapes/VLDWallPath.h"

#include "attributes/VLDGraphicStyle.h"
#include "platform/Color.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using platform::Ref;

namespace {

// Stands in for a path class that is not built here: a path graphic answering another class name.
template <const std::string_view& Name> class NamedPathClass : public VLDBezier {
public:
    std::string_view className() const override { return Name; }

protected:
    Ref<VLDGraphic> makeGraphicOfSameClass() const override { return platform::make<NamedPathClass>(); }
};

template <const std::string_view& Name> void registerUnlessBuilt() {
    VLDArchiveClassRegistry::registerGraphicClass(Name,
                                                  [] { return platform::make<NamedPathClass<Name>>(); });
}

// Stands in for the wall kinds: records how it was mated and answers its centre line's bounds as its band.
template <const std::string_view& Name> class RecordingWall : public VLDWallPath {
public:
    // Joints, free mates and thickness changes are no part of what this wall is used for.
    bool jointWallEnds(const std::vector<platform::Ref<VLDWallPath>>&, const platform::Point*) override {
        return false;
    }
    bool freeMateWallEnds(VLDWallPath&, const platform::Point*) override { return false; }
    void setAndCheckWallThickness(double, std::vector<VLDWallPath*>&,
                                  const std::vector<platform::Ref<VLDWallPath>>&) override {}
    std::string_view className() const override { return Name; }
    // The end of element 1 is the first vertex after the move, so the centre line needs at least
    // two elements. For M 0,0 L 100,0 L 100,60 L 0,60 L 0,0 it is (100, 0).
    platform::Point startWallAngleReferencePoint() const override { return bezPath()->elementEndPoint(1); }
    platform::Point endWallAngleReferencePoint() const override {
        // The last element but one: with the five elements of that opened rectangle, 5 - 2 = 3,
        // which ends at (0, 60).
        return bezPath()->elementEndPoint(bezPath()->elementCount() - 2);
    }
    Ref<platform::BezierPath> wallFillPath() const override {
        return platform::BezierPath::pathWithRect(bezPath()->bounds());
    }
    bool freeMateStartToEnd(VLDWallPath& other, platform::Point ourStart, platform::Point ourEnd,
                            platform::Point otherStart, platform::Point otherEnd, bool selfMaster) override {
        // The four points are stored in the order of the parameters, which the closed-path test
        // compares as one list. The address of the other wall is kept for an identity check and
        // owns nothing.
        mates.push_back({&other, {ourStart, ourEnd, otherStart, otherEnd}, selfMaster});
        return true;
    }
    void checkMateWallEndsWithKeyPoint(platform::Point) override {}
    struct Mate {
        const VLDWallPath* other;
        std::vector<platform::Point> points;
        bool selfMaster;
    };
    std::vector<Mate> mates;

protected:
    Ref<VLDGraphic> makeGraphicOfSameClass() const override { return platform::make<RecordingWall>(); }
};

template <const std::string_view& Name> void registerWall() {
    VLDArchiveClassRegistry::registerGraphicClass(Name, [] { return platform::make<RecordingWall<Name>>(); });
}

class PathConversionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The real classes win where they are built; the stand-ins register only the missing names.
        registerShapeGraphicClasses();
        registerUnlessBuilt<pathclass::kLine>();
        registerUnlessBuilt<pathclass::kPath>();
        registerUnlessBuilt<pathclass::kContinuousBezier>();
        registerUnlessBuilt<pathclass::kPolygon>();
        registerUnlessBuilt<pathclass::kCircle>();
        registerUnlessBuilt<pathclass::kConnector>();
        registerUnlessBuilt<pathclass::kOrthConnector>();
        registerUnlessBuilt<pathclass::kOrthogonalPath>();
        registerWall<pathclass::kWallLine>();
        registerWall<pathclass::kPathPath>();
        registerWall<pathclass::kSmoothWall>();
        registerWall<pathclass::kBezWall>();
        registerWall<pathclass::kWallFreePath>();
    }

    // A path graphic of the class with a dark grey line of the width and no fill.
    Ref<VLDBezier> styledPath(const std::string& text, double lineWidth,
                              std::string_view className = VLDBezier::kClassName) {
        const Ref<VLDBezier> graphic = pathGraphic(text, className);
        // The style is changed through a mutable one made from the graphic's current style, so
        // whatever is not set below keeps its value; the graphic gets the changes with the
        // setGraphicStyle call at the end.
        const Ref<VLDMutableGraphicStyle> style =
            VLDMutableGraphicStyle::withGraphicStyle(*graphic->graphicStyle());
        style->setLineWidth(lineWidth);
        style->setLineColor(platform::Color::darkGray());
        style->setDrawsLine(true);
        style->setDrawsFill(false);
        style->setLineJoinStyle(kLineJoinRound);
        style->setLineCapStyle(kLineCapButt);
        graphic->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
        return graphic;
    }

    // Precondition: className is registered and its factory makes a VLDBezier or a subclass. The
    // source is created by name because the conversion depends on its class as well as on its
    // path: a curved kContinuousBezier becomes a kSmoothWall, a curved VLDBezier a kBezWall.
    Ref<VLDBezier> pathGraphic(const std::string& text, std::string_view className = VLDBezier::kClassName) {
        const Ref<VLDBezier> graphic =
            platform::refCast<VLDBezier>(VLDArchiveClassRegistry::newObjectOfGraphicClass(className));
        graphic->setBezPath(pathFromText(text));
        graphic->setGraphicDocument(&doc);
        return graphic;
    }

    // A closed polyline through count points on the circle of radius 50 about (100, 100).
    Ref<VLDBezier> circlePolygon(int count) {
        const Ref<VLDBezier> graphic = platform::make<VLDBezier>();
        const Ref<platform::BezierPath> path = platform::BezierPath::path();
        for (int i = 0; i < count; ++i) {
            // With 24 points the step is 15 degrees, and points 0, 6, 12 and 18 fall on (150,
            // 100), (100, 150), (50, 100) and (100, 50). A count divisible by four thus gives the
            // polygon the bounds of the circle, which the circle test relies on; closePath draws
            // the last side back to point 0.
            const double angle = 2 * std::numbers::pi * i / count;
            const platform::Point p{100 + 50 * std::cos(angle), 100 + 50 * std::sin(angle)};
            i == 0 ? path->moveTo(p) : path->lineTo(p);
        }
        path->closePath();
        graphic->setBezPath(path);
        graphic->setGraphicDocument(&doc);
        return graphic;
    }

    static std::string textOf(const Ref<VLDGraphic>& graphic) {
        // The cast yields null for a graphic of another kind and for a null graphic, and the
        // fallback text then makes the comparison fail with a readable message instead of
        // dereferencing null.
        const auto* bezier = dynamic_cast<const VLDBezier*>(graphic.get());
        return bezier ? elementText(*bezier->bezPath()) : "not a path graphic";
    }

    FakeDocument doc;
};

} // namespace

TEST_F(PathConversionTest, ClassRulesAcceptAndMakeTheTargetClass) {
    struct Case {
        const char* name;
        std::string path;
        std::string_view sourceClass;
        std::string_view target;
        // What acceptsConvertToClass answers. It does not settle what is made: the first case is
        // refused and still yields one graphic.
        bool accepted;
        std::vector<std::string> expected; // element text of each graphic made
    };
    // A line becomes a cubic with controls at one and two thirds of its length: from (0, 0) to
    // (30, 0) they are (10, 0) and (20, 0), from (30, 0) to (30, 30) they are (30, 10) and (30,
    // 20). Going the other way, a curve keeps its end points and loses its controls. Closing a
    // path shows in the text as Z followed by a move to the start.
    const Case cases[] = {
        {"an all-curve path to its own class: refused, though a copy is still made",
         "M 0,0 C 0,10 10,10 10,0",
         VLDBezier::kClassName,
         VLDBezier::kClassName,
         false,
         {"M 0,0 C 0,10 10,10 10,0"}},
        {"a path with a line to its own class: the line a straight cubic",
         "M 0,0 L 30,0 C 30,10 40,10 40,0",
         VLDBezier::kClassName,
         VLDBezier::kClassName,
         true,
         {"M 0,0 C 10,0 20,0 30,0 C 30,10 40,10 40,0"}},
        {"a line graphic to a polyline: refused",
         "M 0,0 L 10,10",
         pathclass::kLine,
         pathclass::kPath,
         false,
         {}},
        {"a curve to a polyline: its chord",
         "M 0,0 C 0,10 10,10 10,0 L 20,0",
         VLDBezier::kClassName,
         pathclass::kPath,
         true,
         {"M 0,0 L 10,0 L 20,0"}},
        {"a polyline to a bezier: every line a straight cubic",
         "M 0,0 L 30,0 L 30,30",
         pathclass::kPath,
         VLDBezier::kClassName,
         true,
         {"M 0,0 C 10,0 20,0 30,0 C 30,10 30,20 30,30"}},
        {"one element to a bezier: refused", "M 5,5", pathclass::kPath, VLDBezier::kClassName, false, {}},
        {"a bezier to a smooth bezier keeps its lines",
         "M 0,0 L 30,0 L 30,30",
         VLDBezier::kClassName,
         pathclass::kContinuousBezier,
         true,
         {"M 0,0 L 30,0 L 30,30"}},
        {"two elements to a smooth bezier: refused",
         "M 0,0 L 30,0",
         VLDBezier::kClassName,
         pathclass::kContinuousBezier,
         false,
         {}},
        {"an open polyline to a polygon: curved and closed",
         "M 0,0 L 30,0 L 30,30",
         pathclass::kPath,
         pathclass::kPolygon,
         true,
         {"M 0,0 C 10,0 20,0 30,0 C 30,10 30,20 30,30 Z M 0,0"}},
        {"segments to lines: one line graphic each",
         "M 0,0 L 30,0 L 30,30",
         VLDBezier::kClassName,
         pathclass::kLine,
         true,
         {"M 0,0 L 30,0", "M 30,0 L 30,30"}},
        {"a class that is not registered: refused",
         "M 0,0 L 30,0 L 30,30",
         VLDBezier::kClassName,
         "VLDNoSuchShape",
         false,
         {}},
    };
    for (const Case& test : cases) {
        const Ref<VLDBezier> source = pathGraphic(test.path, test.sourceClass);
        const std::string before = elementText(*source->bezPath());
        EXPECT_EQ(source->acceptsConvertToClass(test.target), test.accepted) << test.name;
        const std::vector<Ref<VLDGraphic>> made = source->convertToClass(test.target);
        std::vector<std::string> texts;
        for (const Ref<VLDGraphic>& graphic : made) {
            texts.push_back(textOf(graphic));
            EXPECT_EQ(graphic->className(), test.target) << test.name;
        }
        // Comparing whole vectors checks the number and order of the graphics too; a refusal that
        // makes nothing is an empty list on both sides.
        EXPECT_EQ(texts, test.expected) << test.name;
        EXPECT_EQ(elementText(*source->bezPath()), before) << test.name << ": the source must not change";
    }
}

TEST_F(PathConversionTest, ShortSegmentCircleBecomesTheCircleOfItsBounds) {
    const Ref<VLDBezier> polygon = circlePolygon(24);
    EXPECT_TRUE(polygon->acceptsConvertToClass(pathclass::kCircle));
    const std::vector<Ref<VLDGraphic>> circles = polygon->convertToClass(pathclass::kCircle);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0]->className(), pathclass::kCircle);
    // The circle's rect; its fitted curves overshoot it by a ten-millionth of the radius.
    const platform::Rect bounds = circles[0]->hiddenBounds();
    EXPECT_NEAR(bounds.origin.x, 50, 1e-6);
    EXPECT_NEAR(bounds.origin.y, 50, 1e-6);
    EXPECT_NEAR(bounds.size.width, 100, 1e-6);
    EXPECT_NEAR(bounds.size.height, 100, 1e-6);

    // This square has the very bounds of the polygon above, from 50 to 150 both ways, so its
    // refusal must come from its sides and not from its bounds.
    const Ref<VLDBezier> square = pathGraphic("M 50,50 L 150,50 L 150,150 L 50,150 Z");
    EXPECT_FALSE(square->acceptsConvertToClass(pathclass::kCircle));
    EXPECT_TRUE(square->convertToClass(pathclass::kCircle).empty());
}

TEST_F(PathConversionTest, PolylinesRouteOrthogonallyBetweenTheirEnds) {
    struct Case {
        const char* name;
        std::string path;
        std::string_view target;
        std::string expected; // empty: refused
    };
    // The two ends decide the route; the vertices between are dropped. From (0, 0) to (100, 20)
    // the width 100 exceeds the height 20, so the path crosses at x = 50. From (0, 0) to (20, 100)
    // the height is larger, so it crosses at y = 50. Level or plumb ends are refused, and 0.005
    // apart still counts as level.
    const Case cases[] = {
        {"wider than high: across the middle x", "M 0,0 L 40,30 L 100,20", pathclass::kOrthConnector,
         "M 0,0 L 50,0 L 50,20 L 100,20"},
        {"higher than wide: across the middle y", "M 0,0 L 10,60 L 20,100", pathclass::kOrthogonalPath,
         "M 0,0 L 0,50 L 20,50 L 20,100"},
        {"ends level within 0.01", "M 0,0 L 50,40 L 100,0.005", pathclass::kOrthConnector, ""},
        {"ends plumb", "M 7,0 L 50,40 L 7,100", pathclass::kOrthogonalPath, ""},
        {"a connector keeps the path", "M 0,0 L 40,30 L 100,20", pathclass::kConnector,
         "M 0,0 L 40,30 L 100,20"},
        {"not to its own class", "M 0,0 L 40,30 L 100,20", pathclass::kPath, ""},
    };
    for (const Case& test : cases) {
        const Ref<VLDBezier> source = pathGraphic(test.path, pathclass::kPath);
        EXPECT_EQ(source->acceptsConvertToClass(test.target), !test.expected.empty()) << test.name;
        const std::vector<Ref<VLDGraphic>> made = source->convertToClass(test.target);
        if (test.expected.empty()) {
            // Its own class still gives the path graphic's copy; the orthogonal kinds give nothing.
            if (test.target != pathclass::kPath) {
                EXPECT_TRUE(made.empty()) << test.name;
            }
            continue;
        }
        ASSERT_EQ(made.size(), 1u) << test.name;
        EXPECT_EQ(made[0]->className(), test.target) << test.name;
        EXPECT_EQ(textOf(made[0]), test.expected) << test.name;
        EXPECT_EQ(elementText(*source->bezPath()), test.path) << test.name;
    }
}

TEST_F(PathConversionTest, WallKindFollowsTheDrawingPath) {
    struct Case {
        const char* name;
        std::string path;
        std::string_view sourceClass;
        // Decides acceptance but not the class of the wall made: two points asked to become
        // kPathPath are refused, and convertToClass still returns a kWallLine.
        std::string_view target;
        bool accepted;
        std::string_view wallClass;
    };
    // The wall class follows from the source: a curve gives kBezWall, or kSmoothWall from a
    // kContinuousBezier; straight points give kWallLine for two and kPathPath for three. The
    // curved path of the third case has two elements like the first, so the curve matters and not
    // just the count.
    const Case cases[] = {
        {"two points", "M 0,0 L 100,0", VLDBezier::kClassName, pathclass::kPathPath, false,
         pathclass::kWallLine},
        {"several straight points", "M 0,0 L 100,0 L 100,50", VLDBezier::kClassName, pathclass::kWallLine,
         false, pathclass::kPathPath},
        {"a curved path", "M 0,0 C 0,50 100,50 100,0", VLDBezier::kClassName, pathclass::kPathPath, true,
         pathclass::kBezWall},
        {"a curved smooth bezier", "M 0,0 C 0,50 100,50 100,0 C 100,-50 200,-50 200,0",
         pathclass::kContinuousBezier, pathclass::kWallLine, false, pathclass::kSmoothWall},
    };
    for (const Case& test : cases) {
        const Ref<VLDBezier> source = styledPath(test.path, 10, test.sourceClass);
        EXPECT_EQ(source->acceptsConvertToClass(test.target), test.accepted) << test.name;
        const std::vector<Ref<VLDGraphic>> made = source->convertToClass(test.target);
        ASSERT_EQ(made.size(), 1u) << test.name;
        EXPECT_EQ(made[0]->className(), test.wallClass) << test.name;
        EXPECT_EQ(textOf(made[0]), test.path) << test.name << ": an open path is the centre line as it is";
    }
    // Straight paths are offered as free walls, which this conversion does not make.
    EXPECT_TRUE(styledPath("M 0,0 L 100,0", 10)->acceptsConvertToClass(pathclass::kWallFreePath));
    EXPECT_TRUE(styledPath("M 0,0 L 100,0", 10)->convertToClass(pathclass::kWallFreePath).empty());
}

TEST_F(PathConversionTest, ClosedPathBecomesAWallMatedWithItself) {
    // The stand-in records the mate the conversion asks for, in place of the real multi-segment wall.
    struct Restore {
        // Runs as restore is constructed and keeps the factory it replaces. Whether or not a real
        // class was registered for kPathPath, the wall made below is then a RecordingWall.
        VLDArchiveClassRegistry::GraphicFactory previous = VLDArchiveClassRegistry::exchangeGraphicClass(
            pathclass::kPathPath, [] { return platform::make<RecordingWall<pathclass::kPathPath>>(); });
        // Also runs when an ASSERT leaves the test early, so later tests find the former factory.
        // restore is declared first and therefore destroyed last, after the walls.
        ~Restore() { VLDArchiveClassRegistry::exchangeGraphicClass(pathclass::kPathPath, previous); }
    } restore;
    const Ref<VLDBezier> source = styledPath("M 0,0 L 100,0 L 100,60 L 0,60 Z", 10);
    const std::vector<Ref<VLDGraphic>> made = source->convertToClass(pathclass::kPathPath);
    ASSERT_EQ(made.size(), 1u);
    auto* wall = dynamic_cast<RecordingWall<pathclass::kPathPath>*>(made[0].get());
    ASSERT_NE(wall, nullptr);
    // Opened, with a line back to the start standing for the close.
    EXPECT_EQ(textOf(made[0]), "M 0,0 L 100,0 L 100,60 L 0,60 L 0,0");
    // The source line was 10 wide: a thickness of 7 and two edge lines of 1.5 add up to 10 again.
    // The wall's round join matches the round line join set in styledPath.
    EXPECT_NEAR(wall->wallSpec()->settings().wallThickness, 7, 1e-12);
    EXPECT_EQ(wall->wallSpec()->settings().nodesWallJoinStyle, kWallJoinRound);
    EXPECT_EQ(wall->wallSpec()->settings().startLeftWallCornerShape, kWallCornerClosed);
    const Ref<const VLDGraphicStyle> style = wall->graphicStyle();
    EXPECT_NEAR(style->lineWidth(), 1.5, 1e-12);
    EXPECT_TRUE(style->drawsLine());
    EXPECT_TRUE(style->drawsFill());
    EXPECT_TRUE(style->fillColor()->isEqual(*platform::Color::white()));
    EXPECT_TRUE(style->lineColor()->isEqual(*platform::Color::darkGray()));
    ASSERT_EQ(wall->mates.size(), 1u);
    const auto& mate = wall->mates[0];
    EXPECT_EQ(mate.other, wall);
    EXPECT_TRUE(mate.selfMaster);
    // In order: the start, the first vertex after it, the last vertex before the end, and the end.
    // The two inner points are also what the start and end reference point methods of
    // RecordingWall answer for this path.
    const std::vector<platform::Point> expected{{0, 0}, {100, 0}, {0, 60}, {0, 0}};
    EXPECT_EQ(mate.points, expected)
        << "our start and the other end are the end point; the directions between";

    // An open path has two loose ends that do not meet, so the conversion asks for no mate.
    const Ref<VLDBezier> open = styledPath("M 0,0 L 100,0 L 100,60", 10);
    const std::vector<Ref<VLDGraphic>> openWall = open->convertToClass(pathclass::kPathPath);
    ASSERT_EQ(openWall.size(), 1u);
    EXPECT_TRUE(dynamic_cast<RecordingWall<pathclass::kPathPath>&>(*openWall[0]).mates.empty());
}
