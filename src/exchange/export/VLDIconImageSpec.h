#pragma once

#include "exchange/export/VLDWinImageSpec.h"

#include "platform/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class VLDGraphic;

// One candidate image of an ICO export: a Windows image with the graphics it draws (the visible layers,
// fitted into the icon, or one layer at its own size, cut to the icon) and whether it is written.
class VLDIconImageSpec : public VLDWinImageSpec {
public:
    // Sources of the graphics.
    enum : std::int32_t {
        kSourceVisibleLayers = 0,
        kSourceOneLayer = 1,
    };
    // Icons are at most this many pixels wide and high.
    static constexpr std::uint64_t kMaximumIconSide = 256;

    // The visible layers, layer "Paper" for the one-layer source, included.
    static platform::Ref<VLDIconImageSpec> make();
    // An image of that size and depth, with the Windows 16-colour list for 16 colours and the web-safe
    // list for every other depth.
    static platform::Ref<VLDIconImageSpec> ICOImageSpecWithZone(std::uint64_t width, std::uint64_t height,
                                                                std::int32_t colorDepth, bool include);
    platform::Ref<VLDIconImageSpec> copy() const;

    std::int32_t sourceIconImage() const { return source; }
    void setSourceIconImage(std::int32_t value) { source = value; }
    const std::optional<std::string>& layerNameSourceIconImage() const { return layerName; }
    void setLayerNameSourceIconImage(std::optional<std::string> value) { layerName = std::move(value); }
    bool includeIconImage() const { return include; }
    void setIncludeIconImage(bool value) { include = value; }

    // The title of the image in menus: width and height right-aligned in three places and the depth
    // (" 16 x  16: 256 Colors"); none for a depth outside the table.
    std::optional<std::string> menuNameIconImageSpec() const;

    // The graphics to draw, with the export content code of the window's settings: one layer's graphics
    // (the visible layers' when no layer has the name; none without a name), or the selection for
    // "Selected Graphics" (even an empty one), else the visible layers' graphics; guides left out.
    std::optional<std::vector<platform::Ref<VLDGraphic>>>
    iconImageGraphicsWithDocument(const VLDDocument& document) const;
    // The drawing area of the icon for graphics covering bounds, and the scale they are drawn at.
    double adjustSourceBounds(platform::Rect* bounds) const;
    // The palette check, then a one-layer source whose layer is missing draws the visible layers.
    void validateImageSpecWithDocument(const VLDDocument& document) override;

    static std::optional<std::string> nameFromSourceIconImage(std::int32_t code, bool localize);
    static std::int32_t sourceIconImageFromName(std::string_view name, bool localize);
    static std::vector<std::string> sourceIconImageNames();

    platform::PlistDictionary propertyListRepresentation() const;
    // Missing or unusable entries leave their fields as they are; sizes outside 1 … 256 are refused.
    void loadPropertyListRepresentation(const platform::PlistValue& list);

protected:
    std::uint64_t maximumSideWIS() const override { return kMaximumIconSide; }

private:
    static std::span<const VLDStoredField<VLDIconImageSpec>> storedIconFields();

    std::int32_t source = kSourceVisibleLayers;
    std::optional<std::string> layerName = std::string("Paper");
    bool include = true;
};
