// Building the picture a move shows for 10,000 selected graphics of the generated drawing, against drawing
// the same paths (filled and stroked with the graphics' own line widths) straight onto a Cairo image
// surface of the picture's size. The time ratio is printed after the runs.

#include "canvas/VLDDocumentView.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"

#include "platform/Image.h"

#include "CairoPaths.h"
#include "DrawingGenerator.h"
#include "RatioReporter.h"
#include "canvas/CanvasApplication.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

using platform::Point;
using platform::Ref;

namespace {

// Times the view's full move picture against a plain Cairo rendering of the same graphics. Both
// benchmarks take the graphics and their visible bounds from one Scene, built at first use from a
// single-layer drawing and a view tied to it without a controller. Main runs both and then prints
// their time ratio.
constexpr int kGraphics = 10000;
// The generated grid spans 100 columns and rows 12 units apart; the view shows all of it.
constexpr double kSide = 1200;

struct Scene {
    Ref<VLDDocument> document = generatedDrawing(kGraphics, 1);
    Ref<VLDDocumentView> view = platform::make<VLDDocumentView>(platform::makeRect(0, 0, kSide, kSide));
    VLDDocumentView::Graphics graphics;
    platform::Rect visible;

    // Collects the graphics of all layers and the bounds that size both pictures. A wrong number
    // of graphics ends the program, since the timings would then not be for the stated amount of
    // work.
    Scene() {
        view->setController(nullptr, document.get());
        for (const Ref<VLDLayer>& layer : document->layers())
            for (const Ref<VLDGraphic>& graphic : layer->layerGraphics())
                graphics.push_back(graphic);
        visible = document->graphicBounds().visibleBoundsForGraphics(graphics);
        if (graphics.size() != std::size_t(kGraphics)) {
            std::fprintf(stderr, "the drawing holds %zu graphics\n", graphics.size());
            std::exit(1);
        }
    }
};

Scene& scene() {
    static Scene shared;
    return shared;
}

// The scene is fetched before the loop so that building it is not timed. The offset is required by
// the call but not used here.
void ourImage(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state) {
        Point offset;
        const Ref<platform::Image> image =
            s.view->dragImages().buildDragImageWithSetting(s.graphics, s.visible, kMoveImageFull, &offset);
        if (!image) {
            state.SkipWithError("no picture was made");
            return;
        }
        benchmark::DoNotOptimize(image.get());
    }
}

void cairoImage(benchmark::State& state) {
    Scene& s = scene();
    // Leaves room around the bounds and rounds up to whole pixels: a visible width of 1198 gives
    // 1203.5, so 1204.
    const int wide = static_cast<int>(std::ceil(s.visible.size.width + 5.5));
    const int high = static_cast<int>(std::ceil(s.visible.size.height + 5.5));
    for (auto _ : state) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, wide, high);
        cairo_t* cr = cairo_create(surface);
        // Puts the corner of the visible bounds at (2, 2), which leaves at least 3.5 pixels free
        // on the far sides.
        cairo_translate(cr, 2 - s.visible.origin.x, 2 - s.visible.origin.y);
        for (const Ref<VLDGraphic>& graphic : s.graphics) {
            const Ref<platform::BezierPath> path = graphic->bezPath();
            // Graphics without a path draw nothing here.
            if (!path)
                continue;
            cairo_new_path(cr);
            appendToCairo(cr, *path);
            cairo_set_source_rgb(cr, 0.8, 0.6, 0.2);
            cairo_fill_preserve(cr);
            const Ref<const VLDGraphicStyle>& style = graphic->graphicStyle();
            // A graphic without a style is stroked 1 unit wide.
            cairo_set_line_width(cr, style ? style->lineWidth() : 1);
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_stroke(cr);
        }
        cairo_destroy(cr);
        // Pending drawing must be completed before the pixels are reached directly.
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
        cairo_surface_destroy(surface);
    }
}

BENCHMARK(ourImage)->Name("drag-image/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(cairoImage)->Name("drag-image/cairo")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    reporter.printRatios("cairo", {"drag-image"});
    return 0;
}
