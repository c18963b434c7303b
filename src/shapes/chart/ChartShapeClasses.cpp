#include "shapes/chart/ChartShapeClasses.h"

#include "shapes/chart/VLDBoxArrows.h"
#include "shapes/chart/VLDBraces.h"
#include "shapes/chart/VLDDrums.h"
#include "shapes/chart/VLDFatArrows.h"
#include "shapes/chart/VLDFlameArrows.h"
#include "shapes/chart/VLDGridRect.h"
#include "shapes/chart/VLDMushrooms.h"
#include "shapes/chart/VLDNoseRects.h"
#include "shapes/chart/VLDParallelograms.h"
#include "shapes/chart/VLDTicker.h"
#include "shapes/chart/VLDTrapezoids.h"
#include "shapes/chart/VLDTriangles.h"

#include "foundation/VLDArchiveClassRegistry.h"
#include "model/GraphicCreationCursors.h"

namespace {

template <typename... Shapes> void registerChartShapes() {
    (VLDArchiveClassRegistry::registerGraphicClassOf<Shapes>(), ...);
    (registerCreationCursor(Shapes::kClassName, &Shapes::creationCursorWithModifierFlags), ...);
}

} // namespace

void registerChartShapeClasses() {
    registerChartShapes<VLDDownTrapezoid, VLDUpTrapezoid, VLDLeftTrapezoid, VLDRightTrapezoid,
                        VLDBParallelogram, VLDHParallelogram, VLDUpParallelogram, VLDVParallelogram>();
    registerChartShapes<VLDTriangleDown, VLDTriangleUp, VLDTriangleLeft, VLDTriangleRight, VLDDownBoxArrow,
                        VLDUpBoxArrow, VLDLeftBoxArrow, VLDRightBoxArrow>();
    registerChartShapes<VLDGridRect>();
    registerChartShapes<VLDTicker>();
    registerChartShapes<VLDRightFatArrow, VLDLeftFatArrow, VLDUpFatArrow, VLDDownFatArrow>();
    registerChartShapes<VLDRightFlameArrow, VLDLeftFlameArrow, VLDUpFlameArrow, VLDDownFlameArrow,
                        VLDRightMushroom, VLDLeftMushroom, VLDUpMushroom, VLDDownMushroom>();
    registerChartShapes<VLDRightNoseRect, VLDLeftNoseRect, VLDUpNoseRect, VLDDownNoseRect>();
    registerChartShapes<VLDRightDrum, VLDLeftDrum, VLDUpDrum, VLDDownDrum>();
    registerChartShapes<VLDRightBrace, VLDLeftBrace, VLDUpBrace, VLDDownBrace>();
}
