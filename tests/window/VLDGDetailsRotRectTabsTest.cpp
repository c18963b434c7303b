// The details drawer's tabs of rectangles at an angle, their function curves and corners, and the sizing
// of interactive groups: what each shows, and how typed values change the graphic as one undo step.

#include "window/WindowFixture.h"

#include "attributes/VLDGridRef.h"
#include "attributes/VLDLock.h"
#include "canvas/VLDDocumentView.h"
#include "document/VLDDisplayDetails.h"
#include "document/VLDLayer.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "model/VLDInteractive.h"
#include "shapes/VLDRectangle.h"
#include "shapes/VLDRotatedRect.h"
#include "shapes/parametric/VLDCorner.h"
#include "shapes/parametric/VLDExponentMath.h"
#include "shapes/parametric/VLDOneOverXMath.h"
#include "shapes/parametric/VLDSineWave.h"
#include "window/VLDGDetailsCornerTab.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsInteractiveTab.h"
#include "window/VLDGDetailsRotRectTabs.h"
#include "window/VLDGDetailsShapeTabs.h"

#include "platform/NumberFormatter.h"
#include "platform/Sound.h"
#include "platform/UndoManager.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

namespace detailsrotrect {

using platform::Point;
using platform::Ref;
namespace tab = gdetails_tab;

// A drawing in points (typed lengths are native), the details drawer open; each action one undo step.
class GDetailsRotRectTabsTest : public WindowFixture {
protected:
    // Event grouping is turned off so that a test decides where an undo step begins and ends. The
    // scale is copied, changed and handed back to the layer, and the drawer opens last, when the
    // units are already points: a typed 80 then means 80 native units.
    void SetUp() override {
        WindowFixture::SetUp();
        controller->windowDidLoad(platform::makeRect(100, 100, 900, 700));
        controller->setViews();
        document->undoManager()->setGroupsByEvent(false);
        VLDLayer& layer = *document->activeLayer();
        const Ref<VLDScale> scale = layer.layerScale()->copy();
        scale->setUnits(VLDUnits::unitsFromIndex(VLDUnits::kPoints));
        layer.setVLDScale(scale);
        drawer().vldOpenDrawerOnEdge(VLDDrawer::kEdgeRight);
    }

    VLDGDetailsDrawer& drawer() { return *controller->vldGDetailsDrawer(); }
    VLDGDetailsRotRectTabs& rects() { return drawer().shapeTabs().rotatedRects(); }
    VLDGDetailsCornerTab& corner() { return drawer().shapeTabs().corner(); }
    VLDGDetailsInteractiveTab& interactive() { return drawer().shapeTabs().interactive(); }
    VLDDocumentView& view() { return *controller->documentView(); }
    platform::UndoManager& undo() { return *document->undoManager(); }
    // Groups whatever the action registers into one undo step, so one undo() takes it back whole.
    // The tests also count on an action that registers nothing leaving no step behind: several of
    // them check canUndo() right after such a call.
    void step(const std::function<void()>& action) {
        undo().beginUndoGrouping();
        action();
        undo().endUndoGrouping();
    }
    // Leaves the new graphic as the sole selection and loads the drawer from it. The undo stack is
    // emptied last, after adding and selecting, so that canUndo() and undoActionName() in a test
    // speak of the typed change alone.
    template <typename T> Ref<T> add(const Ref<T>& graphic) {
        document->addGraphic(graphic);
        view().clearSelection();
        view().selectGraphic(graphic);
        drawer().syncGDetailsDrawer();
        undo().removeAllActions();
        return graphic;
    }
    // A rectangle-like graphic of class T centred at (200, 150), 80 by 40, at degrees.
    template <typename T> Ref<T> rotated(double degrees, bool centerLock = false) {
        const Ref<T> shape = platform::make<T>();
        shape->setCenterRotatedRect({200, 150});
        shape->setWidthRotatedRect(80);
        shape->setHeightRotatedRect(40);
        // The angle is stored in radians: 30 degrees become pi / 6, about 0.5236.
        shape->setAngleRotatedRect(degrees * std::numbers::pi / 180);
        // The path is built after the geometry is set, and the lock goes on before add(), so the
        // drawer's first load already sees both.
        shape->bezCreate();
        setLock(*shape, [centerLock](VLDMutableLock& lock) { lock.setCenterLock(centerLock); });
        return add(shape);
    }
    // Expected texts come from the document's own formatting, so the tests hold whatever number
    // format and unit suffix the display uses.
    std::string length(double value) {
        return *document->displayDetails()->length(value, document->activeLayer());
    }
    std::string across(double value) {
        return *document->displayDetails()->across(value, document->activeLayer());
    }
    static VLDFieldEntry typed(const char* text) { return VLDFieldEntry::typed(text); }
    // Starts from the graphic's own lock, or from the shared default when it has none. The change
    // is made on a mutable lock built from that one, not on the shared default itself, which other
    // graphics may be using; the graphic then gets a new lock made from the result.
    static void setLock(VLDGraphic& graphic, const std::function<void(VLDMutableLock&)>& change) {
        const Ref<VLDMutableLock> lock = VLDMutableLock::withLock(
            graphic.vldLock() ? *graphic.vldLock() : *VLDLock::sharedDefaultDefault());
        change(*lock);
        graphic.setVLDLock(VLDLock::withLock(*lock));
    }
    // Asked of the controller at the moment of use, so the size limits below are checked against
    // the handle size in force and not against a fixed number.
    double halfHandle() const { return controller->graphicHalfHandleWidth(); }
};

void expectPoint(Point p, Point q, const char* what) {
    EXPECT_NEAR(p.x, q.x, 1e-6) << what;
    EXPECT_NEAR(p.y, q.y, 1e-6) << what;
}

// ---- Rotated rectangles

TEST_F(GDetailsRotRectTabsTest, ARotatedRectangleShowsItsSizeCentreAngleAndName) {
    rotated<VLDRotatedRect>(30);
    EXPECT_EQ(drawer().detailsTabIdentifier(), tab::kRotRect);
    EXPECT_EQ(drawer().detailsTab(), VLDGDetailsDrawer::kShapeTab);
    const VLDRotRectFields& shown = rects().rotRectFields();
    // The fields give the rectangle's own sides, not the box around it: turned by 30 degrees, 80
    // by 40 would need a box about 89.3 wide (80 cos 30 + 40 sin 30).
    EXPECT_EQ(shown.width->stringValue(), length(80));
    EXPECT_EQ(shown.height->stringValue(), length(40));
    EXPECT_EQ(shown.x->stringValue(), across(200));
    EXPECT_EQ(shown.title->stringValue(), VLDRotatedRect::typeNameForMenu());
}

TEST_F(GDetailsRotRectTabsTest, AWidthKeepsKnobOneUnlessTheCentreIsLocked) {
    for (const bool centerLock : {false, true}) {
        SCOPED_TRACE(centerLock ? "centre lock" : "no centre lock");
        // Each pass adds a fresh rectangle and empties the undo stack, so the second case doesn't
        // build on the first.
        const Ref<VLDRotatedRect> rect = rotated<VLDRotatedRect>(30, centerLock);
        // Read before the change, as the reference for the case without a lock. There the extra 40
        // of width all goes to the side away from knob 1, and the centre shifts by 20 along the
        // turned width axis.
        const Point knob = rect->pointForKnob(1);
        step([&] { rects().rotRectWidthTextFieldAction(typed("120")); });
        EXPECT_NEAR(rect->widthRotatedRect(), 120, 1e-9);
        EXPECT_NEAR(rect->heightRotatedRect(), 40, 1e-9);
        if (centerLock)
            expectPoint(rect->centerRotatedRect(), {200, 150}, "the centre stays");
        else
            expectPoint(rect->pointForKnob(1), knob, "knob 1 stays");
        EXPECT_EQ(undo().undoActionName(), "Change Width");
        // A single undo has to bring back the centre as well as the width, since without the lock
        // the edit moved both.
        undo().undo();
        EXPECT_NEAR(rect->widthRotatedRect(), 80, 1e-9);
        expectPoint(rect->centerRotatedRect(), {200, 150}, "undone");
    }
}

TEST_F(GDetailsRotRectTabsTest, AZeroSizeBecomesHalfAHalfHandle) {
    const Ref<VLDRotatedRect> rect = rotated<VLDRotatedRect>(0, true);
    // With a zero handle the expected height would be 0 too, and the check below would pass even
    // if a typed 0 were taken as it is.
    ASSERT_GT(halfHandle(), 0);
    step([&] { rects().rotRectHeightTextFieldAction(typed("0")); });
    EXPECT_NEAR(rect->heightRotatedRect(), halfHandle() / 2, 1e-9);
    EXPECT_EQ(undo().undoActionName(), "Change Height");
}

TEST_F(GDetailsRotRectTabsTest, TheCentreMovesTheWholeRectangle) {
    const Ref<VLDRotatedRect> rect = rotated<VLDRotatedRect>(30);
    // A corner is followed as well as the centre, to show that the rectangle moves without turning
    // or changing size: x goes from 200 to 250 and y from 150 to 100, so knob 8 must move by (50,
    // -50).
    const Point knob = rect->pointForKnob(8);
    step([&] { rects().rotRectXTextFieldAction(typed("250")); });
    step([&] { rects().rotRectYTextFieldAction(typed("100")); });
    expectPoint(rect->centerRotatedRect(), {250, 100}, "centre");
    expectPoint(rect->pointForKnob(8), {knob.x + 50, knob.y - 50}, "a corner moves along");
    EXPECT_NEAR(rect->angleRotatedRect(), std::numbers::pi / 6, 1e-9);
    EXPECT_EQ(undo().undoActionName(), "Change Y Center Rotated Rectangle");
    // The two coordinates were typed in separate steps, so it takes two undos to return to (200,
    // 150).
    undo().undo();
    undo().undo();
    expectPoint(rect->centerRotatedRect(), {200, 150}, "undone");
}

TEST_F(GDetailsRotRectTabsTest, TheShownValueAgainChangesNothingAndShowsTheValue) {
    rotated<VLDRotatedRect>(30);
    const VLDRotRectFields& shown = rects().rotRectFields();
    // The angle is typed back exactly as displayed. Whatever the display rounds away must not
    // count as a change, or confirming a field without editing it would turn the rectangle
    // slightly.
    const std::string angle = shown.angle->stringValue();
    // Without this overwriting the final checks would pass even if the fields were left alone;
    // with it, the right texts can come back only through a reload.
    for (platform::TextField* field : {shown.angle.get(), shown.x.get(), shown.width.get()})
        field->setStringValue("typed over");
    step([&] { rects().rotRectAngleTextFieldAction(VLDFieldEntry::typed(angle)); });
    step([&] { rects().rotRectXTextFieldAction(typed("200")); });
    step([&] { rects().rotRectWidthTextFieldAction(typed("80")); });
    // The three entries repeat the present angle, centre x and width, so none of the three groups
    // may leave a step.
    EXPECT_FALSE(undo().canUndo());
    EXPECT_EQ(shown.angle->stringValue(), angle) << "the tab was loaded again";
    EXPECT_EQ(shown.x->stringValue(), across(200));
    EXPECT_EQ(shown.width->stringValue(), length(80));
}

// ---- Math curves

TEST_F(GDetailsRotRectTabsTest, ACurveWithOneVariableShowsNAForTheSecond) {
    // This curve uses one variable, and the second field stays in view but disabled, with a
    // placeholder title and a zero.
    const Ref<VLDExponentMath> curve = rotated<VLDExponentMath>(90);
    EXPECT_EQ(drawer().detailsTabIdentifier(), tab::kMath);
    EXPECT_EQ(rects().mathVariable1Title().stringValue(), *curve->titleVariable1());
    EXPECT_TRUE(rects().mathVariable1TextField().isEnabled());
    // The text is made by the variable's own formatter, not by the length formatting of the
    // document, because the variable is a plain number.
    EXPECT_EQ(rects().mathVariable1TextField().stringValue(),
              curve->variable1Formatter().stringFromNumber(curve->mathVariable1()));
    EXPECT_EQ(rects().mathVariable2Title().stringValue(), "NA");
    EXPECT_FALSE(rects().mathVariable2TextField().isEnabled());
    EXPECT_EQ(rects().mathVariable2TextField().stringValue(), "0.000") << "0 in the curve's format";
    EXPECT_EQ(rects().mathFields().title->stringValue(), VLDExponentMath::typeNameForMenu());
}

TEST_F(GDetailsRotRectTabsTest, VariablesIgnoreTinyChangesAndUndoOneAtATime) {
    const Ref<VLDSineWave> wave = rotated<VLDSineWave>(90);
    // The starting values are set inside a group because event grouping is off; the group is then
    // thrown away, so the checks below see typed changes alone.
    step([&] {
        wave->setMathVariable1(2);
        wave->setMathVariable2(0.25);
    });
    undo().removeAllActions();
    // 2.00005 is 0.00005 away from the present 2, which counts as equal: the value stays at
    // exactly 2 and isn't nudged.
    step([&] { rects().mathRotRectVariable1TextFieldAction(typed("2.00005")); });
    EXPECT_FALSE(undo().canUndo()) << "within the variable's limit";
    EXPECT_NEAR(wave->mathVariable1(), 2, 1e-9);

    step([&] { rects().mathRotRectVariable1TextFieldAction(typed("3")); });
    step([&] { rects().mathRotRectVariable2TextFieldAction(typed("0.5")); });
    EXPECT_NEAR(wave->mathVariable1(), 3, 1e-9);
    EXPECT_NEAR(wave->mathVariable2(), 0.5, 1e-9);
    EXPECT_EQ(undo().undoActionName(), "Change Math Variable 2");
    // This takes back variable 2 alone, from 0.5 to 0.25. Had the edit recorded both variables
    // together, variable 1 could fall back to 2 here.
    undo().undo();
    EXPECT_NEAR(wave->mathVariable2(), 0.25, 1e-9);
    EXPECT_NEAR(wave->mathVariable1(), 3, 1e-9) << "variable 1 is left alone";
    EXPECT_EQ(rects().mathVariable1TextField().stringValue(), "3.00") << "the cycles' own format";

    // An infinity, a not-a-number, a number too large for a double and plain text must all leave
    // the 3 in place, since a non-finite variable would spoil the curve's geometry.
    for (const char* bad : {"inf", "nan", "1e999", "abc"}) {
        step([&] { rects().mathRotRectVariable1TextFieldAction(typed(bad)); });
        EXPECT_NEAR(wave->mathVariable1(), 3, 1e-9) << bad;
    }
}

TEST_F(GDetailsRotRectTabsTest, CubicPiecesAreHeldToTheirRangeWhereTheCurveTakesThem) {
    const Ref<VLDExponentMath> curve = rotated<VLDExponentMath>(90);
    EXPECT_TRUE(rects().mathCubicSegmentsTextField().isEnabled());
    struct Case {
        const char* entry;
        std::uint64_t count;
    };
    // The range is 1 to 1000, and fractions are cut, not rounded: 12.9 gives 12. The count is
    // unsigned, so -3 has to be held to 1 before it is converted; wrapped round, it would turn
    // into a huge count and end at the upper limit instead.
    for (const Case& c : {Case{"0", 1}, Case{"5000", 1000}, Case{"12.9", 12}, Case{"-3", 1}}) {
        step([&] { rects().mathCubicSegmentsTextFieldAction(typed(c.entry)); });
        EXPECT_EQ(curve->cubicSegments(), c.count) << c.entry;
    }
    // The loop ended with -3, which left the count at 1, so the 1 typed next is the present count.
    // The stack is emptied first because the loop's own changes are still on it.
    undo().removeAllActions();
    step([&] { rects().mathCubicSegmentsTextFieldAction(typed("1")); });
    EXPECT_FALSE(undo().canUndo()) << "the same count registers nothing";
    // Selecting a curve that takes no cubic pieces must disable the same field that was enabled
    // for the exponent curve.
    rotated<VLDOneOverXMath>(90);
    EXPECT_FALSE(rects().mathCubicSegmentsTextField().isEnabled());
}

// ---- Corners

TEST_F(GDetailsRotRectTabsTest, TheCurvaturePopupFollowsTheCurvature) {
    const Ref<VLDCorner> shape = rotated<VLDCorner>(0);
    EXPECT_EQ(drawer().detailsTabIdentifier(), tab::kCorner);
    const platform::PopUpButton& popup = corner().shapeCornerPopup();
    // Stops here if the count is wrong, so that the item lookups below stay in range.
    ASSERT_EQ(popup.numberOfItems(), 4U);
    EXPECT_EQ(popup.itemAtIndex(0)->title(), "Smooth Path");
    EXPECT_EQ(popup.itemAtIndex(1)->title(), "Shape Path");
    EXPECT_EQ(popup.itemAtIndex(2)->title(), "Round Path");
    EXPECT_EQ(popup.itemAtIndex(3)->title(), "--NA--");
    struct Case {
        double curvature;
        std::size_t item;
    };
    // An item matches within a small tolerance: 0.76 still counts as the 0.75 of Shape Path, while
    // 0.70 is too far from both 0.75 and 0.5 and shows the fourth item. That case stands between
    // two matches, so the popup must leave the fourth item again too.
    for (const Case& c : {Case{0.76, 1}, Case{0.70, 3}, Case{0.5, 2}, Case{0.99, 0}}) {
        shape->setMathVariable1(c.curvature);
        // The curvature was set on the shape directly and not through the tab, so the drawer is
        // told to read it again.
        drawer().syncGDetailsDrawer();
        EXPECT_EQ(popup.indexOfSelectedItem(), c.item) << c.curvature;
    }
}

TEST_F(GDetailsRotRectTabsTest, CornerChoicesFrameAndStartAreOneUndoStepEach) {
    const Ref<VLDCorner> shape = rotated<VLDCorner>(0);
    // 0.75 is the curvature that the second item stands for, so choosing index 1 below asks for
    // what the shape already has.
    shape->setMathVariable1(0.75);
    drawer().syncGDetailsDrawer();
    step([&] { corner().cornerSmoothPopupAction(3); });
    step([&] { corner().cornerSmoothPopupAction(1); });
    EXPECT_FALSE(undo().canUndo()) << "the fourth item and the current curvature do nothing";

    step([&] { corner().cornerSmoothPopupAction(2); });
    EXPECT_NEAR(shape->mathVariable1(), 0.5, 1e-9);
    EXPECT_EQ(undo().undoActionName(), "Change Math Variable 1");

    // The present state is read instead of assumed, so the test holds whichever way a new corner
    // starts out.
    const bool framed = shape->frameCorner();
    step([&] { corner().cornerFrameAction(!framed); });
    EXPECT_EQ(shape->frameCorner(), !framed);
    EXPECT_EQ(undo().undoActionName(), "Change Frame Corner");
    undo().undo();
    EXPECT_EQ(shape->frameCorner(), framed);
    undo().redo();
    EXPECT_EQ(shape->frameCorner(), !framed);

    // The curvature and frame steps are still on the stack, and canUndo() would be true whatever
    // the next action does.
    undo().removeAllActions();
    const Point start = shape->startCornerArc();
    corner().acrossStartCornerTextField().setStringValue("typed over");
    // The entry carries the number itself and not its displayed text, so it equals the present x
    // exactly.
    step([&] { corner().cornerXStartAction(VLDFieldEntry::recorded(start.x)); });
    EXPECT_FALSE(undo().canUndo());
    EXPECT_EQ(corner().acrossStartCornerTextField().stringValue(), across(start.x)) << "reloaded";
    step([&] { corner().cornerXStartAction(VLDFieldEntry::recorded(start.x + 30)); });
    expectPoint(shape->startCornerArc(), {start.x + 30, start.y}, "the y stays");
    EXPECT_EQ(undo().undoActionName(), "Change X Corner Start");
}

// ---- Interactive groups

class GDetailsInteractiveSizeTest : public GDetailsRotRectTabsTest {
protected:
    // Builds a group of class T around one rectangle with the given bounds, so the group's bounds
    // are known. Pin and centre lock are in place before add(), since the tab's position fields
    // depend on the pin when it first loads.
    template <typename T>
    Ref<T> group(const platform::Rect& bounds, std::int32_t pin, bool centerLock = false) {
        const Ref<VLDRectangle> member = platform::make<VLDRectangle>();
        member->bezCreateWithRect(bounds);
        const Ref<T> made = platform::make<T>();
        made->groupAddGraphic(member);
        setLock(*made, [pin, centerLock](VLDMutableLock& lock) {
            lock.setNumericPin(pin);
            lock.setCenterLock(centerLock);
        });
        return add(made);
    }
};

TEST_F(GDetailsInteractiveSizeTest, TheFixedPointFollowsThePinOrTheCentreLock) {
    struct Case {
        std::int32_t pin;
        bool centerLock;
        // The left edge expected after the width is halved. A left pin keeps 100; a right pin
        // keeps the right edge at 200, so 200 - 50 = 150; a centre pin keeps 150, so 150 - 25 =
        // 125. The centre lock gives 125 too, although the pin is at the top left: the lock wins
        // over the pin.
        double x;
    };
    // A 100-wide group at x 100 made 50 wide.
    for (const Case& c : {Case{kGridRefTopLeft, false, 100}, Case{kGridRefTopRight, false, 150},
                          Case{kGridRefBottomCenter, false, 125}, Case{kGridRefTopLeft, true, 125}}) {
        SCOPED_TRACE(c.pin);
        const Ref<VLDScaleInteractive> shape =
            group<VLDScaleInteractive>(platform::makeRect(100, 100, 100, 40), c.pin, c.centerLock);
        EXPECT_EQ(drawer().detailsTabIdentifier(), tab::kInteractive);
        step([&] { interactive().interactiveWidthTextFieldAction(typed("50")); });
        // This class scales its sides independently, so the top stays at 100 and the height at 40
        // for every pin.
        expectRect(shape->hiddenBounds(), c.x, 100, 50, 40);
        EXPECT_EQ(undo().undoActionName(), "Change Width");
        undo().undo();
        expectRect(shape->hiddenBounds(), 100, 100, 100, 40);
    }
}

TEST_F(GDetailsInteractiveSizeTest, AUniformGroupKeepsItsProportionsAndTheRowForHeights) {
    const Ref<VLDUniformScaleInteractive> shape =
        group<VLDUniformScaleInteractive>(platform::makeRect(100, 100, 100, 40), kGridRefBottomRight);
    // The pinned corner is (200, 140). Doubling the width doubles the height to 80, so the group
    // starts at x 200 - 200 = 0 and y 140 - 80 = 60.
    step([&] { interactive().interactiveWidthTextFieldAction(typed("200")); });
    expectRect(shape->hiddenBounds(), 0, 60, 200, 80);
    // Works on from the result above, not from the start: height 80 to 40 is a factor of one half,
    // so the width returns to 100 and the group to its first place.
    step([&] { interactive().interactiveHeightTextFieldAction(typed("40")); });
    expectRect(shape->hiddenBounds(), 100, 100, 100, 40);
}

TEST_F(GDetailsInteractiveSizeTest, SmallNegativeAndUnchangedSizes) {
    const Ref<VLDScaleInteractive> shape =
        group<VLDScaleInteractive>(platform::makeRect(100, 100, 100, 40), kGridRefTopLeft);
    // The bounds of a mirrored rectangle look the same as before, so a knob of the member is kept
    // to tell whether the undo really turned it back.
    const Point corner = shape->groupArray().front()->pointForKnob(1);
    step([&] { interactive().interactiveWidthTextFieldAction(typed("100")); });
    step([&] { interactive().interactiveWidthTextFieldAction(typed("abc")); });
    EXPECT_FALSE(undo().canUndo()) << "an unchanged width changes nothing";

    // A large negative width mirrors the group about its left edge; the undo takes the mirror back.
    step([&] { interactive().interactiveWidthTextFieldAction(typed("-100")); });
    expectRect(shape->hiddenBounds(), 0, 100, 100, 40);
    undo().undo();
    expectRect(shape->hiddenBounds(), 100, 100, 100, 40);
    expectPoint(shape->groupArray().front()->pointForKnob(1), corner, "the member as it was");

    // Smaller than the least size in magnitude: the least size.
    step([&] { interactive().interactiveWidthTextFieldAction(typed("0")); });
    EXPECT_NEAR(shape->hiddenBounds().size.width, 4 * halfHandle(), 1e-6);

    // Two handles wide or less: a beep, and no change.
    platform::Sound::resetBeepCount();
    undo().removeAllActions();
    // 300 is a reasonable width in itself. It is refused because of the group's present width,
    // which now sits exactly on the limit.
    step([&] { interactive().interactiveWidthTextFieldAction(typed("300")); });
    EXPECT_EQ(platform::Sound::beepCount(), 1);
    EXPECT_FALSE(undo().canUndo());
    EXPECT_NEAR(shape->hiddenBounds().size.width, 4 * halfHandle(), 1e-6);
}

TEST_F(GDetailsInteractiveSizeTest, AFrozenGroupShowsItsSizeDisabled) {
    group<VLDFreezeInteractive>(platform::makeRect(100, 100, 100, 40), kGridRefTopLeft);
    // The width can't be edited but is still reported, so the field has to hold the real value and
    // not an empty or placeholder text.
    EXPECT_FALSE(interactive().widthField().isEnabled());
    EXPECT_EQ(interactive().widthField().stringValue(), length(100));
    // The next selection uses the same fields, so the disabled state must be lifted again. With
    // the pin at the top right the x field gives 100 + 100 = 200, the right edge and not the left.
    group<VLDScaleInteractive>(platform::makeRect(100, 100, 100, 40), kGridRefTopRight);
    EXPECT_TRUE(interactive().widthField().isEnabled());
    EXPECT_EQ(interactive().xField().stringValue(), across(200)) << "the pin's point";
}

} // namespace detailsrotrect
