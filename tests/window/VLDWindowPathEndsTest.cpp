// Double clicks on an open path's end in a loaded window reach the path's own close, extend and trim.

#include "WindowFixture.h"
#include "canvas/CanvasFakes.h"
#include "canvas/VLDDocumentView.h"
#include "geometry/VLDBezClosure.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/UndoManager.h"
#include "platform/ViewPort.h"

#include <string>
#include <vector>

using platform::Point;
using platform::Ref;

namespace {

// Shows the whole window, so that the drawing view has graphics on screen to extend to or trim against.
class WholeWindowPort : public platform::ViewPort {
public:
    // Larger than the 800 by 600 window loaded in SetUp, so the port cuts nothing off.
    platform::Rect visibleRectInWindow() const override { return platform::makeRect(0, 0, 1440, 900); }
    void scrollRootTo(Point) override {}
    void setNeedsDisplayInWindowRect(const platform::Rect&) override {}
    void cursorDidChange(platform::View*) override {}
    platform::EventSource* eventSource() override { return nullptr; }
};

// Loads a real window around the drawing view and sends it double clicks as mouse events, so that
// the whole way from the click to the changed layer is exercised.
class VLDWindowPathEndsTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // The document view exists only once the window is loaded, so view() can't be used before
        // this call. The port then goes on the topmost view, which the loop finds by climbing
        // until there is no superview.
        controller->windowDidLoad(platform::makeRect(100, 100, 800, 600));
        platform::View* root = &view();
        while (root->superview())
            root = root->superview();
        root->setViewPort(&port);
        // Selection steps are recorded only on an edited document.
        document->updateChangeCount(platform::DocumentChange::done);
    }

    VLDDocumentView& view() { return *controller->documentView(); }
    platform::UndoManager& undo() { return *document->undoManager(); }
    const std::vector<Ref<VLDGraphic>>& layerGraphics() const {
        return document->activeLayer()->layerGraphics();
    }

    // Builds an open path through the points in order, with one element for each point. The
    // returned reference lets a test check later whether the layer still holds this same object or
    // a replacement.
    Ref<VLDBezier> addPath(const std::vector<Point>& points) {
        Ref<platform::BezierPath> outline = platform::BezierPath::path();
        outline->appendPoints(points);
        Ref<VLDBezier> path = platform::make<VLDBezier>();
        path->setBezPath(outline);
        document->addGraphic(path);
        return path;
    }

    // A double click at a point of the drawing, one undo group as one event is in the application.
    void doubleClick(Point at, platform::ModifierFlags flags = 0) {
        // Mouse events carry window coordinates, while the tests name points of the drawing.
        // Converting to a null view means converting to the window, so the tests hold whatever the
        // scroll position or zoom.
        const Point inWindow = view().convertPointToView(at, nullptr);
        undo().beginUndoGrouping();
        // The last argument is the click count, and 2 makes this one event a double click without
        // a first single click.
        view().mouseDown(platform::Event::mouseEvent(platform::EventType::leftMouseDown, inWindow, flags,
                                                     clock->now(), 2));
        undo().endUndoGrouping();
    }

    FakeCanvasToolState toolState;
    WholeWindowPort port;
};

} // namespace

TEST_F(VLDWindowPathEndsTest, ADoubleClickOnAnOpenEndClosesThePathInOneUndoStep) {
    const Ref<VLDBezier> path = addPath({{100, 100}, {200, 100}, {200, 200}});
    view().selectGraphic(path);
    // Adding and selecting the path may leave undo steps of their own. Clearing them here means
    // that whatever can be undone afterwards came from the double click.
    undo().removeAllActions();

    doubleClick({200, 200});
    ASSERT_EQ(layerGraphics().size(), 1u);
    auto* closed = dynamic_cast<VLDBezier*>(layerGraphics()[0].get());
    ASSERT_NE(closed, nullptr);
    // Closing swaps the object in the layer instead of editing it. The selection must therefore
    // move to the new graphic, and undo must bring back the original object, not an equal copy.
    EXPECT_NE(closed, path.get()) << "the closed form takes the open path's place";
    EXPECT_TRUE(pathIsClosed(*closed->bezPath()));
    EXPECT_EQ(view().selectedGraphics(), std::vector<Ref<VLDGraphic>>{layerGraphics()[0]});
    EXPECT_EQ(undo().undoActionName(), "Convert");

    ASSERT_TRUE(undo().undo());
    EXPECT_EQ(layerGraphics(), std::vector<Ref<VLDGraphic>>{path});
    // The stack was empty before the click, so nothing left after one undo proves that replacing
    // and reselecting were recorded together.
    EXPECT_FALSE(undo().canUndo()) << "closing is one undo step";

    // A double click on the path away from its ends closes nothing.
    view().selectGraphic(path);
    undo().removeAllActions();
    // The middle of the first segment, 50 points from either of its ends. Closing would put a new
    // object in the layer, so finding the same one shows that nothing happened.
    doubleClick({150, 100});
    EXPECT_EQ(layerGraphics(), std::vector<Ref<VLDGraphic>>{path});
}

// The path runs from x 100 to 200 at y 100, and the click is on its right end. A vertical line at
// x 300 lies beyond that end, so extending reaches (300, 100). One at x 150 cuts the path, so
// trimming stops at (150, 100).
TEST_F(VLDWindowPathEndsTest, OptionExtendsAndCommandTrimsTheEndUnderTheClick) {
    struct Case {
        const char* name;
        platform::ModifierFlags flags;
        std::vector<Point> crossing;
        const char* undoName;
        Point endAfter;
    };
    const Case cases[] = {
        {"extend", platform::kOptionKeyFlag, {{300, 50}, {300, 150}}, "Extend", {300, 100}},
        {"trim", platform::kCommandKeyFlag, {{150, 50}, {150, 150}}, "Trim", {150, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<VLDBezier> crossing = addPath(c.crossing);
        const Ref<VLDBezier> path = addPath({{100, 100}, {200, 100}});
        // Only the path is selected. The crossing line serves as the boundary just by being in the
        // drawing.
        view().selectGraphic(path);
        undo().removeAllActions();

        doubleClick({200, 100}, c.flags);
        // Read again from the same path object, because extend and trim change the path in place,
        // while closing replaces it.
        const Ref<platform::BezierPath> after = path->bezPath();
        ASSERT_EQ(after->elementCount(), 2);
        EXPECT_EQ(after->elementEndPoint(0), (Point{100, 100})) << "the far end stays";
        EXPECT_EQ(after->elementEndPoint(1), c.endAfter);
        EXPECT_EQ(undo().undoActionName(), c.undoName);
        ASSERT_TRUE(undo().undo());
        EXPECT_EQ(path->bezPath()->elementEndPoint(1), (Point{200, 100}));

        // Both graphics go before the next case. A leftover path would lie exactly under the new
        // one, and a leftover line would be a second boundary.
        document->removeGraphic(path);
        document->removeGraphic(crossing);
    }
}
