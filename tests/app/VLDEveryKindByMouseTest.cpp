// Every kind of graphic the creation tools make, drawn with the mouse in a real drawing window, then
// resized by each of its knobs: each step undoes and redoes, and the drawing reads back from each own file
// format as it was.

#include "DrawingWindowFixture.h"
#include "MouseDrawing.h"
#include "app/VLDAppDocController.h"
#include "foundation/VLDArchiveClassRegistry.h"

#include <cstdio>
#include <string>
#include <vector>

using platform::Point;
using platform::Ref;

namespace {

// The kinds are drawn in this many parts, tests of their own, so that the program's runs can share them
// out (a part takes every such kind in turn of the class list).
constexpr int kKindParts = 12;

class VLDEveryKindByMouseTest : public DrawingWindowFixture, public ::testing::WithParamInterface<int> {
protected:
    static void SetUpTestSuite() { registerEveryGraphicClass(); }
    void SetUp() override {
        DrawingWindowFixture::SetUp();
        delegate->applicationWillFinishLaunching();
        platform::RunLoop::main().setClock(clock);
    }
    void TearDown() override {
        installCanvasToolState(nullptr);
        platform::RunLoop::main().setClock(platform::make<platform::SystemClock>());
        DrawingWindowFixture::TearDown();
    }

    // A new drawing, as New opens it, in place of the one open before.
    VLDDocumentView& newDrawing() {
        VLDAppDocController& controller = *delegate->appDocController();
        while (VLDDocument* open = controller.currentDocument())
            controller.closeDocument(*open);
        VLDDocumentView& view = openUntitledDrawing();
        port.attach(view);
        // Selection steps are recorded only on an edited document.
        document->updateChangeCount(platform::DocumentChange::done);
        return view;
    }

    // Undoes one step, expecting before, then redoes it, expecting after.
    void expectUndoAndRedo(const std::string& before, const std::string& after, const std::string& what) {
        platform::UndoManager& undo = *document->undoManager();
        ASSERT_TRUE(undo.canUndo()) << what;
        undo.undo();
        EXPECT_EQ(drawingWithSizesSummary(*document), before) << what << " undone";
        ASSERT_TRUE(undo.canRedo()) << what;
        undo.redo();
        EXPECT_EQ(drawingWithSizesSummary(*document), after) << what << " redone";
    }

    void expectReadsBack(const std::string& what) {
        expectReadsBackInEachFormat(
            *document, *clock,
            [this](VLDDocument& copy) {
                // The copy's window controller stands apart: the fixture's stays the drawing's.
                const Ref<VLDDocumentWindowController> drawingWindow = services.made;
                copy.makeWindowControllers();
                services.made = drawingWindow;
            },
            what);
    }

    FakeCanvasToolState tools;
    MouseEventPort port;
};

// A version string comes only from a file: its text, and with it its size, is set from what the drawing
// stored when the file is read. Each knob is dragged from the graphic as drawn, in four directions: two
// short drags, and two long ones that carry an edge past the centre or the opposite side and turn a straight
// wall.
TEST_P(VLDEveryKindByMouseTest, EachKindDrawnAndResizedByEachKnobUndoesAndReadsBack) {
    int drawn = 0;
    const std::vector<std::string> names = VLDArchiveClassRegistry::graphicClassNames();
    for (std::size_t index = static_cast<std::size_t>(GetParam()); index < names.size(); index += kKindParts) {
        const std::string& name = names[index];
        if (name == "VLDVersionString")
            continue;
        SCOPED_TRACE(name);
        VLDDocumentView& view = newDrawing();
        const std::string empty = drawingWithSizesSummary(*document);
        const Ref<VLDGraphic> graphic = drawWithTool(view, *document, port, tools, name, {200, 200});
        if (!graphic)
            continue;
        ++drawn;
        const std::string made = drawingWithSizesSummary(*document);
        expectUndoAndRedo(empty, made, "drawing");
        expectReadsBack("drawn");
        // The bounds' knobs the class offers, then its own (a path's vertices and control points).
        for (std::int64_t knob = 1; knob <= std::min<std::int64_t>(graphic->maxKnobIndex(), 40); ++knob) {
            if (knob <= kKnobBottomRight && !(graphic->knobMask() & (std::uint64_t{1} << knob)))
                continue;
            for (const Point by : {Point{17, 11}, Point{-23, 31}, Point{70, -65}, Point{-90, 110}}) {
                SCOPED_TRACE("knob " + std::to_string(knob) + " by " + std::to_string(by.x));
                view.selectGraphics({graphic});
                const std::string before = drawingWithSizesSummary(*document);
                const Point at = graphic->pointForKnob(knob);
                port.press(view, *document->undoManager(), at, {at + by * 0.3, at + by});
                const std::string after = drawingWithSizesSummary(*document);
                if (after == before)
                    continue;
                expectUndoAndRedo(before, after, "resizing");
                expectReadsBack("resized");
                document->undoManager()->undo();
            }
        }
    }
    // Shapes, paths, texts, stamps, dimensions, connectors and walls: most registered classes, more than
    // 60 in all.
    EXPECT_GT(drawn, 60 / kKindParts);
}

INSTANTIATE_TEST_SUITE_P(Parts, VLDEveryKindByMouseTest, ::testing::Range(0, kKindParts));

} // namespace
