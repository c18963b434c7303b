/*
 * Checks how a window shade command is applied to the open panels, remembered and undone. The
 * tests drive the shade through a fake that keeps heights and window order as plain data, so the
 * outcome of a command is read straight back from the fake. A first command records the heights it
 * finds before changing them; the same command again restores them and leaves nothing pending,
 * while a different one records afresh. Which panel is the front one depends on the order numbers,
 * so these must be set before the command is given.
 */
#include "app/VLDPendingWindowShade.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// Panels with the four preset heights of a 200-point panel; the window list is in creation order and the
// front-to-back order is kept apart, as on screen.
class FakeShadePanels : public VLDShadePanels {
public:
    struct Panel {
        double height = kFull;
        // The lowest order number is frontmost, with 0 for the front window. A value of -1 stands
        // for a window that is absent from the window list.
        std::int64_t order = -1;
        bool visible = true;
    };
    static constexpr double kMin = 20, kMid = 60, kMax = 120, kFull = 200;

    std::vector<Panel> panels;

    // An id is the address of a vector element, so it holds only while the vector keeps its
    // storage. Adding panels after a command has been given could leave recorded ids dangling.
    PanelId id(std::size_t index) const { return &panels[index]; }
    // Ids are pointers to const, but the elements belong to a non-const vector, so casting the
    // const away to write a height is well defined.
    Panel& at(PanelId id) { return *const_cast<Panel*>(static_cast<const Panel*>(id)); }
    const Panel& at(PanelId id) const { return *static_cast<const Panel*>(id); }
    std::vector<double> heights() const {
        std::vector<double> all;
        for (const Panel& panel : panels)
            all.push_back(panel.height);
        return all;
    }

    std::vector<PanelId> visibleRollupPanels() const override {
        std::vector<PanelId> ids;
        for (const Panel& panel : panels)
            if (panel.visible)
                ids.push_back(&panel);
        return ids;
    }
    double frameHeight(PanelId panel) const override { return at(panel).height; }
    std::int64_t windowOrder(PanelId panel) const override { return at(panel).order; }
    void updateWindowList() override { ++refreshes; }
    void shade(PanelId panel, VLDShadeOperation operation) override {
        // Looked up with at(), so an operation outside these four throws and fails the test
        // instead of quietly leaving the height alone.
        static const std::map<VLDShadeOperation, double> kHeights = {
            {VLDShadeOperation::setToMinHeight, kMin},
            {VLDShadeOperation::setToMidHeight, kMid},
            {VLDShadeOperation::setToMaxHeight, kMax},
            {VLDShadeOperation::setToFullHeight, kFull}};
        at(panel).height = kHeights.at(operation);
    }
    void rollupWithHeight(PanelId panel, double height) override { at(panel).height = height; }

    int refreshes = 0;
};

using Shade = VLDPendingWindowShade;

// Three open panels, the middle one frontmost and the first partly rolled up.
struct ShadeFixture : ::testing::Test {
    FakeShadePanels panels;
    Shade shade{&panels};
    ShadeFixture() { panels.panels = {{90, 2}, {FakeShadePanels::kFull, 0}, {150, 1}}; }
};

} // namespace

TEST_F(ShadeFixture, TheSameCommandTwiceRestoresEveryHeightPartlyRolledIncluded) {
    const std::vector<double> before = panels.heights();
    shade.windowShadeWithWindowShadePending(Shade::kFurlAll);
    EXPECT_EQ(panels.heights(), (std::vector<double>{20, 20, 20}));
    EXPECT_EQ(shade.windowShadePending(), Shade::kFurlAll);
    EXPECT_EQ(panels.refreshes, 1);
    shade.windowShadeWithWindowShadePending(Shade::kFurlAll);
    EXPECT_EQ(panels.heights(), before);
    EXPECT_EQ(shade.windowShadePending(), Shade::kNone);
}

TEST_F(ShadeFixture, ADifferentCommandRecordsTheHeightsTheFirstLeft) {
    shade.windowShadeWithWindowShadePending(Shade::kFurlAll);
    shade.windowShadeWithWindowShadePending(Shade::kUnfurlAll);
    EXPECT_EQ(panels.heights(), (std::vector<double>{200, 200, 200}));
    // The second command found 20, 20, 20 and recorded that, so undoing it goes back to the furled
    // heights and not to the 90, 200, 150 from before the first command.
    shade.windowShadeWithWindowShadePending(Shade::kUnfurlAll);
    EXPECT_EQ(panels.heights(), (std::vector<double>{20, 20, 20}));
}

TEST_F(ShadeFixture, CommandsOnTheFrontOrTheOthersFollowTheWindowOrder) {
    struct Case {
        std::int32_t code;
        std::vector<double> heights;
    };
    const Case cases[] = {
        {Shade::kFurlFront, {90, 20, 150}},
        {Shade::kRollUpFront, {90, 60, 150}},
        {Shade::kShortenFront, {90, 120, 150}},
        {Shade::kFurlOthers, {20, 200, 20}},
        {Shade::kUnfurlOthers, {200, 200, 200}},
        {Shade::kRollUpAll, {60, 60, 60}},
        {Shade::kShortenAll, {120, 120, 120}},
    };
    for (const Case& c : cases) {
        panels.panels = {{90, 2}, {FakeShadePanels::kFull, 0}, {150, 1}};
        // Each case needs its own shade: a command left pending by the previous case would be
        // recorded against heights that have just been replaced.
        Shade fresh(&panels);
        fresh.windowShadeWithWindowShadePending(c.code);
        EXPECT_EQ(panels.heights(), c.heights) << c.code;
    }
}

TEST_F(ShadeFixture, AHandRollBetweenTwoFrontCommandsRollsTheNewFrontmost) {
    shade.windowShadeWithWindowShadePending(Shade::kFurlFront);
    EXPECT_EQ(panels.heights(), (std::vector<double>{90, 20, 150}));
    // The user unrolls the furled panel by hand and brings the third one to the front.
    panels.panels[1].height = 200;
    // Without this call the second kFurlFront would count as a repeat and restore the recorded
    // heights, and the third panel would stay at 150.
    shade.clearPendingWindowShade();
    panels.panels[2].order = 0;
    panels.panels[1].order = 1;
    shade.windowShadeWithWindowShadePending(Shade::kFurlFront);
    EXPECT_EQ(panels.heights(), (std::vector<double>{90, 200, 20}));
}

TEST_F(ShadeFixture, AWindowMissingFromTheOrderCountsAsFrontmost) {
    // Now the orders are -1, 0 and 1, so the first panel sorts ahead of the middle one that was
    // frontmost.
    panels.panels[0].order = -1;
    shade.windowShadeWithWindowShadePending(Shade::kFurlFront);
    EXPECT_EQ(panels.heights(), (std::vector<double>{20, 200, 150}));
}

TEST_F(ShadeFixture, HiddenPanelsAreNeverTouched) {
    panels.panels[1].visible = false;
    shade.windowShadeWithWindowShadePending(Shade::kFurlAll);
    EXPECT_EQ(panels.heights(), (std::vector<double>{20, 200, 20}));
}

TEST(PendingWindowShade, WithNoPanelOpenNothingIsRecordedOrRestored) {
    FakeShadePanels none;
    Shade shade(&none);
    shade.windowShadeWithWindowShadePending(Shade::kFurlAll);
    EXPECT_TRUE(shade.pendingWindowShadePaletteWindowArray().empty());
    shade.windowShadeWithWindowShadePending(Shade::kFurlAll);
    // The repeat still ends the pending command although there was no height to restore.
    EXPECT_EQ(shade.windowShadePending(), Shade::kNone);
}

TEST(PendingWindowShade, ACodeNamingNoCommandChangesNothing) {
    FakeShadePanels panels;
    panels.panels = {{200, 0}};
    Shade shade(&panels);
    // kNone is itself one of the codes without a selector, so passing it in must be as harmless as
    // passing an unknown number.
    for (std::int32_t code : {std::int32_t{Shade::kNone}, 894, 0, -1}) {
        EXPECT_FALSE(Shade::selectorForWindowShadePending(code)) << code;
        shade.windowShadeWithWindowShadePending(code);
        EXPECT_EQ(panels.heights(), std::vector<double>{200}) << code;
    }
}
