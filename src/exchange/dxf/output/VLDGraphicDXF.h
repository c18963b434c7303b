#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

class DXFEntity;
class DXFEntityHandles;
class DXFHatchEntity;
class DXFOutput;
class VLDGraphic;

namespace platform {
class BezierPath;
}

// The DXF entities of graphics. Every graphic appends its entities to the export's list in file order;
// a graphic that makes several gives each its own handle and is left as it was found.

// Appends the entities of graphic (a group's members' for a group). A graphic with a coordinate that is
// not finite writes nothing rather than "nan".
void dxfEntitiesWithGraphic(VLDGraphic& graphic, DXFOutput& output);
// Appends what a layer's own graphic writes: its entities, then its arrowheads and its annotation.
void dxfLayerGraphicEntities(VLDGraphic& graphic, DXFOutput& output);

// The colour of the line (when the style draws one) and the line type of the dashes (when they are on).
void dxfLoadLineColor(const VLDGraphic& graphic, DXFEntity& entity);
void dxfLoadLineType(const VLDGraphic& graphic, DXFEntity& entity, const DXFOutput& output);

// Appends a closed shape's outline and its fill: the outline before the fill's HATCH for a stroke behind
// the fill, after it for one in front, and not at all when the style draws no line (it then only bounds
// the HATCH).
void dxfFinishOutlineEntity(VLDGraphic& graphic, platform::Ref<DXFEntity> outline, DXFOutput& output,
                            DXFEntityHandles& handles);
// Gives the outline the line colour and appends the graphic's fill as a HATCH bounded by the outline;
// a solid fill wins over a hatch, an image pattern alone writes none.
void dxfEntityLoadHatch(VLDGraphic& graphic, DXFEntity* outline, DXFOutput& output,
                        DXFEntityHandles& handles);

// The subpath of path starting at the move at index as one LWPOLYLINE or one SPLINE, finished as an
// outline; nothing for an index that is no move or a move with nothing after it.
void dxfLinearLWPolylineWithPath(VLDGraphic& graphic, const platform::BezierPath& path, bool closed,
                                 int index, DXFOutput& output, DXFEntityHandles& handles);
void dxfSplineWithPath(VLDGraphic& graphic, const platform::BezierPath& path, int index, DXFOutput& output,
                       DXFEntityHandles& handles);
// One LWPOLYLINE or SPLINE per subpath of path: straight subpaths as polylines, any other as a spline.
void dxfBezierEntitiesWithPath(VLDGraphic& graphic, const platform::Ref<platform::BezierPath>& path,
                               DXFOutput& output);

// Six LINEs crossing at centre (canvas) with arms of length (canvas points): on each arm a dash of
// length/2, a gap of length/4 and half the middle dash, so the cross reads as a dashed centre mark
// without needing a line type.
void dxfCenterMarkAtPoint(VLDGraphic& graphic, platform::Point centre, double length, DXFOutput& output);

// The shapes whose geometry DXF has an entity for; false for a graphic of no such class.
bool dxfShapeEntities(VLDGraphic& graphic, DXFOutput& output);
// The HATCH boundary of a shape that gives its own; false for a graphic that takes the outline's.
bool dxfShapeLoadBoundaries(VLDGraphic& graphic, DXFHatchEntity& hatch, const DXFEntity& outline,
                            const DXFOutput& output);
