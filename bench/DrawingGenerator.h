#pragma once

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "document/LayerSelectModes.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/Geometry.h"

#include <string>
#include <vector>

// A drawing of count graphics spread over layerCount layers: rectangles, ovals, polygons and dashed
// curves in turn, 10 × 8 points each, laid out on a grid of cells of spacing points (with 12, the
// outlines' boxes touch). The first layer is active.
inline platform::Ref<VLDDocument> generatedDrawing(int count, int layerCount, double spacing = 12) {
    // Reading builds the shapes only when their classes are known, as the program makes them known at
    // start-up; without it every graphic would read back as an unknown one.
    registerShapeGraphicClasses();
    platform::Ref<VLDDocument> document = platform::make<VLDDocument>();
    const platform::Ref<VLDMutableDashPattern> dashes = platform::make<VLDMutableDashPattern>();
    dashes->setDash(true);
    dashes->setPatternDash({6, 3, 1, 3});
    const platform::Ref<const VLDDashPattern> dashed = VLDDashPattern::withDashPattern(*dashes);
    std::vector<platform::Ref<VLDLayer>> layers;
    for (int l = 0; l < layerCount; ++l) {
        platform::Ref<VLDLayer> layer = platform::make<VLDLayer>();
        layer->setLayerName("Layer " + std::to_string(l));
        layer->setLayerState(l == 0 ? VLDLayer::kLayerStateActive : VLDLayer::kLayerStateOn);
        layer->setLayerLoaded(true);
        layers.push_back(std::move(layer));
    }
    for (int i = 0; i < count; ++i) {
        const double x = (i % 100) * spacing;
        const double y = (i / 100) * spacing;
        const platform::Rect box = platform::makeRect(x, y, 10, 8);
        platform::Ref<platform::BezierPath> path;
        platform::Ref<const VLDDashPattern> dash;
        switch (i % 4) {
        case 0:
            path = platform::BezierPath::pathWithRect(box);
            break;
        case 1:
            path = platform::BezierPath::pathWithOvalInRect(box);
            break;
        case 2:
            path = platform::BezierPath::path();
            path->moveTo({x, y});
            path->lineTo({x + 10, y + 2});
            path->lineTo({x + 6, y + 8});
            path->lineTo({x + 1, y + 6});
            path->closePath();
            break;
        default:
            path = platform::BezierPath::path();
            path->moveTo({x, y + 8});
            path->curveTo({x + 10, y}, {x + 3, y - 4}, {x + 7, y + 12});
            dash = dashed;
            break;
        }
        platform::Ref<VLDBezier> graphic = platform::make<VLDBezier>(nullptr, dash, nullptr);
        graphic->setBezPath(path);
        graphic->setGraphicTag(static_cast<std::uint32_t>(i + 1));
        graphic->setGraphicTagString("G" + std::to_string(i + 1));
        layers[static_cast<std::size_t>(i % layerCount)]->addGraphic(graphic);
    }
    document->setLayers(std::move(layers));
    // Loaded like a drawing the user made, so saving knows which layers are shown.
    document->makeWindowControllers();
    return document;
}

// Shows every layer of a generated drawing of up to 10,000 graphics on pages that hold its whole grid, so
// that an export or a print draws all of it, as the peers draw the same picture's SVG. (As generated, only
// the active layer shows, and the one page holds about a third of the grid.)
inline void showEveryGraphic(VLDDocument& document) {
    constexpr std::int64_t kPagesAcross = 3;
    constexpr std::int64_t kPagesDown = 2;
    document.setLayerSelect(kLayerSelectShowAll);
    platform::Ref<VLDPagesSpec> pages = platform::make<VLDPagesSpec>();
    pages->setPagesAcross(kPagesAcross);
    pages->setPagesDown(kPagesDown);
    document.setPagesSpec(pages);
}
