// The details drawer's text tab: the box's centre, size and stretch typed in, the shadow of the edited
// range, and a bubble's tip parameters with the rules that carry the tip round the box's corners.

#include "window/WindowFixture.h"

#include "canvas/VLDDocumentView.h"
#include "document/VLDDisplayDetails.h"
#include "document/VLDLayer.h"
#include "foundation/VLDColorDescriptions.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDPercentFormat.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "preferences/AppHooksFakes.h"
#include "text/VLDLabelText.h"
#include "text/VLDRectangleTextBubble.h"
#include "text/VLDRoundedTextBubble.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextAreaStretch.h"
#include "window/VLDFieldEditStep.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsTextBubbleTab.h"
#include "window/VLDGDetailsTextShadowTab.h"
#include "window/VLDGDetailsTextSizeTab.h"

#include "platform/AttributedString.h"
#include "platform/Shadow.h"
#include "platform/TextAttributes.h"
#include "platform/UndoManager.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

namespace {

using platform::Ref;

// A drawing in points (typed lengths are native), the details drawer open; each action one undo step.
class GDetailsTextTabsTest : public WindowFixture {
protected:
    // The base set-up comes first, since the controller and document used below belong to it. The
    // drawer is opened last, once the window is loaded and the layer measures in points, so an
    // entry of "300" means 300 points in the tests.
    void SetUp() override {
        WindowFixture::SetUp();
        controller->windowDidLoad(platform::makeRect(100, 100, 900, 700));
        controller->setViews();
        // With grouping by event off, the groups that step() opens and closes are the ones that
        // count, so a single undo() takes back one whole step.
        document->undoManager()->setGroupsByEvent(false);
        VLDLayer& layer = *document->activeLayer();
        // The units are changed on a copy, which is then given to the layer, instead of altering
        // the scale the layer already holds.
        const Ref<VLDScale> scale = layer.layerScale()->copy();
        scale->setUnits(VLDUnits::unitsFromIndex(VLDUnits::kPoints));
        layer.setVLDScale(scale);
        drawer().vldOpenDrawerOnEdge(VLDDrawer::kEdgeRight);
    }

    VLDGDetailsDrawer& drawer() { return *controller->vldGDetailsDrawer(); }
    VLDGDetailsTextSizeTab& size() { return drawer().textSizeTab(); }
    VLDGDetailsTextShadowTab& shadows() { return drawer().textShadowTab(); }
    VLDGDetailsTextBubbleTab& bubbles() { return drawer().textBubbleTab(); }
    VLDDocumentView& view() { return *controller->documentView(); }
    platform::UndoManager& undo() { return *document->undoManager(); }
    // Runs an action inside one undo group. Many tests check canUndo() straight afterwards, which
    // relies on a group in which nothing was registered leaving nothing to undo.
    void step(const std::function<void()>& action) {
        undo().beginUndoGrouping();
        action();
        undo().endUndoGrouping();
    }
    // Puts a graphic in the drawing as the sole selection and loads the drawer from it. The bounds
    // passed here replace whatever size the graphic was made with. A second call in the same test
    // moves the drawer on to the new graphic.
    template <typename T> Ref<T> add(Ref<T> graphic, const platform::Rect& rect) {
        graphic->setHiddenBounds(rect);
        document->addGraphic(graphic);
        view().clearSelection();
        view().selectGraphic(graphic);
        // The sync has to follow the selection, because it fills the fields from what is selected
        // at that moment.
        drawer().syncGDetailsDrawer();
        // Cleared last, so that adding the graphic is not itself undoable and canUndo() speaks
        // only of what the test does next.
        undo().removeAllActions();
        return graphic;
    }
    // The box runs from x 40 to 240 and from y 60 to 90, which the expected origins and sizes in
    // the tests start from.
    Ref<VLDTextArea> text(const std::string& contents = "stretch me") {
        return add(VLDTextArea::textAreaWithString(contents, 200), platform::makeRect(40, 60, 200, 30));
    }
    // Formats a ratio through the document's own display details, so expectations follow its
    // percent format instead of spelling out a string.
    std::string ratioText(double ratio) {
        platform::TextField field;
        document->displayDetails()->reportRatio(&field, ratio, document->activeLayer(), false);
        return field.stringValue();
    }
    // Returns null when the text has no shadow attribute, so a test that isn't sure of one asserts
    // the result before reading it.
    Ref<const platform::Shadow> shadowAt(const VLDTextArea& area) {
        const std::optional<platform::AttributeValue> value = area.analyzeAttribute(platform::kShadowAttributeName);
        return value ? value->shadow() : nullptr;
    }
    static VLDFieldEntry typed(const char* entry) { return VLDFieldEntry::typed(entry); }
    // Shows a sub-tab read afresh, whichever was shown last.
    void showSubTab(std::int32_t index) {
        drawer().selectTextSubTab(index);
        // Clearing the inspected flag makes the following sync read the range again. Without a
        // focused text there is no flag to clear.
        if (VLDTextArea* focus = drawer().focusText())
            focus->setRangeInspected(false);
        drawer().syncGDetailsDrawer();
    }

    FakeAppHooks app;
};

// ---- Position, size and stretch

TEST_F(GDetailsTextTabsTest, ATextInsideAShapeShowsNoStretchAndLocksItsBox) {
    const Ref<VLDTextArea> area = text();
    // Stored before the text is put inside a shape, so the checks below can tell the shown stretch
    // of 1 from the stored 1.4. Once the tag is cleared, 1.4 shows again, so the containing shape
    // affects the display and not the stored value.
    area->setXStretch(1.4);
    area->setContainingGraphicTagString("G3");
    drawer().syncGDetailsDrawer();
    EXPECT_EQ(size().textStretchWidthTextField().stringValue(), ratioText(1));
    EXPECT_EQ(size().textStretchHeightTextField().stringValue(), ratioText(1));
    for (const platform::TextField* field :
         {&size().textXTextField(), &size().textYTextField(), &size().textWidthTextField(),
          &size().textHeightTextField(), &size().textStretchWidthTextField(), &size().textStretchHeightTextField()}) {
        EXPECT_FALSE(field->isEnabled());
        // Compares the colour objects themselves, not their components, so the drawer has to set
        // the very object that lockColor() returns.
        EXPECT_EQ(field->textColor().get(), VLDGDetailsDrawer::lockColor().get());
        EXPECT_EQ(field->stringValue().empty(), false);
    }
    EXPECT_FALSE(size().textStretchWidthSlider().enabled);
    // Called directly although the field is disabled: the action itself has to refuse the entry,
    // not just the control.
    step([&] { size().textWidthTextFieldAction(typed("90")); });
    step([&] { size().textStretchWidthAction(typed("150")); });
    EXPECT_FALSE(undo().canUndo()) << "the shape sets the box";

    // Outside a shape the stretch shows and the sliders run over half to two and a half.
    area->setContainingGraphicTagString("");
    drawer().syncGDetailsDrawer();
    EXPECT_EQ(size().textStretchWidthTextField().stringValue(), ratioText(1.4));
    EXPECT_TRUE(size().textWidthTextField().isEnabled());
    EXPECT_NE(size().textWidthTextField().textColor().get(), VLDGDetailsDrawer::lockColor().get());
    const VLDPercentFormat& percent = document->displayDetails()->percentFormat();
    // The slider works in the percent format's values rather than in plain ratios, so its limits
    // and position are converted the same way before comparing.
    EXPECT_DOUBLE_EQ(size().textStretchWidthSlider().minimum, percent.valueWithRatio(0.5));
    EXPECT_DOUBLE_EQ(size().textStretchWidthSlider().maximum, percent.valueWithRatio(2.5));
    EXPECT_DOUBLE_EQ(size().textStretchWidthSlider().value, percent.valueWithRatio(1.4));
}

TEST_F(GDetailsTextTabsTest, SizesKeepTheOriginAndPositionsPlaceTheCentre) {
    // An empty text can be as narrow as the smallest size.
    const Ref<VLDTextArea> empty = text("");
    // Half of the half handle width is the lower limit. The entry of 0.01 lies below it and is
    // raised to it, while the left edge stays at 40.
    const double minimum = controller->graphicHalfHandleWidth() / 2;
    step([&] { size().textWidthTextFieldAction(typed("0.01")); });
    EXPECT_NEAR(empty->hiddenBounds().size.width, minimum, 1e-9);
    EXPECT_NEAR(empty->hiddenBounds().origin.x, 40, 1e-9);

    // Adding this text also makes it the sole selection, so the entries from here on go to it and
    // no longer to the empty one.
    const Ref<VLDTextArea> area = text();
    // The box grows to the right only: its left edge stays at 40 and its right edge goes from 240
    // to 340.
    step([&] { size().textWidthTextFieldAction(typed("300")); });
    EXPECT_NEAR(area->hiddenBounds().size.width, 300, 1e-9);
    EXPECT_NEAR(area->hiddenBounds().origin.x, 40, 1e-9);
    EXPECT_EQ(undo().undoActionName(), localizedAppString("Change Text Width"));
    undo().undo();
    EXPECT_NEAR(area->hiddenBounds().size.width, 200, 1e-9);

    step([&] { size().textHeightTextFieldAction(typed("50")); });
    EXPECT_NEAR(area->hiddenBounds().size.height, 50, 1e-9);
    EXPECT_NEAR(area->hiddenBounds().origin.y, 60, 1e-9);
    EXPECT_EQ(undo().undoActionName(), localizedAppString("Change Text Height"));
    // The height change must not remain undoable, or the checks in the loop below would find it
    // and fail.
    undo().removeAllActions();

    // The centre shown, and entries without a usable number, register nothing.
    const std::string shownX = size().textXTextField().stringValue();
    for (const std::string& entry : {shownX, std::string("abc"), std::string("1/0"), std::string()}) {
        step([&] { size().textXTextFieldAction(VLDFieldEntry::typed(entry)); });
        EXPECT_FALSE(undo().canUndo()) << entry;
        EXPECT_EQ(size().textXTextField().stringValue(), shownX) << "the field is written again";
    }
    const platform::Rect before = area->hiddenBounds();
    // The height change is kept on purpose, and the test stops here if it was lost, since the rest
    // compares with this box.
    ASSERT_NEAR(before.size.height, 50, 1e-9);
    const VLDLayer& layer = *document->activeLayer();
    // Takes the screen position 300 through native units into the document length a user would
    // type. Printing it with std::to_string keeps six decimals, hence the looser tolerance below.
    const double centreX = layer.docLengthFromNativeLength(layer.xNativePositionFromXScreenPosition(300));
    step([&] { size().textXTextFieldAction(VLDFieldEntry::typed(std::to_string(centreX))); });
    // The entry is the centre, so the origin lies half a width to its left: with a width of 200
    // that is 300 - 100 = 200.
    EXPECT_NEAR(area->hiddenBounds().origin.x, 300 - before.size.width / 2, 1e-6);
    EXPECT_EQ(undo().undoActionName(), localizedAppString("Change Text X"));
    undo().undo();
    EXPECT_NEAR(area->hiddenBounds().origin.x, before.origin.x, 1e-6);
}

TEST_F(GDetailsTextTabsTest, AStretchScalesTheUnstretchedBoxFromItsLeftEdge) {
    const Ref<VLDTextArea> area = text();
    step([&] { size().textStretchWidthAction(typed("150")); });
    // The entry is a percentage: 150 is stored as 1.5, and the box of 200 becomes 300 wide.
    EXPECT_DOUBLE_EQ(VLDTextAreaStretch(*area).xStretch(), 1.5);
    EXPECT_NEAR(area->hiddenBounds().size.width, 300, 1e-9);
    EXPECT_NEAR(area->hiddenBounds().origin.x, 40, 1e-9);
    EXPECT_EQ(undo().undoActionName(), localizedAppString("Change Text Stretch Width"));
    // From 1.5 to 2 the unstretched 200 points become 400.
    step([&] { size().textStretchWidthAction(VLDFieldEntry::recorded(200)); });
    // The factor applies to the unstretched width, 300 / 1.5 = 200. Applying 2 to the current 300
    // would give 600.
    EXPECT_NEAR(area->hiddenBounds().size.width, 400, 1e-9);
    // Two stretches were made as two steps, so it takes two undos to get back to a stretch of 1
    // and a width of 200.
    undo().undo();
    undo().undo();
    EXPECT_DOUBLE_EQ(VLDTextAreaStretch(*area).xStretch(), 1);
    EXPECT_NEAR(area->hiddenBounds().size.width, 200, 1e-9);
    undo().removeAllActions();

    // Stretches the text refuses, the shown one and no number change nothing.
    for (const char* entry : {"0", "100000", "100", "x"}) {
        step([&] { size().textStretchHeightAction(typed(entry)); });
        EXPECT_FALSE(undo().canUndo()) << entry;
        // The entries run one after another on the same text, so each must leave the stretch at 1
        // and the height at 30 for the next.
        EXPECT_DOUBLE_EQ(VLDTextAreaStretch(*area).yStretch(), 1) << entry;
        EXPECT_NEAR(area->hiddenBounds().size.height, 30, 1e-9) << entry;
    }
}

// ---- Shadow

TEST_F(GDetailsTextTabsTest, WithoutAShadowTheDefaultShowsDisabledAndTickingGivesIt) {
    const Ref<VLDTextArea> area = text();
    showSubTab(VLDGDetailsDrawer::kStyleTextTab);
    // A reference to the live controls, so the checks after the tick below read their new state
    // without fetching them again.
    const VLDTextShadowControls& shown = shadows().textControls();
    EXPECT_EQ(shown.angle->stringValue(), "316");
    EXPECT_EQ(shown.offset->stringValue(), "4");
    EXPECT_EQ(shown.blur->stringValue(), "2.4");
    // All controls that describe the shadow are disabled while there is none. The check box stays
    // enabled, as it is the way to get one.
    EXPECT_FALSE(shown.angle->isEnabled());
    EXPECT_FALSE(shown.dial.enabled);
    EXPECT_FALSE(shown.offsetSlider.enabled);
    EXPECT_FALSE(shown.blurSlider.enabled);
    EXPECT_FALSE(shown.well.enabled);
    EXPECT_TRUE(shown.checkBox.enabled);
    EXPECT_FALSE(shown.checkBox.on);

    step([&] { drawer().textShadowCheckBoxAction(); });
    const Ref<const platform::Shadow> given = shadowAt(*area);
    ASSERT_TRUE(given);
    // The default angle in radians. With a length of 4 the offset comes to about 2.88 across and
    // -2.78 down, so the sign of the sine is checked too.
    const double angle = 316 * std::numbers::pi / 180;
    EXPECT_NEAR(given->offset().width, 4 * std::cos(angle), 1e-9);
    EXPECT_NEAR(given->offset().height, 4 * std::sin(angle), 1e-9);
    EXPECT_NEAR(given->blurRadius(), 2.4, 1e-9) << "the shadow the fields describe";
    EXPECT_TRUE(shown.checkBox.on);
    EXPECT_TRUE(shown.dial.enabled);
    EXPECT_FALSE(shown.well.toolTip.empty());
}

TEST_F(GDetailsTextTabsTest, TheDialAndFieldsWriteBothTabsAndEachIsOneNamedUndo) {
    const Ref<VLDTextArea> area = text();
    // An offset of 0 across and 4 down has the length 4 and the angle 90 degrees, which is what
    // the field has to show.
    area->updateTextWithShadow(platform::Shadow::shadow({0, 4}, 3, platform::Color::black()));
    showSubTab(VLDGDetailsDrawer::kStyleTextTab);
    const VLDTextShadowControls& shown = shadows().textControls();
    EXPECT_EQ(shown.angle->stringValue(), "90");
    // The dial counts from another zero and in the other direction: its value is 90 minus the
    // angle. An angle of 90 puts it at 0, and turning it to 90 below gives the angle 0.
    EXPECT_NEAR(shown.dial.value, 0, 1e-9);
    EXPECT_TRUE(shown.angle->isEnabled());

    // Drops anything registered while the shadow was set up, so the check for a single step below
    // counts the dial's action alone.
    undo().removeAllActions();
    step([&] { shadows().textShadowAngleDialAction(90); });
    EXPECT_EQ(shown.angle->stringValue(), "0");
    // The label tab's fields are written as well, although the text tab is the one in use here.
    EXPECT_EQ(shadows().labelTextControls().angle->stringValue(), "0");
    EXPECT_EQ(undo().undoActionName(), localizedAppString("Change Text Shadow Angle"));
    // Only the direction changes. The length of 4 is kept, so the offset turns from (0, 4) to (4,
    // 0).
    EXPECT_NEAR(shadowAt(*area)->offset().width, 4, 1e-9);
    EXPECT_NEAR(shadowAt(*area)->offset().height, 0, 1e-9);
    undo().undo();
    EXPECT_NEAR(shadowAt(*area)->offset().height, 4, 1e-9);
    EXPECT_FALSE(undo().canUndo()) << "one step";

    // Offsets and blurs are held to the sliders' ranges, and both tabs show them.
    step([&] { shadows().textShadowOffsetAction(-3); });
    EXPECT_EQ(undo().undoActionName(), localizedAppString("Change Text Shadow Offset"));
    EXPECT_NEAR(std::hypot(shadowAt(*area)->offset().width, shadowAt(*area)->offset().height), 0, 1e-9);
    EXPECT_EQ(shadows().labelTextControls().offset->stringValue(), "0");
    step([&] { shadows().textShadowBlurAction(30); });
    EXPECT_EQ(undo().undoActionName(), localizedAppString("Change Text Shadow Blur"));
    EXPECT_NEAR(shadowAt(*area)->blurRadius(), 20, 1e-9);
    step([&] { shadows().textShadowColorAction(platform::Color::white()); });
    EXPECT_EQ(undo().undoActionName(), localizedAppString("Change Text Shadow Color"));
    EXPECT_EQ(shown.well.toolTip, colorDescription(platform::Color::white().get()));

    // No number in the angle field: nothing is registered and the field shows the angle again.
    // A shadow of no length has no direction of its own.
    step([&] { shadows().textShadowOffsetAction(4); });
    // Gives the shadow a known direction again, now that it has a length, so the refused entry
    // below has 45 to fall back to.
    step([&] { shadows().textShadowAngleAction("45"); });
    EXPECT_EQ(shown.angle->stringValue(), "45");
    undo().removeAllActions();
    step([&] { shadows().textShadowAngleAction("north"); });
    EXPECT_FALSE(undo().canUndo());
    EXPECT_EQ(shown.angle->stringValue(), "45");
}

TEST_F(GDetailsTextTabsTest, ALabelTextReadsAndShowsTheLabelTabsShadowFields) {
    add(platform::make<VLDLabelText>(), platform::makeRect(40, 60, 200, 30));
    showSubTab(VLDGDetailsDrawer::kStyleTextTab);
    ASSERT_EQ(drawer().detailsTabIdentifier(), "LabelText");
    // Compares addresses, so the label tab's own set of controls must be returned and not one with
    // equal contents.
    EXPECT_EQ(&shadows().shownControls(), &shadows().labelTextControls());
    const std::string before = shadows().textControls().angle->stringValue();
    // Setting the strings changes the fields without running an action. The shadow read next can
    // therefore take these values only from the fields: an angle of 30 and a length of 2 give 2 *
    // cos(30°), about 1.73 across.
    shadows().labelTextControls().angle->setStringValue("30");
    shadows().labelTextControls().offset->setStringValue("2");
    const Ref<const platform::Shadow> read = shadows().tabViewShadowState();
    EXPECT_NEAR(read->offset().width, 2 * std::cos(std::numbers::pi / 6), 1e-9);
    EXPECT_EQ(shadows().textControls().angle->stringValue(), before) << "the text tab's fields are not read";
    // Reading uses the shown tab's fields only, but an action writes to both tabs. A dial value of
    // 0 stands for the angle 90.
    shadows().textShadowAngleDialAction(0);
    EXPECT_EQ(shadows().textControls().angle->stringValue(), "90");
    EXPECT_EQ(shadows().labelTextControls().angle->stringValue(), "90");
}

TEST_F(GDetailsTextTabsTest, AnEmptyTextDisablesTheStyleAndShadowButNotTheCheckBox) {
    // There are no characters to carry a style or a shadow, so their controls are disabled even on
    // the sub-tab that shows them.
    text("");
    showSubTab(VLDGDetailsDrawer::kStyleTextTab);
    const VLDTextShadowControls& shown = shadows().textControls();
    EXPECT_FALSE(shown.stylePopup.enabled);
    EXPECT_FALSE(drawer().textStrokeWidthControl().enabled);
    EXPECT_FALSE(drawer().textBorderColorWell().enabled);
    EXPECT_FALSE(shown.strike.enabled);
    EXPECT_FALSE(shown.dial.enabled);
    EXPECT_FALSE(shown.well.enabled);
    EXPECT_FALSE(shown.offset->isEnabled());
    EXPECT_FALSE(shown.blurSlider.enabled);
    EXPECT_TRUE(shown.checkBox.enabled);
}

TEST_F(GDetailsTextTabsTest, LoadingAnotherSubTabDeactivatesTheColorWells) {
    text();
    VLDTextShadowControls& shown = shadows().textControls();
    showSubTab(VLDGDetailsDrawer::kStyleTextTab);
    // The flags are set by hand, as if both colour wells had been opened. Showing the same sub-tab
    // again must leave them, and going to another must clear both.
    shown.well.active = shown.underline.active = true;
    showSubTab(VLDGDetailsDrawer::kStyleTextTab);
    EXPECT_TRUE(shown.well.active) << "the style sub-tab keeps its wells";
    showSubTab(VLDGDetailsDrawer::kCharTextTab);
    EXPECT_FALSE(shown.well.active);
    EXPECT_FALSE(shown.underline.active);
}

// ---- The bubble supplement

TEST_F(GDetailsTextTabsTest, TypedTipParametersAreHeldToWhatTheTipTakes) {
    const Ref<VLDRoundedTextBubble> bubble =
        add(platform::make<VLDRoundedTextBubble>(), platform::makeRect(40, 60, 200, 100));
    // One entry typed for one parameter, with the value the bubble should hold afterwards.
    struct Case {
        std::int32_t code;
        const char* entry;
        // A function rather than a number, because the table is built before any entry is typed
        // and the value has to be read after the action.
        std::function<double()> stored;
        double expected;
    };
    // The bend as the angle fields show it.
    const auto bend = [&] {
        // The bubble keeps the bend in degrees and the format takes radians, so it is converted
        // first.
        const double shown = drawer().angleFormat().valueWithAngle(
            bubble->angleBendDegreesTip() * std::numbers::pi / 180, *document->activeLayer()->layerScale());
        // Brings the angle into the range from -180 to 180, so that a bend shown as 300 compares
        // as -60.
        return std::remainder(shown, 360);
    };
    const auto base = [&] { return bubble->baseWidthFractTip(); };
    const auto tip = [&] { return bubble->lengthFractTip(); };
    // Bends are held between -60 and 60 here, so 75 becomes 60 and -90 becomes -60, while 20
    // passes unchanged. Base widths are typed as percentages: 70 is held to 0.5 and -5 to 0. The
    // last row matters after the loop, as it leaves the tip's length selected and stored as 1.5.
    const Case cases[] = {
        {VLDTextBubble::kInspectBend, "75", bend, 60},       {VLDTextBubble::kInspectBend, "-90", bend, -60},
        {VLDTextBubble::kInspectBend, "20", bend, 20},       {VLDTextBubble::kInspectBaseWidth, "70", base, 0.5},
        {VLDTextBubble::kInspectBaseWidth, "-5", base, 0},   {VLDTextBubble::kInspectTipLength, "500", tip, 0.8},
        {VLDTextBubble::kInspectTipLength, "-100", tip, 0.1}, {VLDTextBubble::kInspectTipLength, "150", tip, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // Cleared in each round, so that canUndo() below can be true only through this row's
        // entry.
        undo().removeAllActions();
        // The value field serves all the parameters, so the right one has to be selected before
        // anything is typed.
        bubbles().selectParameter(c.code);
        step([&] { bubbles().txtSupplimentValueAction(typed(c.entry)); });
        EXPECT_NEAR(c.stored(), c.expected, 1e-9);
        EXPECT_TRUE(undo().canUndo());
    }
    // The same fraction again, or no number: no undo.
    undo().removeAllActions();
    // Relies on the table's last row: 150 percent is the stored 1.5 again and counts as no change.
    for (const char* entry : {"150", "tip"}) {
        step([&] { bubbles().txtSupplimentValueAction(typed(entry)); });
        EXPECT_FALSE(undo().canUndo()) << entry;
    }
    step([&] { bubbles().txtSupplimentValueAction(typed("40")); });
    EXPECT_EQ(undo().undoActionName(), localizedAppString("Change Tip"));
    // Goes back from 0.4 to the 1.5 that the table left behind.
    undo().undo();
    EXPECT_NEAR(bubble->lengthFractTip(), 1.5, 1e-9);
    // A rounded bubble's corner radius in document units.
    bubbles().selectParameter(VLDTextBubble::kInspectRadius);
    // Unlike the tip's fractions, the radius is a length and not a percentage: 14 is stored as 14
    // points.
    step([&] { bubbles().txtSupplimentValueAction(typed("14")); });
    EXPECT_NEAR(bubble->radiusTextBubble(), 14, 1e-9);
    EXPECT_EQ(undo().undoActionName(), localizedAppString("Change Radius"));
}

TEST_F(GDetailsTextTabsTest, TheEdgeRulesCarryTheTipRoundTheCorners) {
    struct Case {
        const char* name;
        // Chooses the rule under test: true for an entry in the across field, false for one in the
        // down field.
        bool across;
        // Fractions of the box, 0 to 1 from left to right and from top to bottom. The typed one
        // may lie outside that range, which is what carries the tip round a corner.
        double typed, currentAcross, currentDown;
        // The expected place. The underscores keep these names apart from the flag above.
        double across_, down_;
        bool turned;
    };
    // What is typed beyond a corner continues along the next edge. On top, 1.2 runs 0.2 past the
    // right corner and so 0.2 down; from the bottom edge the same 0.2 goes upwards, to 0.8. An
    // excess of 2 is held to 0.9. A tip on a side edge that is typed across moves to the nearer
    // horizontal edge, so from 0.7 down it goes to the bottom.
    const Case cases[] = {
        {"top edge past the right corner", true, 1.2, 0.5, 0, 1, 0.2, true},
        {"bottom edge past the right corner", true, 1.2, 0.5, 1, 1, 0.8, true},
        {"right edge to the left edge", true, 0, 1, 0.4, 0, 0.4, false},
        {"left edge to the right edge", true, 1, 0, 0.4, 1, 0.4, false},
        {"along the nearer horizontal edge", true, 0.3, 1, 0.7, 0.3, 1, false},
        {"before the left corner on top", true, -0.3, 0.5, 0, 0, 0.3, true},
        {"far past the corner", true, 3, 0.5, 0, 1, 0.9, true},
        {"bottom edge to the top edge", false, 0, 0.4, 1, 0.4, 0, false},
        {"right edge past the bottom corner", false, 1.25, 1, 0.5, 0.75, 1, true},
        {"along the nearer side edge", false, 0.6, 0.2, 0, 0, 0.6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both rules are static and work on plain fractions, so no bubble or selection is needed
        // for this part.
        const VLDBubbleTipPlace place =
            c.across ? VLDGDetailsTextBubbleTab::placeForAcross(c.typed, c.currentAcross, c.currentDown)
                     : VLDGDetailsTextBubbleTab::placeForDown(c.typed, c.currentAcross, c.currentDown);
        EXPECT_NEAR(place.across, c.across_, 1e-9);
        EXPECT_NEAR(place.down, c.down_, 1e-9);
        EXPECT_EQ(place.turnedCorner, c.turned);
    }

    // Through the field: the tip goes round onto the right edge, and the field then shows "Down".
    const Ref<VLDRectangleTextBubble> bubble =
        add(platform::make<VLDRectangleTextBubble>(), platform::makeRect(40, 60, 200, 100));
    bubble->setPositionAcrossFractTip(0.5);
    bubble->setPositionDownFractTip(0);
    // The fractions were set directly, so the bubble's edge has to be brought in line with them
    // before the field is used.
    bubble->updateEdgeForTip();
    bubbles().selectParameter(VLDTextBubble::kInspectAcross);
    // 120 percent is the 1.2 of the table's first row, so the same place is expected: across 1 and
    // down 0.2.
    step([&] { bubbles().txtSupplimentValueAction(typed("120")); });
    EXPECT_NEAR(bubble->positionAcrossFractTip(), 1, 1e-9);
    EXPECT_NEAR(bubble->positionDownFractTip(), 0.2, 1e-9);
    EXPECT_EQ(bubble->edgeForTip(), VLDTextBubble::kEdgeRight);
    // On the right edge it is the down fraction that moves the tip, so the inspected parameter
    // changes along with the edge.
    EXPECT_EQ(drawer().inspectingTxtBubbleIndex(), VLDTextBubble::kInspectDown);
    EXPECT_EQ(bubbles().txtSupplimentPopupButton().titleOfSelectedItem(), localizedAppString("Down"));
    // The step is named after the parameter that was typed, even though the popup already shows
    // the other one.
    EXPECT_EQ(undo().undoActionName(), localizedAppString("Change Across"));
    // One undo has to restore both fractions, since the single entry changed both, and the redo
    // has to set both again.
    undo().undo();
    EXPECT_NEAR(bubble->positionAcrossFractTip(), 0.5, 1e-9);
    EXPECT_NEAR(bubble->positionDownFractTip(), 0, 1e-9);
    undo().redo();
    EXPECT_NEAR(bubble->positionAcrossFractTip(), 1, 1e-9);
    EXPECT_NEAR(bubble->positionDownFractTip(), 0.2, 1e-9);

    // A tip on a side edge moved along the top comes back to its side place on undo, not by the rules.
    bubble->setPositionAcrossFractTip(1);
    bubble->setPositionDownFractTip(0.3);
    bubble->updateEdgeForTip();
    // Going round the corner switched the popup away from this parameter, so it is selected
    // explicitly here.
    bubbles().selectParameter(VLDTextBubble::kInspectAcross);
    step([&] { bubbles().txtSupplimentValueAction(typed("50")); });
    // At 0.3 down the top edge is nearer than the bottom one, so the tip goes to down 0, halfway
    // across.
    EXPECT_NEAR(bubble->positionDownFractTip(), 0, 1e-9);
    undo().undo();
    // The old 0.3 can't be worked out from an across of 1 and the current down of 0, so the undo
    // step has to carry the former place itself.
    EXPECT_NEAR(bubble->positionAcrossFractTip(), 1, 1e-9);
    EXPECT_NEAR(bubble->positionDownFractTip(), 0.3, 1e-9);
    EXPECT_EQ(bubble->edgeForTip(), VLDTextBubble::kEdgeRight);
}

TEST_F(GDetailsTextTabsTest, TheSupplementShowsOnlyForBubblesAndCornerOnlyForRoundedOnes) {
    // The first load builds the popup and shows the tip's length.
    const Ref<VLDRectangleTextBubble> square =
        add(platform::make<VLDRectangleTextBubble>(), platform::makeRect(40, 60, 200, 100));
    EXPECT_EQ(bubbles().txtSupplimentPopupButton().numberOfItems(), 7u);
    EXPECT_EQ(drawer().inspectingTxtBubbleIndex(), VLDTextBubble::kInspectTipLength);
    EXPECT_FALSE(bubbles().supplementHidden());
    // The popup's position while shown, taken before anything hides it. The checks at the end
    // measure against it.
    const double shownX = bubbles().popupFrame().origin.x;

    // A rectangular bubble has no corner radius, so the choice falls back to the tip's length, and
    // the index, the popup and the value field must all agree on that.
    bubbles().selectParameter(VLDTextBubble::kInspectRadius);
    EXPECT_EQ(drawer().inspectingTxtBubbleIndex(), VLDTextBubble::kInspectTipLength) << "not rounded";
    EXPECT_EQ(bubbles().txtSupplimentPopupButton().titleOfSelectedItem(), localizedAppString("Tip"));
    EXPECT_EQ(bubbles().txtSupplimentTextField().stringValue(), ratioText(square->lengthFractTip()));

    add(platform::make<VLDRoundedTextBubble>(), platform::makeRect(40, 60, 200, 100));
    bubbles().selectParameter(VLDTextBubble::kInspectRadius);
    EXPECT_EQ(bubbles().txtSupplimentPopupButton().titleOfSelectedItem(), localizedAppString("Corner"));
    // A knob being dragged names its parameter, which the next sync shows.
    drawer().setInspectingTxtBubbleIndex(VLDTextBubble::kInspectBend);
    // Setting the index alone is not expected to change the popup; the sync brings its title in
    // line.
    drawer().syncGDetailsDrawer();
    EXPECT_EQ(bubbles().txtSupplimentPopupButton().titleOfSelectedItem(), localizedAppString("Bend"));

    // A plain text has no tip. The supplement is hidden by moving its controls 500 points to the
    // left, and the value field keeps its gap of 6 points to the popup's right edge.
    text();
    EXPECT_TRUE(bubbles().supplementHidden());
    EXPECT_NEAR(bubbles().popupFrame().origin.x, shownX - 500, 1e-9);
    EXPECT_NEAR(bubbles().txtSupplimentTextField().frame().origin.x,
                bubbles().popupFrame().origin.x + bubbles().popupFrame().size.width + 6, 1e-9);
    // A second sync while already hidden must not move the controls again, or they would end up
    // 1000 points away and one move back would not bring them into place.
    drawer().syncGDetailsDrawer();
    EXPECT_NEAR(bubbles().popupFrame().origin.x, shownX - 500, 1e-9) << "moved once";
    add(platform::make<VLDRoundedTextBubble>(), platform::makeRect(40, 60, 200, 100));
    // Selecting a bubble again undoes the move exactly, back to the position noted at the start.
    EXPECT_NEAR(bubbles().popupFrame().origin.x, shownX, 1e-9);
}

} // namespace
