#pragma once

#include "exchange/svg/reader/VLDSVGStyleText.h"

#include "platform/AffineTransform.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDGradientFill;
class VLDGraphic;
struct GradientDrawTarget;
namespace platform {
class BezierPath;
class Color;
class ErrorInfo;
} // namespace platform

// What a stop's "currentColor" and "inherit" stand for: the colour in force around the stop and the stop
// colour its gradient gives; black where none is given.
struct VLDSVGStopSurroundings {
    platform::Ref<const platform::Color> currentColor;
    platform::Ref<const platform::Color> stopColor;
};

struct VLDSVGGradientStop {
    platform::Ref<const platform::Color> color;
    double offset = 0;
    // A stop's colour, offset ("50%" is 0.5) and opacity from its attributes (its "style" merged in). A
    // value that does not read keeps its default and its attribute's name goes into leftOut; false with an
    // error only for a style text that does not read.
    bool loadFromAttributes(const SVGAttributes& attributes, const VLDSVGStopSurroundings& surroundings,
                            std::vector<std::string>* leftOut,
                            platform::Ref<const platform::ErrorInfo>* error);
};

// What a gradient gives the graphic that names it: a native gradient, a plain colour (one stop, or a
// gradient squeezed to a point), or neither, when nothing is painted (no stops, a box without area).
struct VLDSVGGradientPaint {
    platform::Ref<const VLDGradientFill> gradient;
    platform::Ref<const platform::Color> color;
};

// A linear or radial gradient definition of an SVG file, kept until a graphic's fill names it, then mapped
// onto a native gradient fill whose stops are laid out over the graphic so that each colour falls where
// the file puts it: linear gradients exactly (any direction, transform and spread), radial ones as
// circles running from their focus (moved onto the circle where the file puts it outside), or as an oval
// of the graphic's proportions where the placement stretches them, which keeps no focus: a stretched one
// with a focus of its own is a picture instead (focusedPicture).
class VLDSVGGradient : public platform::Object {
public:
    enum class Kind { linear, radial };
    static constexpr std::int32_t kUnitsUserSpace = 89723;
    static constexpr std::int32_t kUnitsBoundingBox = 89724;
    static constexpr std::int32_t kSpreadPad = 3289;
    static constexpr std::int32_t kSpreadReflect = 3290;
    static constexpr std::int32_t kSpreadRepeat = 3291;
    // Attributes given, and coordinates given as fractions of the bounding box.
    enum : std::uint32_t {
        kGivenUnits = 0x1,
        kGivenTransform = 0x2,
        kGivenSpread = 0x80,
        kGivenX1 = 0x100,
        kGivenY1 = 0x200,
        kGivenX2 = 0x400,
        kGivenY2 = 0x800,
        kGivenCX = 0x1000,
        kGivenCY = 0x2000,
        kGivenFX = 0x4000,
        kGivenFY = 0x8000,
        kGivenR = 0x10000,
        kGivenFR = 0x20000,
        // The fraction bit of a coordinate is its given bit shifted by this.
        kFractionShift = 12,
    };
    // Links followed from one gradient before the file is refused.
    static constexpr std::size_t kMostLinks = 10000;

    explicit VLDSVGGradient(Kind kind);

    Kind kind() const { return gradientKind; }
    const std::string& gradientID() const { return id; }
    // A value that does not read keeps its default and its attribute's name goes into leftOut.
    void loadFromAttributes(const SVGAttributes& attributes, double pixelScale,
                            std::vector<std::string>* leftOut);
    // Makes the gradient's own transform turn and scale about origin (in its own units), as a
    // transform-origin asks.
    void setTransformOrigin(platform::Point origin);
    void addGradientStop(VLDSVGGradientStop stop) { stops.push_back(std::move(stop)); }
    const std::vector<VLDSVGGradientStop>& gradientStops() const { return stops; }
    std::uint32_t gradientMask() const { return mask; }
    std::int32_t gradientUnits() const { return units; }
    std::int32_t spreadMethod() const { return spread; }
    platform::Point v1GradientFractVector() const { return v1; }
    platform::Point v2GradientFractVector() const { return v2; }
    platform::Point radialGradientCenter() const { return center; }
    platform::Point radialGradientFocus() const { return focus; }
    double radialGradientRadius() const { return radius; }
    double radialGradientFocalRadius() const { return focalRadius; }

    using Lookup = std::function<VLDSVGGradient*(std::string_view reference)>;
    // Takes what this gradient lacks from the chain of gradients its link leads to, each link followed
    // once and without recursion; false with an error when the chain is longer than kMostLinks.
    bool overloadLinks(const Lookup& lookup, platform::Ref<const platform::ErrorInfo>* error);
    // The paint for the fill of target (drawing coordinates), after following the links. placement
    // carries the element's user space (in points) into the drawing; reference is the viewport size in
    // points that percentages of user-space coordinates take; opacity multiplies every colour's. False
    // with an error for a chain too long. The box of boxPath (drawing coordinates; the target's fill path
    // when null) is the one bounding-box units take: another element's where a context paints.
    bool paintForTarget(const Lookup& lookup, const GradientDrawTarget& target,
                        const platform::AffineTransform& placement, platform::Size reference, double opacity,
                        VLDSVGGradientPaint* paint, platform::Ref<const platform::ErrorInfo>* error,
                        const platform::BezierPath* boxPath = nullptr);
    // Where the placement stretches a radial gradient whose focus lies apart from its centre, which no
    // native gradient holds (the oval one keeps no focus): a picture of the gradient as the file draws it
    // over the box of target's fill path, for the caller to cut to the outline; its pixels come off
    // *pixelBudget. Null where a native gradient holds the paint, nothing is painted or the budget cannot
    // pay for the picture. The arguments are paintForTarget's.
    platform::Ref<VLDGraphic> focusedPicture(const Lookup& lookup, const GradientDrawTarget& target,
                                             const platform::AffineTransform& placement,
                                             platform::Size reference, double opacity, double* pixelBudget,
                                             const platform::BezierPath* boxPath = nullptr);

private:
    // Takes from linked what this one was not given.
    void inheritFrom(const VLDSVGGradient& linked);
    // The coordinates in gradient space: percentages of user-space ones taken of the viewport.
    struct Geometry {
        platform::Point v1, v2, center;
        double radius = 0;
        double focalRadius = 0;
        // The centre where the file gives no focus.
        platform::Point focus;
        double opacity = 1;
    };
    Geometry geometry(platform::Size reference) const;
    // Gradient space to the drawing; nothing for a bounding box without area or a transform squeezed flat.
    std::optional<platform::AffineTransform>
    gradientToDrawing(const platform::BezierPath& boxPath, const platform::AffineTransform& placement) const;
    platform::Ref<const VLDGradientFill> linearFill(const GradientDrawTarget& target,
                                                    const platform::AffineTransform& toDrawing,
                                                    const Geometry& g) const;
    platform::Ref<const VLDGradientFill> radialFill(const GradientDrawTarget& target,
                                                    const platform::AffineTransform& toDrawing,
                                                    const Geometry& g) const;
    // False when the attribute is given and does not read.
    bool readCoordinate(const SVGAttributes& attributes, std::string_view name, std::uint32_t given,
                        double* value);

    Kind gradientKind;
    std::string id;
    std::string link;
    std::int32_t units = kUnitsBoundingBox;
    platform::AffineTransform transform;
    std::int32_t spread = kSpreadPad;
    std::uint32_t mask = 0;
    std::vector<VLDSVGGradientStop> stops;
    platform::Point v1{0, 0};
    platform::Point v2{1, 0};
    platform::Point center{0.5, 0.5};
    platform::Point focus{0.5, 0.5};
    double radius = 0.5;
    // The radius of the circle about the focus where the stops start.
    double focalRadius = 0;
    // Points per user unit.
    double pixelScale = 1;
};

// The colours of a gradient value over its run, averaged.
platform::Ref<const platform::Color> svgGradientAverageColor(const VLDGradientFill& gradient);
