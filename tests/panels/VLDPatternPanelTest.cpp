/*
 * Tests the pattern panel's own controls: fill and overlay, tile size, focus pixel, phase start,
 * colour model and the default for new graphics. Each test puts squares with known patterns into a
 * fake document, hands them to the panel as its selection and calls the actions that the controls
 * would send. Results are read from the squares' patterns, the undo manager and the recorded
 * alerts. Patterns are shared objects that are replaced when changed, so many checks compare
 * identity to tell an untouched pattern from an equal one. The default pattern and the user
 * defaults outlive a test, and the fixture resets both before and after.
 */
#include "panels/VLDPatternPanel.h"
#include "panels/PanelGraphicFakes.h"

#include "PanelFakes.h"
#include "attributes/BitmapFixtures.h"
#include "attributes/VLDPattern.h"
#include "canvas/VLDDocumentView.h"
#include "foundation/VLDDeferredPanelSync.h"

#include "platform/Alert.h"
#include "platform/BinaryPropertyList.h"
#include "platform/Color.h"
#include "platform/NotificationCenter.h"
#include "platform/PanelPresenterFakes.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Color;
using platform::Ref;

namespace {

using PatternPanel = FakeSelectionPanel<VLDPatternPanel>;

// An opaque RGB tile of wide × high pixels, pixel (x, y) coloured x * 10, y * 10, 0.
Ref<platform::Image> rampTile(int wide, int high) {
    // Colours go up by 10 a pixel, so neighbours differ and a shifted tile would show. Sides up to
    // 26 stay in range (25 × 10 = 250); pixel 26 would wrap to 260 - 256 = 4.
    PixelBytes bytes;
    for (int y = 0; y < high; ++y)
        for (int x = 0; x < wide; ++x)
            bytes.insert(bytes.end(),
                         {static_cast<std::uint8_t>(x * 10), static_cast<std::uint8_t>(y * 10), 0});
    return rgbImage(wide, high, bytes);
}

// Changes go through a mutable twin of the built-in default, because the patterns handed to
// graphics are const. Settings not named here keep the default's values.
Ref<const VLDPattern> patternOf(Ref<platform::Image> tile, bool fill = true, bool overlay = false) {
    const Ref<VLDMutablePattern> twin = VLDMutablePattern::withPattern(*VLDPattern::sharedDefaultDefault());
    twin->setImagePattern(std::move(tile));
    twin->setPatternFill(fill);
    twin->setPatternOverlay(overlay);
    return VLDPattern::withPattern(*twin);
}

// Fixture with an empty document, a panel whose selection the test sets by hand, and a record of
// alerts.
class VLDPatternPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A stored default or a changed slot from an earlier test would decide what the panel
        // shows with nothing selected, so both are put back first.
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(kPatternDefaultsKey);
        defaultPatternSlot().set(VLDPattern::sharedDefaultDefault());
        // Alerts are answered at once with 0 and kept as message and informative text joined by a
        // bar, which lets one string comparison cover both.
        answerAlertsWith([this](const platform::Alert& alert) {
            alerts.push_back(alert.messageText() + "|" + alert.informativeText());
            return 0;
        });
    }
    void TearDown() override {
        // The handler holds this fixture's address, so it has to be taken out before the fixture
        // is destroyed.
        answerAlertsWith(nullptr);
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(kPatternDefaultsKey);
        defaultPatternSlot().set(VLDPattern::sharedDefaultDefault());
    }
    Ref<VLDBezier> squareWith(const Ref<const VLDPattern>& pattern) {
        const Ref<VLDBezier> square = squareIn(doc);
        square->setGraphicPattern(pattern);
        return square;
    }
    // Setting the selection is not enough: syncPanel makes the panel take up the new graphics
    // before an action runs.
    void select(VLDGraphicPanel::Graphics graphics) {
        panel->selection = std::move(graphics);
        panel->syncPanel();
    }
    Ref<const VLDPattern> target() const { return panel->patternTarget(); }
    // The focus pixel is looked up by pattern, not stored in the panel, so it is asked for the
    // pattern that is the target at the time of the call.
    std::pair<std::uint64_t, std::uint64_t> focus() const {
        std::uint64_t x = 0, y = 0;
        focusPixelForPattern(target().get(), &x, &y);
        return {x, y};
    }

    FakeDocument doc;
    // Declared after doc, so it is destroyed first and the document outlives the panel.
    Ref<PatternPanel> panel = platform::make<PatternPanel>();
    std::vector<std::string> alerts;
};

} // namespace

TEST_F(VLDPatternPanelTest, FillAndOverlayExcludeEachOtherAndACheckedFillReachesTheWholeSelection) {
    const Ref<const VLDPattern> lead = patternOf(rampTile(4, 4), true);
    const Ref<VLDBezier> first = squareWith(lead);
    const Ref<VLDBezier> second = squareWith(patternOf(rampTile(2, 2), false, true));
    select({first, second});
    // The first square's tile is opaque. An overlay chosen here by hand stands all the same, while
    // dropping a tile's transparency turns an overlay into a fill in a later test.
    panel->setOverlayPattern(true);
    EXPECT_TRUE(first->graphicPattern()->patternOverlay());
    EXPECT_FALSE(first->graphicPattern()->patternFill()) << "overlay on turns fill off";
    EXPECT_EQ(doc.undo->undoActionName(), "Change Pattern Overlay");
    panel->setFillPattern(true);
    EXPECT_TRUE(first->graphicPattern()->patternFill());
    EXPECT_FALSE(first->graphicPattern()->patternOverlay());
    // A click on the already checked box hands the shown pattern to every selected graphic.
    second->setGraphicPattern(patternOf(rampTile(2, 2), false, true));
    panel->setFillPattern(true);
    // Identity, not equality: both squares now hold the one pattern object.
    EXPECT_EQ(second->graphicPattern(), first->graphicPattern());
    EXPECT_EQ(doc.undo->undoActionName(), "Change Pattern Fill");
}

TEST_F(VLDPatternPanelTest, TurningOffSharesOneReplacementAndSkipsPatternsAlreadyOff) {
    const Ref<const VLDPattern> shared = patternOf(rampTile(4, 4), true);
    // Has both fill and overlay off, so turning off has nothing to do for it.
    const Ref<const VLDPattern> off = patternOf(rampTile(4, 4), false);
    const Ref<VLDBezier> a = squareWith(shared), b = squareWith(shared), c = squareWith(off);
    select({a, b, c});
    // The replacement is made once for each distinct pattern, so squares that shared one before
    // still share one afterwards.
    panel->turnPatternOff();
    EXPECT_NE(a->graphicPattern(), shared);
    EXPECT_EQ(a->graphicPattern(), b->graphicPattern()) << "one replacement for one shared pattern";
    EXPECT_FALSE(a->graphicPattern()->patternFill() || a->graphicPattern()->patternOverlay());
    EXPECT_EQ(c->graphicPattern(), off) << "already off: untouched";
    // Each swap is undone on its own.
    ASSERT_TRUE(doc.undo->undo());
    ASSERT_TRUE(doc.undo->undo());
    EXPECT_EQ(a->graphicPattern(), shared);
    EXPECT_EQ(b->graphicPattern(), shared);
}

TEST_F(VLDPatternPanelTest, TypedSizesKeepTheFocusInsideAndBadSidesKeepTheTile) {
    const Ref<VLDBezier> square = squareWith(patternOf(rampTile(8, 8)));
    select({square});
    // Puts the focus in the last column of the 8 × 8 tile, where a narrower tile would no longer
    // contain it.
    setFocusPixelForPattern(7, 2, target());
    panel->pixelsWidePatternAction(4);
    EXPECT_EQ(target()->imageSizePattern().width, 4);
    // Width 4 leaves columns 0 to 3, so x goes from 7 to 3, while row 2 still exists and stays.
    EXPECT_EQ(focus(), std::make_pair(std::uint64_t(3), std::uint64_t(2)));
    EXPECT_EQ(doc.undo->undoActionName(), "Pattern Width");
    panel->pixelsWidePatternAction(0);
    EXPECT_EQ(target()->imageSizePattern().width, 1) << "0 becomes one pixel";
    const Ref<const VLDPattern> before = target();
    // One value below zero and one just past the largest side. Neither is clamped, as 0 was above;
    // the pattern object stays as it was.
    for (const std::int64_t bad : {std::int64_t(-3), VLDPatternPanel::kMaxPatternSide + 1}) {
        panel->pixelsHighPatternAction(bad);
        EXPECT_EQ(target(), before) << bad;
    }
    panel->pixelsHighPatternAction(5);
    EXPECT_EQ(target()->imageSizePattern().height, 5);
    EXPECT_EQ(doc.undo->undoActionName(), "Pattern Height");
}

TEST_F(VLDPatternPanelTest, FocusStepsWrapThroughRowsAndRegisterNoUndo) {
    const Ref<VLDBezier> square = squareWith(patternOf(rampTile(4, 3)));
    select({square});
    // Taken after the setup, so steps registered while the square was prepared do not count.
    const std::size_t steps = doc.undo->undoCount();
    // One typed value: the focus before, whether it goes to the column or the row field, and the
    // focus wanted after. The typed value is signed because stepping back from 0 gives -1.
    struct Case {
        std::uint64_t x, y;
        bool column;
        std::int64_t typed;
        std::uint64_t wantX, wantY;
    };
    // The tile is 4 wide and 3 high. Columns run on through the rows in both directions, so -1
    // typed at (0, 1) lands on (3, 0). Rows differ at the two ends: 3 wraps to row 0, while -1
    // stops at row 0 and does not go to the last one. The column is kept when a row is typed.
    const Case cases[] = {
        {3, 2, true, 4, 0, 0},  // past the last pixel of the last row
        {3, 0, true, 4, 0, 1},  // to the next row
        {0, 0, true, -1, 3, 2}, // before the first pixel
        {0, 1, true, -1, 3, 0}, {2, 1, true, 1, 1, 1},  {2, 1, false, -1, 2, 0}, // a row of -1 gives row 0
        {2, 1, false, 3, 2, 0}, {2, 0, false, 2, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " typed " << c.typed);
        // Sets the starting focus directly for each case, so no case depends on the result of the
        // one before.
        setFocusPixelForPattern(static_cast<std::int32_t>(c.x), static_cast<std::int32_t>(c.y), target());
        if (c.column)
            panel->xFocusDisplayPatternAction(c.typed);
        else
            panel->yFocusDisplayPatternAction(c.typed);
        EXPECT_EQ(focus(), std::make_pair(c.wantX, c.wantY));
        // The field must show the wrapped value, not the number that was typed.
        EXPECT_EQ(panel->panelState().focusX, static_cast<std::int64_t>(c.wantX));
    }
    EXPECT_EQ(doc.undo->undoCount(), steps);
}

TEST_F(VLDPatternPanelTest, PhaseStartsAreClampedAndRetypingPostsOnlyTheNotification) {
    const Ref<VLDBezier> square = squareWith(patternOf(rampTile(8, 8)));
    select({square});
    int posted = 0;
    // The observer writes to a local variable by reference, so it must be removed before the test
    // ends.
    const auto id = platform::NotificationCenter::defaultCenter().addObserver(
        this, kColorSpaceChangeNotification, nullptr, [&posted](const platform::Notification&) { ++posted; });
    panel->xPhaseStartPatternAction(100);
    // The tile is 8 wide, so 100 is brought down to the last column, 7.
    EXPECT_EQ(target()->xPhaseStart(), 7u);
    EXPECT_EQ(doc.undo->undoActionName(), "Change Pattern Start");
    const std::size_t steps = doc.undo->undoCount();
    // 7 is already the start, and -4 changes nothing either, so neither registers an undo step.
    panel->xPhaseStartPatternAction(7);
    panel->yPhaseStartPatternAction(-4);
    EXPECT_EQ(doc.undo->undoCount(), steps);
    // One notification for each of the three calls, including the two that left the pattern alone.
    EXPECT_EQ(posted, 3);
    platform::NotificationCenter::defaultCenter().removeObserver(id);
}

TEST_F(VLDPatternPanelTest, TransparencyColourModelAndFocusColour) {
    // Two pixels with alpha: the first is fully transparent, the second opaque blue. The one
    // transparent pixel is what allows the overlay.
    const Ref<platform::Image> clear = imageOf(2, 1, 4, true, kCalibratedRGB, {255, 0, 0, 0, 0, 0, 255, 255});
    const Ref<VLDBezier> square = squareWith(patternOf(clear, false, true));
    select({square});
    EXPECT_TRUE(panel->panelState().overlayEnabled);
    EXPECT_TRUE(panel->panelState().transparency);
    panel->transparencyPatternCheckboxAction(false);
    // Without transparency an overlay would cover everything beneath it, so the panel changes the
    // kind along with the tile.
    EXPECT_TRUE(target()->patternFill()) << "an opaque overlay becomes a fill";
    EXPECT_FALSE(target()->patternOverlay());
    EXPECT_EQ(doc.undo->undoActionName(), "Change Pattern Transparency");

    square->setGraphicPattern(patternOf(rampTile(2, 2)));
    panel->syncPanel();
    const std::size_t steps = doc.undo->undoCount();
    // Choosing the title already shown must not replace the pattern or add a step.
    panel->colorSpacePatternPopupAction(panel->panelState().colorSpace);
    EXPECT_EQ(doc.undo->undoCount(), steps) << "the model already shown";
    panel->colorSpacePatternPopupAction(VLDPatternPanel::colorSpaceTitles()[1]);
    EXPECT_EQ(doc.undo->undoActionName(), "Change Pattern Color Space");

    const Ref<const VLDPattern> kept = target();
    // Pixels take plain RGB colours. A grey and a named colour are both refused, each with an
    // alert, and the pattern object stays.
    panel->focusPixelPatternColorWellAction(Color::calibratedWhite(0.5));
    panel->focusPixelPatternColorWellAction(Color::named("Crayons", "Red", Color::deviceRGB(1, 0, 0)));
    EXPECT_EQ(target(), kept);
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0],
              "Invalid Color|This color cannot be used for coloring individual pattern pixels, it is "
              "a Gray Scale color.");
    // The last pixel of the 2 × 2 tile is used because a focus lost in the recolouring could fall
    // back to (0, 0) and would then be noticed.
    setFocusPixelForPattern(1, 1, kept);
    panel->focusPixelPatternColorWellAction(Color::deviceRGB(0, 1, 0));
    EXPECT_EQ(doc.undo->undoActionName(), "Pattern Pixel Color");
    EXPECT_EQ(focus(), std::make_pair(std::uint64_t(1), std::uint64_t(1))) << "the focus stays";
}

TEST_F(VLDPatternPanelTest, WithoutSelectionChangesGoToTheDefaultAndACommandClickStoresIt) {
    select({});
    // With no graphic to change, the action works on the default pattern for new items. That lasts
    // for the running program and is not written to the user defaults.
    panel->setFillPattern(true);
    EXPECT_TRUE(defaultPattern()->patternFill());
    EXPECT_TRUE(platform::UserDefaults::standardUserDefaults().objectForKey(kPatternDefaultsKey).isNull());

    const Ref<VLDBezier> square = squareWith(patternOf(rampTile(3, 3)));
    select({square});
    // A plain click makes the square's own pattern object the default in memory. The user defaults
    // are written when the Command key is held, as the second click shows.
    panel->useCurrentForNewItemsButtonAction(platform::ModifierFlags{0});
    EXPECT_EQ(defaultPattern(), square->graphicPattern());
    EXPECT_TRUE(platform::UserDefaults::standardUserDefaults().objectForKey(kPatternDefaultsKey).isNull());
    panel->useCurrentForNewItemsButtonAction(platform::kCommandKeyFlag);
    EXPECT_FALSE(platform::UserDefaults::standardUserDefaults().objectForKey(kPatternDefaultsKey).isNull());

    // A pattern with fill and overlay off is dragged out as a fill.
    square->setGraphicPattern(patternOf(rampTile(3, 3), false, false));
    panel->syncPanel();
    const std::optional<platform::PlistValue> data = panel->propertyDragData();
    // Stops here if there is no drag data, because the next line dereferences the optional.
    ASSERT_TRUE(data);
    EXPECT_TRUE(VLDPattern::withImmutablePropertyList(*data)->patternFill());
}
