// The tape's live readout: the text, colour and state of each kind of snap, switching on and off, the
// marks it appends to the overlay, and the edge readouts placed as the cursor settings say.

#include "tools/TapeFixture.h"

#include "annotations/VLDDimension.h"
#include "document/VLDDisplayDetails.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDAngleFormat.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "preferences/AppHooksFakes.h"
#include "preferences/VLDCursorSettings.h"
#include "shapes/TapeSearch.h"
#include "tools/VLDTapeCursorView.h"

#include <cmath>
#include <cstdio>
#include <string>

using platform::Point;
using platform::Rect;

namespace {

// Reads the live readout's text and background from the tape's own cursor view and window, so the
// tests check what is shown and not only what is stored.
class TapeReadoutTest : public TapeFixture {
protected:
    std::string text() const { return tape().tapeCursorView().cursorTapeString(); }
    const platform::Color* background() const { return tape().tapeCursorWindow().backgroundColor().get(); }
    // Expected text goes through the active layer's own conversion, so it holds for whatever scale
    // the fixture's drawing has. The format must take exactly one double.
    std::string doc(const char* format, double nativeLength) const {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, format,
                      document->activeLayer()->docLengthFromNativeLength(nativeLength));
        return buffer;
    }

    // Carries the cursor settings that the edge readout tests change through app.cursors.
    FakeAppHooks app;
};

// Slots not named here stay zero. Width and height carry whatever value a state needs: the table
// below gives X Min its 72 as width and X Max as height, and Amplitude a height of 1 over a base
// of 2, hence 50.0%.
VLDGraphic::TapeMarkInfo readoutMark(double width, double height, double yPercentBase = 0) {
    VLDGraphic::TapeMarkInfo info{};
    info[kTapeMarkWidth] = width;
    info[kTapeMarkHeight] = height;
    info[kTapeMarkYPercentBase] = yPercentBase;
    return info;
}

} // namespace

TEST_F(TapeReadoutTest, EachStateShowsItsValueInItsColour) {
    tape().setShowCursorTape(true);
    // The order of the rows matters, since all of them load into one tape: an unknown state keeps
    // the colour of the row before it. So 12345 must follow a blue row and 12346 the red one.
    const struct Case {
        std::int32_t state;
        VLDGraphic::TapeMarkInfo mark;
        std::string expected;
        const platform::Color* colour;
    } cases[] = {
        {VLTapeCursorLengthAngle, readoutMark(3, 4), "", VLDTape::edgeGreen().get()},
        {VLTapeCursorAmplitude, readoutMark(0, 1, 2), "Amplitude: 50.0%", VLDTape::valueBlue().get()},
        {VLTapeCursorXMin, readoutMark(72, 0), "X Min: 72.000", VLDTape::valueBlue().get()},
        {VLTapeCursorXMax, readoutMark(0, 72), "X Max: 72.000", VLDTape::valueBlue().get()},
        {VLTapeCursorSigma, readoutMark(72, 0), "Sigma: " + doc("%3.3f", 72), VLDTape::valueBlue().get()},
        {VLTapeCursorShift, readoutMark(0, 72), "Shift: " + doc("%3.3f", 72), VLDTape::valueBlue().get()},
        {VLTapeCursorKnee, readoutMark(72, 0), "Knee: " + doc("%3.3f", 72), VLDTape::valueBlue().get()},
        {12345, {}, "???", VLDTape::valueBlue().get()}, // unknown: the colour stays
        {VLTapeCursorSnapPoint, {}, "", VLDTape::pointRed().get()},
        {12346, {}, "???", VLDTape::pointRed().get()},
    };
    // Guards the table: if the drawing measured in canvas points, Sigma, Shift and Knee, which are
    // converted, would read the same as X Min and X Max, which are not.
    ASSERT_NE(doc("%3.3f", 72), "72.000") << "the drawing's units differ from canvas points";
    for (const Case& c : cases) {
        tape().loadCursorTapePoint({10, 20}, c.state, c.mark);
        // Rows with no expected text check colour and state only.
        if (!c.expected.empty()) {
            EXPECT_EQ(text(), c.expected) << c.state;
        }
        EXPECT_TRUE(background()->isEqual(*c.colour)) << c.state;
        EXPECT_EQ(tape().tapeCursorState(), c.state);
        if (c.state == VLTapeCursorLengthAngle) {
            EXPECT_DOUBLE_EQ(tape().cursorTapeAngle(), angleOfVector(3, 4)) << "the angle is stored";
        }
    }
}

TEST_F(TapeReadoutTest, ValuesReadInTheDrawingsUnitsPrecisionAndAngleFormat) {
    // A drawing in millimetres that shows lengths with one decimal and their units, angles in radians.
    const platform::Ref<VLDScale> millimetres = document->activeLayer()->vldScale()->copy();
    // The units change on a copy, and the layer measures in millimetres only once the copy is
    // handed to it.
    millimetres->setUnits(VLDUnits::unitsFromIndex(VLDUnits::kMillimeters));
    document->activeLayer()->setVLDScale(millimetres);
    VLDDisplayDetails& details = *document->displayDetails();
    details.lengthsDisplaySpec().setPrecisionDisplaySpec(1);
    details.lengthsDisplaySpec().setUnitsDisplaySpec(VLDDimension::kUnitsAbbreviate);
    details.angleFormat().setAngleForm(VLDAngleFormat::kAngleFormRadians);
    details.anglesDisplaySpec().setPrecisionDisplaySpec(3);
    // Comes after the precision, units and angle form are set, so that it loads the finished
    // settings.
    details.loadDisplayDimensions();
    // An inch is 72 points or 25.4 mm, so a millimetre is about 2.835 points and the 12.5 mm edge
    // about 35.4.
    constexpr double kPointsPerMillimetre = 72 / 25.4;
    tape().setShowCursorTape(true);

    // An edge 12.5 mm long, drawn straight down the view: the drawing's y grows upward, so it points
    // at 3π/2 counter-clockwise.
    tape().loadCursorTapePoint({10, 20}, VLTapeCursorLengthAngle,
                               readoutMark(0, 12.5 * kPointsPerMillimetre));
    // Searching backward from position 0 can match only at the start, so this is a prefix test and
    // leaves the rest of the text open.
    EXPECT_EQ(text().rfind("L: 12.5 mm A: 4.712", 0), 0u) << text();
    // The text and the stored angle differ on purpose: the text reads 3π/2, about 4.712, with y
    // upward, while the tape stores the angle of the view's vector (0, 1), with y downward.
    EXPECT_DOUBLE_EQ(tape().cursorTapeAngle(), angleOfVector(0, 1)) << "the view's angle is stored";

    // The x position is measured from where the layer puts screen position (0, 0), so the test
    // point lies 25 mm, about 70.9 points, to the right of it.
    const Point origin = document->activeLayer()->nativePositionFromScreenPosition({0, 0});
    const Point at = {origin.x + 25 * kPointsPerMillimetre, 20};
    tape().loadCursorTapePoint(at, VLTapeCursorHorizontalEdge, readoutMark(5 * kPointsPerMillimetre, 0));
    EXPECT_EQ(text().rfind("w: 5.0 mm @ y= ", 0), 0u) << text();
    // The first and the last " mm" must be different finds, so the unit has to appear at least
    // twice: after the width and after the position. With no unit at all both searches answer npos
    // and the check fails as well.
    EXPECT_NE(text().find(" mm"), text().rfind(" mm")) << "the position is in millimetres too: " << text();
}

TEST_F(TapeReadoutTest, LoadsWhileOffChangeNothingAndOnlyTheFirstLoadOrdersFront) {
    VLDTapeCursorWindow& window = tape().tapeCursorWindow();
    tape().loadCursorTapePoint({30, 40}, VLTapeCursorSnapPoint, {});
    EXPECT_EQ(tape().cursorTapePoint(), (Point{})) << "not even the point is stored while off";
    EXPECT_EQ(tape().tapeCursorState(), 0);
    EXPECT_FALSE(window.isVisible());

    tape().setShowCursorTape(true);
    EXPECT_FALSE(window.isVisible()) << "no point yet";
    EXPECT_TRUE(overlay().tapeViewOnScreen()) << "the overlay comes on with the readout";
    // Two loads in a row, but the window is ordered front once; the second load only moves it.
    tape().loadCursorTapePoint({30, 40});
    tape().loadCursorTapePoint({35, 45});
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.timesOrderedFront(), 1);
    EXPECT_EQ(tape().cursorTapePoint(), (Point{35, 45}));
    // Beside the cursor: the window point on the fake screen, 8 right and 8 up.
    const Point screen = view()->convertPointToView({35, 45}, nullptr);
    // The view's y grows downward and the screen's upward, so y is taken from the fake screen's
    // height of 1000: a window y of 100 becomes 900, and the readout's origin lies at 908.
    EXPECT_EQ(window.frame().origin, (Point{screen.x + 8, 1000 - screen.y + 8}));

    tape().setShowCursorTape(false);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(overlay().tapeViewOnScreen());
    tape().setShowCursorTape(true);
    tape().loadCursorTapePoint({30, 40});
    // The count runs on from the first showing, so 2 means exactly one more ordering front.
    EXPECT_EQ(window.timesOrderedFront(), 2) << "the first load after switching on again";
}

TEST_F(TapeReadoutTest, EdgeReadoutsSitWhereTheSettingsSay) {
    app.cursors->setReadOutTextColor(platform::Color::calibratedRGB(0.5, 0, 0));
    const Rect v = view()->visibleRect();
    const Point c{v.origin.x + 150, v.origin.y + 120};
    // Turns a view point into a screen point with y upward, so in the offsets below a positive y
    // moves a readout up and a negative one down.
    auto screen = [&](Point p) {
        const Point w = view()->convertPointToView(p, nullptr);
        return Point{w.x, 1000 - w.y};
    };
    // Relies on the positions being consecutive numbers that end with kReadOutBottomLeft, which
    // the default branch below handles.
    for (std::int32_t position = kReadOutAlongEdge; position <= kReadOutBottomLeft; ++position) {
        app.cursors->setReadOutPosition(position);
        // Stands between the new setting and the next showing, so that a round does not go by the
        // readouts the round before left.
        tape().invalidateReadOuts();
        tape().showReadOutsWithCursorPoint(c);
        const Rect x = tape().horizontalReadOutWindow()->frame();
        const Rect y = tape().verticalReadOutWindow()->frame();
        const double wx = x.size.width, hx = x.size.height, wy = y.size.width;
        const double minX = platform::minX(v), maxX = platform::maxX(v);
        const double minY = platform::minY(v), maxY = platform::maxY(v);
        Point xAt, yAt;
        switch (position) {
        case kReadOutAlongEdge:
            // A frame's origin is its lower left corner, so hanging a readout below the top edge
            // takes off its height too: with a height of 20 the origin is 24 down and the top of
            // the window 4 down.
            xAt = screen({c.x, minY}) + Point{6, -hx - 4};
            yAt = screen({minX, c.y}) + Point{6, 5};
            break;
        case kReadOutTopLeft:
            xAt = screen({minX, minY}) + Point{12, -hx - 4};
            // In a corner the two readouts are stacked. With hx at 20 the x readout covers 4 to 24
            // below the edge, and the y readout starts at 27, leaving a gap of 3.
            yAt = screen({minX, minY}) + Point{5, -hx - y.size.height - 7};
            break;
        case kReadOutTopRight:
            // On the right side each readout's own width is taken off, so their right ends, not
            // their origins, lie 12 and 5 inside the edge.
            xAt = screen({maxX, minY}) + Point{-12 - wx, -hx - 4};
            yAt = screen({maxX, minY}) + Point{-5 - wy, -hx - y.size.height - 7};
            break;
        case kReadOutBottomRight:
            xAt = screen({maxX, maxY}) + Point{-12 - wx, 4};
            // Stacked upward here: the x readout's top is 4 + hx above the edge and the y readout
            // begins at 7 + hx, again 3 apart.
            yAt = screen({maxX, maxY}) + Point{-5 - wy, 7 + hx};
            break;
        default:
            xAt = screen({minX, maxY}) + Point{12, 4};
            yAt = screen({minX, maxY}) + Point{5, 7 + hx};
            break;
        }
        EXPECT_EQ(x.origin, xAt) << "x readout at position " << position;
        EXPECT_EQ(y.origin, yAt) << "y readout at position " << position;
        EXPECT_TRUE(tape().horizontalReadOutWindow()->isVisible());
        EXPECT_FALSE(tape().horizontalReadOutWindow()->hasShadow());
        EXPECT_TRUE(tape().horizontalReadOutWindow()->contentView().borderColor()->isEqual(
            *app.cursors->readOutTextColor()))
            << "the text colour borders the readouts";
    }
}

TEST_F(TapeReadoutTest, NarrowingTextKeepsTheWiderEdgeReadout) {
    const Rect v = view()->visibleRect();
    tape().showReadOutsWithCursorPoint({v.origin.x + 12345, v.origin.y + 5});
    const double wide = tape().horizontalReadOutWindow()->frame().size.width;
    // Only x changes, and its shorter text would need less room; the exact old width shows that
    // the window did not shrink.
    tape().showReadOutsWithCursorPoint({v.origin.x + 1, v.origin.y + 5});
    EXPECT_EQ(tape().horizontalReadOutWindow()->frame().size.width, wide)
        << "kept while the readouts stay on";
    tape().turnOffReadOuts();
    EXPECT_FALSE(tape().horizontalReadOutWindow()->isVisible());
    tape().showReadOutsWithCursorPoint({v.origin.x + 1, v.origin.y + 5});
    EXPECT_LT(tape().horizontalReadOutWindow()->frame().size.width, wide) << "narrower after turning off";
}

TEST_F(TapeReadoutTest, MarksFollowTheState) {
    tape().setShowCursorTape(true);
    const struct Case {
        std::int32_t state;
        VLDGraphic::TapeMarkInfo mark;
        int elements; // moves and lines appended
    } cases[] = {
        {VLTapeCursorSnapPoint, {}, 12},             // six dashes
        {VLTapeCursorSizeAngle, {}, 5},              // a square
        {VLTapeCursorTangent, readoutMark(1, 0), 8}, // three dashes and the tangent
        {VLTapeCursorRadius, readoutMark(3, 4), 2},  // to the centre
        {VLTapeCursorHorizontalEdge, readoutMark(10, 0), 0},
        {VLTapeCursorFree, {}, 0},
    };
    // A dash or single line is one move and one line, so 2 elements: six dashes make 12, three
    // dashes and the tangent 8, the radius 2. The square is one move and four lines.
    for (const Case& c : cases) {
        tape().loadCursorTapePoint({50, 50}, c.state, c.mark);
        // A fresh path for each case keeps the counts from adding up across states.
        const platform::Ref<platform::BezierPath> path = platform::BezierPath::path();
        tape().appendCursorMarkWithPath(*path, overlay());
        EXPECT_EQ(path->elementCount(), c.elements) << c.state;
    }
}

TEST_F(TapeReadoutTest, EdgeReadoutsFollowTheCursorSettingsOfThePreferences) {
    const Rect v = view()->visibleRect();
    const Point c{v.origin.x + 150, v.origin.y + 120};
    // Set before the tape tool is chosen, so that even the first move must find the readouts off.
    app.cursors->setReadOuts(false);
    onTapeTool(*view());
    moveTo(c);
    EXPECT_FALSE(tape().readOutsValid()) << "read-outs off in the settings: none";

    app.cursors->setReadOuts(true);
    app.cursors->setReadOutPosition(kReadOutBottomRight);
    moveTo(c);
    ASSERT_TRUE(tape().readOutsValid());
    // A copy of the frame, so it still holds the corner position after later moves.
    const Rect corner = tape().horizontalReadOutWindow()->frame();
    moveTo(c + Point{40, 30});
    EXPECT_EQ(tape().horizontalReadOutWindow()->frame().origin, corner.origin)
        << "a corner readout stays put";

    // What the settings sheet's OK does: new colours and position, taken at the next move.
    app.cursors->setReadOutBackgroundColor(platform::Color::calibratedRGB(0.9, 0.8, 0.1));
    app.cursors->setReadOutTextColor(platform::Color::calibratedRGB(0.1, 0.1, 0.6));
    app.cursors->setReadOutPosition(kReadOutAlongEdge);
    moveTo(c);
    // This reference is used to the end of the test, so the tape must keep the same window object
    // for the x readout through every later move, hidden or shown.
    const VLDTapeCursorWindow& x = *tape().horizontalReadOutWindow();
    EXPECT_TRUE(x.backgroundColor()->isEqual(*platform::Color::calibratedRGB(0.9, 0.8, 0.1)));
    EXPECT_TRUE(x.contentView().borderColor()->isEqual(*platform::Color::calibratedRGB(0.1, 0.1, 0.6)));
    // The text colour setting reaches two places: the border checked above and the attributes the
    // text is drawn with.
    EXPECT_TRUE(x.contentView()
                    .cursorTapeAttributes()
                    ->color(platform::kForegroundColorAttributeName)
                    ->isEqual(*platform::Color::calibratedRGB(0.1, 0.1, 0.6)));
    EXPECT_NE(x.frame().origin, corner.origin) << "along the edge now";
    EXPECT_TRUE(x.isVisible());

    app.cursors->setReadOutsOnlyWithRuler(true);
    // Rulers off comes first, so the second round also shows that a hidden readout returns. The
    // loop ends with the rulers on.
    for (const bool rulers : {false, true}) {
        document->pagesSpec()->setDisplayRulers(rulers);
        // The ruler flag is changed in the document's page settings; this call makes the
        // controller follow it, and the ASSERT stops the test if it did not.
        controller().setRulerOn();
        ASSERT_EQ(controller().isRulerOn(), rulers);
        moveTo(c);
        EXPECT_EQ(x.isVisible(), rulers) << "only with the rulers shown";
    }
    app.cursors->setReadOutsOnlyWithRuler(false);
    // The rulers are still on and no longer required, so only this setting can hide the readout at
    // the next move.
    app.cursors->setReadOuts(false);
    moveTo(c);
    EXPECT_FALSE(x.isVisible()) << "switched off in the settings: hidden at the next move";
    offTapeTool(*view());
    EXPECT_FALSE(tape().tapeCursorWindow().isVisible());
}
