#include "platform/TextShaper.h"

#include "platform/SharedLibrary.h"
#include "platform/Utf8Check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-font.h>
#include <pango/pangofc-fontmap.h>

namespace platform {

namespace {

// Pango's functions, from its library opened with the first text shaped: a file without text (most icons
// and drawings converted one at a time) does not load Pango, nor HarfBuzz, GIO and the dozen libraries
// they bring, which took nearly a third of such a run's start. The library of Cairo's font map holds
// Pango's own and its fontconfig layer's as its dependencies, where the look-up of each function finds them.
// The query of a text's direction is deprecated only in favour of Pango's layout objects, which we do not
// use.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
struct PangoFunctions {
    decltype(&pango_attr_font_desc_new) attrFontDescNew = nullptr;
    decltype(&pango_attr_font_features_new) attrFontFeaturesNew = nullptr;
    decltype(&pango_attr_list_insert) attrListInsert = nullptr;
    decltype(&pango_attr_list_new) attrListNew = nullptr;
    decltype(&pango_attr_list_unref) attrListUnref = nullptr;
    decltype(&pango_cairo_context_set_font_options) cairoContextSetFontOptions = nullptr;
    decltype(&pango_cairo_font_map_get_type) cairoFontMapGetType = nullptr;
    decltype(&pango_cairo_font_map_new) cairoFontMapNew = nullptr;
    decltype(&pango_cairo_font_map_set_resolution) cairoFontMapSetResolution = nullptr;
    decltype(&pango_context_set_language) contextSetLanguage = nullptr;
    decltype(&pango_context_set_round_glyph_positions) contextSetRoundGlyphPositions = nullptr;
    decltype(&pango_fc_font_get_pattern) fcFontGetPattern = nullptr;
    decltype(&pango_fc_font_get_type) fcFontGetType = nullptr;
    decltype(&pango_fc_font_map_config_changed) fcFontMapConfigChanged = nullptr;
    decltype(&pango_fc_font_map_get_type) fcFontMapGetType = nullptr;
    decltype(&pango_find_base_dir) findBaseDir = nullptr;
    decltype(&pango_font_description_free) fontDescriptionFree = nullptr;
    decltype(&pango_font_description_new) fontDescriptionNew = nullptr;
    decltype(&pango_font_description_set_absolute_size) fontDescriptionSetAbsoluteSize = nullptr;
    decltype(&pango_font_description_set_family) fontDescriptionSetFamily = nullptr;
    decltype(&pango_font_description_set_stretch) fontDescriptionSetStretch = nullptr;
    decltype(&pango_font_description_set_style) fontDescriptionSetStyle = nullptr;
    decltype(&pango_font_description_set_weight) fontDescriptionSetWeight = nullptr;
    decltype(&pango_font_map_create_context) fontMapCreateContext = nullptr;
    decltype(&pango_get_log_attrs) getLogAttrs = nullptr;
    decltype(&pango_glyph_string_free) glyphStringFree = nullptr;
    decltype(&pango_glyph_string_new) glyphStringNew = nullptr;
    decltype(&pango_item_copy) itemCopy = nullptr;
    decltype(&pango_item_free) itemFree = nullptr;
    decltype(&pango_itemize_with_base_dir) itemizeWithBaseDir = nullptr;
    decltype(&pango_language_from_string) languageFromString = nullptr;
    decltype(&pango_shape_with_flags) shapeWithFlags = nullptr;
    // Of the object system under Pango, loaded with it.
    decltype(&g_object_unref) objectUnref = nullptr;
    decltype(&g_type_check_instance_cast) typeCheckInstanceCast = nullptr;
    decltype(&g_type_check_instance_is_a) typeCheckInstanceIsA = nullptr;

    bool resolve(const SharedLibrary& library) {
        return library.resolve(attrFontDescNew, "pango_attr_font_desc_new") &&
               library.resolve(attrFontFeaturesNew, "pango_attr_font_features_new") &&
               library.resolve(attrListInsert, "pango_attr_list_insert") &&
               library.resolve(attrListNew, "pango_attr_list_new") &&
               library.resolve(attrListUnref, "pango_attr_list_unref") &&
               library.resolve(cairoContextSetFontOptions, "pango_cairo_context_set_font_options") &&
               library.resolve(cairoFontMapGetType, "pango_cairo_font_map_get_type") &&
               library.resolve(cairoFontMapNew, "pango_cairo_font_map_new") &&
               library.resolve(cairoFontMapSetResolution, "pango_cairo_font_map_set_resolution") &&
               library.resolve(contextSetLanguage, "pango_context_set_language") &&
               library.resolve(contextSetRoundGlyphPositions, "pango_context_set_round_glyph_positions") &&
               library.resolve(fcFontGetPattern, "pango_fc_font_get_pattern") &&
               library.resolve(fcFontGetType, "pango_fc_font_get_type") &&
               library.resolve(fcFontMapConfigChanged, "pango_fc_font_map_config_changed") &&
               library.resolve(fcFontMapGetType, "pango_fc_font_map_get_type") &&
               library.resolve(findBaseDir, "pango_find_base_dir") &&
               library.resolve(fontDescriptionFree, "pango_font_description_free") &&
               library.resolve(fontDescriptionNew, "pango_font_description_new") &&
               library.resolve(fontDescriptionSetAbsoluteSize, "pango_font_description_set_absolute_size") &&
               library.resolve(fontDescriptionSetFamily, "pango_font_description_set_family") &&
               library.resolve(fontDescriptionSetStretch, "pango_font_description_set_stretch") &&
               library.resolve(fontDescriptionSetStyle, "pango_font_description_set_style") &&
               library.resolve(fontDescriptionSetWeight, "pango_font_description_set_weight") &&
               library.resolve(fontMapCreateContext, "pango_font_map_create_context") &&
               library.resolve(getLogAttrs, "pango_get_log_attrs") &&
               library.resolve(glyphStringFree, "pango_glyph_string_free") &&
               library.resolve(glyphStringNew, "pango_glyph_string_new") &&
               library.resolve(itemCopy, "pango_item_copy") && library.resolve(itemFree, "pango_item_free") &&
               library.resolve(itemizeWithBaseDir, "pango_itemize_with_base_dir") &&
               library.resolve(languageFromString, "pango_language_from_string") &&
               library.resolve(shapeWithFlags, "pango_shape_with_flags") &&
               library.resolve(objectUnref, "g_object_unref") &&
               library.resolve(typeCheckInstanceCast, "g_type_check_instance_cast") &&
               library.resolve(typeCheckInstanceIsA, "g_type_check_instance_is_a");
    }
};
#pragma GCC diagnostic pop

// The dynamic loader's own exit status for a program whose library is missing.
constexpr int kMissingLibraryExitCode = 127;

// Pango is part of the program as installed: without it no text can be laid out, as a program linked
// with it would not have started.
const PangoFunctions& pango() {
    static const PangoFunctions* const functions = [] {
        const PangoFunctions* found =
            SharedLibrary::functionTable<PangoFunctions>(VELONMAR_PANGOCAIRO_LIBRARY);
        if (!found) {
            std::fprintf(stderr, "Velonmar: the text library %s could not be loaded.\n",
                         VELONMAR_PANGOCAIRO_LIBRARY);
            std::_Exit(kMissingLibraryExitCode);
        }
        return found;
    }();
    return *functions;
}

// The object as one of the type's, checked as the object system's cast macros check it.
template <typename T> T* castToPangoType(void* object, GType type) {
    return static_cast<T*>(
        static_cast<void*>(pango().typeCheckInstanceCast(static_cast<GTypeInstance*>(object), type)));
}

bool isOfPangoType(void* object, GType type) {
    return object && pango().typeCheckInstanceIsA(static_cast<GTypeInstance*>(object), type);
}

// Baseline rise per superscript level, as a fraction of the point size.
constexpr double kSuperscriptRise = 0.4;
// The expansion attribute is a logarithm; beyond this it would only make glyphs vanish or explode.
constexpr double kTextShaperMaxExpansion = 4;
// A kern no larger than this counts as kern 0, which turns pair kerning off, as the text commands count it.
constexpr double kKerningOffSize = 5e-4;

// The item Pango gives a text of plain Latin characters in one font: kept for the font and for whether
// the text has letters (its script Latin) or none (common), null when Pango gives such a text several.
struct PlainLatinItem {
    Ref<const FontFace> face;
    double size = 0;
    bool letters = false;
    PangoItem* item = nullptr;
};

// Pango objects are not thread-safe; each thread shapes with its own font map and context.
struct PangoSession {
    PangoFontMap* fontMap = nullptr;
    PangoContext* context = nullptr;
    unsigned fontGeneration = FontFace::applicationFontGeneration();
    std::vector<PlainLatinItem> plainItems;

    void forgetPlainItems() {
        for (PlainLatinItem& kept : plainItems)
            if (kept.item)
                pango().itemFree(kept.item);
        plainItems.clear();
    }

    PangoSession() {
        fontMap = pango().cairoFontMapNew();
        // At 72 dpi one Pango point is one of our units.
        pango().cairoFontMapSetResolution(
            castToPangoType<PangoCairoFontMap>(fontMap, pango().cairoFontMapGetType()), 72);
        context = pango().fontMapCreateContext(fontMap);
        // Unhinted and unrounded, so widths scale exactly with the size and match the outlines.
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        pango().cairoContextSetFontOptions(context, options);
        cairo_font_options_destroy(options);
        pango().contextSetRoundGlyphPositions(context, FALSE);
        pango().contextSetLanguage(context, pango().languageFromString("en"));
    }
    ~PangoSession() {
        forgetPlainItems();
        pango().objectUnref(context);
        pango().objectUnref(fontMap);
    }
    PangoSession(const PangoSession&) = delete;
    PangoSession& operator=(const PangoSession&) = delete;
};

PangoSession& session() {
    thread_local PangoSession s;
    // Fonts taken from documents since the last layout: the font map lists its fonts again.
    if (const unsigned generation = FontFace::applicationFontGeneration(); generation != s.fontGeneration) {
        pango().fcFontMapConfigChanged(
            castToPangoType<PangoFcFontMap>(s.fontMap, pango().fcFontMapGetType()));
        s.forgetPlainItems();
        s.fontGeneration = generation;
    }
    return s;
}

PangoStretch pangoStretch(int fcWidth) {
    struct Row {
        int width;
        PangoStretch stretch;
    };
    static constexpr Row rows[] = {
        {FC_WIDTH_ULTRACONDENSED, PANGO_STRETCH_ULTRA_CONDENSED},
        {FC_WIDTH_EXTRACONDENSED, PANGO_STRETCH_EXTRA_CONDENSED},
        {FC_WIDTH_CONDENSED, PANGO_STRETCH_CONDENSED},
        {FC_WIDTH_SEMICONDENSED, PANGO_STRETCH_SEMI_CONDENSED},
        {FC_WIDTH_NORMAL, PANGO_STRETCH_NORMAL},
        {FC_WIDTH_SEMIEXPANDED, PANGO_STRETCH_SEMI_EXPANDED},
        {FC_WIDTH_EXPANDED, PANGO_STRETCH_EXPANDED},
        {FC_WIDTH_EXTRAEXPANDED, PANGO_STRETCH_EXTRA_EXPANDED},
        {FC_WIDTH_ULTRAEXPANDED, PANGO_STRETCH_ULTRA_EXPANDED},
    };
    const Row* best = &rows[0];
    for (const Row& row : rows)
        if (std::abs(row.width - fcWidth) < std::abs(best->width - fcWidth))
            best = &row;
    return best->stretch;
}

// Pango keeps sizes and advances in ints of 1/1024 point: a larger size would overflow them, so text set
// larger (a damaged file's) is shaped at this size, whose advances still fit.
constexpr double kLargestShapedPointSize = 1 << 20;

PangoFontDescription* describe(const Font& font) {
    PangoFontDescription* d = pango().fontDescriptionNew();
    pango().fontDescriptionSetFamily(d, font.familyName().c_str());
    pango().fontDescriptionSetWeight(
        d, static_cast<PangoWeight>(FcWeightToOpenType(font.face().fontconfigWeight())));
    const int slant = font.face().fontconfigSlant();
    pango().fontDescriptionSetStyle(d, slant == FC_SLANT_ITALIC    ? PANGO_STYLE_ITALIC
                                       : slant == FC_SLANT_OBLIQUE ? PANGO_STYLE_OBLIQUE
                                                                   : PANGO_STYLE_NORMAL);
    pango().fontDescriptionSetStretch(d, pangoStretch(font.face().fontconfigWidth()));
    pango().fontDescriptionSetAbsoluteSize(d, std::clamp(font.pointSize(), 0.0, kLargestShapedPointSize) *
                                                  PANGO_SCALE);
    return d;
}

// The installed face Pango chose for an item, at the size the text asked for.
Ref<const Font> fontOfItem(PangoFont* pangoFont, const Font& requested) {
    if (pangoFont && isOfPangoType(pangoFont, pango().fcFontGetType())) {
        FcPattern* pattern =
            pango().fcFontGetPattern(castToPangoType<PangoFcFont>(pangoFont, pango().fcFontGetType()));
        FcChar8* file = nullptr;
        int index = 0;
        if (pattern && FcPatternGetString(pattern, FC_FILE, 0, &file) == FcResultMatch && file) {
            FcPatternGetInteger(pattern, FC_INDEX, 0, &index);
            if (file && requested.face().file() == reinterpret_cast<const char*>(file) &&
                requested.face().index() == index)
                return Ref<const Font>::retaining(&requested);
            if (Ref<const Font> font = Font::withFace(
                    FontFace::faceForFile(reinterpret_cast<const char*>(file), index), requested.pointSize()))
                return font;
        }
    }
    return Ref<const Font>::retaining(&requested);
}

// OpenType features for a run: ligature 0 turns the standard ligatures off, 2 adds the discretionary
// ones; a kern of 0 turns the font's pair kerning off, any other kern is added to it.
std::string runFeatures(const TextAttributes& attributes) {
    std::string features;
    if (const AttributeValue* ligature = attributes.find(kLigatureAttributeName)) {
        if (ligature->integer() == 0)
            features = "liga=0,clig=0";
        else if (ligature->integer() == 2)
            features = "dlig=1";
    }
    if (const AttributeValue* kern = attributes.find(kKernAttributeName);
        kern && std::fabs(kern->number()) <= kKerningOffSize)
        features += features.empty() ? "kern=0" : ",kern=0";
    return features;
}

} // namespace

Ref<const Font> TextShaper::fontAt(const AttributedString& text, std::size_t index) {
    if (Ref<const Font> font = text.attributesAtIndex(index).font())
        return font;
    return Font::defaultFont();
}

namespace {

constexpr char32_t kShaperReplacementCharacter = 0xFFFD;

// A paragraph as UTF-8 for Pango, with the way back from each byte to its UTF-16 index in the paragraph,
// and from each unit to its byte and its code point (one entry past the end each).
struct ParagraphUtf8 {
    std::string utf8;
    std::vector<std::size_t> unitOfByte;
    std::vector<std::size_t> byteOfUnit;
    std::vector<std::size_t> codePointOfUnit;
    std::size_t codePoints = 0;
};

ParagraphUtf8 paragraphUtf8(std::u16string_view units) {
    ParagraphUtf8 p;
    p.byteOfUnit.assign(units.size() + 1, 0);
    p.codePointOfUnit.assign(units.size() + 1, 0);
    p.utf8.reserve(units.size());
    p.unitOfByte.reserve(units.size() + 1);
    for (std::size_t i = 0; i < units.size();) {
        const bool pair = units[i] >= 0xD800 && units[i] <= 0xDBFF && i + 1 < units.size() &&
                          units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF;
        const std::size_t width = pair ? 2 : 1;
        char32_t code = pair ? 0x10000 + ((char32_t(units[i]) - 0xD800) << 10) + (units[i + 1] - 0xDC00)
                             : char32_t(units[i]);
        // A lone surrogate stands for the replacement character. Pango takes a NUL for the end of the
        // text: U+0001, a control character of the same kind and byte length, stands in for it.
        if (!pair && code >= 0xD800 && code <= 0xDFFF)
            code = kShaperReplacementCharacter;
        else if (code == 0)
            code = 1;
        for (std::size_t k = 0; k < width; ++k) {
            p.byteOfUnit[i + k] = p.utf8.size();
            p.codePointOfUnit[i + k] = p.codePoints;
        }
        const std::size_t before = p.utf8.size();
        appendUtf8(p.utf8, code);
        p.unitOfByte.insert(p.unitOfByte.end(), p.utf8.size() - before, i);
        ++p.codePoints;
        i += width;
    }
    p.byteOfUnit[units.size()] = p.utf8.size();
    p.codePointOfUnit[units.size()] = p.codePoints;
    p.unitOfByte.push_back(units.size());
    return p;
}

// The font of a run of the paragraph, over its units, and what its other attributes do to its clusters,
// worked out once for the run rather than for each cluster.
struct RunFont {
    std::size_t start, end;
    Ref<const Font> font;
    double expansion = 1;      // of every advance
    double kern = 0;           // added after each cluster
    double shift = 0;          // of the baseline, up
    std::string features = {}; // OpenType features for Pango, when any
};

// The run over the unit; hint, the run found last, is tried first, as clusters come in order.
const RunFont& runFontAt(const std::vector<RunFont>& runFonts, std::size_t unit, std::size_t& hint) {
    if (hint < runFonts.size() && unit >= runFonts[hint].start && unit < runFonts[hint].end)
        return runFonts[hint];
    for (std::size_t r = 0; r < runFonts.size(); ++r)
        if (unit >= runFonts[r].start && unit < runFonts[r].end)
            return runFonts[hint = r];
    return runFonts.back();
}

RunFont runFontOf(const TextAttributes& attributes, std::size_t start, std::size_t end) {
    RunFont run{start, end, attributes.font()};
    if (!run.font)
        run.font = Font::defaultFont();
    const double logExpansion = attributes.number(kExpansionAttributeName);
    run.expansion = std::exp(std::isfinite(logExpansion)
                                 ? std::clamp(logExpansion, -kTextShaperMaxExpansion, kTextShaperMaxExpansion)
                                 : 0);
    run.kern = attributes.number(kKernAttributeName);
    const double shift =
        attributes.number(kBaselineOffsetAttributeName) +
        attributes.number(kSuperscriptAttributeName) * kSuperscriptRise * run.font->pointSize();
    run.shift = std::isfinite(shift) ? shift : 0;
    return run;
}

// The runs of the paragraph, over its units.
std::vector<RunFont> runFontsOf(const AttributedString& text, Range paragraph) {
    std::vector<RunFont> runFonts;
    for (const AttributedString::Run& run : text.attributeRuns(paragraph)) {
        const std::size_t start = run.range.location - paragraph.location;
        runFonts.push_back(runFontOf(*run.attributes, start, start + run.range.length));
        runFonts.back().features = runFeatures(*run.attributes);
    }
    return runFonts;
}

// Fonts and ligature settings of the runs, as Pango attributes over byte ranges; the caller unrefs them.
PangoAttrList* runAttributes(const std::vector<RunFont>& runFonts,
                             const std::vector<std::size_t>& byteOfUnit) {
    PangoAttrList* attributes = pango().attrListNew();
    for (std::size_t r = 0; r < runFonts.size(); ++r) {
        const RunFont& run = runFonts[r];
        // Runs that differ only in what shaping does not read (a colour, a shift) are shaped as one, so
        // that a pair across them keeps its kerning and a script its joins. A run spaced or stretched
        // otherwise stands apart: its characters were placed one by one.
        std::size_t end = run.end;
        while (r + 1 < runFonts.size() && runFonts[r + 1].font->isEqual(*run.font) &&
               runFonts[r + 1].features == run.features && runFonts[r + 1].kern == run.kern &&
               runFonts[r + 1].expansion == run.expansion)
            end = runFonts[++r].end;
        PangoFontDescription* description = describe(*run.font);
        PangoAttribute* fontAttribute = pango().attrFontDescNew(description);
        pango().fontDescriptionFree(description);
        fontAttribute->start_index = static_cast<guint>(byteOfUnit[run.start]);
        fontAttribute->end_index = static_cast<guint>(byteOfUnit[end]);
        pango().attrListInsert(attributes, fontAttribute);
        if (!run.features.empty()) {
            PangoAttribute* featureAttribute = pango().attrFontFeaturesNew(run.features.c_str());
            featureAttribute->start_index = fontAttribute->start_index;
            featureAttribute->end_index = fontAttribute->end_index;
            pango().attrListInsert(attributes, featureAttribute);
        }
    }
    return attributes;
}

// Appends the clusters of one shaped item, and their glyphs. Glyphs of a right-to-left item come in visual
// order; clusters are built in logical order.
void appendItemClusters(const PangoItem& item, const PangoGlyphString& glyphs,
                        const std::vector<std::size_t>& unitOfByte, std::size_t paragraphLocation,
                        const Ref<const Font>& itemFont, ShapedParagraph* paragraph) {
    std::vector<ShapedCluster>& clusters = paragraph->clusters;
    const std::size_t firstCluster = clusters.size();
    for (int i = 0; i < glyphs.num_glyphs; ++i) {
        const int gi = (item.analysis.level % 2) ? glyphs.num_glyphs - 1 - i : i;
        const PangoGlyphInfo& info = glyphs.glyphs[gi];
        const std::size_t unit = unitOfByte[static_cast<std::size_t>(item.offset + glyphs.log_clusters[gi])];
        if (clusters.size() == firstCluster || clusters.back().location != paragraphLocation + unit) {
            ShapedCluster cluster;
            cluster.location = paragraphLocation + unit;
            cluster.firstGlyph = paragraph->glyphs.size();
            cluster.font = itemFont;
            cluster.level = item.analysis.level;
            clusters.push_back(std::move(cluster));
        }
        const bool unknown = (info.glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0;
        const bool drawable = !unknown && info.glyph != PANGO_GLYPH_EMPTY;
        paragraph->glyphs.push_back({drawable ? static_cast<Glyph>(info.glyph) : 0,
                                     static_cast<double>(info.geometry.width) / PANGO_SCALE,
                                     static_cast<double>(info.geometry.x_offset) / PANGO_SCALE,
                                     -static_cast<double>(info.geometry.y_offset) / PANGO_SCALE, unknown});
        ++clusters.back().glyphCount;
    }
}

// A cluster's per-character facts that line breaking needs (its first unit at local in the paragraph,
// in run), then its width after expansion and kerning, and its baseline shift.
void finishCluster(ShapedCluster& cluster, std::span<ShapedGlyph> glyphs, const RunFont& run,
                   std::u16string_view units, std::size_t local, const std::vector<PangoLogAttr>& logAttrs,
                   const std::vector<std::size_t>& codePointOfUnit) {
    const PangoLogAttr& first = logAttrs[codePointOfUnit[local]];
    cluster.breakBefore = first.is_line_break;
    cluster.charBreakBefore = first.is_char_break;
    cluster.graphemeStart = first.is_cursor_position;
    cluster.whitespace = true;
    for (std::size_t u = local; u < local + cluster.length && u < units.size(); ++u)
        cluster.whitespace = cluster.whitespace && logAttrs[codePointOfUnit[u]].is_white;
    const char16_t ch = units[local];
    cluster.tab = ch == u'\t';
    cluster.lineSeparator = ch == u'\u2028';
    const bool nul = ch == 0;
    if (cluster.tab || cluster.lineSeparator || nul)
        for (ShapedGlyph& g : glyphs)
            g = {0, 0, 0, 0};
    // Controls and invisible format characters have nothing to show, font or not.
    char32_t code = ch;
    if (ch >= 0xD800 && ch < 0xDC00 && local + 1 < units.size() && units[local + 1] >= 0xDC00 &&
        units[local + 1] < 0xE000)
        code = 0x10000 + ((static_cast<char32_t>(ch) - 0xD800) << 10) + (units[local + 1] - 0xDC00);
    const GUnicodeType type = g_unichar_type(static_cast<gunichar>(code));
    if (type == G_UNICODE_CONTROL || type == G_UNICODE_FORMAT || type == G_UNICODE_LINE_SEPARATOR ||
        type == G_UNICODE_PARAGRAPH_SEPARATOR)
        for (ShapedGlyph& g : glyphs)
            g.missing = false;

    cluster.width = 0;
    for (ShapedGlyph& g : glyphs) {
        g.advance *= run.expansion;
        cluster.width += g.advance;
    }
    if (std::isfinite(run.kern) && !glyphs.empty() && !cluster.tab && !nul) {
        glyphs.back().advance += run.kern;
        cluster.width += run.kern;
    }
    cluster.baselineShift = run.shift;
}

// A text is often shaped several times running with the same characters and attributes: measured, laid
// out in its box, laid out again once the box has moved or changed width. Shaping is most of the cost of a
// layout and gives the same clusters each time, only moved to where the paragraph starts, so each thread
// keeps its last few paragraphs. Longer paragraphs are shaped afresh: they are being typed into, and change.
constexpr std::size_t kShapedMemoEntries = 8;
constexpr std::size_t kShapedMemoLongestParagraph = 1024;

struct ShapedMemoEntry {
    std::u16string units;
    // The runs over the paragraph, their ranges from its start. Fonts compare by face and size, which
    // is all shaping asks of them.
    std::vector<std::pair<Range, TextAttributes>> runs;
    std::size_t location = 0;
    std::shared_ptr<const ShapedParagraph> shaped;
};

struct ShapedMemo {
    std::vector<ShapedMemoEntry> entries;
    std::size_t next = 0;

    static ShapedMemo& current() {
        // The session first, so that it outlives the fonts the memo holds when the thread ends.
        session();
        thread_local ShapedMemo memo;
        return memo;
    }

    static bool sameRuns(const ShapedMemoEntry& entry, const std::vector<AttributedString::Run>& runs,
                         std::size_t start) {
        if (entry.runs.size() != runs.size())
            return false;
        for (std::size_t r = 0; r < runs.size(); ++r) {
            const auto& [range, attributes] = entry.runs[r];
            if (range.location != runs[r].range.location - start || range.length != runs[r].range.length ||
                !(attributes == *runs[r].attributes))
                return false;
        }
        return true;
    }

    const ShapedMemoEntry* find(std::u16string_view units, const std::vector<AttributedString::Run>& runs,
                                std::size_t start) const {
        for (const ShapedMemoEntry& entry : entries)
            if (entry.units == units && sameRuns(entry, runs, start))
                return &entry;
        return nullptr;
    }

    void keep(std::u16string_view units, const std::vector<AttributedString::Run>& runs, std::size_t start,
              const std::shared_ptr<const ShapedParagraph>& shaped) {
        ShapedMemoEntry entry{std::u16string(units), {}, start, shaped};
        for (const AttributedString::Run& run : runs)
            entry.runs.emplace_back(makeRange(run.range.location - start, run.range.length), *run.attributes);
        if (entries.size() < kShapedMemoEntries)
            entries.push_back(std::move(entry));
        else
            entries[next] = std::move(entry);
        next = (next + 1) % kShapedMemoEntries;
    }
};

ShapedParagraph shapeAfresh(const AttributedString& text, Range paragraph);

} // namespace

ShapedParagraph TextShaper::shapeParagraph(const AttributedString& text, Range paragraph) {
    const SharedShapedParagraph shared = shapeParagraphShared(text, paragraph);
    ShapedParagraph shaped = *shared.shaped;
    for (ShapedCluster& cluster : shaped.clusters)
        cluster.location = shared.locationOf(cluster);
    return shaped;
}

SharedShapedParagraph TextShaper::shapeParagraphShared(const AttributedString& text, Range paragraph) {
    if (!text.isValidRange(paragraph) || paragraph.length == 0 ||
        paragraph.length > kShapedMemoLongestParagraph)
        return {std::make_shared<const ShapedParagraph>(shapeAfresh(text, paragraph)), 0};
    const std::u16string_view units =
        std::u16string_view(text.string()).substr(paragraph.location, paragraph.length);
    const std::vector<AttributedString::Run> runs = text.attributeRuns(paragraph);
    ShapedMemo& memo = ShapedMemo::current();
    if (const ShapedMemoEntry* kept = memo.find(units, runs, paragraph.location))
        return {kept->shaped, static_cast<std::ptrdiff_t>(paragraph.location) -
                                  static_cast<std::ptrdiff_t>(kept->location)};
    std::shared_ptr<const ShapedParagraph> shaped =
        std::make_shared<const ShapedParagraph>(shapeAfresh(text, paragraph));
    memo.keep(units, runs, paragraph.location, shaped);
    return {std::move(shaped), 0};
}

namespace {

// Letters, digits and spaces of ASCII alone, as most labels of a drawing are.
bool isPlainLatin(std::u16string_view units) {
    return std::all_of(units.begin(), units.end(), [](char16_t c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u' ';
    });
}

bool hasLetter(std::u16string_view units) {
    return std::any_of(units.begin(), units.end(),
                       [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); });
}

// The breaks of such a text, as Pango's rules give them, without its scan through the Unicode tables that
// costs as much as shaping the text: a line may break after spaces only (letters and digits hold together
// and a space never starts a line), and every character is a grapheme of its own. Only the facts the
// shaper reads are set, one entry per character and one past the end.
void plainLatinLogAttrs(std::u16string_view units, std::vector<PangoLogAttr>& logAttrs) {
    for (std::size_t i = 0; i <= units.size(); ++i) {
        PangoLogAttr& attr = logAttrs[i];
        const bool end = i == units.size();
        attr.is_line_break = end || (i > 0 && units[i - 1] == u' ' && units[i] != u' ');
        attr.is_mandatory_break = end;
        attr.is_char_break = true;
        attr.is_cursor_position = true;
        attr.is_white = end || units[i] == u' ';
    }
}

// Itemizing a label of a drawing costs as much as shaping it. Pango gives a text of plain Latin characters
// in one font without features one item over all of it: in the font it picks for each of them, which is the
// font of the one item it gives a text holding every such character, and in the script Latin with a letter
// (common characters take the script around them), common without one. Each thread keeps those items, made
// from such a text, and hands a copy out over the paragraph; none when Pango gave that text several items.
constexpr std::string_view kPlainLatinProbe =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 ";
constexpr std::string_view kPlainCommonProbe = "0123456789 ";
constexpr std::size_t kKeptPlainLatinItems = 16;

PangoItem* plainLatinItem(const Font& font, bool letters, const std::string& utf8, std::size_t codePoints) {
    PangoSession& s = session();
    const auto kept = std::find_if(s.plainItems.begin(), s.plainItems.end(), [&](const PlainLatinItem& k) {
        return k.face.get() == &font.face() && k.size == font.pointSize() && k.letters == letters;
    });
    PangoItem* made = kept != s.plainItems.end() ? kept->item : nullptr;
    if (kept == s.plainItems.end()) {
        const std::string_view probe = letters ? kPlainLatinProbe : kPlainCommonProbe;
        PangoAttrList* attributes = pango().attrListNew();
        PangoFontDescription* description = describe(font);
        PangoAttribute* fontAttribute = pango().attrFontDescNew(description);
        pango().fontDescriptionFree(description);
        fontAttribute->start_index = 0;
        fontAttribute->end_index = static_cast<guint>(probe.size());
        pango().attrListInsert(attributes, fontAttribute);
        GList* items = pango().itemizeWithBaseDir(s.context, PANGO_DIRECTION_LTR, probe.data(), 0,
                                                  static_cast<int>(probe.size()), attributes, nullptr);
        for (GList* node = items; node; node = node->next) {
            auto* item = static_cast<PangoItem*>(node->data);
            if (!items->next && item->offset == 0 && item->length == static_cast<int>(probe.size()) &&
                item->analysis.level == 0 && !item->analysis.extra_attrs)
                made = item;
            else
                pango().itemFree(item);
        }
        g_list_free(items);
        pango().attrListUnref(attributes);
        if (s.plainItems.size() >= kKeptPlainLatinItems) {
            if (s.plainItems.front().item)
                pango().itemFree(s.plainItems.front().item);
            s.plainItems.erase(s.plainItems.begin());
        }
        s.plainItems.push_back({font.faceRef(), font.pointSize(), letters, made});
    }
    if (!made)
        return nullptr;
    PangoItem* item = pango().itemCopy(made);
    item->offset = 0;
    item->length = static_cast<int>(utf8.size());
    item->num_chars = static_cast<int>(codePoints);
    return item;
}

ShapedParagraph shapeAfresh(const AttributedString& text, Range paragraph) {
    ShapedParagraph result;
    std::vector<ShapedCluster>& clusters = result.clusters;
    if (!text.isValidRange(paragraph))
        return result;
    result.caretStops.assign(paragraph.length + 1, true);
    if (paragraph.length == 0)
        return result;
    const std::u16string_view units =
        std::u16string_view(text.string()).substr(paragraph.location, paragraph.length);
    // Mostly a cluster and a glyph for each unit: room for them at once rather than a list grown in steps.
    clusters.reserve(units.size());
    result.glyphs.reserve(units.size());
    const ParagraphUtf8 p = paragraphUtf8(units);
    const std::string& utf8 = p.utf8;
    const std::vector<std::size_t>& unitOfByte = p.unitOfByte;
    const std::vector<std::size_t>& codePointOfUnit = p.codePointOfUnit;
    const int byteLength = static_cast<int>(utf8.size());

    const std::vector<RunFont> runFonts = runFontsOf(text, paragraph);
    const bool plain = isPlainLatin(units);

    // Break opportunities, grapheme boundaries and white space, one entry per code point and one past
    // the end.
    std::vector<PangoLogAttr> logAttrs(p.codePoints + 1);
    if (plain)
        plainLatinLogAttrs(units, logAttrs);
    else
        pango().getLogAttrs(utf8.data(), byteLength, -1, pango().languageFromString("en"), logAttrs.data(),
                            static_cast<int>(logAttrs.size()));
    for (std::size_t u = 1; u < units.size(); ++u)
        result.caretStops[u] =
            codePointOfUnit[u] != codePointOfUnit[u - 1] && logAttrs[codePointOfUnit[u]].is_cursor_position;

    PangoContext* context = session().context;
    // The paragraph runs the way its first strong character does.
    const bool rtl = pango().findBaseDir(utf8.data(), byteLength) == PANGO_DIRECTION_RTL;
    result.rightToLeft = rtl;
    GList* items = nullptr;
    if (plain && runFonts.size() == 1 && runFonts.front().features.empty() && !rtl)
        if (PangoItem* item = plainLatinItem(*runFonts.front().font, hasLetter(units), utf8, p.codePoints))
            items = g_list_prepend(nullptr, item);
    if (!items) {
        PangoAttrList* attributes = runAttributes(runFonts, p.byteOfUnit);
        items = pango().itemizeWithBaseDir(context, rtl ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_LTR,
                                           utf8.data(), 0, byteLength, attributes, nullptr);
        pango().attrListUnref(attributes);
    }
    PangoGlyphString* glyphs = pango().glyphStringNew();
    std::size_t hint = 0;
    for (GList* node = items; node; node = node->next) {
        auto* item = static_cast<PangoItem*>(node->data);
        pango().shapeWithFlags(utf8.data() + item->offset, item->length, utf8.data(), byteLength,
                               &item->analysis, glyphs, PANGO_SHAPE_NONE);
        const std::size_t itemStart = unitOfByte[static_cast<std::size_t>(item->offset)];
        const std::size_t itemEnd = unitOfByte[static_cast<std::size_t>(item->offset + item->length)];
        const Font& requested = *runFontAt(runFonts, itemStart, hint).font;
        const Ref<const Font> itemFont = fontOfItem(item->analysis.font, requested);
        const std::size_t firstCluster = clusters.size();
        appendItemClusters(*item, *glyphs, unitOfByte, paragraph.location, itemFont, &result);
        // Lengths, and the per-character facts that line breaking needs.
        for (std::size_t c = firstCluster; c < clusters.size(); ++c) {
            ShapedCluster& cluster = clusters[c];
            const std::size_t next =
                c + 1 < clusters.size() ? clusters[c + 1].location : paragraph.location + itemEnd;
            cluster.length = next > cluster.location ? next - cluster.location : 1;
            const std::size_t local = cluster.location - paragraph.location;
            finishCluster(cluster, std::span(result.glyphs).subspan(cluster.firstGlyph, cluster.glyphCount),
                          runFontAt(runFonts, local, hint), units, local, logAttrs, codePointOfUnit);
        }
        pango().itemFree(item);
    }
    g_list_free(items);
    pango().glyphStringFree(glyphs);
    return result;
}

} // namespace

} // namespace platform
