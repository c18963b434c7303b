#pragma once

#include "platform/Object.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDArrow;
class VLDGraphicStyle;
class VLDShadow;
class VLDXMLElement;
struct SVGWriteContext;
namespace platform {
class BezierPath;
}

// The SVG output of a path's arrowheads. The heads at the two ends of an open path become markers: one
// "marker" definition per distinct head, its tip at the marker's origin and sized in user space, so it
// keeps the size the arrow gives it whatever the stroke width. Every other head (the ends of a closed
// path, the heads at the vertices, the shapes repeated along the path) is a path element of its own,
// placed by the same geometry that draws it on screen.

// The style of the heads of arrow on a path drawn in hostStyle, as the screen paints them: in the
// path's colours (filled in its line colour, stroked at the arrow's fraction of its width) or in the
// arrow's own style. With a shadow its filter is added. Written against the context's parent style.
std::optional<std::string> svgArrowStyleText(const VLDArrow& arrow, const VLDGraphicStyle& hostStyle,
                                             const VLDShadow* shadow, std::string_view tag,
                                             const SVGWriteContext& context);

// Adds the start and end markers of arrow to defs (an equal marker already there is used instead) and
// answers the declarations that refer to them ("marker-start:url(#…)", "marker-end:url(#…)", joined by
// ";"); nothing when the arrow has neither end head. The markers' styles are written in full. Where the
// path written stops short of the heads' tips (its stroke shortened under them), each marker stands its
// head that far on along the path: startSetBack before the start, endSetBack beyond the end.
std::optional<std::string> svgArrowStyleLoadDefs(const VLDArrow& arrow, VLDXMLElement& defs,
                                                 std::string_view tag, const VLDGraphicStyle& hostStyle,
                                                 const SVGWriteContext& context, double startSetBack = 0,
                                                 double endSetBack = 0);

// Appends to children the heads of arrow that are no markers, on path: the vertex heads (with every
// segment on), the end heads when closedPathMustDoEnds, and the custom shapes along the path.
void svgAddAlongPaths(const VLDArrow& arrow, std::vector<platform::Ref<VLDXMLElement>>& children,
                      const VLDGraphicStyle& hostStyle, const VLDShadow* shadow,
                      const platform::BezierPath& path, std::string_view tag, bool closedPathMustDoEnds,
                      const SVGWriteContext& context);
