/*
 * Carries an affine transform over to a text area, either as a turn and move of the box or as new
 * font sizes with a box to match.
 */
#include "text/VLDTextAreaMorph.h"

#include "text/VLDAttributeRunFunctions.h"
#include "text/VLDTextArea.h"

#include "foundation/PlaneGeometry.h"
#include "foundation/VLDAffineTrans.h"
#include "model/GraphicView.h"

#include "platform/MutableAttributedString.h"

#include <cmath>
#include <numbers>

using platform::Rect;
using platform::Ref;
using platform::Size;

void VLDTextAreaMorph::vldTransformGraphic(const VLDAffineTrans& transform) {
    // Invalidated before anything changes, so the old place is repainted too.
    if (area.graphicDocument())
        if (GraphicView* view = area.graphicView())
            view->invalidateGraphic(area);
    const Rect r = area.hiddenBounds();
    double xScale = 1;
    double yScale = 1;
    double degrees = 0;
    double dx = 0;
    double dy = 0;
    // The scales are received but not used; only turn and move are applied below.
    transform.effectOfTransformXScale(&xScale, &yScale, &degrees, &dx, &dy,
                                      {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2});
    area.setRotationRadians(normalizedAngle(area.rotateRadiansText() + degrees * std::numbers::pi / 180));
    area.setHiddenBounds(platform::offsetRect(r, dx, dy));
    area.invalidateBounds();
    area.makeBoundsValid();
    area.didChange();
}

void VLDTextAreaMorph::fontScaleText(const VLDAffineTrans& transform) {
    double xScale = 1;
    double factor = 1;
    double degrees = 0;
    transformRotationAndScale(transform.affineTransform(), &xScale, &factor, &degrees);
    const Ref<platform::MutableAttributedString> scaled = area.vldContents()->mutableCopy();
    scaleFontSizesInRange(0, scaled->length(), scaled.get(), true, factor);
    // Text and box are both set before setTextAreaSize, which fits the one to the other.
    area.setVLDContentsWithMutableAttributedString(*scaled);
    area.setHiddenBounds(fontScaledBox(area.hiddenBounds(), transform));
    area.setTextAreaSize();
}

Rect VLDTextAreaMorph::fontScaledBox(const Rect& box, const VLDAffineTrans& transform) {
    // The padding of 10 round the text is kept, not scaled.
    constexpr double kKeptPadding = 10;
    // At scale 2 a width of 110 gives 100 inside, 200 mapped and 210 with padding. A width of 8 is
    // mapped whole, to 16, and becomes 26.
    Size inner = box.size;
    if (inner.width > kKeptPadding)
        inner.width -= kKeptPadding;
    if (inner.height > kKeptPadding)
        inner.height -= kKeptPadding;
    const Size mapped = transform.affineTransform().transformSize(inner);
    // A mirroring transform gives negative sizes; the absolute value keeps the box's sides
    // positive.
    return {transform.transformPoint(box.origin),
            {std::fabs(mapped.width) + kKeptPadding, std::fabs(mapped.height) + kKeptPadding}};
}
