#pragma once

#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "window/VLDDocumentWindowController.h"

#include "platform/Object.h"

// A drawing whose active layer measures in points, so typed lengths are native, shown by a window
// controller laid out at 1200 × 800 as the drawer benchmarks need it.
struct PointsDrawingWindow {
    platform::Ref<VLDDocument> document = platform::make<VLDDocument>();
    platform::Ref<VLDDocumentWindowController> controller;

    PointsDrawingWindow() {
        document->setPagesSpec(platform::make<VLDPagesSpec>());
        VLDLayer& layer = *document->activeLayer();
        const platform::Ref<VLDScale> scale = layer.layerScale()->copy();
        scale->setUnits(VLDUnits::unitsFromIndex(VLDUnits::kPoints));
        layer.setVLDScale(scale);
        controller = platform::make<VLDDocumentWindowController>(*document);
        controller->windowDidLoad(platform::makeRect(0, 0, 1200, 800));
        controller->setViews();
    }
    ~PointsDrawingWindow() { controller->documentDeallocating(); }
    PointsDrawingWindow(const PointsDrawingWindow&) = delete;
    PointsDrawingWindow& operator=(const PointsDrawingWindow&) = delete;
};
