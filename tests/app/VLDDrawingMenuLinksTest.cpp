#include "DrawingWindowFixture.h"
#include "app/VLDMenuView.h"
#include "app/VLDMenuWindow.h"
#include "canvas/VLDDocumentView.h"
#include "preferences/VLDMenuTags.h"
#include "window/VLDDocumentRuler.h"
#include "window/VLDDrawer.h"

namespace {

class VLDDrawingMenuLinksTest : public DrawingWindowFixture {};

} // namespace

TEST_F(VLDDrawingMenuLinksTest, AnOpenDrawingWindowEnablesTheDrawingItems) {
    for (std::int64_t tag : {kLayersDrawerItemTag, kGraphicDetailsDrawerItemTag, kRulersItemTag})
        EXPECT_FALSE(item(tag).validate()) << tag << " without a drawing";
    EXPECT_EQ(menus->mainWindowController(), nullptr);

    openDrawing();
    for (std::int64_t tag : {kLayersDrawerItemTag, kGraphicDetailsDrawerItemTag, kRulersItemTag})
        EXPECT_TRUE(item(tag).validate()) << tag;
    VLDMenuWindow* window = menus->mainAppMainWindowController();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->document(), document.get());
    ASSERT_NE(menus->mainDrawingView(), nullptr);
    EXPECT_TRUE(menus->mainDrawingView()->selectedGraphics().empty());
    // The deselect and add items of the select submenu ask the drawing's selection.
    EXPECT_FALSE(item(kSelectAddItemTag).validate());
    EXPECT_TRUE(window->hasToolbar());
    EXPECT_FALSE(window->hasAttributeViewController());
}

TEST_F(VLDDrawingMenuLinksTest, RulersDrawersAndToolbarCommandsReachTheWindow) {
    openDrawing();
    // The toolbar belongs to the window: hiding it leaves the drawing unchanged.
    item(kToggleToolbarItemTag).performAction();
    EXPECT_FALSE(controller().isToolbarVisible());
    EXPECT_EQ(item(kToggleToolbarItemTag).title(), "Show Toolbar");
    EXPECT_FALSE(document->isDocumentEdited());

    item(kRulersItemTag).performAction();
    EXPECT_TRUE(document->pagesSpec()->displayRulers());
    EXPECT_TRUE(controller().graphicRuler()->isRulerOn());
    EXPECT_TRUE(checked(kRulersItemTag));
    EXPECT_TRUE(document->isDocumentEdited());

    // Layers on the left opens the closed layers drawer there; the details drawer then opens on the
    // right of its own accord, and choosing Left for it moves it across, closing the layers drawer.
    item(9720001).performAction();
    EXPECT_TRUE(controller().layersDrawer()->isOpen());
    EXPECT_EQ(controller().layersDrawer()->vldDrawerEdge(), VLDDrawer::kEdgeLeft);
    EXPECT_TRUE(checked(kLayersDrawerItemTag));
    item(kGraphicDetailsDrawerItemTag).performAction();
    EXPECT_TRUE(controller().gDetailsDrawer()->isOpen());
    EXPECT_EQ(controller().gDetailsDrawer()->vldDrawerEdge(), VLDDrawer::kEdgeRight);
    EXPECT_TRUE(checked(kGraphicDetailsDrawerItemTag));
    item(9720005).performAction();
    EXPECT_EQ(controller().gDetailsDrawer()->vldDrawerEdge(), VLDDrawer::kEdgeLeft);
    EXPECT_FALSE(controller().layersDrawer()->isOpen());
    EXPECT_FALSE(checked(kLayersDrawerItemTag));
}

TEST_F(VLDDrawingMenuLinksTest, AnotherKindOfDrawingWindowIsNotTheMainDrawing) {
    services.otherKind = true;
    openDrawing();
    ASSERT_NE(menus->mainWindowController(), nullptr);
    EXPECT_EQ(menus->mainAppMainWindowController(), nullptr);
    item(kRulersItemTag).performAction();
    EXPECT_FALSE(document->pagesSpec()->displayRulers());
    EXPECT_FALSE(controller().graphicRuler()->isRulerOn());
}
