// Panning a 1400 by 900 window over a generated drawing of 10,000 filled and stroked paths in 10-point
// steps: each step scrolls the window's clip view as the hand and the space bar do, which moves the
// pixels already painted, and draws the strips it uncovers through the drawing view's pipeline, as the
// window's host does. Next to it, a full redraw of the same window's paths drawn straight onto a Cairo
// image surface; the time ratio pan step / Cairo redraw is printed after the runs.

#include "attributes/VLDGraphicStyle.h"
#include "canvas/VLDDocumentView.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "shapes/VLDBezier.h"
#include "tools/VLDZoomPanTools.h"
#include "window/VLDScrollView.h"

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/ScrollCopy.h"
#include "platform/ViewPort.h"

#include "CairoPaths.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

constexpr int kWide = 1400;
constexpr int kHigh = 900;
constexpr int kGraphics = 10000;
// The drawing reaches this far beyond the window on the right and at the bottom, so the pan has room.
constexpr double kRoom = 400;
constexpr double kStep = 10;

struct Shape {
    Ref<platform::BezierPath> path;
    double red, green, blue;
};

// Rectangles and closed curves of 8 to 40 points spread over the drawing, in fixed pseudo-random colours.
std::vector<Shape> generateShapes() {
    std::mt19937 random(20261215);
    std::uniform_real_distribution<double> x(0, kWide + kRoom - 40), y(0, kHigh + kRoom - 40), side(8, 40),
        colour(0, 1);
    std::vector<Shape> shapes;
    shapes.reserve(kGraphics);
    for (int i = 0; i < kGraphics; ++i) {
        const double left = x(random), top = y(random), w = side(random), h = side(random);
        Ref<platform::BezierPath> path = platform::BezierPath::path();
        if (i % 2 == 0) {
            path->appendRect(platform::makeRect(left, top, w, h));
        } else {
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

const std::vector<Shape>& shapes() {
    static const std::vector<Shape> all = generateShapes();
    return all;
}

// The generated drawing on one layer, its view inside a window-sized scroll view.
struct Scene {
    Ref<VLDDocument> document = platform::make<VLDDocument>();
    Ref<VLDDocumentView> view =
        platform::make<VLDDocumentView>(platform::makeRect(0, 0, kWide + kRoom, kHigh + kRoom));
    Ref<VLDScrollView> scrollView = platform::make<VLDScrollView>(platform::makeRect(0, 0, kWide, kHigh));

    Scene() {
        document->makeWindowControllers();
        Ref<VLDLayer> layer = platform::make<VLDLayer>();
        layer->setLayerName(std::string("Drawing"));
        layer->setLayerState(VLDLayer::kLayerStateActive);
        layer->setLayerLoaded(true);
        for (const Shape& shape : shapes()) {
            Ref<VLDBezier> graphic = platform::make<VLDBezier>();
            graphic->loadNullProperties();
            graphic->setBezPath(shape.path->copy());
            const Ref<VLDMutableGraphicStyle> style =
                VLDMutableGraphicStyle::withGraphicStyle(*graphic->graphicStyle());
            style->setDrawsFill(true);
            style->setDrawsLine(true);
            style->setLineWidth(1);
            style->setFillColor(platform::Color::calibratedRGB(shape.red, shape.green, shape.blue));
            style->setLineColor(platform::Color::calibratedRGB(0, 0, 0));
            graphic->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
            layer->addGraphic(graphic);
        }
        document->setLayers({layer});
        layer->setDocumentForAllGraphic(document.get());
        Ref<VLDPagesSpec> pages = platform::make<VLDPagesSpec>();
        pages->setBackgroundDisplay(VLDPagesSpec::kBackgroundDisplaySolid);
        pages->setBackgroundColor(platform::Color::white());
        document->setPagesSpec(pages);
        view->setController(nullptr, document.get());
        scrollView->contentView().setFrame(platform::makeRect(0, 0, kWide, kHigh));
        scrollView->contentView().setDocumentView(view);
    }
};

struct Surface {
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(std::size_t(kWide) * kHigh);
    Ref<platform::GraphicsContext> context = platform::GraphicsContext::contextForImageBuffer(
        reinterpret_cast<unsigned char*>(pixels.data()), kWide, kHigh, kWide * 4, 1);
    Surface() { context->setTarget(platform::DrawingTarget::screen); }
};

// Shows the scroll view on the surface as the window's host does: a scroll moves the surface's pixels,
// and what the views ask to have drawn is gathered, in window coordinates, for the next paint.
struct SurfacePort : platform::ViewPort {
    explicit SurfacePort(Surface& shown) : surface(shown) {}

    Rect visibleRectInWindow() const override { return platform::makeRect(0, 0, kWide, kHigh); }
    void scrollRootTo(Point) override {}
    void setNeedsDisplayInWindowRect(const Rect& rect) override { dirty.push_back(rect); }
    bool scrollWindowRect(const Rect& rect, Point delta) override {
        platform::moveImagePixels(reinterpret_cast<unsigned char*>(surface.pixels.data()), kWide * 4,
                                  int(rect.origin.x), int(rect.origin.y), int(rect.size.width),
                                  int(rect.size.height), int(delta.x), int(delta.y));
        return true;
    }
    void cursorDidChange(platform::View*) override {}
    platform::EventSource* eventSource() override { return nullptr; }

    Surface& surface;
    std::vector<Rect> dirty;
};

// Draws each gathered rect through the drawing view, clipped to it; the clip view sits at the window's
// top left, so window coordinates are the clip view's.
void paintDirty(Scene& scene, SurfacePort& port) {
    const Rect shown = scene.scrollView->contentView().bounds();
    for (const Rect& rect : port.dirty) {
        platform::GraphicsContext& context = *port.surface.context;
        context.saveGraphicsState();
        context.clipToRect(rect);
        context.concatenate(platform::AffineTransform::translation(-shown.origin.x, -shown.origin.y));
        scene.view->drawRect(context, platform::offsetRect(rect, shown.origin.x, shown.origin.y));
        context.restoreGraphicsState();
    }
    port.dirty.clear();
    scene.scrollView->contentView().clearNeedsDisplay();
    port.surface.context->flushGraphics();
}

// How many pixels of the panned surface differ by more than a rounding of edge coverage (the rasterizer
// shades an edge a few levels differently when a clip cuts the path) from the same window drawn whole: a
// pan that smeared or left a strip undrawn would show here.
std::size_t pixelsOffAFullRedraw(Scene& scene, const Surface& panned) {
    Surface whole;
    SurfacePort port(whole);
    port.dirty.push_back(platform::makeRect(0, 0, kWide, kHigh));
    paintDirty(scene, port);
    constexpr int kRounding = 16;
    std::size_t off = 0;
    for (std::size_t i = 0; i < whole.pixels.size(); ++i) {
        for (int shift = 0; shift < 32; shift += 8) {
            const int a = int((whole.pixels[i] >> shift) & 0xff), b = int((panned.pixels[i] >> shift) & 0xff);
            if (std::abs(a - b) > kRounding) {
                ++off;
                break;
            }
        }
    }
    return off;
}

// Steps right and back across the room, one 10-point pan step and the paint that follows per iteration.
void panStep(benchmark::State& state) {
    Scene scene;
    Surface surface;
    SurfacePort port(surface);
    scene.scrollView->setViewPort(&port);
    port.dirty.push_back(platform::makeRect(0, 0, kWide, kHigh));
    paintDirty(scene, port);
    const Point anchor{kWide / 2.0, kHigh / 2.0};
    double direction = 1;
    std::size_t drawnRects = 0;
    for (auto _ : state) {
        const Rect start = scene.scrollView->contentView().bounds();
        if (start.origin.x + kStep * direction > kRoom || start.origin.x + kStep * direction < 0)
            direction = -direction;
        panScrollView(*scene.view, *scene.scrollView, start, anchor, anchor - Point{kStep * direction, 0});
        drawnRects += port.dirty.size();
        paintDirty(scene, port);
        benchmark::DoNotOptimize(surface.pixels.data());
    }
    state.counters["rects/step"] = double(drawnRects) / double(state.iterations());
    state.counters["pixels off"] = double(pixelsOffAFullRedraw(scene, surface));
    scene.scrollView->setViewPort(nullptr);
}

// The window's part of the drawing redrawn whole, every path handed to Cairo as in a plain redraw.
void cairoRedraw(benchmark::State& state) {
    std::vector<std::uint32_t> pixels(std::size_t(kWide) * kHigh);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(pixels.data()), CAIRO_FORMAT_ARGB32, kWide, kHigh, kWide * 4);
    for (auto _ : state) {
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_line_width(cr, 1);
        for (const Shape& shape : shapes()) {
            cairo_new_path(cr);
            appendToCairo(cr, *shape.path);
            cairo_set_source_rgb(cr, shape.red, shape.green, shape.blue);
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_stroke(cr);
        }
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(pixels.data());
    }
    cairo_surface_destroy(surface);
}

BENCHMARK(panStep)->Name("pan-step/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(cairoRedraw)->Name("pan-step/cairo")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    std::printf("\n(the cairo figure is a full redraw of the window; ours is one 10-point pan step)");
    reporter.printRatios("cairo", {"pan-step"});
    return 0;
}
