#include "exchange/svg/reader/VLDSVGFont.h"

#include "document/DocumentTypes.h"
#include "exchange/fontmaps/VLDFontMapSet.h"
#include "exchange/svg/reader/VLDSVGEmbeddedFont.h"
#include "exchange/svg/reader/VLDSVGValues.h"
#include "foundation/VLDErrorCatalogue.h"
#include "foundation/VLDFontMapLookup.h"
#include "foundation/VLDProgramFonts.h"
#include "model/VLDFontConversionRecord.h"

#include "platform/FontManager.h"
#include "platform/FontMatching.h"

#include <algorithm>
#include <cctype>
#include <cmath>

using platform::ErrorInfo;
using platform::Font;
using platform::FontManager;
using platform::Ref;

namespace {

// The share of the size an embedded font's x-height takes.
constexpr double kEmbeddedXHeightShare = 0.49;
constexpr double kLargerFactor = 1.4;
constexpr double kSmallerFactor = 0.7;

std::string lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

bool isListSpace(char c) {
    return c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

struct Generic {
    std::string_view name;
    std::string_view fallback;
};
constexpr Generic kGenerics[] = {{"serif", "Times"},
                                 {"sans-serif", "Helvetica"},
                                 {"cursive", "Apple Chancery"},
                                 {"fantasy", "Copperplate"},
                                 {"monospace", "Courier"}};

// The generic families whose faces stand in for the fallbacks when those are not installed: the faces
// the system draws these families with, so that imported text looks as other programs show the file.
constexpr std::pair<std::string_view, std::string_view> kStandIns[] = {{"Times", "serif"},
                                                                       {"Helvetica", "sans-serif"},
                                                                       {"Apple Chancery", "cursive"},
                                                                       {"Copperplate", "fantasy"},
                                                                       {"Courier", "monospace"}};

double keywordSize(std::string_view value, double size, bool* found) {
    static constexpr std::pair<std::string_view, double> kSizes[] = {
        {"xx-small", 7}, {"x-small", 9},  {"small", 10},   {"medium", 12},
        {"large", 14},   {"x-large", 16}, {"xx-large", 18}};
    const std::string word = lowered(value);
    *found = true;
    for (const auto& [name, points] : kSizes)
        if (word == name)
            return points;
    if (word == "larger")
        return size * kLargerFactor;
    if (word == "smaller")
        return size * kSmallerFactor;
    *found = false;
    return size;
}

// The embedded fonts of an id, the latest definition first.
std::vector<Ref<VLDSVGEmbeddedFont>> embeddedFontsNamed(std::string_view id,
                                                        const std::vector<Ref<VLDSVGEmbeddedFont>>& fonts) {
    std::vector<Ref<VLDSVGEmbeddedFont>> found;
    for (auto font = fonts.rbegin(); font != fonts.rend(); ++font)
        if ((*font)->name() == id)
            found.push_back(*font);
    return found;
}

int faceStyle(const VLDSVGEmbeddedFont& font) {
    return font.fontFace() ? font.fontFace()->fontStyle() : 0;
}
int faceWeight(const VLDSVGEmbeddedFont& font) {
    return font.fontFace() ? font.fontFace()->fontWeight() : 0;
}

} // namespace

// ---- The platform's answers

Ref<const Font> VLDSVGFontSource::installedFont(std::string_view name, double size) const {
    if (Ref<const Font> font = Font::withFamily(name, size))
        return font;
    return Font::withName(name, size);
}

Ref<const Font> VLDSVGFontSource::fallbackFont(std::string_view name, double size) const {
    if (Ref<const Font> font = installedFont(name, size))
        return font;
    for (const auto& [fallback, generic] : kStandIns)
        if (fallback == name)
            return platform::fontMatchingName(generic, size);
    return nullptr;
}

Ref<const Font> VLDSVGFontSource::defaultFont(double size) const {
    const Ref<const Font> font = ::defaultFont();
    return font ? font->withSize(size) : Font::defaultFont(size);
}

Ref<const Font> VLDSVGFontSource::mappedFont(std::string_view name, bool record, double size,
                                             bool* useEmbedded) const {
    const Ref<VLDFontMapLookup> maps = fontMapSet();
    return maps ? maps->fontWithMappedName(name, kDocumentTypeSVG, kFontMapDirectionImport, record, size,
                                           useEmbedded)
                : nullptr;
}

std::optional<std::string> VLDSVGFontSource::characterMapName(std::string_view name) const {
    const Ref<VLDFontMapLookup> maps = fontMapSet();
    const auto* set = dynamic_cast<const VLDFontMapSet*>(maps.get());
    return set ? set->characterMapNameWithMappedName(name, kDocumentTypeSVG) : std::nullopt;
}

// ---- Family lists

std::vector<std::string> svgFontFamilyNames(std::string_view family) {
    std::vector<std::string> names;
    std::size_t i = 0;
    while (i < family.size()) {
        while (i < family.size() && isListSpace(family[i]))
            ++i;
        if (i >= family.size())
            break;
        std::string name;
        if (family[i] == '"' || family[i] == '\'') {
            const char quote = family[i++];
            while (i < family.size() && family[i] != quote)
                name.push_back(family[i++]);
            ++i;
        } else {
            while (i < family.size() && family[i] != ',') {
                if (family[i] == '\\' && i + 1 < family.size())
                    ++i;
                name.push_back(family[i++]);
            }
        }
        if (!name.empty())
            names.push_back(std::move(name));
    }
    return names;
}

bool fontForSVGFontFamily(std::string_view family, double size,
                          const std::vector<Ref<VLDSVGEmbeddedFont>>& embeddedFonts,
                          const VLDSVGFontSource& source, VLDSVGFontResolution* resolution,
                          Ref<const ErrorInfo>* error) {
    *resolution = {};
    if (family.empty()) {
        svgFontError(error);
        return false;
    }
    std::optional<std::string> firstMiss;
    for (const std::string& name : svgFontFamilyNames(family)) {
        const auto generic = std::find_if(std::begin(kGenerics), std::end(kGenerics),
                                          [&](const Generic& g) { return g.name == name; });
        if (generic != std::end(kGenerics)) {
            if (Ref<const Font> font = source.mappedFont(name, true, size, nullptr)) {
                resolution->font = font;
                resolution->code = VLDSVGFontResolution::kGenericMapped;
                resolution->charMapName = source.characterMapName(name);
                return true;
            }
            if (Ref<const Font> font = source.fallbackFont(generic->fallback, size)) {
                resolution->font = font;
                resolution->code = VLDSVGFontResolution::kGenericFallback;
                return true;
            }
        }
        bool useEmbedded = source.preferEmbeddedGlyphs;
        Ref<const Font> mapped = source.mappedFont(name, false, size, &useEmbedded);
        if (useEmbedded) {
            const auto named = embeddedFontsNamed(name, embeddedFonts);
            if (!named.empty()) {
                resolution->embedded = named.front()->copyWithSize(size);
                resolution->code = VLDSVGFontResolution::kEmbedded;
                return true;
            }
        }
        if (mapped && !useEmbedded) {
            resolution->font = mapped;
            resolution->code = VLDSVGFontResolution::kMapped;
            resolution->charMapName = source.characterMapName(name);
            return true;
        }
        if (Ref<const Font> font = source.installedFont(name, size)) {
            resolution->font = font;
            resolution->code = VLDSVGFontResolution::kInstalled;
            return true;
        }
        if (Ref<const Font> font = source.mappedFont(name, true, size, nullptr)) {
            resolution->font = font;
            resolution->code = VLDSVGFontResolution::kMappedAfterMiss;
            return true;
        }
        // Nothing installed has the name, but the file carries a font of it: its glyphs beat a guess.
        if (const auto named = embeddedFontsNamed(name, embeddedFonts); !named.empty()) {
            resolution->embedded = named.front()->copyWithSize(size);
            resolution->code = VLDSVGFontResolution::kEmbedded;
            return true;
        }
        if (!firstMiss)
            firstMiss = name;
    }
    if (!firstMiss)
        return true;
    const std::string lower = lowered(*firstMiss);
    std::string_view guess;
    if (lower.find("sans") != std::string::npos)
        guess = "Helvetica";
    else if (lower.find("serif") != std::string::npos)
        guess = "Times";
    else if (lower.find("script") != std::string::npos)
        guess = "Apple Chancery";
    else if (lower.find("mono") != std::string::npos)
        guess = "Courier";
    if (!guess.empty())
        resolution->font = source.fallbackFont(guess, size);
    if (resolution->font) {
        resolution->code = VLDSVGFontResolution::kGuess;
    } else {
        resolution->font = source.defaultFont(size);
        resolution->code = VLDSVGFontResolution::kDefault;
    }
    return true;
}

// ---- Font state

VLDSVGFont::VLDSVGFont() : native(installedStyleFont()) {
    if (!native)
        pendingDefaultSize = kDefaultFontSize;
}

const Ref<const Font>& VLDSVGFont::nativeFont() const {
    if (pendingDefaultSize > 0) {
        native = Font::defaultFont(pendingDefaultSize);
        pendingDefaultSize = 0;
    }
    return native;
}

void VLDSVGFont::setNativeFont(Ref<const Font> font) {
    native = std::move(font);
    pendingDefaultSize = 0;
}

double VLDSVGFont::pointSize() const {
    if (embeddedFont)
        return embeddedFont->pointSize();
    if (pendingDefaultSize > 0)
        return pendingDefaultSize;
    return native ? native->pointSize() : kDefaultFontSize;
}

double VLDSVGFont::emScale(double n) const {
    return n * pointSize();
}

double VLDSVGFont::exScale(double n) const {
    if (embeddedFont)
        return n * embeddedFont->pointSize() * kEmbeddedXHeightShare;
    return nativeFont() ? n * nativeFont()->xHeight() : n;
}

double VLDSVGFont::descender() const {
    if (embeddedFont)
        return embeddedFont->descender();
    return nativeFont() ? nativeFont()->descender() : 0;
}

void VLDSVGFont::resize(double size) {
    if (pendingDefaultSize > 0)
        // Sized as a font is, a size that is no positive number giving the default.
        pendingDefaultSize = std::isfinite(size) && size > 0 ? size : Font::kDefaultPointSize;
    else if (native)
        native = FontManager::convertFontToSize(native, size);
}

void VLDSVGFont::scaleFontSize(double factor) {
    if (embeddedFont || (pendingDefaultSize <= 0 && !native))
        return;
    resize(pointSize() * factor);
    scaledByFactor = factor;
}

bool VLDSVGFont::processWithAttributes(const SVGAttributes& attributes,
                                       const std::vector<Ref<VLDSVGEmbeddedFont>>& embeddedFonts,
                                       const VLDSVGFontSource& source, double scale,
                                       Ref<const ErrorInfo>* error) {
    const auto given = [&](std::string_view name) -> const std::string* {
        const std::string* value = svgAttribute(attributes, name);
        return value && *value != "inherit" ? value : nullptr;
    };
    const std::string* fontSize = given("font-size");
    const std::string* family = given("font-family");
    const std::string* style = given("font-style");
    const std::string* weight = given("font-weight");
    const std::string* anchor = given("text-anchor");
    if (anchor) {
        int code = 0;
        if (!parseSVGTextAnchor(*anchor, &code, error))
            return false;
        svgTextAnchor = code;
    }
    for (const auto& [name, spacing] :
         {std::pair{"letter-spacing", &letterSpacing}, std::pair{"word-spacing", &wordSpacing}})
        if (const std::string* written = given(name)) {
            double value = 0;
            // A percentage is of the viewport, as the other lengths that run no one way are.
            if (*written != "normal" &&
                !parseSVGLength(written, svgNormalizedDiagonal(), &value, error, scale))
                return false;
            *spacing = value;
        }
    if (const std::string* kerning = given("font-kerning"))
        kerningOff = *kerning == "none";
    if (const std::string* kerning = given("kerning")) {
        // A length sets the spacing in place of the font's kerning: only none is kept, as no kerning.
        double value = 0;
        Ref<const ErrorInfo> unread;
        kerningOff =
            *kerning != "auto" && parseSVGLength(kerning, std::nullopt, &value, &unread, scale) && value == 0;
    }
    double size = pointSize();
    if (fontSize) {
        bool keyword = false;
        const double fromKeyword = keywordSize(*fontSize, size, &keyword);
        if (keyword) {
            size = fromKeyword;
        } else {
            // Relative units take the parent's font, as CSS sizes them.
            std::string number = *fontSize;
            double factor = 0;
            const auto ends = [&](std::string_view suffix) {
                return number.size() > suffix.size() && number.ends_with(suffix);
            };
            if (ends("%")) {
                number.pop_back();
                factor = size / 100;
            } else if (ends("em")) {
                number.resize(number.size() - 2);
                factor = size;
            } else if (ends("ex")) {
                number.resize(number.size() - 2);
                factor = exScale(1);
            }
            double value = 0;
            if (factor != 0) {
                if (!parseSVGPlainNumber(&number, &value, error))
                    return false;
                value *= factor;
            } else if (!parseSVGLength(fontSize, std::nullopt, &value, error, scale)) {
                return false;
            }
            if (std::isfinite(value) && value > 0)
                size = value;
        }
        if (!family) {
            if (embeddedFont)
                embeddedFont = embeddedFont->copyWithSize(size);
            else
                resize(size);
        }
    }
    if (family) {
        charMapName.reset();
        VLDSVGFontResolution found;
        if (!fontForSVGFontFamily(*family, size, embeddedFonts, source, &found, error))
            return false;
        charMapName = found.charMapName;
        if (found.embedded) {
            embeddedFont = found.embedded;
        } else if (found.font) {
            embeddedFont = nullptr;
            setNativeFont(found.font);
        }
        if (source.recordConversions)
            fontConversionRecord = platform::make<VLDFontConversionRecord>(
                *family,
                embeddedFont || !nativeFont() ? std::nullopt
                                              : std::optional<std::string>(nativeFont()->familyName()),
                found.code, charMapName);
    }
    int styleCode = 0;
    if (style) {
        if (!parseSVGFontStyle(*style, &styleCode, error))
            return false;
        if (!embeddedFont && nativeFont()) {
            // "normal" is upright: the weight is font-weight's to set.
            native = styleCode == 1
                         ? FontManager::convertFontToNotHaveTrait(native, platform::kItalicFontMask)
                         : FontManager::convertFontToHaveTrait(native, platform::kItalicFontMask);
        } else if (embeddedFont && family && faceStyle(*embeddedFont) != styleCode) {
            const auto candidates = embeddedFontsNamed(*family, embeddedFonts);
            if (candidates.size() >= 2) {
                auto hit = std::find_if(candidates.begin(), candidates.end(),
                                        [&](const auto& c) { return faceStyle(*c) == styleCode; });
                if (hit == candidates.end())
                    hit = std::find_if(candidates.begin(), candidates.end(),
                                       [](const auto& c) { return faceStyle(*c) == 0; });
                if (hit != candidates.end())
                    embeddedFont = (*hit)->copyWithSize(size);
            }
        }
    }
    if (weight) {
        int code = 0;
        if (!parseSVGFontWeight(*weight, &code, error))
            return false;
        if (!embeddedFont && nativeFont()) {
            if (code == 0) {
                svgFontError(error);
                return false;
            }
            // Bold from 700; 600 and everything lighter take the regular face.
            native = code == 5 || code >= 12
                         ? FontManager::convertFontToHaveTrait(native, platform::kBoldFontMask)
                         : FontManager::convertFontToNotHaveTrait(native, platform::kBoldFontMask);
        } else if (embeddedFont && code != 0 && family && faceWeight(*embeddedFont) != code) {
            const auto candidates = embeddedFontsNamed(*family, embeddedFonts);
            if (candidates.size() >= 2) {
                const auto styleFits = [&](const auto& c) {
                    return styleCode == 0 || faceStyle(*c) == styleCode;
                };
                auto pick = [&](auto test) {
                    if (faceWeight(*embeddedFont) == code)
                        return;
                    const auto hit = std::find_if(candidates.begin(), candidates.end(), test);
                    if (hit != candidates.end())
                        embeddedFont = (*hit)->copyWithSize(size);
                };
                pick([&](const auto& c) { return faceWeight(*c) == code && styleFits(c); });
                pick([&](const auto& c) { return styleFits(c) || faceWeight(*c) == 0; });
                const bool light = code == 1 || code == 3 || (code >= 6 && code <= 10);
                if (code != 4 && code != 5)
                    code = light ? 4 : 5;
                pick([&](const auto& c) { return faceWeight(*c) == code || faceWeight(*c) == 0; });
            }
        }
    }
    return true;
}
