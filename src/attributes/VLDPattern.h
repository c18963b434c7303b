#pragma once

#include "attributes/VLDAttributeValue.h"

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

template <typename Owner> struct VLDStoredField;

class VLDColorModification;
namespace platform {
class BezierPath;
class Color;
class GraphicsContext;
class Image;
} // namespace platform

// Where the pattern panel looks for tiles.
inline constexpr std::int32_t kPatternTargetLists = 8732;
inline constexpr std::int32_t kPatternTargetImageFiles = 8733;

// The immutable image pattern of a graphic's fill: a small bitmap (the tile) repeated edge to edge inside
// the graphic, drawn over the graphic's fill (overlay) or in its place, shifted by a phase in whole
// points, remembering the colour list and key it was taken from. VLDMutablePattern is the twin that the
// pattern panel and its pixel editor change.
class VLDPattern : public VLDAttributeValue {
public:
    static constexpr std::string_view kClassName = "VLDPattern";

    // The factory pattern: the default tile, off, not overlaid, phases 0, no list or key.
    VLDPattern();
    ~VLDPattern() override;
    static const platform::Ref<const VLDPattern>& sharedDefaultDefault();
    // The pattern a stored list describes. The tile is read from "ImagePattern" (our archive stream), else
    // from "PNG_ImagePattern"; with neither key it is the default tile, and with image data that cannot
    // be read there is none.
    static platform::Ref<const VLDPattern> withImmutablePropertyList(const platform::PlistValue& list);
    // A new immutable pattern with pattern's values, holding its stored list as the cache.
    static platform::Ref<const VLDPattern> withPattern(const VLDPattern& pattern);

    // The tile patterns start from; the same image for the whole run.
    static const platform::Ref<platform::Image>& defaultPatternImage();

    // Null only when stored image data could not be read.
    const platform::Ref<platform::Image>& imagePattern() const { return fields.image; }
    bool patternFill() const { return fields.fill; }
    bool patternOverlay() const { return fields.overlay; }
    // Points the tiling is shifted by, to the left and up.
    std::uint64_t xPhaseStart() const { return fields.xPhase; }
    std::uint64_t yPhaseStart() const { return fields.yPhase; }
    const std::optional<std::string>& patternColorList() const { return fields.colorList; }
    const std::optional<std::string>& patternColorName() const { return fields.colorName; }
    // The tile's size in points; zero without a tile.
    platform::Size imageSizePattern() const;

    // The colour model of the tile, as images answer it; "Various" without a tile.
    std::string vldColorSpaceName() const;
    platform::PlistValue mappedColorDictionariesWithColorSpaceName(std::string_view colorSpaceName) const;
    platform::PlistValue unmappedColorDictionaries() const;
    // The pattern with its tile in the model of colorSpaceName; the pattern itself when the tile cannot
    // be mapped.
    platform::Ref<const VLDPattern> mapToColorSpace(std::string_view colorSpaceName) const;
    // The pattern with its tile mirrored or turned by a flip code (VLDFlipSpec.h).
    platform::Ref<const VLDPattern> flipWithFlipSpec(std::int32_t flipSpec) const;

    // color in the colour model of the tile's best bitmap, to be painted into it: device CMYK for a CMYK
    // tile, calibrated RGB (device RGB when that fails) for every other one.
    platform::Ref<const platform::Color> copyColorMatchedToImageWithColor(const platform::Color& color) const;
    // The colour of this pattern's focus pixel in the tile's first bitmap: calibrated RGB for RGB tiles,
    // device CMYK for CMYK ones; null for other tiles or a focus pixel outside the tile.
    platform::Ref<const platform::Color> focusPixelColor() const;

    // Paints path with the tile (colour-modified first), one tile pixel per point, starting at the path's
    // control-point bounds less the phases, clipped by the path's winding rule; light grey when the tile
    // cannot be tiled.
    void fillPatternWithPath(platform::GraphicsContext& context, const platform::BezierPath* path,
                             const VLDColorModification& colorModification) const;

    // 1 when the tile is wider than high, + 2 when its bitmap is more than 8 pixels wide, + 4 when more
    // than 16, + 8 for an overlay.
    unsigned hashIndex() const override;
    // Two patterns that are both off match whatever else they hold; otherwise flags, phases and tile
    // pixels must be equal. The list and key are not compared.
    bool targetMatches(const VLDArchiveHash& other) const override;
    std::string_view className() const override { return kClassName; }
    platform::PlistValue propertyListRepresentation() const override;
    platform::PlistValue immutablePropertyList() const override;

    // The list of a graphic whose pattern is off.
    static void fillNullPatternPropertyList(platform::PlistDictionary* list);

    // "Lists" or "Image Files" (localised when asked); nothing for another code.
    static std::optional<std::string> accessPatternTargetName(std::int32_t code, bool localize);
    // The code of the "Image Files" name; any other text gives the lists.
    static std::int32_t accessPatternTargetFromString(std::string_view name, bool localize);
    // The localised names in code order.
    static const std::vector<std::string>& accessPatternTargetNameStrings();

protected:
    friend class VLDMutablePattern;

    struct Fields {
        platform::Ref<platform::Image> image;
        bool fill = false;
        bool overlay = false;
        std::uint64_t xPhase = 0;
        std::uint64_t yPhase = 0;
        std::optional<std::string> colorList;
        std::optional<std::string> colorName;
    };
    static std::span<const VLDStoredField<Fields>> storedFields();
    // The stored keys onto the fields.
    void readPropertyList(const platform::PlistValue& list);
    // A list made while the stored form was compact lacks the archived tile the full form holds.
    bool cachedPropertyListIsStale(const platform::PlistValue& cached) const override;

    Fields fields;

private:
    // The stored-form setting when the shared factory value was made; its list is built only when asked.
    std::optional<std::int32_t> madeInForm;
};

class VLDMutablePattern : public VLDPattern {
public:
    static constexpr std::string_view kClassName = "VLDMutablePattern";

    VLDMutablePattern() = default;
    // Factory values replaced by every value of pattern; never its cache.
    static platform::Ref<VLDMutablePattern> withPattern(const VLDPattern& pattern);
    static platform::Ref<VLDMutablePattern> withImmutablePropertyList(const platform::PlistValue& list);

    std::string_view className() const override { return kClassName; }
    bool isMutableTwin() const override { return true; }

    void setImagePattern(platform::Ref<platform::Image> image);
    void setPatternFill(bool fill) { fields.fill = fill; }
    void setPatternOverlay(bool overlay) { fields.overlay = overlay; }
    void setXPhaseStart(std::uint64_t phase) { fields.xPhase = phase; }
    void setYPhaseStart(std::uint64_t phase) { fields.yPhase = phase; }
    void setPatternColorList(std::optional<std::string> name) { fields.colorList = std::move(name); }
    void setPatternColorName(std::optional<std::string> name) { fields.colorName = std::move(name); }

    // The tile with the same-coloured area around pixel (x, y) (through any of the eight neighbours), or
    // every pixel of that pixel's colour, painted in color.
    void changeAllColorsTouchingFocusPixelToColor(const platform::Color& color, std::uint64_t x,
                                                  std::uint64_t y);
    void changeAllColorsMatchingFocusPixelToColor(const platform::Color& color, std::uint64_t x,
                                                  std::uint64_t y);
    // A copy of the tile with pixel (x, y) painted in color, converted to the tile's model (opaque black
    // when it has no form there): RGB, device CMYK and gray tiles with or without alpha. The copy becomes
    // the tile even when nothing could be written (another layout, a pixel outside the tile).
    void setFocusPixelColor(const platform::Color& color, std::uint64_t x, std::uint64_t y);
    // The same at this pattern's focus pixel.
    void setFocusPixelColor(const platform::Color& color);
};

// The focus pixel of the pixel editor, remembered per pattern object (newest first, at most 19 kept):
// x from the tile's left edge, y from its top row; (0, 0) for a pattern not remembered.
void focusPixelForPattern(const VLDPattern* pattern, std::uint64_t* x, std::uint64_t* y);
// Replaces the pixel of a pattern remembered already, where it stands; else remembers it first, dropping
// the oldest entry once 20 are held.
void setFocusPixelForPattern(std::int32_t x, std::int32_t y, const platform::Ref<const VLDPattern>& pattern);
