// Rebuilding the Use table's rows for a library of 500 brushes and drawing every row, against the same
// brush artwork stroked and filled straight onto Cairo at the rows' places. The time ratio is printed
// after the runs; the growth runs (125 to 500 brushes) report their complexity, which must be linear.

#include "attributes/VLDGraphicStyle.h"
#include "effects/VLDMutableBrush.h"
#include "panels/VLDUseBrushTable.h"
#include "panels/VLDUseBrushView.h"

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"

#include "CairoPaths.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <string>
#include <vector>

using platform::Ref;

namespace {

// Both sides draw into a picture of just one row, 200 × 50 pixels, and every row is drawn over the
// one before it.
constexpr int kRowWidth = 200;
constexpr int kRowHeight = 50;
constexpr int kLibrary = 500;

// A leaf 40 wide, a little different for every brush so that no two are equal.
Ref<const VLDBrush> libraryBrush(int i) {
    Ref<platform::BezierPath> leaf = platform::make<platform::BezierPath>();
    // The bulge runs from 6 to 12 and repeats every seven brushes, so brushes 0 and 7 have the
    // same outline and differ in the number in their names. A curve whose two control points lie
    // at the bulge reaches three quarters of it: 6 gives a leaf 9 high, 12 one 18 high.
    const double bulge = 6 + (i % 7);
    leaf->moveTo({-40, 0});
    leaf->curveTo({0, 0}, {-30, -bulge}, {-10, -bulge});
    leaf->curveTo({-40, 0}, {-10, bulge}, {-30, bulge});
    leaf->closePath();
    const Ref<const VLDBrushPaths> set = platform::make<VLDBrushPaths>(
        std::vector<Ref<const VLDBrushPath>>{platform::make<VLDBrushPath>(leaf, nullptr)}, "Leaf " + std::to_string(i));
    // The default brush serves as the base; the type and the paths are set on a mutable brush,
    // from which the final one is made.
    return VLDBrush::withBrush(*VLDMutableBrush::withBrushTypeAndPaths(*VLDBrush::sharedDefaultDefault(),
                                                                       kBrushTypeStretch, set));
}

const VLDUseBrushTable::Brushes& library() {
    // Built once, on the first call, and then shared, so both sides draw the same brush objects.
    static const VLDUseBrushTable::Brushes brushes = [] {
        VLDUseBrushTable::Brushes made;
        for (int i = 0; i < kLibrary; ++i)
            made.push_back(libraryBrush(i));
        return made;
    }();
    return brushes;
}

void rebuildAndDraw(benchmark::State& state, std::size_t count) {
    // The first count brushes are taken before the timing starts. The count must not exceed
    // kLibrary, or the end iterator would run past the library.
    const VLDUseBrushTable::Brushes brushes(library().begin(), library().begin() + static_cast<std::ptrdiff_t>(count));
    // The context draws straight into this memory, so the vector is declared first and outlives
    // it. A row of pixels takes 200 × 4 = 800 bytes, which is the stride passed below.
    std::vector<std::uint32_t> pixels(std::size_t(kRowWidth) * kRowHeight);
    const Ref<platform::GraphicsContext> context = platform::GraphicsContext::contextForImageBuffer(
        reinterpret_cast<unsigned char*>(pixels.data()), kRowWidth, kRowHeight, kRowWidth * 4, 1);
    // One table serves all iterations, so from the second one on, setUseBrushTable replaces rows
    // that are already there.
    VLDUseBrushTable table;
    for (auto _ : state) {
        table.setUseBrushTable(brushes);
        for (const VLDUseBrushTable::Row& row : table.rows()) {
            // A new view is made for every row, so the time covers making the views as well as
            // drawing them.
            const Ref<VLDUseBrushView> view =
                platform::make<VLDUseBrushView>(platform::makeRect(0, 0, kRowWidth, kRowHeight), row.brush);
            view->drawRect(*context, view->bounds());
        }
        context->flushGraphics();
        benchmark::DoNotOptimize(pixels.data());
    }
    // Gives the number of brushes as N for the complexity fit, which is asked for only by the
    // growth runs.
    state.SetComplexityN(static_cast<std::int64_t>(count));
}

void ourRows(benchmark::State& state) {
    rebuildAndDraw(state, kLibrary);
}

void ourRowsGrowth(benchmark::State& state) {
    rebuildAndDraw(state, static_cast<std::size_t>(state.range(0)));
}

// The artwork of each row stretched over the row's line by a plain transform, filled and stroked.
void cairoRows(benchmark::State& state) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kRowWidth, kRowHeight);
    cairo_t* cr = cairo_create(surface);
    for (auto _ : state) {
        for (const Ref<const VLDBrush>& brush : library()) {
            // The background is painted over the whole surface first, which covers the previous
            // brush's artwork.
            cairo_set_source_rgb(cr, 0.98, 0.98, 0.97);
            cairo_paint(cr);
            const platform::Rect b = brush->brushPaths()->boundsBrushPaths();
            for (const Ref<const VLDBrushPath>& member : brush->brushPaths()->brushPaths()) {
                cairo_save(cr);
                // The transform written last applies first: the artwork's left edge and middle go
                // to the origin, then x is stretched, then all moves to the row's line. For a box
                // from x = −40 to 0 the scale is 160 / 40 = 4, so −40 lands at 20 and 0 at 180,
                // with the middle at y = 25.
                cairo_translate(cr, 20, kRowHeight / 2.0);
                cairo_scale(cr, (kRowWidth - 40) / b.size.width, 1);
                cairo_translate(cr, -b.origin.x, -platform::midY(b));
                cairo_new_path(cr);
                appendToCairo(cr, *member->pathBrushPath());
                cairo_restore(cr);
                cairo_set_source_rgb(cr, 0, 0, 0);
                // The fill keeps the path so that the stroke below can use it again.
                cairo_fill_preserve(cr);
                cairo_set_line_width(cr, 1);
                cairo_stroke(cr);
            }
        }
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

BENCHMARK(ourRows)->Name("use-table/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(cairoRows)->Name("use-table/cairo")->Unit(benchmark::kMillisecond);
// The sizes double from 125 to 500, and the time is fitted to a straight line in N; the reported
// deviation shows how well linear growth holds.
BENCHMARK(ourRowsGrowth)->Name("use-table-growth")->Arg(125)->Arg(250)->Arg(500)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    // Pairs the two rows named "use-table"; the growth runs have a name of their own and stay out
    // of the ratio.
    reporter.printRatios("cairo", {"use-table"});
    return 0;
}
