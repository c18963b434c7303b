// Delete: locked graphics, graphics on other layers with their layer states, and path points taken out
// of paths in node mode.

#include "canvas/CanvasFakes.h"
#include "canvas/WallFixtures.h"
#include "canvas/commands/DeleteCommands.h"
#include "document/GraphicClasses.h"
#include "document/LayerShape.h"

#include "attributes/VLDLock.h"
#include "document/LayerSelectModes.h"
#include "model/VLDGroup.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/Sound.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

using platform::makePoint;
using platform::Point;
using platform::Ref;

namespace {

using Graphics = std::vector<Ref<VLDGraphic>>;

void deleteLock(VLDGraphic& graphic) {
    const Ref<VLDMutableLock> lock = VLDMutableLock::withLock(*graphic.vldLock());
    lock->setDeleteLock(true);
    graphic.swapLock(VLDLock::withLock(*lock), graphic.vldLock());
}

// Runs the command as one undo step, as the event loop groups it.
void runDelete(CanvasFixture& f) {
    platform::UndoManager& undo = *f.document->undoManager();
    undo.beginUndoGrouping();
    DeleteCommands(*f.view).deleteSelection();
    undo.endUndoGrouping();
}

// g0, g1, … up to count graphics.
std::vector<std::string> numberedNames(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back("g" + std::to_string(i));
    return names;
}

} // namespace

TEST(Delete, LockedGraphicsStayAndAloneTheyBeep) {
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {"free", "locked"})});
    deleteLock(f.graphic("locked"));
    f.edit();
    platform::UndoManager& undo = *f.document->undoManager();
    undo.removeAllActions();
    f.view->selectGraphic(f.ref("locked"));
    undo.removeAllActions();
    platform::Sound::resetBeepCount();
    runDelete(f);
    EXPECT_EQ(platform::Sound::beepCount(), 1);
    EXPECT_FALSE(undo.canUndo());
    EXPECT_NE(f.graphic("locked").graphicLayer(), nullptr);

    f.view->selectGraphic(f.ref("free"));
    runDelete(f);
    EXPECT_EQ(platform::Sound::beepCount(), 1);
    EXPECT_EQ(undo.undoActionName(), "Delete");
    EXPECT_EQ(f.document->graphicWithTagString("free"), nullptr);
    EXPECT_NE(f.document->graphicWithTagString("locked"), nullptr);
    EXPECT_EQ(f.window->pushes, 1);
    EXPECT_FALSE(f.window->anyHoldOffSync()) << "the hold-off level is popped again";
}

TEST(Delete, GraphicsOnOtherLayersGoAndOneUndoBringsThemAndTheLayersBack) {
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {"a1"}), namedLayer("B", 1, {"b1", "b2"}),
                     namedLayer("C", 1, {"c1"})});
    f.document->setLayerSelect(kLayerSelectSelectAll);
    VLDLayer* active = f.document->activeLayer();
    const platform::PlistArray before = VLDDocument::recordLayerStates(f.document->layers());
    const Ref<VLDGraphic> b2 = f.ref("b2"), c1 = f.ref("c1");
    VLDLayer* layerB = f.document->layers()[1].get();
    VLDLayer* layerC = f.document->layers()[2].get();
    f.edit();
    f.view->selectGraphics({b2, c1});
    ASSERT_EQ(f.view->orderedSelectedGraphics().size(), 2u);
    runDelete(f);
    EXPECT_EQ(f.document->activeLayer(), active);
    EXPECT_EQ(b2->graphicLayer(), nullptr);
    EXPECT_EQ(c1->graphicLayer(), nullptr);
    EXPECT_EQ(VLDDocument::recordLayerStates(f.document->layers()), before);

    ASSERT_TRUE(f.document->undoManager()->undo());
    EXPECT_EQ(f.document->activeLayer(), active);
    EXPECT_EQ(VLDDocument::recordLayerStates(f.document->layers()), before);
    EXPECT_EQ(b2->graphicLayer(), layerB);
    EXPECT_EQ(c1->graphicLayer(), layerC);
    EXPECT_EQ(layerB->layerGraphics().back(), b2) << "back at its old index";
}

namespace {

constexpr std::uint32_t kPathTag = 77;
constexpr std::int64_t kFirstKnob = 9;

struct NodeFixture : CanvasFixture {
    Ref<VLDBezier> path = platform::make<VLDBezier>();

    explicit NodeFixture(const Ref<platform::BezierPath>& outline)
        : CanvasFixture({namedLayer("A", VLDLayer::kLayerStateActive)}) {
        path->setBezPath(outline);
        document->addGraphic(path);
        path->setGraphicTag(kPathTag);
        tools.tool = kActionToolNodeEdit;
        edit();
        view->selectGraphic(path);
    }
    // Knobs of the path: vertices, first and second control points of element e.
    std::int64_t vertex(int e) const { return kFirstKnob + e; }
    std::int64_t first(int e) const { return kFirstKnob + path->bezPath()->elementCount() + e; }
    std::int64_t second(int e) const { return kFirstKnob + 2 * path->bezPath()->elementCount() + e; }
    // Selects the knobs, then deletes them as one undo step.
    void deleteKnobs(const std::vector<std::int64_t>& knobs) {
        for (std::int64_t knob : knobs)
            view->selectNode({kPathTag, knob});
        platform::UndoManager& undo = *document->undoManager();
        undo.removeAllActions();
        undo.beginUndoGrouping();
        DeleteCommands(*view).deleteSelection();
        undo.endUndoGrouping();
    }
};

Ref<platform::BezierPath> polyline(const std::vector<Point>& points) {
    Ref<platform::BezierPath> path = platform::BezierPath::path();
    path->moveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        path->lineTo(points[i]);
    return path;
}

// Two curves meeting at (100, 0).
Ref<platform::BezierPath> twoCurves() {
    Ref<platform::BezierPath> path = platform::BezierPath::path();
    path->moveTo(makePoint(0, 0));
    path->curveTo(makePoint(100, 0), makePoint(20, 40), makePoint(60, 40));
    path->curveTo(makePoint(200, 0), makePoint(140, -40), makePoint(180, -40));
    return path;
}

// The path's points, element by element, controls before their end point.
std::vector<Point> pointsOf(const platform::BezierPath& path) {
    std::vector<Point> points;
    for (int i = 0; i < path.elementCount(); ++i) {
        std::array<Point, 3> p{};
        const platform::PathElement kind = path.elementAt(i, p);
        const int count = kind == platform::PathElement::curveTo ? 3 : 1;
        points.insert(points.end(), p.begin(), p.begin() + count);
    }
    return points;
}

} // namespace

TEST(Delete, NodeModeTakesPointsOutOfPaths) {
    const Point p0 = makePoint(0, 0), p1 = makePoint(10, 0), p2 = makePoint(20, 10), p3 = makePoint(30, 0);
    struct Case {
        const char* name;
        Ref<platform::BezierPath> (*outline)();
        std::vector<int> vertices, firsts, seconds;
        std::vector<Point> expected;
    };
    const auto open = [] {
        return polyline({makePoint(0, 0), makePoint(10, 0), makePoint(20, 10), makePoint(30, 0)});
    };
    const Case cases[] = {
        {"middle vertex of a polyline", open, {1}, {}, {}, {p0, p2, p3}},
        {"first vertex", open, {0}, {}, {}, {p1, p2, p3}},
        {"last vertex", open, {3}, {}, {}, {p0, p1, p2}},
        {"two adjacent vertices", open, {1, 2}, {}, {}, {p0, p3}},
        {"vertex between two curves",
         twoCurves,
         {1},
         {},
         {},
         {p0, makePoint(40, 40), makePoint(160, -40), makePoint(200, 0)}},
        {"both handles of a curve",
         twoCurves,
         {},
         {1},
         {1},
         {p0, makePoint(100, 0), makePoint(140, -40), makePoint(180, -40), makePoint(200, 0)}},
        {"one handle of a curve",
         twoCurves,
         {},
         {1},
         {},
         {p0, p0, makePoint(60, 40), makePoint(100, 0), makePoint(140, -40), makePoint(180, -40),
          makePoint(200, 0)}},
    };
    for (const Case& c : cases) {
        NodeFixture f(c.outline());
        std::vector<std::int64_t> knobs;
        for (int v : c.vertices)
            knobs.push_back(f.vertex(v));
        for (int e : c.firsts)
            knobs.push_back(f.first(e));
        for (int e : c.seconds)
            knobs.push_back(f.second(e));
        const Ref<platform::BezierPath> before = f.path->bezPath();
        f.deleteKnobs(knobs);
        EXPECT_EQ(pointsOf(*f.path->bezPath()), c.expected) << c.name;
        EXPECT_EQ(f.document->undoManager()->undoActionName(), "Deselect Node") << c.name;
        ASSERT_TRUE(f.document->undoManager()->undo()) << c.name;
        EXPECT_EQ(pointsOf(*f.path->bezPath()), pointsOf(*before)) << c.name;
        EXPECT_EQ(f.view->selectedNodes().size(), knobs.size()) << c.name << ": the nodes come back";
    }
}

// Nodes of several paths, one inside a selected group and one of a path not selected, deleted together:
// each selected path loses its own nodes, the unselected one keeps its, and one undo brings all back.
TEST(Delete, NodeModeTakesEachSelectedPathsOwnNodes) {
    const auto open = [] {
        return polyline({makePoint(0, 0), makePoint(10, 0), makePoint(20, 10), makePoint(30, 0)});
    };
    NodeFixture f(open());
    const auto pathTagged = [&](std::uint32_t tag) {
        const Ref<VLDBezier> path = platform::make<VLDBezier>();
        path->setBezPath(open());
        path->setGraphicTag(tag);
        return path;
    };
    const Ref<VLDBezier> member = pathTagged(78);
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->setGroupArray({member});
    f.document->addGraphic(group);
    const Ref<VLDBezier> unselected = pathTagged(79);
    f.document->addGraphic(unselected);
    f.view->selectGraphic(group);
    for (const VLDNode& node : std::vector<VLDNode>{
             {kPathTag, f.vertex(1)}, {78, f.vertex(1)}, {79, f.vertex(1)}, {kPathTag, f.vertex(2)}})
        f.view->selectNode(node);
    platform::UndoManager& undo = *f.document->undoManager();
    undo.removeAllActions();
    undo.beginUndoGrouping();
    DeleteCommands(*f.view).deleteSelection();
    undo.endUndoGrouping();
    const std::vector<Point> all = pointsOf(*open());
    EXPECT_EQ(pointsOf(*f.path->bezPath()), (std::vector<Point>{all[0], all[3]}));
    EXPECT_EQ(pointsOf(*member->bezPath()), (std::vector<Point>{all[0], all[2], all[3]}));
    EXPECT_EQ(pointsOf(*unselected->bezPath()), all);
    ASSERT_TRUE(undo.undo());
    for (const VLDBezier* path : {f.path.get(), member.get()})
        EXPECT_EQ(pointsOf(*path->bezPath()), all);
}

TEST(Delete, NodeModeOnATwoElementPathBeeps) {
    NodeFixture f(polyline({makePoint(0, 0), makePoint(10, 0)}));
    platform::Sound::resetBeepCount();
    f.deleteKnobs({f.vertex(0)});
    EXPECT_EQ(platform::Sound::beepCount(), 1);
    EXPECT_FALSE(f.document->undoManager()->canUndo());
    EXPECT_EQ(f.path->bezPath()->elementCount(), 2);
}

TEST(Delete, ATextContainerTakesItsTextAlong) {
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {"other"})});
    const ShapeWithText pair = shapeWithText(platform::makeRect(0, 0, 20, 20));
    f.document->activeLayer()->insertGraphic(pair.shape, 1);
    f.edit();
    f.view->selectGraphic(pair.shape);
    runDelete(f);
    EXPECT_EQ(pair.shape->graphicLayer(), nullptr);
    EXPECT_EQ(pair.text->graphicLayer(), nullptr);
    EXPECT_EQ(f.document->activeLayer()->layerGraphics().size(), 1u);
    ASSERT_TRUE(f.document->undoManager()->undo());
    EXPECT_EQ(f.document->activeLayer()->layerGraphics().size(), 3u) << "undo restores the pair";
}

// Undone, a large deletion puts its graphics back one by one, each tag checked against a count of the
// drawing's made for that undo alone: each comes back with its own tag at every undo (a tag taken twice
// going fresh the second time, as checked against the drawing), and once the undo is over no count is
// left to miss a graphic the layer took in directly.
TEST(Delete, ManyGraphicsComeBackWithTheirOwnTagsAtEveryUndo) {
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, numberedNames(40))});
    VLDLayer& layer = *f.document->activeLayer();
    const Graphics before = layer.layerGraphics();
    for (std::size_t i = 0; i < before.size(); ++i)
        before[i]->setGraphicTag(static_cast<std::uint32_t>(100 + i));
    before.back()->setGraphicTag(100);
    f.edit();
    platform::UndoManager& undo = *f.document->undoManager();
    undo.removeAllActions();
    f.view->selectGraphics(before);
    runDelete(f);
    ASSERT_TRUE(layer.layerGraphics().empty());
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        undo.undo();
        ASSERT_EQ(layer.layerGraphics(), before);
        for (std::size_t i = 0; i + 1 < before.size(); ++i)
            EXPECT_EQ(before[i]->graphicTag(), 100 + i);
        EXPECT_NE(before.back()->graphicTag(), 100u);
        EXPECT_TRUE(f.document->isUniqueTag(before.back()->graphicTag(), before.back().get()));
        undo.redo();
        EXPECT_TRUE(layer.layerGraphics().empty());
    }
    undo.undo();
    const Ref<LayerShape> stranger = layerShape(platform::makeRect(0, 0, 5, 5), "stranger");
    stranger->setGraphicTag(5000);
    layer.addGraphic(stranger);
    EXPECT_FALSE(f.document->isUniqueTag(5000, nullptr));
}

// Rooms of mated walls, some of them deleted: the walls left let go of their mates, and undo and redo, which
// glue the walls' ends again and let go of them in one batch of mate checks, mate every wall again and
// free them again as the delete did, each time.
TEST(Delete, MatedWallsDeletedComeBackMatedAtEveryUndo) {
    registerGraphicClasses();
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive)});
    VLDLayer& layer = *f.document->activeLayer();
    std::vector<Ref<VLDWallLine>> walls;
    // Six rooms in a row, each sharing its side with the next: T joints along both long walls.
    for (int room = 0; room <= 6; ++room) {
        const double x = 50.0 * room;
        const std::pair<Point, Point> sides[] = {
            {{x, 0}, {x, 40}}, {{x, 0}, {x + 50, 0}}, {{x, 40}, {x + 50, 40}}};
        for (const auto& [a, b] : sides) {
            if (room == 6 && a.y == b.y)
                continue;
            const Ref<VLDWallLine> wall = straightWall(a, b);
            f.document->addGraphic(wall);
            walls.push_back(wall);
        }
    }
    for (const Ref<VLDWallLine>& wall : walls)
        wall->establishConnections();
    const auto specs = [&walls] {
        std::vector<VLDWallSpec::Settings> all;
        for (const Ref<VLDWallLine>& wall : walls)
            all.push_back(wall->wallSpec()->settings());
        return all;
    };
    // The walls whose specs differ from those given, by their places in the plan; with ends, only in
    // whether their ends are mated.
    const auto differing = [&specs](const std::vector<VLDWallSpec::Settings>& expected, bool ends = false) {
        const std::vector<VLDWallSpec::Settings> now = specs();
        std::string list;
        for (std::size_t i = 0; i < now.size(); ++i)
            if (ends ? now[i].startMated != expected[i].startMated || now[i].endMated != expected[i].endMated
                     : !(now[i] == expected[i]))
                list += " " + std::to_string(i);
        return list;
    };
    const auto mated = [&walls] {
        return std::count_if(walls.begin(), walls.end(), [](const Ref<VLDWallLine>& wall) {
            return wall->wallSpec()->settings().startMated || wall->wallSpec()->settings().endMated;
        });
    };
    const std::vector<VLDWallSpec::Settings> before = specs();
    ASSERT_EQ(mated(), static_cast<std::ptrdiff_t>(walls.size())) << "every wall meets others";
    f.edit();
    platform::UndoManager& undo = *f.document->undoManager();
    undo.removeAllActions();
    // Every other inner side and the long walls of the third room.
    Graphics chosen;
    for (std::size_t i = 3; i + 3 < walls.size(); i += 6)
        chosen.push_back(walls[i]);
    chosen.push_back(walls[7]);
    chosen.push_back(walls[8]);
    f.view->selectGraphics(chosen);
    runDelete(f);
    ASSERT_EQ(layer.layerGraphics().size(), walls.size() - chosen.size());
    const std::vector<VLDWallSpec::Settings> after = specs();
    ASSERT_NE(differing(before), "") << "the walls left let go of the deleted ones";
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        undo.undo();
        ASSERT_EQ(layer.layerGraphics().size(), walls.size());
        // The walls gluing their ends again join those in line at a T anew, not as open as they first
        // were: only the mates come back as they were.
        EXPECT_EQ(differing(before, true), "");
        undo.redo();
        ASSERT_EQ(layer.layerGraphics().size(), walls.size() - chosen.size());
        EXPECT_EQ(differing(after), "");
    }
}

// A selection spread through the layer leaves together: the graphics between keep their order, and undo
// and redo put every graphic back at its own place and take them out again, each time.
TEST(Delete, ASelectionSpreadThroughTheLayerLeavesAndComesBackInPlace) {
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, numberedNames(30))});
    VLDLayer& layer = *f.document->activeLayer();
    const Graphics before = layer.layerGraphics();
    Graphics chosen;
    Graphics kept;
    for (std::size_t i = 0; i < before.size(); ++i)
        (i % 3 == 1 ? chosen : kept).push_back(before[i]);
    f.edit();
    platform::UndoManager& undo = *f.document->undoManager();
    undo.removeAllActions();
    f.view->selectGraphics(chosen);
    runDelete(f);
    EXPECT_EQ(undo.undoActionName(), "Delete");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(layer.layerGraphics(), kept);
        for (std::size_t i = 0; i < kept.size(); ++i)
            EXPECT_EQ(kept[i]->graphicLayerIndex(), i);
        for (const Ref<VLDGraphic>& graphic : chosen)
            EXPECT_EQ(graphic->graphicLayer(), nullptr);
        ASSERT_TRUE(undo.undo());
        EXPECT_EQ(layer.layerGraphics(), before);
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(before[i]->graphicLayerIndex(), i);
        EXPECT_EQ(f.view->orderedSelectedGraphics(), chosen);
        ASSERT_TRUE(undo.redo());
    }
}

// Selected one by one in no order of the drawing's, deleted and undone: each graphic is selected again as
// it comes back, and both selection lists read in the drawing's order at every undo (the selection's first,
// whose centre mark shows, the lowest).
TEST(Delete, GraphicsSelectedOneByOneComeBackSelectedInTheDrawingsOrder) {
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, numberedNames(12))});
    VLDLayer& layer = *f.document->activeLayer();
    const Graphics before = layer.layerGraphics();
    f.edit();
    platform::UndoManager& undo = *f.document->undoManager();
    undo.removeAllActions();
    for (std::size_t i = 0; i < before.size(); ++i)
        f.view->selectGraphic(before[(i * 5) % before.size()]);
    ASSERT_EQ(f.view->orderedSelectedGraphics(), before);
    runDelete(f);
    ASSERT_TRUE(layer.layerGraphics().empty());
    ASSERT_TRUE(f.view->orderedSelectedGraphics().empty());
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        undo.undo();
        ASSERT_EQ(layer.layerGraphics(), before);
        EXPECT_EQ(f.view->orderedSelectedGraphics(), before);
        EXPECT_EQ(graphicTags(f.view->selectedGraphics()), graphicTags(before));
        undo.redo();
        EXPECT_TRUE(f.view->orderedSelectedGraphics().empty());
    }
}
