#include "document/VLDDocumentDXF.h"

#include "document/VLDDocument.h"
#include "foundation/VLDAffineTrans.h"
#include "model/VLDGraphic.h"

#include "platform/AffineTransform.h"

#include <cmath>

namespace {

// Offsets this small are the sheet's rounding, not a move the user asked for.
constexpr double kSmallestOffset = 0.01;
// Scales this close to 1 are the sheet's rounding; scales not above the smallest are no scale at all.
constexpr double kScaleTolerance = 0.005;
constexpr double kSmallestScale = 0.000000001;

} // namespace

void dxfAdjust(VLDDocument& document, platform::Point offset, double scale) {
    const std::vector<platform::Ref<VLDGraphic>> graphics = document.graphicsForAllLayersIncludeGuides(false);
    if (std::fabs(offset.x) > kSmallestOffset || std::fabs(offset.y) > kSmallestOffset) {
        const platform::Point vector{-offset.x, -offset.y};
        for (const platform::Ref<VLDGraphic>& graphic : graphics) {
            graphic->makeBoundsValid();
            graphic->moveBy(vector);
            graphic->didMoveWithVector(vector);
        }
    }
    if (scale > kSmallestScale && std::fabs(scale - 1) > kScaleTolerance) {
        VLDAffineTrans transform{platform::AffineTransform::scaling(1 / scale, 1 / scale)};
        transform.setPureScaling(true);
        transform.setTextMorphMethod(kTextMorphFont);
        for (const platform::Ref<VLDGraphic>& graphic : graphics) {
            graphic->transformGraphicAndGradientFill(transform);
            graphic->didChange();
        }
    }
    document.zoomToFull();
}
