/*
 * Checks what a label line shows and stores: the texts and places of its labels, how transforms,
 * mirrors and moves carry them, what survives storing and copying, and where the ink lands. The
 * graphic holds a control string, such as "1.00:+1", and a label sequence laid out along the line.
 * After a change the sequence is invalidated, and generateHiddenBounds brings the layout up to
 * date, so the tests call it, often through shownLabels, before they read labelElements. Reading
 * the elements without that call shows what a move alone did to labels already laid out.
 */
#include "text/VLDLabelText.h"

#include "attributes/VLDFlipSpec.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "foundation/VLDColorModification.h"

#include "model/VLDGroup.h"
#include "text/VLDLabelElement.h"

#include "platform/AffineTransform.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/MutableAttributedString.h"
#include "platform/ParagraphStyle.h"
#include "platform/RecordingGraphicsContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using platform::AttributedString;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The start stays at the origin. The sequence is invalidated because the end has just changed, and
// a layout made for another length must not be reused.
Ref<VLDLabelText> labelLine(Point end) {
    Ref<VLDLabelText> graphic = platform::make<VLDLabelText>();
    graphic->setEndLabelPoint(end);
    graphic->invalidateLabelSequence();
    return graphic;
}

struct Shown {
    std::vector<std::string> texts;
    std::vector<double> xs;
};

// generateHiddenBounds has to come first, as it lays the labels out. In the result, texts[i] and
// xs[i] belong to the same label.
Shown shownLabels(const VLDLabelText& graphic) {
    graphic.generateHiddenBounds();
    Shown shown;
    for (const Ref<VLDLabelElement>& element : graphic.labelSequence()->labelElements()) {
        shown.texts.push_back(element->stringLabelElement()->utf8String());
        shown.xs.push_back(element->pointLabelElement().x);
    }
    return shown;
}

} // namespace

TEST(VLDLabelText, ANewGraphicShowsOneLabelEveryDefaultInterval) {
    const Ref<VLDLabelText> graphic = labelLine({300, 0});
    EXPECT_EQ(graphic->vldContents()->utf8String(), "1.00:+1");
    const Shown shown = shownLabels(*graphic);
    EXPECT_EQ(shown.texts, (std::vector<std::string>{"1.00", "2.00", "3.00", "4.00"}));
    EXPECT_EQ(shown.xs, (std::vector<double>{0, 72, 144, 216}));

    // A fifth label would stand at 288. It is left out at 302.3 and shown at 302.5, so being on
    // the line is not enough: the line must run on past a label by about 14.4, a fifth of the
    // interval.
    for (const auto& [length, count] : std::vector<std::pair<double, std::size_t>>{{302.3, 4}, {302.5, 5}}) {
        graphic->setLengthLabelText(length);
        graphic->invalidateLabelSequence();
        EXPECT_EQ(shownLabels(*graphic).texts.size(), count) << "length " << length;
    }
}

TEST(VLDLabelText, TransformsScaleTheIntervalAndTurnTheLabels) {
    struct Case {
        const char* name;
        Point end;
        platform::AffineTransform transform;
        double interval;
        double orientDegrees;
    };
    // Scaling by 2 doubles both the line and the interval, so the count stays at 4. The line of 20
    // is shorter than its interval: scaled by 3 it is 60 long, the interval stays at 72 and its
    // one label remains. A rotation turns the labels with the line.
    const Case cases[] = {
        {"scale by 2", {300, 0}, platform::AffineTransform::scaling(2, 2), 144, 0},
        {"rotate by 30", {300, 0}, platform::AffineTransform::rotationByDegrees(30), 72, 30},
        {"short line scaled", {20, 0}, platform::AffineTransform::scaling(3, 3), 72, 0},
        {"move", {300, 0}, platform::AffineTransform::translation(10, 5), 72, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<VLDLabelText> graphic = labelLine(c.end);
        const std::size_t before = shownLabels(*graphic).texts.size();
        graphic->transformGraphic(VLDAffineTrans(c.transform));
        EXPECT_NEAR(graphic->intervalTicker(), c.interval, 1e-9);
        EXPECT_NEAR(signedDegreesFromRadians(normalizedAngle(graphic->tickOrient())), c.orientDegrees, 1e-6);
        EXPECT_EQ(shownLabels(*graphic).texts.size(), before);
    }
    const Ref<VLDLabelText> moved = labelLine({300, 0});
    // Lays the labels out before the move. No layout is asked for afterwards, so the second label
    // at (72 + 10, 5) shows that the transform carried the existing elements along.
    shownLabels(*moved);
    moved->transformGraphic(VLDAffineTrans(platform::AffineTransform::translation(10, 5)));
    EXPECT_EQ(moved->startLabelPoint(), (Point{10, 5}));
    EXPECT_EQ(moved->labelSequence()->labelElements()[1]->pointLabelElement(), (Point{82, 5}));
}

// The labels stay upright and lay themselves out again after a mirror, so they may stand out of the
// line's bounds on one side only. A group mirrors a label line about the line's centre: mirrored twice (a
// flip and its undo), the line and its labels are where they were.
TEST(VLDLabelText, AGroupMirroringALabelLineTwiceGivesItBack) {
    for (const std::int32_t flipSpec : {kFlipHorizontal, kFlipVertical}) {
        SCOPED_TRACE(flipSpec);
        const Ref<VLDLabelText> line = labelLine({120, 100});
        // Takes the ends to (20, 40) and (140, 140), so that a mirror about the origin instead of
        // the line's centre would show in the end points.
        line->transformGraphic(VLDAffineTrans(platform::AffineTransform::translation(20, 40)));
        const Ref<VLDGroup> group = platform::make<VLDGroup>();
        group->groupAddGraphic(line);
        const Rect before = line->hiddenBounds();
        group->flipWithFlipSpec(flipSpec);
        group->didChange();
        group->flipWithFlipSpec(flipSpec);
        group->didChange();
        EXPECT_EQ(line->startLabelPoint(), (Point{20, 40}));
        EXPECT_EQ(line->endLabelPoint(), (Point{140, 140}));
        const Rect after = line->hiddenBounds();
        EXPECT_NEAR(after.origin.x, before.origin.x, 1e-9);
        EXPECT_NEAR(after.origin.y, before.origin.y, 1e-9);
        EXPECT_NEAR(after.size.width, before.size.width, 1e-9);
        EXPECT_NEAR(after.size.height, before.size.height, 1e-9);
    }
}

TEST(VLDLabelText, EveryMoveMovesTheLineAndItsLabelsWithNothingDrawnBetween) {
    // As a view moves a graphic: bounds made valid, then the move and its report, here three times over
    // (a nudge repeated, or a move and its undo) without the labels being laid out again in between.
    const Ref<VLDLabelText> graphic = labelLine({300, 0});
    shownLabels(*graphic);
    // The vectors add up to (0, 0), so a label that missed or doubled even one move would end off
    // its place.
    for (const Point vector : {Point{10, 5}, Point{10, 5}, Point{-20, -10}}) {
        graphic->makeBoundsValid();
        graphic->moveBy(vector);
        graphic->didMoveWithVector(vector);
    }
    EXPECT_EQ(graphic->startLabelPoint(), (Point{0, 0}));
    EXPECT_EQ(graphic->endLabelPoint(), (Point{300, 0}));
    // Read straight from the sequence, before shownLabels can ask for a layout, so that a fresh
    // layout cannot hide a label left behind by a move.
    EXPECT_EQ(graphic->labelSequence()->labelElements()[1]->pointLabelElement(), (Point{72, 0}));
    EXPECT_EQ(shownLabels(*graphic).xs, (std::vector<double>{0, 72, 144, 216}));
}

TEST(VLDLabelText, OrientationFractionsAndTheirSteps) {
    struct Case {
        double degrees;
        double fraction;
    };
    // The fraction is 0.5 + degrees / 360, so the range from -180 to 180 degrees covers 0 to 1: 90
    // gives 0.75 and -90 gives 0.25.
    const Case cases[] = {{0, 0.5}, {90, 0.75}, {-90, 0.25}, {180, 1.0}};
    const Ref<VLDLabelText> graphic = labelLine({300, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        graphic->setTickOrient(degreesToRadians(c.degrees));
        EXPECT_NEAR(graphic->orientFraction(), c.fraction, 1e-9);
    }
    graphic->setOrientFraction(0.5 + 50.0 / 360, 0);
    EXPECT_NEAR(radiansToDegrees(graphic->tickOrient()), 50, 1e-9);
    // The same fraction with flags 0x20000 goes to a step, so 50 degrees becomes 45.
    graphic->setOrientFraction(0.5 + 50.0 / 360, 0x20000);
    EXPECT_NEAR(radiansToDegrees(graphic->tickOrient()), 45, 1e-9);
}

TEST(VLDLabelText, LengthAndAngleKeepTheStart) {
    const Ref<VLDLabelText> graphic = labelLine({300, 0});
    // Only the start moves, which leaves a line from (10, 10) to (300, 0), about 290.17 long. The
    // angle then turns that length about the start, to (10, 300.17), and the new length keeps the
    // 90 degrees, which gives (10, 10 + 50).
    graphic->setStartLabelPoint({10, 10});
    graphic->setLabelLineAngleDegrees(90);
    EXPECT_NEAR(graphic->endLabelPoint().x, 10, 1e-9);
    EXPECT_NEAR(graphic->endLabelPoint().y, 10 + std::hypot(290, 10), 1e-9);
    graphic->setLengthLabelText(50);
    EXPECT_NEAR(graphic->endLabelPoint().y, 60, 1e-9);
    EXPECT_NEAR(graphic->labelLineAngleDegrees(), 90, 1e-9);
}

TEST(VLDLabelText, ChangedFieldsRewriteTheControlStringWithoutReadingIt) {
    const Ref<VLDLabelText> graphic = labelLine({150, 0});
    graphic->labelSequence()->setPrefixAttrStr(platform::make<AttributedString>(std::string_view("Room ")));
    // Carries the changed prefix into the control string. The text now holds the first label and,
    // after the semicolon, the step in the same number format: "+1" becomes "1.00", and the second
    // label is 2.00.
    graphic->buildControlString();
    EXPECT_EQ(graphic->vldContents()->utf8String(), "Room 1.00; 1.00");
    EXPECT_EQ(shownLabels(*graphic).texts, (std::vector<std::string>{"Room 1.00", "Room 2.00"}));

    // A printf format set in the drawer survives, as the text does not quote it.
    graphic->labelSequence()->setFormLabelText(VLDLabelSequence::kFormPrintf);
    // This format drops the decimals and pads with zeros to three places, so 1 reads 001 as the
    // value and as the step.
    graphic->labelSequence()->setFormatStr(std::string("%03.0f"));
    graphic->buildControlString();
    EXPECT_EQ(graphic->vldContents()->utf8String(), "Room 001; 001");
    EXPECT_EQ(graphic->labelSequence()->formatStr().value_or("-"), "%03.0f");
}

TEST(VLDLabelText, StoredAndCopiedGraphicsShowTheSameLabels) {
    const Ref<VLDLabelText> graphic = labelLine({200, 100});
    graphic->setVLDContents(platform::make<AttributedString>(std::string_view("No. 5 m; 5")));
    graphic->setIntervalTicker(40);
    graphic->setTickOrient(0.5);
    // The form is set without rebuilding the control string, which still reads "No. 5 m; 5" after
    // loading. The texts can match only if the form is stored beside the string.
    graphic->labelSequence()->setFormLabelText(VLDLabelSequence::kFormScientific);
    const Shown original = shownLabels(*graphic);

    const platform::PlistValue stored = graphic->propertyListRepresentation();
    // Must run before the next call, which makes the graphic from its class name through the
    // registry.
    registerTextGraphicClasses();
    const Ref<VLDGraphic> read = platform::refCast<VLDGraphic>(
        VLDArchiveClassRegistry::newObjectOfGraphicClass(VLDLabelText::kClassName));
    ASSERT_TRUE(read);
    read->loadPropertyListRepresentation(stored);
    const auto& readLabels = static_cast<const VLDLabelText&>(*read);
    EXPECT_EQ(readLabels.vldContents()->utf8String(), "No. 5 m; 5");
    EXPECT_EQ(shownLabels(readLabels).texts, original.texts);
    EXPECT_EQ(shownLabels(readLabels).xs, original.xs);
    EXPECT_DOUBLE_EQ(readLabels.tickOrient(), 0.5);

    const Ref<VLDGraphic> copied = graphic->copy();
    EXPECT_EQ(shownLabels(static_cast<const VLDLabelText&>(*copied)).texts, original.texts);
    // The copy needs a sequence of its own. With a shared one, a change to the labels of either
    // graphic would show in both.
    EXPECT_NE(static_cast<const VLDLabelText&>(*copied).labelSequence(), graphic->labelSequence());
}

TEST(VLDLabelText, DamagedStoredGeometryKeepsWhatTheGraphicHad) {
    const Ref<VLDLabelText> graphic = labelLine({300, 0});
    platform::PlistValue stored = graphic->propertyListRepresentation();
    // 1e999 is beyond the range of a double, so reading it as a number cannot give a finite value.
    // The graphic read into is new, so what it keeps are its defaults: the default interval and an
    // orientation of 0. For the end, only finite coordinates are asked for.
    stored.set("IntervalLabel", platform::PlistValue::string("1e999"));
    stored.set("TickOrientRadians", platform::PlistValue::string("-1e999"));
    stored.set("EndPoint", platform::PlistValue::string("{1e999, 3}"));
    const Ref<VLDLabelText> read = platform::make<VLDLabelText>();
    read->loadPropertyListRepresentation(stored);
    EXPECT_EQ(read->intervalTicker(), VLDLabelText::kDefaultInterval);
    EXPECT_EQ(read->tickOrient(), 0);
    EXPECT_TRUE(std::isfinite(read->endLabelPoint().x) && std::isfinite(read->endLabelPoint().y));
}

TEST(VLDLabelText, CentredTextLinesUpLabelCentres) {
    const Ref<VLDLabelText> graphic = labelLine({40, 0});
    auto centred = platform::make<platform::MutableParagraphStyle>();
    centred->setAlignment(platform::TextAlignment::center);
    platform::TextAttributes attributes;
    attributes.set(platform::kParagraphStyleAttributeName, Ref<const platform::ParagraphStyle>(centred));
    graphic->setVLDContents(platform::make<AttributedString>(std::string_view("8:1"), attributes));
    graphic->setIntervalTicker(10);
    shownLabels(*graphic);
    const auto& elements = graphic->labelSequence()->labelElements();
    ASSERT_EQ(elements.size(), 4u);
    // The labels are 8, 9, 10 and 11. Their centres lie one interval apart, offset by half the
    // last label's width. If 11 were 12 wide and 8 were 6 wide, 8 would start at 3 instead of 0,
    // while 11 would start right on its anchor at 30.
    for (std::size_t k = 0; k < elements.size(); ++k) {
        const double centre = elements[k]->pointLabelElement().x + elements[k]->size().width / 2;
        EXPECT_NEAR(centre, 10.0 * k + elements[3]->size().width / 2, 1e-9) << "label " << k;
    }

    graphic->setVLDContents(platform::make<AttributedString>(std::string_view("8:1")));
    EXPECT_EQ(shownLabels(*graphic).xs, (std::vector<double>{0, 10, 20, 30}));
}

TEST(VLDLabelText, DrawingPutsLabelsAtTheirAnchors) {
    const Ref<VLDLabelText> graphic = labelLine({150, 0});
    graphic->setTickOrient(std::numbers::pi / 2);
    graphic->invalidateLabelSequence();
    auto context = platform::RecordingGraphicsContext::context();
    graphic->drawWithRect(*context, graphic->generateHiddenBounds(), VLDColorModification::noColorMod());
    // Each label turns about its own anchor: a quarter turn about (72, 0) ends translated by (72, -72).
    std::vector<std::string> turns;
    // A line of 150 holds two labels, at 0 and 72, so two turns are expected. Each entry ends with
    // the matrix's translation, the part that depends on the anchor.
    for (const std::string& entry : context->log())
        if (entry.starts_with("concat"))
            turns.push_back(entry);
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_TRUE(turns[0].ends_with(" 0 0]")) << turns[0];
    EXPECT_TRUE(turns[1].ends_with(" 72 -72]")) << turns[1];
}

TEST(VLDLabelText, AlignedLabelsAreInkedFromTheirAnchors) {
    // The label's layout aligns its paragraph in a wide container; the ink must still start at the anchor.
    for (const platform::TextAlignment alignment :
         {platform::TextAlignment::left, platform::TextAlignment::right, platform::TextAlignment::center}) {
        SCOPED_TRACE(static_cast<int>(alignment));
        const Ref<VLDLabelText> graphic = labelLine({45, 0});
        graphic->setStartLabelPoint({20, 10});
        graphic->setEndLabelPoint({45, 10});
        graphic->setIntervalTicker(10);
        auto paragraph = platform::make<platform::MutableParagraphStyle>();
        paragraph->setAlignment(alignment);
        platform::TextAttributes attributes;
        attributes.set(platform::kParagraphStyleAttributeName,
                       Ref<const platform::ParagraphStyle>(paragraph));
        graphic->setVLDContents(platform::make<AttributedString>(std::string_view("8:1"), attributes));
        graphic->invalidateLabelSequence();
        constexpr int kWide = 120, kHigh = 50;
        const Ref<platform::BitmapImageRep> bitmap = platform::BitmapImageRep::create(
            kWide, kHigh, 8, 4, true, false, platform::kCalibratedRGBColorSpace, 4 * kWide);
        {
            // The context lives only in this block and is flushed at its end, so the drawing is in
            // the bitmap before the pixels are read. The white ground leaves the ink as the dark
            // part.
            const Ref<platform::GraphicsContext> context =
                platform::GraphicsContext::contextWithBitmapImageRep(bitmap);
            context->fillRect({{0, 0}, {kWide, kHigh}}, *platform::Color::calibratedWhite(1, 1));
            graphic->drawWithRect(*context, {{0, 0}, {kWide, kHigh}}, VLDColorModification::noColorMod());
            context->flushGraphics();
        }
        // Both values start outside the bitmap. If nothing is drawn, leftmost stays at 120 and
        // breaks the upper limit below, so a blank picture cannot pass.
        int leftmost = kWide, rightmost = -1;
        for (int y = 0; y < kHigh; ++y)
            for (int x = 0; x < kWide; ++x) {
                unsigned sample[5] = {};
                bitmap->getPixel(x, y, sample);
                // Red below half counts as ink, which passes over the palest edge pixels of
                // smoothed glyphs.
                if (sample[0] < 128) {
                    leftmost = std::min(leftmost, x);
                    rightmost = std::max(rightmost, x);
                }
            }
        const Rect bounds = graphic->labelSequence()->labelBounds();
        // One pixel of slack allows for rounding and smoothing, and the 4 in the next check leave
        // room for the gap before a glyph's ink. Text pushed right by its alignment in a wide
        // container would start beyond that.
        EXPECT_GE(leftmost, static_cast<int>(bounds.origin.x) - 1);
        EXPECT_LE(leftmost, static_cast<int>(bounds.origin.x) + 4);
        EXPECT_LE(rightmost, static_cast<int>(bounds.origin.x + bounds.size.width) + 1);
    }
}

TEST(VLDLabelText, ControlStringBoxStandsOutAgainstTheTextColour) {
    using platform::Color;
    struct Case {
        const char* name;
        Ref<const Color> text;
        double red, green, blue;
    };
    // The greys work out as 0.4 * 0.3 = 0.12 and 0.6 + 0.7 * 0.4 = 0.88. White and black text do
    // not follow that blend but have box colours of their own, and a null colour gets the same box
    // as black.
    const Case cases[] = {
        {"white text", Color::calibratedRGB(1, 1, 1), 110.0 / 255, 110.0 / 255, 95.0 / 255},
        {"black text", Color::calibratedRGB(0, 0, 0), 235.0 / 255, 235.0 / 255, 225.0 / 255},
        {"no colour", nullptr, 235.0 / 255, 235.0 / 255, 225.0 / 255},
        // Sum 1.8: the inverse (0.4) blended 0.7 toward black.
        {"light grey", Color::calibratedRGB(0.6, 0.6, 0.6), 0.12, 0.12, 0.12},
        // Sum 1.2: the inverse (0.6) blended 0.7 toward white.
        {"dark grey", Color::calibratedRGB(0.4, 0.4, 0.4), 0.88, 0.88, 0.88},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<const Color> box = VLDLabelText::contrastColorForText(c.text.get());
        EXPECT_NEAR(box->redComponent(), c.red, 1e-6);
        EXPECT_NEAR(box->greenComponent(), c.green, 1e-6);
        EXPECT_NEAR(box->blueComponent(), c.blue, 1e-6);
    }

    const Ref<VLDLabelText> graphic = labelLine({300, 0});
    platform::TextAttributes white;
    white.set(platform::kForegroundColorAttributeName, Color::calibratedRGB(1, 1, 1));
    graphic->setVLDContents(platform::make<AttributedString>(std::string_view("1:1"), white));
    // The base colour follows the foreground colour set on the control string, so white text gives
    // the dark box of the first case.
    EXPECT_NEAR(graphic->controlStringBaseColor()->redComponent(), 110.0 / 255, 1e-6);
    // The box stands beside the first interval point, off the line.
    const platform::Rect box = graphic->controlStringBox();
    EXPECT_NEAR(box.origin.x, 72, 1e-9);
    EXPECT_GT(box.origin.y, 0);
}

TEST(VLDLabelText, ALibraryElementPlacesALineOfThreeAndAHalfIntervals) {
    struct Case {
        const char* name;
        Rect bounds;
        Point end;
        Rect expected;
    };
    // With no width the line is 3.5 * 72 = 252 long and ends at x = 10 + 252. A width of 100 puts
    // the end at 110 instead.
    const Case cases[] = {
        // 3.5 x 72 long; the default text is under 25 high, so one and a half of it.
        {"no width given", platform::makeRect(10, 20, 0, 0), {262, 20}, {}},
        {"a width given is kept",
         platform::makeRect(10, 20, 100, 30),
         {110, 20},
         platform::makeRect(10, 20, 100, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<VLDLabelText> graphic =
            platform::refCast<VLDLabelText>(VLDLabelText::defaultGraphicWithBounds(c.bounds));
        ASSERT_TRUE(graphic);
        EXPECT_EQ(graphic->startLabelPoint(), c.bounds.origin);
        EXPECT_EQ(graphic->endLabelPoint(), c.end);
        EXPECT_EQ(graphic->vldContents()->utf8String(), "1.00:+1");
        // The empty rectangle marks the case whose height depends on the font. That height is
        // checked after the loop against a measured text.
        if (c.expected.size.width > 0) {
            EXPECT_EQ(graphic->hiddenBounds(), c.expected);
        }
    }
    const Ref<VLDLabelText> sized = platform::refCast<VLDLabelText>(
        VLDLabelText::defaultGraphicWithBounds(platform::makeRect(0, 0, 0, 0)));
    const double textHeight = VLDLabelElement({0, 0}, 0, sized->vldContents()).size().height;
    const Rect placed = sized->hiddenBounds();
    EXPECT_EQ(placed.size.width, 252);
    // A text 14 high gives 21. A text under 5 high counts as 25, which gives 1.5 * 25 = 37.5.
    EXPECT_DOUBLE_EQ(placed.size.height, textHeight < 5 ? 37.5 : 1.5 * textHeight);
}
