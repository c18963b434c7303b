#pragma once

#include "annotations/VLDOrthogonalPath.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// An orthogonal path whose every corner has its own radius: entry i - 1 of the list belongs to inner
// vertex i. The list follows the vertices through creation, the knife, vertex drops and inserts; an
// index past its end reads as a sharp corner. Main thread only.
class VLDOrthRadiusPath : public VLDOrthogonalPath {
public:
    static constexpr std::string_view kClassName = "VLDOrthRadiusPath";
    static constexpr std::string_view kPathRadiiKey = "PathRadii";

    VLDOrthRadiusPath();
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds);
    platform::Ref<VLDGraphic> copy() const override;
    void vldinitWithOrthConnector(const VLDOrthConnector& other) override;

    const std::vector<double>& orthogonalPathRadii() const { return radii; }
    void setOrthogonalPathRadii(std::vector<double> value) { radii = std::move(value); }
    // One corner of the spec's join radius for every inner vertex.
    void vldinitPathRadii();
    void addOnePathRadius();
    double radiusForPoint(std::int64_t index) const override;
    void setRadius(double radius, std::int64_t index) override;

    bool acceptsFillet() const override { return false; }
    void takeEditableStateFrom(const VLDOrthConnector& snapshot) override;

    // Creation keeps one entry per corner.
    platform::Ref<VLDMouseTrail> firstPointBez(platform::Point point) override;
    void addSegmentForTrail(VLDMouseTrail& trail) override;
    void removeLastPoint() override;
    void lastPointBezInView(GraphicView& view) override;

    // Knife and insert editing with the list kept in step.
    std::vector<platform::Ref<VLDGraphic>> cutWithKnife(const PathKnifeCut& knife) const override;
    std::vector<platform::Ref<VLDGraphic>> dropVertexToClass(std::string_view headClass,
                                                             std::string_view tailClass,
                                                             const PathKnifeCut& knife) const override;
    std::vector<platform::Ref<VLDGraphic>> addVertexWithInsertPicker(const PathInsertion& picker) override;

    // Every corner has its knob while the join is not square.
    std::int64_t resizeOrthogonalRadiusByMovingKnob(std::int64_t knob, platform::Point* vector,
                                                    std::uint64_t modifierFlags) override;
    std::int64_t knobUnderPoint(platform::Point point) const override;
    std::int64_t maxKnobIndex() const override;
    void drawHandlesInView(platform::GraphicsContext& context) const override;
    // A yellow line from a dragged radius knob to its corner; nothing for other knobs.
    void drawTrackingLinkForKnob(platform::GraphicsContext& context, std::int64_t knob) const override;

    // "PathRadii" after the inherited entries. Read entries that are not finite non-negative numbers
    // become sharp corners, large ones are clamped, and the list is fitted to the corners.
    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;

private:
    static std::span<const VLDStoredField<VLDOrthRadiusPath>> storedFields();
    // Removes entry index when the list holds it.
    void eraseRadius(std::size_t index);

    std::vector<double> radii;
};
