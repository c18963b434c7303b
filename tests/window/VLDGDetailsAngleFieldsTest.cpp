// The details drawer's angle fields: a typed angle in the drawer's angle format turns the focus graphic
// through the drawing view's entry, as one undo step that undoes and redoes; text that is no angle, the
// angle already shown, or a first selected graphic of another class change nothing.

#include "window/WindowFixture.h"

#include "canvas/VLDDocumentView.h"
#include "model/VLDUnknownGraphic.h"
#include "shapes/VLDArc.h"
#include "shapes/VLDOval.h"
#include "shapes/VLDRotatedRect.h"
#include "text/VLDTextArea.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsRotRectTabs.h"
#include "window/VLDGDetailsShapeTabs.h"

#include "platform/UndoManager.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

namespace detailsangles {

using platform::Ref;

constexpr double kPiRadians = std::numbers::pi;

Ref<VLDRotatedRect> rotatedRect(platform::Point center, double angle) {
    const Ref<VLDRotatedRect> rect = platform::make<VLDRotatedRect>();
    rect->setCenterRotatedRect(center);
    rect->setWidthRotatedRect(80);
    rect->setHeightRotatedRect(40);
    rect->setRotationRadians(angle);
    rect->bezCreate();
    return rect;
}

// How far apart two angles are, the short way round.
double turnDistance(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 2 * kPiRadians);
    return std::min(d, 2 * kPiRadians - d);
}

// One kind of graphic the drawer turns: how it is made at a starting angle, how its angle is read, and
// the drawer's field and action for it.
struct Kind {
    std::string name;
    std::function<Ref<VLDGraphic>(double angle)> make;
    std::function<double(const VLDGraphic&)> angle;
    std::function<const platform::TextField&(VLDGDetailsDrawer&)> field;
    void (VLDGDetailsDrawer::*action)(std::string_view);
};

const std::vector<Kind>& kinds() {
    static const std::vector<Kind> all = {
        {"rotated rectangle",
         [](double angle) -> Ref<VLDGraphic> {
             return rotatedRect({200, 200}, angle);
         },
         [](const VLDGraphic& g) { return dynamic_cast<const VLDRotatedRect&>(g).rotationRadians(); },
         [](VLDGDetailsDrawer& d) -> const platform::TextField& {
             return *d.shapeTabs().rotatedRects().rotRectFields().angle;
         },
         &VLDGDetailsDrawer::rotRectAngleTextFieldAction},
        {"text area",
         [](double angle) -> Ref<VLDGraphic> {
             const Ref<VLDTextArea> text = VLDTextArea::textAreaWithString("turn me", 200);
             text->setRotateRadiansText(angle);
             return text;
         },
         [](const VLDGraphic& g) { return dynamic_cast<const VLDTextArea&>(g).rotateRadiansText(); },
         [](VLDGDetailsDrawer& d) -> const platform::TextField& { return d.textAngleTextField(); },
         &VLDGDetailsDrawer::textAngleTextFieldAction},
    };
    return all;
}

// A drawing in its window with the details drawer open; each drawer action runs as one undo step.
class GDetailsAngleFieldsTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        controller->windowDidLoad(platform::makeRect(100, 100, 900, 700));
        controller->setViews();
        document->undoManager()->setGroupsByEvent(false);
        drawer().vldOpenDrawerOnEdge(VLDDrawer::kEdgeRight);
    }

    VLDGDetailsDrawer& drawer() { return *controller->vldGDetailsDrawer(); }
    VLDDocumentView& view() { return *controller->documentView(); }
    platform::UndoManager& undo() { return *document->undoManager(); }
    Ref<VLDGraphic> place(const Kind& kind, double angle) {
        const Ref<VLDGraphic> graphic = kind.make(angle);
        document->addGraphic(graphic);
        view().clearSelection();
        view().selectGraphic(graphic);
        drawer().syncGDetailsDrawer();
        undo().removeAllActions();
        return graphic;
    }
    void type(const Kind& kind, std::string_view entry) {
        undo().beginUndoGrouping();
        (drawer().*kind.action)(entry);
        undo().endUndoGrouping();
    }
};

TEST_F(GDetailsAngleFieldsTest, ATypedAngleTurnsTheGraphicAsOneStepThatUndoesAndRedoes) {
    const double start = 0.25;
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        const Ref<VLDGraphic> graphic = place(kind, start);
        // The field shows degrees counter-clockwise on screen: the model's 0.25 rad (clockwise in the
        // flipped view) reads as 360 - 14.32 degrees.
        EXPECT_NEAR(kind.field(drawer()).doubleValue(), 360 - start * 180 / kPiRadians, 1e-9);

        // Typed arithmetic: 20 + 10 degrees counter-clockwise is the model's 330 degrees.
        type(kind, "20+10");
        EXPECT_NEAR(turnDistance(kind.angle(*graphic), 11 * kPiRadians / 6), 0, 1e-9);
        EXPECT_NEAR(kind.field(drawer()).doubleValue(), 30, 1e-9) << "the field follows";
        EXPECT_EQ(undo().undoActionName(), "Change Angle");

        undo().undo();
        EXPECT_NEAR(turnDistance(kind.angle(*graphic), start), 0, 1e-9);
        EXPECT_FALSE(undo().canUndo()) << "one step only";
        undo().redo();
        EXPECT_NEAR(turnDistance(kind.angle(*graphic), 11 * kPiRadians / 6), 0, 1e-9);
    }
}

TEST_F(GDetailsAngleFieldsTest, TextWithoutANumberOrTheShownAngleChangesNothing) {
    for (const Kind& kind : kinds()) {
        for (const std::string entry : {"", "abc", "  ", "30.000000001", "390"}) {
            SCOPED_TRACE(kind.name + " typed '" + entry + "'");
            const Ref<VLDGraphic> graphic = place(kind, 11 * kPiRadians / 6);
            type(kind, entry);
            EXPECT_NEAR(turnDistance(kind.angle(*graphic), 11 * kPiRadians / 6), 0, 1e-6);
            EXPECT_FALSE(undo().canUndo());
            EXPECT_NEAR(kind.field(drawer()).doubleValue(), 30, 1e-9)
                << "the field shows the angle again";
        }
    }
}

TEST_F(GDetailsAngleFieldsTest, AFirstSelectedGraphicOfAnotherClassIsLeftAlone) {
    for (const Kind& kind : kinds()) {
        // Each field is tried with the graphics the others turn, selected first.
        for (const Kind& other : kinds()) {
            if (&other == &kind)
                continue;
            SCOPED_TRACE(kind.name + " field on a " + other.name);
            const Ref<VLDGraphic> first = place(other, 0.25);
            const Ref<VLDGraphic> second = kind.make(0.25);
            document->addGraphic(second);
            view().selectGraphic(second);
            undo().removeAllActions();
            type(kind, "90");
            EXPECT_NEAR(other.angle(*first), 0.25, 1e-9);
            EXPECT_NEAR(kind.angle(*second), 0.25, 1e-9);
            EXPECT_FALSE(undo().canUndo());
        }
    }
}

TEST_F(GDetailsAngleFieldsTest, TheTabFollowsTheFocusGraphicsClass) {
    // Nothing selected: the display formats.
    EXPECT_EQ(drawer().detailsTab(), VLDGDetailsDrawer::kFormatTab);
    const std::vector<VLDGDetailsDrawer::DetailsTab> tabs = {
        VLDGDetailsDrawer::kShapeTab, VLDGDetailsDrawer::kTextTab};
    for (std::size_t i = 0; i < kinds().size(); ++i) {
        SCOPED_TRACE(kinds()[i].name);
        place(kinds()[i], 0);
        EXPECT_EQ(drawer().detailsTab(), tabs[i]);
    }
    place(kinds()[0], 0);
    EXPECT_EQ(drawer().shapeTabs().rotatedRects().rotRectFields().title->stringValue(),
              VLDRotatedRect::typeNameForMenu());
}

// A graphic whose kind has no tab yet is named, so the drawer does not claim that no text is selected.
TEST_F(GDetailsAngleFieldsTest, WithoutATabTheDrawerSaysWhatIsSelected) {
    EXPECT_EQ(drawer().noDetailsText(), "No graphic selected");
    // A graphic of a class the program does not build matches no tab.
    const Ref<VLDUnknownGraphic> unknown = platform::make<VLDUnknownGraphic>();
    unknown->setHiddenBounds(platform::makeRect(10, 10, 80, 40));
    document->addGraphic(unknown);
    view().selectGraphic(unknown);
    drawer().syncGDetailsDrawer();
    EXPECT_EQ(drawer().detailsTab(), VLDGDetailsDrawer::kNoDetailsTab);
    EXPECT_EQ(drawer().noDetailsText(),
              "No details are shown for " + unknown->graphicTypeNameForMenu() + " yet");
}

} // namespace detailsangles
