#pragma once

#include "model/GraphicFakes.h"
#include "panels/VLDGraphicPanel.h"

#include "platform/BezierPath.h"
#include "platform/Font.h"
#include "platform/Geometry.h"
#include "platform/ParagraphStyle.h"
#include "platform/TextAttributes.h"

#include <string>
#include <string_view>
#include <vector>

// A panel whose drawing's selection is the list the test sets, in the test's order.
template <typename Panel> class FakeSelectionPanel : public Panel {
public:
    // Named through the panel, so the copy is made only where a panel class is made from the template.
    typename Panel::Graphics selection;

protected:
    typename Panel::Graphics selectedGraphicsOfDrawing() const override { return selection; }
};
