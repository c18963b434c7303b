// Reverse Path, Double Vertices and Halve Vertices: the selected paths give way to their rebuilds in place.

#include "canvas/CanvasFakes.h"

#include "geometry/VLDBezClosure.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

using platform::Point;
using platform::Ref;

namespace {

using Graphics = std::vector<Ref<VLDGraphic>>;

// A layer of a plain shape "a" under an open zigzag path of five vertices and a plain shape "c" on top.
struct PathCommandFixture : CanvasFixture {
    Ref<VLDBezier> path = platform::make<VLDBezier>();
    static constexpr Point kZigzag[] = {{0, 0}, {40, 30}, {80, 0}, {120, 30}, {160, 0}};

    PathCommandFixture() : CanvasFixture({namedLayer("A", VLDLayer::kLayerStateActive, {"a", "c"})}) {
        Ref<platform::BezierPath> outline = platform::BezierPath::path();
        outline->appendPoints(std::vector<Point>(std::begin(kZigzag), std::end(kZigzag)));
        path->setBezPath(outline);
        document->insertGraphic(path, 1);
        edit();
    }
    const Graphics& layerGraphics() const { return document->activeLayer()->layerGraphics(); }
    void run(void (VLDDocumentView::*command)()) {
        platform::UndoManager& undo = *document->undoManager();
        undo.removeAllActions();
        undo.beginUndoGrouping();
        (view.get()->*command)();
        undo.endUndoGrouping();
    }
};

} // namespace

TEST(PathCommands, EachRebuildReplacesThePathInPlaceSelectsItAndUndoes) {
    struct Case {
        const char* name;
        void (VLDDocumentView::*command)();
        const char* undoName;
        int elementsAfter;
        Point firstPointAfter;
    };
    const Case cases[] = {
        {"reverse", &VLDDocumentView::reversePathMenuAction, "Reverse Path", 5, {160, 0}},
        // Every segment split at its middle.
        {"double", &VLDDocumentView::doubleVerticesMenuAction, "Double Vertices", 9, {0, 0}},
        // Segments two by two become one curve.
        {"halve", &VLDDocumentView::halveVerticesMenuAction, "Halve Vertices", 3, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PathCommandFixture f;
        const Graphics before = f.layerGraphics();
        f.view->selectGraphics({f.ref("c"), f.path});
        f.run(c.command);

        ASSERT_EQ(f.layerGraphics().size(), 3u);
        EXPECT_EQ(f.layerGraphics()[0], before[0]);
        EXPECT_EQ(f.layerGraphics()[2], before[2]);
        auto* rebuilt = dynamic_cast<VLDBezier*>(f.layerGraphics()[1].get());
        ASSERT_NE(rebuilt, nullptr) << "the rebuild takes the path's place";
        EXPECT_NE(rebuilt, f.path.get());
        EXPECT_EQ(rebuilt->bezPath()->elementCount(), c.elementsAfter);
        EXPECT_EQ(rebuilt->bezPath()->elementEndPoint(0), c.firstPointAfter);
        EXPECT_EQ(f.view->selectedGraphics(), (Graphics{f.layerGraphics()[1]}))
            << "the shape that takes no rebuild leaves the selection";
        EXPECT_EQ(f.path->bezPath()->elementCount(), 5) << "the old path is left as it was";
        EXPECT_EQ(f.document->undoManager()->undoActionName(), c.undoName);

        ASSERT_TRUE(f.document->undoManager()->undo());
        EXPECT_EQ(f.layerGraphics(), before);
    }
}

TEST(PathCommands, ValidationFollowsTheSelection) {
    PathCommandFixture f;
    EXPECT_FALSE(f.view->anySelectedAcceptsReversePath()) << "nothing selected";
    f.view->selectGraphics({f.ref("a")});
    EXPECT_FALSE(f.view->anySelectedAcceptsDoubleVertices());
    std::vector<bool> answers;
    f.view->halveVerticesMenuActionEnabled(&answers);
    EXPECT_EQ(answers, std::vector<bool>{false});

    f.view->selectGraphics({f.path});
    EXPECT_TRUE(f.view->anySelectedAcceptsReversePath());
    EXPECT_TRUE(f.view->anySelectedAcceptsDoubleVertices());
    EXPECT_TRUE(f.view->anySelectedAcceptsHalveVertices());
    answers.clear();
    f.view->reversePathMenuActionEnabled(&answers);
    f.view->doubleVerticesMenuActionEnabled(&answers);
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
}

TEST(PathCommands, AShortPathIsNotHalved) {
    PathCommandFixture f;
    Ref<platform::BezierPath> line = platform::BezierPath::path();
    line->appendPoints({{0, 0}, {50, 50}});
    f.path->setBezPath(line);
    f.view->selectGraphics({f.path});
    EXPECT_FALSE(f.view->anySelectedAcceptsHalveVertices());
    f.run(&VLDDocumentView::halveVerticesMenuAction);
    EXPECT_EQ(f.layerGraphics()[1], Ref<VLDGraphic>(f.path)) << "two elements stay as they are";
    EXPECT_TRUE(f.view->selectedGraphics().empty());
}

TEST(PathCommands, ConvertToClosedClosesOpenPathsAndKeepsTheRestSelected) {
    PathCommandFixture f;
    const Graphics before = f.layerGraphics();
    f.view->selectGraphics({f.ref("c"), f.path});
    f.run(&VLDDocumentView::convertToClosed);

    ASSERT_EQ(f.layerGraphics().size(), 3u);
    auto* closed = dynamic_cast<VLDBezier*>(f.layerGraphics()[1].get());
    ASSERT_NE(closed, nullptr);
    EXPECT_NE(closed, f.path.get());
    EXPECT_TRUE(pathIsClosed(*closed->bezPath()));
    EXPECT_EQ(f.view->orderedSelectedGraphics(), (Graphics{f.layerGraphics()[1], f.ref("c")}))
        << "the shape that cannot close stays selected";
    EXPECT_EQ(f.document->undoManager()->undoActionName(), "Convert");
    ASSERT_TRUE(f.document->undoManager()->undo());
    EXPECT_EQ(f.layerGraphics(), before);

    // A path that is closed already stays as it is, and selected.
    Ref<platform::BezierPath> square = platform::BezierPath::path();
    square->appendPoints({{0, 0}, {50, 0}, {50, 50}, {0, 50}});
    square->closePath();
    f.path->setBezPath(square);
    f.view->deselectGraphics(f.view->selectedGraphics());
    f.view->selectGraphics({f.path});
    f.run(&VLDDocumentView::convertToClosed);
    EXPECT_EQ(f.layerGraphics(), before);
    EXPECT_EQ(f.view->selectedGraphics(), (Graphics{f.path}));
}
