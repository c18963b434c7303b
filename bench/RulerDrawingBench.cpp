// Scrolling a drawing window with its rulers on by 1,000 steps of 7 points down and right: both rulers
// relabel (keeping the labels that stay in view) and redraw with their labels after every step. The peer
// draws the same label strings with Pango and the same ticks with Cairo alone, from a list taken from the
// rulers beforehand. The time ratio rulers / Pango and Cairo is printed after the runs.

#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "window/VLDDocumentRuler.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDRulerStyle.h"
#include "window/VLDRulerView.h"
#include "window/VLDScrollView.h"

#include "platform/AffineTransform.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/GraphicsContext.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using platform::Ref;

namespace {

// Measures what a scroll step costs when live rulers relabel and redraw, against replaying the
// same picture from a recorded list. Both benchmarks build an identical RulerWindow and walk it
// through the same scroll positions. rulersScroll does so inside the timed loop, while
// pangoCairoScroll lets recordSteps do it beforehand and then times only the drawing of the stored
// Step values. Everything is kept in window coordinates, so the two sides paint the same places.
// The clip view's origin is the state the steps share, and home must reset it before each walk.
constexpr int kWide = 1400;
constexpr int kHigh = 900;
constexpr int kSteps = 1000;
// The steps add up to a requested origin of 7,000, 7,000 at the end of a walk.
constexpr double kStep = 7;

// A window showing a large drawing at 100 % in points, its rulers on.
struct RulerWindow {
    Ref<VLDDocument> document;
    Ref<VLDDocumentWindowController> controller;

    RulerWindow() {
        document = platform::make<VLDDocument>();
        Ref<VLDPagesSpec> pages = platform::make<VLDPagesSpec>();
        pages->setDisplayRulers(true);
        pages->setPagesAcross(20);
        pages->setPagesDown(20);
        document->setPagesSpec(pages);
        // The units are changed on a copy of the layer's scale, which is then handed back through
        // the setter. This happens before the controller is made, so the window is laid out with
        // points from the start.
        Ref<VLDScale> points = document->activeLayer()->vldScale()->copy();
        points->setUnits(VLDUnits::points());
        document->activeLayer()->setVLDScale(points);
        controller = platform::make<VLDDocumentWindowController>(*document);
        controller->windowDidLoad(platform::makeRect(0, 0, kWide, kHigh));
        controller->setViews();
        controller->setRulerOn();
    }
    // Runs while both members are still alive, so the controller hears that the document is going
    // before either is released.
    ~RulerWindow() { controller->documentDeallocating(); }

    VLDDocumentRuler& ruler() const { return *controller->graphicRuler(); }
    VLDClipView& clip() const { return controller->graphicScrollView()->contentView(); }
    void home() const { clip().setBoundsOrigin({0, 0}); }
    // Each step is relative to where the clip view stands, so the position after n steps is 7n
    // only when the walk began with home.
    void scrollStep() const {
        const platform::Rect b = clip().bounds();
        clip().setBoundsOrigin({b.origin.x + kStep, b.origin.y + kStep});
    }
};

// One view and its labels into context, each through its own place in the window.
void drawRulerAndLabels(platform::GraphicsContext& context, VLDRulerView& view) {
    context.saveGraphicsState();
    context.concatenate(view.transformToWindow());
    view.drawRect(context, view.bounds());
    // The ruler's transform is dropped before the labels are drawn, because each label's own
    // transform already leads all the way to the window. The labels come second so that the
    // ruler's drawing does not cover them.
    context.restoreGraphicsState();
    for (VLDRulerText* label : view.rulerTextArray()) {
        context.saveGraphicsState();
        context.concatenate(label->transformToWindow());
        label->drawRect(context, label->bounds());
        context.restoreGraphicsState();
    }
}

void rulersScroll(benchmark::State& state) {
    RulerWindow window;
    std::vector<std::uint32_t> pixels(std::size_t(kWide) * kHigh);
    Ref<platform::GraphicsContext> context = platform::GraphicsContext::contextForImageBuffer(
        reinterpret_cast<unsigned char*>(pixels.data()), kWide, kHigh, kWide * 4, 1);
    for (auto _ : state) {
        // Going back to the origin is a large jump that would relabel the rulers too, so it is
        // kept out of the time. One iteration is the whole walk of 1,000 steps.
        state.PauseTiming();
        window.home();
        state.ResumeTiming();
        for (int step = 0; step < kSteps; ++step) {
            window.scrollStep();
            drawRulerAndLabels(*context, *window.ruler().horizRulerView());
            drawRulerAndLabels(*context, *window.ruler().vertRulerView());
        }
        // Flushed once per walk, as the peer does with its surface.
        context->flushGraphics();
        benchmark::DoNotOptimize(pixels.data());
    }
}

// What one step shows, in window coordinates: the labels and the tick segments.
struct Label {
    std::string text;
    double x, y;
    // True for labels of the vertical ruler, which the peer turns by a quarter before drawing.
    bool turned;
};
struct Tick {
    double x1, y1, x2, y2;
};
struct Step {
    std::vector<Label> labels;
    std::vector<Tick> ticks;
};

// The ticks the ruler strokes between its labels, as lines from the drawing edge inward.
void addTicks(const VLDRulerView& view, bool horizontal, const VLDRulerStyle& style,
              std::vector<Tick>* ticks) {
    const std::vector<VLDRulerText*> labels = view.rulerTextArray();
    // Such a ruler adds no ticks. The code below reads the first two labels to find the spacing.
    if (labels.size() < 3)
        return;
    const double thickness = horizontal ? view.bounds().size.height : view.bounds().size.width;
    const double full = 0.7 * thickness;
    // The first gap stands for all of them, so the labels must be evenly spaced and in order.
    const double d = labels[1]->pointInNativeUnits() - labels[0]->pointInNativeUnits();
    const platform::AffineTransform toWindow = view.transformToWindow();
    // One interval before the first label is added, and the last label starts none. Labels at 0,
    // 72 and 144 give starts of -72, 0 and 72, which covers -72 to 144.
    std::vector<double> starts{labels[0]->pointInNativeUnits() - d};
    for (std::size_t i = 0; i + 1 < labels.size(); ++i)
        starts.push_back(labels[i]->pointInNativeUnits());
    const VLDTickPattern& pattern = *style.tickPattern();
    for (const double a : starts)
        for (std::size_t t = 0; t < pattern.tickPositions().size(); ++t) {
            // Positions are fractions of the label gap and lengths are fractions of the full tick,
            // both read with the same index. With a gap of 72 and a ruler 20 thick, a position of
            // 0.5 and a length of 0.5 give a tick 36 past the start and 0.5 * 14 = 7 long.
            const double at = a + pattern.tickPositions()[t] * d;
            const double length = pattern.tickLengths()[t] * full;
            // Horizontal ticks grow from 0 along y; vertical ones start at the far side, x =
            // thickness, and run back towards 0.
            const platform::Point p1 = horizontal ? platform::Point{at, 0} : platform::Point{thickness, at};
            const platform::Point p2 =
                horizontal ? platform::Point{at, length} : platform::Point{thickness - length, at};
            const platform::Point w1 = toWindow.transformPoint(p1), w2 = toWindow.transformPoint(p2);
            ticks->push_back({w1.x, w1.y, w2.x, w2.y});
        }
}

std::vector<Step> recordSteps(const RulerWindow& window) {
    std::vector<Step> steps;
    window.home();
    const VLDRulerStyle& style = window.ruler().rulerStyle();
    for (int step = 0; step < kSteps; ++step) {
        // Scrolls before recording, so the first entry shows the position 7, 7, just as the timed
        // loop of rulersScroll draws only after its first step.
        window.scrollStep();
        Step shown;
        // Both pointers are cast to the common base, since the braced list needs a single element
        // type.
        for (VLDRulerView* view : {static_cast<VLDRulerView*>(window.ruler().horizRulerView()),
                                   static_cast<VLDRulerView*>(window.ruler().vertRulerView())}) {
            const bool horizontal = view == window.ruler().horizRulerView();
            for (VLDRulerText* label : view->rulerTextArray()) {
                // The label's own origin carried to the window, where a null view stands for the
                // window itself.
                const platform::Point at = label->convertPointToView({0, 0}, nullptr);
                shown.labels.push_back({label->text(), at.x, at.y, !horizontal});
            }
            addTicks(*view, horizontal, style, &shown.ticks);
        }
        steps.push_back(std::move(shown));
    }
    return steps;
}

void pangoCairoScroll(benchmark::State& state) {
    RulerWindow window;
    // Recorded before the timed loop, so neither the relabelling nor the tick arithmetic is
    // charged to the peer. The window stays alive afterwards because style refers into its ruler.
    const std::vector<Step> steps = recordSteps(window);
    const VLDRulerStyle& style = window.ruler().rulerStyle();
    const double weight = style.rulerWeight();
    std::vector<std::uint32_t> pixels(std::size_t(kWide) * kHigh);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(pixels.data()), CAIRO_FORMAT_ARGB32, kWide, kHigh, kWide * 4);
    cairo_t* cr = cairo_create(surface);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, style.rulerFont()->familyName().c_str());
    // An absolute size is in device units, which Pango counts in 1/1024ths: 9 becomes 9,216. The
    // plain size call would scale it by the font map's resolution and make the text a different
    // size.
    pango_font_description_set_absolute_size(font, style.rulerFont()->pointSize() * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    for (auto _ : state) {
        for (const Step& step : steps) {
            cairo_set_source_rgb(cr, 0.75, 0.75, 0.75);
            // The two bands, 20 high along the top and 18 wide down the left, leave the corner
            // between them unpainted. They also cover the previous step's ticks and labels, which
            // would otherwise pile up.
            cairo_rectangle(cr, 18, 0, kWide - 18, 20);
            cairo_rectangle(cr, 0, 20, 18, kHigh - 20);
            cairo_fill(cr);
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_set_line_width(cr, 0.6 * weight);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            for (const Tick& tick : step.ticks) {
                cairo_move_to(cr, tick.x1, tick.y1);
                cairo_line_to(cr, tick.x2, tick.y2);
                // Stroked one at a time, so each tick costs a Cairo call of its own.
                cairo_stroke(cr);
            }
            cairo_set_source_rgb(cr, 1, 1, 1);
            for (const Label& label : step.labels) {
                // Saved and restored around each label, or the shifts and turns would add up from
                // one label to the next.
                cairo_save(cr);
                cairo_translate(cr, label.x, label.y);
                if (label.turned)
                    cairo_rotate(cr, M_PI / 2);
                // One layout is reused for all labels and only its text changes; -1 means the
                // string ends at its null byte.
                pango_layout_set_text(layout, label.text.c_str(), -1);
                pango_cairo_show_layout(cr, layout);
                cairo_restore(cr);
            }
        }
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(pixels.data());
    }
    pango_font_description_free(font);
    // The layout is a GObject, so it is released by dropping its reference. The surface goes
    // before the pixel vector it draws into.
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// The part before the slash must be the same in both names and match the work passed to
// printRatios, and the peer's ending must match its first argument. Otherwise the ratio line is
// silently left out.
BENCHMARK(rulersScroll)->Name("rulers-1000-steps/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(pangoCairoScroll)->Name("rulers-1000-steps/pango-cairo")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    // Unknown arguments end the program before anything has run, so there are no times to compare.
    if (!reporter.runAll(&argc, argv))
        return 1;
    reporter.printRatios("pango-cairo", {"rulers-1000-steps"});
    return 0;
}
