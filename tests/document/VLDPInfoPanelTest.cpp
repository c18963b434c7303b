/*
 * Drives a panel's delayed preview redraw on a run loop with a test clock, so time passes only
 * when a test advances it. A request is made first and then checked; the check consumes the
 * request and, while a document is inspected, leads to one redraw a second later. The last test
 * covers the shared panel pointer, which outlives a single panel and is expected to be null both
 * before a panel is installed and after it is destroyed.
 */
#include "document/VLDPInfoPanel.h"

#include "platform/Clock.h"
#include "platform/RunLoop.h"

#include <gtest/gtest.h>

#include <memory>

using platform::make;
using platform::RunLoop;
using platform::TestClock;

namespace {

// A page info panel that counts its preview redraws.
class CountingPageInfo : public VLDPInfoPanel {
public:
    CountingPageInfo(RunLoop& runLoop, bool inspecting) : VLDPInfoPanel(runLoop), inspecting(inspecting) {}
    int draws = 0;

protected:
    bool isInspectingDocument() const override { return inspecting; }
    void callDrawPageView() override { ++draws; }

private:
    bool inspecting;
};

class VLDPInfoPanelTest : public ::testing::Test {
protected:
    VLDPInfoPanelTest() { loop.setClock(make<TestClock>(1000)); }
    RunLoop loop;
};

} // namespace

TEST_F(VLDPInfoPanelTest, RedrawsOnceASecondAfterTheLastRequest) {
    CountingPageInfo pageInfo(loop, true);
    pageInfo.checkDrawPageView();
    loop.advance(2);
    EXPECT_EQ(pageInfo.draws, 0) << "no redraw without a request";

    // Requests within the quiet second move the redraw on; it happens once, a second after the last.
    pageInfo.setNeedsDrawPageView();
    pageInfo.checkDrawPageView();
    loop.advance(0.6);
    pageInfo.setNeedsDrawPageView();
    pageInfo.checkDrawPageView();
    // 1.2 seconds have now passed since the first request but only 0.6 since the second, so a
    // timer that was not moved would already have fired.
    loop.advance(0.6);
    EXPECT_EQ(pageInfo.draws, 0);
    loop.advance(0.5);
    EXPECT_EQ(pageInfo.draws, 1);
    pageInfo.checkDrawPageView();
    loop.advance(2);
    EXPECT_EQ(pageInfo.draws, 1) << "the request was cleared by the check";
}

TEST_F(VLDPInfoPanelTest, WithoutADocumentTheRequestIsDropped) {
    CountingPageInfo pageInfo(loop, false);
    pageInfo.setNeedsDrawPageView();
    pageInfo.checkDrawPageView();
    loop.advance(2);
    EXPECT_EQ(pageInfo.draws, 0);
    // Counting timers shows that nothing was scheduled at all, which a zero draw count alone would
    // not prove.
    EXPECT_EQ(loop.timerCount(), 0u);
}

TEST_F(VLDPInfoPanelTest, TheSharedControllerIsWhatWasInstalled) {
    EXPECT_EQ(VLDPInfoPanel::sharedPanelController(), nullptr) << "none before the panel installs itself";
    auto pageInfo = std::make_unique<CountingPageInfo>(loop, true);
    VLDPInfoPanel::setSharedPanelController(pageInfo.get());
    EXPECT_EQ(VLDPInfoPanel::sharedPanelController(), pageInfo.get());
    pageInfo.reset();
    EXPECT_EQ(VLDPInfoPanel::sharedPanelController(), nullptr) << "a controller that went is not answered";
}
