#pragma once

#include "shapes/chart/VLDFatArrows.h"

#include <string>
#include <string_view>

// The four flame tips: fat arrows whose head edges are S-shaped curves.

class VLDRightFlameArrow : public VLDRightFatArrow {
public:
    static constexpr std::string_view kClassName = "VLDRightFlameArrow";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    std::string_view classWithFlipSpec(std::int32_t flipSpec) const override;
    bool acceptsFillet() const override { return false; }
    void drawTipForPath(platform::BezierPath& path, const platform::Rect& rect,
                        platform::Point* corner) const override;
    // The rect's edges, the shaft's sides and the head's back line; the curved edges give no line.
    std::size_t nSnappingLines() const override { return 7; }
    std::int64_t orientSegments() const override { return 0; }
    bool loadOrientWithIndex(std::size_t, platform::Point*, platform::Point*) const override { return false; }
    std::size_t nSnappingPoints() const override { return curvedNSnappingPoints(); }
    platform::Point snappingPointAtIndex(std::size_t index) const override {
        return curvedSnappingPointAtIndex(index);
    }
    // A "path" element: it carries the curves.
    VLDSVGElementAttributes svgElementAttributes() const override { return svgPathElementAttributes(); }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

class VLDLeftFlameArrow : public VLDLeftFatArrow {
public:
    static constexpr std::string_view kClassName = "VLDLeftFlameArrow";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    std::string_view classWithFlipSpec(std::int32_t flipSpec) const override;
    bool acceptsFillet() const override { return false; }
    void drawTipForPath(platform::BezierPath& path, const platform::Rect& rect,
                        platform::Point* corner) const override;
    // The rect's edges, the shaft's sides and the head's back line; the curved edges give no line.
    std::size_t nSnappingLines() const override { return 7; }
    std::int64_t orientSegments() const override { return 0; }
    bool loadOrientWithIndex(std::size_t, platform::Point*, platform::Point*) const override { return false; }
    std::size_t nSnappingPoints() const override { return curvedNSnappingPoints(); }
    platform::Point snappingPointAtIndex(std::size_t index) const override {
        return curvedSnappingPointAtIndex(index);
    }
    // A "path" element: it carries the curves.
    VLDSVGElementAttributes svgElementAttributes() const override { return svgPathElementAttributes(); }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

class VLDUpFlameArrow : public VLDUpFatArrow {
public:
    static constexpr std::string_view kClassName = "VLDUpFlameArrow";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    std::string_view classWithFlipSpec(std::int32_t flipSpec) const override;
    bool acceptsFillet() const override { return false; }
    void drawTipForPath(platform::BezierPath& path, const platform::Rect& rect,
                        platform::Point* corner) const override;
    // The rect's edges, the shaft's sides and the head's back line; the curved edges give no line.
    std::size_t nSnappingLines() const override { return 7; }
    std::int64_t orientSegments() const override { return 0; }
    bool loadOrientWithIndex(std::size_t, platform::Point*, platform::Point*) const override { return false; }
    std::size_t nSnappingPoints() const override { return curvedNSnappingPoints(); }
    platform::Point snappingPointAtIndex(std::size_t index) const override {
        return curvedSnappingPointAtIndex(index);
    }
    // A "path" element: it carries the curves.
    VLDSVGElementAttributes svgElementAttributes() const override { return svgPathElementAttributes(); }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

class VLDDownFlameArrow : public VLDDownFatArrow {
public:
    static constexpr std::string_view kClassName = "VLDDownFlameArrow";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    std::string_view classWithFlipSpec(std::int32_t flipSpec) const override;
    bool acceptsFillet() const override { return false; }
    void drawTipForPath(platform::BezierPath& path, const platform::Rect& rect,
                        platform::Point* corner) const override;
    // The rect's edges, the shaft's sides and the head's back line; the curved edges give no line.
    std::size_t nSnappingLines() const override { return 7; }
    std::int64_t orientSegments() const override { return 0; }
    bool loadOrientWithIndex(std::size_t, platform::Point*, platform::Point*) const override { return false; }
    std::size_t nSnappingPoints() const override { return curvedNSnappingPoints(); }
    platform::Point snappingPointAtIndex(std::size_t index) const override {
        return curvedSnappingPointAtIndex(index);
    }
    // A "path" element: it carries the curves.
    VLDSVGElementAttributes svgElementAttributes() const override { return svgPathElementAttributes(); }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
