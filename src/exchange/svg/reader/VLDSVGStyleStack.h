#pragma once

#include "exchange/svg/reader/VLDSVGFont.h"
#include "exchange/svg/reader/VLDSVGMarkerArrow.h"
#include "exchange/svg/reader/VLDSVGStyleText.h"

#include "platform/Object.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDDashPattern;
class VLDGraphic;
class VLDMutableDashPattern;
class VLDSVGGraphicStyle;
namespace platform {
class AffineTransform;
class ErrorInfo;
} // namespace platform

// The inherited style of the open SVG elements: one level per element, each starting as a copy of its
// parent's, with the element's presentation attributes, "style" declarations and CSS rules applied on top.
class VLDSVGStyleStack {
public:
    explicit VLDSVGStyleStack(double pixelScale);
    ~VLDSVGStyleStack();

    // A new level for an element; on failure nothing is pushed.
    bool pushWithAttributes(const SVGAttributes* attributes,
                            const std::vector<platform::Ref<VLDGraphic>>& defs,
                            const VLDSVGStyleSubstitutions* substitutions, std::string_view elementName,
                            platform::Ref<const platform::ErrorInfo>* error);
    // The base level is never removed.
    bool popWithError(platform::Ref<const platform::ErrorInfo>* error);
    std::size_t depth() const { return levels.size(); }

    // Inside a clip path the clip-rule, not the fill-rule, decides which outlines enclose: the styles given
    // then carry it as their winding rule.
    void setReadingClipPath(bool value) { readingClipPath = value; }

    // A copy of the top style, its line width scaled for transform.
    platform::Ref<VLDSVGGraphicStyle>
    svgGraphicStyleWithTransform(const platform::AffineTransform& transform) const;
    // A copy of the style below the top, unscaled; null with fewer than two levels.
    platform::Ref<VLDSVGGraphicStyle> parentSvgGraphicStyle() const;
    // The top dash pattern, its lengths scaled for transform.
    platform::Ref<const VLDDashPattern>
    svgDashPatternWithTransform(const platform::AffineTransform& transform) const;
    VLDSVGMarkerArrow svgArrow() const;
    VLDSVGFont svgFont() const;
    // The top font's size in points, which "em" lengths take.
    double fontPointSize() const;
    // The font below the top; the top's with fewer than two levels.
    VLDSVGFont parentSvgFont() const;
    // Where font-family finds the file's own fonts and the installed ones; fonts outlives the stack.
    void setFontContext(const std::vector<platform::Ref<VLDSVGEmbeddedFont>>* fonts, VLDSVGFontSource source);

    // The top element's own transform and transform-origin, from its attributes, its "style" or the CSS
    // rules (declarations over attributes, as CSS has it); null when it gives none. Neither is inherited.
    const std::string* elementTransform() const;
    // The value of marker-start, marker-mid or marker-end in force for the element, from its attributes, its
    // style rules (the "marker" shorthand there too) or its ancestors; null when none is.
    const std::string* markerProperty(std::string_view name) const;
    // Whether the element's stroke width is zero.
    bool zeroLineWidth() const;
    // The opacity of the element and the groups around it, multiplied.
    double elementOpacity() const { return levels.back().opacity; }
    // The opacity the element gives itself; 1 on the base level.
    double elementOwnOpacity() const;
    const std::string* elementTransformOrigin() const;
    // The top element's mix-blend-mode, empty for "normal"; whether it composes its content apart from its
    // backdrop (its own isolation, opacity, blend, mask or filter). Neither is inherited.
    const std::string& elementBlendMode() const { return levels.back().blendMode; }
    bool elementIsolates() const { return levels.back().isolates; }
    // The top element's own filter reference; null when it names none. Not inherited.
    const std::string* elementFilter() const {
        return levels.back().filter ? &*levels.back().filter : nullptr;
    }
    // Whether the reader draws what a filter reference names, so that using it is not noted as left out.
    void setFilterReadable(std::function<bool(std::string_view reference)> readable) {
        filterReadable = std::move(readable);
    }

    // Values left out (invalid ones, or ones the reader does not take), one line each.
    const std::vector<std::string>& warnings() const { return skipped; }

    // One level's graphic style properties from attributes.
    bool processGraphicStyle(VLDSVGGraphicStyle& style, const SVGAttributes& attributes,
                             platform::Ref<const platform::ErrorInfo>* error);
    bool processDashPattern(VLDMutableDashPattern& dash, const SVGAttributes& attributes,
                            platform::Ref<const platform::ErrorInfo>* error);

private:
    struct Level {
        platform::Ref<VLDSVGGraphicStyle> style;
        // Shared with the parent level until the element gives dashes of its own.
        platform::Ref<VLDMutableDashPattern> dash;
        VLDSVGMarkerArrow arrow;
        VLDSVGFont font;
        // The CSS descendant context, the element's own or inherited: element names, then the declaration
        // text. Kept per level, so that it lasts until the element that found it ends.
        std::vector<std::string> context;
        // The opacities of the element and the groups around it, multiplied; whether it is hidden.
        double opacity = 1;
        bool hidden = false;
        // The clip-rule in force, inherited: 0 non-zero, 1 even-odd.
        unsigned clipRule = 0;
        std::optional<std::string> transform;
        std::optional<std::string> transformOrigin;
        std::string blendMode;
        bool isolates = false;
        std::optional<std::string> filter;
        // marker-start, marker-mid and marker-end in force, inherited.
        std::array<std::optional<std::string>, 3> markers;
    };
    static Level childLevel(const Level& parent);
    // The values processAttributes reads put back into the level of the element being pushed as they were
    // before: its parent's (the top level's), with no clip path, which applies to its own element only.
    void restoreProcessedValues(Level& level) const;
    // The element's marker properties into level: presentation attributes first, then its style rules,
    // whose "marker" shorthand sets all three.
    static void readMarkers(Level& level, const SVGAttributes* attributes, const SVGAttributes& declared);
    // The element's values read into level; processLevel leaves out each value that does not read.
    bool processAttributes(Level& level, const SVGAttributes& attributes,
                           platform::Ref<const platform::ErrorInfo>* error);
    bool processLevel(Level& level, const SVGAttributes& attributes,
                      platform::Ref<const platform::ErrorInfo>* error);
    // The element's mix-blend-mode and isolation from its style declarations.
    void readCompositing(Level& level, const std::string& style);
    // Notes a mask or filter the element asks for, which the reader does not draw.
    void noteUndrawnEffects(const SVGAttributes& attributes);
    // Whether a refused value is one that modern files often write, to be skipped with a warning.
    bool skipsModernValue(std::string_view property, std::string_view value);

    double pixelScale;
    const std::vector<platform::Ref<VLDSVGEmbeddedFont>>* embeddedFonts = nullptr;
    VLDSVGFontSource fontSource;
    std::vector<Level> levels;
    // The immutable pattern last made unscaled from a level's own, which the graphics that take that
    // level's pattern share, as the graphics of a drawing read from a file do. A level's pattern is copied
    // before it changes, so the one kept never changes; held here, it is not freed and replaced by another
    // at its address.
    mutable platform::Ref<const VLDMutableDashPattern> lastDashSource;
    mutable platform::Ref<const VLDDashPattern> lastDash;
    std::vector<std::string> skipped;
    bool readingClipPath = false;
    bool notedMask = false;
    bool notedFilter = false;
    std::function<bool(std::string_view reference)> filterReadable;
};
