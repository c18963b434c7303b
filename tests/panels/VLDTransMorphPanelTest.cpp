/*
 * Runs the transform panel over a drawing with a real view. A test fills in the panel's settings,
 * through typed entries or directly through setters, and applyAction then transforms the view's
 * selection as a single undo step. The settings also record which sections are open, and from
 * these the panel computes its layout and window frame. Selecting through the fixture clears the
 * undo history, so whatever can be undone afterwards comes from the panel.
 */
#include "panels/VLDTransMorphPanel.h"
#include "PaletteWindowFake.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "canvas/VLDDocumentView.h"
#include "document/GraphicClasses.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "panels/VLDTransMorphLockView.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDRectangle.h"
#include "shapes/VLDRotatedRect.h"
#include "shapes/VLDSquare.h"
#include "tools/VLDPaletteWindow.h"
#include "tools/VLDToolPalettes.h"
#include "window/WindowFixture.h"

#include "platform/BezierPath.h"
#include "platform/NotificationCenter.h"
#include "platform/Sound.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

using platform::Rect;
using platform::Ref;
using Layout = VLDTransMorphLayout;

namespace {

// A window that only remembers its frame: setFrame ignores its second argument, so a new frame
// takes effect at once.
class MorphTestWindow : public VLDPaletteWindow {
public:
    Rect frame() const override { return rect; }
    void setFrame(const Rect& frame, bool) override { rect = frame; }
    bool isVisible() const override { return true; }
    bool isKeyWindow() const override { return false; }
    void orderFront() override {}
    Rect rect = platform::makeRect(100, 300, 200, 300);
};

// A panel of its own over a drawing with a window and its view.
class TransMorphPanelTest : public WindowFixture {
protected:
    void SetUp() override {
        registerGraphicClasses();
        WindowFixture::SetUp();
        // Loading the window has to come before any call to view(), which dereferences the
        // controller's document view.
        controller->windowDidLoad(platform::makeRect(100, 100, 900, 600));
        panel->setInspectingDocument(document.get());
        // The beep count is shared by the whole process, so it is cleared for tests that expect an
        // exact number.
        platform::Sound::resetBeepCount();
    }
    void TearDown() override {
        // The panel lets go of the document before the base fixture takes it down.
        panel->setInspectingDocument(nullptr);
        WindowFixture::TearDown();
    }

    VLDDocumentView& view() const { return *controller->documentView(); }
    // Returns a reference to the panel's own settings, so a change made through it is what the
    // next applyAction uses. Such a change skips the checks on typed entries and does not refresh
    // the fields.
    VLDTransMorphMethod& settings() { return panel->panelTarget(); }
    platform::UndoManager& undo() const { return *document->undoManager(); }
    void select(const Ref<VLDGraphic>& graphic) {
        // A graphic already in a document is not added again. Clearing the undo history last also
        // removes the step for adding it, so canUndo speaks only of what the panel does.
        if (!graphic->graphicDocument())
            document->addGraphic(graphic);
        view().selectGraphic(graphic);
        undo().removeAllActions();
    }
    // A dashed path of one straight line 100 long with an arrow at its end, 1 point wide.
    Ref<VLDBezier> dashedArrowedPath() {
        // The dash pattern and the arrow are filled in as mutable objects first and then converted
        // for the path's constructor.
        const Ref<VLDMutableDashPattern> dashes = platform::make<VLDMutableDashPattern>();
        dashes->setDash(true);
        dashes->setPatternDash({6, 3});
        const Ref<VLDMutableArrow> arrow = platform::make<VLDMutableArrow>();
        arrow->setArrowAtBackEnd(true);
        const Ref<VLDBezier> path = platform::make<VLDBezier>(
            nullptr, VLDDashPattern::withDashPattern(*dashes), VLDArrow::withArrow(*arrow));
        const Ref<platform::BezierPath> line = platform::BezierPath::path();
        line->moveTo({100, 100});
        line->lineTo({200, 100});
        path->setBezPath(line);
        return path;
    }
    Ref<VLDRectangle> rectangle(const Rect& box) {
        const Ref<VLDRectangle> made = platform::make<VLDRectangle>();
        made->bezCreateWithRect(box);
        return made;
    }

    Ref<VLDTransMorphPanel> panel = platform::make<VLDTransMorphPanel>();
};

} // namespace

TEST_F(TransMorphPanelTest, LockedFactorsFollowTheHorizontalEntryAndTinyChangesApplyNothing) {
    select(rectangle(platform::makeRect(10, 10, 40, 20)));
    panel->scaleMorphCheckBoxAction();
    EXPECT_TRUE(settings().scaleDisclosed()) << "switching scaling on opens its section";
    // Entries are percentages, so 150 gives the factor 1.5. The lock is on from the start, so the
    // vertical factor follows and its field is disabled.
    panel->xScalingMorphAction("150");
    EXPECT_EQ(settings().scaleFactorMorphMethod(), (platform::Size{1.5, 1.5}));
    EXPECT_FALSE(panel->yScalingText().isEnabled());
    EXPECT_TRUE(panel->xScalingText().isEnabled());

    // Entries without a number, zero factors and factors within a hair of 1 change nothing.
    for (const char* entry : {"abc", "0", "0.0001"}) {
        // Read as a percentage, 0.0001 would be the factor 0.000001; like 0 and the text without a
        // number, it leaves 1.5 in place.
        panel->xScalingMorphAction(entry);
        EXPECT_EQ(settings().scaleFactorMorphMethod(), (platform::Size{1.5, 1.5})) << entry;
    }
    settings().setUniformMorphMethod(false);
    // The setter passes by the entry checks, so this tries the check made by applyAction itself:
    // 0.0003 and 0.0002 away from 1 count as no change, for the line width as well as the bounds.
    settings().setScaleFactorMorphMethod({1.0003, 0.9998});
    const Rect before = view().selectedGraphics().front()->hiddenBounds();
    const double width = view().selectedGraphics().front()->graphicStyle()->lineWidth();
    panel->applyAction();
    EXPECT_EQ(view().selectedGraphics().front()->hiddenBounds(), before);
    EXPECT_EQ(view().selectedGraphics().front()->graphicStyle()->lineWidth(), width);
    // One zero factor stops the whole apply; the vertical factor of 2 is not carried out on its
    // own.
    settings().setScaleFactorMorphMethod({0, 2});
    panel->applyAction();
    EXPECT_EQ(view().selectedGraphics().front()->hiddenBounds(), before);
    // The history was cleared by select, so this shows that neither apply left an empty undo step
    // behind.
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(TransMorphPanelTest, UnlockedScalingConvertsWhatCannotTakeItAndNearlyEqualFactorsScaleUniformly) {
    struct Case {
        const char* name;
        platform::Size factor;
        bool converted;
        Rect bounds;
    };
    // The square is 20 by 20 about the centre (20, 20). Factors 2 and 3 give 40 by 60 about the
    // same centre, hence the origin (0, -10). Factors 2 and 2.0004 count as equal, so the square
    // stays a square and becomes 40 by 40, not 40 by 40.008. The loop compares only the sizes.
    const Case cases[] = {
        {"2 × 3", {2, 3}, true, platform::makeRect(0, -10, 40, 60)},
        {"2 × 2.0004", {2, 2.0004}, false, platform::makeRect(0, 0, 40, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous row's graphic has to leave the selection, or the check for exactly one
        // selected graphic would fail.
        view().clearSelection();
        // A square turns into a rectangle before it is scaled unevenly.
        const Ref<VLDSquare> box = platform::make<VLDSquare>();
        box->bezCreateWithRect(platform::makeRect(10, 10, 20, 20));
        select(box);
        // Every row starts from default settings, so nothing carries over from the last one.
        // Attribute scaling is on by default, which gives the undo step its name.
        settings() = VLDTransMorphMethod{};
        settings().setScaleMorphMethod(true);
        settings().setUniformMorphMethod(false);
        settings().setScaleFactorMorphMethod(c.factor);
        panel->applyAction();
        ASSERT_EQ(view().selectedGraphics().size(), 1U);
        const VLDGraphic& scaled = *view().selectedGraphics().front();
        // Conversion puts a new graphic in the selection, so a different address means that the
        // square was converted.
        EXPECT_EQ(&scaled != box.get(), c.converted) << scaled.className();
        EXPECT_NEAR(scaled.hiddenBounds().size.width, c.bounds.size.width, 1e-6);
        EXPECT_NEAR(scaled.hiddenBounds().size.height, c.bounds.size.height, 1e-6);
        EXPECT_EQ(undo().undoActionName(), "Scale Attributes");
        undo().undo();
    }
}

TEST_F(TransMorphPanelTest, ScalingADashedArrowedPathScalesItsWidthDashesAndArrowInOneUndoStep) {
    const Ref<VLDBezier> path = dashedArrowedPath();
    select(path);
    const double width = path->graphicStyle()->lineWidth();
    const double arrowSize = path->arrow()->arrowSize();
    settings().setScaleMorphMethod(true);
    settings().setScaleFactorMorphMethod({2, 2});
    panel->applyAction();
    EXPECT_DOUBLE_EQ(path->graphicStyle()->lineWidth(), 2 * width);
    // Each dash length is doubled with the path: 6 and 3 become 12 and 6.
    EXPECT_EQ(path->dashPattern()->patternDash(), (std::vector<double>{12, 6}));
    EXPECT_DOUBLE_EQ(path->arrow()->arrowSize(), 2 * arrowSize);
    EXPECT_NEAR(path->hiddenBounds().size.width, 200, 1e-6);
    EXPECT_EQ(undo().undoActionName(), "Scale Attributes");
    undo().undo();
    // Geometry, width, dashes and arrow have to share one step, since a single undo must restore
    // them all and leave nothing more to undo.
    EXPECT_FALSE(undo().canUndo()) << "one step";
    EXPECT_DOUBLE_EQ(path->graphicStyle()->lineWidth(), width);
    EXPECT_EQ(path->dashPattern()->patternDash(), (std::vector<double>{6, 3}));
    EXPECT_DOUBLE_EQ(path->arrow()->arrowSize(), arrowSize);

    // A mirroring factor scales them by its size, never to a negative width, and undo restores them.
    settings().setScaleFactorMorphMethod({-2, -2});
    panel->applyAction();
    EXPECT_DOUBLE_EQ(path->graphicStyle()->lineWidth(), 2 * width);
    undo().undo();
    EXPECT_DOUBLE_EQ(path->graphicStyle()->lineWidth(), width);

    // Without attribute scaling the step is a plain transform.
    settings().setScaleFactorMorphMethod({2, 2});
    // All five attribute switches have to be off for the plain name; the selection is still
    // transformed, but the line keeps its width.
    settings().setScaleLineWidthMorphMethod(false);
    settings().setScaleDashesMorphMethod(false);
    settings().setScaleArrowsMorphMethod(false);
    settings().setScaleTextMorphMethod(false);
    settings().setScaleAnnotationMorphMethod(false);
    panel->applyAction();
    EXPECT_DOUBLE_EQ(path->graphicStyle()->lineWidth(), width);
    EXPECT_EQ(undo().undoActionName(), "Transform");
}

TEST_F(TransMorphPanelTest, TranslationMovesTheSelectionByTheTypedVectorAndTurnsGoAgainstTheYAxis) {
    const Ref<VLDScale> points = platform::make<VLDScale>();
    points->setUnits(VLDUnits::points());
    // Typed distances are read in the units of the layer's scale, so setting points makes the
    // entry 30 a shift of 30 points.
    document->activeLayer()->setVLDScale(points);
    const Ref<VLDRectangle> box = rectangle(platform::makeRect(10, 10, 40, 20));
    select(box);
    panel->translateMorphCheckboxAction();
    EXPECT_TRUE(settings().translateDisclosed());
    // The layer's units are points by default.
    panel->xTranslateMorphAction("30");
    panel->yTranslateMorphAction("-5");
    EXPECT_EQ(settings().translateVectorMorphMethod(), (platform::Point{30, -5}));
    EXPECT_TRUE(panel->applyButtonEnabled());
    panel->applyAction();
    // The origin moves from (10, 10) by (30, -5) to (40, 5), and the size stays as it was.
    EXPECT_EQ(box->hiddenBounds(), platform::makeRect(40, 5, 40, 20));
    undo().undo();
    EXPECT_FALSE(undo().canUndo());
    EXPECT_EQ(box->hiddenBounds(), platform::makeRect(10, 10, 40, 20));

    VLDTransMorphMethod turn;
    turn.setRotateMorphMethod(true);
    turn.setRotateDegreesMorphMethod(30);
    // The turn is built by a static function from settings of its own, with no use of the panel or
    // the selection. The result is optional and must be checked before it is used.
    const std::optional<VLDAffineTrans> built = VLDTransMorphPanel::turnWithMorphMethod(turn);
    ASSERT_TRUE(built);
    const platform::AffineTransformStruct m = built->affineTransform().transformStruct();
    // The angle is read back from the first row of the matrix. A turn of 30 degrees gives about
    // 0.866 and -0.5, and so an angle of -30.
    EXPECT_NEAR(std::atan2(m.m12, m.m11) * 180 / std::numbers::pi, -30, 1e-9);
}

TEST_F(TransMorphPanelTest, NoSelectionBeepsAndNoDrawingLeavesTheFieldsShowingNA) {
    // Nothing is selected yet, so the apply does no more than beep once.
    panel->applyAction();
    EXPECT_EQ(platform::Sound::beepCount(), 1);
    EXPECT_FALSE(panel->applyButtonEnabled());
    panel->setInspectingDocument(nullptr);
    panel->syncPanel();
    for (platform::TextField* field :
         {&panel->xScalingText(), &panel->xTranslateText(), &panel->rotateDegreesText()}) {
        EXPECT_FALSE(field->isEnabled());
        EXPECT_EQ(field->stringValue(), "NA");
    }
    // Entries typed meanwhile are ignored.
    panel->xScalingMorphAction("300");
    // An accepted 300 would have given the factor 3; the factors are still at their default of 1.
    EXPECT_EQ(settings().scaleFactorMorphMethod(), (platform::Size{1, 1}));
}

TEST_F(TransMorphPanelTest, SectionsOpenAndCloseAndTheMaskRestoresThem) {
    panel->rotateMorphCheckboxAction();
    EXPECT_TRUE(settings().rotateDisclosed());
    panel->rotateMorphCheckboxAction();
    EXPECT_FALSE(settings().rotateMorphMethod());
    EXPECT_TRUE(settings().rotateDisclosed()) << "switching off leaves the section open";

    struct Case {
        std::int32_t mask;
        bool scale, augmentation, rotate, translate, text;
        std::int32_t readBack;
    };
    // The bits are 1 for scale, 2 for augmentation, 4 for rotate, 8 for translate and 16 for text.
    // In these rows any non-zero mask opens the scale section as well: 4 reads back as 4 + 1 = 5,
    // and 2 + 8 + 16 = 26 reads back as 27.
    const Case cases[] = {
        {4, true, false, true, false, false, 5},
        {0, false, false, false, false, false, 0},
        {2 | 8 | 16, true, true, false, true, true, 27},
        // Bits above the five sections are not kept.
        {64 | 1, true, false, false, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        // The mask replaces the whole state and adds nothing to it: the row with 0 closes the
        // sections that the row before it opened.
        panel->setDisclosureState(c.mask);
        EXPECT_EQ(settings().scaleDisclosed(), c.scale);
        EXPECT_EQ(settings().augmentationDisclosed(), c.augmentation);
        EXPECT_EQ(settings().rotateDisclosed(), c.rotate);
        EXPECT_EQ(settings().translateDisclosed(), c.translate);
        EXPECT_EQ(settings().textScalingDisclosed(), c.text);
        EXPECT_EQ(panel->disclosureState(), c.readBack);
    }
}

TEST_F(TransMorphPanelTest, TheWindowGrowsDownwardKeepsItsTopAndHidesClosedSections) {
    // Screen coordinates grow upward, so the top edge is the largest y. To grow downward, the
    // window must lower its origin by as much as its height increases.
    const auto top = [this] { return platform::maxY(panel->laidOutWindowFrame()); };
    // A hidden control is not flagged as such; the layout parks it at or beyond kOutOfWindow, and
    // its top edge tells.
    const auto hidden = [this](Layout::Control control) {
        return panel->layout().frame(control).top >= Layout::kOutOfWindow;
    };
    panel->syncPanel();
    const double closedTop = top();
    const double closedHeight = panel->laidOutWindowFrame().size.height;
    EXPECT_TRUE(hidden(Layout::kXScaleField));

    settings().setAugmentationDisclosed(true);
    // The setter only records the state, so a sync is needed to lay the panel out again; the
    // disclosure action further down does that itself.
    panel->syncPanel();
    EXPECT_TRUE(hidden(Layout::kLineWidthsCheckbox)) << "a closed scale section hides the augmentations";
    panel->scaleDisclosureAction();
    EXPECT_FALSE(hidden(Layout::kLineWidthsCheckbox));
    EXPECT_DOUBLE_EQ(top(), closedTop);
    EXPECT_GT(panel->laidOutWindowFrame().size.height, closedHeight);
    // Each row is 8 below the one above, and Apply is centred in the width.
    const Layout& layout = panel->layout();
    // Layout positions grow downward, unlike the window's frame, so the next row's top is the
    // bottom of the row above plus the gap.
    EXPECT_DOUBLE_EQ(layout.frame(Layout::kYScaleField).top, layout.frame(Layout::kXScaleField).bottom() + 8);
    const Layout::Frame& apply = layout.frame(Layout::kApplyButton);
    EXPECT_DOUBLE_EQ(apply.x + apply.width / 2, panel->laidOutWindowFrame().size.width / 2);
    EXPECT_DOUBLE_EQ(panel->laidOutWindowFrame().size.height, apply.bottom() + 8);
    // The augmentation section is still marked as open here, yet closing the scale section hides
    // it and gives the window back its exact earlier height.
    panel->scaleDisclosureAction();
    EXPECT_TRUE(hidden(Layout::kLineWidthsCheckbox));
    EXPECT_DOUBLE_EQ(panel->laidOutWindowFrame().size.height, closedHeight);
}

TEST_F(TransMorphPanelTest, ThePadlockAnswersOnlyWhileScalingIsOn) {
    VLDTransMorphLockView& lock = panel->transMorphLockView();
    const platform::Point onLock{platform::midX(lock.lockRect()), platform::midY(lock.lockRect())};
    // Unequal factors with the lock open make a click visible twice over: in the flag and in the
    // vertical factor.
    settings().setScaleFactorMorphMethod({2, 3});
    settings().setUniformMorphMethod(false);
    panel->syncPanel();
    lock.mouseDownAtPoint(onLock);
    EXPECT_FALSE(settings().uniformMorphMethod()) << "scaling is off";
    panel->scaleMorphCheckBoxAction();
    // The point lies 40 to the right of the padlock's centre and has to fall outside its
    // rectangle.
    lock.mouseDownAtPoint({onLock.x + 40, onLock.y});
    EXPECT_FALSE(settings().uniformMorphMethod()) << "beside the padlock";
    lock.mouseDownAtPoint(onLock);
    EXPECT_TRUE(settings().uniformMorphMethod());
    // Closing the lock takes the horizontal factor for both directions, so 2 and 3 become 2 and 2.
    EXPECT_EQ(settings().scaleFactorMorphMethod(), (platform::Size{2, 2}));
    EXPECT_TRUE(lock.indicateLocked());
}

TEST_F(TransMorphPanelTest, AFormatChangeInTheDrawerRefreshesTheFieldsOfALoadedPanelAtOnce) {
    VLDToolPalettes palettes;
    // The maker has to be set before loadWindow, which needs a window from it. The panel is loaded
    // because the refresh under test is that of a loaded panel.
    PaletteWindowFake::on(palettes).maker = [](VLDWindowController&) {
        return std::make_unique<MorphTestWindow>();
    };
    ASSERT_TRUE(panel->loadWindow());
    const std::string before = panel->xScalingText().stringValue();
    settings().setScaleFactorMorphMethod({2, 2});
    // The setter above leaves the field's text alone, so a changed text must come from this
    // notification. It is handled during the post, and no flush is needed before reading the
    // field.
    platform::NotificationCenter::defaultCenter().postNotificationName(
        VLDTransMorphPanel::kDisplayDetailsChangeNotification, nullptr);
    EXPECT_NE(panel->xScalingText().stringValue(), before);
    EXPECT_TRUE(panel->xScalingText().isEnabled());

    // The text switch has an action of its own.
    panel->scaleTextTransformCheckboxAction();
    EXPECT_FALSE(settings().scaleTextMorphMethod());
}
