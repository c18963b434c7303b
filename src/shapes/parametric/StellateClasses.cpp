/*
 * Registers the stars, gears, free and curved-edge polygons and spokes, pairing each class's
 * archive entry with its creation cursor. One template does both steps, so no class in the list
 * can receive one without the other.
 */
#include "shapes/parametric/StellateClasses.h"

#include "foundation/VLDArchiveClassRegistry.h"
#include "model/GraphicCreationCursors.h"
#include "shapes/parametric/VLDAltConcaveEPoly.h"
#include "shapes/parametric/VLDAltConvexEPoly.h"
#include "shapes/parametric/VLDConcaveEPoly.h"
#include "shapes/parametric/VLDConvexEPoly.h"
#include "shapes/parametric/VLDCrossStar.h"
#include "shapes/parametric/VLDDualRadiusEPoly.h"
#include "shapes/parametric/VLDFocusFreeStar.h"
#include "shapes/parametric/VLDFocusSmoothFreeStar.h"
#include "shapes/parametric/VLDFocusStar.h"
#include "shapes/parametric/VLDFocusStraightGearStellate.h"
#include "shapes/parametric/VLDFreeEPoly.h"
#include "shapes/parametric/VLDFreeSpoke.h"
#include "shapes/parametric/VLDRectSpoke.h"
#include "shapes/parametric/VLDSmoothFreeEPoly.h"
#include "shapes/parametric/VLDSmoothFreeStar.h"
#include "shapes/parametric/VLDSmoothStaggerFreeStar.h"
#include "shapes/parametric/VLDSpoke.h"
#include "shapes/parametric/VLDStaggerFreeStar.h"
#include "shapes/parametric/VLDStar.h"
#include "shapes/parametric/VLDStraightGearStellate.h"

namespace {

// Shape has to be complete here, because its members are named. A subclass that leaves out
// kClassName still compiles but files its cursor under the inherited name.
template <typename Shape> void registerStellateClass() {
    VLDArchiveClassRegistry::registerGraphicClassOf<Shape>();
    registerCreationCursor(Shape::kClassName, &Shape::creationCursorWithModifierFlags);
}

} // namespace

void registerStellateGraphicClasses() {
    registerStellateClass<VLDStar>();
    // This class, VLDFocusGearStellate and VLDFreeStar have no include of their own name above;
    // their definitions arrive through the other headers, so dropping an include that seems unused
    // can break these lines.
    registerStellateClass<VLDGearStellate>();
    registerStellateClass<VLDStraightGearStellate>();
    registerStellateClass<VLDFocusGearStellate>();
    registerStellateClass<VLDFocusStraightGearStellate>();
    registerStellateClass<VLDCrossStar>();
    registerStellateClass<VLDFreeEPoly>();
    registerStellateClass<VLDSmoothFreeEPoly>();
    registerStellateClass<VLDFreeStar>();
    registerStellateClass<VLDSmoothFreeStar>();
    registerStellateClass<VLDStaggerFreeStar>();
    registerStellateClass<VLDSmoothStaggerFreeStar>();
    registerStellateClass<VLDFocusStar>();
    registerStellateClass<VLDFocusFreeStar>();
    registerStellateClass<VLDFocusSmoothFreeStar>();
    // Convex, concave, dual-radius and alternating forms are distinct types, so a new variant
    // needs a line of its own.
    registerStellateClass<VLDConvexEPoly>();
    registerStellateClass<VLDConcaveEPoly>();
    registerStellateClass<VLDDualRadiusEPoly>();
    registerStellateClass<VLDAltConvexEPoly>();
    registerStellateClass<VLDAltConcaveEPoly>();
    registerStellateClass<VLDSpoke>();
    registerStellateClass<VLDFreeSpoke>();
    registerStellateClass<VLDRectSpoke>();
}
