/*
 * Makes the function curves known by class: each is entered in the archive class registry and has
 * its creation cursor filed under its class name. The list is explicit, so a curve that is not
 * named here gets neither from this code.
 */
#include "shapes/parametric/MathCurveClasses.h"

#include "foundation/VLDArchiveClassRegistry.h"
#include "model/GraphicCreationCursors.h"
#include "shapes/parametric/VLDAdjustParabolic.h"
#include "shapes/parametric/VLDAsymtoticCurves.h"
#include "shapes/parametric/VLDCorner.h"
#include "shapes/parametric/VLDCosHyperbolic.h"
#include "shapes/parametric/VLDCubicMath.h"
#include "shapes/parametric/VLDExponentMath.h"
#include "shapes/parametric/VLDFootball.h"
#include "shapes/parametric/VLDGaussianMath.h"
#include "shapes/parametric/VLDLogMath.h"
#include "shapes/parametric/VLDLorentzianMath.h"
#include "shapes/parametric/VLDOneOverXMath.h"
#include "shapes/parametric/VLDParabolaMath.h"
#include "shapes/parametric/VLDPolylineWaves.h"
#include "shapes/parametric/VLDQuarticMath.h"
#include "shapes/parametric/VLDSinXOverXMath.h"
#include "shapes/parametric/VLDSineWave.h"

namespace {

// Both members are looked up by name in Curve, so a class without its own kClassName would
// silently file its cursor under its base's name. An inherited creationCursorWithModifierFlags is
// fine: VLDAdjustParabolic declares none and uses the one it inherits.
template <typename Curve> void registerMathCurveClass() {
    VLDArchiveClassRegistry::registerGraphicClassOf<Curve>();
    registerCreationCursor(Curve::kClassName, &Curve::creationCursorWithModifierFlags);
}

} // namespace

void registerMathCurveGraphicClasses() {
    // Mirror and plus forms are separate classes, and each needs its own line. The families are
    // not uniform: the parabola has plain, plus and mirrored plus forms, the quartic plain, plus
    // and mirrored ones, and the cubic all four.
    registerMathCurveClass<VLDParabolaMath>();
    registerMathCurveClass<VLDPlusParabolaMath>();
    registerMathCurveClass<VLDMirrorPlusParabolaMath>();
    registerMathCurveClass<VLDQuarticMath>();
    registerMathCurveClass<VLDPlusQuarticMath>();
    registerMathCurveClass<VLDMirrorQuarticMath>();
    registerMathCurveClass<VLDAdjustParabolic>();
    // Registering VLDAdjustParabolic does not cover this class, although it derives from it.
    registerMathCurveClass<VLDAdjustQuartic>();
    registerMathCurveClass<VLDCosHyperbolic>();
    registerMathCurveClass<VLDCubicMath>();
    registerMathCurveClass<VLDMirrorCubicMath>();
    registerMathCurveClass<VLDPlusCubicMath>();
    registerMathCurveClass<VLDMirrorPlusCubicMath>();
    registerMathCurveClass<VLDXToFifthAsymtotic>();
    registerMathCurveClass<VLDMirrorXToFifthAsymtotic>();
    registerMathCurveClass<VLDXCubedsymtotic>();
    registerMathCurveClass<VLDMirrorXCubedsymtotic>();
    registerMathCurveClass<VLDTangentAsymtotic>();
    registerMathCurveClass<VLDMirrorTangentAsymtotic>();
    registerMathCurveClass<VLDSinHyperbolicAsymtotic>();
    registerMathCurveClass<VLDMirrorSinHyperbolicAsymtotic>();
    registerMathCurveClass<VLDTanHyperbolicAsymtotic>();
    registerMathCurveClass<VLDMirrorTanHyperbolicAsymtotic>();
    registerMathCurveClass<VLDOneOverOneMinusXSquaredAsymtotic>();
    registerMathCurveClass<VLDSquareWave>();
    registerMathCurveClass<VLDSawToothWave>();
    registerMathCurveClass<VLDTriangleWave>();
    registerMathCurveClass<VLDPulseWave>();
    // The plain, absolute, cubed and absolute cubed sine waves are four types, not settings of
    // one.
    registerMathCurveClass<VLDSineWave>();
    registerMathCurveClass<VLDAbsSineWave>();
    registerMathCurveClass<VLDSineCubedWave>();
    registerMathCurveClass<VLDAbsSineCubedWave>();
    registerMathCurveClass<VLDExponentMath>();
    registerMathCurveClass<VLDMirrorExponentMath>();
    registerMathCurveClass<VLDLogMath>();
    registerMathCurveClass<VLDMirrorLogMath>();
    registerMathCurveClass<VLDOneOverXMath>();
    registerMathCurveClass<VLDMirrorOneOverXMath>();
    registerMathCurveClass<VLDCorner>();
    registerMathCurveClass<VLDFootball>();
    registerMathCurveClass<VLDGaussianMath>();
    registerMathCurveClass<VLDLorentzianMath>();
    registerMathCurveClass<VLDSinXOverXMath>();
}
