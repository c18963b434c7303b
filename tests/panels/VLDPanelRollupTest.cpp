/*
 * Checks how a panel window is cut to a smaller height and brought back, through the rollup icon,
 * its context menu, background clicks, divider slots and a height restored at load. Each test
 * loads a ShadePanel whose window is a ShadeWindow, a plain rectangle in memory, and then compares
 * the resulting height with the top edge, which has to stay where it was. Rows stand in for
 * control sets where presets follow dividers. Settings that take effect at loading, such as the
 * origin and a stored height, have to be given before load().
 */
#include "PaletteWindowFake.h"
#include "panels/VLDPanel.h"
#include "platform/ScreenFakes.h"

#include "panels/VLDRollupView.h"
#include "tools/VLDPaletteWindow.h"
#include "tools/VLDShadeControlSet.h"
#include "tools/VLDToolPalettes.h"

#include "platform/Menu.h"
#include "platform/Screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using platform::makeRect;
using platform::Rect;

// A window without a screen: setFrame() stores the rectangle and frame() returns it, so a test
// reads back exactly what the panel asked for. It reports itself visible from the start, and
// ordering it to the front does nothing.
class ShadeWindow : public VLDPaletteWindow {
public:
    Rect frame() const override { return rect; }
    void setFrame(const Rect& frame, bool) override { rect = frame; }
    bool isVisible() const override { return true; }
    bool isKeyWindow() const override { return false; }
    void orderFront() override {}
    Rect rect = makeRect(100, 300, 200, 400);
};

// Turns the answers that the rollup code asks of a panel into plain fields, so that a test can
// switch to two forms, to the mini form or to an attached panel between two calls. A change of
// form is only counted; the height and the form field stay as they are.
class ShadePanel : public VLDPanel {
public:
    static platform::Ref<ShadePanel> make() { return platform::Ref<ShadePanel>::adopt(new ShadePanel()); }
    bool hasMultipleForms() const override { return twoForms; }
    void changeForm() override { ++formChanges; }
    std::int32_t panelForm() const override { return form; }
    bool hijacked() const override { return attached; }
    bool twoForms = false;
    bool attached = false;
    std::int32_t form = kPanelFormFull;
    int formChanges = 0;
};

// A control set reduced to a slot, a fixed height and an included flag. The title carries the slot
// number, which lets the menu test recognise the row as "Row 0".
class Row : public VLDShadeControlSet {
public:
    Row(std::int64_t slot, double height) : slot(slot), height(height) {}
    std::int64_t panelSlotControlSet() const override { return slot; }
    void setPanelSlotControlSet(std::int64_t value) override { slot = value; }
    bool includeControlSet() const override { return included; }
    void setIncludeControlSet(bool include) override { included = include; }
    std::string menuTitle() const override { return "Row " + std::to_string(slot); }
    std::string labelToolTip() const override { return {}; }
    double heightControlSet() const override { return height; }
    std::int64_t slot;
    double height;
    bool included = true;
};

// A panel window 400 points high whose top edge is at y = 700; the icon's pictures are 14 × 70, so the
// furl preset is 22 + 70 - 53 = 39, roll-up 200 and shorten 365.
class RollupTest : public ::testing::Test {
protected:
    static constexpr double kFull = 400;
    static constexpr double kTop = 700;

    void SetUp() override {
        // The maker has to be in place before load(), since loading the panel is what asks the
        // palettes for a window.
        PaletteWindowFake::on(palettes).maker = [](VLDWindowController&) {
            return std::make_unique<ShadeWindow>();
        };
        installFakeVisibleFrames(std::vector{makeRect(0, 0, 1440, 900)});
    }
    // The visible frames are installed for the whole process, so they are taken out again before
    // other tests run.
    void TearDown() override { platform::installVisibleFramesHooks(nullptr); }

    void load() {
        panel->setPanelOrigin({100, 300});
        // A failed ASSERT leaves only this helper; the calling test would still go on.
        ASSERT_TRUE(panel->loadWindow());
    }
    double height() const { return panel->window()->frame().size.height; }
    double top() const { return platform::maxY(panel->window()->frame()); }
    void click(double y, platform::ModifierFlags flags = 0) {
        // The point is in the icon's own coordinates, with y counted up from its bottom edge; x =
        // 7 is the middle of its 14 points.
        panel->rollupView()->mouseDownInIcon({7, y}, flags);
    }

    VLDToolPalettes palettes;
    platform::Ref<ShadePanel> panel = ShadePanel::make();
};

TEST_F(RollupTest, IconZonesToggleBetweenPresetAndFullHeight) {
    struct Case {
        const char* zone;
        double y;
        bool twoForms;
        double rolled;
        int formChanges;
    };
    // The zones lie above one another: 40 shortens, 50 rolls up, 60 furls and 66 switches the form
    // if there is a second one. In the last case the height stays full, because the click only
    // reaches changeForm().
    const Case cases[] = {
        {"furl", 60, false, 39, 0},
        {"roll up", 50, false, 200, 0},
        {"shorten", 40, false, 365, 0},
        {"form switch without a second form falls to furl", 66, false, 39, 0},
        {"form switch", 66, true, kFull, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        // Height and the count of form changes belong to the panel, so a new one keeps a case from
        // inheriting them.
        panel = ShadePanel::make();
        panel->twoForms = c.twoForms;
        load();
        click(c.y);
        EXPECT_EQ(height(), c.rolled);
        EXPECT_EQ(top(), kTop);
        // The content is shifted by what was cut off, so that its upper part stays in view: furled
        // to 39, the bounds start at 400 - 39 = 361.
        EXPECT_EQ(panel->contentBoundsY(), kFull - c.rolled);
        EXPECT_EQ(panel->formChanges, c.formChanges);
        click(c.y);
        EXPECT_EQ(height(), kFull);
        EXPECT_EQ(top(), kTop);
    }
}

TEST_F(RollupTest, MarginClickCutsOnlyWithCommand) {
    load();
    // A slot is set first so that the plain click has something to clear: it leaves the height
    // alone but still forgets the current divider.
    panel->setCurrentDividerSlot(2);
    click(20);
    EXPECT_EQ(height(), kFull);
    EXPECT_EQ(panel->currentDividerSlot(), VLDPanel::kNotFound);
    // The icon's bottom lies 70 below the content's top (378): the click is 308 + 20 above the bottom.
    click(20, platform::kCommandKeyFlag);
    // The cut runs through the clicked point and the top edge stays, which leaves 400 - 328 = 72
    // points.
    EXPECT_EQ(height(), kFull - 328);
    EXPECT_EQ(top(), kTop);
}

TEST_F(RollupTest, UnfurlRestoresTheFullFrame) {
    load();
    // Unfurling a panel that is already at full height must change nothing.
    panel->unfurl();
    EXPECT_EQ(height(), kFull);
    // Cut to 120 with the top held at 700, the window starts at y = 580; unfurling has to bring
    // back y = 300 as well as the height.
    panel->rollupWithHeight(120);
    panel->unfurl();
    EXPECT_EQ(panel->window()->frame(), makeRect(100, 300, 200, kFull));
    EXPECT_EQ(panel->contentBoundsY(), 0);
    EXPECT_EQ(panel->grabPanelHeight(), 0);
}

TEST_F(RollupTest, StatesAndPicturesFollowTheHeight) {
    load();
    struct Case {
        double height;
        bool furled, rolledUp, shortened, unfurled, partial;
        platform::Ref<platform::Image> (VLDPanel::*picture)() const;
    };
    // The states cover ranges and not just the presets: 120 counts as rolled up below the preset
    // of 200, and 300 as shortened below 365. At 380, between shorten and full height, no state
    // holds, yet the long picture is already shown.
    const Case cases[] = {
        {39, true, false, false, false, true, &VLDPanel::shortRollupImage},
        {120, false, true, false, false, true, &VLDPanel::shortRollupImage},
        {300, false, false, true, false, true, &VLDPanel::medRollupImage},
        {380, false, false, false, false, false, &VLDPanel::longRollupImage},
        {kFull, false, false, false, true, false, &VLDPanel::longRollupImage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        panel->rollupWithHeight(c.height);
        EXPECT_EQ(panel->isFurled(), c.furled);
        EXPECT_EQ(panel->isRolledUp(), c.rolledUp);
        EXPECT_EQ(panel->isShortened(), c.shortened);
        EXPECT_EQ(panel->isUnfurled(), c.unfurled);
        EXPECT_EQ(panel->partiallyRolledup(), c.partial);
        EXPECT_EQ(panel->rollupImage(), ((*panel).*c.picture)());
    }
    // The two-form sets differ from the plain one and from each other.
    const platform::Ref<platform::Image> plain = panel->longRollupImage();
    // The picture is chosen anew at each call, so changing these fields is enough to get another
    // set.
    panel->twoForms = true;
    const platform::Ref<platform::Image> full = panel->longRollupImage();
    panel->form = VLDPanel::kPanelFormMini;
    EXPECT_NE(plain, full);
    EXPECT_NE(panel->longRollupImage(), full);
    EXPECT_NE(panel->longRollupImage(), plain);
}

TEST_F(RollupTest, ControlSetsSetThePresetsAtTheirDividers) {
    load();
    // Created out of slot order; the row in slot 1 is excluded and takes no room.
    VLDWindowController::ControlSets rows = {platform::make<Row>(2, 30), platform::make<Row>(0, 20),
                                             platform::make<Row>(1, 40), platform::make<Row>(3, 10)};
    // The third element of the array is the row in slot 1. It is excluded before the array is
    // handed over, so the first calculation already leaves it out.
    static_cast<Row&>(*rows[2]).included = false;
    panel->setControlSetArray(rows);
    panel->setFurlDividerSlot(1);
    panel->setRollupDividerSlot(2);
    panel->setShortenDividerSlot(3);
    // 25 above the first row, then each included row and its 5-point gap.
    EXPECT_EQ(panel->furlHeight(), 50);
    // A divider's height counts the included rows in the slots before it. Slot 0 gives 25 + 20 + 5
    // = 50, and divider 2 stays at 50 because slot 1 is excluded; slot 2 adds 30 + 5 to reach 85
    // at divider 3.
    EXPECT_EQ(panel->rollupHeight(), 50);
    EXPECT_EQ(panel->shortenHeight(), 85);
    // The full height takes in the last row too: 85 + 10 + 5 = 100.
    EXPECT_EQ(panel->unfurlHeight(), 100);
    // Moving a divider moves its preset at once.
    panel->setFurlDividerSlot(3);
    EXPECT_EQ(panel->furlHeight(), 85);
    panel->rollupView()->rollUpRollupViewAction();
    EXPECT_EQ(height(), 50);
    // The action records the slot of the divider it used, not only the height it reached.
    EXPECT_EQ(panel->currentDividerSlot(), 2u);
}

TEST_F(RollupTest, ContextMenuNamesTheHeightsAndActsOnThem) {
    // Separators become "-", so one comparison covers the titles, their order and their grouping.
    const auto titles = [](const platform::Menu& menu) {
        std::vector<std::string> list;
        for (const auto& item : menu.items())
            list.push_back(item->isSeparatorItem() ? "-" : item->title());
        return list;
    };
    load();
    platform::Ref<platform::Menu> menu = panel->rollupView()->menuForEvent();
    EXPECT_EQ(titles(*menu), (std::vector<std::string>{"Furl", "Roll Up", "Shorten", "Unfurl"}));
    EXPECT_EQ(menu->itemAtIndex(3)->state(), platform::ControlState::on);
    // Setting, not toggling: twice leaves the panel at the shorten height.
    menu->itemAtIndex(2)->performAction();
    menu->itemAtIndex(2)->performAction();
    EXPECT_EQ(height(), 365);
    // The check mark is worked out when the menu is built, so a new menu is asked for after the
    // height has changed.
    EXPECT_EQ(panel->rollupView()->menuForEvent()->itemAtIndex(2)->state(), platform::ControlState::on);

    panel->twoForms = true;
    panel->setControlSetArray(VLDWindowController::ControlSets{platform::make<Row>(0, 20)});
    menu = panel->rollupView()->menuForEvent();
    // A second form puts the name of the other form on top, and control sets add their titles at
    // the end, each group behind a separator. The height commands therefore move from index 0 to
    // index 2.
    EXPECT_EQ(titles(*menu),
              (std::vector<std::string>{"Mini", "-", "Furl", "Roll Up", "Shorten", "Unfurl", "-", "Row 0"}));
    menu->itemAtIndex(0)->performAction();
    EXPECT_EQ(panel->formChanges, 1);

    // While attached to a host the panel offers no menu and ignores its icon: a click in the furl
    // zone leaves the 365 points as they were.
    panel->attached = true;
    EXPECT_FALSE(panel->rollupView()->menuForEvent());
    click(60);
    EXPECT_EQ(height(), 365);
}

TEST_F(RollupTest, RestoredHeightCutsAtLoadOnlyBelowFullHeight) {
    struct Case {
        double stored;
        double loaded;
    };
    // Only 150 lies between nothing and the full 400 and is applied; 0, the full height itself and
    // the larger 500 all load a full window.
    for (const Case& c : {Case{150, 150}, Case{0, kFull}, Case{kFull, kFull}, Case{500, kFull}}) {
        SCOPED_TRACE(c.stored);
        panel = ShadePanel::make();
        panel->setPanelHeight(c.stored);
        load();
        EXPECT_EQ(height(), c.loaded);
        EXPECT_EQ(top(), kTop);
    }
}

TEST_F(RollupTest, BackgroundClicks) {
    load();
    // Command in the right-hand margin cuts at the click.
    panel->backgroundMouseDown({195, 100}, platform::kCommandKeyFlag);
    // The click lies 100 above the bottom, so 400 - 100 = 300 points remain.
    EXPECT_EQ(height(), 300);
    // Outside the margin it does nothing while the panel is not furled.
    panel->backgroundMouseDown({50, 100}, 0);
    EXPECT_EQ(height(), 300);
    // Once furled to 39, a plain click outside the margin, which did nothing before, brings the
    // full height back.
    panel->setToMinHeight();
    panel->backgroundMouseDown({50, 10}, 0);
    EXPECT_EQ(height(), kFull);
    // Command near the top toggles the furl preset.
    panel->backgroundMouseDown({50, kFull - 25}, platform::kCommandKeyFlag);
    EXPECT_EQ(height(), 39);
}

TEST_F(RollupTest, ShowingAFurledPanelUnfurlsIt) {
    load();
    panel->setToMinHeight();
    // A null sender leaves the panel furled; only a show command with a sender, here the panel
    // itself, unfurls it.
    panel->showWindow(nullptr);
    EXPECT_EQ(height(), 39);
    panel->showWindow(panel.get());
    EXPECT_EQ(height(), kFull);
}

} // namespace
