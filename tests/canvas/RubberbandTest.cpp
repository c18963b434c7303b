#include "canvas/MouseFixture.h"
#include "document/LayerShape.h"

#include <algorithm>
#include <map>

using platform::EventType;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

class RubberbandTest : public MouseFixture {
public:
    // The x of each lasso vertex while the lasso is drawn (vertices precede the close and its move).
    std::vector<double> lassoVertexXs() const {
        std::vector<double> xs;
        const platform::BezierPath& path = *view->rubberbandPath();
        for (int i = 0; i + 2 < path.elementCount(); ++i) {
            Point points[3];
            path.elementAt(i, points);
            xs.push_back(points[0].x);
        }
        return xs;
    }
};

Ref<VLDBezier> straightLine(Point from, Point to) {
    Ref<VLDBezier> line = platform::make<VLDBezier>();
    Ref<platform::BezierPath> path = platform::BezierPath::path();
    path->moveTo(from);
    path->lineTo(to);
    line->setBezPath(path);
    return line;
}

} // namespace

TEST_F(RubberbandTest, RetracingALassoErasesItsVertices) {
    // Half handle 2: vertices at least 10 apart, and going back within 4 of the vertex before the last
    // fixed one takes the lasso back.
    std::vector<std::vector<double>> seen;
    port.onRedraw = [&] {
        if (view->rubberbandPath() && view->rubberbandPath()->elementCount() > 3)
            seen.push_back(lassoVertexXs());
    };
    double at = 0;
    // The first drag only starts the lasso.
    for (double x : {105.0, 111.0, 122.0, 133.0, 124.0, 113.0})
        events.post(mouse(EventType::leftMouseDragged, {x, 100}, at += 0.1));
    events.post(mouse(EventType::leftMouseUp, {113, 100}, at += 0.1));
    view->rubberband().freeLassoSelectWithEvent(mouse(EventType::leftMouseDown, {100, 100}, 0),
                                                &ViewRubberband::graphicsIntersectingPath);

    // Each grow redraws before and after; the states after each grow are every second entry.
    std::vector<std::vector<double>> grown;
    for (std::size_t i = 1; i < seen.size(); i += 2)
        grown.push_back(seen[i]);
    const std::vector<std::vector<double>> expected = {
        {100, 100, 111},           {100, 100, 111, 122}, {100, 100, 111, 122, 133},
        {100, 100, 111, 122, 124}, // near the last fixed vertex: the floating one follows
        {100, 100, 111, 113},      // back at the one before: the last fixed vertex is gone
    };
    // The release redraws the last state once more.
    ASSERT_GE(grown.size(), expected.size());
    grown.resize(expected.size());
    EXPECT_EQ(grown, expected);
    EXPECT_TRUE(view->rubberbandPath()->isEmpty());
}

TEST_F(RubberbandTest, ARubberBandBackOnItsStartCatchesNothing) {
    addShape(platform::makeRect(10, 10, 50, 50), "SHAPE");
    std::vector<std::size_t> caught;
    port.onRedraw = [&] { caught.push_back(view->rubberband().rubberbandGraphics().size()); };
    press({2, 2}, {{5, 5}, {100, 100}, {2, 2}});
    EXPECT_TRUE(view->selectedGraphics().empty());
    ASSERT_FALSE(caught.empty());
    EXPECT_EQ(*std::max_element(caught.begin(), caught.end()), 1u) << "caught while the band was out";
}

TEST_F(RubberbandTest, DeselectingRemovesEachCaughtGraphicInOneHoldOffBracket) {
    const Ref<LayerShape> first = addShape(platform::makeRect(10, 10, 20, 20), "FIRST");
    const Ref<LayerShape> second = addShape(platform::makeRect(40, 40, 20, 20), "SECOND");
    const Ref<LayerShape> outside = addShape(platform::makeRect(200, 200, 20, 20), "OUTSIDE");
    // Caught but never selected: it stays out, and undo does not select it.
    addShape(platform::makeRect(70, 10, 20, 20), "UNSELECTED");
    view->selectGraphics({first, second, outside});
    tools.selection = kSelectionToolRectEnclosing;
    tools.action = kSelectActionDeselect;
    const std::size_t steps = undo().undoCount();
    press({2, 2}, {{50, 50}, {100, 100}});
    EXPECT_EQ(selectedTags(), std::vector<std::string>{"OUTSIDE"});
    EXPECT_TRUE(view->rubberband().rubberbandIsDeselecting());
    EXPECT_EQ(std::count(log.begin(), log.end(), "push3"), 1);
    EXPECT_EQ(undo().undoCount(), steps + 1);
    EXPECT_EQ(undo().undoActionName(), "Deselect");
    undo().undo();
    EXPECT_EQ(selectedTags(), (std::vector<std::string>{"FIRST", "SECOND", "OUTSIDE"}));
    undo().redo();
    EXPECT_EQ(selectedTags(), std::vector<std::string>{"OUTSIDE"});
}

TEST_F(RubberbandTest, LongStraightEdgesAreCutSoThatABandCrossingThemCatchesThem) {
    const Ref<VLDBezier> line = straightLine({0, 50}, {400, 50});
    document->addGraphic(line);
    const Ref<platform::BezierPath> band =
        platform::BezierPath::pathWithRect(platform::makeRect(150, 30, 100, 40));
    std::vector<Ref<VLDGraphic>> found;
    view->rubberband().graphicsIntersectingPath(*band, &found, 0.6);
    EXPECT_EQ(found.size(), 1u);
    found.clear();
    view->rubberband().graphicsInsidePath(*band, &found, 0.6);
    EXPECT_TRUE(found.empty());
    // Pieces no longer than twice the flatness, and never more than 50 of them.
    EXPECT_EQ(view->rubberband().targetPathForGraphic(*line, 0.6)->elementCount(), 51);
    EXPECT_EQ(view->rubberband().targetPathForGraphic(*line, 100)->elementCount(), 3);
}

TEST_F(RubberbandTest, CaughtListsKeepTheOrderInWhichGraphicsWereFirstCaught) {
    const auto shapes = [](std::initializer_list<const char*> tags) {
        static std::map<std::string, Ref<VLDGraphic>> made;
        std::vector<Ref<VLDGraphic>> list;
        for (const char* tag : tags) {
            Ref<VLDGraphic>& graphic = made[tag];
            if (!graphic) {
                graphic = layerShape(platform::makeRect(0, 0, 1, 1));
                graphic->setNameGraphic(tag);
            }
            list.push_back(graphic);
        }
        return list;
    };
    struct Case {
        std::vector<Ref<VLDGraphic>> kept;
        std::vector<Ref<VLDGraphic>> found;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{}, shapes({"A", "B"}), {"A", "B"}},
        {shapes({"B", "A"}), shapes({"A", "C", "B"}), {"B", "A", "C"}},
        {shapes({"A", "B", "C"}), shapes({"C"}), {"C"}},
        {shapes({"A"}), {}, {}},
    };
    for (const Case& c : cases) {
        std::vector<Ref<VLDGraphic>> kept = c.kept;
        ViewRubberband::addGraphics(c.found, &kept);
        EXPECT_EQ(names(kept), c.expected);
    }
}
