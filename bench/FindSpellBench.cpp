// Find All over a drawing of 10,000 text areas, beside the same search over their plain texts with
// std::search; and marking every misspelling of 100 pages of text, beside hunspell alone asked about the
// same words. The ratios show what collecting the texts, the highlights and the walk cost over the bare
// search and the bare dictionary.

#include "RatioReporter.h"

#include "document/GraphicClasses.h"
#include "document/VLDDocument.h"
#include "model/VLDTextTarget.h"
#include "text/VLDTextArea.h"
#include "window/VLDFind.h"
#include "window/VLDSpellingHandler.h"

#include "platform/AttributedString.h"
#include "platform/SpellChecker.h"

#include <hunspell.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using platform::Ref;

namespace {

constexpr int kTextAreas = 10000;
constexpr int kPages = 100;
constexpr int kWordsPerPage = 400;
constexpr const char* kAffix = "/usr/share/hunspell/en_US.aff";
constexpr const char* kDictionary = "/usr/share/hunspell/en_US.dic";

// Eighteen words taken in rotation, so every text is predictable. "lazy" and "dog" stand side by
// side for the phrase that is searched for, and "recieve" and "teh" are there to be marked as
// misspelt.
const char* const kWords[] = {"the",  "quick",  "brown",   "fox",   "jumps",   "over",
                              "lazy", "dog",    "drawing", "layer", "recieve", "text",
                              "area", "colour", "teh",     "page",  "find",    "replace"};

struct Drawing {
    Ref<VLDDocument> document = platform::make<VLDDocument>();
    std::vector<Ref<VLDTextArea>> areas;
    std::vector<std::u16string> texts;

    // The word index runs on from one area to the next, so with 8 words each, area 0 starts at
    // "the" and area 1 at "drawing". "lazy" falls on even places only, so an area never ends
    // between "lazy" and "dog": the 80,000 words hold the phrase 4,445 times.
    Drawing(int count, int wordsEach) {
        registerGraphicClasses();
        std::size_t next = 0;
        for (int i = 0; i < count; ++i) {
            std::string text;
            for (int w = 0; w < wordsEach; ++w) {
                text += kWords[next++ % std::size(kWords)];
                // A full stop and line break follow each twelfth word. A text of 8 words never
                // gets there, so "lazy dog" always has one plain space inside it.
                text += w % 12 == 11 ? ".\n" : " ";
            }
            Ref<VLDTextArea> area = VLDTextArea::textAreaWithString(text, 400);
            document->addGraphic(area);
            areas.push_back(area);
            // The same text in UTF-16, so that the bare searches read the same words without going
            // through the document.
            texts.push_back(platform::utf16FromUtf8(text));
        }
    }
    void clearHighlights() {
        for (const Ref<VLDTextArea>& area : areas)
            area->clearAllHighlights();
    }
};

// Built on the first call, ahead of the timed loop, and then shared by both FindAll rows, which
// therefore search the same texts.
Drawing& findDrawing() {
    static Drawing built(kTextAreas, 8);
    return built;
}

Drawing& pages() {
    static Drawing built(kPages, kWordsPerPage);
    return built;
}

void findAllOurs(benchmark::State& state) {
    Drawing& drawing = findDrawing();
    VLDFind find(nullptr, drawing.document.get(), nullptr);
    find.findString = u"lazy dog";
    // std::search compares code units exactly, so the match must be case-sensitive here too.
    find.caseSensitive = true;
    for (auto _ : state) {
        // Each pass starts without the last one's highlights. The clearing is inside the timing
        // and counts towards our side.
        drawing.clearHighlights();
        find.findAllMenuAction();
    }
}

void findAllSearch(benchmark::State& state) {
    const Drawing& drawing = findDrawing();
    const std::u16string pattern = u"lazy dog";
    // The searcher keeps iterators into pattern, which must outlive it. Its table is built once,
    // outside the timing.
    const std::boyer_moore_horspool_searcher searcher(pattern.begin(), pattern.end());
    for (auto _ : state) {
        std::size_t hits = 0;
        for (const std::u16string& text : drawing.texts)
            for (auto at = text.begin(); (at = std::search(at, text.end(), searcher)) != text.end();
                 at += pattern.size())
                ++hits;
        benchmark::DoNotOptimize(hits);
    }
}

void markAllOurs(benchmark::State& state) {
    platform::SpellChecker::setSharedSpellChecker(
        platform::SpellChecker::withDictionary(kAffix, kDictionary));
    if (!platform::SpellChecker::sharedSpellChecker()) {
        state.SkipWithError("no en_US dictionary");
        return;
    }
    Drawing& drawing = pages();
    VLDSpellingHandler handler(nullptr, drawing.document.get(), nullptr);
    handler.setCheckingAllInDocument(true);
    for (auto _ : state) {
        drawing.clearHighlights();
        handler.markAllMisspellings();
    }
}

void markAllHunspell(benchmark::State& state) {
    Hunhandle* handle = Hunspell_create(kAffix, kDictionary);
    if (!handle) {
        state.SkipWithError("no en_US dictionary");
        return;
    }
    // The same words, already cut out.
    std::vector<std::string> words;
    // Only runs of ASCII letters count as words, which drops the spaces, stops and line breaks.
    // Repeats are kept, so hunspell is asked about all 40,000 words in each iteration.
    for (const std::u16string& text : pages().texts) {
        std::string word;
        for (const char c : platform::utf8FromUtf16(text)) {
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
                word += c;
            } else if (!word.empty()) {
                words.push_back(word);
                word.clear();
            }
        }
        // Takes a last word that no separator follows.
        if (!word.empty())
            words.push_back(word);
    }
    for (auto _ : state) {
        std::size_t misspelt = 0;
        for (const std::string& word : words)
            misspelt += Hunspell_spell(handle, word.c_str()) == 0;
        benchmark::DoNotOptimize(misspelt);
    }
    Hunspell_destroy(handle);
}

} // namespace

// The part before the slash is the group and the part after it the side; main passes these same
// strings to printRatios, so they must change together.
BENCHMARK(findAllOurs)->Name("FindAll/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(findAllSearch)->Name("FindAll/search")->Unit(benchmark::kMillisecond);
BENCHMARK(markAllOurs)->Name("MarkAll/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(markAllHunspell)->Name("MarkAll/hunspell")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    reporter.printRatios("search", {"FindAll"});
    reporter.printRatios("hunspell", {"MarkAll"});
    return 0;
}
