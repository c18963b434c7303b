// Converting a generated 100-page text-heavy PDF (each page a text area of about 3,000 characters in mixed
// families, sizes and weights, written through our PDF context) into native graphics, and in the same run
// extracting the text of the same pages with poppler. The time ratio conversion / poppler is printed after
// the runs.

#include "images/pdf/VLDPDFCapture.h"
#include "model/VLDGroup.h"
#include "text/VLDTextArea.h"

#include "foundation/VLDColorModification.h"

#include "platform/Color.h"
#include "platform/PdfDocumentContext.h"

#include "RatioReporter.h"
#include "TextPages.h"

#include <benchmark/benchmark.h>
#include <poppler.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

using platform::Ref;

namespace {

using namespace text_pages;

// Generated once, on the first call, which is checkDocument's at the start of main; the benchmarks
// and each Poppler then reuse the same bytes.
const std::vector<std::uint8_t>& documentData() {
    static const std::vector<std::uint8_t> data = [] {
        const Ref<platform::PdfDocumentContext> pdf = platform::PdfDocumentContext::createForData();
        const platform::Rect page = platform::makeRect(0, 0, kPageWide, kPageHigh);
        for (int i = 0; i < kPages; ++i) {
            pdf->beginPage({double(kPageWide), double(kPageHigh)});
            const Ref<VLDTextArea> area = platform::make<VLDTextArea>();
            area->setVLDContents(attributedPage(pageRuns(i)));
            area->setLineFragmentPadding(kPadding);
            // The text keeps kMargin free on all four sides, while the drawing rectangle passed
            // below is the whole page.
            area->setHiddenBounds(
                platform::makeRect(kMargin, kMargin, kPageWide - 2 * kMargin, kPageHigh - 2 * kMargin));
            area->drawWithRect(*pdf, page, VLDColorModification::noColorMod(), false);
            pdf->endPage();
        }
        pdf->close();
        return pdf->data();
    }();
    return data;
}

// Owns one reference to the bytes and one to the document for as long as it lives. A copy would
// release both a second time, so each user makes its own. The document is null when poppler cannot
// open the data; extractAll must not be called then.
struct Poppler {
    GBytes* bytes;
    PopplerDocument* document;

    Poppler() {
        const std::vector<std::uint8_t>& data = documentData();
        bytes = g_bytes_new(data.data(), data.size());
        document = poppler_document_new_from_bytes(bytes, nullptr, nullptr);
    }
    ~Poppler() {
        if (document)
            g_object_unref(document);
        g_bytes_unref(bytes);
    }

    // The characters of every page's text.
    std::size_t extractAll() const {
        std::size_t characters = 0;
        for (int i = 0; i < poppler_document_get_n_pages(document); ++i) {
            PopplerPage* page = poppler_document_get_page(document, i);
            char* text = poppler_page_get_text(page);
            // Counts characters up to the terminating zero, not bytes: a two-byte "é" adds 1. A
            // page without a text string adds nothing. The string and the page belong to the
            // caller, so both are released here.
            characters += text ? g_utf8_strlen(text, -1) : 0;
            g_free(text);
            g_object_unref(page);
        }
        return characters;
    }
};

// Counts text areas at any depth: a group holding one text area and an inner group of two gives 3.
// Groups themselves are not counted.
std::size_t textAreasIn(const VLDGroup& group) {
    std::size_t found = 0;
    for (const Ref<VLDGraphic>& graphic : group.groupArray()) {
        if (const auto* inner = dynamic_cast<const VLDGroup*>(graphic.get()))
            found += textAreasIn(*inner);
        else if (dynamic_cast<const VLDTextArea*>(graphic.get()))
            ++found;
    }
    return found;
}

// A generated document without pages or text, or a conversion that makes no text, would make both sides
// trivially fast.
void checkDocument() {
    const Poppler peer;
    // The null test must come first, as the two calls after it use the document. Half the expected
    // characters is enough to pass: with 100 pages of 3,000 characters, 150,000.
    if (peer.document == nullptr || poppler_document_get_n_pages(peer.document) != kPages ||
        peer.extractAll() < std::size_t(kPages) * kCharactersPerPage / 2) {
        std::fprintf(stderr, "the generated PDF does not hold %d pages of text\n", kPages);
        std::exit(1);
    }
    const platform::PlistData data(documentData().begin(), documentData().end());
    const Ref<VLDGroup> group = capturePDFGraphics(data, nullptr);
    // A conversion that returns no group counts as zero areas and so ends in the error below.
    const std::size_t areas = group ? textAreasIn(*group) : 0;
    // Compares the total only, so a page split into several areas can make up for one without any.
    if (areas < std::size_t(kPages)) {
        std::fprintf(stderr, "converting the generated PDF made %zu text areas\n", areas);
        std::exit(1);
    }
    std::printf("The conversion makes %zu text areas of the %d pages.\n", areas, kPages);
}

void capture(benchmark::State& state) {
    const platform::PlistData data(documentData().begin(), documentData().end());
    for (auto _ : state) {
        const Ref<VLDGroup> group = capturePDFGraphics(data, nullptr);
        benchmark::DoNotOptimize(group.get());
    }
}

void poppler(benchmark::State& state) {
    // Opened before the loop, so the timing covers fetching the pages and extracting their text,
    // not opening the document.
    const Poppler peer;
    for (auto _ : state)
        benchmark::DoNotOptimize(peer.extractAll());
}

BENCHMARK(capture)->Name("pages/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(poppler)->Name("pages/poppler")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Runs before any benchmark, so a bad document ends the program with status 1 before any ratio
    // is printed.
    checkDocument();
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    reporter.printRatios("poppler", {"pages"});
    return 0;
}
