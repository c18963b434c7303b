// The path view's menus: stroke, line weight, arrows, convert, smoothing and snap, shown from the focus
// graphic and acting through the shared panels and the main menu, each change one undo step.

#include "PaletteWindowFake.h"
#include "PanelFrameworkFixtures.h"
#include "panels/AttributeBarFixture.h"
#include "panels/MainWindowDocumentFake.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDArrowShape.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "canvas/ConvertMenuCommands.h"
#include "canvas/commands/ConvertCommands.h"
#include "canvas/commands/MenuValidation.h"
#include "canvas/grids/VLDGrid.h"
#include "canvas/grids/VLDGridPair.h"
#include "foundation/VLDFineScale.h"
#include "foundation/VLDUnits.h"
#include "model/VLDInteractive.h"
#include "panels/VLDAttributeMenuImages.h"
#include "panels/VLDDashFunctions.h"
#include "panels/VLDDashesPanel.h"
#include "panels/VLDPanel.h"
#include "panels/VLDStylePanel.h"
#include "preferences/VLDMenuTags.h"
#include "shapes/VLDBezier.h"
#include "tools/VLDToolPalettes.h"

#include "platform/BitmapImageRep.h"
#include "platform/Image.h"
#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

using namespace attribute_bar_test;
using platform::Menu;
using platform::MenuItem;

namespace {

// A path that converts to nothing but a bezier path.
class OnlyBezierPath : public VLDPath {
public:
    bool acceptsConvertToClass(std::string_view className) const override { return className == "VLDBezier"; }
    // Conversion to a closed path is a separate question from the class names, so it has to be
    // refused as well for the convert menu to end up with Bezier as its one choice.
    bool acceptsConvertToClosed() const override { return false; }
};

// Separators become "-", so comparing the whole list also fixes where the groups begin and end.
std::vector<std::string> titles(const Menu& menu) {
    std::vector<std::string> found;
    for (const Ref<MenuItem>& item : menu.items())
        found.push_back(item->isSeparatorItem() ? "-" : item->title());
    return found;
}

// The scale belongs to the shared style panel and outlives a test, which is why both SetUp and
// TearDown put it back to points.
void setStyleUnits(const Ref<VLDUnits>& units) {
    VLDStylePanel::sharedPanelController().fineScale()->changeUnitsFineScale(units);
}

// The lengths alternate between dash and gap, starting with a dash. Without a name the pattern
// stays unnamed. The result is a fixed copy made from the mutable pattern.
Ref<const VLDDashPattern> dashes(std::vector<double> lengths, double phase = 0, const char* name = nullptr) {
    const Ref<VLDMutableDashPattern> made = platform::make<VLDMutableDashPattern>();
    made->setDash(true);
    made->setPatternDash(std::move(lengths));
    made->setPhaseDash(phase);
    if (name)
        made->setNameDash(std::string(name));
    return VLDDashPattern::withDashPattern(*made);
}

// Besides its own document, each test here touches state that outlives it: the list of named
// dashes, the main menu and the style panel's units. SetUp brings these to a known state or saves
// them, and TearDown puts them back.
class PathViewTest : public AttributeBarTest {
    MainWindowDocumentFake frontDocument{document};

protected:
    void SetUp() override {
        AttributeBarTest::SetUp();
        // The panels act on the main window's drawing; the convert items are the main menu's.
        installMainWindowDocumentHooks(&frontDocument);
        // Set before the bar is shown, so the convert items exist by the time the path view can
        // ask for them.
        Menu::setMainMenu(mainMenu());
        setStyleUnits(VLDUnits::points());
        // A copy taken before any test replaces the list. TearDown needs it, because
        // setNamedDashes empties the live list before it adds the new patterns.
        savedNames = namedDashPatterns();
        showBar(true);
    }
    void TearDown() override {
        setNamedDashes(savedNames);
        setStyleUnits(VLDUnits::points());
        // The convert items hold a pointer to this fixture, so the main menu must let go of them
        // before the fixture is gone.
        Menu::setMainMenu(nullptr);
        installMainWindowDocumentHooks(nullptr);
        AttributeBarTest::TearDown();
    }

    // The Tools menu's Convert submenu, each item converting the drawing view's selection.
    Ref<Menu> mainMenu() {
        const Ref<Menu> convert = platform::make<Menu>("Convert");
        for (const ConvertMenuCommand& command : kConvertMenuCommands) {
            // The class name is captured for each item, while the view is asked for only when the
            // item runs. The command therefore works on the selection of that moment.
            const Ref<MenuItem> item = platform::make<MenuItem>(
                std::string(command.title), [this, name = command.className](MenuItem&) {
                    ConvertCommands(view()).convertToClassCommand(name);
                });
            item->setTag(command.tag);
            // Validation gets the item that is being asked about and checks it against the view as
            // it is then, so one validator serves every entry.
            item->setValidator(
                [this](const MenuItem& asked) { return MenuValidation::validateMenuItem(view(), asked); });
            convert->addItem(item);
        }
        const Ref<MenuItem> convertItem = platform::make<MenuItem>("Convert");
        convertItem->setTag(kConvertSubmenuTag);
        convertItem->setSubmenu(convert);
        const Ref<Menu> tools = platform::make<Menu>("Tools");
        tools->addItem(convertItem);
        const Ref<MenuItem> toolsItem = platform::make<MenuItem>("Tools");
        toolsItem->setTag(600000);
        toolsItem->setSubmenu(tools);
        const Ref<Menu> bar = platform::make<Menu>("Main");
        bar->addItem(toolsItem);
        return bar;
    }

    // Removes from the end until the list is empty, then appends in order, so a pattern's index is
    // its place in the argument. The stroke menu's tags depend on that index. No notification is
    // posted here: a test that needs the menu to follow builds it again or posts one itself.
    static void setNamedDashes(const std::vector<Ref<const VLDDashPattern>>& patterns) {
        while (!namedDashPatterns().empty())
            removeNamedDashPattern(namedDashPatterns().size() - 1);
        for (const Ref<const VLDDashPattern>& pattern : patterns)
            appendNamedDashPattern(pattern);
    }

    VLDBezierAttributeView& pathView() const { return bar()->bezierAttributeView(); }

    // Three points make an open path of two segments. The check confirms that selecting a path
    // brings up the path view, on which the tests' later reads depend.
    Ref<VLDPath> selectedPath() {
        const Ref<VLDPath> path = polyline({{10, 10}, {80, 20}, {90, 70}});
        select({path});
        EXPECT_EQ(bar()->attributeView(), &pathView());
        return path;
    }

    // Copies the graphic's present style and changes two values, so the rest of the style stays as
    // it was. The width is in points, whatever units the style panel shows.
    static void giveStyle(VLDGraphic& graphic, bool drawsLine, double width) {
        const Ref<VLDMutableGraphicStyle> style =
            VLDMutableGraphicStyle::withGraphicStyle(*graphic.graphicStyle());
        style->setDrawsLine(drawsLine);
        style->setLineWidth(width);
        graphic.setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    }

    std::vector<Ref<const VLDDashPattern>> savedNames;
};

TEST_F(PathViewTest, TheStrokeMenuListsTheNamedDashesByTag) {
    setNamedDashes({});
    pathView().buildStrokeActionMenu();
    const Menu& menu = pathView().strokAVButton()->menu();
    // With no named dashes their group is empty, so its two separators stand side by side. The
    // fixed entries have the tags 997 to 999, just below the 1000 where the named ones begin.
    EXPECT_EQ(titles(menu), (std::vector<std::string>{"None", "Solid", "Dash", "-", "-", "Show More..."}));
    EXPECT_EQ(menu.itemAtIndex(0)->tag(), 997);
    EXPECT_EQ(menu.itemAtIndex(1)->tag(), 998);
    EXPECT_EQ(menu.itemAtIndex(2)->tag(), 999);
    EXPECT_EQ(pathView().longestDashLength(), 0);

    // The dashes panel's list changes: the menu follows, each named pattern under 1000 + its index.
    setNamedDashes(
        {dashes({4, 2}, 0, "Short"), dashes({12, 3, 2, 3}, 0, "Dash Dot"), dashes({8, 8}, 0, "Even")});
    // Posted with the shared dashes panel as sender. The menu reference taken earlier is read
    // again afterwards, so the items must be replaced inside the same Menu object.
    platform::NotificationCenter::defaultCenter().postNotificationName(
        VLDBezierAttributeView::kNamedDashesChangedNotification, &VLDDashesPanel::sharedPanelController());
    EXPECT_EQ(titles(menu), (std::vector<std::string>{"None", "Solid", "Dash", "-", "Short", "Dash Dot",
                                                      "Even", "-", "Show More..."}));
    EXPECT_EQ(menu.itemAtIndex(5)->tag(), 1001);
    // A pattern's length is the sum of its parts: 4 + 2 is 6, 12 + 3 + 2 + 3 is 20 and 8 + 8 is
    // 16, so the longest is 20.
    EXPECT_EQ(pathView().longestDashLength(), 20);

    // An item whose title was translated still applies its stored pattern.
    const Ref<VLDPath> path = selectedPath();
    // Tag 1002 is 1000 plus index 2, the third named pattern.
    MenuItem& even = *menu.itemWithTag(1002);
    even.setTitle("Gleichmäßig");
    step([&] { even.performAction(); });
    ASSERT_TRUE(path->dashPattern()->dash());
    EXPECT_EQ(path->dashPattern()->patternDash(), (std::vector<double>{8, 8}));
}

TEST_F(PathViewTest, TheStrokeMenuShowsTheFocusGraphicsStroke) {
    setNamedDashes(
        {dashes({4, 2}, 0, "Short"), dashes({12, 3, 2, 3}, 0, "Dash Dot"), dashes({8, 8}, 0, "Even")});
    pathView().buildStrokeActionMenu();
    struct Case {
        const char* what;
        bool drawsLine;
        std::optional<Ref<const VLDDashPattern>> pattern;
        std::int64_t tag;
    };
    // A pattern needs more than one length to count as dashed, so {5} shows as Solid. Names are
    // matched by lengths alone: {8, 8} at phase 0.5 still finds the third name, 1000 + 2. Lengths
    // that no name has, such as {9, 1}, fall back to the plain Dash entry, 999.
    const Case cases[] = {
        {"no line", false, std::nullopt, 997},
        {"undashed", true, std::nullopt, 998},
        {"a dash of one length", true, dashes({5}), 998},
        {"named dash 2 at another phase", true, dashes({8, 8}, 0.5), 1002},
        {"a pattern no name has", true, dashes({9, 1}), 999},
    };
    const Ref<VLDPath> path = selectedPath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        giveStyle(*path, c.drawsLine, 1);
        // A case without a pattern gets a fresh one that does not dash, so nothing is carried over
        // from the case before.
        path->setDashPattern(c.pattern ? *c.pattern
                                       : Ref<const VLDDashPattern>(platform::make<VLDMutableDashPattern>()));
        pathView().syncAttributesView();
        // Fatal, because the next line reads the tag through this pointer.
        ASSERT_NE(pathView().strokAVButton()->popUp().selectedItem(), nullptr);
        EXPECT_EQ(pathView().strokAVButton()->popUp().selectedItem()->tag(), c.tag);
    }
}

TEST_F(PathViewTest, TheLineWeightMenuReadsAndWritesWidthsInTheStylePanelsUnits) {
    const Ref<VLDPath> path = selectedPath();
    // Widths are stored in points, so the millimetre cases are converted first: 0.5 mm is about
    // 1.417 points.
    const auto mm = [](double value) { return value / 25.4 * 72; };
    // "selected" is the title the pop-up shows, and "other" is the title of the item tagged 1145.
    // That item reads Other while the width is in the list; if it is not, the item takes the width
    // as its title and is the one selected.
    struct Case {
        Ref<VLDUnits> units;
        double points;
        const char* selected;
        const char* other;
        const char* firstTitle;
    };
    // In millimetres 0.5 is a listed width and 0.6 is not, so 0.6 appears as "0.60" on the Other
    // item. In inches, 72 / 64 points is 1.125 points or 0.015625 inches, shown with three
    // decimals as "0.016".
    const Case cases[] = {
        {VLDUnits::mm(), mm(0.5), "0.50", "Other", "0.10"},
        {VLDUnits::mm(), mm(0.6), "0.60", "0.60", "0.10"},
        {VLDUnits::inches(), 72.0 / 64, "0.016", "0.016", ".005"},
        {VLDUnits::points(), 1.0, "1.0", "Other", "0.25"},
        // Other units show the points list, read in those units: no match, the width in points.
        {VLDUnits::unitsFromIndex(3), 1.0, "1.00", "1.00", "0.25"},
    };
    VLDPopupSegButton& weights = *pathView().lineWeightAVButton();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        setStyleUnits(c.units);
        giveStyle(*path, true, c.points);
        pathView().syncAttributesView();
        EXPECT_EQ(pathView().menuBuiltWithUnits(), c.units->units());
        EXPECT_EQ(weights.menu().itemAtIndex(0)->title(), c.firstTitle);
        EXPECT_EQ(weights.popUp().titleOfSelectedItem(), c.selected);
        EXPECT_EQ(weights.menu().itemWithTag(1145)->title(), c.other);
        EXPECT_EQ(weights.popUp().selectedItem()->state(), platform::ControlState::on);
    }
    // The same units again: the menu is not built anew.
    const MenuItem* first = weights.menu().itemAtIndex(0);
    pathView().syncAttributesView();
    EXPECT_EQ(weights.menu().itemAtIndex(0), first);

    // Points from the menu, then a width: each one undo step.
    setStyleUnits(VLDUnits::mm());
    giveStyle(*path, true, 3);
    pathView().syncAttributesView();
    step([&] { chooseItem(weights, "Points"); });
    // 12 is the number of the points unit, the same one the titles test below passes to
    // unitsFromIndex.
    EXPECT_EQ(VLDStylePanel::sharedPanelController().fineScale()->unitsFineScale()->units(), 12);
    // The menu changes to the points list at this sync, and the next choice needs it: the width is
    // "1.0" there, while the millimetre list writes two decimals.
    pathView().syncAttributesView();
    EXPECT_EQ(weights.menu().itemWithTag(1146)->state(), platform::ControlState::on);
    step([&] { chooseItem(weights, "1.0"); });
    EXPECT_DOUBLE_EQ(path->graphicStyle()->lineWidth(), 1.0);
    // Choosing the width was the last step, so a single undo brings back 3 points.
    ASSERT_TRUE(document->undoManager()->undo());
    EXPECT_DOUBLE_EQ(path->graphicStyle()->lineWidth(), 3.0);
}

TEST_F(PathViewTest, TheUnitsFromTheBarReachAStylePanelThatShows) {
    const Ref<VLDPath> path = selectedPath();
    // 72 points is exactly one inch or 25.4 mm, so the number expected in each unit is easy to
    // check.
    giveStyle(*path, true, 72);
    VLDStylePanel& panel = VLDStylePanel::sharedPanelController();
    VLDToolPalettes palettes;
    // Supplies the window that the style panel opens in, which the check of windowShows needs.
    PaletteWindowFake::on(palettes).maker = [](VLDWindowController&) -> std::unique_ptr<VLDPaletteWindow> {
        return std::make_unique<FrameworkWindow>(platform::makeRect(0, 0, 300, 300));
    };
    panel.showWindow(nullptr);
    ASSERT_TRUE(panel.windowShows());
    panel.syncPanel();
    EXPECT_DOUBLE_EQ(panel.panelState().lineWidth, 72);
    VLDPopupSegButton& weights = *pathView().lineWeightAVButton();
    pathView().syncAttributesView();
    // The "more" item closes the panel that shows.
    EXPECT_EQ(weights.menu().itemWithTag(1149)->title(), "Close");

    chooseItem(weights, "mm");
    // The panel is updated by a deferred sync, so the test runs it now. Read before this, the
    // panel could still hold 72, the number in points.
    flushDeferredPanelSync();
    EXPECT_DOUBLE_EQ(panel.panelState().lineWidth, 25.4);
    // Every change of units shows the panel's numbers in the new units, never a number under units it
    // is not in.
    chooseItem(weights, "Inches");
    flushDeferredPanelSync();
    EXPECT_DOUBLE_EQ(panel.panelState().lineWidth, 1);
    EXPECT_EQ(weights.menu().itemWithTag(1147)->state(), platform::ControlState::on);
    chooseItem(weights, "Close");
    EXPECT_FALSE(panel.windowShows());
}

TEST_F(PathViewTest, TheLineWeightTitlesFollowTheUnits) {
    const Ref<VLDFineScale> scale = platform::make<VLDFineScale>();
    struct Case {
        int units;
        std::size_t count;
        const char* first;
        const char* last;
    };
    // Index 1 gives the inch list, 8 the millimetre list and 12 the points list. Index 3 has no
    // list of its own and gets the points list, with the same count and the same ends.
    for (const Case& c : {Case{1, 11, ".005", ".200"}, Case{8, 12, "0.10", "5.00"},
                          Case{12, 11, "0.25", "10.0"}, Case{3, 11, "0.25", "10.0"}}) {
        SCOPED_TRACE(c.units);
        scale->changeUnitsFineScale(VLDUnits::unitsFromIndex(c.units));
        const std::vector<std::string>& list = lineWeightTitlesForFineScale(scale.get());
        ASSERT_EQ(list.size(), c.count);
        EXPECT_EQ(list.front(), c.first);
        EXPECT_EQ(list.back(), c.last);
    }
    // Without a scale the points list is the default.
    EXPECT_EQ(lineWeightTitlesForFineScale(nullptr).front(), "0.25");
}

TEST_F(PathViewTest, AnArrowWithACustomShapeShowsOtherAndTheMenuServesOtherPopUps) {
    const Ref<VLDPath> path = selectedPath();
    const Ref<VLDMutableArrow> arrow = VLDMutableArrow::withArrow(*path->arrow());
    arrow->setArrowAtFrontEnd(true);
    arrow->setArrowForm(VLDArrow::arrowFormFromString(VLDArrow::arrowFormNameStringsShort().at(1), true));
    path->setArrow(VLDArrow::withArrow(*arrow));
    pathView().syncAttributesView();
    VLDPopupSegButton& arrows = *pathView().arrowAVButton();
    // An arrow at the front end alone selects tag 899. The chosen form is checked separately from
    // it, so the menu has one selected item for the ends and a check for the form.
    EXPECT_EQ(arrows.popUp().selectedItem()->tag(), 899);
    EXPECT_EQ(checkedTitles(arrows), VLDArrow::arrowFormNameStringsShort().at(1));

    const Ref<VLDMutableArrowShape> shape = platform::make<VLDMutableArrowShape>();
    shape->setOnArrowShape(true);
    // The mutable arrow keeps its form, so the check moves from the form to Other only because the
    // shape is switched on.
    arrow->setStartArrowShape(shape);
    path->setArrow(VLDArrow::withArrow(*arrow));
    pathView().syncAttributesView();
    EXPECT_EQ(checkedTitles(arrows), "Other");
    EXPECT_EQ(arrows.menu().itemWithTag(901)->state(), platform::ControlState::on);

    // Built into another view's pop-up, the items still act on this view's focus graphic.
    const Ref<VLDPopupSegButton> lent = platform::make<VLDPopupSegButton>(platform::makeRect(0, 0, 60, 20));
    // The view fills a button that it does not own, as a dimension's arrow button needs.
    pathView().buildArrowActionMenuWithPopupButton(*lent);
    EXPECT_EQ(lent->menu().itemAtIndex(0)->tag(), 897);
    step([&] { chooseItem(*lent, "Both"); });
    EXPECT_TRUE(path->arrow()->arrowAtFrontEnd());
    // The front end was on already, so it is the back end that proves the item acted on the path.
    EXPECT_TRUE(path->arrow()->arrowAtBackEnd());
}

TEST_F(PathViewTest, TheConvertMenuOffersWhatTheGraphicTakesAndConvertsWithUndo) {
    // Built at each opening from what the focus graphic takes; a path is one already.
    const Ref<VLDPath> path = selectedPath();
    VLDPopupSegButton& convert = *pathView().convertAVButton();
    // The list is built at this call and not when the selection changes, so the test must make it
    // before it reads or chooses an item.
    convert.menuWillPopUp();
    const std::vector<std::string> offered = titles(convert.menu());
    EXPECT_EQ(std::count(offered.begin(), offered.end(), "Path"), 0);
    EXPECT_EQ(std::count(offered.begin(), offered.end(), "Bezier"), 1);
    step([&] { chooseItem(convert, "Bezier"); });
    // Fatal, because front() on an empty list is undefined. One graphic also means the result took
    // the path's place instead of joining it.
    ASSERT_EQ(document->layerGraphics().graphicsForActiveLayer().size(), 1u);
    const auto& converted = *document->layerGraphics().graphicsForActiveLayer().front();
    // Compares the exact dynamic type, so a class derived from VLDBezier would not pass.
    EXPECT_EQ(typeid(converted), typeid(VLDBezier));
    // The pop-up goes back to its first item, the Convert title, so a finished command does not
    // stay behind as the current choice.
    EXPECT_EQ(convert.popUp().indexOfSelectedItem(), 0u);
    ASSERT_TRUE(document->undoManager()->undo());
    // Undo must bring back the same object, not an equal copy, because the pointers are compared.
    EXPECT_EQ(document->layerGraphics().graphicsForActiveLayer().front().get(), path.get());

    const Ref<OnlyBezierPath> narrow = platform::make<OnlyBezierPath>();
    // Borrows the outline of an ordinary path. The bounds are invalidated after it is set, since
    // they depend on it.
    narrow->setBezPath(polyline({{0, 0}, {30, 5}, {40, 30}})->bezPath());
    narrow->invalidateBounds();
    select({narrow});
    convert.menuWillPopUp();
    // The first item is the button's title and not a command, which is why it is disabled.
    EXPECT_EQ(titles(convert.menu()), (std::vector<std::string>{"Convert", "Bezier"}));
    EXPECT_FALSE(convert.menu().itemAtIndex(0)->isEnabled());
}

TEST_F(PathViewTest, DashFromTheStrokeMenuDashesThePathAsOneUndoStep) {
    const Ref<VLDPath> path = selectedPath();
    // A path may have no pattern at all or one that does not dash. Both count as undashed, so the
    // pointer is tested before it is read.
    ASSERT_FALSE(path->dashPattern() && path->dashPattern()->dash());
    step([&] { chooseItem(*pathView().strokAVButton(), "Dash"); });
    ASSERT_TRUE(path->dashPattern());
    EXPECT_TRUE(path->dashPattern()->dash());
    EXPECT_EQ(pathView().strokAVButton()->popUp().titleOfSelectedItem(), "Dash");
    ASSERT_TRUE(document->undoManager()->undo());
    EXPECT_FALSE(path->dashPattern() && path->dashPattern()->dash());
}

TEST_F(PathViewTest, SmoothingIsOfferedForPathsThatTakeItAndRunsItsThreeCommands) {
    const Ref<VLDPath> path = selectedPath();
    VLDAttributedSegControl& smooth = *pathView().smoothAVSegControl();
    // Compared with the path's own answer instead of a fixed value, so the segment has to follow
    // acceptsSmoothPath.
    EXPECT_EQ(smooth.isEnabledForSegment(0), path->acceptsSmoothPath());
    const std::size_t before = path->bezPath()->elementCount();
    step([&] { smooth.performClickOnSegment(2); });
    // Read from the layer instead of from "path", because the command may put another graphic in
    // its place.
    const Ref<VLDGraphic> smoothed = document->layerGraphics().graphicsForActiveLayer().front();
    EXPECT_EQ(document->undoManager()->undoActionName(), "Smooth Graphic");
    EXPECT_NE(smoothed->bezPath()->elementCount(), before);
    ASSERT_TRUE(document->undoManager()->undo());

    // Text takes no smoothing; without a focus graphic nothing is offered.
    select({});
    pathView().syncAttributesView();
    EXPECT_FALSE(smooth.isEnabledForSegment(0));
}

TEST_F(PathViewTest, WithoutAFocusGraphicTheControlsRest) {
    select({});
    VLDBezierAttributeView& v = pathView();
    v.syncAttributesView();
    // The first of the six interaction segments is the resting choice, and the lock shows as off.
    EXPECT_EQ(shownOn(*v.interactionAVSegControl()), "100000");
    EXPECT_EQ(shownOn(*v.lockAVButton()), "0");
    for (std::size_t segment = 0; segment < 4; ++segment)
        EXPECT_FALSE(v.sendAVSegControl()->isEnabledForSegment(segment));
    for (std::size_t segment = 0; segment < 3; ++segment)
        EXPECT_FALSE(v.smoothAVSegControl()->isEnabledForSegment(segment));
    // The lock only ends the action.
    v.lockAVButton()->performClickOnSegment(0);
    // Clicking the lock with nothing selected must not leave an undo step behind.
    EXPECT_FALSE(document->undoManager()->canUndo());
}

TEST_F(PathViewTest, AGroupOfOneShowsItsMembersStrokeAndItsOwnInteraction) {
    const Ref<VLDPath> inner = polyline({{10, 10}, {80, 20}, {90, 70}});
    // The member draws no line but has a width of 4, values that set it apart from a wrapper that
    // still has its default style.
    giveStyle(*inner, false, 4);
    const Ref<VLDUniformScaleInteractive> wrapper = platform::make<VLDUniformScaleInteractive>();
    wrapper->setGroupArray({inner});
    wrapper->invalidateBounds();
    select({wrapper});
    ASSERT_EQ(bar()->attributeView(), &pathView());
    // No sync is called here, so selecting must be enough to fill the controls. Tag 997 and "4.0"
    // come from the member, the width in the points that SetUp chose, while the third interaction
    // segment comes from the wrapper.
    EXPECT_EQ(pathView().strokAVButton()->popUp().selectedItem()->tag(), 997);
    EXPECT_EQ(pathView().lineWeightAVButton()->popUp().titleOfSelectedItem(), "4.0");
    EXPECT_EQ(shownOn(*pathView().interactionAVSegControl()), "001000");
}

TEST_F(PathViewTest, TheSnapPositionsAreInItalicsWhileNoGridSnaps) {
    const Ref<VLDGridPair> grids = platform::make<VLDGridPair>();
    document->setGridPair(grids);
    selectedPath();
    // An attributed title is the mark of italics here, since an upright item has none. The menu is
    // read at each call, so a rebuilt one is seen too.
    const auto italic = [&] {
        const MenuItem& position = *pathView().snapBezAVPopup()->menu().itemAtIndex(2);
        return static_cast<bool>(position.attributedTitle());
    };
    // Both grids have to be off, as one that snaps is enough to make the positions upright again.
    grids->majorGrid()->setSnapsToGrid(false);
    grids->minorGrid()->setSnapsToGrid(false);
    pathView().snapBezAVPopup()->menuWillPopUp();
    EXPECT_TRUE(italic());
    EXPECT_TRUE(pathView().snapMenuIsInItalic());
    // The first item is the button's title, which stays upright while the positions below it are
    // in italics.
    EXPECT_FALSE(pathView().snapBezAVPopup()->menu().itemAtIndex(0)->attributedTitle());
    grids->minorGrid()->setSnapsToGrid(true);
    // Turning a grid on does not touch the menu by itself. The titles change at the next opening,
    // so they are still in italics here.
    EXPECT_TRUE(italic());
    pathView().snapBezAVPopup()->menuWillPopUp();
    EXPECT_FALSE(italic());
}

// The alpha of the picture's pixel at x on its middle row.
unsigned alphaAt(const platform::Image& image, int x) {
    // The check records the failure, and the return after it keeps the function from reading a
    // picture that has no bitmap. A fatal assertion is not possible in a function that returns a
    // value.
    EXPECT_FALSE(image.representations().empty());
    if (image.representations().empty())
        return 0;
    const platform::BitmapImageRep& bitmap = *image.representations().front();
    // Room for four samples to a pixel, of which the fourth, at index 3, is read as alpha.
    unsigned samples[4] = {};
    bitmap.getPixel(x, bitmap.pixelsHigh() / 2, samples);
    return samples[3];
}

TEST(AttributeMenuImages, DashPicturesScaleTheLongestPatternToTheirWidth) {
    // A longest length of 0.01 is already too small to scale by and gives no picture, just like 0.
    EXPECT_EQ(dashPatternMenuImage(*dashes({4, 4}), 0.01), nullptr);
    EXPECT_EQ(dashPatternMenuImage(*dashes({4, 4}), 0), nullptr);
    // Lengths 10 and 10 against a longest 20: one dash over the first half, a gap over the second.
    const Ref<platform::Image> half = dashPatternMenuImage(*dashes({10, 10}), 20);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->size().width, 40);
    // The picture is 40 wide for a longest length of 20, so one unit of the pattern takes 2. The
    // dash runs from 0 to 20 and the gap from 20 to 40, and the samples at 10 and 30 lie in the
    // middle of each.
    EXPECT_GT(alphaAt(*half, 10), 0u);
    EXPECT_EQ(alphaAt(*half, 30), 0u);
    // A pattern longer than the picture stops at its edge; one of no length draws nothing and ends.
    EXPECT_GT(alphaAt(*dashPatternMenuImage(*dashes({100, 1}), 20), 39), 0u);
    const Ref<platform::Image> empty = dashPatternMenuImage(*dashes({0, 0}), 20);
    ASSERT_NE(empty, nullptr);
    for (int x = 0; x < 40; x += 5)
        EXPECT_EQ(alphaAt(*empty, x), 0u);
    EXPECT_EQ(menuImageWithArrowPath(nullptr), nullptr);
    EXPECT_EQ(menuImageWithArrowPath(platform::BezierPath::path()), nullptr);
    // An arrowhead of no size is left at its size and drawn at the line's end, without dividing by it.
    const Ref<platform::BezierPath> point = platform::BezierPath::path();
    // A move and a line to the same point give a path that has elements but no extent, unlike the
    // empty path above, so a picture is still made.
    point->moveTo({3, 3});
    point->lineTo({3, 3});
    ASSERT_NE(menuImageWithArrowPath(point), nullptr);
    // The function moves the path it is given: the point started at 3, 3 and its bounds now begin
    // at 15, 5.5. A caller that needs its path unchanged has to pass a copy.
    EXPECT_NEAR(point->bounds().origin.x, 15, 1e-9);
    EXPECT_NEAR(point->bounds().origin.y, 5.5, 1e-9);
}

} // namespace
