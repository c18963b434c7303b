/*
 * Collects the glyphs a drawing's text needs and writes them as SVG font elements. Recording comes
 * first: each font gets one entry under its name, with a list of glyphs and a parallel list of
 * characters. embeddedFontElementsForGlyphMode then adds the characters its mode calls for, but
 * only to fonts already recorded, and embeddedFontElements reopens each font at the design size to
 * build its element. Glyphs added for one mode stay in the collection and show up in later calls.
 */
#include "exchange/svg/writer/VLDSVGEmbeddedFonts.h"

#include "exchange/export/VLDExport.h"
#include "exchange/svg/VLDXMLElement.h"
#include "foundation/VLDNumberStrings.h"
#include "geometry/VLDSVGPathData.h"

#include "platform/BezierPath.h"
#include "platform/GlyphOutline.h"

#include <algorithm>
#include <cstdio>

using platform::Ref;

namespace {

// Outlines are taken at the size of the font's design grid, so that path data needs no scaling.
constexpr double kUnitsPerEm = 2048;
// The range a font's covered characters are looked for in: beyond it lie scripts no drawing embeds whole.
constexpr char32_t kFirstCoveredCharacter = 0x21;
constexpr char32_t kLastCoveredCharacter = 0x3FFF;
// The first character that is not a control character.
constexpr char32_t kFirstPrintable = 0x20;

// Only the space gets past recordEmbeddedFontGlyphs; the other three lie below 0x20 and are
// skipped there.
const std::u32string& whiteSpaceCharacters() {
    static const std::u32string set = U" \n\t\r";
    return set;
}

const std::u32string& englishCharacters() {
    static const std::u32string set =
        U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
        U"\u20AC\u0026\u2022\u00A9\u003E\u003C\u0022\u201C\u201D\u2018\u2019\u00AE\u00A3\u2122\u00A0\u00AD";
    return set;
}

bool isAlphanumeric(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
}

// A glyph: its character goes into the file as the writer made it, a reference for anything but a
// letter or digit, which the attribute escaping would otherwise mangle.
class GlyphElement : public VLDXMLElement {
public:
    // The text must arrive ready for XML, since it is written out without escaping;
    // unicodeAttribute produces that form.
    GlyphElement(std::string unicode) : VLDXMLElement("glyph"), unicodeText(std::move(unicode)) {}
    // The unicode attribute is written by hand and is not in the element's attribute lists. Adding
    // it there as well would write it twice, which is not well-formed XML.
    void writeEmptyElementToData(std::string& data, std::string_view indent,
                                 const SVGWriteContext& context) const override {
        data += indent;
        data += "<glyph unicode=\"" + unicodeText + "\"";
        data += attributeStringWithIndent(indent, context).value_or("");
        data += "/>\n";
    }

private:
    std::string unicodeText;
};

// Other characters become a hexadecimal reference of at least four digits: an ampersand, 0x26, is
// written with the digits 0026. Even eight digits take only 13 bytes with the terminator, so the
// buffer of 16 is enough.
std::string unicodeAttribute(char32_t c) {
    if (isAlphanumeric(c))
        return std::string(1, static_cast<char>(c));
    char reference[16];
    std::snprintf(reference, sizeof reference, "&#x%04x;", static_cast<unsigned>(c));
    return reference;
}

// Taking pairs keeps a name and its value in step; they are split here into the two lists that the
// element matches by position.
Ref<VLDXMLElement> textElement(const std::vector<std::pair<std::string, std::string>>& attributes,
                               const char* name) {
    auto element = platform::make<VLDXMLElement>(name);
    std::vector<std::string> names, values;
    for (const auto& [key, value] : attributes) {
        names.push_back(key);
        values.push_back(value);
    }
    element->setAttributeNames(std::move(names));
    element->setAttributeValues(std::move(values));
    return element;
}

// The font must be open at kUnitsPerEm, as embeddedFontElements sees to. Metrics and outlines are
// written unscaled and are right only against the units-per-em of the face: an advance of half an
// em comes out as 1024.
Ref<VLDXMLElement> fontElement(const platform::Font& font, const std::vector<platform::Glyph>& glyphs,
                               const std::u32string& characters) {
    const std::int32_t digits = numberStringPrecision();
    // This advance, the width of the font's bounding box, is the default for glyphs that state
    // none; the glyphs written below each state their own.
    auto element = textElement(
        {{"horiz-adv-x", decimalStringWithPrecision(digits, font.boundingRectForFont().size.width)}}, "font");
    element->setUseNewlines(true);
    // Text spans name fonts by family, weight and style; the face says the same, so viewers match them.
    const platform::FontTraitMask traits = font.traits();
    Ref<VLDXMLElement> face =
        textElement({{"font-family", font.familyName()},
                     {"font-weight", traits & platform::kBoldFontMask ? "bold" : "normal"},
                     {"font-style", traits & platform::kItalicFontMask ? "italic" : "normal"},
                     {"units-per-em", decimalStringWithPrecision(digits, kUnitsPerEm)},
                     {"underline-thickness", decimalStringWithPrecision(digits, font.underlineThickness())},
                     {"underline-position", decimalStringWithPrecision(digits, font.underlinePosition())}},
                    "font-face");
    element->children().push_back(face);
    element->children().push_back(VLDSVGEmbeddedFontCollection::missingGlyphElement());
    // Equal positions in the two lists belong together; the double bound keeps the loop inside
    // both should their lengths differ.
    for (std::size_t i = 0; i < glyphs.size() && i < characters.size(); ++i) {
        auto glyph = platform::make<GlyphElement>(unicodeAttribute(characters[i]));
        std::vector<std::string> names{"horiz-adv-x"};
        std::vector<std::string> values{
            decimalStringWithPrecision(digits, font.advancementForGlyph(glyphs[i]).width)};
        const Ref<platform::BezierPath> outline = platform::BezierPath::path();
        // A glyph without an outline, such as a space, gets no path data but keeps its advance, so
        // it takes up room and draws nothing.
        if (platform::appendBezierPathWithGlyph(*outline, glyphs[i], font) && !outline->isEmpty()) {
            names.push_back("d");
            values.push_back(svgPathWithPrecision(*outline, digits));
        }
        glyph->setAttributeNames(std::move(names));
        glyph->setAttributeValues(std::move(values));
        element->children().push_back(glyph);
    }
    return element;
}

} // namespace

// Entries are matched by font name alone, so one font used at two sizes shares an entry, which
// keeps the size and line height it was first seen with.
VLDSVGEmbeddedFontCollection::Entry& VLDSVGEmbeddedFontCollection::entryFor(const platform::Font& font) {
    const auto found = std::find_if(fonts.begin(), fonts.end(),
                                    [&](const Entry& entry) { return entry.name == font.fontName(); });
    if (found != fonts.end())
        return *found;
    fonts.push_back({font.fontName(), font.pointSize(), font.defaultLineHeight(), {}, {}});
    return fonts.back();
}

// With fontsOnly the font is entered without glyphs, ready for a glyph mode to fill. Empty text
// enters nothing, not even the font.
void VLDSVGEmbeddedFontCollection::recordEmbeddedFontGlyphs(const platform::Font& font,
                                                            std::u32string_view text, bool fontsOnly) {
    if (text.empty())
        return;
    Entry& entry = entryFor(font);
    if (fontsOnly)
        return;
    for (const char32_t c : text) {
        if (c < kFirstPrintable)
            continue;
        // Glyph 0 is the face's missing glyph: the font has nothing to embed for the character.
        const platform::Glyph glyph = font.glyphForCharacter(c);
        // A glyph is kept once, under the first character that led to it. The search is linear, so
        // recording a large set takes time that grows with the square of its glyph count.
        if (glyph == 0 || std::find(entry.glyphs.begin(), entry.glyphs.end(), glyph) != entry.glyphs.end())
            continue;
        entry.glyphs.push_back(glyph);
        entry.characters.push_back(c);
    }
}

void VLDSVGEmbeddedFontCollection::addEmbeddedFontGlyphsForString(std::u32string_view text) {
    // Counting by index stays valid when recording appends an entry, which happens if the reopened
    // font reports a name other than the one it was asked for by. Fonts that cannot be opened are
    // passed over.
    for (std::size_t i = 0; i < fonts.size(); ++i)
        if (const Ref<const platform::Font> font =
                platform::Font::withName(fonts[i].name, fonts[i].pointSize))
            recordEmbeddedFontGlyphs(*font, text, false);
}

// Tries each font with the characters 0x21 to 0x3FFF, leaving out the control characters 0x7F to
// 0x9F. The space lies just below this range, so embeddedFontElementsForGlyphMode adds it
// separately.
void VLDSVGEmbeddedFontCollection::addAllCoveredGlyphs() {
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        const Ref<const platform::Font> font = platform::Font::withName(fonts[i].name, fonts[i].pointSize);
        if (!font)
            continue;
        std::u32string covered;
        for (char32_t c = kFirstCoveredCharacter; c <= kLastCoveredCharacter; ++c)
            if ((c < 0x7F || c > 0x9F) && font->glyphForCharacter(c) != 0)
                covered.push_back(c);
        recordEmbeddedFontGlyphs(*font, covered, false);
    }
}

// The loop adds the 95 characters from 0xC0 to 0x11E, both ends included. Repeats in the set would
// do no harm, since recording drops glyphs it already has.
std::u32string VLDSVGEmbeddedFontCollection::commonRomanCharacters() {
    std::u32string set = englishCharacters() + U"()%.+?; _^~*@|{}[]:,$!=-#\\/";
    for (char32_t c = 0xC0; c <= 0x11E; ++c)
        set.push_back(c);
    return set;
}

// Both variants of a common set take the same branch. Glyphs recorded from text beforehand are
// still in the entries, so whether the used ones come out depends on the fontsOnly given while
// recording. An unknown mode returns nothing and leaves the collection unchanged.
std::optional<std::vector<Ref<VLDXMLElement>>>
VLDSVGEmbeddedFontCollection::embeddedFontElementsForGlyphMode(std::int32_t mode) {
    switch (mode) {
    case VLDExport::kSVGGlyphsOnlyUsed:
        addEmbeddedFontGlyphsForString(whiteSpaceCharacters());
        break;
    case VLDExport::kSVGGlyphsCommonEnglish:
    case VLDExport::kSVGGlyphsCommonEnglishAndUsed:
        addEmbeddedFontGlyphsForString(whiteSpaceCharacters());
        addEmbeddedFontGlyphsForString(englishCharacters());
        break;
    case VLDExport::kSVGGlyphsCommonRoman:
    case VLDExport::kSVGGlyphsCommonRomanAndUsed:
        addEmbeddedFontGlyphsForString(whiteSpaceCharacters());
        addEmbeddedFontGlyphsForString(commonRomanCharacters());
        break;
    case VLDExport::kSVGGlyphsAll:
        addAllCoveredGlyphs();
        addEmbeddedFontGlyphsForString(whiteSpaceCharacters());
        break;
    default:
        return std::nullopt;
    }
    return embeddedFontElements();
}

// Glyph numbers looked up at the recorded size serve here at the design size, since they belong to
// the font and not to a size. An entry without glyphs still gives a font element, with its face
// and missing glyph.
std::optional<std::vector<Ref<VLDXMLElement>>> VLDSVGEmbeddedFontCollection::embeddedFontElements() const {
    std::vector<Ref<VLDXMLElement>> elements;
    for (const Entry& entry : fonts)
        if (const Ref<const platform::Font> font = platform::Font::withName(entry.name, kUnitsPerEm))
            elements.push_back(fontElement(*font, entry.glyphs, entry.characters));
    if (elements.empty())
        return std::nullopt;
    // The notices are added only once there is a font to go with them, and they stand ahead of the
    // fonts.
    std::vector<Ref<VLDXMLElement>> result;
    for (const char* text :
         {"Warning Fonts often are registered or carry Copyright restirctions.",
          "Before using font information check with appropriate notices provided by the font "
          "creator."}) {
        auto comment = platform::make<VLDXMLComment>("");
        comment->setText(text);
        result.push_back(comment);
    }
    result.insert(result.end(), elements.begin(), elements.end());
    return result;
}

Ref<VLDXMLElement> VLDSVGEmbeddedFontCollection::missingGlyphElement() {
    const Ref<platform::BezierPath> path = platform::BezierPath::path();
    // Each row is one outline: a rectangle of 500 by 700, then four triangles within it. A
    // triangle has only three points, and the negative x of its fourth ends the inner loop, so
    // real points need an x of 0 or more. The second row moves to 250, 395, draws lines to 80, 650
    // and 420, 650, and stops.
    const platform::Point strokes[][4] = {{{0, 0}, {500, 0}, {500, 700}, {0, 700}},
                                          {{250, 395}, {80, 650}, {420, 650}, {-1, -1}},
                                          {{280, 350}, {450, 605}, {450, 95}, {-1, -1}},
                                          {{80, 50}, {250, 305}, {420, 50}, {-1, -1}},
                                          {{50, 605}, {220, 350}, {50, 95}, {-1, -1}}};
    for (const auto& stroke : strokes) {
        path->moveTo(stroke[0]);
        for (int i = 1; i < 4 && stroke[i].x >= 0; ++i)
            path->lineTo(stroke[i]);
    }
    path->closePath();
    return textElement({{"horiz-adv-x", "500"}, {"d", svgPathWithPrecision(*path, numberStringPrecision())}},
                       "missing-glyph");
}
