#pragma once

#include "platform/Object.h"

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
