/*
 * Finds menu items by tag, performs them against an open drawing window, and checks the effect on
 * the window, the document, the selection and the item's own check mark or title. Where an item
 * acts on the drawing's contents, the test fills a local router with the drawing view's commands
 * and makes it the menus' router, so an action travels from item to router to the document view
 * that is current at that moment. The router, the general pasteboard, the canvas hooks and the
 * style for new text are reached through static calls and outlive a test, so each test that
 * changes one puts it back before its locals go away. Item state is only as fresh as the last
 * submenu update or prepareValidateText call, which is why those calls are repeated after
 * selections and actions.
 */
#include "DrawingWindowFixture.h"
#include "annotations/VLDAnnotation.h"
#include "app/VLDGridHooks.h"
#include "app/VLDMenuView.h"
#include "app/VLDMenuWindow.h"
#include "app/VLDShellCommands.h"
#include "canvas/CanvasFakes.h"
#include "canvas/VLDDocumentView.h"
#include "canvas/commands/CopyCommands.h"
#include "document/LayerSelectModes.h"
#include "document/VLDLayer.h"
#include "document/VLDLayersPasteboard.h"
#include "effects/VLDBrush.h"
#include "effects/VLDCrossOver.h"
#include "preferences/VLDMenuTags.h"
#include "preferences/VLDShellActionRouter.h"
#include "shapes/PathAnnotation.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDLine.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextStyle.h"
#include "window/VLDDocumentRuler.h"
#include "window/VLDDrawer.h"
#include "window/VLDLayersDrawer.h"
#include "window/VLDLayersTableView.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/Font.h"
#include "platform/Pasteboard.h"
#include "platform/TextAttributes.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <optional>

namespace {

class VLDDrawingMenuLinksTest : public DrawingWindowFixture {};

} // namespace

TEST_F(VLDDrawingMenuLinksTest, AnOpenDrawingWindowEnablesTheDrawingItems) {
    // Runs before openDrawing, so the enabled state checked further down is known to come from the
    // window and not to be the items' default.
    for (std::int64_t tag : {kLayersDrawerItemTag, kGraphicDetailsDrawerItemTag, kRulersItemTag})
        EXPECT_FALSE(item(tag).validate()) << tag << " without a drawing";
    EXPECT_EQ(menus->mainWindowController(), nullptr);

    openDrawing();
    for (std::int64_t tag : {kLayersDrawerItemTag, kGraphicDetailsDrawerItemTag, kRulersItemTag})
        EXPECT_TRUE(item(tag).validate()) << tag;
    VLDMenuWindow* window = menus->mainAppMainWindowController();
    // An assertion that stops the test, because the pointer is dereferenced on the next lines.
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
    // Has to be checked before the rulers are switched on, since that step marks the document as
    // edited.
    EXPECT_FALSE(document->isDocumentEdited());

    // Unlike the toolbar, the ruler setting is kept in the document's pages spec, so one action
    // must show in four places: the spec, the window's ruler, the item's check mark and the edited
    // flag.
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
    // Set before openDrawing, so that the window is already of the other kind when the menus first
    // look at it.
    services.otherKind = true;
    openDrawing();
    // A main window does exist here, so the null on the next line is due to the window's kind and
    // not to there being no window.
    ASSERT_NE(menus->mainWindowController(), nullptr);
    EXPECT_EQ(menus->mainAppMainWindowController(), nullptr);
    // Performed without validating first: the command itself must leave both the document's
    // setting and the window's ruler alone, not merely be disabled.
    item(kRulersItemTag).performAction();
    EXPECT_FALSE(document->pagesSpec()->displayRulers());
    EXPECT_FALSE(controller().graphicRuler()->isRulerOn());
}

// While the layers table has the keyboard, Copy, Paste and Delete of the Edit menu act on its selected
// layers; once it loses it, or the drawer closes, they are the drawing's again.
TEST_F(VLDDrawingMenuLinksTest, TheEditMenuWorksOnLayersWhileTheLayersTableHasTheKeyboard) {
    openDrawing();
    std::vector<platform::Ref<VLDLayer>> layers = document->layers();
    // Walls, with one graphic tagged w, becomes row 0 and Empty row 1, ahead of the layer the new
    // drawing already has. That makes three layers, the base for the counts checked below.
    layers.insert(layers.begin(), {namedLayer("Walls", VLDLayer::kLayerStateOn, {"w"}), namedLayer("Empty")});
    document->setLayers(layers);
    for (const platform::Ref<VLDLayer>& layer : layers)
        layer->setDocumentForAllGraphic(document.get());
    // With grouping by event off, the test opens and closes the group around the paste itself, so
    // the undo name read afterwards belongs to a finished step.
    document->undoManager()->setGroupsByEvent(false);
    // An in-memory pasteboard is registered under the general name, so Copy and Paste work on
    // contents the test controls and can inspect. The registration is undone at the end.
    const platform::Ref<platform::Pasteboard> general =
        platform::make<platform::MemoryPasteboard>(std::string(platform::kGeneralPasteboardName));
    platform::Pasteboard::setPasteboard(platform::kGeneralPasteboardName, general);
    VLDShellActionRouter router;
    // The view is looked up through the lambda each time a command asks for it, so the router
    // holds no pointer to a particular view.
    installDrawingViewCommands(router, [this] { return controller().documentView(); });
    // These items are free-standing and carry only an action name. They are handed to the router
    // directly, so the menus' shared router is not needed in this test.
    platform::MenuItem copy("Copy"), paste("Paste"), erase("Delete");
    copy.setActionName("copy:");
    paste.setActionName("paste:");
    erase.setActionName("delete:");

    VLDLayersDrawer& drawer = *controller().vldLayersDrawer();
    drawer.vldOpenDrawerOnEdge(VLDDrawer::kEdgeLeft);
    VLDLayersTableView& table = drawer.layersTableView();
    bool keyboard = false;
    // Replaces the question of who has the keyboard with a local flag, captured by reference, so
    // focus can be switched without a real responder chain. The query must be cleared before the
    // flag goes out of scope.
    table.setFirstResponderQuery([&keyboard] { return keyboard; });
    table.setSelectionsFromNumbers({0});
    // Row 0 of the table is selected, but the flag is still false, so Copy asks the drawing, whose
    // selection is empty.
    EXPECT_FALSE(router.validateAction(copy)) << "nothing is selected in the drawing";

    keyboard = true;
    ASSERT_TRUE(router.validateAction(copy));
    router.performAction(copy);
    // The layers type on the pasteboard shows that Copy took the table's layers and not the
    // drawing's graphics.
    EXPECT_TRUE(general->availableTypeFromArray({std::string(kLayersPasteboardType)}));
    ASSERT_TRUE(router.validateAction(paste));
    document->undoManager()->beginUndoGrouping();
    router.performAction(paste);
    document->undoManager()->endUndoGrouping();
    // Three layers before the paste and one copied layer make four.
    ASSERT_EQ(document->layers().size(), 4u);
    EXPECT_EQ(document->undoManager()->undoActionName(), "Paste Layer");

    // A layer without graphics goes without asking.
    table.setSelectionsFromNumbers({2});
    ASSERT_EQ(table.selectedLayers().front()->layerName(), "Empty");
    ASSERT_TRUE(router.validateAction(erase));
    router.performAction(erase);
    EXPECT_EQ(document->layers().size(), 3u);

    drawer.vldCloseDrawer();
    // The keyboard flag is still true here, so the refusal can only come from the drawer being
    // closed.
    EXPECT_FALSE(router.validateAction(copy)) << "a closed drawer's table has no keyboard";
    table.setFirstResponderQuery(nullptr);
    platform::Pasteboard::setPasteboard(platform::kGeneralPasteboardName, nullptr);
}

// Each item of the Format menu's per-layer outline and cloak submenus toggles the layer it names, and the
// drawing view rebuilds what it shows of that layer.
TEST_F(VLDDrawingMenuLinksTest, PerLayerOutlineAndCloakItemsToggleTheirLayer) {
    // The tests that bring a submenu up to date through update() call this first; those that
    // validate items directly do not.
    menus->setupMenuWatch();
    openDrawing();
    std::vector<platform::Ref<VLDLayer>> layers = document->layers();
    layers.insert(layers.begin(), namedLayer("Walls", VLDLayer::kLayerStateOn, {"w"}));
    document->setLayers(layers);
    document->setLayerSelect(kLayerSelectShowOthers);
    for (const platform::Ref<VLDLayer>& layer : layers)
        layer->setDocumentForAllGraphic(document.get());
    VLDShellActionRouter router;
    installDrawingViewCommands(router, [this] { return controller().documentView(); });
    // The items used here belong to the real menus and find their commands through this shared
    // pointer. It points to a local, so it is set back to null before the test ends.
    platform::Menu::setActionRouter(&router);
    VLDLayer& walls = *layers.front();
    VLDDocumentView& view = *controller().documentView();
    // As shown in a window: the view's on-screen lists take what lies in its visible part.
    FakeViewPort port;
    // Covers -5000 to 5000 on both axes, far more than the test graphic needs, so a graphic
    // missing from the lists is missing because of its layer and not its position.
    port.shown = platform::makeRect(-5000, -5000, 10000, 10000);
    view.rootView()->setViewPort(&port);
    // Recognises the layer's content by the tag string given to its only graphic, so the check
    // does not depend on which object the view lists.
    const auto listsWalls = [](const std::vector<platform::Ref<VLDGraphic>>& graphics) {
        return std::any_of(graphics.begin(), graphics.end(),
                           [](const platform::Ref<VLDGraphic>& g) { return g->graphicTagString() == "w"; });
    };

    struct Case {
        std::int64_t submenu;
        // A pointer to the state getter lets one loop body check all three submenus.
        bool (VLDLayer::*state)() const;
    };
    const Case cases[] = {{kOutlineLayersSubmenuTag, &VLDLayer::outlineLayer},
                          {kCloakLayerVerticesSubmenuTag, &VLDLayer::verticesLayerCloak},
                          {kCloakLayerGuidelinesSubmenuTag, &VLDLayer::guidelinesLayerCloak}};
    for (const Case& c : cases) {
        platform::Menu* submenu = VLDAppMenus::submenuWithTag(c.submenu);
        ASSERT_NE(submenu, nullptr) << c.submenu;
        submenu->update();
        // One item for each layer: Walls, then the drawing's own layer. Walls was inserted first,
        // so its item is at index 0.
        ASSERT_EQ(submenu->numberOfItems(), 2u) << c.submenu;
        platform::MenuItem& item = *submenu->itemAtIndex(0);
        // The item's target is the layer itself, which is how one action name can serve every
        // layer in the submenu.
        EXPECT_EQ(item.target(), &walls);
        ASSERT_TRUE(item.isEnabled()) << c.submenu;
        // Taken before the action, so that the later absence can be put down to the cloak. The
        // value is used only in the vertex case.
        const bool vertexListed = listsWalls(view.onScreen().onScreenVertexGraphics());
        item.performAction();
        EXPECT_TRUE((walls.*c.state)()) << c.submenu;
        if (c.submenu == kCloakLayerVerticesSubmenuTag) {
            EXPECT_TRUE(vertexListed);
            EXPECT_FALSE(listsWalls(view.onScreen().onScreenVertexGraphics()))
                << "the view's lists were rebuilt";
        }
        submenu->update();
        // The item is fetched again after update() and not reused, since the update may have
        // rebuilt the submenu's items.
        EXPECT_EQ(submenu->itemAtIndex(0)->state(), platform::ControlState::on) << c.submenu;
        // The second action switches the state off again, so each case starts with Walls neither
        // outlined nor cloaked.
        submenu->itemAtIndex(0)->performAction();
        EXPECT_FALSE((walls.*c.state)()) << c.submenu;
    }

    // An item left over from a layer that went away does nothing.
    platform::MenuItem stale("Gone");
    // The reference keeps this layer alive although it was never added to the document, so the
    // refusal is not simply the result of a null target.
    const platform::Ref<VLDLayer> gone = namedLayer("Gone");
    stale.setTarget(gone.get());
    stale.setActionName("outlineLayerAction:");
    EXPECT_FALSE(router.validateAction(stale));
    platform::Menu::setActionRouter(nullptr);
    view.rootView()->setViewPort(nullptr);
}

TEST_F(VLDDrawingMenuLinksTest, ConvertTextToAnnotationAndBackAreReachedFromTheConvertSubmenu) {
    menus->setupMenuWatch();
    openDrawing();
    VLDShellActionRouter router;
    installDrawingViewCommands(router, [this] { return controller().documentView(); });
    platform::Menu::setActionRouter(&router);
    VLDDocumentView& view = *controller().documentView();
    const platform::Ref<VLDTextArea> text = platform::make<VLDTextArea>();
    text->setVLDContents(platform::make<platform::AttributedString>("carried words"));
    text->setHiddenBounds(platform::makeRect(10, 10, 120, 40));
    document->insertGraphic(text, 0);
    text->makeBoundsValid();
    // As the submenu is opened, with nothing else brought up to date first.
    const auto enabledNow = [](std::int64_t tag) {
        platform::Menu* convert = VLDAppMenus::submenuWithTag(kConvertSubmenuTag);
        convert->update();
        return convert->itemWithTag(tag)->isEnabled();
    };

    EXPECT_FALSE(enabledNow(kTextToAnnotationItemTag)) << "nothing selected";
    view.selectGraphics({text});
    EXPECT_TRUE(enabledNow(kTextToAnnotationItemTag));
    EXPECT_FALSE(enabledNow(kAnnotationToTextItemTag)) << "a text carries no annotation";
    item(kTextToAnnotationItemTag).performAction();
    // The conversion leaves its result selected in place of the text. The cast below then shows
    // that the result is a line, and the way back starts from that selection.
    ASSERT_EQ(view.selectedGraphics().size(), 1u);
    const auto* line = dynamic_cast<VLDLine*>(view.selectedGraphics().front().get());
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->annotation()->annotationInUse());
    EXPECT_EQ(document->undoManager()->undoActionName(), "Convert Text to Annotation");

    // The two items swap roles once the selection is a line that carries an annotation.
    EXPECT_FALSE(enabledNow(kTextToAnnotationItemTag));
    EXPECT_TRUE(enabledNow(kAnnotationToTextItemTag));
    item(kAnnotationToTextItemTag).performAction();
    ASSERT_EQ(view.selectedGraphics().size(), 1u);
    const auto* back = dynamic_cast<VLDTextArea*>(view.selectedGraphics().front().get());
    ASSERT_NE(back, nullptr);
    // The words went into the annotation and came back, so the round trip must not lose the text.
    EXPECT_EQ(back->vldContents()->utf8String(), "carried words");
    EXPECT_EQ(document->undoManager()->undoActionName(), "Convert Annotation to Text");
    platform::Menu::setActionRouter(nullptr);
}

// Text ▸ Style ▸ Underline and Strikethrough: each item reaches the drawing's selected text, where the
// attribute bar's popups find them, and changes only its own field of the style word.
TEST_F(VLDDrawingMenuLinksTest, UnderlineAndStrikeItemsSetOneFieldOfTheSelectedText) {
    openDrawing();
    VLDShellActionRouter router;
    installDrawingViewCommands(router, [this] { return controller().documentView(); });
    platform::Menu::setActionRouter(&router);
    VLDDocumentView& view = *controller().documentView();
    platform::Ref<VLDTextArea> area = VLDTextArea::textAreaWithString("two words", 200);
    document->addGraphic(area);
    view.selectGraphic(area);
    // Collects the selected text's state for validation. It must follow the selection and is
    // repeated after each action, or the items would be judged by the earlier style.
    view.menuState().prepareValidateText();

    for (const std::int64_t submenu : {kUnderlineSubmenuTag, kStrikeSubmenuTag}) {
        platform::Menu* style = VLDAppMenus::submenuWithTag(kTextStyleSubmenuTag);
        ASSERT_NE(style, nullptr);
        ASSERT_NE(style->itemWithTag(submenu), nullptr) << submenu;
    }
    // Returns 0 when the attribute is absent, so a removed style and a style word of zero count as
    // the same.
    const auto word = [&area](std::string_view key) {
        const platform::AttributeValue* value = area->vldContents()->attributeAtIndex(std::string(key), 0);
        return value ? value->integer() : 0;
    };
    // Holds the full style words expected after the item has been performed, not the change it
    // makes.
    struct Case {
        std::int64_t tag;
        std::int64_t underline;
        std::int64_t strike;
    };
    // Double, then a dash pattern on it, then by word; the strikethrough rows follow on their own word.
    const Case cases[] = {{403030, 9, 0},
                          {403033, 9 + 0x200, 0},
                          {403036, 9 + 0x200 + 0x8000, 0},
                          {423029, 9 + 0x200 + 0x8000, 2},
                          {423032, 9 + 0x200 + 0x8000, 2 + 0x100},
                          {403027, 0x200 + 0x8000, 2 + 0x100}};
    for (const Case& c : cases) {
        ASSERT_TRUE(item(c.tag).validate()) << c.tag;
        item(c.tag).performAction();
        view.menuState().prepareValidateText();
        // Both words are compared after every row, so an item that spills over into the other
        // attribute is caught.
        EXPECT_EQ(word(platform::kUnderlineStyleAttributeName), c.underline) << c.tag;
        EXPECT_EQ(word(platform::kStrikethroughStyleAttributeName), c.strike) << c.tag;
    }
    platform::Menu::setActionRouter(nullptr);
}

// Text ▸ Style ▸ Kern: each item is enabled by how the selected text is kerned and reaches its whole text.
TEST_F(VLDDrawingMenuLinksTest, KernItemsFollowTheSelectedTextsKerning) {
    openDrawing();
    VLDShellActionRouter router;
    installDrawingViewCommands(router, [this] { return controller().documentView(); });
    platform::Menu::setActionRouter(&router);
    VLDDocumentView& view = *controller().documentView();
    platform::Ref<VLDTextArea> area = VLDTextArea::textAreaWithString("two words", 200);
    document->addGraphic(area);
    view.selectGraphic(area);
    view.menuState().prepareValidateText();
    ASSERT_NE(VLDAppMenus::submenuWithTag(kKernSubmenuTag), nullptr);

    // Reads the last character, index 8 of the nine in the text, to show that the item reached the
    // whole text. An empty optional means there is no kern attribute, which is different from an
    // explicit 0.
    const auto kernAtEnd = [&area]() -> std::optional<double> {
        const platform::AttributeValue* value = area->vldContents()->attributeAtIndex(
            platform::kKernAttributeName, area->vldContents()->length() - 1);
        return value ? std::optional<double>(value->number()) : std::nullopt;
    };
    // The two enabled flags describe the state before the row's item is performed; the kern value
    // describes the state after it.
    struct Case {
        std::int64_t tag;
        bool noneEnabled;
        bool defaultEnabled;
        std::optional<double> kern;
    };
    // From the fonts' kerning: off, looser, tighter (back to 0), then the fonts' own again.
    const Case cases[] = {{kTurnOffKerningItemTag, true, false, 0.0},
                          {kLoosenKerningItemTag, false, true, 0.125},
                          {kTightenKerningItemTag, true, true, std::nullopt},
                          {kTurnOffKerningItemTag, true, false, 0.0},
                          {kUseStandardKerningItemTag, false, true, std::nullopt}};
    for (const Case& c : cases) {
        EXPECT_EQ(item(kTurnOffKerningItemTag).validate(), c.noneEnabled) << c.tag;
        EXPECT_EQ(item(kUseStandardKerningItemTag).validate(), c.defaultEnabled) << c.tag;
        ASSERT_TRUE(item(c.tag).validate()) << c.tag;
        item(c.tag).performAction();
        view.menuState().prepareValidateText();
        // The exact comparison is sound because 0.125 is a power of two and has no rounding error.
        EXPECT_EQ(kernAtEnd(), c.kern) << c.tag;
    }
    platform::Menu::setActionRouter(nullptr);
}

// Edit ▸ Paste Special ▸ Crossover and ▸ Brush: with a copy of a path that carries both on the
// clipboard, each item is enabled for a selected path and gives it the copied value under the item's
// name.
TEST_F(VLDDrawingMenuLinksTest, PasteSpecialCrossoverAndBrushReachTheSelectedPath) {
    menus->setupMenuWatch();
    openDrawing();
    VLDShellActionRouter router;
    installDrawingViewCommands(router, [this] { return controller().documentView(); });
    platform::Menu::setActionRouter(&router);
    VLDDocumentView& view = *controller().documentView();
    // Builds a path from (10, y) to (200, y + 20) and puts it in the drawing. Called with 10 and
    // 80, it gives two paths whose vertical ranges, 10 to 30 and 80 to 100, do not overlap.
    const auto line = [&](double y) {
        const platform::Ref<platform::BezierPath> outline = platform::BezierPath::path();
        outline->moveTo({10, y});
        outline->lineTo({200, y + 20});
        const platform::Ref<VLDBezier> path = platform::make<VLDBezier>();
        path->setBezPath(outline);
        document->insertGraphic(path, 0);
        path->makeBoundsValid();
        return path;
    };
    const platform::Ref<VLDBezier> source = line(10);
    const platform::Ref<VLDCrossOver> crossOver = VLDCrossOver::initDefaultDefault();
    crossOver->setActiveCrossOver(true);
    crossOver->setStyleCrossOver(kCrossOverStyleBridge);
    source->setCrossOver(crossOver);
    source->setBrush(VLDBrush::withImmutablePropertyList(
        platform::PlistValue::dictionary({{"BrushType", platform::PlistValue::string("Proportional")}})));
    const platform::Ref<VLDBezier> target = line(80);
    // Copy works on the selection, so the source is selected first. The target is selected only
    // once the clipboard is filled, because both the clipboard and the selection decide whether
    // the items are enabled.
    view.selectGraphics({source});
    CopyCommands(view).copy();
    view.clearSelection();
    view.selectGraphics({target});
    const auto enabledNow = [](std::int64_t tag) {
        platform::Menu* pasteSpecial = VLDAppMenus::submenuWithTag(kPasteSpecialSubmenuTag);
        pasteSpecial->update();
        return pasteSpecial->itemWithTag(tag)->isEnabled();
    };

    ASSERT_TRUE(enabledNow(311012));
    item(311012).performAction();
    EXPECT_EQ(document->undoManager()->undoActionName(), "Paste Special : Crossover");
    ASSERT_TRUE(target->crossOver());
    EXPECT_EQ(target->crossOver()->styleCrossOver(), kCrossOverStyleBridge);
    ASSERT_TRUE(enabledNow(311016));
    item(311016).performAction();
    EXPECT_EQ(document->undoManager()->undoActionName(), "Paste Special : Brush");
    ASSERT_TRUE(target->brushIsOn());
    // Compares the brushes by their property lists, so the check holds whether the target shares
    // the brush or has its own copy.
    EXPECT_EQ(target->brush()->propertyListRepresentationWithArchiveStore(nullptr),
              source->brush()->propertyListRepresentationWithArchiveStore(nullptr));
    platform::Menu::setActionRouter(nullptr);
}

// With nothing selected, Text ▸ Bold, ▸ Style ▸ Oblique and an underline item change the style new text
// starts with, and leave the undo stack alone; a text made afterwards carries them. Overline has nothing
// to act on then.
TEST_F(VLDDrawingMenuLinksTest, TraitItemsWithNothingSelectedChangeTheStyleOfNewText) {
    // The hooks are a local object installed by pointer, so they are put in place before the
    // drawing opens and removed at the end of the test.
    VLDAppCanvasBridge hooks;
    installCanvasAppHooks(&hooks);
    // The style for new text is shared beyond this test, so it is reset here for a known start and
    // again at the end to keep bold, oblique and underline out of later tests.
    VLDTextStyle::textStyleForNew().reset();
    openDrawing();
    VLDShellActionRouter router;
    installDrawingViewCommands(router, [this] { return controller().documentView(); });
    platform::Menu::setActionRouter(&router);
    VLDDocumentView& view = *controller().documentView();
    view.clearSelection();
    view.menuState().prepareValidateText();
    // Empties the stack, so that canUndo afterwards speaks only of the three items performed
    // below.
    document->undoManager()->removeAllActions();

    EXPECT_FALSE(item(kOverlineItemTag).validate()) << "new text is never overlined";
    // A braced list in a range-for needs one element type, so the literal is given the type of the
    // tag constants.
    for (const std::int64_t tag : {kBoldItemTag, kObliqueItemTag, std::int64_t{403028}}) {
        ASSERT_TRUE(item(tag).validate()) << tag;
        item(tag).performAction();
        view.menuState().prepareValidateText();
    }
    EXPECT_FALSE(document->undoManager()->canUndo());

    // This text is created after the items ran and is never added to the document, so its
    // attributes can only come from the kept style.
    const platform::Ref<VLDTextArea> made = VLDTextArea::textAreaWithString("fresh", 200);
    const platform::TextAttributes attributes = made->vldContents()->attributesAtIndex(0);
    ASSERT_TRUE(attributes.font());
    EXPECT_NE(attributes.font()->traits() & platform::kBoldFontMask, 0u);
    EXPECT_DOUBLE_EQ(attributes.number(platform::kObliquenessAttributeName), 0.2);
    EXPECT_EQ(attributes.number(platform::kUnderlineStyleAttributeName), 1);

    // The menu reads the kept style back as it opens: Bold is checked, and a second Bold takes it off.
    view.menuState().prepareValidateText();
    view.menuState().prepareBoldAndItalicCheckMarks();
    EXPECT_EQ(item(kBoldItemTag).state(), platform::ControlState::on);
    item(kBoldItemTag).performAction();
    // The second action reads the kept style as bold and clears the trait from the font for new
    // text, again without an undo step.
    EXPECT_EQ(VLDTextStyle::textStyleForNew().fontForNew()->traits() & platform::kBoldFontMask, 0u);
    EXPECT_FALSE(document->undoManager()->canUndo());

    platform::Menu::setActionRouter(nullptr);
    VLDTextStyle::textStyleForNew().reset();
    installCanvasAppHooks(nullptr);
}

// Text ▸ Kern reaches the kerning of a selected path's annotation: Loosen steps it, Turn Off sets kern 0
// (then only Use Standard has something to clear), Use Standard removes the kern attribute; each item is
// one named step.
TEST_F(VLDDrawingMenuLinksTest, KernItemsReachTheAnnotationOfASelectedPath) {
    openDrawing();
    VLDShellActionRouter router;
    installDrawingViewCommands(router, [this] { return controller().documentView(); });
    platform::Menu::setActionRouter(&router);
    VLDDocumentView& view = *controller().documentView();
    const platform::Ref<VLDBezier> path = platform::make<VLDBezier>();
    const platform::Ref<platform::BezierPath> outline = platform::BezierPath::path();
    outline->moveTo({20, 60});
    outline->lineTo({220, 60});
    path->setBezPath(outline);
    const platform::Ref<VLDAnnotation> annotation = VLDAnnotation::initDefaultDefault();
    annotation->setAnnotateText(platform::make<platform::AttributedString>(
        "kerned", platform::TextAttributes{{std::string(platform::kFontAttributeName),
                                            platform::AttributeValue(platform::Font::defaultFont(14))}}));
    annotation->setAnnotationShow(VLDAnnotation::kShowShow);
    path->setAnnotation(annotation);
    document->addGraphic(path);
    view.selectGraphics({path});
    // Fetches the text from the annotation on each call, since an item may replace the string. It
    // also relies on the items changing this same annotation object and not a substitute on the
    // path.
    const auto kern = [&annotation]() -> std::optional<double> {
        const platform::AttributeValue* value =
            annotation->annotateText()->attributeAtIndex(platform::kKernAttributeName, 0);
        return value ? std::optional<double>(value->number()) : std::nullopt;
    };
    struct Case {
        std::int64_t tag;
        std::optional<double> kern;
        const char* undoName;
    };
    // Each row starts from the kerning the previous one left: none to 0.125, back to no attribute,
    // then an explicit 0, then no attribute again. After the last row the undo name read is empty.
    const Case cases[] = {{kLoosenKerningItemTag, 0.125, "Loosen Kerning"},
                          {kTightenKerningItemTag, std::nullopt, "Tighten Kerning"},
                          {kTurnOffKerningItemTag, 0.0, "Remove Kerning"},
                          {kUseStandardKerningItemTag, std::nullopt, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        view.menuState().prepareValidateText();
        ASSERT_TRUE(item(c.tag).validate());
        // Clearing the stack before each row keeps the previous row's name from being read as this
        // one's; without it, the last row would still find Remove Kerning.
        document->undoManager()->removeAllActions();
        document->undoManager()->beginUndoGrouping();
        item(c.tag).performAction();
        document->undoManager()->endUndoGrouping();
        EXPECT_EQ(kern(), c.kern);
        EXPECT_EQ(document->undoManager()->undoActionName(), c.undoName);
    }
    view.menuState().prepareValidateText();
    EXPECT_FALSE(item(kUseStandardKerningItemTag).validate()) << "no kern of its own left to clear";
    view.clearSelection();
    view.menuState().prepareValidateText();
    // Unlike Bold or Underline, Loosen has no style for new text to fall back on here, so it is
    // disabled once nothing is selected.
    EXPECT_FALSE(item(kLoosenKerningItemTag).validate());
    platform::Menu::setActionRouter(nullptr);
}
