// Group and Ungroup: the selection becomes one group at its topmost graphic's place, and back.

#include "canvas/CanvasFakes.h"

#include "document/LayerSelectModes.h"
#include "model/VLDGroup.h"

#include "platform/UndoManager.h"

#include <gtest/gtest.h>

using platform::Ref;

namespace {

using Graphics = std::vector<Ref<VLDGraphic>>;

void runAsOneStep(CanvasFixture& f, void (VLDDocumentView::*command)()) {
    platform::UndoManager& undo = *f.document->undoManager();
    undo.beginUndoGrouping();
    (f.view.get()->*command)();
    undo.endUndoGrouping();
}

} // namespace

TEST(GroupCommands, GroupingTakesTheTopmostPlaceAndUndoRestoresTheLayer) {
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {"a", "b", "c", "d"})});
    f.document->setGroupEdit(kGroupEditRigid);
    VLDLayer* layer = f.document->activeLayer();
    const Graphics before = layer->layerGraphics();
    f.edit();
    f.view->selectGraphics({f.ref("b"), f.ref("c")});
    ASSERT_TRUE(f.view->canEnableGroup());
    runAsOneStep(f, &VLDDocumentView::groupGraphicsAction);

    ASSERT_EQ(layer->layerGraphics().size(), 3u);
    auto* group = dynamic_cast<VLDGroup*>(layer->layerGraphics()[1].get());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->groupArray(), (Graphics{f.ref("b"), f.ref("c")}));
    EXPECT_EQ(group->groupEdit(), kGroupEditRigid);
    EXPECT_EQ(group->groupEditInEffect(), kGroupEditRigid);
    EXPECT_EQ(f.view->selectedGraphics(), (Graphics{Ref<VLDGraphic>::retaining(group)}));
    EXPECT_EQ(f.document->undoManager()->undoActionName(), "Group");
    EXPECT_EQ(f.document->graphicWithTagString("c"), f.ref("c").get())
        << "members are found through the group";

    ASSERT_TRUE(f.document->undoManager()->undo());
    EXPECT_EQ(layer->layerGraphics(), before);
}

TEST(GroupCommands, UngroupingPutsTheMembersAtTheGroupsPlace) {
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {"a", "b", "c", "d"})});
    VLDLayer* layer = f.document->activeLayer();
    f.edit();
    f.view->selectGraphics({f.ref("b"), f.ref("c")});
    runAsOneStep(f, &VLDDocumentView::groupGraphicsAction);
    const Graphics grouped = layer->layerGraphics();
    ASSERT_TRUE(f.view->anySelectedGroup());

    runAsOneStep(f, &VLDDocumentView::unGroupGraphicsAction);
    EXPECT_EQ(layer->layerGraphics(), (Graphics{f.ref("a"), f.ref("b"), f.ref("c"), f.ref("d")}));
    EXPECT_EQ(f.view->selectedGraphics().size(), 2u);
    EXPECT_EQ(f.document->undoManager()->undoActionName(), "Ungroup");
    ASSERT_TRUE(f.document->undoManager()->undo());
    EXPECT_EQ(layer->layerGraphics(), grouped);
}

TEST(GroupCommands, GroupingNeedsTwoGraphicsOnOneLayerWhereOtherLayersAreSelectable) {
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {"a1", "a2"}), namedLayer("B", 1, {"b1"})});
    f.edit();
    f.view->selectGraphics({f.ref("a1")});
    EXPECT_FALSE(f.view->canEnableGroup());
    f.view->selectGraphics({f.ref("a1"), f.ref("b1")});
    EXPECT_TRUE(f.view->canEnableGroup());
    f.document->setLayerSelect(kLayerSelectSelectAll);
    EXPECT_FALSE(f.view->canEnableGroup());
    EXPECT_FALSE(f.view->anySelectedGroup());
}

TEST(GroupCommands, SelectingByFillPassesOverGroupsWithoutAStyle) {
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {"a"})});
    const Ref<VLDGroup> empty = platform::make<VLDGroup>();
    f.document->insertGraphic(empty, 1);
    ASSERT_EQ(empty->graphicStyle(), nullptr);
    f.view->fillSelectSpecial();
    f.view->noFillSelectSpecial();
    for (const Ref<VLDGraphic>& graphic : f.view->selectedGraphics())
        EXPECT_NE(graphic.get(), empty.get());
}
