// Writing 100 pages of text as SVG: one text area as tall as 100 pages holding about 300,000 characters
// in mixed fonts, written as an SVG document of positioned text runs; beside it the same text, fonts and
// width laid out by one PangoLayout and its lines walked, without drawing. Laying the text out is most of
// the writer's work, so the table after the runs gives both times and ours over Pango's. Each side runs in a
// process of its own (the shared peer-run main).

#include "PeerRuns.h"
#include "TextPages.h"

#include "text/VLDTextArea.h"

#include "exchange/VLDSVGStyles.h"
#include "exchange/VLDSVGWriter.h"

#include "platform/AttributedString.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/MutableAttributedString.h"
#include "platform/TextAttributes.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <string>
#include <vector>

using platform::Ref;

namespace {

using namespace text_pages;

// All pages' runs, one after the other.
std::vector<Run> allRuns() {
    std::vector<Run> runs;
    for (int i = 0; i < kPages; ++i)
        for (Run& run : pageRuns(i))
            runs.push_back(std::move(run));
    return runs;
}

// Our side: the text area written as an SVG document.
int writeThroughTextArea() {
    const Ref<VLDTextArea> area = platform::make<VLDTextArea>();
    // Page by page: appending runs one at a time to so long a text would time the appending.
    const Ref<platform::MutableAttributedString> text = platform::make<platform::MutableAttributedString>();
    for (int i = 0; i < kPages; ++i)
        text->appendAttributedString(*attributedPage(pageRuns(i)));
    area->setVLDContents(text);
    area->setLineFragmentPadding(kPadding);
    const double high = double(kPageHigh) * kPages;
    area->setHiddenBounds(platform::makeRect(kMargin, kMargin, kPageWide - 2 * kMargin, high));
    const std::string svg = svgDocumentForGraphics(
        {area}, platform::makeRect(0, 0, kPageWide, high + 2 * kMargin), kSVGProfile11);
    benchmark::DoNotOptimize(svg.data());
    // All the text was written: more runs than paragraphs, the last of them the text's last words.
    std::size_t runs = 0;
    for (std::size_t at = svg.find("<tspan"); at != std::string::npos; at = svg.find("<tspan", at + 1))
        ++runs;
    const std::size_t paragraphs =
        static_cast<std::size_t>(std::count(text->string().begin(), text->string().end(), u'\n'));
    const std::string ending =
        platform::utf8FromUtf16(std::u16string_view(text->string()).substr(text->length() - 12, 11));
    const std::size_t last = svg.rfind("<tspan");
    return runs > paragraphs && svg.find(ending, last) != std::string::npos ? 0 : 1;
}

// Pango's side: one layout of all the text, its runs as font attributes, every line's extents asked.
int layOutThroughPango() {
    const std::vector<Run> runs = allRuns();
    std::string text;
    PangoAttrList* attributes = pango_attr_list_new();
    for (const Run& run : runs) {
        PangoFontDescription* description = pango_font_description_new();
        pango_font_description_set_family(description, run.family);
        pango_font_description_set_weight(description, run.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_font_description_set_absolute_size(description, run.size * PANGO_SCALE);
        PangoAttribute* font = pango_attr_font_desc_new(description);
        pango_font_description_free(description);
        font->start_index = static_cast<guint>(text.size());
        text += run.text;
        font->end_index = static_cast<guint>(text.size());
        pango_attr_list_insert(attributes, font);
    }
    PangoFontMap* fonts = pango_cairo_font_map_get_default();
    PangoContext* context = pango_font_map_create_context(fonts);
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_width(layout, static_cast<int>((kPageWide - 2 * kMargin - 2 * kPadding) * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
    PangoLayoutIter* lines = pango_layout_get_iter(layout);
    int count = 0;
    do {
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(lines, nullptr, &logical);
        benchmark::DoNotOptimize(logical);
        ++count;
    } while (pango_layout_iter_next_line(lines));
    pango_layout_iter_free(lines);
    g_object_unref(layout);
    g_object_unref(context);
    return count > 0 ? 0 : 1;
}

int runOurWork(const std::string& work, const std::filesystem::path&) {
    if (work == "text-area-svg")
        return writeThroughTextArea();
    if (work == "pango")
        return layOutThroughPango();
    return 1;
}

std::vector<Comparison> comparisons(const std::filesystem::path& folder) {
    // The peer is this program too, doing Pango's side.
    static const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    return {{"svg-text-100-pages",
             "text-area-svg",
             self.c_str(),
             {self, "--our-work", "pango", folder.string()}}};
}

void printSummary() {
    printPeerTable("100 pages of text: written as SVG (ours) and laid out by Pango alone (peer)", true);
}

} // namespace

int main(int argc, char** argv) {
    registerTextGraphicClasses();
    return runPeerBenchmarkProgram(argc, argv,
                                   {"velonmar-text-svg-bench-", 0, 0, runOurWork, comparisons, printSummary,
                                    [](const std::filesystem::path&) { return true; }});
}
