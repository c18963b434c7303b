#include "shapes/parametric/MathCurveClasses.h"

#include "foundation/VLDArchiveClassRegistry.h"
#include "model/GraphicCreationCursors.h"
#include "shapes/parametric/VLDCorner.h"
#include "shapes/parametric/VLDExponentMath.h"
#include "shapes/parametric/VLDLogMath.h"
#include "shapes/parametric/VLDOneOverXMath.h"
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
    registerMathCurveClass<VLDExponentMath>();
    registerMathCurveClass<VLDMirrorExponentMath>();
    registerMathCurveClass<VLDLogMath>();
    registerMathCurveClass<VLDMirrorLogMath>();
    registerMathCurveClass<VLDOneOverXMath>();
    registerMathCurveClass<VLDMirrorOneOverXMath>();
    registerMathCurveClass<VLDCorner>();
}
