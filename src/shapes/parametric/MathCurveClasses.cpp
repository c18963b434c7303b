#include "shapes/parametric/MathCurveClasses.h"

#include "foundation/VLDArchiveClassRegistry.h"
#include "model/GraphicCreationCursors.h"
#include "shapes/parametric/VLDParabolaMath.h"
#include "shapes/parametric/VLDQuarticMath.h"

namespace {

template <typename Curve> void registerMathCurveClass() {
    VLDArchiveClassRegistry::registerGraphicClassOf<Curve>();
    registerCreationCursor(Curve::kClassName, &Curve::creationCursorWithModifierFlags);
}

} // namespace

void registerMathCurveGraphicClasses() {
    registerMathCurveClass<VLDParabolaMath>();
    registerMathCurveClass<VLDPlusParabolaMath>();
    registerMathCurveClass<VLDMirrorPlusParabolaMath>();
    registerMathCurveClass<VLDQuarticMath>();
    registerMathCurveClass<VLDPlusQuarticMath>();
    registerMathCurveClass<VLDMirrorQuarticMath>();
}
