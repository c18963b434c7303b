/*
 * Enters each listed chart shape class in two registries: the archive registry and the table of
 * creation cursors, the latter under the class's kClassName. One variadic template does both for a
 * whole list, so a new shape needs its header included here and its name in one of the lists. A
 * class left out still compiles but gets neither entry from this code.
 */
#include "shapes/chart/ChartShapeClasses.h"

#include "shapes/chart/VLDBowTie.h"
#include "shapes/chart/VLDBoxArrows.h"
#include "shapes/chart/VLDBraces.h"
#include "shapes/chart/VLDCardChart.h"
#include "shapes/chart/VLDCloud.h"
#include "shapes/chart/VLDCutCornerRect.h"
#include "shapes/chart/VLDDrums.h"
#include "shapes/chart/VLDFatArrows.h"
#include "shapes/chart/VLDFlameArrows.h"
#include "shapes/chart/VLDFolderChart.h"
#include "shapes/chart/VLDGridRect.h"
#include "shapes/chart/VLDHexGrid.h"
#include "shapes/chart/VLDHexagonChart.h"
#include "shapes/chart/VLDInvRadiusRect.h"
#include "shapes/chart/VLDInvRoundedRect.h"
#include "shapes/chart/VLDKnotchRect.h"
#include "shapes/chart/VLDMushrooms.h"
#include "shapes/chart/VLDNoseRects.h"
#include "shapes/chart/VLDPaperChart.h"
#include "shapes/chart/VLDParallelogram.h"
#include "shapes/chart/VLDParallelograms.h"
#include "shapes/chart/VLDPatternTicker.h"
#include "shapes/chart/VLDTearOffs.h"
#include "shapes/chart/VLDTicker.h"
#include "shapes/chart/VLDTrapezoids.h"
#include "shapes/chart/VLDTriangles.h"
#include "shapes/chart/VLDUniformKnotchRect.h"

#include "foundation/VLDArchiveClassRegistry.h"
#include "model/GraphicCreationCursors.h"

namespace {

// Both folds run left to right over the whole pack, first the archive entries, then the cursors.
// Each type must offer kClassName and creationCursorWithModifierFlags, declared or inherited, or
// the call does not compile. A class that merely inherits kClassName would enter its cursor under
// its base's name.
template <typename... Shapes> void registerChartShapes() {
    (VLDArchiveClassRegistry::registerGraphicClassOf<Shapes>(), ...);
    (registerCreationCursor(Shapes::kClassName, &Shapes::creationCursorWithModifierFlags), ...);
}

} // namespace

void registerChartShapeClasses() {
    // The eight types here expand to eight archive registrations followed by eight cursor
    // registrations. Splitting the shapes over several calls only changes that order, not what is
    // registered, and the types in one call need not be related.
    registerChartShapes<VLDDownTrapezoid, VLDUpTrapezoid, VLDLeftTrapezoid, VLDRightTrapezoid,
                        VLDBParallelogram, VLDHParallelogram, VLDUpParallelogram, VLDVParallelogram>();
    registerChartShapes<VLDTriangleDown, VLDTriangleUp, VLDTriangleLeft, VLDTriangleRight, VLDDownBoxArrow,
                        VLDUpBoxArrow, VLDLeftBoxArrow, VLDRightBoxArrow>();
    registerChartShapes<VLDGridRect, VLDHexGrid>();
    registerChartShapes<VLDTicker, VLDPatternTicker>();
    registerChartShapes<VLDRightFatArrow, VLDLeftFatArrow, VLDUpFatArrow, VLDDownFatArrow>();
    registerChartShapes<VLDRightFlameArrow, VLDLeftFlameArrow, VLDUpFlameArrow, VLDDownFlameArrow,
                        VLDRightMushroom, VLDLeftMushroom, VLDUpMushroom, VLDDownMushroom>();
    registerChartShapes<VLDRightNoseRect, VLDLeftNoseRect, VLDUpNoseRect, VLDDownNoseRect>();
    registerChartShapes<VLDRightDrum, VLDLeftDrum, VLDUpDrum, VLDDownDrum>();
    registerChartShapes<VLDRightBrace, VLDLeftBrace, VLDUpBrace, VLDDownBrace>();
    registerChartShapes<VLDCloud, VLDPaperChart, VLDCardChart, VLDFolderChart, VLDHexagonChart>();
    registerChartShapes<VLDBowTie, VLDParallelogram>();
    registerChartShapes<VLDCutCornerRect, VLDKnotchRect, VLDUniformKnotchRect, VLDInvRadiusRect,
                        VLDInvRoundedRect>();
    registerChartShapes<VLDDownTearOff, VLDUpTearOff, VLDLeftTearOff, VLDRightTearOff>();
}
