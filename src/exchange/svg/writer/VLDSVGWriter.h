#pragma once

#include "platform/ErrorInfo.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class VLDColorModification;
class VLDDocument;
class VLDExport;
class VLDGraphic;
class VLDXMLElement;
struct SVGWriteContext;

// The drawing's graphics as an SVG document: paths and shapes with their styles and dashes, shadows as
// filters or shadow-coloured copies, gradient fills as gradient definitions or as bands, hatches as
// clipped groups of lines between a graphic's fill and its stroke, image patterns as pattern definitions
// whose tiles are written beside the export file, groups as groups (crops clipped, frames with their mat,
// transform groups with their transform), arrowheads as markers or paths of their own, image graphics as
// images with their pictures inline or in files beside the export, and texts as text elements.

// Appends graphic's complete output to parent, hatches drawn in the layer colours of modification.
void appendSVGGraphic(VLDGraphic& graphic, VLDXMLElement& parent, const SVGWriteContext& context,
                      const VLDColorModification& modification);

// A whole SVG document of graphics, in painting order, whose view box is area.
std::string svgDocumentForGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics,
                                   const platform::Rect& area, std::int32_t profile);

// The id of a layer's group: its name with the first five "&" made "a", led by "layer_" unless it says
// "layer" already; nothing for a layer without a name.
std::optional<std::string> svgLayerID(const std::optional<std::string>& layerName);

// The drawing as an SVG document after fresh export settings.
bool svgDataForDocument(const VLDDocument& document, platform::PlistData* data);
// The drawing as an SVG document after export settings: the declaration, the header comment, the root
// with the export's size (in SVG pixels) and view box (in points), then the definitions, the metadata and
// one group per shown layer, bottom layer first. The graphics of the content code are written from the
// origin: a chosen set shifted by its bounds, the whole area by the canvas margin; they are moved back
// after, with no undo entry. With pictures not embedded, each is written to a file beside the export
// file (when one is being written); false with the error when such a file cannot be written, and
// otherwise only without a place to put the document.
bool svgDataForDocumentWithExport(const VLDDocument& document, const VLDExport& settings,
                                  platform::PlistData* data,
                                  platform::Ref<const platform::ErrorInfo>* error = nullptr);
