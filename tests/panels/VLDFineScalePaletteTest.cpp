/*
 * Tests the palette that edits fine scales (precisions, units, angle format, lock) for itself or a
 * chosen target panel, and copies them to other panels in bulk. The first fixture works on the
 * shared palette and the served panels, so it remembers each panel's fine scale before a test and
 * hands it back afterwards. Tests drive the palette through its action methods, then read the fine
 * scales and, after syncPanel, the displayed state. The second fixture builds two panels of its
 * own with loaded windows, one visible and one hidden, to see which views are asked to redraw.
 */
#include "panels/VLDFineScalePalette.h"
#include "PaletteWindowFake.h"

#include "foundation/VLDAngleFormat.h"
#include "foundation/VLDFineScale.h"
#include "foundation/VLDUnits.h"
#include "panels/VLDFineScaleView.h"
#include "panels/VLDPanelStates.h"
#include "panels/VLDScalePanel.h"
#include "tools/VLDPaletteWindow.h"
#include "tools/VLDToolPalettes.h"

#include "platform/Sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using platform::Ref;

namespace {

// A palette window that shows while its flag is on, so a test can show one panel and hide another.
class FlagWindow : public VLDPaletteWindow {
public:
    // Keeps a reference to the caller's flag, not its value, so the flag must outlive the window
    // and changing it changes isVisible at once.
    explicit FlagWindow(const bool& shown) : shown(shown) {}
    platform::Rect frame() const override { return rect; }
    void setFrame(const platform::Rect& frame, bool) override { rect = frame; }
    bool isVisible() const override { return shown; }
    bool isKeyWindow() const override { return false; }
    void orderFront() override {}

private:
    const bool& shown;
    platform::Rect rect = platform::makeRect(100, 300, 200, 300);
};

// The served panels' fine scales are put back after each test, so the shared panels start alike.
class FineScalePalette : public ::testing::Test {
protected:
    void SetUp() override {
        // Slot i belongs to panel i of the served list; TearDown pairs them by index, so both
        // calls must give the same order.
        for (VLDPanel* panel : VLDFineScalePalette::servedPanels())
            saved.push_back(panel->fineScale());
        // The palette is shared and may still target a panel an earlier test chose; its own name
        // makes the actions edit its own fine scale.
        palette.targetPopupAction(palette.panelNameForMenu());
        platform::Sound::resetBeepCount();
    }
    void TearDown() override {
        const std::vector<VLDPanel*> panels = VLDFineScalePalette::servedPanels();
        for (std::size_t i = 0; i < panels.size(); ++i)
            panels[i]->setFineScale(saved[i]);
    }
    static VLDPanel& scalePanel() { return VLDScalePanel::sharedPanelController(); }

    VLDFineScalePalette& palette = VLDFineScalePalette::sharedPanelController();
    std::vector<Ref<VLDFineScale>> saved;
};

} // namespace

TEST_F(FineScalePalette, PrecisionsOutsideZeroToFiveBeepAndShowTheCurrentValue) {
    struct Case {
        std::int64_t typed;
        std::int64_t kept;
        int beeps;
    };
    // Row order matters: 5 is accepted first, so the refused 6 and -1 must leave 5 standing, and 0
    // then shows that the lower end is accepted.
    const Case cases[] = {{5, 5, 0}, {6, 5, 1}, {-1, 5, 1}, {0, 0, 0}};
    for (const Case& c : cases) {
        platform::Sound::resetBeepCount();
        palette.fineElementsPrecisionTextAction(c.typed);
        palette.percentagePrecisionText(c.typed);
        palette.anglesPrecisionTextAction(c.typed);
        palette.syncPanel();
        const VLDFineScale& scale = *palette.fineScale();
        EXPECT_EQ(scale.precisionFineScale(), c.kept) << c.typed;
        EXPECT_EQ(scale.precisionPercent(), c.kept) << c.typed;
        EXPECT_EQ(scale.angleFormat()->precisionAngle(), c.kept) << c.typed;
        EXPECT_EQ(palette.panelState().lengthPrecisionText, std::to_string(c.kept)) << c.typed;
        // Each of the three actions beeps once for a refused value, so 6 gives 3 beeps and 5 gives
        // none.
        EXPECT_EQ(platform::Sound::beepCount(), 3 * c.beeps) << c.typed;
    }
}

TEST_F(FineScalePalette, TheTargetChoosesWhoseFineScaleIsEdited) {
    palette.targetPopupAction(scalePanel().panelNameForMenu());
    EXPECT_EQ(palette.focusFineScalePanel(), &scalePanel());
    palette.fineElementsPrecisionTextAction(4);
    EXPECT_EQ(scalePanel().fineScale()->precisionFineScale(), 4);
    palette.syncPanel();
    EXPECT_EQ(palette.panelState().targetTitle, scalePanel().panelNameForMenu());
    // The palette's own name edits its own fine scale.
    palette.targetPopupAction("Fine Scale");
    EXPECT_EQ(palette.focusFineScalePanel(), &palette);
    palette.fineElementsPrecisionTextAction(1);
    EXPECT_EQ(palette.fineScale()->precisionFineScale(), 1);
    // The scale panel keeps its 4 after the target has moved away, so the 1 went to the palette's
    // own fine scale.
    EXPECT_EQ(scalePanel().fineScale()->precisionFineScale(), 4);
}

TEST_F(FineScalePalette, BulkAppliesReachThePanelsTheirFilterNames) {
    struct Case {
        const char* name;
        std::function<void(VLDFineScalePalette&)> apply;
        bool reachesLocked;
    };
    const Case cases[] = {
        {"all", [](VLDFineScalePalette& p) { p.allApplyButtonAction(); }, true},
        {"unlocked", [](VLDFineScalePalette& p) { p.unlockedApplyButtonAction(); }, false},
    };
    for (const Case& c : cases) {
        palette.fineScale()->setPrecisionFineScale(3);
        palette.fineScale()->setLockedFineScale(false);
        // Changes go to a copy that is then installed, so the fine scale object the panel held
        // before stays as it was.
        Ref<VLDFineScale> locked = scalePanel().fineScale()->copy();
        locked->setLockedFineScale(true);
        locked->setPrecisionFineScale(1);
        scalePanel().setFineScale(locked);
        c.apply(palette);
        // The scale panel starts each row locked at 1: the first row overwrites it with 3, the
        // second skips it and leaves 1.
        EXPECT_EQ(scalePanel().fineScale()->precisionFineScale(), c.reachesLocked ? 3 : 1) << c.name;
        // The source's lock is copied too.
        EXPECT_EQ(scalePanel().fineScale()->lockedFineScale(), !c.reachesLocked) << c.name;
        for (VLDPanel* panel : VLDFineScalePalette::servedPanels()) {
            if (panel == &scalePanel())
                continue;
            EXPECT_EQ(panel->fineScale()->precisionFineScale(), 3) << c.name << " " << panel->panelName();
            // Every receiver has a fine scale of its own.
            if (panel != &palette) {
                EXPECT_NE(panel->fineScale().get(), palette.fineScale().get()) << panel->panelName();
            }
        }
    }
    // No window shows headless: the visible applies reach nobody.
    palette.fineScale()->setPrecisionFineScale(0);
    palette.visibleApplyButtonAction();
    palette.visibleAndUnlockedApplyButtonAction();
    // After the last row the scale panel holds 1, so a copy that reached it would show as 0.
    EXPECT_NE(scalePanel().fineScale()->precisionFineScale(), 0);
}

TEST_F(FineScalePalette, UnitsChangedHereKeepThePrecision) {
    palette.fineElementsPrecisionTextAction(4);
    // The pop-up action takes a unit name, so the index for points is turned into its name first.
    palette.unitsFineScalePopupAction(*VLDUnits::unitNameFromIndex(VLDUnits::kPoints, true));
    EXPECT_EQ(palette.fineScale()->unitsFineScale()->units(), VLDUnits::kPoints);
    EXPECT_EQ(palette.fineScale()->precisionFineScale(), 4);
}

TEST_F(FineScalePalette, TheServedListHoldsTheBuiltPanelsInItsOrder) {
    const std::vector<VLDPanel*> panels = VLDFineScalePalette::servedPanels();
    const auto scale = std::find(panels.begin(), panels.end(), &scalePanel());
    ASSERT_NE(scale, panels.end());
    // Stops the test before the next line reads past the end, should the scale panel be last in
    // the list.
    ASSERT_NE(scale + 1, panels.end());
    EXPECT_EQ(*(scale + 1), &palette);
}

namespace {

class ReceiverPanel : public VLDPanel {};

// Two panels of their own with loaded windows, one shown and one hidden.
class FineScaleReceivers : public ::testing::Test {
protected:
    void SetUp() override {
        // The maker picks each window's flag by comparing the controller's address with the shown
        // panel, so it must be in place before either panel loads its window.
        PaletteWindowFake::on(palettes).maker = [this](VLDWindowController& controller) {
            return std::make_unique<FlagWindow>(&controller == shownPanel.get() ? shown : hidden);
        };
        ASSERT_TRUE(shownPanel->loadWindow());
        ASSERT_TRUE(hiddenPanel->loadWindow());
        ASSERT_NE(shownPanel->fineScaleView(), nullptr);
        ASSERT_NE(hiddenPanel->fineScaleView(), nullptr);
        // Both marks are cleared after loading, so a mark found later comes from the apply under
        // test.
        shownPanel->fineScaleView()->clearNeedsDisplay();
        hiddenPanel->fineScaleView()->clearNeedsDisplay();
    }

    // Members are destroyed in reverse order, so declaring the flags first keeps them alive longer
    // than the palettes and panels, whose windows refer to them.
    bool shown = true;
    bool hidden = false;
    VLDToolPalettes palettes;
    Ref<VLDPanel> shownPanel = platform::make<ReceiverPanel>();
    Ref<VLDPanel> hiddenPanel = platform::make<ReceiverPanel>();
};

} // namespace

TEST_F(FineScaleReceivers, EachGetsItsOwnCopyAndOnlyTheShownOneRedraws) {
    Ref<VLDFineScale> source = platform::make<VLDFineScale>();
    source->setPrecisionFineScale(2);
    source->setLockedFineScale(true);
    VLDFineScalePalette::applyFineScale(*source, {shownPanel.get(), hiddenPanel.get()});
    for (VLDPanel* panel : {shownPanel.get(), hiddenPanel.get()}) {
        EXPECT_EQ(panel->fineScale()->precisionFineScale(), 2);
        EXPECT_TRUE(panel->fineScale()->lockedFineScale());
        EXPECT_NE(panel->fineScale().get(), source.get());
    }
    EXPECT_NE(shownPanel->fineScale().get(), hiddenPanel->fineScale().get());
    EXPECT_TRUE(shownPanel->fineScaleView()->needsDisplay());
    // A hidden panel redraws its units view when it next shows.
    EXPECT_FALSE(hiddenPanel->fineScaleView()->needsDisplay());
}
