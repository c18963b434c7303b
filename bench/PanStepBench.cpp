// Panning a 1400 by 900 window over a generated drawing of 10,000 filled and stroked paths in 10-point
// steps: each step scrolls the window's clip view as the hand and the space bar do, which moves the
// pixels already painted, and draws the strips it uncovers through the drawing view's pipeline, as the
// window's host does. Next to it, a full redraw of the same window's paths drawn straight onto a Cairo
// image surface; the time ratio pan step / Cairo redraw is printed after the runs.
//
// The scroll and zoom rows compare equal work: a wheel notch (10 points) scrolled by the clip view and
// its uncovered strip painted, against Cairo drawing the paths that reach into the same strip, clipped to
// it; and a zoom step (100 % to 150 % and back about the window's centre) with the whole window painted,
// against Cairo drawing the paths that show in the window at that scale. Each row also reports the CPU
// time per step.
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

#include <algorithm>
#include <cmath>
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

// Draws each gathered rect through the drawing view, clipped to it, at the view's scale and scroll.
void paintDirty(Scene& scene, SurfacePort& port) {
    for (const Rect& rect : port.dirty) {
        platform::GraphicsContext& context = *port.surface.context;
        context.saveGraphicsState();
        context.clipToRect(rect);
        context.concatenate(scene.view->transformToWindow());
        scene.view->drawRect(context, scene.view->convertRectFromView(rect, nullptr));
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

// The bounds of each generated shape with its line, for drawing only those that reach into an area as any
// program that redraws part of a window does.
const std::vector<Rect>& shapeBounds() {
    static const std::vector<Rect> all = [] {
        std::vector<Rect> bounds;
        for (const Shape& shape : shapes())
            bounds.push_back(platform::insetRect(shape.path->bounds(), -1, -1));
        return bounds;
    }();
    return all;
}

// Draws the shapes reaching into area (drawing coordinates) onto cr, clipped to it: white behind.
void cairoDrawArea(cairo_t* cr, const Rect& area) {
    cairo_save(cr);
    cairo_rectangle(cr, area.origin.x, area.origin.y, area.size.width, area.size.height);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_line_width(cr, 1);
    const std::vector<Rect>& bounds = shapeBounds();
    for (std::size_t i = 0; i < shapes().size(); ++i) {
        if (!platform::intersectsRect(bounds[i], area))
            continue;
        const Shape& shape = shapes()[i];
        cairo_new_path(cr);
        appendToCairo(cr, *shape.path);
        cairo_set_source_rgb(cr, shape.red, shape.green, shape.blue);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// The next scroll position down the room and back, one wheel notch at a time.
double nextScrollY(double y, double* direction) {
    if (y + kStep * *direction > kRoom || y + kStep * *direction < 0)
        *direction = -*direction;
    return y + kStep * *direction;
}

// One wheel notch, as the clip view scrolls for the wheel, and the strip it uncovers painted.
void scrollStep(benchmark::State& state) {
    Scene scene;
    Surface surface;
    SurfacePort port(surface);
    scene.scrollView->setViewPort(&port);
    port.dirty.push_back(platform::makeRect(0, 0, kWide, kHigh));
    paintDirty(scene, port);
    VLDClipView& clip = scene.scrollView->contentView();
    double direction = 1;
    double drawnArea = 0;
    for (auto _ : state) {
        const Point origin = clip.bounds().origin;
        clip.scrollToPoint({origin.x, nextScrollY(origin.y, &direction)});
        for (const Rect& rect : port.dirty)
            drawnArea += rect.size.width * rect.size.height;
        paintDirty(scene, port);
        benchmark::DoNotOptimize(surface.pixels.data());
    }
    state.counters["area/step"] = drawnArea / double(state.iterations());
    state.counters["pixels off"] = double(pixelsOffAFullRedraw(scene, surface));
    scene.scrollView->setViewPort(nullptr);
}

// The same strips drawn straight through Cairo: the window's pixels moved as ours are, then the paths
// that reach into the uncovered strip drawn, clipped to it.
void cairoScrollStep(benchmark::State& state) {
    std::vector<std::uint32_t> pixels(std::size_t(kWide) * kHigh);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(pixels.data()), CAIRO_FORMAT_ARGB32, kWide, kHigh, kWide * 4);
    double y = 0, direction = 1;
    for (auto _ : state) {
        const double next = nextScrollY(y, &direction);
        const double moved = y - next;
        platform::moveImagePixels(reinterpret_cast<unsigned char*>(pixels.data()), kWide * 4, 0, 0, kWide,
                                  kHigh, 0, int(moved));
        cairo_surface_mark_dirty(surface);
        y = next;
        const Rect strip = moved < 0 ? platform::makeRect(0, y + kHigh + moved, kWide, -moved)
                                     : platform::makeRect(0, y, kWide, moved);
        cairo_t* cr = cairo_create(surface);
        cairo_translate(cr, 0, -y);
        cairoDrawArea(cr, strip);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(pixels.data());
    }
    cairo_surface_destroy(surface);
}

constexpr double kZoomFactor = 1.5;

// The view at scale about the window's centre, as the window's zoom sets its frame and keeps its
// bounds on the drawing.
void zoomScene(Scene& scene, double scale) {
    const Point centre{kWide / 2.0, kHigh / 2.0};
    scene.view->setFrameSize({(kWide + kRoom) * scale, (kHigh + kRoom) * scale});
    scene.view->setBoundsSize({kWide + kRoom, kHigh + kRoom});
    VLDClipView& clip = scene.scrollView->contentView();
    clip.setBoundsOrigin(
        {std::round(centre.x * scale - kWide / 2.0), std::round(centre.y * scale - kHigh / 2.0)});
}

// A zoom step, in and out by turns, and the whole window painted at the new scale.
void zoomStep(benchmark::State& state) {
    Scene scene;
    Surface surface;
    SurfacePort port(surface);
    scene.scrollView->setViewPort(&port);
    bool zoomedIn = false;
    for (auto _ : state) {
        zoomedIn = !zoomedIn;
        zoomScene(scene, zoomedIn ? kZoomFactor : 1);
        port.dirty = {platform::makeRect(0, 0, kWide, kHigh)};
        paintDirty(scene, port);
        benchmark::DoNotOptimize(surface.pixels.data());
    }
    scene.scrollView->setViewPort(nullptr);
}

// The same window drawn straight through Cairo at each scale: the paths that show in it.
void cairoZoomStep(benchmark::State& state) {
    std::vector<std::uint32_t> pixels(std::size_t(kWide) * kHigh);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(pixels.data()), CAIRO_FORMAT_ARGB32, kWide, kHigh, kWide * 4);
    bool zoomedIn = false;
    for (auto _ : state) {
        zoomedIn = !zoomedIn;
        const double scale = zoomedIn ? kZoomFactor : 1;
        const double left = std::round(kWide / 2.0 * scale - kWide / 2.0) / scale;
        const double top = std::round(kHigh / 2.0 * scale - kHigh / 2.0) / scale;
        cairo_t* cr = cairo_create(surface);
        cairo_scale(cr, scale, scale);
        cairo_translate(cr, -left, -top);
        cairoDrawArea(cr, platform::makeRect(left, top, kWide / scale, kHigh / scale));
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(pixels.data());
    }
    cairo_surface_destroy(surface);
}

BENCHMARK(panStep)->Name("pan-step/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(cairoRedraw)->Name("pan-step/cairo")->Unit(benchmark::kMillisecond);
BENCHMARK(scrollStep)->Name("scroll-step/ours")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(cairoScrollStep)->Name("scroll-step/cairo")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(zoomStep)->Name("zoom-step/ours")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(cairoZoomStep)->Name("zoom-step/cairo")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    std::printf("\n(pan-step: the cairo figure is a full redraw of the window, ours one 10-point pan step;\n"
                "scroll-step: both draw the strip one wheel notch uncovers;\n"
                "zoom-step: both draw the whole window at the new scale)");
    reporter.printRatios("cairo", {"pan-step", "scroll-step", "zoom-step"});
    return 0;
}
