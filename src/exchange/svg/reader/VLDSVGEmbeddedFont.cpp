#include "exchange/svg/reader/VLDSVGEmbeddedFont.h"

#include "foundation/VLDErrorCatalogue.h"
#include "geometry/VLDSVGPathData.h"

#include "platform/AttributedString.h"

#include <algorithm>
#include <cctype>
#include <charconv>

using platform::AffineTransform;
using platform::BezierPath;
using platform::ErrorInfo;
using platform::Point;
using platform::Ref;

namespace {

// A whole number; negative and unreadable values give 0.
std::uint64_t unsignedValue(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '+'))
        text.remove_prefix(1);
    double number = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), number);
    (void)end;
    if (failure != std::errc() || !(number > 0))
        return 0;
    return number >= 1e15 ? std::uint64_t{1000000000000000} : static_cast<std::uint64_t>(number);
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

// ---- Value parsers

bool parseSVGFontStyle(std::string_view value, int* code, Ref<const ErrorInfo>* error) {
    if (value == "normal")
        *code = 1;
    else if (value == "italic")
        *code = 2;
    else if (value == "oblique" || value == "all")
        *code = 4;
    else {
        svgFontError(error);
        return false;
    }
    return true;
}

bool parseSVGFontWeight(std::string_view value, int* code, Ref<const ErrorInfo>* error) {
    static constexpr std::pair<std::string_view, int> kWords[] = {
        {"all", 0}, {"medium", 1}, {"lighter", 3}, {"normal", 4}, {"bold", 5}};
    for (const auto& [word, number] : kWords)
        if (value == word) {
            *code = number;
            return true;
        }
    if (value.size() == 3 && value[0] >= '1' && value[0] <= '9' && value.substr(1) == "00") {
        *code = 6 + (value[0] - '1');
        return true;
    }
    svgFontError(error);
    return false;
}

bool parseSVGTextAnchor(std::string_view value, int* code, Ref<const ErrorInfo>* error) {
    if (value.size() < 3 || value.size() > 6) {
        svgTextAnchorError(error);
        return false;
    }
    if (value == "start" || value == "left")
        *code = 0;
    else if (value == "middle")
        *code = 1;
    else if (value == "end")
        *code = 2;
    else
        return false;
    return true;
}

// ---- Glyphs and faces

void VLDSVGGlyph::setUnicodes(std::u16string_view codes) {
    nUnicodes = std::min(codes.size(), kMaxUnicodes);
    std::copy_n(codes.begin(), nUnicodes, units.begin());
}

bool VLDSVGGlyph::loadFromAttributes(const SVGAttributes& attributes, Ref<const ErrorInfo>* error) {
    if (const std::string* unicode = svgAttribute(attributes, "unicode")) {
        const std::u16string codes = platform::utf16FromUtf8(*unicode);
        if (codes.size() > kMaxUnicodes)
            return false;
        setUnicodes(codes);
    }
    if (const std::string* glyphName = svgAttribute(attributes, "glyph-name"))
        name = *glyphName;
    if (const std::string* horiz = svgAttribute(attributes, "horiz-adv-x"))
        advance = unsignedValue(*horiz);
    if (const std::string* form = svgAttribute(attributes, "arabic-form")) {
        static constexpr std::pair<std::string_view, int> kForms[] = {{"initial", kArabicInitial},
                                                                      {"medial", kArabicMedial},
                                                                      {"terminal", kArabicTerminal},
                                                                      {"isolated", kArabicIsolated}};
        for (const auto& [word, code] : kForms)
            if (equalIgnoringCase(*form, word))
                this->form = code;
    }
    if (const std::string* d = svgAttribute(attributes, "d")) {
        outline = BezierPath::path();
        std::uint64_t kinds = 0;
        if (!appendSVGPathData(*d, *outline, kinds, error, 1.0))
            return false;
    }
    return true;
}

bool VLDSVGGlyph::matchUnicodes(const char16_t* codes, std::size_t* count) const {
    const std::size_t n = nUnicodes;
    // A glyph without characters would match everywhere with nothing to advance by.
    if (n == 0 || *count < n || !std::equal(units.begin(), units.begin() + n, codes))
        return false;
    switch (form) {
    case kArabicNone:
        *count = n;
        return true;
    case kArabicIsolated:
        if (*count > 2 && codes[1] == units[0] && codes[2] == units[0])
            return false;
        *count = 1;
        return true;
    case kArabicTerminal:
        if (*count >= 3 && codes[1] == units[0] && codes[2] == units[0]) {
            *count = 3;
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool VLDSVGGlyph::matchUnicode(char16_t code, int wanted) const {
    return nUnicodes == 1 && units[0] == code && form == wanted;
}

bool VLDSVGFontFace::loadFromAttributes(const SVGAttributes& attributes, Ref<const ErrorInfo>* error) {
    if (const std::string* value = svgAttribute(attributes, "font-family"))
        family = *value;
    if (const std::string* value = svgAttribute(attributes, "units-per-em"))
        upm = unsignedValue(*value);
    if (const std::string* value = svgAttribute(attributes, "font-style"))
        if (!parseSVGFontStyle(*value, &style, error))
            return false;
    if (const std::string* value = svgAttribute(attributes, "font-weight"))
        if (!parseSVGFontWeight(*value, &weight, error))
            return false;
    return true;
}

// ---- Fonts

VLDSVGEmbeddedFont::VLDSVGEmbeddedFont() : glyphs(std::make_shared<Glyphs>()) {}

Ref<VLDSVGEmbeddedFont> VLDSVGEmbeddedFont::copyWithSize(double newSize) const {
    auto copy = platform::make<VLDSVGEmbeddedFont>();
    copy->id = id;
    copy->advance = advance;
    copy->originY = originY;
    copy->face = face;
    copy->glyphs = glyphs;
    copy->size = newSize;
    copy->missing = missing;
    copy->arabic = arabic;
    return copy;
}

void VLDSVGEmbeddedFont::loadFromAttributes(const SVGAttributes& attributes) {
    if (const std::string* value = svgAttribute(attributes, "id"))
        id = *value;
    if (const std::string* value = svgAttribute(attributes, "horiz-adv-x"))
        advance = unsignedValue(*value);
    if (const std::string* value = svgAttribute(attributes, "horiz-origin-y"))
        originY = unsignedValue(*value);
}

bool VLDSVGEmbeddedFont::addGlyph(Ref<VLDSVGGlyph> glyph) {
    if (!glyph)
        return true;
    if (glyphs->size() >= kMaxGlyphs)
        return false;
    if (glyph->arabicForm() != VLDSVGGlyph::kArabicNone)
        arabic = true;
    glyphs->push_back(std::move(glyph));
    return true;
}

double VLDSVGEmbeddedFont::unitsPerEm() const {
    return face ? static_cast<double>(face->unitsPerEm()) : 1000.0;
}

double VLDSVGEmbeddedFont::advanceX() const {
    const double upm = unitsPerEm();
    return advance == 0 || upm == 0 ? 0 : static_cast<double>(advance) * size / upm;
}

double VLDSVGEmbeddedFont::descender() const {
    const double upm = unitsPerEm();
    return originY == 0 || upm == 0 ? 0 : static_cast<double>(originY) * size / upm;
}

void VLDSVGEmbeddedFont::scaledGlyphPath(const VLDSVGGlyph& glyph, const AffineTransform& transform,
                                         Point* pen, BezierPath& path) const {
    const double upm = unitsPerEm();
    if (glyph.bPathGlyph() && upm > 0) {
        const double s = size / upm;
        // Outlines have y up; the drawing has y down.
        AffineTransform work = AffineTransform::scaling(1, -1);
        work.appendTransform(AffineTransform::scaling(s, s));
        work.appendTransform(AffineTransform::translation(pen->x, pen->y));
        work.appendTransform(transform);
        path.appendPath(*glyph.bPathGlyph());
        path.transformUsing(work);
    }
    const double a = glyph.horizAdvX() != 0 ? static_cast<double>(glyph.horizAdvX())
                     : advance != 0         ? static_cast<double>(advance)
                                            : upm;
    if (upm > 0)
        pen->x += a / upm * size;
}

bool VLDSVGEmbeddedFont::scaledMissingGlyphPath(Point* pen, const AffineTransform& transform,
                                                BezierPath& path) const {
    if (!missing)
        return false;
    scaledGlyphPath(*missing, transform, pen, path);
    return true;
}

const VLDSVGGlyph* VLDSVGEmbeddedFont::glyphWithForm(char16_t code, int form) const {
    for (const Ref<VLDSVGGlyph>& glyph : *glyphs)
        if (glyph->matchUnicode(code, form))
            return glyph.get();
    return nullptr;
}

bool VLDSVGEmbeddedFont::scaledPathWithChars(const char16_t* codes, const AffineTransform& transform,
                                             std::size_t* count, BezierPath& path, Point* pen,
                                             std::optional<std::string>* name) const {
    for (const Ref<VLDSVGGlyph>& glyph : *glyphs) {
        std::size_t matched = *count;
        if (!glyph->matchUnicodes(codes, &matched))
            continue;
        if (glyph->arabicForm() != VLDSVGGlyph::kArabicTerminal) {
            scaledGlyphPath(*glyph, transform, pen, path);
            if (name)
                *name = glyph->nameGlyph();
            *count = matched;
            return true;
        }
        const VLDSVGGlyph* medial = glyphWithForm(codes[0], VLDSVGGlyph::kArabicMedial);
        const VLDSVGGlyph* initial = glyphWithForm(codes[0], VLDSVGGlyph::kArabicInitial);
        if (!medial || !initial)
            return false;
        for (const VLDSVGGlyph* part : {static_cast<const VLDSVGGlyph*>(glyph.get()), medial, initial}) {
            BezierPath piece;
            scaledGlyphPath(*part, transform, pen, piece);
            path.appendPath(piece);
        }
        if (name)
            *name = initial->nameGlyph();
        *count = 3;
        return true;
    }
    return false;
}
