#pragma once

#include "exchange/svg/reader/VLDSVGStyleText.h"
#include "exchange/svg/reader/VLDSVGValues.h"

#include "platform/AffineTransform.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class VLDGraphic;
namespace platform {
class BezierPath;
} // namespace platform

// An SVG marker definition: the graphics drawn in its own coordinates. The program has no markers, and its
// arrows hold one outline turned their own way: every marker is drawn as copies of its whole content, placed,
// turned and scaled at the path's vertices as the file says, and clipped to the marker's box unless its
// overflow is visible.
class VLDSVGMarker : public platform::Object {
public:
    static constexpr std::int32_t kUnitsStrokeWidth = 88723;
    static constexpr std::int32_t kUnitsUserSpace = 88724;

    // Reads the marker's attributes; a value that does not read is left out (its default holds) and its
    // name is added to leftOut.
    void loadFromAttributes(const SVGAttributes& attributes, platform::Size reference, double pixelScale,
                            std::vector<std::string>* leftOut);
    void markerAddGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics);

    const std::string& markerID() const { return id; }
    std::int32_t unitsMarker() const { return units; }
    platform::Point refMarker() const { return ref; }
    platform::Size sizeMarker() const { return size; }
    const platform::Rect& viewBoxMarker() const { return viewBox; }
    // The fixed angle (radians) orient gives; nothing for "auto" and "auto-start-reverse".
    const std::optional<double>& fixedOrientation() const { return orientation; }
    bool reversesAtStart() const { return startReversed; }
    const std::vector<platform::Ref<VLDGraphic>>& markerGraphics() const { return graphics; }

    // Where a copy of the content goes: from the content's coordinates (points) into the marker's box for a
    // path of the given stroke width (user units), its reference point at the origin. The box is
    // (0, 0, width, height) of the result, before the turn and the path's transform.
    platform::AffineTransform contentToBox(double strokeWidth, double pixelScale) const;
    // The marker's box in the coordinates contentToBox leads to; null when the content may overflow it.
    std::optional<platform::Rect> clipBox(double strokeWidth, double pixelScale) const;

private:
    double boxScale(double strokeWidth) const;
    // The viewBox fitted into the box (both in points); none without a viewBox.
    platform::AffineTransform viewBoxFit(double pixelScale) const;

    std::string id;
    std::int32_t units = kUnitsStrokeWidth;
    platform::Point ref;
    platform::Size size{3, 3};
    platform::Rect viewBox{{0, 0}, {3, 3}};
    bool viewBoxGiven = false;
    std::uint32_t aspect = kSVGAspectDefault;
    bool clips = true;
    // Without orient a marker stands upright.
    std::optional<double> orientation = 0.0;
    bool startReversed = false;
    std::vector<platform::Ref<VLDGraphic>> graphics;
};

// The markers a path element names.
struct VLDSVGMarkerSet {
    platform::Ref<VLDSVGMarker> start;
    platform::Ref<VLDSVGMarker> mid;
    platform::Ref<VLDSVGMarker> end;
    bool empty() const { return !start && !mid && !end; }
};

// One copy of a marker's content: the transform from the content's coordinates to the drawing's, and the
// box it is clipped to (in the coordinates clipTransform takes to the drawing) when it clips.
struct VLDSVGMarkerPlacement {
    const VLDSVGMarker* marker = nullptr;
    platform::AffineTransform content;
    std::optional<platform::Rect> clip;
    platform::AffineTransform clipTransform;
};

// The copies of the markers for a path (already in drawing coordinates, where transform took it) stroked
// strokeWidth wide in its own user units: the start marker at its first vertex, the mid marker at every
// vertex between, the end marker at its last, in that order.
std::vector<VLDSVGMarkerPlacement> svgMarkerPlacements(const VLDSVGMarkerSet& markers,
                                                       const platform::AffineTransform& transform,
                                                       double strokeWidth, double pixelScale,
                                                       const platform::BezierPath& hostingPath);
