/*
 * Lists six named gradients and writes them out as the property list of a drawing. Each gradient
 * starts from the shared default for its type and replaces the colors, the angle and, if given,
 * the radius. The drawing takes its entries from the same list, so a gradient added there appears
 * in both, in the same order.
 */
#pragma once

#include "PanelFakes.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGradientTypes.h"
#include "model/VLDGroup.h"
#include "panels/PanelGraphicFakes.h"

#include "platform/Color.h"

#include <string>
#include <utility>
#include <vector>

// The factory named gradients, as the bundled drawing "NamedGradients.vmdraw.gz" holds them.
inline platform::Ref<const VLDGradientFill> seedGradient(std::int32_t type,
                                                         platform::Ref<const platform::Color> start,
                                                         platform::Ref<const platform::Color> end,
                                                         double angleDegrees = 0, double radius = 0) {
    // Whatever isn't set below keeps the value of the default gradient.
    platform::Ref<VLDMutableGradientFill> gradient =
        VLDMutableGradientFill::withGradientFill(*VLDGradientFill::sharedDefaultDefault(), type);
    gradient->setStartGradientColor(std::move(start));
    gradient->setEndGradientColor(std::move(end));
    // Callers pass degrees and the gradient takes radians: the 45 of "Lime Cone" becomes about
    // 0.785.
    gradient->setGradientAngle(angleDegrees * 3.14159265358979323846 / 180);
    // Zero means "keep the default radius", so a radius of 0 can't be requested here. "Spotlight"
    // passes 20, with an angle of 0 before it to reach that argument.
    if (radius > 0)
        gradient->setGradientRadius(radius);
    return VLDGradientFill::withGradientFill(*gradient);
}

inline std::vector<std::pair<std::string, platform::Ref<const VLDGradientFill>>> factoryNamedGradients() {
    using platform::Color;
    return {{"Black to White",
             seedGradient(kGradientVertical, Color::calibratedWhite(0), Color::calibratedWhite(1))},
            {"Sunrise", seedGradient(kGradientVertical, Color::calibratedRGB(0.85, 0.2, 0.1),
                                     Color::calibratedRGB(1, 0.85, 0.3))},
            {"Lime Cone", seedGradient(kGradientConical, Color::calibratedRGB(0.3, 0.6, 0.1),
                                       Color::calibratedRGB(0.9, 1, 0.6), 45)},
            {"Spotlight",
             seedGradient(kGradientSpot, Color::calibratedWhite(1), Color::calibratedWhite(0.2), 0, 20)},
            {"Sea", seedGradient(kGradientHorizontal, Color::calibratedRGB(0.05, 0.2, 0.55),
                                 Color::calibratedRGB(0.45, 0.85, 0.9))},
            {"Ember Burst", seedGradient(kGradientRectBurst, Color::calibratedRGB(1, 0.9, 0.5),
                                         Color::calibratedRGB(0.6, 0.1, 0.05))}};
}

// The seed drawing's dictionary: a layer "Paper" with one plain group of a name and a filled square per
// named gradient, each written by the graphics' own writer.
inline platform::PlistValue namedGradientsSeedDrawing(FakeDocument& document) {
    platform::PlistArray graphics;
    for (const auto& [name, gradient] : factoryNamedGradients()) {
        const platform::Ref<VLDBezier> path = squareIn(document);
        path->setGradientFill(gradient);
        const platform::Ref<VLDGroup> group = platform::make<VLDGroup>();
        group->setGraphicDocument(&document);
        // The name is carried by the text area's string; the group itself is given none.
        group->groupAddGraphics({textAreaIn(document, name), path});
        // The list keeps the written form, not the group, so the group must be complete by now.
        graphics.push_back(group->propertyListRepresentation());
    }
    // The list is moved into the layer, so graphics must not be used after this.
    platform::PlistValue layer = platform::PlistValue::dictionary(
        {{"LayerName", platform::PlistValue::string("Paper")},
         {"GraphicsList", platform::PlistValue::array(std::move(graphics))}});
    return platform::PlistValue::dictionary({{"VLDLayersList", platform::PlistValue::array({layer})}});
}
