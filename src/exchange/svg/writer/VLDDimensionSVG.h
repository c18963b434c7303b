#pragma once

#include "platform/Object.h"

class VLDAngleDimension;
class VLDBezier;
class VLDCenterDimension;
class VLDDimension;
class VLDFullDimension;
class VLDXMLElement;
struct SVGGraphicPaint;
struct SVGWriteContext;

// A linear dimension as one group "g": witness line A ("_dimension_a") and B ("_dimension_b") as solid
// paths in the line style, the text box ("_dimension_box") when the text sits in the line in a box that
// draws, the dimension line ("_dimension", dashed as drawn), the arrowheads as filled outlines
// ("_dimension_arrows") and the measured text ("_dimension_text"). Path data at the archive precision.
platform::Ref<VLDXMLElement> svgRepresentationFullDimension(const VLDFullDimension& dimension,
                                                            const SVGGraphicPaint& paint,
                                                            const SVGWriteContext& context);

// A measuring line (auto line, auto connector, report dimension): its drawn path ("_path", left open
// around the text, arrowheads as markers) with the measured text written as any text along a path is
// ("_dimension" group, "_dimension_text"), the text box ("_dimension_box") just before the text. Without
// text to write, the plain path any path writes.
platform::Ref<VLDXMLElement> svgRepresentationAutoline(VLDBezier& graphic, const VLDDimension* text,
                                                       const SVGGraphicPaint& paint,
                                                       const SVGWriteContext& context);
// Any path that carries a dimension as its annotation (a linear dimension flipped, say): host, the path's
// element, with the measured text written along it and the text box ("_dimension_box") just before the
// text, as the dimension draws it. Null when there is no text to write.
platform::Ref<VLDXMLElement> svgRepresentationPathDimensionText(VLDBezier& graphic, const VLDDimension& text,
                                                                const platform::Ref<VLDXMLElement>& host,
                                                                const SVGGraphicPaint& paint,
                                                                const SVGWriteContext& context);
// The angle dimension: the measuring line's output, then the arm ("_AngleIndicator", not when both ends
// sit on one segment) and reference line ("_AngleReferenceLine") as plain lines where it draws them.
platform::Ref<VLDXMLElement> svgRepresentationAngleDim(VLDAngleDimension& dimension,
                                                       const SVGGraphicPaint& paint,
                                                       const SVGWriteContext& context);
// A glued centre or diameter dimension: its pointer ("_CenterDimGroup_Pointer" or
// "_DiameterDimGroup_Pointer") with the text and box; then the centre mark and, where the pointer stops
// beyond the stand-off, the faint inside line; or, with the hinge outside the outline, the diameter
// line. Without text, or unglued, the measuring line's output.
platform::Ref<VLDXMLElement> svgRepresentationCenterDim(VLDCenterDimension& dimension,
                                                        const SVGGraphicPaint& paint,
                                                        const SVGWriteContext& context);
