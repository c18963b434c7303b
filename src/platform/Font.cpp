/*
 * Finds fonts by name, family or fontconfig pattern and pairs the face found with a point size.
 * The lookups all end in withFace, which passes a missing face on as null and replaces an unusable
 * size. The metric methods then scale the face's own figures to that size on each call. Weights
 * are translated between fontconfig's scale and the smaller one used here through a single table,
 * read in both directions.
 */
#include "platform/Font.h"
#include "platform/FontMatching.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <fontconfig/fontconfig.h>
#include <strings.h>

namespace platform {

namespace {

// NaN, infinity, zero and negative sizes all become the default size, so they never reach the
// scaled metrics.
double validSize(double size) {
    return std::isfinite(size) && size > 0 ? size : Font::kDefaultPointSize;
}

// Lengths are compared first because a string_view need not end in a NUL; strncasecmp then stays
// within both texts.
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// The 0–15 weight scale against fontconfig weights; between rows the nearest row wins.
struct WeightRow {
    int weight;
    int fcWeight;
};
// The scale has no row for 0, 7 or 13 to 15. Both searches replace the best row only when another
// is strictly nearer, so a tie goes to the earlier row.
constexpr WeightRow kWeightRows[] = {
    {1, FC_WEIGHT_THIN},       {2, FC_WEIGHT_EXTRALIGHT}, {3, FC_WEIGHT_LIGHT},       {4, FC_WEIGHT_BOOK},
    {5, FC_WEIGHT_REGULAR},    {6, FC_WEIGHT_MEDIUM},     {8, FC_WEIGHT_DEMIBOLD},    {9, FC_WEIGHT_BOLD},
    {10, FC_WEIGHT_EXTRABOLD}, {11, FC_WEIGHT_BLACK},     {12, FC_WEIGHT_EXTRABLACK},
};

// Looks for the word anywhere in either name, ignoring case. The casts are needed because tolower
// is undefined for negative char values, which bytes of UTF-8 names can be.
bool styleMentions(const FontFace& face, std::string_view word) {
    auto contains = [word](const std::string& text) {
        return std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) ==
                          std::tolower(static_cast<unsigned char>(b));
               }) != text.end();
    };
    return contains(face.styleName()) || contains(face.fullName());
}

} // namespace

// A value between rows takes the nearest: 55 is 5 away from light (50) and 20 from book (75), so
// it gives 3. At 190, halfway between demibold (180) and bold (200), the earlier row wins and
// gives 8.
int fontWeightFromFontconfig(int fcWeight) {
    const WeightRow* best = &kWeightRows[0];
    for (const WeightRow& row : kWeightRows)
        if (std::abs(row.fcWeight - fcWeight) < std::abs(best->fcWeight - fcWeight))
            best = &row;
    return best->weight;
}

// Weight 7 is one step from both 6 and 8 and becomes medium, the earlier row. 0 becomes thin, and
// 13 to 15 become extra black, so going there and back does not always return the same weight.
int fontconfigWeightFromFontWeight(int weight) {
    const WeightRow* best = &kWeightRows[0];
    for (const WeightRow& row : kWeightRows)
        if (std::abs(row.weight - weight) < std::abs(best->weight - weight))
            best = &row;
    return best->fcWeight;
}

FontTraitMask traitsOfFace(const FontFace& face) {
    FontTraitMask traits = 0;
    if (face.fontconfigSlant() != FC_SLANT_ROMAN)
        traits |= kItalicFontMask;
    if (face.fontconfigWeight() >= FC_WEIGHT_DEMIBOLD)
        traits |= kBoldFontMask;
    if (!face.coversLatin())
        traits |= kNonStandardCharacterSetFontMask;
    // At most one of the three width traits is set: 100 is normal and sets none, 75 is condensed,
    // 63 and below is compressed, and anything above 100 is expanded.
    const int width = face.fontconfigWidth();
    if (width > FC_WIDTH_NORMAL)
        traits |= kExpandedFontMask;
    if (width < FC_WIDTH_NORMAL && width > FC_WIDTH_EXTRACONDENSED)
        traits |= kCondensedFontMask;
    if (width <= FC_WIDTH_EXTRACONDENSED)
        traits |= kCompressedFontMask;
    // Narrow, small caps and poster are read from the face's names, so they can be set together
    // with any of the width traits.
    if (styleMentions(face, "Narrow"))
        traits |= kNarrowFontMask;
    if (styleMentions(face, "Small Caps") || styleMentions(face, "SmallCaps"))
        traits |= kSmallCapsFontMask;
    if (styleMentions(face, "Poster"))
        traits |= kPosterFontMask;
    if (face.isFixedPitch())
        traits |= kFixedPitchFontMask;
    return traits;
}

// Null in gives null out, so the lookups can pass on their result untested. The size is checked
// here, before the constructor sees it.
Ref<const Font> Font::withFace(const Ref<const FontFace>& face, double size) {
    if (!face)
        return nullptr;
    return Ref<const Font>::adopt(new Font(face, validSize(size)));
}

// Exact names are tried over the whole catalogue before case is ignored, so an exact match late in
// the list beats a looser one near its start. Faces added from documents come last and must match
// exactly, so an installed face of the same name hides them.
Ref<const Font> Font::withName(std::string_view name, double size) {
    if (name.empty())
        return nullptr;
    const auto& faces = FontFace::installedFaces();
    for (const auto& face : faces)
        if (face->postScriptName() == name || face->fullName() == name)
            return withFace(face, size);
    for (const auto& face : faces)
        if (sameName(face->postScriptName(), name) || sameName(face->fullName(), name))
            return withFace(face, size);
    // Faces the program took from documents for this run, the latest first.
    const auto added = FontFace::applicationFaces();
    for (auto face = added.rbegin(); face != added.rend(); ++face)
        if ((*face)->postScriptName() == name || (*face)->fullName() == name)
            return withFace(*face, size);
    return nullptr;
}

namespace {

// The installed face of the family nearest its regular style; null when none is installed.
Ref<const FontFace> regularFaceOfFamily(std::string_view family) {
    Ref<const FontFace> best;
    int bestScore = 0;
    for (const auto& face : FontFace::installedFaces()) {
        if (!sameName(face->familyName(), family))
            continue;
        // The lowest score wins. An upright bold face scores |200 - 80| = 120, an upright
        // condensed one 2 * |75 - 100| = 50, and a regular italic 10 * 100 = 1000, so a slanted
        // face is taken only when nothing upright is near. On equal scores the first in the
        // catalogue stays.
        const int score = std::abs(face->fontconfigWeight() - FC_WEIGHT_REGULAR) +
                          10 * face->fontconfigSlant() +
                          2 * std::abs(face->fontconfigWidth() - FC_WIDTH_NORMAL);
        if (!best || score < bestScore) {
            best = face;
            bestScore = score;
        }
    }
    return best;
}

// Texts ask for the same few families again and again, each time through the whole catalogue, which is
// long where many fonts are installed; the installed faces never change once read, so each thread keeps
// the answers for its last few names.
constexpr std::size_t kRememberedFamilies = 8;

} // namespace

// The face is remembered without the size, so one entry serves all sizes. A family that was not
// found is remembered as null, which saves walking the catalogue for it again.
Ref<const Font> Font::withFamily(std::string_view family, double size) {
    struct Remembered {
        // An owned copy, since the caller's text may be gone by the next call.
        std::string family;
        Ref<const FontFace> face;
    };
    thread_local std::vector<Remembered> remembered;
    // This comparison minds case although the search does not, so two spellings of one family take
    // two entries with the same face.
    for (const Remembered& known : remembered)
        if (known.family == family)
            return withFace(known.face, size);
    Ref<const FontFace> face = regularFaceOfFamily(family);
    // The entry added first goes, however recently it was used: the ninth family pushes out the
    // first.
    if (remembered.size() >= kRememberedFamilies)
        remembered.erase(remembered.begin());
    remembered.push_back({std::string(family), face});
    return withFace(std::move(face), size);
}

// Both names must match, whatever their case. There is no fall back to the family's regular face.
Ref<const Font> Font::withFamilyAndFace(std::string_view family, std::string_view faceName, double size) {
    for (const auto& face : FontFace::installedFaces())
        if (sameName(face->familyName(), family) && sameName(face->styleName(), faceName))
            return withFace(face, size);
    return nullptr;
}

Ref<const Font> Font::defaultFont(double size) {
    if (Ref<const Font> font = withFamily(kDefaultFamily, size))
        return font;
    // Without the default family, whatever fontconfig picks for sans-serif.
    Ref<const Font> font = fontMatchingName("sans-serif", size);
    // The last resort is the first installed face, so the result can be null only when no face is
    // installed either.
    if (!font && !FontFace::installedFaces().empty())
        font = withFace(FontFace::installedFaces().front(), size);
    return font;
}

Ref<const Font> fontMatchingName(std::string_view name, double size) {
    // The view may lack the closing NUL that FcNameParse needs.
    const std::string text(name);
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(text.c_str()));
    Ref<const Font> font;
    if (pattern) {
        // Both substitutions must come before FcFontMatch, which expects a pattern already
        // completed by the configuration's rules and the defaults.
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        // fontconfig returns the closest font it has, so the result may have quite another name
        // than the one asked for.
        if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
            FcChar8* file = nullptr;
            int index = 0;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
                // The index picks a face in a file that holds several; it stays 0 when the pattern
                // has none. The file text belongs to match, so the face is looked up before match
                // is destroyed.
                FcPatternGetInteger(match, FC_INDEX, 0, &index);
                font =
                    Font::withFace(FontFace::faceForFile(reinterpret_cast<const char*>(file), index), size);
            }
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    return font;
}

// Makes another font on the same face and leaves this one as it is; an unusable size becomes the
// default here too.
Ref<const Font> Font::withSize(double newSize) const {
    return withFace(fontFace, newSize);
}

FontTraitMask Font::traits() const {
    return traitsOfFace(*fontFace);
}
int Font::weight() const {
    return fontWeightFromFontconfig(fontFace->fontconfigWeight());
}

double Font::ascender() const {
    return fontFace->metrics().ascender * scale();
}
double Font::descender() const {
    return fontFace->metrics().descender * scale();
}
double Font::leading() const {
    return fontFace->metrics().leading * scale();
}
double Font::capHeight() const {
    return fontFace->metrics().capHeight * scale();
}
double Font::xHeight() const {
    return fontFace->metrics().xHeight * scale();
}
// An angle does not grow with the point size, so it is not scaled.
double Font::italicAngle() const {
    return fontFace->metrics().italicAngle;
}
double Font::underlinePosition() const {
    return fontFace->metrics().underlinePosition * scale();
}
double Font::underlineThickness() const {
    return fontFace->metrics().underlineThickness * scale();
}
double Font::subscriptOffset() const {
    // Typical shares of the em where a face leaves the offsets out.
    constexpr double kSubscriptShare = 0.15;
    // Zero or less counts as left out. The share is taken of the point size directly, without
    // scale(): at 20 points the fallback is 0.15 * 20 = 3.
    const double offset = fontFace->metrics().subscriptOffset;
    return offset > 0 ? offset * scale() : kSubscriptShare * size;
}
double Font::superscriptOffset() const {
    constexpr double kSuperscriptShare = 0.35;
    const double offset = fontFace->metrics().superscriptOffset;
    // At 20 points the fallback is 0.35 * 20 = 7.
    return offset > 0 ? offset * scale() : kSuperscriptShare * size;
}

Rect Font::boundingRectForFont() const {
    const Rect box = fontFace->metrics().boundingBox;
    const double s = scale();
    // Origin and size take the same factor, so the box keeps its place relative to the glyph
    // origin.
    return makeRect(box.origin.x * s, box.origin.y * s, box.size.width * s, box.size.height * s);
}

Size Font::advancementForGlyph(Glyph g) const {
    // The height is zero because only the horizontal advance is given.
    return {fontFace->advance(g) * scale(), 0};
}

Rect Font::boundingRectForGlyph(Glyph g) const {
    const Rect box = fontFace->glyphBounds(g);
    const double s = scale();
    return makeRect(box.origin.x * s, box.origin.y * s, box.size.width * s, box.size.height * s);
}

// Sizes are compared exactly, without a tolerance, so 12 and 12.001 make different fonts even on
// one face.
bool Font::isEqual(const Font& other) const {
    return this == &other || (fontFace == other.fontFace && size == other.size);
}

} // namespace platform
