#pragma once

#include "platform/Object.h"

class VLDWallLine;
class VLDXMLElement;
struct SVGGraphicPaint;
struct SVGWriteContext;

// A wall of any kind as its outlines: the fill outline ("_f") and the stroke outline ("_s"), in a group
// ("_g") in the stroke position's order when both draw, and the centre line ("_dashCenterLine") when the
// wall is dashed. Arrowheads are part of the outlines, never markers. The wall itself is left as it was:
// the style texts are read through the paint, not by changing the wall. Null when the wall draws
// neither fill nor line and is not dashed.
platform::Ref<VLDXMLElement> svgRepresentationWall(const VLDWallLine& wall, const SVGGraphicPaint& paint,
                                                   const SVGWriteContext& context);
