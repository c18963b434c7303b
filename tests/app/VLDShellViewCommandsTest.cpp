// The Edit menu's cut, copy and paste, the Tools menu's path rebuilds, conversions and fillets, and the
// colour panel reach the front drawing view through the shell's router.

#include "app/VLDShellCommands.h"
#include "app/VLDSystemPanelsMenu.h"
#include "attributes/VLDFillet.h"
#include "attributes/VLDGraphicStyle.h"
#include "canvas/CanvasFakes.h"
#include "document/LayerShape.h"
#include "preferences/VLDMenuTags.h"
#include "preferences/VLDShellActionRouter.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/ColorPanel.h"
#include "platform/ColorPanelHooks.h"
#include "platform/Menu.h"
#include "platform/Pasteboard.h"
#include "platform/UndoManager.h"

#include "canvas/commands/PathCommands.h"
#include "canvas/commands/SelectCommands.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Takes one menu item through three states: no drawing in front, a selection that cannot be
// reversed, and a path. The router is installed once; the function it was given is asked again for
// the front view, so assigning to front is enough to change the answer.
TEST(VLDShellViewCommands, ReversePathRunsOnTheFrontViewWhileAPathIsSelected) {
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {"a"})});
    platform::Ref<VLDBezier> path = platform::make<VLDBezier>();
    platform::Ref<platform::BezierPath> outline = platform::BezierPath::path();
    // The ends differ, (0, 0) and (60, 0), so the first point alone tells the direction: after
    // reversing, element 0 lies at (60, 0).
    outline->appendPoints({{0, 0}, {30, 40}, {60, 0}});
    path->setBezPath(outline);
    f.document->addGraphic(path);
    f.edit();

    VLDShellActionRouter router;
    VLDDocumentView* front = nullptr;
    // The lambda refers to the local front, which therefore has to live as long as the router is
    // used.
    installDrawingViewCommands(router, [&front] { return front; });
    platform::MenuItem reverse("Reverse Path");
    reverse.setActionName("reversePathMenuAction:");
    EXPECT_FALSE(router.validateAction(reverse)) << "no drawing";
    front = f.view.get();
    f.view->selectGraphics({f.ref("a")});
    EXPECT_FALSE(router.validateAction(reverse)) << "a shape has no direction";
    f.view->selectGraphics({path});
    ASSERT_TRUE(router.validateAction(reverse));

    platform::UndoManager& undo = *f.document->undoManager();
    // The group makes everything the command registers one step, so the single undo() below takes
    // all of it back.
    undo.beginUndoGrouping();
    router.performAction(reverse);
    undo.endUndoGrouping();
    ASSERT_EQ(f.view->selectedGraphics().size(), 1u);
    // The result is taken from the selection and not from path. The cast gives null for a graphic
    // of another class, which the next line catches before it is used.
    auto* reversed = dynamic_cast<VLDBezier*>(f.view->selectedGraphics().front().get());
    ASSERT_NE(reversed, nullptr);
    EXPECT_EQ(reversed->bezPath()->elementEndPoint(0), (platform::Point{60, 0}));
    EXPECT_EQ(undo.undoActionName(), "Reverse Path");
    ASSERT_TRUE(undo.undo());
    // References are compared, so undoing has to bring back the original object itself at the end
    // of the layer, not merely an equal path.
    EXPECT_EQ(f.document->activeLayer()->layerGraphics().back(), platform::Ref<VLDGraphic>(path));
}

namespace {

// A free text that records the colours it is given.
class ColoredText : public LayerShape {
public:
    // Text area set, line and fill off: this is what makes the graphic count as free text here.
    // The two switches are turned off on a mutable style made from the shared default, not on the
    // default itself.
    ColoredText() {
        textArea = true;
        const platform::Ref<VLDMutableGraphicStyle> style =
            VLDMutableGraphicStyle::withGraphicStyle(*VLDGraphicStyle::sharedDefaultDefault());
        style->setDrawsLine(false);
        style->setDrawsFill(false);
        setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    }
    // Only notes the colour and changes nothing, so the length of colors tells how many times a
    // colour reached this text.
    void changeTextColorWithUndo(const platform::Ref<const platform::Color>& color) override {
        colors.push_back(color);
    }
    std::vector<platform::Ref<const platform::Color>> colors;
};

// A colour panel in which the test picks.
class PickingColorPanel : public platform::ColorPanel {
public:
    void orderFront() override { visible = true; }
    void close() override { visible = false; }
    bool isVisible() const override { return visible; }
    platform::Point frameOrigin() const override { return {}; }
    void setFrameOrigin(platform::Point) override {}
    // Stands for the user's click: the colour enters by the base class's userPickedColor, so it
    // travels on as a real pick would.
    void pick(const platform::Ref<const platform::Color>& color) { userPickedColor(color); }
    bool visible = false;

protected:
    void showColor(const platform::Color&) override {}
};

} // namespace

// Follows a colour from the panel through the router to the selected text of the front view. The
// view is looked up when the colour arrives and not when the panel is opened, and a colour that
// finds no drawing is lost.
TEST(VLDShellViewCommands, ColoursPickedInTheColourPanelGoToTheDrawingInFront) {
    struct PickingPanels : platform::ColorPanelHooks {
        std::unique_ptr<platform::ColorPanel> makeColorPanel() override {
            return std::make_unique<PickingColorPanel>();
        }
    } panels;
    // Has to come before the shared panel is first asked for: the static_cast below is valid only
    // if that panel was made by makeColorPanel above.
    platform::installColorPanelHooks(&panels);
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive)});
    platform::Ref<ColoredText> text = platform::make<ColoredText>();
    f.document->addGraphic(text);
    f.view->selectGraphics({text});
    // The style panel holds off colour syncing while it inspects the drawing; then the view colours
    // free text itself.
    f.view->setHoldOffColorSync(true);

    VLDShellActionRouter router;
    VLDDocumentView* front = nullptr;
    installDrawingViewCommands(router, [&front] { return front; });
    platform::MenuItem colors("Colors");
    colors.setActionName("orderFrontColorPanel:");
    // front is still null here, so showing the colour panel must be possible without a drawing.
    ASSERT_TRUE(router.validateAction(colors));
    router.performAction(colors);
    auto* panel = static_cast<PickingColorPanel*>(platform::ColorPanel::sharedColorPanel());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->visible);

    const platform::Ref<const platform::Color> red = platform::Color::calibratedRGB(1, 0, 0);
    panel->pick(red);
    EXPECT_TRUE(text->colors.empty()) << "no drawing in front";
    front = f.view.get();
    panel->pick(red);
    // Two picks, one colour received: the first came while front was null and was not kept for
    // later.
    ASSERT_EQ(text->colors.size(), 1u) << "the drawing in front when the colour arrives takes it";
    EXPECT_DOUBLE_EQ(text->colors.front()->redComponent(), 1);

    // The shared panels' submenu checks the colour panel's item while the panel shows.
    platform::Ref<platform::Menu> bar = platform::make<platform::Menu>("Main Menu");
    platform::Ref<platform::MenuItem> textItem = platform::make<platform::MenuItem>("Text");
    textItem->setTag(kTextMenuTag);
    platform::Ref<platform::Menu> textMenu = platform::make<platform::Menu>("Text");
    platform::Ref<platform::MenuItem> panelsItem = platform::make<platform::MenuItem>("Panels");
    panelsItem->setTag(kSystemPanelsSubmenuTag);
    platform::Ref<platform::Menu> panelsMenu = platform::make<platform::Menu>("Panels");
    platform::Ref<platform::MenuItem> colorItem = platform::make<platform::MenuItem>("Colors");
    colorItem->setTag(kColorPanelItemTag);
    panelsMenu->addItem(colorItem);
    panelsItem->setSubmenu(panelsMenu);
    textMenu->addItem(panelsItem);
    textItem->setSubmenu(textMenu);
    bar->addItem(textItem);
    VLDSystemPanelsMenu checks;
    checks.setupSystemPanelCheckMarkChecking(*bar);
    ASSERT_EQ(panelsMenu->delegate(), &checks);
    // Called by hand, as no menu is really opened in the test. The mark is brought up to date in
    // this call, so it is repeated after the panel closes and before the state is read again.
    checks.menuNeedsUpdate(*panelsMenu);
    EXPECT_EQ(colorItem->state(), platform::ControlState::on);
    panel->close();
    checks.menuNeedsUpdate(*panelsMenu);
    EXPECT_EQ(colorItem->state(), platform::ControlState::off);
    // The hooks object is a local of this test, so it must not stay installed after the test ends.
    platform::installColorPanelHooks(nullptr);
}

// Both commands are tried on a plain shape and then on two open paths. Fillet accepts the paths
// and joins them, while Unjoin stays off for both selections.
TEST(VLDShellViewCommands, UnjoinAndFilletRunOnTheFrontViewWhenTheSelectionTakesThem) {
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {"a"})});
    registerShapeGraphicClasses();
    const auto openPath = [](std::vector<platform::Point> points) {
        platform::Ref<VLDBezier> path = platform::make<VLDBezier>();
        platform::Ref<platform::BezierPath> outline = platform::BezierPath::path();
        outline->appendPoints(points);
        path->setBezPath(outline);
        return path;
    };
    // The first path ends at (100, 0), where the second one starts, and they meet at a right
    // angle. This is the corner that the fillet rounds.
    const platform::Ref<VLDBezier> across = openPath({{0, 0}, {100, 0}});
    const platform::Ref<VLDBezier> down = openPath({{100, 0}, {100, 100}});
    f.document->addGraphic(across);
    f.document->addGraphic(down);
    f.edit();

    VLDShellActionRouter router;
    VLDDocumentView* front = f.view.get();
    // The remembered 12-point fillet is where Fillet starts while none was performed in this run.
    const platform::Ref<VLDMutableFillet> remembered = platform::make<VLDMutableFillet>();
    remembered->setRadiusFillet(12);
    // The last argument supplies the remembered fillets, here a list of one, so the command has a
    // radius to start from without asking for it.
    installDrawingViewCommands(
        router, [&front] { return front; },
        [&remembered] { return std::vector<platform::Ref<const VLDFillet>>{remembered}; });
    platform::MenuItem unjoin("Unjoin");
    unjoin.setActionName("convertToUnjoined:");
    platform::MenuItem fillet("Fillet…");
    fillet.setActionName("filletAction:");
    f.view->selectGraphics({f.ref("a")});
    EXPECT_FALSE(router.validateAction(unjoin));
    EXPECT_FALSE(router.validateAction(fillet)) << "a plain shape takes no fillet";
    // The plain shape is let go first, so that only the two paths decide the checks that follow.
    SelectCommands(*f.view).deselectAll();
    f.view->selectGraphics({across, down});
    EXPECT_FALSE(router.validateAction(unjoin)) << "single pieces";
    ASSERT_TRUE(router.validateAction(fillet));

    platform::UndoManager& undo = *f.document->undoManager();
    undo.beginUndoGrouping();
    router.performAction(fillet);
    undo.endUndoGrouping();
    EXPECT_EQ(undo.undoActionName(), "Fillet");
    // The layer held three graphics, the shape and the two paths. The shape and one joined path
    // are left.
    ASSERT_EQ(f.document->activeLayer()->layerGraphics().size(), 2u) << "the two paths became one";
    ASSERT_EQ(f.view->selectedGraphics().size(), 1u);
    // 12 points in the layer's centimetres.
    EXPECT_EQ(PathCommands::filletDisplayString(*f.view, *remembered), "Fillet 0.42 cm");
}

// Walks through three states: nothing selected and nothing to paste, the program's own graphics on
// the pasteboard, and plain text in their place. Cut and Copy depend on the selection, the two
// paste commands on what the pasteboard holds.
TEST(VLDShellViewCommands, CutCopyAndPasteFollowTheSelectionAndThePasteboard) {
    const platform::Ref<platform::Pasteboard> pasteboard =
        platform::make<platform::MemoryPasteboard>(std::string(platform::kGeneralPasteboardName));
    // Replaces the general pasteboard for the whole process, so the test neither reads nor
    // overwrites what the user has copied. The last line takes the replacement out again.
    platform::Pasteboard::setPasteboard(platform::kGeneralPasteboardName, pasteboard);
    LayerShape::registerClass();
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {"a"})});
    f.edit();
    VLDShellActionRouter router;
    installDrawingViewCommands(router, [&f] { return f.view.get(); });
    platform::MenuItem cut("Cut"), copy("Copy"), paste("Paste"), inPlace("Paste in Place");
    cut.setActionName("cut:");
    copy.setActionName("copy:");
    paste.setActionName("paste:");
    inPlace.setActionName("pasteSpecialInplace:");
    EXPECT_FALSE(router.validateAction(cut));
    EXPECT_FALSE(router.validateAction(copy));
    EXPECT_FALSE(router.validateAction(paste)) << "an empty pasteboard";
    EXPECT_FALSE(router.validateAction(inPlace));

    f.view->selectGraphics({f.ref("a")});
    ASSERT_TRUE(router.validateAction(copy));
    EXPECT_TRUE(router.validateAction(cut));
    // Copying is what fills the pasteboard, so both paste items turn from off to on without any
    // other change.
    router.performAction(copy);
    EXPECT_TRUE(router.validateAction(paste));
    EXPECT_TRUE(router.validateAction(inPlace));

    // The graphics have to be cleared away first; left beside the text, they could still enable
    // Paste in Place.
    pasteboard->clearContents();
    pasteboard->setString("words", platform::kPasteboardTypeString);
    EXPECT_TRUE(router.validateAction(paste)) << "text is pasteable";
    EXPECT_FALSE(router.validateAction(inPlace)) << "in place takes only the program's graphics";
    platform::Pasteboard::setPasteboard(platform::kGeneralPasteboardName, nullptr);
}

// The stacking items are validated by the view's table of tags, and the toolbar's undo and redo reach the
// drawing's undo manager.
TEST(VLDShellViewCommands, StackingItemsAndToolbarUndoGoThroughTheViewsTagTable) {
    // The layer lists its graphics from back to front, so "a" starts at the very back and moves to
    // the end of the list when it is sent to the front.
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {"a", "b", "c"})});
    VLDShellActionRouter router;
    installDrawingViewCommands(router, [&f] { return f.view.get(); });
    // The tag matters as much as the action here, because the view validates these items by tag.
    // The action name doubles as the title, which no check reads.
    const auto item = [](const char* action, std::int64_t tag) {
        platform::Ref<platform::MenuItem> made = platform::make<platform::MenuItem>(action);
        made->setActionName(action);
        made->setTag(tag);
        return made;
    };
    const platform::Ref<platform::MenuItem> front = item("sendToFront:", kSendToFrontItemTag);
    const platform::Ref<platform::MenuItem> selectionFront =
        item("sendSelectionFront:", kSendSelectionFrontItemTag);
    f.view->selectGraphics({f.ref("a")});
    f.view->prepareMenus();
    EXPECT_TRUE(router.validateAction(*front));
    EXPECT_FALSE(router.validateAction(*selectionFront)) << "one graphic";

    platform::UndoManager& undo = *f.document->undoManager();
    // Makes the move one undo step, so one press of the toolbar's Undo restores the whole order.
    undo.beginUndoGrouping();
    router.performAction(*front);
    undo.endUndoGrouping();
    EXPECT_EQ(graphicTags(f.document->activeLayer()->layerGraphics()),
              (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_FALSE(router.validateAction(*front)) << "on top already";

    // Toolbar items of a view in a window are validated; a view outside any is always enabled.
    const platform::Ref<platform::View> window =
        platform::make<platform::View>(platform::makeRect(0, 0, 500, 400));
    // Without a window around the view, Redo would count as enabled and the check that it is off
    // before any undo would fail.
    window->addSubview(f.view);
    const platform::Ref<platform::MenuItem> callUndo = item("callUndo:", 301000);
    const platform::Ref<platform::MenuItem> callRedo = item("callRedo:", 302000);
    ASSERT_TRUE(router.validateAction(*callUndo));
    EXPECT_FALSE(router.validateAction(*callRedo));
    router.performAction(*callUndo);
    EXPECT_EQ(graphicTags(f.document->activeLayer()->layerGraphics()),
              (std::vector<std::string>{"a", "b", "c"}));
    // Redo becomes available only through the undo just made, and performing it gives the order b,
    // c, a again.
    ASSERT_TRUE(router.validateAction(*callRedo));
    router.performAction(*callRedo);
    EXPECT_EQ(graphicTags(f.document->activeLayer()->layerGraphics()),
              (std::vector<std::string>{"b", "c", "a"}));
}
