// The number labels, ticks and backgrounds of the horizontal and vertical rulers.

#include "window/RulerFixture.h"

#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"

#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/RecordingGraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using platform::makeRect;
using platform::Ref;

namespace {

// Adds a spacing check that works on either ruler and in any unit, because it compares
// neighbouring labels with each other and not with fixed positions.
class RulerLabels : public RulerFixture {
protected:
    // Each label's number and offset agree with the first label, interval apart.
    void expectSpacedLabels(const VLDRulerView& rulerView, double interval, double pointsPerInterval) {
        const std::vector<VLDRulerText*> labels = rulerView.rulerTextArray();
        // Three labels give at least two gaps to compare. A failed assertion here leaves only this
        // helper, and the calling test carries on.
        ASSERT_GE(labels.size(), 3u);
        for (std::size_t i = 1; i < labels.size(); ++i) {
            // The number is parsed back from the displayed text, so a label printed with too few
            // decimals for its interval fails as well.
            EXPECT_NEAR(std::strtod(labels[i]->text().c_str(), nullptr) -
                            std::strtod(labels[i - 1]->text().c_str(), nullptr),
                        interval, 1e-9)
                << labels[i]->text();
            EXPECT_NEAR(labels[i]->pointInNativeUnits() - labels[i - 1]->pointInNativeUnits(),
                        pointsPerInterval, 1e-9);
        }
    }
};

TEST_F(RulerLabels, HundredPointsApartAtFullSizeInPoints) {
    // The wanted distance between labels is 50 divided by the density, about 119 points at full
    // size. The labels are expected at the rounder interval of 100.
    EXPECT_NEAR(layer().docLengthFromNativeLength(50 / VLDRulerView::labelDensity()), 119.05, 0.01);
    for (VLDRulerView* rulerView :
         {static_cast<VLDRulerView*>(&horizontal()), static_cast<VLDRulerView*>(&vertical())}) {
        expectSpacedLabels(*rulerView, 100, 100);
        for (const VLDRulerText* label : rulerView->rulerTextArray()) {
            const double number = std::strtod(label->text().c_str(), nullptr);
            EXPECT_EQ(std::fmod(number, 100), 0) << label->text();
            // A label's offset counts from the start of the visible range, not from the drawing's
            // origin. If the ruler starts at -30, the label 100 lies at 130.
            EXPECT_NEAR(label->pointInNativeUnits(), number - rulerView->rulerStartInDocUnits(), 1e-9);
        }
    }
    EXPECT_NE(std::find(texts(horizontal()).begin(), texts(horizontal()).end(), "100"),
              texts(horizontal()).end());
}

// The expected intervals are worked out through the same unit and scale conversions as the labels,
// so the test holds for whatever round interval the unit picks.
TEST_F(RulerLabels, AMetricScaleLabelsInItsUnitsAndZoomSpreadsThem) {
    Ref<VLDScale> metric = layer().vldScale()->copy();
    metric->setUnits(VLDUnits::mm());
    layer().setVLDScale(metric);
    // The scale is replaced directly on the layer, so the rulers are refreshed by hand before
    // their labels are read.
    ruler().refreshRulers();
    const double wantedMm = metric->scaleLengthFromNativeLength(50 / VLDRulerView::labelDensity());
    const double interval = VLDUnits::mm()->displayIntervalForActualInterval(wantedMm);
    expectSpacedLabels(horizontal(), interval, metric->nativeLengthFromScaleLength(interval));

    document->setStoredZoomPercent(400);
    controller->setDocumentViewZoom();
    // At 400 % the same distance on screen covers a quarter of the length, so a wanted 40 mm would
    // become 10 mm. Each millimetre in turn takes four times the points, hence the factor 4 in the
    // expected spacing.
    const double zoomedInterval = VLDUnits::mm()->displayIntervalForActualInterval(wantedMm / 4);
    expectSpacedLabels(horizontal(), zoomedInterval, 4 * metric->nativeLengthFromScaleLength(zoomedInterval));
}

TEST_F(RulerLabels, AWideFirstNumberWidensTheInterval) {
    // "100" measured in the style's font: at 100 % one interval of 100 is 100 points on screen.
    VLDRulerText probe;
    probe.setFont(ruler().rulerStyle().rulerFont());
    probe.setText("100");
    const double width = probe.textSize().width;
    const double size = ruler().rulerStyle().rulerFont()->pointSize();
    struct Case {
        double wantedWidth;
        double factor;
    };
    // The interval doubles until the number fits. A width of 60 fits into 100 points, while 100 no
    // longer does and needs 200. A width of 150 already needs 400, although it is less than 200,
    // so some room beyond the bare text is required.
    for (const Case c : {Case{60, 1}, Case{100, 2}, Case{130, 2}, Case{150, 4}}) {
        // The size is computed from the size and width measured before the loop, so the rows do
        // not build on each other even though the style keeps the font of the previous row.
        ruler().rulerStyle().setRulerFont(
            ruler().rulerStyle().rulerFont()->withSize(size * c.wantedWidth / width));
        EXPECT_EQ(horizontal().checkIntervalForFirstNumber(100, 100, "%.0f"), c.factor * 100)
            << c.wantedWidth;
    }
}

TEST(RulerNumberFormat, DecimalsFollowTheInterval) {
    // Smaller intervals get more decimals, up to four. An interval of 5 already gets one, and
    // below the last step the plain "%f" takes over.
    const std::pair<double, const char*> cases[] = {{10, "%.0f"},    {5, "%.1f"},      {0.25, "%.2f"},
                                                    {0.005, "%.3f"}, {0.0005, "%.4f"}, {0.00005, "%f"}};
    for (const auto& [interval, format] : cases)
        EXPECT_STREQ(VLDRulerView::formatStrForNumber(interval), format) << interval;
    EXPECT_EQ(VLDRulerView::formattedNumber("%.1f", 2.5), "2.5") << "a point whatever the locale";
    // Plain printf formatting would give "-0" for a tiny negative number, as rounding errors can
    // produce near the origin. The sign has to go.
    EXPECT_EQ(VLDRulerView::formattedNumber("%.0f", -1e-12), "0");
}

TEST_F(RulerLabels, ScrollingKeepsTheLabelsThatStayInView) {
    document->setStoredZoomPercent(300);
    controller->setDocumentViewZoom();
    VLDClipView& clip = controller->graphicScrollView()->contentView();
    // The label pointers themselves are kept, so the comparisons below are about the identity of
    // the objects and not about equal texts.
    const std::vector<VLDRulerText*> before = horizontal().rulerTextArray();
    ASSERT_GE(before.size(), 4u);

    clip.setBoundsOrigin({clip.bounds().origin.x + 1e-12, clip.bounds().origin.y});
    EXPECT_EQ(horizontal().rulerTextArray(), before) << "a move below the tolerance relabels nothing";
    EXPECT_FALSE(horizontal().isRangeDifferentForStart(horizontal().rulerStartInDocUnits(),
                                                       horizontal().rulerEndInDocUnits()));

    // One label interval on screen further right.
    const double step = before[1]->pointInNativeUnits() - before[0]->pointInNativeUnits();
    // The text and the offsets are read before scrolling, because the move changes the offsets and
    // the label that leaves may not exist afterwards.
    const std::string leaving = before[0]->text();
    // The fourth label lands on the third place (the second belongs to the font label).
    const VLDRulerText* staying = before[3];
    const std::string stayingText = staying->text();
    const double thirdOffset = before[2]->pointInNativeUnits();
    // Moving the clip view's origin is all that is done here; the ruler has to follow without an
    // explicit refresh.
    clip.setBoundsOrigin({clip.bounds().origin.x + step, clip.bounds().origin.y});
    const std::vector<VLDRulerText*> after = horizontal().rulerTextArray();
    const auto shown = texts(horizontal());
    EXPECT_EQ(std::find(shown.begin(), shown.end(), leaving), shown.end()) << "the label that left is gone";
    // The old pointer may be followed only once it has been found among the current labels, so
    // this must stop the test if it is missing.
    ASSERT_NE(std::find(after.begin(), after.end(), staying), after.end())
        << "a label that stays keeps its view";
    EXPECT_EQ(staying->text(), stayingText);
    EXPECT_NEAR(staying->pointInNativeUnits(), thirdOffset, 1e-6) << "moved one interval along";
}

TEST_F(RulerLabels, OnlyTheHorizontalRulerHasTheFontLabel) {
    // Returns the positions of the font labels, so one comparison checks both how many there are
    // and where they stand.
    const auto fontLabels = [](const VLDRulerView& rulerView) {
        std::vector<std::size_t> at;
        const std::vector<VLDRulerText*> labels = rulerView.rulerTextArray();
        for (std::size_t i = 0; i < labels.size(); ++i)
            if (dynamic_cast<VLDFontKeyRulerText*>(labels[i]))
                at.push_back(i);
        return at;
    };
    EXPECT_EQ(fontLabels(horizontal()), std::vector<std::size_t>{1});
    EXPECT_TRUE(fontLabels(vertical()).empty());
    EXPECT_TRUE(horizontal().rulerTextArray()[1]->acceptsFirstResponder());
    EXPECT_FALSE(horizontal().rulerTextArray()[0]->acceptsFirstResponder());

    // Scrolled either way, the second label is still the one that takes the font, and the only one.
    document->setStoredZoomPercent(300);
    controller->setDocumentViewZoom();
    VLDClipView& clip = controller->graphicScrollView()->contentView();
    const std::vector<VLDRulerText*> labels = horizontal().rulerTextArray();
    const double step = labels[1]->pointInNativeUnits() - labels[0]->pointInNativeUnits();
    // The moves add up, since each starts from the current origin: the view stands 1, 3, 2, 0 and
    // then 0.5 intervals from where it began. This covers labels leaving at either end and a stop
    // between two labels.
    for (const double intervals : {1.0, 2.0, -1.0, -2.0, 0.5}) {
        clip.setBoundsOrigin({clip.bounds().origin.x + intervals * step, clip.bounds().origin.y});
        EXPECT_EQ(fontLabels(horizontal()), std::vector<std::size_t>{1}) << intervals;
    }
}

TEST_F(RulerLabels, TicksTakeTheBorderColourWithOrWithoutTheBorder) {
    VLDRulerStyle& style = ruler().rulerStyle();
    style.setRulerBorderColor(platform::Color::calibratedRGB(0.9, 0.1, 0.1));
    // A sample stroke shows how the recording writes this colour. The last word of its log entry,
    // with the space before it, then serves as the suffix to look for, so the test does not depend
    // on the exact notation.
    const Ref<platform::RecordingGraphicsContext> sample = platform::RecordingGraphicsContext::context();
    sample->strokePath(*platform::BezierPath::pathWithRect(makeRect(0, 0, 1, 1)), *style.rulerBorderColor());
    const std::string borderInk = sample->log().back().substr(sample->log().back().rfind(' '));
    // Draws the ruler once into a fresh recording and counts the strokes that end in the border
    // colour apart from the others. The length check comes first because the subtraction would
    // wrap around for an entry shorter than the suffix.
    const auto strokes = [&](bool border) {
        style.setRulerHasBorder(border);
        const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
        horizontal().drawRect(*context, horizontal().bounds());
        int inBorderInk = 0, others = 0;
        for (const std::string& entry : context->log())
            if (entry.rfind("stroke", 0) == 0)
                (entry.size() >= borderInk.size() &&
                         entry.compare(entry.size() - borderInk.size(), borderInk.size(), borderInk) == 0
                     ? inBorderInk
                     : others)++;
        return std::pair{inBorderInk, others};
    };
    const auto [withBorder, otherWith] = strokes(true);
    const auto [withoutBorder, otherWithout] = strokes(false);
    EXPECT_EQ(otherWith, 0);
    EXPECT_EQ(otherWithout, 0);
    EXPECT_GT(withoutBorder, 4) << "ticks";
    // Ticks are drawn in both runs, so switching the border on may add exactly one stroke.
    EXPECT_EQ(withBorder, withoutBorder + 1) << "the border line is the one difference";
}

TEST_F(RulerLabels, ARulerOutsideTheMainWindowIsLighter) {
    VLDRulerStyle& style = ruler().rulerStyle();
    style.setRulerHasBackgroundColor(true);
    style.setRulerBackgroundColor(platform::Color::calibratedRGB(0.5, 0.2, 0.0));
    // The lighter colour depends on the window not being the main one, so the test stops if that
    // does not hold.
    ASSERT_FALSE(controller->windowIsMain());
    const Ref<const platform::Color> shown = horizontal().rulerBackgroundColor();
    const Ref<const platform::Color> expected =
        style.rulerBackgroundColor()->blendedColorWithFraction(0.4, *platform::Color::white());
    EXPECT_NEAR(shown->redComponent(), expected->redComponent(), 1e-9);
    // Blending 0.4 of the way to white gives 0.5 + 0.4 * 0.5 = 0.7 for red and 0 + 0.4 * 1 = 0.4
    // for blue. The literals check the fraction independently of the blend call above.
    EXPECT_NEAR(shown->redComponent(), 0.7, 1e-9);
    EXPECT_NEAR(shown->blueComponent(), 0.4, 1e-9);
}

TEST_F(RulerLabels, TooManyLabelsMakeNoneButRememberTheRange) {
    // At a tiny zoom the visible range needs far more than 99 labels of the smallest step.
    horizontal().cleanRulerText();
    horizontal().insertRulerTextForStart(0, 1e9, nullptr);
    EXPECT_TRUE(horizontal().rulerTextArray().empty());
    // The range counts as handled although it produced no labels, so asking for the same range
    // again is not seen as a change.
    EXPECT_FALSE(horizontal().isRangeDifferentForStart(0, 1e9));
}

} // namespace

TEST_F(RulerLabels, NumbersFollowTheDrawingWhenItGrowsBeyondTheCanvas) {
    VLDDocumentView& view = *controller->documentView();
    VLDClipView& clip = controller->graphicScrollView()->contentView();
    // Converts the visible corner from the clip view into the document view, then to native and
    // document units, and expects both rulers to start there. The corner is read anew on each
    // call, so it follows the growth and the scrolling.
    const auto expectRulersOnTheDrawing = [&](const char* when) {
        const platform::Point corner = view.convertPointFromView(clip.bounds().origin, &clip);
        EXPECT_NEAR(horizontal().rulerStartInDocUnits(),
                    layer().docLengthFromNativeLength(layer().xNativePositionFromXScreenPosition(corner.x)), 1e-6)
            << when;
        EXPECT_NEAR(vertical().rulerStartInDocUnits(),
                    layer().docLengthFromNativeLength(layer().yNativePositionFromYScreenPosition(corner.y)), 1e-6)
            << when;
    };
    expectRulersOnTheDrawing("on the canvas");
    addRectangle(makeRect(-900, -700, 100, 100));
    controller->setDocumentViewZoom();
    // The view must really have grown past the canvas, or the next check would only repeat the
    // first one.
    ASSERT_LT(view.bounds().origin.x, -800);
    expectRulersOnTheDrawing("grown up and left");
    // Different distances for the two axes, so that a ruler following the wrong axis would be
    // noticed.
    clip.setBoundsOrigin({clip.bounds().origin.x + 37, clip.bounds().origin.y + 53});
    expectRulersOnTheDrawing("scrolled");
}
