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

// A measuring line (auto line, auto connector, report dimension) as one group: the text box, its drawn
// path ("_path", left open around the text), its arrowheads and the measured text.
platform::Ref<VLDXMLElement> svgRepresentationAutoline(const VLDBezier& graphic, const VLDDimension* text,
                                                       const SVGGraphicPaint& paint,
                                                       const SVGWriteContext& context);
// The angle dimension's group: the arc as drawn, then the arm ("_AngleIndicator") and reference line
// ("_AngleReferenceLine") as plain lines where it draws them.
platform::Ref<VLDXMLElement> svgRepresentationAngleDim(const VLDAngleDimension& dimension,
                                                       const SVGGraphicPaint& paint,
                                                       const SVGWriteContext& context);
// A glued centre or diameter dimension as a group "_CenterDimGroup" or "_DiameterDimGroup": its pointer,
// box and text, then the centre mark and the faint inside line, or the double-headed diameter line; an
// unglued one as a measuring line.
platform::Ref<VLDXMLElement> svgRepresentationCenterDim(const VLDCenterDimension& dimension,
                                                        const SVGGraphicPaint& paint,
                                                        const SVGWriteContext& context);
