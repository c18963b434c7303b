// The details drawer's rectangle family: what each tab shows of its shape, and how typed sizes,
// positions, pins, corners and shape parameters change the selection with one undo step each.

#include "window/WindowFixture.h"

#include "attributes/VLDGridRef.h"
#include "attributes/VLDLock.h"
#include "canvas/VLDDocumentView.h"
#include "document/VLDDisplayDetails.h"
#include "document/VLDLayer.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDPercentFormat.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "preferences/AppHooksFakes.h"
#include "shapes/VLDDiamond.h"
#include "shapes/VLDOval.h"
#include "shapes/VLDRadiusRectangle.h"
#include "shapes/VLDRectangle.h"
#include "shapes/VLDRoundedRectangle.h"
#include "shapes/VLDSquare.h"
#include "shapes/chart/VLDBraces.h"
#include "shapes/chart/VLDFatArrows.h"
#include "shapes/chart/VLDTrapezoids.h"
#include "window/VLDFieldEditStep.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsRectTabs.h"

#include "platform/UndoManager.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::Ref;
namespace tab = gdetails_tab;

// A drawing in points (so typed lengths are native), the details drawer open; each action one undo step.
class GDetailsRectTabsTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        controller->windowDidLoad(platform::makeRect(100, 100, 900, 700));
        controller->setViews();
        // Undo groups are made by step() alone, so each test decides what counts as one undo step.
        document->undoManager()->setGroupsByEvent(false);
        VLDLayer& layer = *document->activeLayer();
        // The layer gets a changed copy of its scale, and its present one is left as it is. Points
        // make typed numbers equal to drawing coordinates.
        const Ref<VLDScale> scale = layer.layerScale()->copy();
        scale->setUnits(VLDUnits::unitsFromIndex(VLDUnits::kPoints));
        layer.setVLDScale(scale);
        drawer().vldOpenDrawerOnEdge(VLDDrawer::kEdgeRight);
    }

    VLDGDetailsDrawer& drawer() { return *controller->vldGDetailsDrawer(); }
    VLDGDetailsRectTabs& tabs() { return drawer().rectTabs(); }
    VLDDocumentView& view() { return *controller->documentView(); }
    platform::UndoManager& undo() { return *document->undoManager(); }
    void step(const std::function<void()>& action) {
        undo().beginUndoGrouping();
        action();
        undo().endUndoGrouping();
    }
    // Builds a shape to fill the rectangle and adds it to the drawing. Selecting adds to what is
    // already selected, so a test that wants one shape at a time has to clear the selection first.
    // Nothing is reloaded and the undo stack is not cleared, so tests do both themselves where it
    // matters.
    template <typename T> Ref<T> place(const platform::Rect& rect, bool select = true) {
        const Ref<T> graphic = platform::make<T>();
        graphic->bezCreateWithRect(rect);
        document->addGraphic(graphic);
        if (select)
            view().selectGraphic(graphic);
        return graphic;
    }
    // Starts from the shape's present lock, or the shared default if it has none, and sets a
    // changed copy. Settings that the callback doesn't touch carry over.
    static void setLock(VLDGraphic& graphic, const std::function<void(VLDMutableLock&)>& change) {
        const Ref<VLDMutableLock> lock = VLDMutableLock::withLock(
            graphic.vldLock() ? *graphic.vldLock() : *VLDLock::sharedDefaultDefault());
        change(*lock);
        graphic.setVLDLock(VLDLock::withLock(*lock));
    }
    // The text a position field should show, made with the document's own display settings.
    // Expected values thus follow the number format instead of spelling it out.
    std::string across(double x) { return *document->displayDetails()->across(x, document->activeLayer()); }
    static VLDFieldEntry typed(const char* text) { return VLDFieldEntry::typed(text); }

    // Holds the application-wide pin position and the saved states, which the pin tests read back.
    FakeAppHooks app;
};

// ---- Loading

TEST_F(GDetailsRectTabsTest, ARadiusRectanglePastItsCornersLoadsTheFirst) {
    const Ref<VLDRadiusRectangle> shape = place<VLDRadiusRectangle>(platform::makeRect(10, 10, 100, 60));
    // A rectangle's corners are 0 to 3, so 5 points at none of them. Loading the tab sets the
    // shape itself back to corner 0, and the field, which counts from 1, shows "1".
    shape->setLastTickledVertex(5);
    drawer().syncGDetailsDrawer();
    EXPECT_EQ(drawer().detailsTabIdentifier(), tab::kRadiusRectangle);
    EXPECT_EQ(drawer().detailsTab(), VLDGDetailsDrawer::kRectFamilyTab);
    EXPECT_EQ(shape->lastTickledVertex(), 0);
    EXPECT_EQ(tabs().fields(tab::kRadiusRectangle).number->stringValue(), "1");
}

TEST_F(GDetailsRectTabsTest, AMoveLockColoursTheFieldsThatMoveTheShape) {
    const Ref<VLDRectangle> rect = place<VLDRectangle>(platform::makeRect(10, 10, 100, 60));
    setLock(*rect, [](VLDMutableLock& lock) { lock.setMoveLock(true); });
    drawer().syncGDetailsDrawer();
    // Black is the colour of a value that no lock holds, so any other colour means the field is
    // marked.
    const auto isBlack = [](const platform::TextField& field) {
        return field.textColor()->isEqual(*platform::Color::black());
    };
    for (const platform::TextField* field :
         {&drawer().rectXTextField(), &drawer().rectYTextField(), &drawer().rectXLowerRightTextField(),
          &drawer().rectYLowerRightTextField(), &drawer().rectWidthTextField(),
          &drawer().rectHeightTextField()})
        EXPECT_FALSE(isBlack(*field));

    // Both shapes would otherwise be selected, and the drawer would not show the square's own tab.
    view().clearSelection();
    const Ref<VLDSquare> square = place<VLDSquare>(platform::makeRect(200, 10, 50, 50));
    setLock(*square, [](VLDMutableLock& lock) { lock.setMoveLock(true); });
    drawer().syncGDetailsDrawer();
    const VLDRectTabFields& fields = tabs().fields(tab::kSquare);
    EXPECT_EQ(drawer().detailsTabIdentifier(), tab::kSquare);
    // The square's tab marks fewer fields than the rectangle's: width, x and y are coloured, while
    // the opposite point stays black.
    EXPECT_FALSE(isBlack(*fields.width));
    EXPECT_FALSE(isBlack(*fields.x));
    EXPECT_FALSE(isBlack(*fields.y));
    EXPECT_TRUE(isBlack(*fields.xOpposite));
    EXPECT_TRUE(isBlack(*fields.yOpposite));
}

TEST_F(GDetailsRectTabsTest, TheOvalShowsItsPinPoint) {
    const Ref<VLDOval> oval = place<VLDOval>(platform::makeRect(10, 20, 100, 60));
    // With the pin at the bottom right and the centre lock off, x shows the right edge, 10 + 100 =
    // 110. The opposite field shows the other corner, the top left, at 10.
    setLock(*oval, [](VLDMutableLock& lock) {
        lock.setNumericPin(kGridRefBottomRight);
        lock.setCenterLock(false);
    });
    drawer().syncGDetailsDrawer();
    const VLDRectTabFields& fields = tabs().fields(tab::kOval);
    EXPECT_EQ(fields.x->stringValue(), across(110));
    EXPECT_EQ(fields.xOpposite->stringValue(), across(10));
    EXPECT_EQ(fields.oppositeLabel, VLDGridRef::nameFromGridRefPosition(kGridRefTopLeft, true));
}

TEST_F(GDetailsRectTabsTest, ABoundedShapeWithoutAParameterShowsNoValue) {
    place<VLDDownTrapezoid>(platform::makeRect(10, 20, 100, 60));
    drawer().syncGDetailsDrawer();
    EXPECT_EQ(drawer().detailsTabIdentifier(), tab::kBoundedShape);
    const VLDRectTabFields& fields = tabs().fields(tab::kBoundedShape);
    // The trapezoid has only the first of the two parameters. The second is disabled, named as not
    // available and shown as "0", so nothing is left over from a shape that was shown before.
    EXPECT_TRUE(fields.aValue->isEnabled());
    EXPECT_FALSE(fields.bValue->isEnabled());
    EXPECT_EQ(fields.bName->stringValue(), localizedAppString("NA"));
    EXPECT_EQ(fields.bValue->stringValue(), "0");

    view().clearSelection();
    // The arrow has both parameters. It uses the same tab as the trapezoid, so the reference taken
    // above still reads the fields in use after the reload.
    place<VLDRightFatArrow>(platform::makeRect(200, 20, 100, 60));
    drawer().syncGDetailsDrawer();
    EXPECT_TRUE(fields.aValue->isEnabled());
    EXPECT_TRUE(fields.bValue->isEnabled());
}

// ---- Sizes and positions

TEST_F(GDetailsRectTabsTest, AWidthKeepsThePinsColumn) {
    struct Case {
        const char* name;
        std::int32_t pin;
        // When set, the centre stays put and the pin is not consulted.
        bool centreLock;
        const char* entry;
        platform::Rect expected;
    };
    // The smallest size a typed width can give a single shape.
    const double half = controller->graphicHalfHandleWidth() / 2;
    // The rectangle runs from x = 10 to 110. A width of 60 puts its left edge at 110 - 60 = 50
    // when the right edge is kept, at 60 - 30 = 30 when the centre is kept, and at 10 when the
    // left edge is kept. A typed 0 is raised to the smallest size.
    const Case cases[] = {
        {"top right keeps the right edge", kGridRefTopRight, false, "60", platform::makeRect(50, 10, 60, 40)},
        {"the centre lock keeps the centre", kGridRefTopRight, true, "60",
         platform::makeRect(30, 10, 60, 40)},
        {"left column keeps the left edge", kGridRefBottomLeft, false, "60",
         platform::makeRect(10, 10, 60, 40)},
        {"zero is the smallest size", kGridRefTopLeft, false, "0", platform::makeRect(10, 10, half, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view().clearSelection();
        const Ref<VLDRectangle> rect = place<VLDRectangle>(platform::makeRect(10, 10, 100, 40));
        // Both settings are written for each case, so the result doesn't depend on the lock a new
        // shape starts with.
        setLock(*rect, [&](VLDMutableLock& lock) {
            lock.setNumericPin(c.pin);
            lock.setCenterLock(c.centreLock);
        });
        step([&] { drawer().rectWidthTextFieldAction(typed(c.entry)); });
        const platform::Rect bounds = rect->hiddenBounds();
        EXPECT_NEAR(bounds.origin.x, c.expected.origin.x, 1e-6);
        EXPECT_NEAR(bounds.size.width, c.expected.size.width, 1e-6);
        EXPECT_EQ(undo().undoActionName(), localizedAppString("Change Rectangle Width"));
        undo().undo();
        EXPECT_NEAR(rect->hiddenBounds().size.width, 100, 1e-6);
    }
}

// Typing the value shown, or text without a number, adds nothing to undo.
TEST_F(GDetailsRectTabsTest, NoChangeAndBadTextOnlyReload) {
    const Ref<VLDRectangle> rect = place<VLDRectangle>(platform::makeRect(10, 10, 100, 40));
    drawer().syncGDetailsDrawer();
    // Placing the rectangle may have registered undo actions, and the loop needs an empty stack
    // for its canUndo() check.
    undo().removeAllActions();
    // In turn: the present width, text that is no number, a division by zero, a number too large
    // for a double, and an empty field. Each leaves the width at 100, and the field goes back to
    // showing it.
    for (const char* entry : {"100", "abc", "1/0", "1e400", ""}) {
        step([&] { drawer().rectWidthTextFieldAction(typed(entry)); });
        EXPECT_FALSE(undo().canUndo()) << entry;
        EXPECT_NEAR(rect->hiddenBounds().size.width, 100, 1e-9) << entry;
        EXPECT_EQ(drawer().rectWidthTextField().stringValue(),
                  *document->displayDetails()->length(100, document->activeLayer()));
    }
}

TEST_F(GDetailsRectTabsTest, SeveralGraphicsScaleAboutTheDrawingsPin) {
    const Ref<VLDRectangle> a = place<VLDRectangle>(platform::makeRect(0, 0, 100, 50));
    const Ref<VLDRectangle> b = place<VLDRectangle>(platform::makeRect(100, 50, 100, 50), false);
    const Ref<VLDOval> c = place<VLDOval>(platform::makeRect(50, 80, 50, 20), false);
    view().selectGraphic(b);
    view().selectGraphic(c);
    // With several shapes selected, the fixed point comes from the drawing's pin and not from the
    // lock of any one shape.
    document->setPinGridRefPosition(kGridRefBottomCenter);
    drawer().syncGDetailsDrawer();
    undo().removeAllActions();
    step([&] { drawer().rectWidthTextFieldAction(typed("100")); });
    // The joint bounds (0, 0, 200, 100) halve across their bottom centre (100, 100).
    EXPECT_NEAR(a->hiddenBounds().origin.x, 50, 1e-6);
    EXPECT_NEAR(a->hiddenBounds().size.width, 50, 1e-6);
    EXPECT_NEAR(b->hiddenBounds().origin.x, 100, 1e-6);
    EXPECT_NEAR(c->hiddenBounds().origin.x, 75, 1e-6);
    EXPECT_NEAR(c->hiddenBounds().origin.y, 80, 1e-6);
    EXPECT_EQ(undo().undoActionName(), localizedAppString("Change Selections Width"));
    undo().undo();
    EXPECT_NEAR(a->hiddenBounds().size.width, 100, 1e-6);
    EXPECT_NEAR(c->hiddenBounds().origin.x, 50, 1e-6);
    // The three shapes were scaled in one step, so a single undo restores them all and empties the
    // stack.
    EXPECT_FALSE(undo().canUndo());
    // A size of next to nothing does nothing.
    step([&] { drawer().rectWidthTextFieldAction(typed("0.005")); });
    // A single shape is raised to the smallest size, but a selection this narrow would be squeezed
    // together, so the entry is dropped.
    EXPECT_FALSE(undo().canUndo());
    EXPECT_NEAR(a->hiddenBounds().size.width, 100, 1e-6);
}

TEST_F(GDetailsRectTabsTest, TheOppositeFieldMovesThePointItShows) {
    const Ref<VLDRectangle> rect = place<VLDRectangle>(platform::makeRect(10, 10, 100, 40));
    setLock(*rect, [](VLDMutableLock& lock) { lock.setNumericPin(kGridRefTopRight); });
    drawer().syncGDetailsDrawer();
    // Top right's opposite is the bottom left: its x is the left edge.
    EXPECT_EQ(drawer().rectXLowerRightTextField().stringValue(), across(10));
    step([&] { drawer().rectXLowerRightTextFieldAction(typed("30")); });
    // The shown edge goes from 10 to 30 and the whole rectangle moves by 20 with it. The width
    // stays 100, so the opposite field moves the shape and does not stretch it.
    EXPECT_NEAR(rect->hiddenBounds().origin.x, 30, 1e-6);
    EXPECT_NEAR(rect->hiddenBounds().size.width, 100, 1e-6);
    EXPECT_EQ(undo().undoActionName(), localizedAppString("Change Rectangle Right"));
    undo().undo();
    EXPECT_NEAR(rect->hiddenBounds().origin.x, 10, 1e-6);
}

// A diamond's tab shows its centre, so a typed x places the centre whatever its pin.
TEST_F(GDetailsRectTabsTest, TheDiamondsXPlacesItsCentre) {
    const Ref<VLDDiamond> diamond = place<VLDDiamond>(platform::makeRect(10, 10, 100, 40));
    setLock(*diamond, [](VLDMutableLock& lock) {
        lock.setNumericPin(kGridRefTopLeft);
        lock.setCenterLock(false);
    });
    drawer().syncGDetailsDrawer();
    // The centre is at 10 + 100 / 2 = 60, although the pin is at the top left.
    EXPECT_EQ(tabs().fields(tab::kDiamond).x->stringValue(), across(60));
    step([&] { drawer().rectXTextFieldAction(typed("100")); });
    // The centre lands on 100, so the left edge is at 100 - 50 = 50. Taken by the pin, the left
    // edge itself would have gone to 100.
    EXPECT_NEAR(diamond->hiddenBounds().origin.x, 50, 1e-6);
}

// ---- Pins

TEST_F(GDetailsRectTabsTest, APinOfOneGraphicIsNotUndoneAndDropsTheCentreLock) {
    const Ref<VLDRectangle> rect = place<VLDRectangle>(platform::makeRect(10, 10, 100, 40));
    setLock(*rect, [](VLDMutableLock& lock) { lock.setCenterLock(true); });
    undo().removeAllActions();
    const std::string centre = *VLDGridRef::nameFromGridRefPosition(kGridRefCenter, true);
    step([&] { drawer().rectPinPopupAction(centre); });
    // Picking the centre agrees with the centre lock, so the lock stays on. A corner picked next
    // contradicts it, and the lock goes off as the pin is set.
    EXPECT_TRUE(rect->vldLock()->centerLock());
    step([&] {
        drawer().rectPinPopupAction(*VLDGridRef::nameFromGridRefPosition(kGridRefBottomRight, true));
    });
    EXPECT_EQ(rect->vldLock()->numericPin(), kGridRefBottomRight);
    EXPECT_FALSE(rect->vldLock()->centerLock());
    // Neither pick registered an undo action, although each ran inside an undo group.
    EXPECT_FALSE(undo().canUndo());
    // A one-letter title is no position.
    step([&] { drawer().rectPinPopupAction("x"); });
    EXPECT_EQ(rect->vldLock()->numericPin(), kGridRefBottomRight);
}

TEST_F(GDetailsRectTabsTest, APinOfSeveralGraphicsIsTheDrawingsAndTheApplications) {
    place<VLDRectangle>(platform::makeRect(10, 10, 100, 40));
    // The second rectangle is placed unselected and then added to the selection. With two shapes
    // selected, the popup sets the drawing's pin instead of a shape's lock.
    view().selectGraphic(place<VLDRectangle>(platform::makeRect(200, 10, 100, 40), false));
    drawer().rectPinPopupAction(*VLDGridRef::nameFromGridRefPosition(kGridRefBottomRight, true));
    EXPECT_EQ(document->pinGridRefPosition(), kGridRefBottomRight);
    EXPECT_EQ(app.pinPosition, kGridRefBottomRight);
    EXPECT_EQ(app.states.value("PinPosition").stringValue(),
              *VLDGridRef::nameFromGridRefPosition(kGridRefBottomRight, false));
    drawer().rectPinPopupAction(*VLDGridRef::nameFromGridRefPosition(kGridRefTopLeft, true));
    // Top left is kept as the absence of a saved state: picking it removes the entry instead of
    // writing its name. The live position is still updated.
    EXPECT_TRUE(app.states.value("PinPosition").isNull());
    EXPECT_EQ(app.pinPosition, kGridRefTopLeft);
}

// ---- Corners and shape parameters

TEST_F(GDetailsRectTabsTest, TheCornerNumberWraps) {
    const Ref<VLDRadiusRectangle> shape = place<VLDRadiusRectangle>(platform::makeRect(10, 10, 100, 60));
    drawer().syncGDetailsDrawer();
    struct Case {
        std::int64_t number;
        std::int64_t corner;
    };
    // The typed number counts from 1 and the stored corner from 0, so 3 is stored as 2. A number
    // below 1 goes to the last corner and one above 4 to the first. This is no remainder: -7 gives
    // 3 just as 0 does, where counting round by fours would give 0.
    const Case cases[] = {{0, 3}, {5, 0}, {3, 2}, {-7, 3}};
    for (const Case& c : cases) {
        step([&] { tabs().radiusRectCornerStepperAction(c.number); });
        EXPECT_EQ(shape->lastTickledVertex(), c.corner) << c.number;
    }
    EXPECT_EQ(undo().undoActionName(), localizedAppString("Change Selected Corner"));
    undo().undo();
    // The last step went from corner 2, set by the number 3, to corner 3, so undo returns to 2.
    EXPECT_EQ(shape->lastTickledVertex(), 2);
}

TEST_F(GDetailsRectTabsTest, ACornerRadiusIsTypedForThePickedCorner) {
    const Ref<VLDRadiusRectangle> shape = place<VLDRadiusRectangle>(platform::makeRect(10, 10, 100, 60));
    shape->setLastTickledVertex(2);
    // Taken from corner 0 but also used for corner 2 after the undo, because both start with the
    // same radius.
    const double before = shape->radiusForCorner(0);
    drawer().syncGDetailsDrawer();
    step([&] { tabs().radiusRectRadiusTextFieldAction(typed("12")); });
    // Only the picked corner takes the typed radius; corner 0 keeps its own.
    EXPECT_NEAR(shape->radiusForCorner(2), 12, 1e-9);
    EXPECT_NEAR(shape->radiusForCorner(0), before, 1e-9);
    EXPECT_EQ(undo().undoActionName(), localizedAppString("Change Corner Radius"));
    undo().undo();
    EXPECT_NEAR(shape->radiusForCorner(2), before, 1e-9);
}

TEST_F(GDetailsRectTabsTest, TheBraceStepperWrapsAndUndoShowsTheParameterAgain) {
    const Ref<VLDRightBrace> brace = place<VLDRightBrace>(platform::makeRect(10, 10, 40, 100));
    drawer().syncGDetailsDrawer();
    EXPECT_EQ(drawer().detailsTabIdentifier(), tab::kBrace);
    EXPECT_EQ(brace->currentBraceParameter(), 0);
    // A brace has three parameters, counted from 0 here, unlike the corner numbers. Stepping below
    // 0 goes to 2, and stepping to 3 goes back to 0.
    step([&] { tabs().braceParameterStepperAction(-1); });
    EXPECT_EQ(brace->currentBraceParameter(), 2);
    step([&] { tabs().braceParameterStepperAction(3); });
    EXPECT_EQ(brace->currentBraceParameter(), 0);
    undo().undo();
    EXPECT_EQ(brace->currentBraceParameter(), 2);
    undo().undo();
    EXPECT_EQ(brace->currentBraceParameter(), 0);
    // Undo has to reload the tab as well as change the brace, or the name shown would still belong
    // to another parameter.
    EXPECT_EQ(tabs().fields(tab::kBrace).aName->stringValue(), brace->parameterNameWithIndex(0).value_or(""));
}

TEST_F(GDetailsRectTabsTest, AShapeParameterIsTypedAsARatio) {
    const Ref<VLDRightFatArrow> arrow = place<VLDRightFatArrow>(platform::makeRect(10, 10, 100, 60));
    // In the percent form a typed 40 means 40 / 100, so the shape stores 0.4. The form is set
    // before the reload so that the field shows its value the same way.
    document->displayDetails()->percentFormat().setPercentForm(VLDPercentFormat::kPercentFormPercent);
    drawer().syncGDetailsDrawer();
    const double before = arrow->aParameterValue();
    step([&] { tabs().boundedShapeATextFieldAction(typed("40")); });
    EXPECT_NEAR(arrow->aParameterValue(), 0.4, 1e-9);
    EXPECT_EQ(undo().undoActionName(), localizedAppString("Change Shape"));
    undo().undo();
    EXPECT_NEAR(arrow->aParameterValue(), before, 1e-9);
    // Clears what the typed value and its undo left behind, so the last check sees only the entry
    // without a number.
    undo().removeAllActions();
    step([&] { tabs().boundedShapeATextFieldAction(typed("none")); });
    EXPECT_FALSE(undo().canUndo());
}

} // namespace
