#pragma once

#include "platform/Object.h"

#include <optional>
#include <string>

class VLDGraphic;
class VLDGraphicStyle;
class VLDXMLElement;
struct SVGWriteContext;
namespace platform {
class Color;
}

// A graphic as one call of the output pipeline writes it. The pipeline writes one graphic several times
// (a fill-only base under its hatch, a stroke-only part over it, a shadow-coloured copy) with parts of
// its paint left out or replaced; it never changes the graphic itself, so nothing has to be put back.
struct SVGGraphicPaint {
    // The id stem of the graphic's elements (its tag, with "_shadow" for its shadow's copy).
    std::string tag;
    // Replaces the graphic's style; null writes its own.
    platform::Ref<const VLDGraphicStyle> style;
    // Every paint in this colour, a group's members included: the copy a vector shadow draws.
    platform::Ref<const platform::Color> shadowColor;
    bool withoutHatch = false;
    bool withoutGradient = false;
    bool withoutPattern = false;
    bool withoutShadow = false;
    // The centre mark is drawn solid whatever dashes the graphic's line has, and without arrowheads.
    bool withoutDashes = false;
    bool withoutArrows = false;
    // The path's crossover jumps left out: its fill and its plain stroke under them.
    bool withoutCrossOver = false;
};

// paint with style's fill, gradient and pattern left out, and its line too unless keepLine: for what is
// drawn stroked only, or for text written without its box.
SVGGraphicPaint svgPaintWithoutFill(const VLDGraphicStyle& style, SVGGraphicPaint paint, bool keepLine);
// paint with style's line left out: the fill under a hatch or an overlay pattern.
SVGGraphicPaint svgPaintWithoutLine(const VLDGraphicStyle& style, SVGGraphicPaint paint);

// The id stem of graphic: its tag, or a number of the export for a graphic that has none.
std::string svgGraphicTag(const VLDGraphic& graphic, const SVGWriteContext& context);

// The style text of graphic as paint draws it: its fill, line, gradient or pattern and bitmap shadow, and
// for paths their dashes; only what differs from the layer's style. Nothing when that is nothing.
std::optional<std::string> svgStyle(const VLDGraphic& graphic, const SVGGraphicPaint& paint,
                                    const SVGWriteContext& context);

// A nameless element carrying "style" (when asked for and there is one) and "id". With ids off a named
// graphic takes its name as id, which is then always written (made distinct from names used before).
platform::Ref<VLDXMLElement> svgRepresentationRootCall(const VLDGraphic& graphic,
                                                       const SVGGraphicPaint& paint,
                                                       const std::optional<std::string>& id,
                                                       bool includeStyle, const SVGWriteContext& context);

// The element (tree) of graphic's own class; null when it writes nothing.
platform::Ref<VLDXMLElement> svgRepresentation(VLDGraphic& graphic, const SVGGraphicPaint& paint,
                                               const SVGWriteContext& context);

// A shape's own element as any path writes it, with its arrowheads and the text along it; the output
// a measuring line falls back to when it has no text to write.
platform::Ref<VLDXMLElement> svgRepresentationBezier(VLDGraphic& graphic, const SVGGraphicPaint& paint,
                                                     const SVGWriteContext& context);
// The complete output of graphic: its own element wrapped with what SVG cannot say in one element (the
// backing under an overlay pattern, the hatch between fill and stroke, a vector shadow's copy, the
// centre mark). Null when the graphic writes nothing: then neither shadow nor mark is written.
platform::Ref<VLDXMLElement> svgRepresentationCallTop0(VLDGraphic& graphic, const SVGGraphicPaint& paint,
                                                       const SVGWriteContext& context);
platform::Ref<VLDXMLElement> svgRepresentationCallTop0(VLDGraphic& graphic, const SVGWriteContext& context);

// The graphic's complete output drawn in color (hatch and centre mark in their own colours), ids ending
// in "_shadow".
platform::Ref<VLDXMLElement> svgRepresentationShadowColor(VLDGraphic& graphic, const SVGGraphicPaint& paint,
                                                          const platform::Ref<const platform::Color>& color,
                                                          const SVGWriteContext& context);

// The centre mark as a stroked path; null when the graphic has no mark path.
platform::Ref<VLDXMLElement> svgDrawMarkCenter(VLDGraphic& graphic, const SVGGraphicPaint& paint,
                                               const SVGWriteContext& context);

// A group "g" with id tag + suffix holding first and second in that order (an absent one left out).
platform::Ref<VLDXMLElement> insertAndGroup(const platform::Ref<VLDXMLElement>& first,
                                            const platform::Ref<VLDXMLElement>& second,
                                            const std::string& tag, const char* suffix);
