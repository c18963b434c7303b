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
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }

    // The ellipse in the local frame, centred on the origin.
    platform::Ref<platform::BezierPath> masterRotatedRectPath() const override;

    // Knobs, their drags and the angle handle are the rotated rectangle's, on its corners.

    // Rectangle selection follows the ellipse, not the rect's corners.
    void generateBezPathForRubberbandSelect() const override {
        VLDBezier::generateBezPathForRubberbandSelect();
    }
    // The area and perimeter are the ellipse's, measured on its outline; the centre and angle the rect's.
    std::vector<VLDPathReportValue> dimensionReportAtResolution(std::int32_t code, std::int64_t index,
                                                                std::int32_t resolution) const override;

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

    // The path with arrowheads, an image pattern, a gradient or dashes; otherwise an ellipse figure whose
    // centre is turned back by the angle and whose turn puts it in place.
    bool figureIsPath() const;
    VLDOutlineFigure outlineFigure() const override;
    VLDOutlineFigure rotatedOvalFigure() const;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    // A list stored without the parameters' keys: centre, axes and angle from the ellipse's axis ends.
    bool loadParametersFromPath(const platform::BezierPath& path) override;

private:
    // A copy with its width and height grown by delta and rebuilt.
    platform::Ref<VLDRotatedOval> resizedCopy(double delta) const;
};
