// Text flowing around graphics and along a chain of linked text areas. The 100 pages of the shared page
// text are laid out in page-sized text areas, each flowing around two filled rectangles in front (200
// graphics in all), and the first 50 pages' text flows along a chain of 50 linked areas; Pango lays out the
// same text in plain rectangles of the same width for comparison. Then one key is typed into chains of 10
// and 100 page-sized areas holding as many pages, at the start, in the middle and at the end of their
// text, and the chain reflowed; beside each, Pango lays out the one paragraph the key changed, and the
// key at the start is timed too with the chain laid out whole, as it was before a reflow went from the
// edit only. A Return typed at the start adds a line, so the lines after it move on into the later areas
// until the flow settles; its "areas" counter says how many areas the reflow placed lines in. The times,
// the ratios of ours to Pango's and how the key's time grows from 10 to 100 pages are printed after the
// runs.

#include "text/VLDTextArea.h"
#include "text/VLDTextChainFlow.h"
#include "text/VLDTextContainer.h"
#include "text/VLDTextLinkPath.h"

#include "model/GraphicTagHooks.h"

#include "platform/BezierPath.h"
#include "platform/LayoutManager.h"
#include "platform/MutableAttributedString.h"

#include "RatioReporter.h"
#include "TextPages.h"

#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using platform::Ref;
using namespace text_pages;

namespace {

constexpr int kChainAreas = 50;
constexpr double kColumnWide = kPageWide - 2 * kMargin;
constexpr double kColumnHigh = kPageHigh - 2 * kMargin;

// The two graphics in front of page i's text: a box in the upper half and a narrower one lower down, at
// places that change from page to page.
std::vector<Ref<platform::BezierPath>> obstaclesOfPage(int page) {
    const double shift = (page * 37) % 200;
    return {platform::BezierPath::pathWithRect(platform::makeRect(60 + shift, 120, 140, 160)),
            platform::BezierPath::pathWithRect(platform::makeRect(300 - shift / 2, 420, 90, 200))};
}

const std::vector<Ref<const platform::AttributedString>>& pageTexts() {
    static const std::vector<Ref<const platform::AttributedString>> texts = [] {
        std::vector<Ref<const platform::AttributedString>> made;
        for (int i = 0; i < kPages; ++i)
            made.push_back(attributedPage(pageRuns(i)));
        return made;
    }();
    return texts;
}

void flowAroundPages(benchmark::State& state) {
    const Ref<VLDTextArea> host = platform::make<VLDTextArea>();
    host->setHiddenBounds(platform::makeRect(0, 0, kColumnWide, kColumnHigh));
    std::size_t lines = 0;
    for (auto _ : state) {
        lines = 0;
        for (int i = 0; i < kPages; ++i) {
            const Ref<VLDTextContainer> container =
                platform::make<VLDTextContainer>(platform::Size{kColumnWide, kColumnHigh});
            container->loadHostText(host.get());
            for (const Ref<platform::BezierPath>& path : obstaclesOfPage(i))
                container->addFlowAroundPath(path, true, 0);
            platform::LayoutManager manager;
            manager.addTextContainer(container);
            manager.setAttributedString(pageTexts()[i]);
            manager.ensureLayout();
            lines += manager.lineFragments().size();
            container->clearHostText();
        }
        benchmark::DoNotOptimize(lines);
    }
    if (lines == 0)
        state.SkipWithError("no line was laid out");
}

// Lays the runs out in a PangoLayout as wide as the column, their fonts as attributes; its line count.
int pangoLineCount(cairo_t* cr, const std::vector<Run>& runs) {
    std::string text;
    PangoAttrList* attributes = pangoAttributesOfRuns(runs, text);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    pango_layout_set_width(layout, static_cast<int>((kColumnWide - 2 * kPadding) * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
    const int lines = pango_layout_get_line_count(layout);
    g_object_unref(layout);
    return lines;
}

// Pango's side: each page's text in a plain rectangle as wide as the column, its runs as font attributes.
void pangoPages(benchmark::State& state, int pages) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    for (auto _ : state) {
        int lines = 0;
        for (int i = 0; i < pages; ++i)
            lines += pangoLineCount(cr, pageRuns(i));
        benchmark::DoNotOptimize(lines);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// A chain of page-sized areas, linked in order, the head holding the first pages' text, as many pages as
// areas.
struct LinkedChain {
    // Links are listed by their tag strings, which the chain hands out while it lives.
    struct FlowTags : GraphicTagHooks {
        std::uint32_t issued = 0;
        std::string newGraphicTagString(std::uint32_t* tag) override {
            ++issued;
            if (tag)
                *tag = issued;
            return "FLOW" + std::to_string(issued);
        }
    } tags;
    std::vector<Ref<VLDTextArea>> areas;
    std::vector<Ref<VLDTextLinkPath>> links;

    explicit LinkedChain(int pages = kChainAreas) {
        installGraphicTagHooks(&tags);
        const Ref<platform::MutableAttributedString> text =
            platform::make<platform::MutableAttributedString>();
        for (int i = 0; i < pages; ++i)
            text->appendAttributedString(*pageTexts()[i]);
        for (int i = 0; i < pages; ++i) {
            const Ref<VLDTextArea> area = platform::make<VLDTextArea>();
            area->setHiddenBounds(platform::makeRect(0, i * kPageHigh, kColumnWide, kColumnHigh));
            area->textChain().setAllowTextLink(true);
            if (i == 0)
                area->setVLDContents(
                    text->attributedSubstringFromRange(platform::makeRange(0, text->length())));
            areas.push_back(area);
        }
        for (int i = 0; i + 1 < pages; ++i)
            links.push_back(VLDTextLinkPath::linkTextAreas(*areas[i], *areas[i + 1]));
    }
    ~LinkedChain() {
        for (const Ref<VLDTextLinkPath>& link : links)
            if (link)
                link->removeConnections();
        installGraphicTagHooks(nullptr);
    }
    std::size_t length() const {
        std::size_t total = 0;
        for (const Ref<VLDTextArea>& area : areas)
            total += area->vldContents()->length();
        return total;
    }
};

void flowAlongChain(benchmark::State& state) {
    std::unique_ptr<LinkedChain> chain;
    std::size_t shown = 0;
    for (auto _ : state) {
        // Making and linking the areas is not timed, only handing the text along them.
        state.PauseTiming();
        chain.reset();
        chain = std::make_unique<LinkedChain>();
        state.ResumeTiming();
        chain->areas[0]->textChain().callReflowText();
        shown = chain->areas.back()->vldContents()->length();
        benchmark::DoNotOptimize(shown);
    }
}

enum class Where { start, middle, end };

const char* nameOf(Where where) {
    return where == Where::start ? "start" : where == Where::middle ? "middle" : "end";
}

// Where a key goes in a chain that is laid out: the area and the place in its text. The middle is the
// middle of the middle area's text, the end the end of the last area that shows text.
std::pair<std::size_t, std::size_t> keyPlace(const LinkedChain& chain, Where where) {
    if (where == Where::start)
        return {0, 0};
    if (where == Where::middle) {
        const std::size_t area = chain.areas.size() / 2;
        return {area, chain.areas[area]->vldContents()->length() / 2};
    }
    std::size_t area = chain.areas.size() - 1;
    while (area > 0 && chain.areas[area]->vldContents()->length() == 0)
        --area;
    return {area, chain.areas[area]->vldContents()->length()};
}

// One key typed into a chain that is already laid out, and the chain reflowed; whole: the chain is laid out
// whole after the key, as before a reflow went from the edit only.
void reflowAfterKey(benchmark::State& state, int pages, Where where, bool whole, char key = 'k') {
    LinkedChain chain(pages);
    chain.areas[0]->textChain().callReflowText();
    const std::size_t before = chain.length();
    const auto [area, at] = keyPlace(chain, where);
    // Types the key (or takes it off again) where it goes and reflows the chain.
    const auto edit = [&, area = area, at = at](bool typing) {
        VLDTextArea& typed = *chain.areas[area];
        const Ref<platform::MutableAttributedString> text = typed.vldContents()->mutableCopy();
        const std::size_t place = std::min(at, text->length() - (typing ? 0 : 1));
        if (!typing && text->string()[place] != char16_t(key))
            return false;
        text->replaceCharactersInRange(platform::makeRange(place, typing ? 0 : 1),
                                       typing ? std::string_view(&key, 1) : std::string_view());
        typed.setVLDContents(text);
        if (whole)
            chain.areas[0]->textChain().cleanFlowTextStorage();
        chain.areas[0]->textChain().callReflowText();
        return true;
    };
    bool kept = true;
    std::size_t areas = 0;
    for (auto _ : state) {
        edit(true);
        if (const auto* flow =
                dynamic_cast<const VLDTextChainFlow*>(chain.areas[0]->textChain().flowLayoutManager()))
            areas = flow->areasLaidOut();
        // The key is taken off again, untimed, so that every key changes the same paragraph as Pango's
        // side lays out, rather than one that grows a long word of keys.
        state.PauseTiming();
        kept = edit(false) && kept;
        state.ResumeTiming();
    }
    state.counters["areas"] = static_cast<double>(areas);
    if (!kept || chain.length() != before)
        state.SkipWithError("the chain lost or doubled text");
}

std::string returnWork(int pages) {
    return "return-at-start-" + std::to_string(pages) + "-pages";
}

// The paragraph of the chain's text around the key's place (with the key in it), as runs of the page text.
std::vector<Run> paragraphAtKey(int pages, Where where) {
    LinkedChain chain(pages);
    chain.areas[0]->textChain().callReflowText();
    const auto [area, at] = keyPlace(chain, where);
    std::size_t position = at;
    for (std::size_t i = 0; i < area; ++i)
        position += chain.areas[i]->vldContents()->length();
    std::vector<Run> runs;
    std::size_t start = 0;
    for (int page = 0; page < pages; ++page)
        for (Run& run : pageRuns(page))
            runs.push_back(std::move(run));
    // The run the key lands in, then back and on to the paragraph breaks around it.
    std::size_t k = 0;
    for (; k + 1 < runs.size() && start + runs[k].text.size() <= position; ++k)
        start += runs[k].text.size();
    std::size_t first = k;
    while (first > 0 && runs[first - 1].text.back() != '\n')
        --first;
    std::size_t last = k;
    while (last + 1 < runs.size() && runs[last].text.back() != '\n')
        ++last;
    runs[k].text.insert(std::min(position - start, runs[k].text.size()), "k");
    return {runs.begin() + static_cast<std::ptrdiff_t>(first),
            runs.begin() + static_cast<std::ptrdiff_t>(last) + 1};
}

// Pango's side of a key: the one paragraph it changed, laid out in a rectangle as wide as the column.
void pangoParagraph(benchmark::State& state, int pages, Where where) {
    const std::vector<Run> runs = paragraphAtKey(pages, where);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    for (auto _ : state)
        benchmark::DoNotOptimize(pangoLineCount(cr, runs));
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

std::string keyWork(int pages, Where where) {
    return std::string("key-at-") + nameOf(where) + "-" + std::to_string(pages) + "-pages";
}

void registerKeys() {
    for (const int pages : {10, kPages})
        for (const Where where : {Where::start, Where::middle, Where::end}) {
            const std::string work = keyWork(pages, where);
            benchmark::RegisterBenchmark((work + "/ours").c_str(), [=](benchmark::State& state) {
                reflowAfterKey(state, pages, where, false);
            })->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark((work + "/pango-paragraph").c_str(), [=](benchmark::State& state) {
                pangoParagraph(state, pages, where);
            })->Unit(benchmark::kMillisecond);
        }
    for (const int pages : {10, kPages})
        benchmark::RegisterBenchmark((returnWork(pages) + "/ours").c_str(), [=](benchmark::State& state) {
            reflowAfterKey(state, pages, Where::start, false, '\n');
        })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(
        (keyWork(kPages, Where::start) + "/ours-laid-out-whole").c_str(),
        [](benchmark::State& state) { reflowAfterKey(state, kPages, Where::start, true); })
        ->Unit(benchmark::kMillisecond);
}

void printKeys(const RatioReporter& reporter) {
    const auto timeOf = [&](const std::string& name) {
        const auto found = reporter.times.find(name);
        return found != reporter.times.end() ? found->second : 0.0;
    };
    std::printf(
        "\nOne key typed and the chain reflowed, against Pango laying out the paragraph it changed (ms)\n");
    std::printf("  %-26s %10s %10s %8s %12s\n", "work", "ours", "paragraph", "ratio", "×10 pages");
    for (const Where where : {Where::start, Where::middle, Where::end})
        for (const int pages : {10, kPages}) {
            const std::string work = keyWork(pages, where);
            const double ours = timeOf(work + "/ours"), pango = timeOf(work + "/pango-paragraph");
            const double small = timeOf(keyWork(10, where) + "/ours");
            std::printf("  %-26s %10.3f %10.3f %8.2f %12.2f\n", work.c_str(), ours, pango, ours / pango,
                        ours / small);
        }
    const double returnSmall = timeOf(returnWork(10) + "/ours");
    for (const int pages : {10, kPages})
        std::printf("  %-26s %10.3f %10s %8s %12.2f   (a Return: a line more)\n", returnWork(pages).c_str(),
                    timeOf(returnWork(pages) + "/ours"), "", "",
                    timeOf(returnWork(pages) + "/ours") / returnSmall);
    std::printf("  %-26s %10.3f   (the chain laid out whole after the key)\n",
                keyWork(kPages, Where::start).c_str(),
                timeOf(keyWork(kPages, Where::start) + "/ours-laid-out-whole"));
}

} // namespace

BENCHMARK(flowAroundPages)->Name("flow-100-pages/ours")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pangoPages, pages, kPages)->Name("flow-100-pages/pango")->Unit(benchmark::kMillisecond);
BENCHMARK(flowAlongChain)->Name("chain-50-areas/ours")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pangoPages, chain, kChainAreas)
    ->Name("chain-50-areas/pango")
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    registerTextGraphicClasses();
    registerKeys();
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    reporter.printRatios("pango", {"flow-100-pages", "chain-50-areas"});
    printKeys(reporter);
    return 0;
}
