#pragma once

#include "shapes/chart/VLDRectGraphic.h"

#include "foundation/VLDStoredFields.h"

#include <span>
#include <vector>

// The base of the triangles and box arrows: the base along one side of the rect, the tip on the opposite
// side at the tip fraction of its length (measured from the rect's left for a horizontal side, from its
// top for a vertical one), which knob 9 slides. Make Natural Size makes the triangle equilateral across
// its base. The directional classes give the outline, the tip and the sides that meet at it.
class VLDTriangle : public VLDRectGraphic {
public:
    static constexpr std::string_view kTipKey = "TriangleTipFraction";
    static constexpr double kDefaultTip = 0.5;
    static constexpr std::int64_t kTipKnob = kFirstParameterKnob;

    // The tip and the base corners its two sides start from, as the snapping lines (line 4 and 5) and
    // the orientation segments (0 and 1) take them.
    struct TriangleSides {
        platform::Point tip;
        platform::Point lineFrom[2];
        platform::Point orientFrom[2];
    };

    platform::Ref<VLDGraphic> copy() const override;

    bool acceptsFillet() const override { return true; }
    std::vector<platform::Ref<VLDGraphic>> filletWithRadius(double radius, std::int32_t type,
                                                            bool addCircles) override {
        return closedPathFilletWithRadius(radius, type, addCircles);
    }

    // A is the tip; there is no B.
    double defaultAParameterValue() const override { return kDefaultTip; }
    double aParameterValue() const override { return triangleTipFraction(); }
    void setAParameterValue(double value) override { setTriangleTipFraction(value); }
    std::optional<std::string> aParameterName() const override;
    void initWithVLDRectGraphic(const VLDRectGraphic& other) override;

    double triangleTipFraction() const { return tip; }
    void setTriangleTipFraction(double fraction) { tip = fraction; }

    // Natural size: the rect made equilateral across the base, origin kept, as a "Bounds" rect; the
    // fraction stays.
    platform::PlistValue naturalProperties() const override;
    platform::PlistValue currentNaturalProperties() const override {
        return VLDRectangle::currentNaturalProperties();
    }
    void overlayProperties(const platform::PlistValue& properties) override {
        VLDRectangle::overlayProperties(properties);
    }

    // Whether the base and the tip's side run along the rect's width (down and up triangles).
    virtual bool tipSideAlongWidth() const = 0;
    virtual TriangleSides triangleSides(const platform::Rect& rect) const = 0;
    // The outline's vertices in path order, from rect and the tip.
    virtual std::vector<platform::Point> triangleOutline(const platform::Rect& rect) const = 0;
    void bezCreateWithRect(const platform::Rect& rect) override;

    // Knobs: the eight of the rect and the tip knob.
    std::int64_t nKnobs() const override { return kTipKnob; }
    platform::Point pointForTriangleKnob(std::int64_t knob) const;
    platform::Point pointForKnob(std::int64_t knob) const override;
    std::int64_t knobUnderPoint(platform::Point point) const override;
    void drawHandlesInView(platform::GraphicsContext& context) const override;
    // Slides the tip to the point's place along its side, clamped to the side's ends; a side without
    // length leaves it as it is.
    void setTipFromPoint(platform::Point point);
    // Knobs 1 to 8 resize the rect; the tip's new point snaps to the grid, its real move is written back
    // into vector.
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;

    void tapePoint(TapeQuery& query) const override { bezPathTapePoint(query); }
    // The two sides that meet at the tip.
    std::int64_t orientSegments() const override { return 2; }
    bool loadOrientWithIndex(std::size_t index, platform::Point* a, platform::Point* b) const override;
    // The four edges of the snapping bounds, then the two sides from the base corners to the tip.
    std::size_t nSnappingLines() const override { return 6; }
    void snappingLineAtIndex(std::size_t index, platform::Point* a, platform::Point* b) const override;
    // The vertices and side midpoints, without the centre.
    std::size_t nSnappingPoints() const override;
    platform::Point snappingPointAtIndex(std::size_t index) const override {
        return VLDBezierSnapPoints(*this).midPointSnappingPointAtIndex(index, false);
    }
    VLDOutlineFigure outlineFigure() const override { return polygonFigure(); }

    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

protected:
    // The tip fraction keeps the outline the flip's true image: where the flip reverses the direction the
    // fraction is measured in, it is mirrored.
    void adjustParametersAfterFlip(const VLDRectGraphic& source, std::int32_t flipSpec) override;

private:
    static std::span<const VLDStoredField<VLDTriangle>> storedFields();

    double tip = kDefaultTip;
};
