#pragma once

#include "PanelFakes.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDHatchPath.h"
#include "model/VLDGroup.h"
#include "panels/PanelGraphicFakes.h"

#include "platform/Color.h"
#include "platform/GzipData.h"
#include "platform/PropertyListSerialization.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

// The factory named hatches, as the bundled drawing "NamedHatches.vmdraw.gz" holds them.
inline platform::Ref<const VLDHatchPath> seedFamily(double degrees, double step, bool dashed) {
    platform::Ref<VLDMutableHatchPath> family =
        VLDMutableHatchPath::withHatchPath(*VLDHatchPath::sharedDefaultDefault());
    family->setAngleHatchPath(degrees * std::numbers::pi / 180);
    // Each next line one step across the lines.
    const double radians = degrees * std::numbers::pi / 180;
    family->setOffsetVectorHatchPath({-step * std::sin(radians), step * std::cos(radians)});
    family->setColorHatchPath(platform::Color::calibratedWhite(0));
    // Solid lines keep the factory lengths with dashing off, as the panel's None leaves them.
    if (!dashed) {
        platform::Ref<VLDMutableDashPattern> solid =
            VLDMutableDashPattern::withDashPattern(*family->dashPatternHatchPath());
        solid->setDash(false);
        family->setDashPatternHatchPath(VLDDashPattern::withDashPattern(*solid));
    }
    return VLDHatchPath::withHatchPath(*family);
}

inline platform::Ref<const VLDHatch> seedHatch(VLDHatch::Families families) {
    platform::Ref<VLDMutableHatch> hatch = VLDMutableHatch::withHatch(*VLDHatch::sharedDefaultDefault());
    hatch->setOnHatch(true);
    hatch->setAngleHatch(0);
    hatch->setPathsHatch(std::move(families));
    return VLDHatch::withHatch(*hatch);
}

inline std::vector<std::pair<std::string, platform::Ref<const VLDHatch>>> factoryNamedHatches() {
    return {{"Diagonal", seedHatch({seedFamily(45, 8, false)})},
            {"Cross", seedHatch({seedFamily(45, 8, false), seedFamily(135, 8, false)})},
            {"Dashed Diagonal", seedHatch({seedFamily(135, 12, true)})},
            {"Fine Grid", seedHatch({seedFamily(0, 4, false), seedFamily(90, 4, false)})}};
}

// The seed drawing's dictionary: a layer "Paper" with one plain group of a name and a hatched square
// per named hatch, each written by the graphics' own writer.
inline platform::PlistValue namedHatchesSeedDrawing(FakeDocument& document) {
    platform::PlistArray graphics;
    for (const auto& [name, hatch] : factoryNamedHatches()) {
        const platform::Ref<VLDBezier> path = squareIn(document);
        path->setGraphicHatch(hatch);
        const platform::Ref<VLDGroup> group = platform::make<VLDGroup>();
        group->setGraphicDocument(&document);
        group->groupAddGraphics({textAreaIn(document, name), path});
        graphics.push_back(group->propertyListRepresentation());
    }
    platform::PlistValue layer = platform::PlistValue::dictionary(
        {{"LayerName", platform::PlistValue::string("Paper")},
         {"GraphicsList", platform::PlistValue::array(std::move(graphics))}});
    return platform::PlistValue::dictionary({{"VLDLayersList", platform::PlistValue::array({layer})}});
}

// The drawing as the bundle carries it: an XML property list, gzip-compressed.
inline std::vector<std::uint8_t> packedSeedDrawing(const platform::PlistValue& drawing) {
    platform::PlistData xml;
    platform::PropertyListSerialization::dataFromPropertyList(drawing, platform::PropertyListFormat::xml,
                                                              &xml, nullptr);
    return platform::gzipCompressData(xml).value_or(std::vector<std::uint8_t>());
}
