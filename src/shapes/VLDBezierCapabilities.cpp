// Capability answers of the path graphic and its smaller path operations: transforms and flips.

#include "shapes/VLDBezier.h"

#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDLocalization.h"
#include "geometry/VLDBezClosure.h"
#include "model/GraphicCreationCursors.h"
#include "platform/BezierPath.h"
#include "platform/CubicBezier.h"

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Ref;

bool VLDBezier::acceptsConvertToClosed() const {
    const Ref<BezierPath> drawn = bezPathForDrawing();
    // A graphic without a drawing path accepts too, so callers must not take a yes as proof that
    // there is an outline to close.
    return !drawn || !pathIsExplicitlyClosed(*drawn);
}

bool VLDBezier::requiresImageIcon() const {
    return VLDGraphic::requiresImageIcon() || hasTextTarget();
}

bool VLDBezier::bezierIsGraphicClosedBezier() const {
    if (!path)
        return false;
    // A close anywhere counts, not just at the end: two subpaths of which the first alone is
    // closed still answer true.
    for (int i = path->elementCount() - 1; i >= 0; --i) {
        if (path->elementAt(i) == PathElement::closePath)
            return true;
    }
    return false;
}

std::string VLDBezier::typeNameForMenu() {
    return localizedAppString("Bezier");
}

Ref<const platform::Cursor> VLDBezier::creationCursorWithModifierFlags(platform::ModifierFlags) {
    static Ref<const platform::Cursor> cursor;
    return graphicCursorNamed(cursor, "VLDTabCursor", Point{6, 6});
}

void VLDBezier::transformGraphic(const VLDAffineTrans& transform) {
    path->transformUsing(transform.affineTransform());
    invalidateBounds();
}

// Works on a converted copy and returns that copy. If the conversion gives nothing, the answer is
// this graphic itself, unflipped. The flip on the copy is called with its class named because a
// virtual call could come back through flipWithFlipSpec to this method and never end.
Ref<VLDGraphic> VLDBezier::bezFlipWithFlipSpec(std::int32_t flipSpec) {
    const std::vector<Ref<VLDGraphic>> converted = convertToClass(kClassName);
    if (converted.empty())
        return Ref<VLDGraphic>::retaining(this);
    // The plain flip about the centre, applied to the copy so this graphic stays as it is.
    return converted.front()->VLDGraphic::flipWithFlipSpec(flipSpec);
}

Ref<VLDGraphic> VLDBezier::flipWithFlipSpec(std::int32_t flipSpec) {
    return bezFlipWithFlipSpec(flipSpec);
}
