#pragma once

// The page text the text benchmarks lay out: about 3,000 characters a page in runs of mixed families,
// sizes and weights, different on every page, the attributed string our text area takes for it and the
// text and attribute list a PangoLayout takes for it.

#include "platform/AttributedString.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/MutableAttributedString.h"
#include "platform/TextAttributes.h"

#include <pango/pango.h>

#include <string>
#include <vector>

namespace text_pages {

using platform::Ref;

inline constexpr int kPages = 100;
inline constexpr int kPageWide = 612;
inline constexpr int kPageHigh = 792;
inline constexpr double kMargin = 36;
inline constexpr std::size_t kCharactersPerPage = 3000;
// The text area's line fragment padding, which the Pango side keeps clear on both sides.
inline constexpr double kPadding = 5;

// One run of the page text: its words and how they are set.
struct Run {
    std::string text;
    const char* family;
    double size;
    bool bold;
};

// The page's text: runs of a few words each, cycling through three families, sizes 9 to 14 and bold, with
// a paragraph break every few runs; about kCharactersPerPage characters, different on every page.
inline std::vector<Run> pageRuns(int page) {
    static const char* const kWords[] = {"vector", "drawing", "layer",   "canvas", "stroke",  "gradient",
                                         "bezier", "anchor",  "kerning", "glyph",  "pattern", "shadow"};
    static const char* const kFamilies[] = {"DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono"};
    std::vector<Run> runs;
    std::size_t length = 0;
    unsigned seed = static_cast<unsigned>(page) * 7919u + 17u;
    for (int i = 0; length < kCharactersPerPage; ++i) {
        Run run{"", kFamilies[i % 3], 9.0 + (i * 5 + page) % 6, i % 4 == 1};
        for (int w = 0; w < 6; ++w) {
            seed = seed * 1103515245u + 12345u;
            run.text += kWords[(seed >> 16) % std::size(kWords)];
            run.text += ' ';
        }
        if (i % 7 == 6)
            run.text += '\n';
        length += run.text.size();
        runs.push_back(std::move(run));
    }
    return runs;
}

inline Ref<const platform::AttributedString> attributedPage(const std::vector<Run>& runs) {
    const Ref<platform::MutableAttributedString> text = platform::make<platform::MutableAttributedString>();
    for (const Run& run : runs) {
        Ref<const platform::Font> font =
            platform::Font::withFamilyAndFace(run.family, run.bold ? "Bold" : "Book", run.size);
        if (!font)
            font = platform::Font::withFamily(run.family, run.size);
        platform::TextAttributes attributes;
        attributes.set(platform::kFontAttributeName, font);
        attributes.set(platform::kForegroundColorAttributeName, platform::Color::black());
        text->appendAttributedString(
            *platform::make<platform::AttributedString>(std::string_view(run.text), attributes));
    }
    return text->attributedSubstringFromRange(platform::makeRange(0, text->length()));
}

// The runs' text, appended to text, and their fonts as Pango attributes over it; the caller unrefs the list.
inline PangoAttrList* pangoAttributesOfRuns(const std::vector<Run>& runs, std::string& text) {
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
    return attributes;
}

} // namespace text_pages
