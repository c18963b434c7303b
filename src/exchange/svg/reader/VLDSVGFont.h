#pragma once

// The font state of one level of the SVG style stack: the font that draws the level's text (installed, or
// one the file carries), the text anchor, the character map for symbol fonts and, while the font-map
// panel shows, how the font was found.

#include "exchange/svg/reader/VLDSVGEmbeddedFont.h"
#include "exchange/svg/reader/VLDSVGStyleText.h"
#include "model/VLDFontConversionRecord.h"

#include "platform/ErrorInfo.h"
#include "platform/Font.h"
#include "platform/Object.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What finding fonts asks of the installed fonts, the font maps for SVG import and the application's
// settings. The reader's source asks the platform and the active font-map set; tests give fake lists.
class VLDSVGFontSource {
public:
    virtual ~VLDSVGFontSource() = default;
    // An installed face by family or PostScript name; null when none has it.
    virtual platform::Ref<const platform::Font> installedFont(std::string_view name, double size) const;
    // A generic family's fallback ("Times", "Helvetica", "Apple Chancery", "Copperplate", "Courier"),
    // or the installed family that stands in for it; null when neither is installed.
    virtual platform::Ref<const platform::Font> fallbackFont(std::string_view name, double size) const;
    virtual platform::Ref<const platform::Font> defaultFont(double size) const;
    // The import map's answer for a name; useEmbedded as the font maps set it.
    virtual platform::Ref<const platform::Font> mappedFont(std::string_view name, bool record, double size,
                                                           bool* useEmbedded) const;
    virtual std::optional<std::string> characterMapName(std::string_view name) const;

    // The application's preference for the glyphs files embed, and whether records are kept for the
    // font-map panel.
    bool preferEmbeddedGlyphs = false;
    bool recordConversions = false;
};

// How a font-family list was resolved.
struct VLDSVGFontResolution {
    // Reason codes, all with 0x100 set.
    static constexpr std::int32_t kDefault = 0x101;
    static constexpr std::int32_t kInstalled = 0x102;
    static constexpr std::int32_t kMapped = 0x110;
    static constexpr std::int32_t kMappedAfterMiss = 0x114;
    static constexpr std::int32_t kGenericMapped = 0x118;
    static constexpr std::int32_t kGenericFallback = 0x12a;
    static constexpr std::int32_t kEmbedded = 0x140;
    static constexpr std::int32_t kGuess = 0x180;

    platform::Ref<const platform::Font> font;
    platform::Ref<VLDSVGEmbeddedFont> embedded;
    std::int32_t code = kDefault;
    std::optional<std::string> charMapName;
};

// The names of a font-family list: quoted names whole (commas included), unquoted ones up to the next
// comma with a backslash escaping the next character and spaces kept.
std::vector<std::string> svgFontFamilyNames(std::string_view family);
// Resolves a font-family list at size; false with the font error for an empty list. No font found
// leaves both fonts of resolution null.
bool fontForSVGFontFamily(std::string_view family, double size,
                          const std::vector<platform::Ref<VLDSVGEmbeddedFont>>& embeddedFonts,
                          const VLDSVGFontSource& source, VLDSVGFontResolution* resolution,
                          platform::Ref<const platform::ErrorInfo>* error);

struct VLDSVGFont {
    static constexpr double kDefaultFontSize = 12;

    VLDSVGFont();

    // Applies font-size, font-family, font-style, font-weight, text-anchor and letter-spacing of attributes.
    bool processWithAttributes(const SVGAttributes& attributes,
                               const std::vector<platform::Ref<VLDSVGEmbeddedFont>>& embeddedFonts,
                               const VLDSVGFontSource& source, double scale,
                               platform::Ref<const platform::ErrorInfo>* error);
    // A transform scaling text: an installed font takes the new size and the factor is kept.
    void scaleFontSize(double factor);
    double pointSize() const;
    double emScale(double n) const;
    double exScale(double n) const;
    double descender() const;

    // The installed font of the level. The platform's default font is looked up only when first asked
    // for: the look-up loads the catalogue of installed fonts, which a file without text never needs.
    const platform::Ref<const platform::Font>& nativeFont() const;
    void setNativeFont(platform::Ref<const platform::Font> font);

    platform::Ref<VLDSVGEmbeddedFont> embeddedFont;
    // 0 start, 1 middle, 2 end.
    int svgTextAnchor = 0;
    // Space added after every character, in points ("normal" is none).
    double letterSpacing = 0;
    // Space added after every space besides the letter spacing, in points ("normal" is none).
    double wordSpacing = 0;
    // Whether the font's pair kerning is off: font-kerning "none", or a kerning of 0.
    bool kerningOff = false;
    std::optional<std::string> charMapName;
    platform::Ref<VLDFontConversionRecord> fontConversionRecord;
    double scaledByFactor = 1.0;

private:
    void resize(double size);

    mutable platform::Ref<const platform::Font> native;
    // While positive, the level's font is the platform's default font at this size, not yet looked up.
    mutable double pendingDefaultSize = 0;
};
