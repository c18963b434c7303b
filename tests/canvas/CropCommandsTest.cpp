// Crop and Frame: the selection becomes one crop or frame at its topmost graphic's place, the topmost
// graphics named as its special members.

#include "canvas/CanvasFakes.h"
#include "canvas/commands/GroupCommands.h"
#include "canvas/commands/InstantAlphaCommands.h"
#include "canvas/commands/ViewCommand.h"
#include "document/LayerShape.h"

#include "model/VLDCrop.h"
#include "model/VLDFrame.h"

#include "platform/UndoManager.h"

#include <gtest/gtest.h>

using platform::Ref;

namespace {

using Graphics = std::vector<Ref<VLDGraphic>>;

// The explicit group gathers everything the command changes into one step, so a test can take it
// all back with a single undo.
void runCropCommand(CanvasFixture& f, std::function<void(VLDDocumentView&)> command) {
    platform::UndoManager& undo = *f.document->undoManager();
    undo.beginUndoGrouping();
    command(*f.view.get());
    undo.endUndoGrouping();
}

// A shape that can be the crop path of a crop.
class CroppingShape : public LayerShape {
public:
    bool acceptsCropMaster() const override { return master; }
    // Says whether the shape may serve as a crop path; the tests switch it off to see the commands
    // refused.
    bool master = true;
};

Ref<CroppingShape> croppingShape(const platform::Rect& rect, const std::string& tag, bool master) {
    const Ref<CroppingShape> made = platform::make<CroppingShape>();
    made->shape = rect;
    made->setGraphicTagString(tag);
    made->master = master;
    return made;
}

TEST(CropCommands, CropAndFrameTakeTheTopmostPlaceAndNameTheTopmostGraphics) {
    struct Case {
        std::function<void(VLDDocumentView&)> command;
        // The selection is a function because its graphics exist only once the row's own fixture
        // has been built.
        Graphics (*selection)(CanvasFixture&);
        const char* cropPath;
        // Null marks a plain crop, for which no frame may be made.
        const char* framePath;
        const char* undoName;
    };
    // The topmost selected graphic becomes the crop path, and for a frame the next one below it
    // becomes the frame path. With b, c and d selected, d crops, c frames and b is an ordinary
    // member.
    const Case cases[] = {
        {viewCommand(&GroupCommands::cropGraphics),
         [](CanvasFixture& f) {
             return Graphics{f.ref("b"), f.ref("c")};
         },
         "c", nullptr, "Crop"},
        {viewCommand(&GroupCommands::frameGraphics),
         [](CanvasFixture& f) {
             return Graphics{f.ref("b"), f.ref("c"), f.ref("d")};
         },
         "d", "c", "Frame"},
        {viewCommand(&GroupCommands::frameGraphics),
         [](CanvasFixture& f) {
             return Graphics{f.ref("b"), f.ref("c")};
         },
         "c", "b", "Frame"},
    };
    for (const Case& c : cases) {
        CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {"a", "b", "c", "d", "e"})});
        VLDLayer* layer = f.document->activeLayer();
        const Graphics before = layer->layerGraphics();
        const Graphics selection = c.selection(f);
        f.edit();
        f.view->selectGraphics(selection);
        runCropCommand(f, c.command);

        // The members leave the layer and one graphic comes in: two of five selected leave 4,
        // three leave 3.
        ASSERT_EQ(layer->layerGraphics().size(), before.size() - selection.size() + 1) << c.undoName;
        // The topmost member c was at index 2; once b has left from below it, its place is index
        // 1. With d on top the sum is the same, 3 - 2 = 1.
        auto* crop = dynamic_cast<VLDCrop*>(layer->layerGraphics()[1].get());
        ASSERT_NE(crop, nullptr) << c.undoName << ": just above a";
        EXPECT_EQ(crop->groupArray(), selection) << "in painting order";
        EXPECT_EQ(crop->cropPath(), f.ref(c.cropPath).get());
        // A frame is also a crop, so the cast above succeeds for both, and only this one tells
        // them apart.
        auto* frame = dynamic_cast<VLDFrame*>(crop);
        EXPECT_EQ(frame != nullptr, c.framePath != nullptr);
        if (frame) {
            EXPECT_EQ(frame->framePath(), f.ref(c.framePath).get());
        }
        EXPECT_EQ(f.view->selectedGraphics(), (Graphics{Ref<VLDGraphic>::retaining(crop)}));
        EXPECT_EQ(f.document->undoManager()->undoActionName(), c.undoName);

        // A single undo must bring back the layer's full list, with the same graphics in the same
        // order.
        ASSERT_TRUE(f.document->undoManager()->undo());
        EXPECT_EQ(layer->layerGraphics(), before) << c.undoName;
    }
}

TEST(CropCommands, RemovingACropOrFrameGivesItsMembersBackInPlace) {
    for (std::function<void(VLDDocumentView&)> command :
         {viewCommand(&GroupCommands::cropGraphics), viewCommand(&GroupCommands::frameGraphics)}) {
        CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {"a", "b", "c", "d", "e"})});
        VLDLayer* layer = f.document->activeLayer();
        const Graphics before = layer->layerGraphics();
        f.edit();
        f.view->selectGraphics({f.ref("b"), f.ref("c"), f.ref("d")});
        runCropCommand(f, command);
        // What is left is a, the new crop or frame, and e.
        ASSERT_EQ(layer->layerGraphics().size(), 3U);
        EXPECT_TRUE(InstantAlphaCommands::canRemoveCropFrameClearColor(*f.view));
        runCropCommand(f, viewCommand(&InstantAlphaCommands::removeCropFrameClearColorMenuAction));
        // The members return between a and e in their old order, this time through the remove
        // command and not through undo.
        EXPECT_EQ(layer->layerGraphics(), before);
    }
}

TEST(CropCommands, OneGraphicMakesNoCrop) {
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {"a", "b"})});
    VLDLayer* layer = f.document->activeLayer();
    const Graphics before = layer->layerGraphics();
    f.edit();
    f.view->selectGraphics({f.ref("b")});
    // Both commands run on the same single selection, and neither may wrap it or move it.
    runCropCommand(f, viewCommand(&GroupCommands::cropGraphics));
    runCropCommand(f, viewCommand(&GroupCommands::frameGraphics));
    EXPECT_EQ(layer->layerGraphics(), before);
}

TEST(CropCommands, CropAndFrameAreOfferedForMastersThatMeetTheirGraphics) {
    struct Case {
        const char* name;
        platform::Rect lower;
        bool lowerMaster;
        platform::Rect top;
        bool topMaster;
        bool canCrop;
        bool canFrame;
    };
    // Cropping needs a master on top that meets the graphic below; framing needs the lower one to
    // be a master as well. So a lower shape that is no master still allows a crop but no frame.
    const Case cases[] = {
        {"overlapping masters", platform::makeRect(0, 0, 50, 50), true, platform::makeRect(20, 20, 50, 50),
         true, true, true},
        {"apart", platform::makeRect(0, 0, 10, 10), true, platform::makeRect(50, 50, 10, 10), true, false,
         false},
        {"top cannot crop", platform::makeRect(0, 0, 50, 50), true, platform::makeRect(20, 20, 50, 50), false,
         false, false},
        {"lower cannot frame", platform::makeRect(0, 0, 50, 50), false, platform::makeRect(20, 20, 50, 50),
         true, true, false},
        // A flat line through the master still meets it once widened.
        {"flat line crossing", platform::makeRect(0, 30, 100, 0), false, platform::makeRect(20, 20, 50, 50),
         true, true, false},
    };
    for (const Case& c : cases) {
        CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {})});
        const Ref<CroppingShape> lower = croppingShape(c.lower, "lower", c.lowerMaster);
        const Ref<CroppingShape> top = croppingShape(c.top, "top", c.topMaster);
        // The index sets the painting order: the shape at 1 lies above the one at 0 and is the one
        // tested as the crop path.
        f.document->insertGraphic(lower, 0);
        f.document->insertGraphic(top, 1);
        f.edit();
        f.view->selectGraphics({lower, top});
        EXPECT_EQ(GroupCommands::selectionCanCrop(*f.view), c.canCrop) << c.name;
        EXPECT_EQ(GroupCommands::selectionCanFrame(*f.view), c.canFrame) << c.name;
        // The same master is tried again alone, so a refusal now can only come from the number of
        // graphics.
        f.view->clearSelection();
        f.view->selectGraphics({top});
        EXPECT_FALSE(GroupCommands::selectionCanCrop(*f.view)) << c.name << ": one graphic";
        EXPECT_FALSE(GroupCommands::selectionCanFrame(*f.view)) << c.name << ": one graphic";
    }
}

} // namespace

// Members of two layers, one a shape holding a text, leave their layers together: the crop takes its path's
// place once they are gone, and undo puts every graphic back in both layers.
TEST(CropCommands, MembersOfSeveralLayersLeaveTogetherAndTheCropTakesItsPathsPlace) {
    const auto [shape, text] = fakeShapeWithText("shape", "text");
    const Ref<VLDLayer> lower = namedLayer("A", VLDLayer::kLayerStateOn, {"a", "b"});
    // Only the shape is added, yet its text enters the layer with it, directly above it, as the
    // list checked below shows.
    lower->addGraphic(shape);
    for (const char* tag : {"c", "d"})
        lower->addGraphic(layerShape(platform::makeRect(0, 0, 20, 20), tag));
    CanvasFixture f({lower, namedLayer("B", VLDLayer::kLayerStateActive, {"x", "y", "z"})});
    f.edit();
    // Returns copies of both lists, so a snapshot does not change when a later command edits the
    // layers.
    const auto layers = [&f] {
        return std::vector<Graphics>{f.document->layers()[0]->layerGraphics(),
                                     f.document->layers()[1]->layerGraphics()};
    };
    const std::vector<Graphics> before = layers();
    ASSERT_EQ(before[0], (Graphics{f.ref("a"), f.ref("b"), shape, text, f.ref("c"), f.ref("d")}));
    // The text is not selected itself; it must follow its shape into the crop.
    f.view->selectGraphics({f.ref("b"), shape, f.ref("c"), f.ref("x"), f.ref("z")});
    runCropCommand(f, viewCommand(&GroupCommands::cropGraphics));

    const std::vector<Graphics> after = layers();
    ASSERT_EQ(after[0].size(), 3u);
    // In the first layer c stood at index 4. With b, the shape and the text gone from below it,
    // its place is 4 - 3 = 1, between a and d. The crop goes to this layer although the other one
    // is active.
    auto* crop = dynamic_cast<VLDCrop*>(after[0][1].get());
    ASSERT_NE(crop, nullptr) << "at the place c had once b and the shape with its text left";
    EXPECT_EQ(after[0], (Graphics{f.ref("a"), after[0][1], f.ref("d")}));
    EXPECT_EQ(after[1], (Graphics{f.ref("y")}));
    // The members from the second layer come first and those from the first layer after them, so c
    // is last and becomes the crop path, not z.
    EXPECT_EQ(crop->groupArray(), (Graphics{f.ref("x"), f.ref("z"), f.ref("b"), shape, text, f.ref("c")}));
    EXPECT_EQ(crop->cropPath(), f.ref("c").get());
    // Each graphic's stored index must match its position again after graphics have left from the
    // middle of both lists.
    for (const Graphics& list : after)
        for (std::size_t i = 0; i < list.size(); ++i)
            EXPECT_EQ(list[i]->graphicLayerIndex(), i);

    ASSERT_TRUE(f.document->undoManager()->undo());
    EXPECT_EQ(layers(), before);
    ASSERT_TRUE(f.document->undoManager()->redo());
    EXPECT_EQ(layers()[1], after[1]);
    // After redo the first layer is checked by its count alone: a, the crop and d.
    EXPECT_EQ(layers()[0].size(), 3u);
}
