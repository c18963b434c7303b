/*
 * Checks the toolbar's colour, gradient, pattern and texture pickers, from the layout of their
 * drop-down panels to the attributes they give a selected graphic and the undo steps they leave. A
 * panel test builds a toolbar item, opens the button's pick view and sends it mouse presses in
 * view coordinates. The view only holds the choice; pickViewClosed hands it to the button, which
 * applies it to the selection and registers undo. The menu-form tests reach the same button
 * through menu items and trap actions. The tests share state through the recorded application
 * state, the saved colour lists and the gradients path, so a list must be saved and named before a
 * panel reads it, and a remembered pair recorded before its item is built.
 */
#include "window/ToolbarFixture.h"

#include "attributes/ColorFolderScope.h"
#include "attributes/VLDColorList.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDPattern.h"
#include "canvas/VLDDocumentView.h"
#include "document/VLDDocument.h"
#include "panels/VLDTransferPanels.h"
#include "shapes/VLDRectangle.h"
#include "text/VLDTextArea.h"
#include "window/VLDColorPickToolbarMenuItem.h"
#include "window/VLDColorPickToolbarView.h"
#include "window/VLDColorPickView.h"
#include "window/VLDGradientPickToolbarMenuItem.h"
#include "window/VLDGradientPickToolbarView.h"
#include "window/VLDGradientPickView.h"
#include "window/VLDPatternPickToolbarMenuItem.h"
#include "window/VLDPatternPickToolbarView.h"
#include "window/VLDPatternPickView.h"
#include "window/VLDPickerKeys.h"
#include "window/VLDTexturePickToolbarMenuItem.h"
#include "window/VLDTexturePickToolbarView.h"
#include "window/VLDTexturePickView.h"
#include "window/VLDToolbarButtonPairs.h"

#include "platform/AttributedString.h"
#include "platform/Color.h"
#include "platform/ColorList.h"
#include "platform/Event.h"
#include "platform/Image.h"
#include "platform/Menu.h"
#include "platform/ScriptedEventSource.h"
#include "platform/TextAttributes.h"
#include "platform/UndoManager.h"

#include "../TestTempPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <fmt/format.h>

using platform::Event;
using platform::EventType;
using platform::Point;
using platform::Rect;
using platform::Ref;
using Specifier = std::vector<std::string>;

namespace {

// Application state key that holds the name of the colour list the pickers use.
// toolbarColorListName reads it and also writes it back when the stored name has no list.
constexpr std::string_view kListKey = "ToolbarColorList.Tobrenn";

// A press (or release, move) at a point of the pick view, as its panel window reports it.
Event viewEvent(const VLDPickMenuView& view, EventType type, Point inView, int clicks = 1) {
    // Tests write points in the view's own coordinates, but the event carries window coordinates,
    // so the point is converted here. Without this, a hit would depend on where the anchor placed
    // the view.
    return Event::mouseEvent(type, view.convertPointToView(inView, nullptr), 0, 0, clicks);
}

// Sends a press without a release and tells whether the view asked to close. The choice stays in
// the view after this, so a test that wants it applied must still call pickViewClosed on the
// button.
bool clickView(VLDPickMenuView& view, Point inView, int clicks = 1) {
    return view.updateWithEvent(viewEvent(view, EventType::leftMouseDown, inView, clicks)) ==
           VLDPickMenuView::Update::close;
}

// A colour list of n grey keys "K00" … saved as a user list.
void saveGreyList(const std::string& name, int n) {
    // The two-digit keys make the index readable in a failure and keep name order equal to index
    // order, so K19 is the twentieth colour. Dividing by 40 keeps the greys distinct and below
    // white: the twentieth has white 19 / 40 = 0.475.
    platform::ColorList list(name);
    for (int i = 0; i < n; ++i)
        list.setColorForKey(platform::Color::calibratedWhite(i / 40.0), fmt::format("K{:02}", i));
    // A failed save ends only this helper, not the calling test, because ASSERT returns from the
    // function it stands in. The test then goes on and fails again at its own checks.
    ASSERT_TRUE(saveColorListToUserFolder(list));
}

// A list of n pattern colours, for panel geometry.
Ref<platform::ColorList> patternList(int n) {
    // Every key shares the one 8 by 8 tile, since the panels are sized by the number of keys. The
    // list is passed straight to a view and never saved, so it needs no colour folder.
    Ref<platform::ColorList> list = platform::make<platform::ColorList>("Tiles");
    Ref<platform::Image> tile = platform::make<platform::Image>(platform::Size{8, 8});
    for (int i = 0; i < n; ++i)
        list->setColorForKey(platform::Color::patternWithImage(tile), fmt::format("T{:03}", i));
    return list;
}

// The subclass every picker is, without a nothing box of its own.
class BarePickView : public VLDPickMenuView {
public:
    // The view is placed at once because the tests convert points through it, which needs a
    // position.
    BarePickView() : VLDPickMenuView(nullptr) { placeAtAnchor({100, 500}, std::nullopt); }
    platform::Size viewWithShadowSize() const override { return {200, 100}; }
    // Counts picks instead of choosing anything, so a test can tell that a press reached the
    // picking code.
    void pickAt(Point) override { ++picks; }
    int picks = 0;
};

// A drawing window with its toolbar, colour lists of its own, the shipped pattern tiles, the application's
// attribute panels applying the pickers' values, and a selected rectangle.
class PickerTest : public ToolbarFixture {
protected:
    // The resource folder and the gradients path are set before the base set-up runs, so they are
    // in place for whatever the toolbar reads while it is built. The document and controller are
    // used only after it.
    void SetUp() override {
        VLDColorListExt::setResourceFolder(shippedPatternTiles());
        gradientsFile = uniqueTempPath("toolbar-gradients");
        writeGradients(10);
        ToolbarFixture::SetUp();
        // The installed pointer refers to a member of this fixture, so TearDown must take it out
        // again before the fixture is destroyed. Through these panels a picked value reaches the
        // selected graphic.
        installTransferPanels(&panels);
        rectangle = platform::make<VLDRectangle>();
        rectangle->bezCreateWithRect(platform::makeRect(10, 20, 100, 50));
        document->addGraphic(rectangle);
        controller->documentView()->selectGraphic(rectangle);
        // Adding the rectangle may leave undo actions behind. Emptying the stack here lets tests
        // read canUndo and undoCount as the effect of the picker alone.
        undo().removeAllActions();
    }
    void TearDown() override {
        installTransferPanels(nullptr);
        // The path is a static setting that outlives the test, so it is reset before the file it
        // names is removed.
        VLDGradientPickToolbarView::setToolbarGradientsPath(std::nullopt);
        std::filesystem::remove(gradientsFile);
        ToolbarFixture::TearDown();
    }
    // n gradients of alternating types, each its own angle.
    void writeGradients(int n) {
        std::vector<platform::PlistValue> gradients;
        for (int i = 0; i < n; ++i) {
            // A mutable copy is needed to set the angle; it is turned back into an immutable fill
            // before its property list is taken. The types run 1, 2, 3, 4, 1 and so on, so
            // gradients 0 and 4 share a type but differ in angle, 0 against 0.4. Type 0 is avoided
            // because it is what a graphic reports once its gradient is switched off.
            Ref<VLDMutableGradientFill> fill =
                VLDMutableGradientFill::withGradientFill(*VLDGradientFill::sharedDefaultDefault(), 1 + i % 4);
            fill->setGradientAngle(0.1 * i);
            gradients.push_back(VLDGradientFill::withGradientFill(*fill)->immutablePropertyList());
        }
        const platform::PlistData data = VLDGradientPickToolbarView::toolbarGradientsDrawingData(gradients);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the path is handed to the gradient picker.
        std::ofstream(gradientsFile, std::ios::binary)
            .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        VLDGradientPickToolbarView::setToolbarGradientsPath(gradientsFile);
    }
    platform::UndoManager& undo() { return *document->undoManager(); }
    // Builds a new item on each call, so two calls with one identifier give two independent items.
    // The cast yields null when the identifier belongs to another item class. The result takes its
    // own reference because the local one is released on return.
    template <typename Item> Ref<Item> picker(std::string_view identifier) {
        Ref<VLDToolbarItem> item = build(identifier);
        return Ref<Item>::retaining(dynamic_cast<Item*>(item.get()));
    }
    Ref<VLDColorPickToolbarMenuItem> fillItem() {
        return picker<VLDColorPickToolbarMenuItem>("ColorFillToolbarItemIdentifier");
    }
    const VLDGraphicStyle& style() const { return *rectangle->graphicStyle(); }
    // Records only the name; the list itself must already be saved. A name without a list is
    // replaced by the default list when it is next looked up, and the test would then run on the
    // wrong colours.
    void useColorList(const std::string& name) {
        app.recordAppState(platform::PlistValue::string(name), kListKey);
    }
    // The panel the button opens, placed anywhere.
    template <typename View> Ref<View> panelOf(VLDToolbarPopdown& button) {
        Ref<VLDPickMenuView> view = button.pickViewAtAnchor({100, 700}, std::nullopt);
        return Ref<View>::retaining(dynamic_cast<View*>(view.get()));
    }
    // Keys of the list in use at the time of the call, in list order. Tests index into them
    // instead of spelling out key names, which ties an expected key to its cell in the grid.
    static std::vector<std::string> toolbarKeys() {
        return VLDPickMenuView::pickColorList(VLDPickMenuView::toolbarColorListName())->allKeys();
    }

    ColorFolderScope colors;
    VLDTransferPanels panels;
    Ref<VLDRectangle> rectangle;
    std::string gradientsFile;
};

// The pick view

TEST(PickMenuView, APanelPastTheRightEdgeMovesLeftAndOneTooWideStartsAtOne) {
    // The content is 500 wide. A 200 wide panel at 400 would end at 600 and moves to 500 - 200 =
    // 300, while one at 300 ends exactly on the edge and stays. The 640 wide panel would need a
    // start of -140, so it is held at 1. Only x may change; y and the width are compared with the
    // proposal.
    const Rect content = platform::makeRect(0, 0, 500, 400);
    struct Case {
        Rect proposed;
        double x;
    } cases[] = {{platform::makeRect(100, 50, 200, 90), 100},
                 {platform::makeRect(400, 50, 200, 90), 300},
                 {platform::makeRect(300, 50, 200, 90), 300},
                 {platform::makeRect(20, 50, 640, 90), 1.0}};
    for (const Case& c : cases) {
        const Rect placed = VLDPickMenuView::adjustPositionForWindow(content, c.proposed);
        EXPECT_EQ(placed.origin.x, c.x) << c.proposed.origin.x;
        EXPECT_EQ(placed.origin.y, c.proposed.origin.y);
        EXPECT_EQ(placed.size.width, c.proposed.size.width);
    }
}

TEST(PickMenuView, WithoutANothingBoxNothingToggles) {
    const Ref<BarePickView> view = platform::make<BarePickView>();
    EXPECT_FALSE(view->hasNothingPickBox());
    // Without a box the rectangle lies at or left of the view's edge, so a press inside the panel
    // goes on to pickAt instead of toggling.
    EXPECT_LE(view->nothingPickRect().origin.x, 0);
    clickView(*view, {20, 20});
    EXPECT_FALSE(view->nothingPick());
    EXPECT_EQ(view->picks, 1);
}

TEST(PickMenuView, AReleaseKeepsThePanelAndStrayingCloses) {
    const Ref<BarePickView> view = platform::make<BarePickView>();
    // Active rectangle: (4, 4, 192, 92); 6 points of slack beside and below, 30 above.
    struct Case {
        EventType type;
        Point at;
        bool closes;
    } cases[] = {{EventType::leftMouseUp, {500, 500}, false}, {EventType::leftMouseDragged, {-50, 0}, false},
                 {EventType::mouseMoved, {201, 50}, false},   {EventType::mouseMoved, {203, 50}, true},
                 {EventType::mouseMoved, {-1.5, 50}, false},  {EventType::mouseMoved, {-3, 50}, true},
                 {EventType::mouseMoved, {50, -1.5}, false},  {EventType::mouseMoved, {50, -3}, true},
                 {EventType::mouseMoved, {50, 125}, false},   {EventType::mouseMoved, {50, 127}, true},
                 {EventType::leftMouseDown, {300, 50}, true}};
    for (const Case& c : cases)
        EXPECT_EQ(view->updateWithEvent(viewEvent(*view, c.type, c.at)) == VLDPickMenuView::Update::close,
                  c.closes)
            << static_cast<int>(c.type) << " at " << c.at.x << ", " << c.at.y;
}

TEST_F(PickerTest, TwentyKeysMakeTwoRowsAndMissesGiveTheFirstKey) {
    saveGreyList("Twenty", 20);
    useColorList("Twenty");
    const Ref<VLDColorPickToolbarMenuItem> fill = fillItem();
    const Ref<VLDColorPickView> view = panelOf<VLDColorPickView>(*fill->colorButton());
    ASSERT_TRUE(view);
    // A row holds 16 keys, so 20 keys need two rows of height 10, the second with four filled
    // cells.
    EXPECT_EQ(view->numberColorBoxesDown(), 2u);
    const Rect grid = view->pickColorRect();
    EXPECT_EQ(grid.size.height, 20);
    // The index is row * 16 + column, with columns 10 wide and rows counted from the top. A point
    // 35 across and 5 up is row 1, column 3, so 16 + 3 = 19. At 75 across the index is 16 + 7 =
    // 23, past the last key, and like any point off the grid it gives the first key.
    struct Case {
        Point at;
        const char* key;
    } cases[] = {{{grid.origin.x + 5, grid.origin.y + 15}, "K00"},
                 {{grid.origin.x + 35, maxY(grid)}, "K03"},         // the top edge is row 0
                 {{grid.origin.x + 35, grid.origin.y + 5}, "K19"},  // second row, column 3
                 {{grid.origin.x + 75, grid.origin.y + 5}, "K00"},  // a white cell
                 {{grid.origin.x - 5, grid.origin.y + 15}, "K00"},  // left of the grid
                 {{grid.origin.x + 35, grid.origin.y - 25}, "K00"}, // below it
                 {{grid.origin.x + 35, maxY(grid) + 15}, "K00"}};   // above it: a negative row
    for (const Case& c : cases)
        EXPECT_EQ(view->pickColorWithPoint(c.at, grid), c.key) << c.at.x << ", " << c.at.y;
}

// The colour picker

TEST_F(PickerTest, NewColourItemsStartLightForFillAndDarkForStrokeAndText) {
    EXPECT_EQ(fillItem()->colorButton()->colorPickKey(), "HSB_0000D0");
    for (std::string_view identifier : {"ColorStrokeToolbarItemIdentifier", "ColorTextToolbarItemIdentifier"})
        EXPECT_EQ(picker<VLDColorPickToolbarMenuItem>(identifier)->colorButton()->colorPickKey(),
                  "HSB_000020");
}

TEST_F(PickerTest, ARememberedNothingPickSwitchesFillOffAndOpensWithTheToggleOn) {
    // The pair is recorded before the item is built, because the new item takes its starting key
    // from it. The marker is a suffix on the colour key, so the colour survives while the fill is
    // off and can be offered again.
    VLDToolbarButtonPairs::recordAppPair("ColorFillToolbarItemIdentifier_0", {"HSB_0000D0__nothing__"});
    const Ref<VLDColorPickToolbarMenuItem> fill = fillItem();
    VLDColorPickToolbarView& button = *fill->colorButton();
    EXPECT_EQ(button.colorPickKey(), "HSB_0000D0__nothing__");
    ASSERT_TRUE(button.currentPickColor());
    // A plain colour is applied first so that the fill is known to be on. Otherwise the later
    // check that the marked key switches it off could pass without any change.
    button.replaceSelectedColorKey(button.colorPickKey(), "HSB_A0FFFF");
    ASSERT_TRUE(style().drawsFill());
    button.replaceSelectedColorKey(button.colorPickKey(), "HSB_0000D0__nothing__");
    EXPECT_FALSE(style().drawsFill());
    const Ref<VLDColorPickView> view = panelOf<VLDColorPickView>(button);
    EXPECT_TRUE(view->nothingPick());
    EXPECT_EQ(view->candidateColorPickKey(), "HSB_0000D0__nothing__");
    // Toggling the box off again chooses the colour.
    clickView(*view, {view->nothingPickRect().origin.x + 5, view->nothingPickRect().origin.y + 5});
    EXPECT_EQ(view->candidateColorPickKey(), "HSB_0000D0");
}

TEST_F(PickerTest, NoChangeAppliesNothingAndNoneTwiceIsTwoSteps) {
    const Ref<VLDColorPickToolbarMenuItem> fill = fillItem();
    VLDColorPickToolbarView& button = *fill->colorButton();
    const Ref<VLDColorPickView> view = panelOf<VLDColorPickView>(button);
    // Closing a panel in which nothing was chosen must leave no undo step. The view starts from
    // the button's key but does not report that as a pick.
    button.pickViewClosed(*view);
    EXPECT_FALSE(undo().canUndo());
    fill->menuNeedsUpdate();
    fill->trapNothingColorAction();
    // Ending the event group separates the two actions; in one group they would be undone as a
    // single step. The second None leaves the key as it was and still registers, so the count is
    // 2. For colours None does not toggle, unlike the gradient item's None.
    undo().endEventGroup();
    fill->trapNothingColorAction();
    undo().endEventGroup();
    EXPECT_EQ(undo().undoCount(), 2u);
    EXPECT_EQ(button.colorPickKey(), "HSB_0000D0__nothing__");
    EXPECT_EQ(fill->menuFormMenu()->items().back()->state(), platform::ControlState::on);
}

TEST_F(PickerTest, TheMenuFormGroupsSixteenAndItsShortGroupChoosesTheLastKey) {
    saveGreyList("Twenty", 20);
    useColorList("Twenty");
    const Ref<VLDColorPickToolbarMenuItem> fill = fillItem();
    fill->menuNeedsUpdate();
    platform::Menu& menu = *fill->menuFormMenu();
    ASSERT_EQ(menu.numberOfItems(), 4u); // two groups, a separator, "None"
    // A group's tag is the index of its middle key, 0 + 8 and 16 + 8. The second group holds only
    // K16 to K19, so index 24 has no key and both its title and its action fall back to the last
    // key, K19.
    EXPECT_EQ(menu.itemAtIndex(0)->tag(), 8);
    EXPECT_EQ(menu.itemAtIndex(0)->title(), "K08");
    EXPECT_EQ(menu.itemAtIndex(1)->tag(), 24);
    EXPECT_EQ(menu.itemAtIndex(1)->title(), "K19");
    EXPECT_EQ(menu.itemAtIndex(1)->submenu()->numberOfItems(), 4u);
    menu.itemAtIndex(1)->performAction();
    EXPECT_EQ(fill->colorButton()->colorPickKey(), "K19");
    EXPECT_EQ(menu.itemAtIndex(1)->state(), platform::ControlState::on);
}

TEST_F(PickerTest, TwoFillItemsKeepTheirColoursAndFollowTheListInThePreferences) {
    const Ref<VLDColorPickToolbarMenuItem> first = fillItem();
    const Ref<VLDColorPickToolbarMenuItem> second = fillItem();
    first->colorButton()->replaceSelectedColorKey("HSB_0000D0", "HSB_A0FFFF");
    EXPECT_EQ(second->colorButton()->colorPickKey(), "HSB_0000D0");
    // Holding the old image keeps its address from being reused, so a different pointer after
    // validateFace shows that the face was drawn again for the new list.
    const Ref<platform::Image> face = first->colorButton()->displayItem()->image();
    saveGreyList("Twenty", 20);
    useColorList("Twenty");
    first->colorButton()->validateFace();
    EXPECT_NE(first->colorButton()->displayItem()->image(), face);
    EXPECT_EQ(panelOf<VLDColorPickView>(*first->colorButton())->numberColorBoxesDown(), 2u);
}

TEST_F(PickerTest, APanelPickIsOneUndoStepThatPutsFaceAndFillBack) {
    const Ref<VLDColorPickToolbarMenuItem> fill = fillItem();
    VLDColorPickToolbarView& button = *fill->colorButton();
    // The state before the pick is remembered rather than assumed, so the undo check holds whether
    // the rectangle started filled or not.
    const bool drewFill = style().drawsFill();
    const Ref<VLDColorPickView> view = panelOf<VLDColorPickView>(button);
    const Rect grid = view->pickColorRect();
    clickView(*view, {grid.origin.x + 5, grid.origin.y + 5}); // the last row's first hue
    button.pickViewClosed(*view);
    const std::string picked = button.colorPickKey();
    EXPECT_NE(picked, "HSB_0000D0");
    EXPECT_TRUE(style().drawsFill());
    // The pick is also stored as the remembered selection for this kind of item, which is what a
    // newly built item would start from.
    EXPECT_EQ(VLDToolbarButtonPairs::appPairs().selectionForItem("ColorFillToolbarItemIdentifier", false),
              Specifier{picked});
    // The group must be closed before counting and undoing. The face and the fill are registered
    // in the same group, so one undo restores both, and nothing may be left to undo afterwards.
    undo().endEventGroup();
    EXPECT_EQ(undo().undoCount(), 1u);
    EXPECT_EQ(undo().undoActionName(), "Change Button Fill Color");
    ASSERT_TRUE(undo().undo());
    EXPECT_EQ(button.colorPickKey(), "HSB_0000D0");
    EXPECT_EQ(style().drawsFill(), drewFill);
    EXPECT_FALSE(undo().canUndo());
    ASSERT_TRUE(undo().redo());
    EXPECT_EQ(button.colorPickKey(), picked);
    EXPECT_TRUE(style().drawsFill());
}

TEST_F(PickerTest, TheTextItemRecoloursSelectedTextAndNoneMakesItClear) {
    const Ref<VLDTextArea> label = VLDTextArea::textAreaWithString("Label", 120);
    document->addGraphic(label);
    controller->documentView()->selectGraphic(label);
    undo().removeAllActions();
    // Plain new text has no colour of its own.
    const auto textColor = [&label]() -> Ref<const platform::Color> {
        const platform::AttributeValue* value =
            label->textContents()->attributesAtIndex(0).find(platform::kForegroundColorAttributeName);
        return value ? value->color() : nullptr;
    };
    const Ref<const platform::Color> before = textColor();
    const Ref<VLDColorPickToolbarMenuItem> item =
        picker<VLDColorPickToolbarMenuItem>("ColorTextToolbarItemIdentifier");
    VLDColorPickToolbarView& button = *item->colorButton();
    const std::string start = button.colorPickKey();
    const std::string red = toolbarKeys().at(1);
    // Replacing a key with itself would prove nothing, so the test stops if the second key of the
    // list is already the starting one.
    ASSERT_NE(red, start);
    button.replaceSelectedColorKey(start, red);
    const Ref<const platform::Color> listed =
        VLDPickMenuView::pickColorList(VLDPickMenuView::toolbarColorListName())->colorWithKey(red);
    ASSERT_TRUE(textColor());
    EXPECT_TRUE(textColor()->isEqual(*listed));
    EXPECT_EQ(undo().undoActionName(), "Change Button Fill Color");
    undo().endEventGroup();
    ASSERT_TRUE(undo().undo());
    EXPECT_TRUE(before ? textColor() && textColor()->isEqual(*before) : !textColor());
    EXPECT_EQ(button.colorPickKey(), start);
    // None keeps a colour attribute on the text but gives it an alpha of 0. Removing the attribute
    // would not hide the text, since text without one is still drawn in the default colour.
    item->trapNothingColorAction();
    ASSERT_TRUE(textColor());
    EXPECT_EQ(textColor()->alphaComponent(), 0);
}

TEST_F(PickerTest, AListWithoutKeysGivesAPickerThatAppliesNothing) {
    const Ref<VLDColorPickToolbarMenuItem> fill = fillItem();
    VLDColorPickToolbarView& button = *fill->colorButton();
    // The view is built directly with the unknown list name, because toolbarColorListName would
    // replace such a name with the default list. With no keys there are no rows, and neither a
    // click nor a key outside the list changes the button or registers undo.
    const Ref<VLDColorPickView> view = platform::make<VLDColorPickView>(
        Point{100, 700}, std::nullopt, controller, "NoSuchList", button.colorPickKey());
    EXPECT_EQ(view->numberColorBoxesDown(), 0u);
    clickView(*view, {30, 70});
    button.pickViewClosed(*view);
    button.replaceSelectedColorKey(button.colorPickKey(), "NotAKey");
    EXPECT_FALSE(undo().canUndo());
    EXPECT_EQ(button.colorPickKey(), "HSB_0000D0");
}

// The gradient picker

TEST_F(PickerTest, AFreshGradientItemShowsAndAppliesTheFirstGradientInBlackAndWhite) {
    const Ref<VLDGradientPickToolbarMenuItem> item =
        picker<VLDGradientPickToolbarMenuItem>("GradientToolbarItemIdentifier");
    VLDGradientPickToolbarView& button = *item->gradientButton();
    // A one-element specifier names just the gradient. With no colour keys of its own it is shown
    // from black to white, hence red components of 0 and 1, while the type comes from the first
    // gradient in the file.
    ASSERT_EQ(button.selectedSpecifier().size(), 1u);
    const Ref<const VLDGradientFill> value =
        VLDGradientPickToolbarView::gradientValueForSpecifier(button.selectedSpecifier());
    ASSERT_TRUE(value);
    const Ref<const VLDGradientFill> first = VLDGradientFill::withImmutablePropertyList(
        VLDGradientPickToolbarView::gradientsForGradientPick().front());
    EXPECT_EQ(value->gradientFillType(), first->gradientFillType());
    EXPECT_EQ(value->startGradientColor()->redComponent(), 0);
    EXPECT_EQ(value->endGradientColor()->redComponent(), 1);
    button.applySelectedSpecifier();
    EXPECT_EQ(rectangle->gradientFill()->gradientFillType(), value->gradientFillType());
}

TEST_F(PickerTest, TenGradientsFillTwoRowsAndRepickingRegistersUndo) {
    const Ref<VLDGradientPickToolbarMenuItem> item =
        picker<VLDGradientPickToolbarMenuItem>("GradientToolbarItemIdentifier");
    VLDGradientPickToolbarView& button = *item->gradientButton();
    Ref<VLDGradientPickView> view = panelOf<VLDGradientPickView>(button);
    EXPECT_EQ(view->gradientRows(), 2u);
    const Rect grid = view->gradientRect();
    // Cells are 44 wide, so these presses land in columns 4 and 5 of the bottom row, past the
    // tenth gradient. An empty cell sets no specifier, and closing the panel then applies nothing.
    for (double x : {grid.origin.x + 4 * 44 + 10, grid.origin.x + 5 * 44 + 10})
        clickView(*view, {x, grid.origin.y + 10});
    EXPECT_FALSE(view->currentGradientSpecifier());
    button.pickViewClosed(*view);
    EXPECT_FALSE(undo().canUndo());
    view = panelOf<VLDGradientPickView>(button);
    clickView(*view, {grid.origin.x + 54, maxY(grid) - 10});
    EXPECT_EQ(view->highlightedGradientIndex(), 1u);
    // Choosing the gradient the button already has still counts as a pick, because the press sets
    // the view's specifier. Closing therefore registers an undo step even though the value is the
    // same.
    clickView(*view, {grid.origin.x + 10, maxY(grid) - 10}); // the gradient already chosen
    EXPECT_EQ(view->highlightedGradientIndex(), 0u);
    ASSERT_TRUE(view->currentGradientSpecifier());
    button.pickViewClosed(*view);
    EXPECT_TRUE(undo().canUndo());
    EXPECT_EQ(undo().undoActionName(), "Change Gradient Fill Button");
}

TEST_F(PickerTest, NoneTogglesTheGradientAndAColourChoiceSwitchesItOff) {
    const Ref<VLDGradientPickToolbarMenuItem> item =
        picker<VLDGradientPickToolbarMenuItem>("GradientToolbarItemIdentifier");
    VLDGradientPickToolbarView& button = *item->gradientButton();
    // The menu is filled here first, so that its last item exists when the reference to it is
    // taken. The same item is read again after each toggle.
    item->menuNeedsUpdate();
    platform::MenuItem& none = *item->menuFormMenu()->items().back();
    item->trapNothingGradientAction();
    EXPECT_TRUE(VLDGradientPickToolbarView::nothingPick(button.selectedSpecifier()));
    EXPECT_EQ(none.state(), platform::ControlState::on);
    EXPECT_EQ(rectangle->gradientFill()->gradientFillType(), 0);
    const Ref<VLDGradientPickView> view = panelOf<VLDGradientPickView>(button);
    EXPECT_TRUE(view->nothingPick());
    // A press on a start colour clears the nothing state in this view only. The panel is never
    // closed, so the button still has its nothing pick, and the next action toggles that one off.
    clickView(*view, {view->startColorRect().origin.x + 20, maxY(view->startColorRect()) - 4});
    EXPECT_FALSE(view->nothingPick());
    item->trapNothingGradientAction();
    EXPECT_FALSE(VLDGradientPickToolbarView::nothingPick(button.selectedSpecifier()));
    EXPECT_EQ(none.state(), platform::ControlState::off);
}

// The pattern and texture pickers

TEST_F(PickerTest, ABlackGridClickRecoloursAndTheNothingBoxToggles) {
    const Ref<VLDPatternPickToolbarMenuItem> item =
        picker<VLDPatternPickToolbarMenuItem>("PatternForToolbarItemIdentifier");
    VLDPatternPickToolbarView& button = *item->patternButton();
    const Specifier start = button.selectedSpecifier();
    ASSERT_EQ(start.size(), 1u);
    const Ref<VLDPatternPickView> view = panelOf<VLDPatternPickView>(button);
    const Rect black = view->blackColorRect();
    // Colour cells are 8 wide, so 4 * 8 + 2 = 34 is column 4 of the top row. The specifier started
    // as a pattern name alone; choosing one colour fills both colour slots, with the first key of
    // the list as the other colour.
    clickView(*view, {black.origin.x + 4 * 8 + 2, maxY(black) - 2}); // the grey row's fifth key
    const std::vector<std::string> keys = toolbarKeys();
    EXPECT_EQ(view->currentPatternSpecifier(), (Specifier{start[0], keys[4], keys[0]}));
    const Rect box = view->nothingPickRect();
    // The box only toggles and must not close the panel. The marker goes on the end of the
    // specifier and comes off again with the two colours unchanged.
    EXPECT_FALSE(clickView(*view, {box.origin.x + 5, box.origin.y + 5}));
    EXPECT_EQ(view->currentPatternSpecifier(), (Specifier{start[0], keys[4], keys[0], "__nothing__"}));
    clickView(*view, {box.origin.x + 5, box.origin.y + 5});
    EXPECT_EQ(view->currentPatternSpecifier(), (Specifier{start[0], keys[4], keys[0]}));
}

TEST_F(PickerTest, ADoubleClickPicksAndClosesThroughTheLoop) {
    const Ref<VLDPatternPickToolbarMenuItem> item =
        picker<VLDPatternPickToolbarMenuItem>("PatternForToolbarItemIdentifier");
    VLDPatternPickToolbarView& button = *item->patternButton();
    const Ref<VLDPatternPickView> view = panelOf<VLDPatternPickView>(button);
    const Rect grid = view->patternRect();
    const Point second{grid.origin.x + 24 + 5, maxY(grid) - 5};
    platform::ScriptedEventSource events;
    events.post(viewEvent(*view, EventType::leftMouseDown, second, 1));
    events.post(viewEvent(*view, EventType::leftMouseUp, second, 1));
    events.post(viewEvent(*view, EventType::leftMouseDown, second, 2));
    // This move is a sentinel. The loop should end on the press with click count 2, so exactly one
    // event stays in the queue; a count of 0 would mean the loop kept reading after the double
    // click.
    events.post(viewEvent(*view, EventType::mouseMoved, second));
    view->runPopDownLoop(events, std::nullopt);
    EXPECT_EQ(events.queuedEventCount(), 1u);
    button.pickViewClosed(*view);
    // The press was 24 + 5 = 29 from the left with cells 24 wide, so it hit column 1 and the
    // second key. A panel pick without a colour choice leaves a single-key specifier.
    EXPECT_EQ(button.selectedSpecifier(), Specifier{button.pickList()->allKeys()[1]});
    ASSERT_TRUE(rectangle->graphicPattern());
    EXPECT_TRUE(rectangle->graphicPattern()->patternFill());
}

TEST_F(PickerTest, PanelsSizeThemselvesToTheirLists) {
    // A hundred tiles at 12 to a row need 9 rows, and 9 * 24 = 216 is the grid's share of the
    // height. The last row holds tiles 96 to 99 in columns 0 to 3, so a press in column 5 finds no
    // tile.
    const Ref<VLDPatternPickView> patterns = platform::make<VLDPatternPickView>(
        Point{100, 700}, std::nullopt, controller, VLDPickMenuView::toolbarColorListName(), patternList(100),
        Specifier{"T000"}, nullptr);
    EXPECT_EQ(patterns->patternRows(), 9u);
    EXPECT_EQ(patterns->viewWithShadowSize().height, 149 + 128 + 216);
    EXPECT_EQ(patterns->viewWithShadowSize().width, 340);
    const Rect grid = patterns->patternRect();
    clickView(*patterns, {grid.origin.x + 5 * 24 + 5, grid.origin.y + 5}); // an empty cell of the last row
    EXPECT_FALSE(patterns->currentPatternSpecifier());
    // Texture cells are 64 wide and five to a row, so 23 tiles take 5 rows and the last has three
    // filled cells. Column 4 there would be index 24, past the end, and selects nothing.
    const Ref<VLDTexturePickView> textures = platform::make<VLDTexturePickView>(
        Point{100, 700}, std::nullopt, controller, VLDPickMenuView::toolbarColorListName(), patternList(23),
        Specifier{"T000"}, nullptr);
    EXPECT_EQ(textures->patternRows(), 5u);
    EXPECT_EQ(textures->viewWithShadowSize().width, 360);
    EXPECT_EQ(textures->viewWithShadowSize().height, 289);
    const Rect cells = textures->patternRect();
    clickView(*textures, {cells.origin.x + 4 * 64 + 5, cells.origin.y + 5});
    EXPECT_FALSE(textures->currentPatternSpecifier());
}

TEST_F(PickerTest, TheGridBeatsTheOtherButtonWhereTheyOverlap) {
    saveGreyList("Twenty", 20);
    useColorList("Twenty");
    const Ref<VLDPatternPickToolbarMenuItem> item =
        picker<VLDPatternPickToolbarMenuItem>("PatternForToolbarItemIdentifier");
    const Ref<VLDPatternPickView> view = panelOf<VLDPatternPickView>(*item->patternButton());
    const Rect other = view->pickPaletteButtonRect();
    EXPECT_EQ(other.origin.x, 260);
    EXPECT_EQ(other.origin.y, 200);
    const Point inBoth{other.origin.x + 3, other.origin.y + 3};
    // The overlap is checked before the press. If the layout moved apart, the test would stop here
    // instead of passing without showing which of the two areas gets the press.
    ASSERT_TRUE(pointInRect(inBoth, view->patternRect()));
    clickView(*view, inBoth);
    EXPECT_TRUE(view->currentPatternSpecifier());
}

TEST_F(PickerTest, AMenuFormPatternIsAlwaysRecoloured) {
    const Ref<VLDPatternPickToolbarMenuItem> item =
        picker<VLDPatternPickToolbarMenuItem>("PatternForToolbarItemIdentifier");
    VLDPatternPickToolbarView& button = *item->patternButton();
    item->menuNeedsUpdate();
    platform::Menu& menu = *item->menuFormMenu();
    EXPECT_EQ(menu.itemAtIndex(0)->title(), "Black Color");
    // Takes the fourth pattern from the third menu item's submenu. Unlike a plain panel pick, the
    // menu form always adds two colour keys, so the specifier has three elements even though no
    // colour was chosen.
    menu.itemAtIndex(2)->submenu()->itemAtIndex(3)->performAction();
    const std::vector<std::string> keys = toolbarKeys();
    EXPECT_EQ(button.selectedSpecifier(), (Specifier{button.pickList()->allKeys()[3], keys[1], keys[0]}));
    EXPECT_EQ(menu.itemAtIndex(2)->submenu()->itemAtIndex(3)->state(), platform::ControlState::on);
    // The tag carries the colour's index on top of a marker that selects the white slot. Only the
    // third element of the specifier is expected to become key 5.
    item->trapPatternColorAction(VLDPatternPickToolbarMenuItem::kWhiteColorTagMarker + 5);
    EXPECT_EQ(button.selectedSpecifier()[2], keys[5]);
}

TEST_F(PickerTest, AMissingStoredListNameFallsBackToTheDefaultAndIsStored) {
    useColorList("Gone");
    // The lookup has a side effect: it writes the default name over the unknown one, so the stored
    // value has to be read after the call.
    EXPECT_EQ(VLDPickMenuView::toolbarColorListName(), "Velonmar");
    EXPECT_EQ(app.appStateObjectForKey(kListKey).stringValue(), "Velonmar");
}

TEST_F(PickerTest, TexturesRememberOnlyOneKeyAndNothingAppliesTheDefaultPattern) {
    const Specifier patternStyle{VLDTexturePickToolbarView::defaultTextureSpecifier()[0], "HSB_000000",
                                 "HSB_0000FF"};
    // Three keys are a valid pattern specifier but not a texture one, which is a single key. The
    // item therefore starts on the default texture and drops the colours.
    VLDToolbarButtonPairs::recordAppPair("TextureForToolbarItemIdentifier_0", patternStyle);
    const Ref<VLDTexturePickToolbarMenuItem> item =
        picker<VLDTexturePickToolbarMenuItem>("TextureForToolbarItemIdentifier");
    VLDPatternPickToolbarView& button = *item->patternButton();
    EXPECT_EQ(button.selectedSpecifier(), VLDTexturePickToolbarView::defaultTextureSpecifier());
    // A menu-form choice is checked the next time the menu opens.
    item->menuFormMenu()->itemAtIndex(2)->performAction();
    item->menuNeedsUpdate();
    EXPECT_EQ(item->menuFormMenu()->itemAtIndex(2)->state(), platform::ControlState::on);
    EXPECT_EQ(item->menuFormMenu()->itemAtIndex(0)->state(), platform::ControlState::off);
    // A nothing pick from the panel.
    const Ref<VLDTexturePickView> view = panelOf<VLDTexturePickView>(button);
    const Rect box = view->nothingPickRect();
    // The nothing pick reaches the button and turns the rectangle's pattern fill off, while the
    // rectangle still has a pattern object. A marked texture is not accepted as a remembered
    // specifier, so the next item built starts on the default again.
    clickView(*view, {box.origin.x + 5, box.origin.y + 5});
    button.pickViewClosed(*view);
    EXPECT_TRUE(VLDPatternPickToolbarView::nothingPick(button.selectedSpecifier()));
    EXPECT_FALSE(rectangle->graphicPattern()->patternFill());
    const Ref<VLDTexturePickToolbarMenuItem> next =
        picker<VLDTexturePickToolbarMenuItem>("TextureForToolbarItemIdentifier");
    EXPECT_EQ(next->patternButton()->selectedSpecifier(),
              VLDTexturePickToolbarView::defaultTextureSpecifier());
}

TEST_F(PickerTest, RememberedSpecifiersAreVerified) {
    const std::string gradient = VLDGradientPickToolbarView::defaultGradientSpecifier()[0];
    const std::string pattern = VLDPatternPickToolbarView::defaultPatternSpecifier()[0];
    const std::string texture = VLDTexturePickToolbarView::defaultTextureSpecifier()[0];
    struct Case {
        Specifier specifier;
        bool gradientOk, patternOk, textureOk;
    };
    // Each specifier goes to all three verifiers, which also shows that one picker's key is
    // refused by the others. Gradients and patterns accept a name, optionally followed by two
    // colour keys from the list, optionally followed by the marker, so lengths 1 to 4 can be
    // valid. Two elements pass only if the second is the marker, and four only if the last is.
    // Textures accept the name alone.
    const Case cases[] = {
        {{}, false, false, false},
        {{gradient}, true, false, false},
        {{gradient, "__nothing__"}, true, false, false},
        {{gradient, "HSB_000000", "HSB_0000FF"}, true, false, false},
        {{gradient, "HSB_000000", "HSB_0000FF", "__nothing__"}, true, false, false},
        {{gradient, "HSB_000000", "NOPE"}, false, false, false},
        {{gradient, "HSB_000000", "HSB_0000FF", "extra"}, false, false, false},
        {{"<plist>not a gradient", "__nothing__"}, false, false, false},
        {{pattern}, false, true, false},
        {{pattern, "__nothing__"}, false, true, false},
        {{pattern, "HSB_000000", "HSB_0000FF"}, false, true, false},
        {{pattern, "HSB_000000"}, false, false, false},
        {{pattern, "NOPE", "HSB_0000FF", "__nothing__"}, false, false, false},
        {{"NoSuchPattern"}, false, false, false},
        {{texture}, false, false, true},
        {{texture, "__nothing__"}, false, false, false},
    };
    for (const Case& c : cases) {
        // Names the failing row by its last element, since the specifiers in the table mostly
        // differ at the end.
        const std::string shown = c.specifier.empty() ? "(empty)" : c.specifier.back();
        EXPECT_EQ(VLDGradientPickToolbarView::verifyGradientSpecifier(c.specifier).has_value(), c.gradientOk)
            << shown;
        EXPECT_EQ(VLDPatternPickToolbarView::verifyPatternSpecifier(c.specifier).has_value(), c.patternOk)
            << shown;
        EXPECT_EQ(VLDTexturePickToolbarView::verifyTextureSpecifier(c.specifier).has_value(), c.textureOk)
            << shown;
    }
    EXPECT_FALSE(VLDColorPickToolbarView::verifyColorSpecifier(Specifier{"A", "B"}));
    // One unknown colour key rejects the whole remembered specifier, so the item falls back to the
    // default gradient without either colour.
    VLDToolbarButtonPairs::recordAppPair("GradientToolbarItemIdentifier_0", {gradient, "HSB_000000", "GONE"});
    EXPECT_EQ(picker<VLDGradientPickToolbarMenuItem>("GradientToolbarItemIdentifier")
                  ->gradientButton()
                  ->selectedSpecifier(),
              Specifier{gradient});
}

TEST(PickerKeys, TheNothingMarkerComesOffOnlyWhenItIsThere) {
    EXPECT_EQ(appendNothingMarker("HSB_0000D0"), "HSB_0000D0__nothing__");
    EXPECT_FALSE(appendNothingMarker(""));
    // Both helpers return an optional. Removal fails when there is no marker, and also for the
    // marker on its own, because no key would be left in front of it.
    EXPECT_EQ(removeNothingMarker("HSB_0000D0__nothing__"), "HSB_0000D0");
    EXPECT_FALSE(removeNothingMarker("HSB_0000D0"));
    EXPECT_FALSE(removeNothingMarker("__nothing__"));
}

} // namespace
