#pragma once

#include "shapes/VLDRectangle.h"
#include "shapes/VLDRotatedRect.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// An ellipse at any angle: the ellipse inscribed in a rotated rectangle (centre, width, height, angle).
// The outline no longer runs through the rectangle's corners, so the knobs and the selection bounds are
// taken from the rectangle itself (the handle path), while hit tests, rubber-band selection and snapping
// follow the ellipse.
class VLDRotatedOval : public VLDRotatedRect {
public:
    static constexpr std::string_view kClassName = "VLDRotatedOval";

    VLDRotatedOval() = default;
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();

    // The ellipse in the local frame, centred on the origin.
    platform::Ref<platform::BezierPath> masterRotatedRectPath() const override;

    // Knobs on the rotated rectangle: its corners (1, 3, 8, 6) and the middles of its sides (2, 5, 7,
    // 4). Resizing belongs to the rotated rectangle's editing, which is not built yet: a drag is refused.
    std::uint64_t knobMask() const override;
    std::int64_t nKnobs() const override { return kKnobBottomRight; }
    std::int64_t maxKnobIndex() const override { return kKnobBottomRight; }
    platform::Point pointForKnob(std::int64_t knob) const override;
    std::int64_t knobUnderPoint(platform::Point point) const override;
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;
    // The visible bounds with the rotated rectangle and its handles.
    platform::Rect generateSelectedBounds() const override;

    // Snapping to the ends of the two axes and the centre.
    std::size_t nSnappingPoints() const override { return 5; }
    platform::Point snappingPointAtIndex(std::size_t index) const override;
    void tapePoint(TapeQuery& query) const override { ovalBezPathTapePoint(query); }

    bool acceptsFillet() const override { return false; }
    bool acceptsSmoothPath() const override { return false; }
    bool acceptsConvertToClass(std::string_view className) const override;
    std::vector<platform::Ref<VLDGraphic>> convertToClass(std::string_view className) const override;
    // With a fill: the stroke as a filled rotated oval one line wider and higher, then the fill as one
    // a line narrower and lower. Without: one path of the two ellipses filled even-odd.
    void convertToFilledShapes(std::vector<platform::Ref<VLDGraphic>>* shapes) override;

    // SVG: the path element with arrowheads or an image pattern; otherwise an "ellipse" whose centre is
    // turned back by the angle and whose "transform" turns it into place.
    bool svgUsesPathElement() const;
    VLDSVGElementAttributes svgElementAttributes() const override;
    VLDSVGElementAttributes svgRepresentationRotatedOval() const;

    // The path is stored; centre, axes and angle are read back from its axis ends.
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;

private:
    // A copy with its width and height grown by delta and rebuilt.
    platform::Ref<VLDRotatedOval> resizedCopy(double delta) const;
};
