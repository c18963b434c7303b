// Shadows of text graphics and annotation runs: the pivot, the transforms, drawing with the text's own
// contents and bounds lent out and given back, bounds, bitmap shadows, and runs coloured for the call.
// Set VELONMAR_TEST_PICTURES to a folder to keep the drawn picture for a look.

#include "attributes/VLDShadow.h"

#include "attributes/VLDTextShadowHooks.h"
#include "foundation/VLDColorModification.h"

#include "platform/AttributedString.h"
#include "platform/Color.h"
#include "platform/DrawingTestSupport.h"
#include "platform/Font.h"
#include "platform/LayoutManager.h"
#include "platform/RecordingGraphicsContext.h"
#include "platform/TextAttributes.h"
#include "platform/TextStorage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using platform::AffineTransform;
using platform::AttributedString;
using platform::Color;
using platform::Point;
using platform::Range;
using platform::Rect;
using platform::Ref;

namespace {

Ref<AttributedString> textInFont(const std::string& utf8, double size) {
    // The font is the only attribute, set over the whole string, so any colour found on the text
    // later was put there by the shadow.
    platform::TextAttributes attributes{
        {std::string(platform::kFontAttributeName), platform::Font::withName("DejaVuSans", size)}};
    return platform::make<AttributedString>(std::string_view(utf8), attributes);
}

// A vector shadow that is on: drop 10 along angle degrees, pivot 0.1 of the way at 225 degrees.
Ref<const VLDShadow> textShadow(double angle = 0,
                                const std::function<void(VLDMutableShadow&)>& edit = nullptr) {
    // The presets give an offset of (10, 0) at the default angle of 0 and of (0, 10) at 270,
    // because the angle is negated in flipped coordinates.
    Ref<VLDMutableShadow> shadow = platform::make<VLDMutableShadow>();
    shadow->setShadowOn(true);
    shadow->setShadowMethod(kShadowMethodVector);
    shadow->setShadowDrop(10);
    shadow->setShadowAngleDegrees(angle);
    shadow->setShadowColor(Color::calibratedRGB(1, 0, 0));
    // The edit runs after the presets, so a test can override any of them, as the bitmap cases do
    // with the shadow method.
    if (edit)
        edit(*shadow);
    return VLDShadow::withShadow(*shadow);
}

void expectPoint(Point actual, Point expected, const std::string& what) {
    // The tolerance only absorbs rounding in the sines and square roots; a difference of 0.04, as
    // a scale of 1.004 would cause, still fails.
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
}

// A text graphic that notes what its shadow asks it to draw and in which state.
class NotingText : public VLDTextShadowHooks {
public:
    // State is noted at the moment of the call because the shadow changes the text's bounds and
    // contents only while it draws. Looking at them afterwards would show the restored values.
    struct Call {
        std::string what;
        Rect bounds;
        // Held as a reference rather than as characters, so the test can ask whether the lent
        // contents are another object than the original.
        Ref<const AttributedString> contents;
        platform::AffineTransformStruct transform;
        Range range;
        // Stays null for overlines, which are given no modification. For leaders it is compared by
        // address and not read through after the call.
        const VLDColorModification* colorModification = nullptr;
    };

    // The tab at index 3 gives tab leaders a gap to fill, and the seven characters are the full
    // range expected in each call.
    Ref<const AttributedString> contents = textInFont("Tab\tgap", 12);
    Rect bounds = platform::makeRect(30, 40, 80, 20);
    // Left empty, the text has no scale of its own and the shadow's offset applies in full.
    std::optional<AffineTransform> combined;
    std::vector<Range> lines;
    bool leaders = false;
    std::vector<Call> calls;

    Ref<const AttributedString> vldContents() const override { return contents; }
    // Called by the shadow to lend its coloured contents and again to return the original, so
    // after drawing this must hold the very object it held before.
    void setVLDContents(Ref<const AttributedString> value) override { contents = std::move(value); }
    Rect hiddenBounds() const override { return bounds; }
    void setHiddenBounds(const Rect& value) override { bounds = value; }
    std::optional<AffineTransform> combinedTransforms() const override { return combined; }
    std::vector<Range> overlines() const override { return lines; }
    bool anyTabLeaders() const override { return leaders; }
    void drawOverlinesWithLayoutManager(platform::GraphicsContext& context, platform::LayoutManager&,
                                        Range range, platform::TextContainer&,
                                        std::vector<Ref<platform::BezierPath>>*) override {
        // The last member is left out and keeps its null default.
        calls.push_back({"overlines", bounds, contents, context.currentTransform().transformStruct(), range});
    }
    void drawLeadersWithLayoutManager(platform::GraphicsContext& context, platform::LayoutManager&,
                                      Range range, platform::TextContainer&,
                                      const VLDColorModification& modification) override {
        // The address outlives the call, which works here because the expected object is the
        // shared one from noColorMod.
        calls.push_back({"leaders", bounds, contents, context.currentTransform().transformStruct(), range,
                         &modification});
    }
};

// The pivot lies 0.1 of a reference length away. That length is 60 for a 12-point font, five times
// its size, but 15 for a 2-point font, where five times would give 10. Text without a font is
// measured like 12-point text, and empty text has no pivot offset at all.
TEST(VLDShadowText, PivotFromTheFirstCharactersFont) {
    struct Case {
        const char* name;
        Ref<AttributedString> text;
        double distance;
    };
    const Case cases[] = {
        {"empty text", platform::make<AttributedString>(), 0},
        {"2-point font", textInFont("a", 2), 0.1 * 15},
        {"12-point font", textInFont("a", 12), 0.1 * 60},
        {"no font", platform::make<AttributedString>(std::string_view("a")), 0.1 * 60},
    };
    // The pivot angle 225 degrees, negated: up the page and to the left in flipped coordinates.
    const double half = std::sqrt(0.5);
    for (const Case& c : cases)
        expectPoint(textShadow()->pivotPointWithTextStore(*c.text), {-c.distance * half, c.distance * half},
                    c.name);
}

TEST(VLDShadowText, TransformsOfTextGraphics) {
    const Rect r = platform::makeRect(30, 40, 80, 20);
    const Ref<AttributedString> text = textInFont("a", 12);
    // A text drawn twice as wide gets half the offset across; a scale of 1.004 counts as none.
    const AffineTransform wide = AffineTransform::scaling(2, 1),
                          nearlyOne = AffineTransform::scaling(1.004, 1);
    const Ref<const VLDShadow> plain = textShadow(0);
    // The offset (10, 0) is halved to (5, 0) and added to the text's origin (30, 40).
    expectPoint(plain->directDrawTextShadowTransformWithRect(r, *text, &wide).transformPoint({0, 0}),
                {35, 40}, "wide");
    // Dividing by 1.004 would give about 39.96 across, well outside the tolerance, so this pins
    // the scale being ignored.
    expectPoint(plain->directDrawTextShadowTransformWithRect(r, *text, &nearlyOne).transformPoint({0, 0}),
                {40, 40}, "nearly one");
    // The point (1, 2) moves by the offset (10, 0) and then by the text's origin (30, 40).
    expectPoint(plain->boundsTextShadowTransformWithRect(r, *text).transformPoint({1, 2}), {41, 42},
                "bounds");

    // With the matrix: the matrix, the offset, the pivot offset, then the text's place.
    const Ref<const VLDShadow> matrix = textShadow(270, [](VLDMutableShadow& s) {
        // The matrix doubles widths and triples heights without moving anything, so each axis
        // shows its own factor in the expected points.
        s.setShadowAffineMatrixOn(true);
        s.setShadowTransformStruct({2, 0, 0, 3, 0, 0});
    });
    // The pivot distance 0.1 * 60 for the 12-point font, taken along each axis.
    const double pivot = 6 * std::sqrt(0.5);
    // Traced for (1, 1): the matrix gives (2, 3), the offset (0, 10) gives (2, 13), the pivot
    // offset gives about (-2.243, 17.243) and the origin (30, 40) gives (27.757, 57.243).
    expectPoint(matrix->directDrawTextShadowTransformWithRect(r, *text, nullptr).transformPoint({1, 1}),
                {2 - pivot + 30, 3 + 10 + pivot + 40}, "matrix");

    // In drawing coordinates: the matrix about the text's origin, then the offset and the pivot offset.
    NotingText noted;
    const AffineTransform vector(matrix->transformForVectorShadowForText(noted));
    // The point (31, 41) lies (1, 1) from the text's origin, so it lands where (1, 1) did above.
    // Scaling about the page's origin instead would send 31 to 62.
    expectPoint(vector.transformPoint({31, 41}), {30 + 2 - pivot, 40 + 3 + 10 + pivot}, "vector");
    const Rect shadowBounds = plain->shadowBoundsForText(noted);
    expectPoint(shadowBounds.origin, {40, 40}, "shadow bounds");
    EXPECT_EQ(shadowBounds.size, r.size);
}

// The recorded calls show the state during drawing; the checks after them show that the contents,
// the bounds and the context's transform came back.
TEST(VLDShadowText, DrawingLendsTheLayoutAndGivesEverythingBack) {
    NotingText text;
    // Doubling both ways shrinks the offset from (10, 0) to (5, 0), so the shadow still falls 10
    // away once the text itself is drawn doubled.
    text.combined = AffineTransform::scaling(2, 2);
    // A single overlined range and the leaders flag are enough to have each hook called once.
    text.lines = {{0, 3}};
    text.leaders = true;
    // Keeps the original alive and identifiable while the text holds the lent contents.
    const Ref<const AttributedString> original = text.contents;
    const Rect bounds = text.bounds;
    auto context = platform::RecordingGraphicsContext::context();
    const Ref<const VLDShadow> shadow = textShadow(0);
    shadow->drawShadowToText(*context, text);

    // The offset halved for the doubled text, at the text's place; the state saved around it all.
    const std::vector<std::string>& log = context->log();
    // Stops here if the log is too short for the entries looked up below.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], "save");
    EXPECT_EQ(log[1], "concat [1 0 0 1 35 40]");
    EXPECT_EQ(log.back(), "restore");
    EXPECT_TRUE(context->currentTransform().transformStruct() == AffineTransform().transformStruct());

    ASSERT_EQ(text.calls.size(), 2u);
    for (const NotingText::Call& call : text.calls) {
        // The origin is zero while drawing because the concatenated transform already carries (30,
        // 40); with the real origin the place would be added twice.
        EXPECT_EQ(call.bounds, platform::makeRect(0, 0, 80, 20)) << call.what;
        // The lent contents are a separate object with the same characters, so colouring them
        // leaves the text's own attributes alone.
        EXPECT_NE(call.contents.get(), original.get()) << call.what;
        EXPECT_TRUE(call.contents->string() == original->string()) << call.what;
        EXPECT_EQ(call.range, (Range{0, original->length()})) << call.what;
        EXPECT_EQ(call.transform.tX, 35) << call.what;
        const Ref<const Color> color =
            call.contents->attributesAtIndex(0).color(platform::kForegroundColorAttributeName);
        // Must end the test when the colour is missing, as the next line dereferences it.
        ASSERT_TRUE(color) << call.what;
        EXPECT_TRUE(color->isEqual(*shadow->shadowColor())) << call.what;
    }
    EXPECT_EQ(text.calls[0].what, "overlines");
    EXPECT_EQ(text.calls[1].what, "leaders");
    // Compared by address: the leaders must be handed the shared object that changes no colour,
    // since the lent contents are coloured already.
    EXPECT_EQ(text.calls[1].colorModification, &VLDColorModification::noColorMod());
    // The same object must return, not just one with equal text.
    EXPECT_EQ(text.contents.get(), original.get());
    EXPECT_EQ(text.bounds, bounds);

    // Without overlines or leaders the text is asked for neither.
    NotingText bare;
    // The context is used again with its old log, so only the hook calls are judged here.
    shadow->drawShadowToText(*context, bare);
    EXPECT_TRUE(bare.calls.empty());
}

TEST(VLDShadowText, BitmapShadowsAreLeftInForceForTheText) {
    NotingText text;
    auto context = platform::RecordingGraphicsContext::context();
    const Ref<const VLDShadow> bitmap =
        textShadow(270, [](VLDMutableShadow& s) { s.setShadowMethod(kShadowMethodBitmap); });
    // True tells the caller that the shadow is in force on the context: the text is then drawn
    // under it and the caller restores the state.
    EXPECT_TRUE(bitmap->applyShadowToText(*context, text, false));
    ASSERT_EQ(context->log().size(), 2u);
    EXPECT_EQ(context->log()[0], "save");
    // Searching backwards from position 0 can only match at the start, so this is a prefix test
    // and the numbers after the words do not matter.
    EXPECT_EQ(context->log()[1].rfind("shadow offset", 0), 0u);
    // Balances the save that the call above left open.
    context->restoreGraphicsState();

    context->clearLog();
    // False tells the caller that nothing is left in force, because a vector shadow has been drawn
    // by the time the call returns.
    EXPECT_FALSE(textShadow(270)->applyShadowToText(*context, text, false));
    EXPECT_EQ(context->log().front(), "save");
}

// A text graphic's vector shadow drawn alone and the text alone: the shadow is the text's ink moved by
// the offset, in the shadow colour.
TEST(VLDShadowText, VectorShadowOfRealText) {
    NotingText text;
    text.contents = textInFont("Shade", 28);
    text.bounds = platform::makeRect(10, 10, 120, 40);
    // At 315 degrees the drop of 10 becomes about 7.07 to the right and 7.07 down. The moved
    // bounds end near (137, 57), inside the 160 by 70 canvases.
    const Ref<const VLDShadow> shadow = textShadow(315);
    const Point shift = shadow->shadowShift();

    TestCanvas shadowOnly(160, 70), textOnly(160, 70), both(160, 70);
    // Lays the text out with the storage the shadow class itself provides, sized to the same
    // bounds, so the two inks should differ in place and colour but not in line breaks.
    auto drawText = [&](platform::GraphicsContext& context) {
        const Ref<platform::TextStorage> storage =
            VLDShadow::shadowTextStorageWithAttributedString(*text.contents);
        platform::LayoutManager& layout = *storage->layoutManagers().front();
        layout.textContainers().front()->setContainerSize(text.bounds.size);
        layout.drawGlyphsForGlyphRange(layout.glyphRangeForTextContainer(*layout.textContainers().front()),
                                       text.bounds.origin, context);
    };
    shadow->drawShadowToText(*shadowOnly.context, text);
    drawText(*textOnly.context);
    // The shadow goes first so that the text covers it. This canvas is only for the kept picture;
    // the measurements use the other two.
    shadow->drawShadowToText(*both.context, text);
    drawText(*both.context);
    both.keep("text-shadow");

    // Finds the box of pixels more than half opaque, so faint edge pixels do not widen it. A
    // canvas without ink gives a negative width, which the check on the text's width turns into a
    // failure.
    auto inkBounds = [](const TestCanvas& canvas) {
        int left = canvas.wide, top = canvas.high, right = -1, bottom = -1;
        for (int y = 0; y < canvas.high; ++y)
            for (int x = 0; x < canvas.wide; ++x)
                if (canvas.alpha(x, y) > 128)
                    left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
                    bottom = std::max(bottom, y);
        return platform::makeRect(left, top, right - left, bottom - top);
    };
    const Rect shadowInk = inkBounds(shadowOnly), textInk = inkBounds(textOnly);
    ASSERT_GT(textInk.size.width, 40);
    // Pixel edges are whole numbers while the shift is about 7.07, so a measured 7 or 8 passes and
    // a 6 does not.
    EXPECT_NEAR(shadowInk.origin.x - textInk.origin.x, shift.x, 1.01);
    EXPECT_NEAR(shadowInk.origin.y - textInk.origin.y, shift.y, 1.01);
    EXPECT_NEAR(shadowInk.size.width, textInk.size.width, 1.01);
    const int x = static_cast<int>(shadowInk.origin.x + shadowInk.size.width / 2);
    for (int y = static_cast<int>(shadowInk.origin.y); y <= shadowInk.origin.y + shadowInk.size.height; ++y) {
        // The colour is judged at the first nearly opaque pixel going down the middle column,
        // since partly covered edges may not show the full colour.
        if (shadowOnly.alpha(x, y) > 250) {
            EXPECT_GT(shadowOnly.red(x, y), 240);
            EXPECT_LT(shadowOnly.green(x, y), 15);
            break;
        }
    }
}

// An annotation's run: placed and turned by its container, drawing its glyphs itself.
class NotingRun : public VLDTextShadowRunContainer {
public:
    Rect rect = platform::makeRect(50, 60, 40, 10);
    double degrees = 90;
    // Tells the shadow that the run can be drawn from a cache, in which case neither colour is
    // expected on its text.
    bool cache = false;
    struct Drawn {
        Range glyphs;
        // A null foreground or stroke means the storage had no such attribute during the call.
        Ref<const Color> foreground, stroke, shadowColor;
        platform::AffineTransformStruct transform;
    };
    std::vector<Drawn> drawn;

    Rect containerRect() const override { return rect; }
    double containerDegrees() const override { return degrees; }
    bool canCache() const override { return cache; }
    void drawGlyphsForGlyphRange(platform::GraphicsContext& context, Range glyphs, Point,
                                 platform::TextStorage& storage,
                                 const Ref<const Color>& shadowColor) override {
        // Read from the storage inside the call, as the shadow takes its colours off the storage
        // again before it returns.
        const platform::TextAttributes& attributes = storage.contents()->attributesAtIndex(0);
        drawn.push_back({glyphs, attributes.color(platform::kForegroundColorAttributeName),
                         attributes.color(platform::kStrokeColorAttributeName), shadowColor,
                         context.currentTransform().transformStruct()});
    }
};

// The run serves as the layout's text container, so the shadow reaches it through the storage
// alone.
Ref<platform::TextStorage> runStorage(const Ref<NotingRun>& run, const Ref<AttributedString>& text) {
    auto storage = platform::make<platform::TextStorage>(*text);
    auto layout = platform::make<platform::LayoutManager>();
    layout->addTextContainer(run);
    storage->addLayoutManager(layout);
    return storage;
}

TEST(VLDShadowText, AnnotationRunsColouredForTheCallAndGivenBack) {
    struct Case {
        const char* name;
        std::optional<double> strokeWidth;
        bool cache;
        bool foreground, stroke;
    };
    // The sign of the stroke width chooses the colours: none or zero is filled only, negative is
    // filled and stroked, positive is stroked only. Caching overrides this and expects neither.
    const Case cases[] = {
        {"no stroke", std::nullopt, false, true, false},  {"zero stroke", 0.0, false, true, false},
        {"filled and stroked", -3.0, false, true, true},  {"stroked only", 3.0, false, false, true},
        {"drawn from a cache", -3.0, true, false, false},
    };
    const Ref<const VLDShadow> shadow = textShadow(0);
    for (const Case& c : cases) {
        Ref<AttributedString> text = textInFont("Run", 12);
        // Tests whether a width is given, not its value, so 0.0 does add the attribute.
        if (c.strokeWidth) {
            Ref<platform::MutableAttributedString> stroked = text->mutableCopy();
            stroked->addAttribute(platform::kStrokeWidthAttributeName, *c.strokeWidth, {0, 3});
            // The stroked text also becomes the reference that the storage is compared with after
            // drawing.
            text = stroked;
        }
        auto run = platform::make<NotingRun>();
        run->cache = c.cache;
        const Ref<platform::TextStorage> storage = runStorage(run, text);
        auto context = platform::RecordingGraphicsContext::context();
        shadow->applyShadowToTextStorage(*context, *storage, false);
        ASSERT_EQ(run->drawn.size(), 1u) << c.name;
        const NotingRun::Drawn& drawn = run->drawn[0];
        // Only the presence of the attributes is compared; the colour itself is checked on the one
        // passed to the run.
        EXPECT_EQ(bool(drawn.foreground), c.foreground) << c.name;
        EXPECT_EQ(bool(drawn.stroke), c.stroke) << c.name;
        EXPECT_TRUE(drawn.shadowColor->isEqual(*shadow->shadowColor())) << c.name;
        EXPECT_EQ(drawn.glyphs, (Range{0, 3})) << c.name;
        // The offset (10, 0) turned a quarter to (0, 10), at the run's place.
        EXPECT_NEAR(drawn.transform.tX, 50, 1e-9) << c.name;
        EXPECT_NEAR(drawn.transform.tY, 70, 1e-9) << c.name;
        // The comparison covers attributes too, so a foreground or stroke colour left behind would
        // fail.
        EXPECT_TRUE(storage->contents()->isEqualToAttributedString(*text)) << c.name;
        EXPECT_EQ(context->log().back(), "restore") << c.name;
    }

    // An empty run draws nothing; bitmap shadows are the annotation's own business.
    auto run = platform::make<NotingRun>();
    // Shared by both calls below, so an empty log clears them both.
    auto context = platform::RecordingGraphicsContext::context();
    shadow->drawShadowToTextStor(*context, *runStorage(run, platform::make<AttributedString>()));
    textShadow(0, [](VLDMutableShadow& s) {
        s.setShadowMethod(kShadowMethodBitmap);
    })->applyShadowToTextStorage(*context, *runStorage(run, textInFont("Run", 12)), false);
    EXPECT_TRUE(run->drawn.empty());
    EXPECT_TRUE(context->log().empty());

    // The run's shadow covers its rect turned and moved the same way.
    const Rect covered = shadow->boundsRectForTextContainer(*run, *textInFont("Run", 12));
    EXPECT_NEAR(covered.origin.x, 40, 1e-9);
    EXPECT_NEAR(covered.origin.y, 70, 1e-9);
    EXPECT_NEAR(covered.size.width, 10, 1e-9);
    EXPECT_NEAR(covered.size.height, 40, 1e-9);
}

} // namespace
