#include "exchange/dxf/model/DXFFont.h"

#include "exchange/dxf/model/DXFFontConversions.h"

#include "document/DocumentTypes.h"
#include "document/VLDLayer.h"
#include "exchange/fontmaps/VLDFontMap.h"
#include "exchange/fontmaps/VLDFontMapFiles.h"
#include "exchange/fontmaps/VLDFontMapSet.h"
#include "foundation/VLDFontMapLookup.h"
#include "foundation/VLDProgramFonts.h"

#include "platform/FontManager.h"

#include <cmath>
#include <strings.h>

using platform::Font;
using platform::FontManager;
using platform::Ref;

namespace {

// Sizes within this share of the receiver's size are one size.
constexpr double kSizeMatchShare = 0.05;
// Sizes at or below this count as not given.
constexpr double kNoSize = 0.01;
// A program font's size in points becomes a DXF height this much larger, as text heights measure
// capitals while point sizes measure the whole body.
constexpr double kPointSizeToHeight = 1.25;
// Ascenders this small are no measure of the font's size.
constexpr double kLeastUsableAscender = 2;

bool sameName(const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

Ref<const Font> withTrait(Ref<const Font> font, bool on, platform::FontTraitMask trait) {
    if (!font)
        return font;
    return on ? FontManager::convertFontToHaveTrait(font, trait)
              : FontManager::convertFontToNotHaveTrait(font, trait);
}

} // namespace

double dxfFontSizeForAscender(double pointSize, double dxfSize, double ascender) {
    if (dxfSize > 0 && ascender > kLeastUsableAscender && ascender < dxfSize)
        return pointSize * (dxfSize / ascender);
    return 0;
}

DXFFont::DXFFont(std::string_view fontString, const platform::TextAttributes* styleDictionary)
    : pointSize(kDefaultPointSize) {
    const std::size_t bar = fontString.find('|');
    name = std::string(fontString.substr(0, bar));
    if (bar != std::string_view::npos && bar + 1 < fontString.size())
        parseFontAttributes(fontString.substr(bar + 1));
    if (styleDictionary)
        styleDict = *styleDictionary;
}

Ref<DXFFont> DXFFont::withDisplayName(std::string family, bool isBold, bool isItalic, double height) {
    Ref<DXFFont> made = platform::make<DXFFont>();
    made->name = std::move(family);
    made->bold = isBold;
    made->italic = isItalic;
    made->heightDXF = height;
    made->pointSize = height < kLeastPointSize ? kSmallHeightPointSize : height;
    return made;
}

Ref<DXFFont> DXFFont::withNSFont(const Font& font, const VLDLayer* masterLayer) {
    Ref<DXFFont> made = platform::make<DXFFont>();
    made->name = exportFontName(font.familyName());
    made->pointSize = font.pointSize();
    const double height = font.pointSize() * kPointSizeToHeight;
    made->heightDXF = masterLayer ? masterLayer->docLengthFromNativeLength(height) : height;
    const platform::FontTraitMask traits = FontManager::traitsOfFont(font);
    made->italic = (traits & platform::kItalicFontMask) != 0;
    made->bold = (traits & platform::kBoldFontMask) != 0;
    return made;
}

Ref<DXFFont> DXFFont::withNSAttributes(const platform::TextAttributes& attributes) {
    const Ref<const Font> font = attributes.font();
    if (!font)
        return nullptr;
    Ref<DXFFont> made = platform::make<DXFFont>();
    made->name = exportFontName(font->familyName());
    made->pointSize = font->pointSize();
    const platform::FontTraitMask traits = FontManager::traitsOfFont(*font);
    made->italic = (traits & platform::kItalicFontMask) != 0;
    made->bold = (traits & platform::kBoldFontMask) != 0;
    made->condensed = (traits & platform::kCondensedFontMask) != 0;
    return made;
}

std::string DXFFont::exportFontName(const std::string& family) {
    if (const Ref<VLDFontMapSet> set = activeFontMapSet())
        if (const Ref<VLDFontMap> map = set->fontMapWithFileType(kDocumentTypeDXF, kFontMapDirectionExport))
            if (std::optional<std::string> mapped = map->mappedFontNameWithOSXName(family);
                mapped && !mapped->empty())
                return *mapped;
    return family;
}

bool DXFFont::matchesDXFFont(const DXFFont& other) const {
    if (name && other.name && *name != *other.name)
        return false;
    if (pointSize > kNoSize && other.pointSize > kNoSize &&
        std::fabs(pointSize - other.pointSize) > kSizeMatchShare * pointSize)
        return false;
    return bold == other.bold && italic == other.italic && condensed == other.condensed;
}

void DXFFont::parseFontAttributes(std::string_view entries) {
    while (!entries.empty()) {
        const std::size_t bar = entries.find('|');
        const std::string_view entry = entries.substr(0, bar);
        if (entry.size() >= 2) {
            const bool on = entry[1] == '1';
            switch (entry[0]) {
            case 'b':
            case 'B':
                bold = on;
                break;
            case 'i':
            case 'I':
                italic = on;
                break;
            case 'c':
            case 'C':
                condensed = on;
                break;
            default: // p (pitch and family) and unknown entries change nothing
                break;
            }
        }
        if (bar == std::string_view::npos)
            break;
        entries.remove_prefix(bar + 1);
    }
}

Ref<const Font> DXFFont::untraitedFont() const {
    DXFFontConversions* recording = name && !name->empty() ? DXFFontConversions::current() : nullptr;
    const auto noted = [this, recording](Ref<const Font> font, std::int32_t bits) {
        if (recording)
            recording->note(*name, font.get(), bits);
        return font;
    };
    if (name && !name->empty()) {
        if (styleDict)
            if (const Ref<const Font> base = styleDict->font()) {
                // A family the system lacks would leave the surrounding font as it is, and the name would
                // never reach the font maps.
                Ref<const Font> converted = FontManager::convertFontToFamily(base, *name);
                if (converted && sameName(converted->familyName(), *name))
                    return noted(converted, VLDFontConversionRecord::kSystemFontMatch);
            }
        const double asked = heightDXF > 0 ? heightDXF : pointSize;
        Ref<const Font> byName = Font::withFamily(*name, asked);
        if (!byName)
            byName = Font::withName(*name, asked);
        if (byName) {
            const double enlarged =
                dxfFontSizeForAscender(byName->pointSize(), heightDXF, byName->ascender());
            if (enlarged <= 0)
                return noted(byName, VLDFontConversionRecord::kSystemFontMatch);
            if (Ref<const Font> sized = FontManager::convertFontToSize(byName, enlarged))
                return noted(sized, VLDFontConversionRecord::kSystemFontMatch);
        }
        if (const Ref<VLDFontMapLookup> maps = fontMapSet())
            if (Ref<const Font> mapped = maps->fontWithMappedName(
                    *name, kDocumentTypeDXF, kFontMapDirectionImport, true, pointSize, nullptr))
                return noted(mapped, VLDFontConversionRecord::kMappedFontUsed);
    }
    // The default font keeps the size the text asked for.
    if (const Ref<const Font> fallback = defaultFont())
        return noted(fallback->withSize(pointSize),
                     VLDFontConversionRecord::kNoSystemFontMatch | VLDFontConversionRecord::kDefaultFontUsed);
    return nullptr;
}

Ref<const Font> DXFFont::font() const {
    Ref<const Font> made = untraitedFont();
    made = withTrait(std::move(made), bold, platform::kBoldFontMask);
    made = withTrait(std::move(made), italic, platform::kItalicFontMask);
    return withTrait(std::move(made), condensed, platform::kCondensedFontMask);
}
