#pragma once

#include "model/GraphicFakes.h"
#include "panels/VLDGraphicPanel.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/Geometry.h"

#include <vector>

// A panel whose drawing's selection is the list the test sets, in the test's order.
template <typename Panel> class FakeSelectionPanel : public Panel {
public:
    VLDGraphicPanel::Graphics selection;

protected:
    VLDGraphicPanel::Graphics selectedGraphicsOfDrawing() const override { return selection; }
};

// A graphic that says it is a text area, as the panels ask.
class FakeTextGraphic : public VLDBezier {
public:
    bool isTextArea() const override { return true; }
};

// A path of a square in the fake document, so its changes register undo steps.
template <typename Graphic = VLDBezier> platform::Ref<Graphic> squareIn(FakeDocument& document) {
    platform::Ref<Graphic> graphic = platform::make<Graphic>();
    graphic->setBezPath(platform::BezierPath::pathWithRect(platform::makeRect(0, 0, 100, 100)));
    graphic->setGraphicDocument(&document);
    return graphic;
}
