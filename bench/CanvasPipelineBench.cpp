// Redrawing a full 1400 by 900 window of a generated drawing of 10,000 filled and stroked paths through
// the drawing view's pipeline, and the same paths drawn straight onto a Cairo image surface; then a
// redraw after moving one graphic, which repaints only the area marked dirty. The time ratio pipeline /
// Cairo is printed after the runs.

#include "attributes/VLDGraphicStyle.h"
#include "canvas/VLDDocumentView.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"

#include "CairoPaths.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

using platform::Point;
using platform::Ref;

namespace {

// The two sides give the pixel size of the buffers and of the view, so one unit of the drawing
// covers one pixel.
constexpr int kWide = 1400;
constexpr int kHigh = 900;
constexpr int kGraphics = 10000;

// The Cairo run draws path directly, while Scene gives its graphics copies. The colour parts run
// from 0 to 1, as both sides take them.
struct Shape {
    Ref<platform::BezierPath> path;
    double red, green, blue;
};

// Rectangles and closed curves of 8 to 40 points, spread over the window, in fixed pseudo-random colours.
std::vector<Shape> generateShapes() {
    // A fixed seed repeats the same drawing from run to run, so timings stay comparable.
    std::mt19937 random(20261213);
    // The corner stays 40 short of the right and bottom edges and no side exceeds 40, so every
    // shape lies inside the window: a left of 1359 with a width of 39 ends at 1398.
    std::uniform_real_distribution<double> x(0, kWide - 40), y(0, kHigh - 40), side(8, 40), colour(0, 1);
    std::vector<Shape> shapes;
    shapes.reserve(kGraphics);
    for (int i = 0; i < kGraphics; ++i) {
        const double left = x(random), top = y(random), w = side(random), h = side(random);
        Ref<platform::BezierPath> path = platform::BezierPath::path();
        if (i % 2 == 0) {
            path->appendRect(platform::makeRect(left, top, w, h));
        } else {
            // Four curves run from the left middle over the top, right and bottom back to the
            // start. curveTo takes the end point first, then the two control points. With left
            // 100, top 200, w 20 and h 40 the path starts at (100, 220), and the first curve ends
            // at (110, 200) with controls (100, 210) and (105, 200).
            path->moveTo({left, top + h / 2});
            path->curveTo({left + w / 2, top}, {left, top + h / 4}, {left + w / 4, top});
            path->curveTo({left + w, top + h / 2}, {left + 3 * w / 4, top}, {left + w, top + h / 4});
            path->curveTo({left + w / 2, top + h}, {left + w, top + 3 * h / 4}, {left + 3 * w / 4, top + h});
            path->curveTo({left, top + h / 2}, {left + w / 4, top + h}, {left, top + 3 * h / 4});
            path->closePath();
        }
        shapes.push_back({path, colour(random), colour(random), colour(random)});
    }
    return shapes;
}

// Built on the first call and shared afterwards, so both sides draw identical geometry and
// colours.
const std::vector<Shape>& shapes() {
    static const std::vector<Shape> all = generateShapes();
    return all;
}

// The generated drawing on one layer of a loaded document, shown by a view of the window's size.
struct Scene {
    Ref<VLDDocument> document = platform::make<VLDDocument>();
    Ref<VLDDocumentView> view = platform::make<VLDDocumentView>(platform::makeRect(0, 0, kWide, kHigh));
    std::vector<Ref<VLDBezier>> graphics;

    Scene() {
        document->makeWindowControllers();
        Ref<VLDLayer> layer = platform::make<VLDLayer>();
        layer->setLayerName(std::string("Drawing"));
        layer->setLayerState(VLDLayer::kLayerStateActive);
        layer->setLayerLoaded(true);
        for (const Shape& shape : shapes()) {
            Ref<VLDBezier> graphic = platform::make<VLDBezier>();
            graphic->loadNullProperties();
            // Copied because pipelineSmallEdit shifts a graphic's path in place, which must not
            // alter the shape that the Cairo run draws.
            graphic->setBezPath(shape.path->copy());
            const Ref<VLDMutableGraphicStyle> style =
                VLDMutableGraphicStyle::withGraphicStyle(*graphic->graphicStyle());
            style->setDrawsFill(true);
            style->setDrawsLine(true);
            // Width 1 and the black line below match the stroke in cairoRedraw; change them
            // together or the ratio compares different work.
            style->setLineWidth(1);
            style->setFillColor(platform::Color::calibratedRGB(shape.red, shape.green, shape.blue));
            style->setLineColor(platform::Color::calibratedRGB(0, 0, 0));
            graphic->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
            layer->addGraphic(graphic);
            graphics.push_back(graphic);
        }
        document->setLayers({layer});
        layer->setDocumentForAllGraphic(document.get());
        Ref<VLDPagesSpec> pages = platform::make<VLDPagesSpec>();
        // A solid white page stands against the white cairo_paint on the other side.
        pages->setBackgroundDisplay(VLDPagesSpec::kBackgroundDisplaySolid);
        pages->setBackgroundColor(platform::Color::white());
        document->setPagesSpec(pages);
        view->setController(nullptr, document.get());
    }
};

// The library may call a benchmark function several times while it settles the iteration count;
// sharing one scene pays for the 10,000 graphics once.
Scene& scene() {
    static Scene shared;
    return shared;
}

// pixels must stay declared before context: members are initialised in order, and the context is
// made from the address of the buffer.
struct Surface {
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(std::size_t(kWide) * kHigh);
    Ref<platform::GraphicsContext> context = platform::GraphicsContext::contextForImageBuffer(
        reinterpret_cast<unsigned char*>(pixels.data()), kWide, kHigh, kWide * 4, 1);
    Surface() { context->setTarget(platform::DrawingTarget::screen); }
};

void pipelineRedraw(benchmark::State& state) {
    Scene& drawing = scene();
    Surface surface;
    for (auto _ : state) {
        drawing.view->drawRect(*surface.context, drawing.view->bounds());
        surface.context->flushGraphics();
        benchmark::DoNotOptimize(surface.pixels.data());
    }
}

void cairoRedraw(benchmark::State& state) {
    std::vector<std::uint32_t> pixels(std::size_t(kWide) * kHigh);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(pixels.data()), CAIRO_FORMAT_ARGB32, kWide, kHigh, kWide * 4);
    for (auto _ : state) {
        // A new context per frame starts from Cairo's default state, and its creation counts in
        // the time.
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_line_width(cr, 1);
        for (const Shape& shape : shapes()) {
            cairo_new_path(cr);
            appendToCairo(cr, *shape.path);
            cairo_set_source_rgb(cr, shape.red, shape.green, shape.blue);
            // Preserving keeps the path for the stroke below; a plain cairo_fill would clear it
            // and leave nothing to stroke.
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_stroke(cr);
        }
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(pixels.data());
    }
    // The surface borrows the memory of pixels, so it is destroyed before the vector goes.
    cairo_surface_destroy(surface);
}

// Moves one graphic back and forth and redraws only what the view marked dirty, clipped to it as the
// window host does.
void pipelineSmallEdit(benchmark::State& state) {
    Scene& drawing = scene();
    Surface surface;
    VLDBezier& moved = *drawing.graphics[kGraphics / 2];
    double dirtyArea = 0;
    double step = 3;
    for (auto _ : state) {
        drawing.view->clearNeedsDisplay();
        // Marked before and after the move, so that both the old place and the new one are
        // repainted. A rectangle from x 100 to 120 moved by 3 needs 100 to 120 cleared of its old
        // image and 103 to 123 drawn.
        drawing.view->invalidateGraphic(moved);
        moved.bezPath()->transformUsing(platform::AffineTransform::translation(step, 0));
        // The path was changed directly, so the graphic's bounds are invalidated before the view
        // is asked to mark the new place.
        moved.invalidateBounds();
        drawing.view->invalidateGraphic(moved);
        // Alternating +3 and -3 keeps the graphic from drifting away over many iterations.
        step = -step;
        // Reset in each iteration, so the counter reports the last redraw and not a sum over the
        // run.
        dirtyArea = 0;
        for (const platform::Rect& dirty : drawing.view->invalidRects()) {
            dirtyArea += dirty.size.width * dirty.size.height;
            // Clips only ever narrow, so without the save and restore the second dirty rectangle
            // would be cut down to its overlap with the first.
            surface.context->saveGraphicsState();
            surface.context->clipToRect(dirty);
            drawing.view->drawRect(*surface.context, dirty);
            surface.context->restoreGraphicsState();
        }
        surface.context->flushGraphics();
    }
    state.counters["dirty share"] = dirtyArea / (double(kWide) * kHigh);
}

// main looks these names up as strings, so rename them in both places. This run comes first and
// builds the shapes through scene(), before cairoRedraw reads them inside its timed loop.
BENCHMARK(pipelineRedraw)->Name("redraw/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(cairoRedraw)->Name("redraw/cairo")->Unit(benchmark::kMillisecond);
BENCHMARK(pipelineSmallEdit)->Name("small-edit/ours")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    reporter.printRatios("cairo", {"redraw"});
    const auto full = reporter.times.find("redraw/ours");
    const auto edit = reporter.times.find("small-edit/ours");
    // A benchmark filter on the command line can leave either time out, and then no line is
    // printed. With 50 ms for the full redraw and 0.5 ms for the edit it prints 100.0.
    if (full != reporter.times.end() && edit != reporter.times.end() && edit->second > 0)
        std::printf("  full redraw / small-edit redraw %6.1f\n", full->second / edit->second);
    return 0;
}
