// Redrawing 200 PDF image graphics showing one page (a filled band, a stroked frame and a row of dots) over a
// 1400 by 900 window, plain and tinted, and the same page rendered 200 times by poppler straight onto
// Cairo. The time ratios PDF image graphics / poppler are printed after the runs.

#include "foundation/VLDColorModification.h"
#include "images/VLDPDFImage.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/PdfDocumentContext.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <poppler.h>

#include <cstdint>
#include <memory>
#include <vector>

using platform::Ref;

namespace {

constexpr int kWide = 1400;
constexpr int kHigh = 900;
constexpr int kGraphics = 200;
constexpr double kPageWide = 120;
constexpr double kPageHigh = 60;

// Generates the page anew on each call. Both sides call it once before their timing loop, so they
// draw the same page and its generation is not timed.
std::vector<std::uint8_t> pageData() {
    const Ref<platform::PdfDocumentContext> pdf = platform::PdfDocumentContext::createForData();
    pdf->beginPage({kPageWide, kPageHigh});
    pdf->fillRect(platform::makeRect(0, 0, kPageWide, 15), *platform::Color::deviceRGB(0.2, 0.4, 0.9, 1));
    // Inset by 2 so that the 1-point stroke, half of it outside the path, stays within the page.
    const Ref<platform::BezierPath> frame =
        platform::BezierPath::pathWithRect(platform::makeRect(2, 2, kPageWide - 4, kPageHigh - 4));
    frame->setLineWidth(1);
    pdf->strokePath(*frame, *platform::Color::black());
    for (int dot = 0; dot < 8; ++dot)
        pdf->fillPath(*platform::BezierPath::pathWithOvalInRect(platform::makeRect(8 + dot * 13, 30, 10, 10)),
                      *platform::Color::deviceRGB(0.8, 0.1, 0.1, 1));
    pdf->endPage();
    pdf->close();
    return pdf->data();
}

// Where graphic i stands: a grid of pages across the window.
platform::Point placeOf(int i) {
    // Ten columns 140 points apart and twenty rows 45 apart; i / 10 is an integer division, so
    // graphic 57 stands in column 7, row 5, at (980, 225). Pages are 60 high, so on the poppler
    // side neighbouring rows overlap by 15 points and the last row, at 855, runs past the window's
    // edge.
    return {double(i % 10) * (kWide / 10.0), double(i / 10) * (kHigh / 20.0)};
}

void graphicsRedraw(benchmark::State& state, bool tinted) {
    // One shared buffer is handed to all the graphics.
    const auto data = std::make_shared<const platform::PlistData>(pageData());
    std::vector<Ref<VLDPDFImage>> graphics;
    for (int i = 0; i < kGraphics; ++i) {
        Ref<VLDPDFImage> graphic = VLDPDFImage::imageWithPDFData(data);
        graphic->setImagePoint(placeOf(i));
        graphics.push_back(std::move(graphic));
    }
    // The plain run passes this object too, just as constructed, so both variants go through the
    // same draw call.
    const Ref<VLDColorModification> modification = platform::make<VLDColorModification>();
    if (tinted) {
        modification->setOnColorMod(true);
        modification->setOpacityColorMod(1);
        modification->setTintFractionColorMod(0.4);
        modification->setTintColorColorMod(platform::Color::calibratedRGB(1, 0.5, 0));
    }
    // Declared before the context that draws into it, so it is destroyed after it.
    std::vector<std::uint32_t> pixels(std::size_t(kWide) * kHigh);
    const Ref<platform::GraphicsContext> context = platform::GraphicsContext::contextForImageBuffer(
        reinterpret_cast<unsigned char*>(pixels.data()), kWide, kHigh, kWide * 4, 1);
    const platform::Rect window = platform::makeRect(0, 0, kWide, kHigh);
    for (auto _ : state) {
        // Clearing is part of the timed work on both sides, and each iteration starts from the
        // same white window.
        context->fillRect(window, *platform::Color::white());
        for (const Ref<VLDPDFImage>& graphic : graphics)
            graphic->drawWithRect(*context, window, *modification);
        context->flushGraphics();
        benchmark::DoNotOptimize(pixels.data());
    }
}

void popplerRedraw(benchmark::State& state) {
    const std::vector<std::uint8_t> data = pageData();
    GBytes* bytes = g_bytes_new(data.data(), data.size());
    PopplerDocument* document = poppler_document_new_from_bytes(bytes, nullptr, nullptr);
    // The document and its page are opened once; the loop times only clearing, rendering and
    // flushing.
    PopplerPage* page = poppler_document_get_page(document, 0);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWide, kHigh);
    cairo_t* cr = cairo_create(surface);
    for (auto _ : state) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        for (int i = 0; i < kGraphics; ++i) {
            const platform::Point at = placeOf(i);
            // A Cairo clip can only shrink, so without the restore the second page's clip,
            // starting at x 140, would leave nothing of the first one's 0 to 120. The clip is set
            // before the translation, in window coordinates.
            cairo_save(cr);
            cairo_rectangle(cr, at.x, at.y, kPageWide, kPageHigh);
            cairo_clip(cr);
            cairo_translate(cr, at.x, at.y);
            poppler_page_render(page, cr);
            cairo_restore(cr);
        }
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    g_object_unref(page);
    g_object_unref(document);
    g_bytes_unref(bytes);
}

BENCHMARK_CAPTURE(graphicsRedraw, plain, false)->Name("plain/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(popplerRedraw)->Name("plain/poppler")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(graphicsRedraw, tinted, true)->Name("tinted/ours")->Unit(benchmark::kMillisecond);
// The same untinted rendering as in the plain row, registered again so that the tinted row has a
// peer of its own; its ratio therefore sets our tinted drawing against poppler's plain one.
BENCHMARK(popplerRedraw)->Name("tinted/poppler")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    reporter.printRatios("poppler", {"plain", "tinted"});
    return 0;
}
