#pragma once

#include "window/WindowFixture.h"

#include "document/VLDLayer.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "window/VLDFieldEditStep.h"
#include "window/VLDGDetailsDrawer.h"

#include "platform/UndoManager.h"

#include <functional>

// A drawing in points (so typed lengths are native) with its details drawer open, undo grouped by hand so
// that each action is one step.
class GDetailsTabFixture : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        controller->windowDidLoad(platform::makeRect(100, 100, 900, 700));
        controller->setViews();
        document->undoManager()->setGroupsByEvent(false);
        VLDLayer& layer = *document->activeLayer();
        const platform::Ref<VLDScale> scale = layer.layerScale()->copy();
        scale->setUnits(VLDUnits::unitsFromIndex(VLDUnits::kPoints));
        layer.setVLDScale(scale);
        drawer().vldOpenDrawerOnEdge(VLDDrawer::kEdgeRight);
    }

    VLDGDetailsDrawer& drawer() { return *controller->vldGDetailsDrawer(); }
    platform::UndoManager& undo() { return *document->undoManager(); }
    void step(const std::function<void()>& action) {
        undo().beginUndoGrouping();
        action();
        undo().endUndoGrouping();
    }
    static VLDFieldEntry typed(const char* text) { return VLDFieldEntry::typed(text); }
};
