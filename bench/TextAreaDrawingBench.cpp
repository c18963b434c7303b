// Drawing 100 pages of text, one text area per page holding about 3,000 characters in mixed fonts, onto one
// Cairo image surface page after page; beside it the same text, fonts and page width drawn with one
// PangoLayout per page on the same kind of surface. Each side runs in a process of its own (the shared
// peer-run main), and the table after the runs gives both times and ours over Pango's.

#include "PeerRuns.h"
#include "TextPages.h"

#include "text/VLDTextArea.h"

#include "foundation/VLDColorModification.h"

#include "platform/AttributedString.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/GraphicsContext.h"
#include "platform/MutableAttributedString.h"
#include "platform/TextAttributes.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <string>
#include <vector>

using platform::Ref;

namespace {

using namespace text_pages;

// Our side: one text area per page, drawn through the canvas's drawing path.
int drawThroughTextAreas() {
    std::vector<std::uint32_t> pixels(std::size_t(kPageWide) * kPageHigh);
    const Ref<platform::GraphicsContext> context = platform::GraphicsContext::contextForImageBuffer(
        reinterpret_cast<unsigned char*>(pixels.data()), kPageWide, kPageHigh, kPageWide * 4, 1);
    const platform::Rect page = platform::makeRect(0, 0, kPageWide, kPageHigh);
    bool overflowed = false;
    for (int i = 0; i < kPages; ++i) {
        const Ref<VLDTextArea> area = platform::make<VLDTextArea>();
        area->setVLDContents(attributedPage(pageRuns(i)));
        area->setLineFragmentPadding(kPadding);
        area->setHiddenBounds(
            platform::makeRect(kMargin, kMargin, kPageWide - 2 * kMargin, kPageHigh - 2 * kMargin));
        context->fillRect(page, *platform::Color::white());
        area->drawWithRect(*context, page, VLDColorModification::noColorMod(), false);
        context->flushGraphics();
        overflowed = overflowed || area->someDoesntFit();
    }
    benchmark::DoNotOptimize(pixels.data());
    // Every page's text fits its box: both sides draw all of it.
    return overflowed ? 1 : 0;
}

// Pango's side: one layout per page, its runs as font attributes, on one Cairo surface.
int drawThroughPangoLayouts() {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kPageWide, kPageHigh);
    cairo_t* cr = cairo_create(surface);
    for (int i = 0; i < kPages; ++i) {
        const std::vector<Run> runs = pageRuns(i);
        std::string text;
        PangoAttrList* attributes = pangoAttributesOfRuns(runs, text);
        cairo_save(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        PangoLayout* layout = pango_cairo_create_layout(cr);
        pango_layout_set_width(layout,
                               static_cast<int>((kPageWide - 2 * kMargin - 2 * kPadding) * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
        pango_layout_set_attributes(layout, attributes);
        pango_attr_list_unref(attributes);
        cairo_move_to(cr, kMargin + kPadding, kMargin);
        cairo_set_source_rgb(cr, 0, 0, 0);
        pango_cairo_show_layout(cr, layout);
        g_object_unref(layout);
        cairo_restore(cr);
        cairo_surface_flush(surface);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return 0;
}

int runOurWork(const std::string& work, const std::filesystem::path&) {
    if (work == "text-area")
        return drawThroughTextAreas();
    if (work == "pango")
        return drawThroughPangoLayouts();
    return 1;
}

std::vector<Comparison> comparisons(const std::filesystem::path& folder) {
    // The peer is this program too, doing Pango's side.
    static const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    return {{"text-100-pages", "text-area", self.c_str(), {self, "--our-work", "pango", folder.string()}}};
}

void printSummary() {
    printPeerTable("100 pages of text: text areas (ours) and one PangoLayout per page (peer)", true);
}

} // namespace

int main(int argc, char** argv) {
    registerTextGraphicClasses();
    return runPeerBenchmarkProgram(argc, argv,
                                   {"velonmar-text-bench-", 0, 0, runOurWork, comparisons, printSummary,
                                    [](const std::filesystem::path&) { return true; }});
}
