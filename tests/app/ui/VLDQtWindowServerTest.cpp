/*
 * Checks how the window server tracks and changes the stacking of Qt windows, and how live panels
 * built on it are placed and report their state. The first test restacks three plain widgets and
 * compares window numbers from front to back. The other two fake a single screen and drive the
 * grid panel through live panels that share the server with a palette order. The screen hooks are
 * process-wide, so both tests clear them at the end.
 */
#include "platform/ScreenFakes.h"
#include "platform/qt/QtTestApplication.h"

#include "app/ui/VLDLivePanels.h"
#include "app/ui/VLDQtWindowServer.h"
#include "panels/VLDGridPanel.h"
#include "panels/VLDScalePanel.h"
#include "panels/ui/VLDPanelWindow.h"

#include "platform/Screen.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct QtWindowServerTest : ::testing::Test {
    void SetUp() override {
        testApplication();
        // The server comes before the widgets, so it is already watching when they are created and
        // shown.
        serverHeld = std::make_unique<VLDQtWindowServer>();
        for (auto& widget : widgets) {
            widget = std::make_unique<QWidget>();
            widget->resize(100, 100);
        }
    }
    void TearDown() override {
        for (auto& widget : widgets)
            widget->hide();
        QApplication::processEvents();
    }
    std::int64_t number(int index) const { return server().orderedWindowFor(widgets[index].get())->windowNumber(); }
    // The front-to-back order of the test's own windows.
    std::vector<std::int64_t> ours() const {
        std::vector<std::int64_t> front;
        // The server may list other windows of the process as well, so just the numbers of the
        // three widgets are kept, in the server's order.
        for (std::int64_t n : server().windowNumbersFrontToBack())
            for (int i = 0; i < 3; ++i)
                if (n == number(i))
                    front.push_back(n);
        return front;
    }

    // Members are destroyed in reverse order, so the server goes before these widgets.
    std::unique_ptr<QWidget> widgets[3];
    // Made once the application object exists, whose events it watches.
    std::unique_ptr<VLDQtWindowServer> serverHeld;
    VLDQtWindowServer& server() const { return *serverHeld; }
};

} // namespace

TEST_F(QtWindowServerTest, ShownWindowsComeToTheFrontAndTheServerRestacksThem) {
    for (auto& widget : widgets)
        widget->show();
    QApplication::processEvents();
    // Each window shown goes above the one before, so showing 0, 1, 2 gives 2, 1, 0 from the
    // front.
    EXPECT_EQ(ours(), (std::vector<std::int64_t>{number(2), number(1), number(0)}));
    server().orderFront(*server().orderedWindowFor(widgets[0].get()));
    EXPECT_EQ(ours(), (std::vector<std::int64_t>{number(0), number(2), number(1)}));
    // Window 1 moves directly beneath window 0, which turns 0, 2, 1 into 0, 1, 2.
    server().orderBelow(*server().orderedWindowFor(widgets[1].get()), *server().orderedWindowFor(widgets[0].get()));
    EXPECT_EQ(ours(), (std::vector<std::int64_t>{number(0), number(1), number(2)}));
    EXPECT_EQ(server().widgetOf(*server().orderedWindowFor(widgets[1].get())), widgets[1].get());
}

TEST_F(QtWindowServerTest, ALayoutOriginOffEveryScreenPutsThePanelOnTheMainScreen) {
    const platform::Rect screen = platform::makeRect(0, 0, 1440, 900);
    installFakeVisibleFrames(std::vector{screen});
    installFakeMainScreenVisibleFrame(std::optional(screen));
    installPanelWindows();
    VLDPaletteOrder order(server());
    VLDLivePanels panels(server(), order);
    VLDArrangedPanel* grid = panels.panel(VLDPanelStates::kGridPanel);
    ASSERT_NE(grid, nullptr);
    grid->showWindow();
    ASSERT_TRUE(grid->isVisible());
    // The point lies far to the left of the screen and far above its height of 900, so the checks
    // below cover those two sides: x at least 0 and y at most 900.
    grid->moveFrameOrigin({-50000, 90000});
    const platform::Point origin = grid->frameOrigin();
    EXPECT_GE(origin.x, 0);
    EXPECT_LE(origin.y, 900);
    EXPECT_NE(grid->orderedWindow(), nullptr);
    grid->close();
    EXPECT_FALSE(grid->isVisible());
    platform::installVisibleFramesHooks(nullptr);
    platform::installMainScreenVisibleFrameHooks(nullptr);
}

// While the preferences window hosts a panel, the panel states keep it as it will be when handed back,
// so that a panel that was closed does not open on its own at the next start, where it was hosted.
TEST_F(QtWindowServerTest, AHostedPanelIsKeptAsItWillBeWhenHandedBack) {
    const platform::Rect screen = platform::makeRect(0, 0, 1440, 900);
    installFakeVisibleFrames(std::vector{screen});
    installFakeMainScreenVisibleFrame(std::optional(screen));
    installPanelWindows();
    VLDPaletteOrder order(server());
    VLDLivePanels panels(server(), order);
    VLDArrangedPanel* grid = panels.panel(VLDPanelStates::kGridPanel);
    ASSERT_NE(grid, nullptr);
    VLDGridPanel& hosted = VLDGridPanel::sharedPanelController();
    // The scale panel plays the host here, in place of the preferences window.
    VLDScalePanel& host = VLDScalePanel::sharedPanelController();
    host.showWindow(&host);
    // Loading makes the grid panel's window without showing it, so the panel counts as closed when
    // it is hosted.
    grid->loadWindow();
    grid->moveFrameOrigin({300, 200});
    const platform::Point before = grid->frameOrigin();
    hosted.attachTo(host, {10, -20});
    // The two answers differ on purpose: the hosted content is visible inside the host, while the
    // live panel reports the closed state it will return to.
    ASSERT_TRUE(hosted.isWindowVisible());
    EXPECT_FALSE(grid->isVisible()) << "it was closed before it was hosted";
    // Where it goes back to when handed back, not where the preferences window holds it.
    EXPECT_EQ(grid->frameOrigin(), hosted.restoreFrame().origin);
    EXPECT_DOUBLE_EQ(grid->frameOrigin().x, before.x);
    hosted.detachFrom(host);
    EXPECT_FALSE(grid->isVisible());
    host.closePanelWindow();
    platform::installVisibleFramesHooks(nullptr);
    platform::installMainScreenVisibleFrameHooks(nullptr);
}
