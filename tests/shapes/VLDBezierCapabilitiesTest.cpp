/*
 * Checks what a path graphic says it accepts, when it counts as closed, and how it is turned into
 * straight, curved or flipped versions. Paths are written as text, turned into a graphic by the
 * fixture, and turned back into text for comparison, so a failure shows the whole path. The
 * straight and curved conversions change the graphic they are given, while a flip returns a new
 * one.
 */
#include "shapes/PathElementText.h"
#include "shapes/VLDBezier.h"

#include "model/GraphicFakes.h"

#include <gtest/gtest.h>

#include <string>

using platform::Ref;

namespace {

class PathCapabilitiesTest : public ::testing::Test {
protected:
    Ref<VLDBezier> pathGraphic(const std::string& text) {
        const Ref<VLDBezier> graphic = platform::make<VLDBezier>();
        graphic->setBezPath(pathFromText(text));
        graphic->setGraphicDocument(&doc);
        return graphic;
    }

    // The graphics hold this document's address. As a fixture member it lives until after the test
    // body, and so outlives the graphics made there.
    FakeDocument doc;
};

} // namespace

TEST_F(PathCapabilitiesTest, AnswersWhatMenusAndPanelsAsk) {
    const Ref<VLDBezier> open = pathGraphic("M 0,0 L 10,0 L 10,10");
    // The questions are put through a const reference to the base class, so none of them may need
    // a mutable path.
    const VLDGraphic& graphic = *open;
    EXPECT_TRUE(graphic.acceptsDashes() && graphic.acceptsStyle() && graphic.acceptsPattern() &&
                graphic.acceptsHatch());
    EXPECT_TRUE(graphic.acceptsCropMaster() && graphic.acceptsShadow() && graphic.acceptsGradientFill());
    EXPECT_TRUE(graphic.acceptsRotationTransform() && graphic.acceptsScalingTransform());
    EXPECT_TRUE(graphic.acceptsReversePath() && graphic.acceptsSmoothPath() && graphic.acceptsSnap() &&
                graphic.acceptsJoin() && graphic.acceptsBlend() && graphic.acceptsDoubleVertices());
    for (std::int32_t spec = 0; spec <= 4; ++spec)
        EXPECT_TRUE(graphic.acceptsFlipWithFlipSpec(spec)) << "flip spec " << spec;
    EXPECT_FALSE(graphic.requiresImageIcon());
    EXPECT_EQ(VLDBezier::typeNameForMenu(), "Bezier");
}

// Closing depends on a close element anywhere in the path, not on where the points lie. An empty
// path counts as open and may still be converted.
TEST_F(PathCapabilitiesTest, ClosedAnswersFollowTheCloseElement) {
    const struct {
        const char* path;
        bool closed;
    } cases[] = {
        {"", false},
        {"M 0,0 L 10,0 L 10,10", false},
        {"M 0,0 L 10,0 L 10,10 L 0,0", false}, // ends on its start, but has no close
        {"M 0,0 L 10,0 L 10,10 Z", true},
        {"M 0,0 L 10,0 L 10,10 Z M 20,20 L 30,30", true}, // a close before an open subpath
    };
    for (const auto& test : cases) {
        const Ref<VLDBezier> graphic = pathGraphic(test.path);
        EXPECT_EQ(graphic->bezierIsGraphicClosedBezier(), test.closed) << test.path;
        EXPECT_EQ(graphic->acceptsConvertToClosed(), !test.closed) << test.path;
    }
}

TEST_F(PathCapabilitiesTest, StraightAndCurvedVersionsOfThePath) {
    // Each row gives the path, its result with straight lines, its result with curves, and the
    // copy that ends at the first close. Lines become cubics with controls at thirds: (0, 0) to
    // (30, 0) gets 10 and 20. Where the last point differs from the start, the curved form adds a
    // cubic before the close; the straight form leaves the gap to the close itself. A close with
    // nothing after it reads back with a move to the subpath's start.
    const struct {
        const char* name;
        const char* path;
        const char* straight;
        const char* curved;
        const char* singleOutline;
    } cases[] = {
        {"a smooth curve keeps its vertices and drops its controls",
         "M 0,0 C 0,10 10,10 10,0 C 10,-10 20,-10 20,0", "M 0,0 L 10,0 L 20,0",
         "M 0,0 C 0,10 10,10 10,0 C 10,-10 20,-10 20,0", "M 0,0 C 0,10 10,10 10,0 C 10,-10 20,-10 20,0"},
        {"a triangle ending on its start gets no closing curve", "M 0,0 L 30,0 L 0,30 L 0,0 Z",
         "M 0,0 L 30,0 L 0,30 L 0,0 Z M 0,0",
         "M 0,0 C 10,0 20,0 30,0 C 20,10 10,20 0,30 C 0,20 0,10 0,0 Z M 0,0",
         "M 0,0 C 10,0 20,0 30,0 C 20,10 10,20 0,30 C 0,20 0,10 0,0"},
        {"an open gap is closed by a straight cubic; the outline copy stops at its close",
         "M 0,0 L 30,0 L 0,30 Z M 50,50 L 60,60", "M 0,0 L 30,0 L 0,30 Z M 50,50 L 60,60",
         "M 0,0 C 10,0 20,0 30,0 C 20,10 10,20 0,30 C 0,20 0,10 0,0 Z M 50,50 C 53.333333,53.333333 "
         "56.666667,56.666667 60,60",
         "M 0,0 C 10,0 20,0 30,0 C 20,10 10,20 0,30 C 0,20 0,10 0,0"},
        {"a single element stays as it is", "M 5,5", "M 5,5", "M 5,5", "M 5,5"},
    };
    for (const auto& test : cases) {
        const Ref<VLDBezier> straight = pathGraphic(test.path);
        VLDBezierLineForms::newPathFromOldLines(*straight);
        EXPECT_EQ(elementText(*straight->bezPath()), test.straight) << test.name;
        // The first conversion has already replaced the path of its graphic, so the second starts
        // from a fresh one.
        const Ref<VLDBezier> curved = pathGraphic(test.path);
        VLDBezierLineForms::newBezFromOldLines(*curved);
        EXPECT_EQ(elementText(*curved->bezPath()), test.curved) << test.name;
        // This one takes a path and returns another, so no graphic is involved.
        EXPECT_EQ(elementText(*VLDBezierLineForms::addControlsToBezier(*pathFromText(test.path))),
                  test.singleOutline)
            << test.name;
    }
    EXPECT_TRUE(VLDBezierLineForms::addControlsToBezier(platform::BezierPath())->isEmpty());
}

TEST_F(PathCapabilitiesTest, FlipMakesAFlippedCopyAboutTheCentre) {
    // The path fills a box of 40 × 20. Spec 0 mirrors x to 40 - x and spec 1 mirrors y to 20 - y.
    // Specs 2 and 3 are quarter turns in opposite directions about (20, 10): 2 takes (x, y) to (30
    // - y, x - 10), so (40, 0) lands on (30, 30), and 3 takes it to (y + 10, 30 - x).
    const struct {
        std::int32_t spec;
        const char* expected;
    } cases[] = {
        {0, "M 40,0 C 40,10 30,20 20,20 L 0,0"},     {1, "M 0,20 C 0,10 10,0 20,0 L 40,20"},
        {2, "M 30,-10 C 20,-10 10,0 10,10 L 30,30"}, {3, "M 10,30 C 20,30 30,20 30,10 L 10,-10"},
        {4, "M 40,20 C 40,10 30,0 20,0 L 0,20"}, // a half turn about the centre (20, 10)
    };
    for (const auto& test : cases) {
        const Ref<VLDBezier> graphic = pathGraphic("M 0,0 C 0,10 10,20 20,20 L 40,0");
        const Ref<VLDGraphic> flipped = graphic->flipWithFlipSpec(test.spec);
        ASSERT_NE(flipped.get(), graphic.get()) << "flip spec " << test.spec;
        EXPECT_EQ(elementText(*dynamic_cast<VLDBezier&>(*flipped).bezPath()), test.expected)
            << "flip spec " << test.spec;
        // The source graphic must keep its path, so the flip can't have worked on shared points.
        EXPECT_EQ(elementText(*graphic->bezPath()), "M 0,0 C 0,10 10,20 20,20 L 40,0");
    }
}
