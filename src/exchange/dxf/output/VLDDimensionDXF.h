#pragma once

class DXFOutput;
class VLDGraphic;

// The DXF output of dimensions: no DIMENSION entities, but their geometry flattened. Dimension and
// witness lines become LINEs (the dimension line cut open around its text box), leaders LWPOLYLINEs,
// centre marks six LINEs; the measurement text is the annotation output's. Every entity after a graphic's
// first takes a fresh handle, and the graphic gets its own tag back afterwards.

// The entities of the dimension kinds that flatten themselves (full, side and external dimensions, centre
// and diameter dimensions, auto lines); false for any other graphic.
bool dxfDimensionEntities(VLDGraphic& graphic, DXFOutput& output);

// The arrowheads of a graphic whose arrow is on, on the path its arrows stand on: straight closed or open
// outlines as LWPOLYLINEs, curved ones as SPLINEs, in the heads' own style or the path's colours; nothing
// when that style neither fills nor strokes.
void dxfArrowEntitiesWithHost(VLDGraphic& host, DXFOutput& output);
