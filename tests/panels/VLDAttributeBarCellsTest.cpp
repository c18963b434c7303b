// The attribute bar's controls as they draw: segment faces by state, outlines rounded only at the outer
// corners, the check box, and outlines rebuilt after the control is cleaned.

#include "panels/VLDAttributeBarCells.h"
#include "panels/VLDAttributeView.h"
#include "preferences/VLDAppHooks.h"
#include "preferences/VLDUserInterfaceTheme.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/RecordingGraphicsContext.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

using platform::Rect;
using platform::Ref;

namespace {

// How the recording context writes a colour.
std::string rgba(double r, double g, double b) {
    // Takes channels from 0 to 255 and an alpha of 1. The g format keeps six significant digits,
    // so 220 becomes 220 / 255 = 0.862745. The result is compared as text, so the rounding has to
    // match the log's.
    return fmt::format("rgba({:g}, {:g}, {:g}, 1)", r / 255, g / 255, b / 255);
}

// Uses the same number format as rgba, but takes the alpha from the colour itself.
std::string described(const platform::Color& color) {
    double c[4];
    EXPECT_TRUE(color.getRGBA(c));
    return fmt::format("rgba({:g}, {:g}, {:g}, {:g})", c[0], c[1], c[2], c[3]);
}

// The colours of the fills drawn over a path's bounds, in order.
std::vector<std::string> fillsOver(const platform::RecordingGraphicsContext& context,
                                   const platform::BezierPath& path) {
    // A fill is matched by the printed bounds of its path, not by the path object, so another path
    // with equal bounds would be counted as well. The colour is cut from "rgba(" to the end of the
    // entry.
    std::vector<std::string> colours;
    const std::string where = "in " + platform::stringFromRect(path.bounds()) + " ";
    for (const std::string& entry : context.log())
        if (entry.starts_with("fill ") && entry.find(where) != std::string::npos)
            colours.push_back(entry.substr(entry.find("rgba(")));
    return colours;
}

// Straight sides are lineTo elements and add nothing, so the count tells how many corners are
// rounded, at one curve for each.
int curves(const platform::BezierPath& path) {
    int count = 0;
    for (int i = 0; i < path.elementCount(); ++i)
        count += path.elementAt(i) == platform::PathElement::curveTo;
    return count;
}

// A control of unlabelled segments, so that only the faces are filled.
Ref<VLDAttributedSegControl> control(std::size_t segments, VLDAttributedSegControl::Action action = {}) {
    // The 2 extra points make up for the inset of one point on either side: three segments give
    // 122, less 2 is 120, and each segment gets 40.
    return platform::make<VLDAttributedSegControl>(platform::makeRect(0, 0, 40 * segments + 2, 20),
                                                   std::vector<std::string>(segments), std::move(action));
}

TEST(AttributeBarCells, ASegmentShowsItsRecordedStateAndWhetherItIsPressed) {
    // The off colours are asked of the theme, so the test follows the theme's values. The other
    // faces are fixed colours.
    const std::string offMain = described(*appUserInterfaceTheme()->uiColor(58, true));
    const std::string offBackground = described(*appUserInterfaceTheme()->uiColor(58, false));
    struct Case {
        const char* what;
        bool main;
        bool setOn;
        bool pressed;
        std::string face;
    };
    // In a background window the pressed state makes no difference to a segment that is on. In the
    // main window each of the four combinations of on and pressed has a face of its own.
    const Case cases[] = {
        {"never set", true, false, false, offMain},
        {"set on", true, true, false, rgba(39, 130, 250)},
        {"pressed and on", true, true, true, rgba(185, 186, 180)},
        {"pressed and off", true, false, true, rgba(30, 99, 230)},
        {"on in a background window", false, true, false, rgba(220, 220, 220)},
        {"pressed and on in a background window", false, true, true, rgba(220, 220, 220)},
        {"off in a background window", false, false, false, offBackground},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
        // The control is drawn from inside its own action, while the clicked segment still counts
        // as pressed. A drawing made after performClickOnSegment returns would come too late to
        // show that.
        const Ref<VLDAttributedSegControl> made = control(
            3, [&](VLDAttributedSegControl& clicked) { clicked.drawRect(*context, clicked.bounds()); });
        made->setWindowIsMain(c.main);
        if (c.setOn)
            made->setSelected(true, 1);
        // A click draws through the action and the other branch draws directly, so either way the
        // log holds a single drawing.
        if (c.pressed)
            made->performClickOnSegment(1);
        else
            made->drawRect(*context, made->bounds());
        // The base face first, then the state's.
        EXPECT_EQ(fillsOver(*context, *made->segmentPath(1)),
                  (std::vector<std::string>{rgba(230, 233, 228), c.face}));
        // The others are off.
        EXPECT_EQ(fillsOver(*context, *made->segmentPath(0)).back(), c.main ? offMain : offBackground);
    }
}

TEST(AttributeBarCells, OnlyTheOuterCornersOfTheRowAreRounded) {
    struct Case {
        std::size_t segments;
        std::vector<int> curvesPerSegment;
    };
    // A lone segment owns all four corners, the first and last of a row two each, and those
    // between them none, as in 2, 0, 0, 2 for four segments.
    for (const Case& c : {Case{1, {4}}, Case{2, {2, 2}}, Case{3, {2, 0, 2}}, Case{4, {2, 0, 0, 2}}}) {
        SCOPED_TRACE(c.segments);
        const Ref<VLDAttributedSegControl> made = control(c.segments);
        const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
        // The outlines are built by the first drawing, so segmentPath can be asked for only after
        // it.
        made->drawRect(*context, made->bounds());
        std::vector<int> found;
        for (std::size_t i = 0; i < c.segments; ++i) {
            found.push_back(curves(*made->segmentPath(i)));
            // Each covers its share of the bounds inset by one point.
            EXPECT_NEAR(made->segmentPath(i)->bounds().size.width, 40, 1e-9);
        }
        EXPECT_EQ(found, c.curvesPerSegment);
    }
}

TEST(AttributeBarCells, TheCheckBoxShowsItsMarkOnlyWhileOnAndNoLabel) {
    const Ref<VLDAttributedButtonCell> box =
        platform::make<VLDAttributedButtonCell>(platform::makeRect(0, 0, 30, 20), nullptr);
    // One box goes through both states, off first, so its outline and mark are also checked after
    // a change of state.
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        box->setSelected(on, 0);
        const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
        box->drawRect(*context, box->bounds());
        // The box's 13-point square has its corner at the centre less 6.5 across and 6 down.
        const Rect outline = box->framePath()->bounds();
        // The frame runs one point inside the square. Its left edge is 8.5 + 1 = 9.5 and its right
        // edge 8.5 + 12 = 20.5, which leaves 11 of the 13 points.
        EXPECT_NEAR(outline.origin.x, 15 - 6.5 + 1, 1e-9);
        EXPECT_NEAR(outline.origin.y, 10 - 6 + 1, 1e-9);
        EXPECT_NEAR(platform::maxX(outline), 15 - 6.5 + 12, 1e-9);
        // The single fill is the box itself, so a drawn label would show as a further fill. The
        // mark is a stroke, the second one beside the frame.
        int fills = 0;
        int strokes = 0;
        for (const std::string& entry : context->log()) {
            fills += entry.starts_with("fill");
            strokes += entry.starts_with("stroke");
        }
        EXPECT_EQ(fills, 1);
        EXPECT_EQ(strokes, on ? 2 : 1);
        // The mark's path is there while the box is off too; only its stroke depends on the state.
        ASSERT_NE(box->checkMarkPath(), nullptr);
        EXPECT_EQ(box->checkMarkPath()->lineWidth(), 2);
    }
}

TEST(AttributeBarCells, CleaningAControlMakesItsNextDrawingStartFromTheBoundsItHasThen) {
    const Ref<VLDAttributedSegControl> made = control(2);
    const Ref<VLDPopupSegButton> popup = platform::make<VLDPopupSegButton>(platform::makeRect(0, 0, 80, 20));
    // The context is thrown away after each drawing: this test looks at the paths that drawing
    // leaves in the controls, not at the log.
    const auto draw = [&] {
        const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
        made->drawRect(*context, made->bounds());
        popup->drawRect(*context, popup->bounds());
    };
    draw();
    made->setSelected(true, 0);
    // The new widths make old and new outlines easy to tell apart: 202 less 2 is 200, or 100 for
    // each segment instead of 40, and the popup goes from 78 to 118.
    made->setFrame(platform::makeRect(0, 0, 202, 20));
    popup->setFrame(platform::makeRect(0, 0, 120, 20));
    draw();
    // Built once: the outlines keep the first bounds.
    EXPECT_NEAR(made->segmentPath(1)->bounds().size.width, 40, 1e-9);
    EXPECT_NEAR(popup->framePath()->bounds().size.width, 78, 1e-9);

    // Cleaning drops the outlines and also the selection set above. Nothing is rebuilt until the
    // next drawing, so framePath is null in between.
    made->cleanAndDeactivate();
    popup->cleanAndDeactivate();
    EXPECT_EQ(made->framePath(), nullptr);
    EXPECT_FALSE(made->isSelectedForSegment(0));
    draw();
    EXPECT_NEAR(made->segmentPath(1)->bounds().size.width, 100, 1e-9);
    EXPECT_NEAR(made->framePath()->bounds().size.width, 200, 1e-9);
    EXPECT_NEAR(popup->framePath()->bounds().size.width, 118, 1e-9);
}

TEST(AttributeBarCells, TheStripTakesTheBackgroundVariantOutsideTheMainWindow) {
    const Ref<VLDAttributeView> strip = platform::make<VLDAttributeView>(platform::makeRect(0, 0, 300, 26));
    for (const bool main : {true, false}) {
        SCOPED_TRACE(main);
        strip->setWindowIsMain(main);
        const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
        strip->drawRect(*context, strip->bounds());
        ASSERT_FALSE(context->log().empty());
        // The background has to be the first entry, or it would cover what was drawn before it.
        EXPECT_EQ(context->log().front(), "fill rect " + platform::stringFromRect(strip->bounds()) + " " +
                                              described(*appUserInterfaceTheme()->uiColor(57, main)));
    }
}

} // namespace
