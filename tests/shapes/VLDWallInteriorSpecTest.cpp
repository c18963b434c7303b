#include "shapes/VLDWallInteriorSpec.h"

#include "geometry/VLDBezSegment.h"
#include "geometry/VLDIntersectionSpec.h"
#include "platform/BezierPath.h"

#include "geometry/SegmentFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using platform::BezierPath;
using platform::PathElement;
using platform::Point;

using namespace segment_fixtures;

namespace {

struct Element {
    PathElement kind;
    Point point;
};

std::vector<Element> elementsOf(const BezierPath& path) {
    std::vector<Element> out;
    for (int i = 0; i < path.elementCount(); ++i) {
        Point pts[3];
        const PathElement kind = path.elementAt(i, pts);
        out.push_back({kind, kind == PathElement::curveTo ? pts[2] : pts[0]});
    }
    return out;
}

} // namespace

TEST(VLDWallInteriorSpec, AppendsSidesAroundWallInteriors) {
    // Interiors cover x from 50 to 110 around the x axis.
    auto interiors = BezierPath::pathWithRect(platform::makeRect(50, -10, 60, 20));
    auto crossings = platform::make<VLDIntersectionSpec>();
    auto spec = platform::make<VLDWallInteriorSpec>(interiors, crossings);
    EXPECT_FALSE(spec->pathExterior().has_value()) << "unknown until the walls subsystem traces a side";
    EXPECT_FALSE(spec->toggleArmed());
    EXPECT_EQ(spec->intersectionSpec(), crossings.get());

    // A split side: the outer piece is drawn, the inner one passed over with a move.
    auto side = line({0, 0}, {100, 0});
    side->addSplit(0.5);
    auto path = BezierPath::path();
    side->appendToPath(*path, *spec);
    const std::vector<Element> elements = elementsOf(*path);
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[1].kind, PathElement::lineTo);
    EXPECT_TRUE(near(elements[1].point, {50, 0}));
    EXPECT_EQ(elements[2].kind, PathElement::moveTo);
    EXPECT_TRUE(near(elements[2].point, {100, 0}));
    EXPECT_TRUE(spec->toggleArmed());

    // Whole segments: outside is drawn; inside is drawn unless a wall crossing lies on it.
    struct Case {
        const char* name;
        Point a, b;
        std::vector<Point> crossingPoints;
        PathElement last;
    };
    const Case cases[] = {
        {"outside", {0, 0}, {40, 0}, {}, PathElement::lineTo},
        {"inside, no crossings", {60, 0}, {100, 0}, {}, PathElement::lineTo},
        {"inside, crossing far off", {60, 0}, {100, 0}, {{80, 5}}, PathElement::lineTo},
        {"inside, crossing on it", {60, 0}, {100, 0}, {{80, 5}, {70, 1}}, PathElement::moveTo},
    };
    for (const Case& c : cases) {
        crossings->clearIntersections();
        for (const Point& p : c.crossingPoints)
            crossings->addIntersection(p);
        auto out = BezierPath::path();
        line(c.a, c.b)->appendToPath(*out, *spec);
        // Drawn: a move to the start and the line; passed over: only a move to the end.
        ASSERT_EQ(out->elementCount(), c.last == PathElement::lineTo ? 2 : 1) << c.name;
        EXPECT_EQ(out->elementAt(out->elementCount() - 1), c.last) << c.name;
        EXPECT_EQ(out->currentPoint(), c.b) << c.name;
    }
    // A segment made of points that are not numbers lies nowhere inside.
    EXPECT_FALSE(spec->interiorSegment(*line({NAN, 0}, {NAN, 0})));
}
