/*
 * Drives the page info panel through small subclasses that replace its window and drawing hooks,
 * so preview redraws, edits and synced states can be counted and read back. The redraw tests use a
 * run loop on a hand-moved test clock. The page setup tests go from a panel action to the print
 * info of the inspected document, then to its undo manager or to the state handed over by the next
 * sync. Some state outlives a test: the shared controller, the once-per-run paper warning, the
 * alert handler, the default print info and the stored user defaults. Tests that touch it reset
 * it, or put it back.
 */
#include "panels/VLDPInfoPanel.h"

#include "document/DocumentFakes.h"
#include "document/PrinterFakes.h"
#include "document/VLDPagesSpec.h"
#include "document/VLDPrintInfo.h"
#include "foundation/VLDDeferredPanelSync.h"

#include "model/VLDGraphicNotifications.h"

#include "platform/Alert.h"
#include "platform/NotificationCenter.h"
#include "platform/PanelPresenterFakes.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include "platform/Clock.h"
#include "platform/RunLoop.h"

#include <gtest/gtest.h>

#include <memory>

using platform::make;
using platform::Ref;
using platform::RunLoop;
using platform::TestClock;

namespace {

// A page info panel that counts its preview redraws.
class CountingPageInfo : public VLDPInfoPanel {
public:
    // The answer to whether a document is inspected is fixed at construction, so the timer logic
    // runs without any document.
    CountingPageInfo(RunLoop& runLoop, bool inspecting) : VLDPInfoPanel(runLoop), inspecting(inspecting) {}
    bool isPanelVisible() const override { return false; }
    void orderFrontPanel() override {}
    void closePanel() override {}
    int draws = 0;

protected:
    bool isInspectingDocument() const override { return inspecting; }
    void callDrawPageView() override { ++draws; }

private:
    bool inspecting;
};

class VLDPInfoPanelTest : public ::testing::Test {
protected:
    // Time moves just when a test calls advance, which makes the one-second delay exact and keeps
    // the tests from really waiting.
    VLDPInfoPanelTest() { loop.setClock(make<TestClock>(1000)); }
    RunLoop loop;
};

} // namespace

TEST_F(VLDPInfoPanelTest, RedrawsOnceASecondAfterTheLastRequest) {
    CountingPageInfo pageInfo(loop, true);
    pageInfo.checkDrawPageView();
    // A check by itself schedules nothing: two seconds are well past the delay, so a wrongly
    // started timer would have fired here.
    loop.advance(2);
    EXPECT_EQ(pageInfo.draws, 0) << "no redraw without a request";

    // Requests within the quiet second move the redraw on; it happens once, a second after the last.
    pageInfo.setNeedsDrawPageView();
    pageInfo.checkDrawPageView();
    loop.advance(0.6);
    pageInfo.setNeedsDrawPageView();
    pageInfo.checkDrawPageView();
    // Counting from the first request, the second one at 0.6 s moves the redraw from 1.0 s to 1.6
    // s. This step reaches 1.2 s, past the first due time but before the second, and the 0.5 s
    // step below reaches 1.7 s.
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
    // The zero draw count alone could also come from a timer that fired and did nothing. An empty
    // timer list shows that nothing is left waiting.
    EXPECT_EQ(loop.timerCount(), 0u);
}

TEST_F(VLDPInfoPanelTest, TheSharedControllerIsWhatWasInstalled) {
    // The controller is static state of the class, so this holds as long as nothing else in the
    // process has left one installed. The test ends with null again.
    EXPECT_EQ(VLDPInfoPanel::sharedPanelController(), nullptr) << "none before the panel installs itself";
    auto pageInfo = std::make_unique<CountingPageInfo>(loop, true);
    // The class gets a plain pointer while the unique_ptr keeps ownership, so installing a
    // controller does not keep it alive.
    VLDPInfoPanel::setSharedPanelController(pageInfo.get());
    EXPECT_EQ(VLDPInfoPanel::sharedPanelController(), pageInfo.get());
    // Destroying the controller has to take it out of the shared slot as well, or the next caller
    // would be handed a pointer to a freed object.
    pageInfo.reset();
    EXPECT_EQ(VLDPInfoPanel::sharedPanelController(), nullptr) << "a controller that went is not answered";
}

// The page setup panel's edits, on a drawing printed on an office printer with letter paper in an inch
// locale (so the panel's unit is the inch).
namespace {

// Unlike the counting panel above, this one leaves isInspectingDocument to the base class, so the
// result depends on setInspectedDocument. Visibility is a real flag here because the toggle action
// reads it back.
class RecordingPageSetup : public VLDPInfoPanel {
public:
    using VLDPInfoPanel::VLDPInfoPanel;
    bool isPanelVisible() const override { return visible; }
    void orderFrontPanel() override { visible = true; }
    void closePanel() override { visible = false; }

    bool visible = false;
    int draws = 0;
    std::vector<VLDPInfoPanelState> shownStates;

protected:
    void callDrawPageView() override { ++draws; }
    void showPanelState(const VLDPInfoPanelState& state) override { shownStates.push_back(state); }
};

// Starts every test from the same drawing: Letter paper of 612 by 792 pt, portrait, full scale,
// four pages. With side margins of 18 pt the page is 576 pt wide, which is 8 inches; with 18 and
// 40 pt above and below it is 734 pt high. The bottom margin differs from the other three, so a
// value taken from the wrong side shows up.
class PageSetupTest : public PrintingTest {
protected:
    void SetUp() override {
        PrintingTest::SetUp();
        loop.setClock(make<TestClock>(1000));
        useMetricLocale(false);
        addPrinter("Office", {kLetterPaper, kA4Paper}, true);
        document = documentWithLayers({});
        Ref<VLDPrintInfo> print = platform::make<VLDPrintInfo>();
        print->setPrinterName("Office");
        print->setPaperName("Letter");
        print->setPaperSize({612, 792});
        print->setOrientation(0);
        print->setPrintScalingFactor(1);
        print->setLeftMargin(18);
        print->setRightMargin(18);
        print->setTopMargin(18);
        print->setBottomMargin(40);
        document->setVLDPrintInfo(print);
        setPages(2, 2);
        panel.setInspectedDocument(document.get());
        // The warning flag is static. Without this reset the number of warnings a test sees would
        // depend on which tests ran before it.
        VLDPInfoPanel::resetPageSizeWarningShown();
    }
    void TearDown() override {
        // The installed handler may hold a reference to a local variable of the test body, which
        // is gone by now, so it must not stay in place.
        answerAlertsWith(nullptr);
        PrintingTest::TearDown();
    }

    // Replaces the whole layout rather than changing the current one. The preview page number
    // lives in the print info, so it keeps its old value even when the new layout has fewer pages.
    void setPages(std::int64_t across, std::int64_t down) {
        Ref<VLDPagesSpec> pages = platform::make<VLDPagesSpec>();
        pages->setPagesAcross(across);
        pages->setPagesDown(down);
        document->setPagesSpec(pages);
    }
    // Looks the print info up on every call, so assertions read what the document holds at that
    // moment.
    VLDPrintInfo& print() { return *document->vldPrintInfo(); }

    RunLoop loop;
    FakeDocumentAppHooks services;
    Ref<VLDDocument> document;
    // The panel is built with the loop, so the loop has to be declared above it. Members are
    // destroyed in reverse order, which also lets the panel go before the document and the loop.
    RecordingPageSetup panel{loop};
};

} // namespace

TEST_F(PageSetupTest, ScaleEntriesOutOfRangePrintAtFullSize) {
    struct Case {
        double percent;
        double scale;
    };
    // Entries are percentages. The sign is dropped first, so -50 gives 0.5. The limits 5 and 1000
    // are themselves accepted, as 0.05 and 10, while 3 and 2000 fall outside them and give 1.
    const Case cases[] = {{3, 1}, {2000, 1}, {250, 2.5}, {-50, 0.5}, {5, 0.05}, {1000, 10}};
    for (const Case& c : cases) {
        panel.scaleFactorAction(c.percent);
        EXPECT_DOUBLE_EQ(print().printScalingFactor(), c.scale) << c.percent << " %";
    }
    EXPECT_EQ(document->undoManager()->undoActionName(), "Change Print Scale Factor");
}

TEST_F(PageSetupTest, MarginsOutOfRangeTakeThePapersDefault) {
    struct Case {
        VLDPInfoPanel::MarginSide side;
        double inches;
        double (VLDPrintInfo::*margin)() const;
        double expected;
    };
    // Letter paper is 8.5 by 11 inches: more than half of a side, or less than nothing, is out of range.
    const Case cases[] = {
        {VLDPInfoPanel::MarginSide::left, 5, &VLDPrintInfo::leftMargin, 18},
        {VLDPInfoPanel::MarginSide::left, 1, &VLDPrintInfo::leftMargin, 72},
        {VLDPInfoPanel::MarginSide::right, -1, &VLDPrintInfo::rightMargin, 18},
        {VLDPInfoPanel::MarginSide::top, 0.5, &VLDPrintInfo::topMargin, 36},
        {VLDPInfoPanel::MarginSide::bottom, 6, &VLDPrintInfo::bottomMargin, 40},
        {VLDPInfoPanel::MarginSide::bottom, 5, &VLDPrintInfo::bottomMargin, 360},
    };
    // Half of the paper is 4.25 inches across and 5.5 inches down. A left margin of 5 is therefore
    // refused and becomes 18 pt, while a bottom margin of 5 is accepted as 5 * 72 = 360 pt and one
    // of 6 falls back to 40 pt.
    for (const Case& c : cases) {
        panel.marginAction(c.side, c.inches);
        // The getter is stored in the table as a pointer to member, so one loop can check four
        // different margins. The side is cast to int to print it in the failure message.
        EXPECT_DOUBLE_EQ((print().*c.margin)(), c.expected) << static_cast<int>(c.side) << " " << c.inches;
    }
    // The undo name carries the side that was edited, and the last row of the table edits the
    // bottom.
    EXPECT_EQ(document->undoManager()->undoActionName(), "Change Bottom Margin");
}

TEST_F(PageSetupTest, EditsAreUndoneOnTheirOwnDrawing) {
    FakeDocumentWindow* window = services.lastWindow.get();
    ASSERT_NE(window, nullptr);
    // Set-up may already have caused layouts, so the test compares with this starting count
    // instead of a fixed number.
    const int layouts = window->viewLayouts;
    panel.orientationPopupAction("Landscape");
    EXPECT_EQ(print().orientation(), 1);
    EXPECT_EQ(window->viewLayouts, layouts + 1) << "the views follow the new page size";
    EXPECT_EQ(document->undoManager()->undoActionName(), "Change Orientation");

    // Another drawing in front: undoing the first drawing's edit still changes only the first drawing.
    Ref<VLDDocument> other = documentWithLayers({});
    // The copy is taken after the edit, so both drawings now stand at landscape. If undo acted on
    // the drawing the panel inspects instead of the one that was edited, the second drawing would
    // turn to 0 and the first would stay at 1.
    other->setVLDPrintInfo(print().copy());
    panel.setInspectedDocument(other.get());
    document->undoManager()->undo();
    EXPECT_EQ(print().orientation(), 0);
    EXPECT_EQ(other->vldPrintInfo()->orientation(), 1);
    document->undoManager()->redo();
    EXPECT_EQ(print().orientation(), 1);
}

TEST_F(PageSetupTest, WithoutADrawingTheDefaultSettingsChange) {
    panel.setInspectedDocument(nullptr);
    const double before = defaultPrintInfo()->printScalingFactor();
    panel.scaleFactorAction(150);
    EXPECT_DOUBLE_EQ(defaultPrintInfo()->printScalingFactor(), 1.5);
    EXPECT_DOUBLE_EQ(print().printScalingFactor(), 1) << "the drawing keeps its own";
    // The default print info is shared with other tests, so the old scale is put back. The action
    // takes a percentage, hence the factor of 100: a scale of 1 goes in as 100.
    panel.scaleFactorAction(before * 100);
}

TEST_F(PageSetupTest, PreviewPageSteppingWrapsAndFollowsThePageCount) {
    panel.previewPageNumberStepperAction(5);
    EXPECT_EQ(print().previewPageNumber(), 1) << "past the last of 4 pages wraps to the first";
    panel.previewPageNumberStepperAction(0);
    EXPECT_EQ(print().previewPageNumber(), 4) << "before the first wraps to the last";

    // Six pages make 5 a valid number, so it is kept as it is. This also sets up the next step,
    // where the layout shrinks underneath it.
    setPages(3, 2);
    panel.previewPageNumberStepperAction(5);
    EXPECT_EQ(print().previewPageNumber(), 5);
    setPages(2, 1);
    panel.checkInspectingPageNumber();
    EXPECT_EQ(print().previewPageNumber(), 1) << "page 5 of a layout cut to 2 pages";

    panel.syncPanel();
    // This reference points into the vector of recorded states, which may move its elements when
    // another sync adds one. It is not used after the next syncPanel; later checks call back()
    // again.
    const VLDPInfoPanelState& state = panel.shownStates.back();
    EXPECT_TRUE(state.stepperEnabled);
    EXPECT_EQ(state.pageCount, 2);
    setPages(1, 1);
    panel.syncPanel();
    EXPECT_FALSE(panel.shownStates.back().stepperEnabled) << "one page has nothing to step through";
    // The defaults for new drawings, as the preferences window shows them: page 1 of 1, not of 0.
    panel.setInspectedDocument(nullptr);
    panel.syncPanel();
    EXPECT_EQ(panel.shownStates.back().pageCount, 1);
    EXPECT_EQ(panel.shownStates.back().previewPage, 1);
    EXPECT_FALSE(panel.shownStates.back().stepperEnabled);
}

TEST_F(PageSetupTest, TypingAPageSizeWarnsOnceAndMakesACustomPaper) {
    int warnings = 0;
    // Counts the alerts and answers with the first button, after which the typed size is applied.
    // The counter is captured by reference, so the handler must be removed before it can be called
    // after this test.
    answerAlertsWith([&warnings](const platform::Alert& alert) {
        EXPECT_EQ(alert.messageText(), "Caution Setting Paper Size");
        ++warnings;
        return platform::kAlertFirstButtonReturn;
    });
    // The typed width is the page without its margins: 11 * 72 = 792 pt, and 18 pt on either side
    // make the paper 828 pt wide against a height of 792.
    panel.widthPageSizeAction(11);
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(print().paperName(), "Custom");
    // Eleven inches of page plus the side margins make a paper wider than high: it turns to landscape.
    EXPECT_DOUBLE_EQ(print().paperSize().width, 792 + 36);
    EXPECT_EQ(print().orientation(), 1);
    panel.syncPanel();
    EXPECT_TRUE(panel.shownStates.back().customPaper);

    panel.heightPageSizeAction(-1);
    EXPECT_EQ(warnings, 1) << "once per run";
    // Letter height of 792 pt stands in for the page height, and the margins of 18 and 40 pt are
    // added on top, giving 850 pt.
    EXPECT_DOUBLE_EQ(print().paperSize().height, 792 + 58) << "a negative height stands for letter";
}

TEST_F(PageSetupTest, SyncShowsTheSettingsInThePanelsUnits) {
    panel.syncPanel();
    const VLDPInfoPanelState& state = panel.shownStates.back();
    EXPECT_EQ(state.unitName, "in");
    EXPECT_EQ(state.printerName, "Office");
    EXPECT_EQ(state.paperName, "Letter");
    EXPECT_EQ(state.paperNames.front(), "Custom");
    EXPECT_TRUE(state.marginsEnabled);
    // The print info holds points and the panel shows inches, so values are divided by 72. The
    // page width is that of the paper less both side margins: (612 - 36) / 72 = 8.
    EXPECT_DOUBLE_EQ(state.bottomMargin, 40.0 / 72);
    EXPECT_DOUBLE_EQ(state.pageWidth, 8);
    EXPECT_FALSE(state.customPaper);

    // A virtual printer has no margins; choosing a screen paper takes them away.
    panel.printerNamePopupAction("Web Publish");
    panel.paperNamePopupAction("Full Banner 468x60");
    EXPECT_DOUBLE_EQ(print().leftMargin(), 0);
    // The print info has changed already, as the check above shows, but the panel is refreshed by
    // a deferred sync. It has to run before the last recorded state can be read as the new one.
    flushDeferredPanelSync();
    const VLDPInfoPanelState& web = panel.shownStates.back();
    EXPECT_FALSE(web.marginsEnabled);
    EXPECT_DOUBLE_EQ(web.leftMargin, 0);
    EXPECT_EQ(web.printerName, "Web Publish");

    // With no system printer the settings fall back to "Any Printer", which the pop-up then lists.
    system.printerList.clear();
    // The printer asked for is no longer in the list, so the choice cannot be kept even though its
    // name was valid at the start of the test.
    panel.printerNamePopupAction("Office");
    panel.syncPanel();
    EXPECT_EQ(panel.shownStates.back().printerName, "Any Printer");
    EXPECT_EQ(panel.shownStates.back().printerNames.back(), "Any Printer");
}

TEST_F(PageSetupTest, ShowingTogglesThePanel) {
    panel.showVLDPInfoAction();
    EXPECT_TRUE(panel.visible);
    // The toggle syncs before ordering the panel front, so the first thing seen is current rather
    // than left from an earlier showing.
    EXPECT_FALSE(panel.shownStates.empty()) << "synced before it shows";
    panel.showVLDPInfoAction();
    EXPECT_FALSE(panel.visible);
}

TEST_F(PageSetupTest, GraphicChangesRedrawThePreviewASecondAfterTheLast) {
    panel.syncPanel();
    // The count is taken after the sync, so a redraw made by the sync itself is not mistaken for
    // one caused by a notification.
    const int before = panel.draws;
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    center.postNotificationName(kGraphicDidChangeNotification, nullptr);
    loop.advance(0.6);
    center.postNotificationName(kGraphicAttributeDidChangeNotification, nullptr);
    // Both kinds of notification feed the same delayed redraw. The second comes at 0.6 s and moves
    // the due time to 1.6 s; this step stops at 1.2 s and the next one at 1.7 s.
    loop.advance(0.6);
    EXPECT_EQ(panel.draws, before) << "a burst of changes waits for its end";
    loop.advance(0.5);
    EXPECT_EQ(panel.draws, before + 1);

    // During a drag the window holds syncing off: the redraw is owed until the next check.
    services.lastWindow->window.holdOff = true;
    center.postNotificationName(kGraphicDidChangeNotification, nullptr);
    loop.advance(2);
    EXPECT_EQ(panel.draws, before + 1);
    services.lastWindow->window.holdOff = false;
    // The request made during the hold was kept, not dropped. This check finds the hold gone and
    // starts the usual one-second wait, so 1.1 s is enough for exactly one redraw.
    panel.checkDrawPageView();
    loop.advance(1.1);
    EXPECT_EQ(panel.draws, before + 2);

    panel.setInspectedDocument(nullptr);
    center.postNotificationName(kGraphicDidChangeNotification, nullptr);
    loop.advance(2);
    EXPECT_EQ(panel.draws, before + 2) << "without a drawing nothing is observed";
}

TEST_F(PageSetupTest, UseCurrentMakesTheSettingsTheDefaultAndStoresThemOnACommandClick) {
    const Ref<VLDPrintInfo> saved = defaultPrintInfo()->copy();
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    // A value left from earlier would make the check for a plain click fail, so the key is cleared
    // first.
    defaults.removeObjectForKey(kPrintInfoDefaultsKey);
    print().setPrintScalingFactor(1.75);
    panel.useCurrentForNewItemsButtonAction(platform::ModifierFlags{0});
    EXPECT_DOUBLE_EQ(defaultPrintInfo()->printScalingFactor(), 1.75);
    EXPECT_EQ(defaultPrintInfo()->paperName(), "Letter");
    // If the default were the same object, later edits to this drawing would silently change the
    // settings of new drawings.
    EXPECT_NE(defaultPrintInfo().get(), &print()) << "the default is a copy, not the drawing's own";
    EXPECT_TRUE(defaults.objectForKey(kPrintInfoDefaultsKey).isNull()) << "a plain click stores nothing";

    panel.useCurrentForNewItemsButtonAction(VLDPanel::kPermanentDefaultFlag);
    const platform::PlistValue stored = defaults.objectForKey(kPrintInfoDefaultsKey);
    ASSERT_TRUE(stored.isDictionary());
    // Loading the stored dictionary into a fresh print info checks the whole round trip, not just
    // that something was written.
    Ref<VLDPrintInfo> read = platform::make<VLDPrintInfo>();
    read->loadPropertyListRepresentation(stored);
    EXPECT_DOUBLE_EQ(read->printScalingFactor(), 1.75);
    defaults.removeObjectForKey(kPrintInfoDefaultsKey);
    // The saved fields are copied back into the existing default object, so anyone holding that
    // object sees the old settings again.
    copyPrintInfoFields(*defaultPrintInfo(), *saved);
}
