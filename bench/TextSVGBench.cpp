// Writing 100 pages of text as SVG, page by page on both sides: 100 text areas, one per page, each holding
// its page's text (about 3,000 characters in mixed fonts, 300,000 in all) in a box of the page's column
// tall enough for all of it, written as one SVG document of positioned text runs; beside it each page's
// text, fonts and width laid out by a PangoLayout of its own and its lines walked, without drawing. Laying
// the text out is most of the writer's work; the second row times the same work on both sides, each page's
// text areas laid out as drawing lays them out and their lines walked, without writing. The table after the
// runs gives both times and ours over Pango's. Each side runs in a process of its own (the shared peer-run
// main).

#include "PeerRuns.h"
#include "TextPages.h"

#include "text/VLDTextArea.h"

#include "exchange/svg/writer/VLDSVGStyles.h"
#include "exchange/svg/writer/VLDSVGWriter.h"

#include "platform/AttributedString.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/LayoutManager.h"
#include "platform/MutableAttributedString.h"
#include "platform/TextAttributes.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <string>
#include <vector>

using platform::Ref;

namespace {

using namespace text_pages;

// A page's column and a box tall enough for all its text, as Pango's layout has no height limit.
constexpr double kColumnWide = kPageWide - 2 * kMargin;
constexpr double kBoxHigh = 2.0 * kPageHigh;

// Our side: one text area per page, all written as one SVG document.
int writeThroughTextAreas() {
    std::vector<Ref<VLDGraphic>> areas;
    std::size_t paragraphs = 0;
    std::string ending;
    for (int i = 0; i < kPages; ++i) {
        const Ref<const platform::AttributedString> text = attributedPage(pageRuns(i));
        const Ref<VLDTextArea> area = platform::make<VLDTextArea>();
        area->setVLDContents(text);
        area->setLineFragmentPadding(kPadding);
        area->setHiddenBounds(platform::makeRect(kMargin, kMargin + i * kBoxHigh, kColumnWide, kBoxHigh));
        areas.push_back(area);
        paragraphs +=
            static_cast<std::size_t>(std::count(text->string().begin(), text->string().end(), u'\n'));
        ending = platform::utf8FromUtf16(std::u16string_view(text->string()).substr(text->length() - 12, 11));
    }
    const std::string svg = svgDocumentForGraphics(
        areas, platform::makeRect(0, 0, kPageWide, kPages * kBoxHigh + 2 * kMargin), kSVGProfile11);
    benchmark::DoNotOptimize(svg.data());
    // All the text was written: more runs than paragraphs, the last of them the last page's last words.
    std::size_t runs = 0;
    for (std::size_t at = svg.find("<tspan"); at != std::string::npos; at = svg.find("<tspan", at + 1))
        ++runs;
    const std::size_t last = svg.rfind("<tspan");
    return runs > paragraphs && svg.find(ending, last) != std::string::npos ? 0 : 1;
}

// Our layout alone: each page's text area laid out as drawing lays it out, every line fragment read.
int layOutThroughTextAreas() {
    std::size_t lines = 0;
    for (int i = 0; i < kPages; ++i) {
        const Ref<VLDTextArea> area = platform::make<VLDTextArea>();
        area->setVLDContents(attributedPage(pageRuns(i)));
        area->setLineFragmentPadding(kPadding);
        area->setHiddenBounds(platform::makeRect(kMargin, kMargin, kColumnWide, kBoxHigh));
        area->withDrawingLayout(area->vldContents(),
                                [&](platform::LayoutManager& manager, platform::TextContainer&) {
                                    manager.ensureLayout();
                                    for (const auto& fragment : manager.lineFragments())
                                        benchmark::DoNotOptimize(fragment);
                                    lines += manager.lineFragments().size();
                                });
    }
    return lines > 0 ? 0 : 1;
}

// Pango's side: each page's text in a layout of its own, its runs as font attributes, every line's extents
// asked.
int layOutThroughPango() {
    PangoFontMap* fonts = pango_cairo_font_map_get_default();
    PangoContext* context = pango_font_map_create_context(fonts);
    int count = 0;
    for (int i = 0; i < kPages; ++i) {
        std::string text;
        PangoAttrList* attributes = pangoAttributesOfRuns(pageRuns(i), text);
        PangoLayout* layout = pango_layout_new(context);
        pango_layout_set_width(layout, static_cast<int>((kColumnWide - 2 * kPadding) * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
        pango_layout_set_attributes(layout, attributes);
        pango_attr_list_unref(attributes);
        PangoLayoutIter* lines = pango_layout_get_iter(layout);
        do {
            PangoRectangle logical;
            pango_layout_iter_get_line_extents(lines, nullptr, &logical);
            benchmark::DoNotOptimize(logical);
            ++count;
        } while (pango_layout_iter_next_line(lines));
        pango_layout_iter_free(lines);
        g_object_unref(layout);
    }
    g_object_unref(context);
    return count > 0 ? 0 : 1;
}

int runOurWork(const std::string& work, const std::filesystem::path&) {
    if (work == "page-areas-svg")
        return writeThroughTextAreas();
    if (work == "page-areas-layout")
        return layOutThroughTextAreas();
    if (work == "pango")
        return layOutThroughPango();
    return 1;
}

std::vector<Comparison> comparisons(const std::filesystem::path& folder) {
    // The peer is this program too, doing Pango's side.
    static const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    return {{"text-100-pages-write-svg/pango-layout",
             "page-areas-svg",
             self.c_str(),
             {self, "--our-work", "pango", folder.string()}},
            {"text-100-pages-layout/pango-layout",
             "page-areas-layout",
             self.c_str(),
             {self, "--our-work", "pango", folder.string()}}};
}

void printSummary() {
    printPeerTable(
        "100 pages of text, each page in a box of its own: written as SVG or laid out alone (ours), "
        "laid out by Pango (peer); each row names both sides' work",
        true);
}

} // namespace

int main(int argc, char** argv) {
    registerTextGraphicClasses();
    return runPeerBenchmarkProgram(argc, argv,
                                   {"velonmar-text-svg-bench-", 0, 0, runOurWork, comparisons, printSummary,
                                    [](const std::filesystem::path&) { return true; }});
}
