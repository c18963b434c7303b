#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <string>
#include <vector>

class VLDColorModification;
class VLDDocument;
class VLDExport;
class VLDGraphic;
class VLDXMLElement;
struct SVGWriteContext;

// The drawing's graphics as an SVG document: paths and shapes with their styles and dashes, shadows as
// filters or shadow-coloured copies, gradient fills as
// gradient definitions or as bands, hatches as clipped groups of lines, image patterns as pattern
// definitions whose tiles are written beside the export file, groups as groups, image graphics as images
// with their pictures inline. Text is not written yet.

// Appends graphic's elements to parent: its own element, or its gradient's band group holding it, then
// its hatch group. A vector shadow groups them with a copy in the shadow colour painted first; a bitmap
// shadow is a filter its style refers to.
void appendSVGGraphic(VLDGraphic& graphic, VLDXMLElement& parent, const SVGWriteContext& context,
                      const VLDColorModification& modification);

// A whole SVG document of graphics, in painting order, whose view box is area.
std::string svgDocumentForGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics,
                                   const platform::Rect& area, std::int32_t profile);

// The visible layers of document (the guides layer left out) as an SVG document over the drawing's bounds,
// each layer a group drawn in its colour modification. False for a drawing without graphics.
bool svgDataForDocument(const VLDDocument& document, platform::PlistData* data);
// The same after export settings: only the graphics of their content code (over the graphics' bounds, or
// the whole drawing area), declared in their profile. False when there is nothing to write.
bool svgDataForDocumentWithExport(const VLDDocument& document, const VLDExport& settings,
                                  platform::PlistData* data);
