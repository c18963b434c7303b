#pragma once

#include "exchange/svg/reader/VLDSVGStyleText.h"

#include "platform/AffineTransform.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class VLDArrow;
class VLDGraphic;
namespace platform {
class BezierPath;
class ErrorInfo;
} // namespace platform

// An SVG marker definition: the graphics drawn in its own coordinates. The program has no markers; end
// markers become the custom start and end shapes of an arrow, mid markers path graphics at the vertices.
// Arrows always turn with the path, so end markers of a fixed orientation are path graphics too.
class VLDSVGMarker : public platform::Object {
public:
    static constexpr std::int32_t kUnitsStrokeWidth = 88723;
    static constexpr std::int32_t kUnitsUserSpace = 88724;

    bool loadFromAttributes(const SVGAttributes& attributes, platform::Size reference, double pixelScale,
                            platform::Ref<const platform::ErrorInfo>* error);
    void markerAddGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics);

    const std::string& markerID() const { return id; }
    std::int32_t unitsMarker() const { return units; }
    platform::Point refMarker() const { return ref; }
    platform::Size sizeMarker() const { return size; }
    const platform::Rect& viewBoxMarker() const { return viewBox; }
    // The fixed angle (radians) orient gives; nothing for "auto" and "auto-start-reverse".
    const std::optional<double>& fixedOrientation() const { return orientation; }
    // The first graphic of the content; null for none.
    VLDGraphic* markerGraphic() const;
    // Its path, when it has at least two elements; null otherwise.
    platform::Ref<platform::BezierPath> markerBezier() const;
    // The scale the viewBox gives the content: the marker size over the viewBox size; 1 without a viewBox.
    platform::Size viewBoxScale() const;

private:
    std::string id;
    std::int32_t units = kUnitsStrokeWidth;
    platform::Point ref;
    platform::Size size{3, 3};
    platform::Rect viewBox{{0, 0}, {3, 3}};
    bool viewBoxGiven = false;
    std::optional<double> orientation;
    std::vector<platform::Ref<VLDGraphic>> graphics;
};

// The markers a path element names.
struct VLDSVGMarkerSet {
    platform::Ref<VLDSVGMarker> start;
    platform::Ref<VLDSVGMarker> mid;
    platform::Ref<VLDSVGMarker> end;
    bool empty() const { return !start && !mid && !end; }
};

// What the markers make of one path.
struct VLDSVGMarkerArrows {
    // The path's own arrow; null when no end marker gives a shape.
    platform::Ref<const VLDArrow> arrow;
    // The end arrow when the two ends are styled differently: drawn by an invisible copy of the path.
    platform::Ref<const VLDArrow> backEndArrow;
    // The mid markers' graphics, placed at the inner vertices.
    std::vector<platform::Ref<VLDGraphic>> markerGraphics;
};

// The arrows and mid graphics of the markers for a path (already in drawing coordinates) drawn with
// lineWidth, under transform (for markers in user-space units). At most maxMidGraphics marker graphics are
// made; false when the path would need more.
bool svgMarkerArrows(const VLDSVGMarkerSet& markers, const platform::AffineTransform& transform,
                     double lineWidth, double pixelScale, const platform::BezierPath& hostingPath,
                     std::size_t maxMidGraphics, VLDSVGMarkerArrows* result);
