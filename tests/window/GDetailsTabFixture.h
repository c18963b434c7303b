#pragma once

#include "window/WindowFixture.h"

#include "canvas/VLDDocumentView.h"
#include "document/VLDLayer.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "window/VLDFieldEditStep.h"
#include "window/VLDGDetailsDrawer.h"

#include "platform/UndoManager.h"

#include <functional>

// A drawing in points (so typed lengths are native) with the details drawer open; each action runs as
// one undo step, and a graphic added is the only one selected, with nothing on the undo stack yet.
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
    VLDDocumentView& view() { return *controller->documentView(); }
    platform::UndoManager& undo() { return *document->undoManager(); }
    void step(const std::function<void()>& action) {
        undo().beginUndoGrouping();
        action();
        undo().endUndoGrouping();
    }
    template <typename T> platform::Ref<T> add(const platform::Ref<T>& graphic) {
        document->addGraphic(graphic);
        view().clearSelection();
        view().selectGraphic(graphic);
        drawer().syncGDetailsDrawer();
        undo().removeAllActions();
        return graphic;
    }
    static VLDFieldEntry typed(const std::string& text) { return VLDFieldEntry::typed(text); }
};
