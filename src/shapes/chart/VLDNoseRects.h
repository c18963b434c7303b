#pragma once

#include "shapes/chart/VLDFatArrows.h"

#include <string>
#include <string_view>

// The four nose rectangles: a body filling the rect but for a small triangular nose at the front.

class VLDRightNoseRect : public VLDRightFatArrow {
public:
    static constexpr std::string_view kClassName = "VLDRightNoseRect";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    std::string_view classWithFlipSpec(std::int32_t flipSpec) const override;
    void bezCreateWithRect(const platform::Rect& rect) override { bezCreateNoseWithRect(rect); }
    // The rect's edges, the body's front edge and the nose's two edges.
    std::size_t nSnappingLines() const override { return 7; }
    void snappingLineAtIndex(std::size_t index, platform::Point* a, platform::Point* b) const override {
        noseSnappingLineAtIndex(index, a, b);
    }
    // The nose's two edges.
    bool loadOrientWithIndex(std::size_t index, platform::Point* a, platform::Point* b) const override {
        noseSnappingLineAtIndex(index == 1 ? 6 : 5, a, b);
        return true;
    }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

class VLDLeftNoseRect : public VLDLeftFatArrow {
public:
    static constexpr std::string_view kClassName = "VLDLeftNoseRect";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    std::string_view classWithFlipSpec(std::int32_t flipSpec) const override;
    void bezCreateWithRect(const platform::Rect& rect) override { bezCreateNoseWithRect(rect); }
    // The rect's edges, the body's front edge and the nose's two edges.
    std::size_t nSnappingLines() const override { return 7; }
    void snappingLineAtIndex(std::size_t index, platform::Point* a, platform::Point* b) const override {
        noseSnappingLineAtIndex(index, a, b);
    }
    // The nose's two edges.
    bool loadOrientWithIndex(std::size_t index, platform::Point* a, platform::Point* b) const override {
        noseSnappingLineAtIndex(index == 1 ? 6 : 5, a, b);
        return true;
    }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

class VLDUpNoseRect : public VLDUpFatArrow {
public:
    static constexpr std::string_view kClassName = "VLDUpNoseRect";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    std::string_view classWithFlipSpec(std::int32_t flipSpec) const override;
    void bezCreateWithRect(const platform::Rect& rect) override { bezCreateNoseWithRect(rect); }
    // The rect's edges, the body's front edge and the nose's two edges.
    std::size_t nSnappingLines() const override { return 7; }
    void snappingLineAtIndex(std::size_t index, platform::Point* a, platform::Point* b) const override {
        noseSnappingLineAtIndex(index, a, b);
    }
    // The nose's two edges.
    bool loadOrientWithIndex(std::size_t index, platform::Point* a, platform::Point* b) const override {
        noseSnappingLineAtIndex(index == 1 ? 6 : 5, a, b);
        return true;
    }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

class VLDDownNoseRect : public VLDDownFatArrow {
public:
    static constexpr std::string_view kClassName = "VLDDownNoseRect";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    std::string_view classWithFlipSpec(std::int32_t flipSpec) const override;
    void bezCreateWithRect(const platform::Rect& rect) override { bezCreateNoseWithRect(rect); }
    // The rect's edges, the body's front edge and the nose's two edges.
    std::size_t nSnappingLines() const override { return 7; }
    void snappingLineAtIndex(std::size_t index, platform::Point* a, platform::Point* b) const override {
        noseSnappingLineAtIndex(index, a, b);
    }
    // The nose's two edges.
    bool loadOrientWithIndex(std::size_t index, platform::Point* a, platform::Point* b) const override {
        noseSnappingLineAtIndex(index == 1 ? 6 : 5, a, b);
        return true;
    }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
