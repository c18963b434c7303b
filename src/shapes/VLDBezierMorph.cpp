// The path's side of attribute scaling: its dash pattern, its arrow and the text it carries follow the
// transform/morph settings after its style has.

#include "shapes/VLDBezier.h"

#include "annotations/VLDAnnotation.h"
#include "annotations/VLDTransMorphAnnotationStep.h"
#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDTransMorphMethod.h"

using platform::Ref;

// The base class scales first; dashes, arrow and carried text follow, each under its own switch.
// The result is true when at least one of these steps reports a change.
bool VLDBezier::applyMorphMethod(const VLDTransMorphMethod& method) {
    bool changed = VLDGraphic::applyMorphMethod(method);
    if (method.scaleDashesMorphMethod())
        if (const Ref<const VLDDashPattern> dashes = dashPattern(); dashes && dashes->dash()) {
            // Scaling works on a mutable copy. The graphic gets a new value only when the copy
            // reports a change, so an unaffected pattern keeps its present object.
            const Ref<VLDMutableDashPattern> scaled = VLDMutableDashPattern::withDashPattern(*dashes);
            if (scaled->applyMorphMethod(method)) {
                setDashPattern(VLDDashPattern::withDashPattern(*scaled));
                changed = true;
            }
        }
    if (method.scaleArrowsMorphMethod())
        if (const Ref<const VLDArrow> current = arrow()) {
            const Ref<VLDMutableArrow> scaled = VLDMutableArrow::withArrow(*current);
            if (scaled->applyMorphMethod(method)) {
                setArrow(VLDArrow::withArrow(*scaled));
                changed = true;
            }
        }
    // The step stands left of the || below, so the text is scaled even when changed is already
    // true.
    if (method.scaleAnnotationMorphMethod() && annotationValue && annotationValue->hasTextTarget())
        if (auto* annotation = dynamic_cast<VLDAnnotation*>(annotationValue.get()))
            changed = VLDTransMorphAnnotationStep::applyWithAnnotation(method, *annotation, *this) || changed;
    return changed;
}
