#pragma once

#include "exchange/svg/reader/VLDSVGGradient.h"
#include "exchange/svg/reader/VLDSVGGraphicStyle.h"

#include "platform/AffineTransform.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

#include <functional>
#include <string_view>

class VLDGraphic;
class VLDGraphicStyle;
class VLDSVGGraphicStyle;
class VLDSVGPattern;
namespace platform {
class ErrorInfo;
} // namespace platform

// Where the paint references of a file lead: its gradients and its patterns, each null for an id it lacks.
struct VLDSVGPaintServers {
    VLDSVGGradient::Lookup gradients;
    std::function<const VLDSVGPattern*(std::string_view reference)> patterns;
    // The box that bounding-box units take, in the drawing, where it is not the graphic's own outline's
    // (the glyphs of a span take their whole text's); null for the graphic's own.
    platform::Ref<const platform::BezierPath> box = nullptr;
};

// A picture that stands in for a fill the graphic cannot hold, and the pixels such pictures may still take.
struct VLDSVGFillPicture {
    platform::Ref<VLDGraphic> picture;
    double* pixelBudget = nullptr;
};

// Gives graphic what the gradients and patterns its style names paint: its fill's gradient or image
// pattern (or plain colour, or no fill), and for a stroke a line colour, the colours averaged over the
// graphic, since lines take neither. The style's opacities apply. *missing is set when a reference
// names nothing read yet. False with an error for a chain of gradient links too long.
// With strokePainter given, a stroke that a gradient or pattern paints is drawn by a graphic of its own
// instead, its outline filled with that paint, which *strokePainter receives to draw above graphic.
// With fillPicture given, a fill by a pattern whose tiles lean, which the graphic's own image pattern
// cannot hold, is a picture of the tiles over the graphic's box instead, which fillPicture receives to
// draw below graphic, cut to its outline, while its budget pays for it (the upright pattern otherwise);
// so is a radial gradient stretched over the graphic with a focus apart from its centre (the oval
// gradient, which keeps no focus, otherwise).
bool applySVGPaintServers(VLDGraphic& graphic, const VLDSVGGraphicStyle& style,
                          const VLDSVGPaintServers& servers, const platform::AffineTransform& placement,
                          platform::Size reference, bool* missing,
                          platform::Ref<const platform::ErrorInfo>* error,
                          platform::Ref<VLDGraphic>* strokePainter = nullptr,
                          VLDSVGFillPicture* fillPicture = nullptr);
// graphic and the painter of its stroke as one fixed group.
platform::Ref<VLDGraphic> svgWithStrokePainter(const platform::Ref<VLDGraphic>& graphic,
                                               const platform::Ref<VLDGraphic>& strokePainter);

// Where a context element's gradients and patterns are laid: its user space into the drawing, the size
// percentages take there, and its outline in the drawing, whose box bounding-box units take.
struct VLDSVGContextPaintServers {
    const VLDSVGPaintServers& servers;
    platform::AffineTransform placement;
    platform::Size reference;
    platform::Ref<const platform::BezierPath> box;
};

// Gives the graphics of copy (a placed copy of definition, member for member) that paint with the context's
// fill or stroke the paint that context paints them with; nothing where context (null for none) paints
// none. A gradient or pattern the context names (found through servers, when given) paints as it paints
// the context: a stroke it paints is drawn by a graphic of its own, the stroke's outline filled with it,
// which a group member is grouped with and which is returned for copy itself, to draw above it; null when
// there is none.
[[nodiscard]] platform::Ref<VLDGraphic>
applySVGContextPaint(VLDGraphic& copy, const VLDGraphic& definition, const VLDGraphicStyle* context,
                     const VLDSVGContextPaintServers* servers = nullptr);
