// Converting a generated 50-page PDF (each page a grid of filled and stroked rectangles, circles, dashed
// lines and clipped paths) into native graphics, and the same pages rendered by poppler onto a Cairo
// recording surface. The time ratio conversion / poppler is printed after the runs.

#include "images/pdf/VLDPDFCapture.h"
#include "model/VLDGroup.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/PdfDocumentContext.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <poppler.h>

#include <cstdint>
#include <vector>

using platform::Ref;

namespace {

constexpr int kPages = 50;
constexpr double kPageWide = 612;
constexpr double kPageHigh = 792;

// Built on the first call and kept in a function-local static, so both benchmarks read the same
// bytes. Each calls it before its timing loop, which keeps the generation out of the measured
// time.
const std::vector<std::uint8_t>& documentData() {
    static const std::vector<std::uint8_t> data = [] {
        const Ref<platform::PdfDocumentContext> pdf = platform::PdfDocumentContext::createForData();
        for (int page = 0; page < kPages; ++page) {
            pdf->beginPage({kPageWide, kPageHigh});
            for (int row = 0; row < 12; ++row) {
                for (int column = 0; column < 8; ++column) {
                    // Cells of 60 by 50 stand 72 and 62 points apart, so the last one (row 11,
                    // column 7) ends at 584 by 752, inside the page.
                    const platform::Rect cell = platform::makeRect(20 + column * 72, 20 + row * 62, 60, 50);
                    // Runs from 0 to 0.9 and shifts with the page: row 1, column 3 gives 11 % 10 /
                    // 10 = 0.1 on page 0 and 0.2 on page 1.
                    const double shade = double((row * 8 + column + page) % 10) / 10;
                    const Ref<platform::BezierPath> shape =
                        (row + column) % 2 ? platform::BezierPath::pathWithOvalInRect(cell)
                                           : platform::BezierPath::pathWithRect(cell);
                    pdf->fillPath(*shape, *platform::Color::deviceRGB(shade, 0.3, 1 - shade, 1));
                    shape->setLineWidth(1.5);
                    if (column % 3 == 0)
                        shape->setLineDash({4, 2}, 0);
                    pdf->strokePath(*shape, *platform::Color::black());
                }
            }
            pdf->endPage();
        }
        pdf->close();
        return pdf->data();
    }();
    return data;
}

void capture(benchmark::State& state) {
    // Copied before the loop. Each iteration converts all the pages from these bytes again, and
    // releasing the group at the end of the body is timed too.
    const platform::PlistData data(documentData().begin(), documentData().end());
    for (auto _ : state) {
        const Ref<VLDGroup> group = capturePDFGraphics(data, nullptr);
        benchmark::DoNotOptimize(group.get());
    }
}

void poppler(benchmark::State& state) {
    const std::vector<std::uint8_t>& data = documentData();
    GBytes* bytes = g_bytes_new(data.data(), data.size());
    PopplerDocument* document = poppler_document_new_from_bytes(bytes, nullptr, nullptr);
    for (auto _ : state) {
        // Null extents make the surface unbounded, so it takes all the pages one below the other,
        // page 2 starting at 1,584. A fresh surface per iteration keeps earlier recordings from
        // piling up.
        cairo_surface_t* surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
        cairo_t* cr = cairo_create(surface);
        for (int i = 0; i < poppler_document_get_n_pages(document); ++i) {
            PopplerPage* page = poppler_document_get_page(document, i);
            // Without the save and restore the offsets would add up from page to page.
            cairo_save(cr);
            cairo_translate(cr, 0, i * kPageHigh);
            poppler_page_render(page, cr);
            cairo_restore(cr);
            g_object_unref(page);
        }
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        cairo_surface_destroy(surface);
    }
    g_object_unref(document);
    g_bytes_unref(bytes);
}

// Both names start with the "pages" that main passes to printRatios; renaming one means changing
// the other and that call.
BENCHMARK(capture)->Name("pages/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(poppler)->Name("pages/poppler")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    reporter.printRatios("poppler", {"pages"});
    return 0;
}
