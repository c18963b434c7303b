#pragma once

#include "annotations/VLDOrthConnector.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A free path of alternately horizontal and vertical legs: it edits as the orthogonal connector does but
// never glues its ends, so whole moves are rigid. It reports the radius of its corners and rounds them
// into a radius path by fillet. Main thread only.
class VLDOrthogonalPath : public VLDOrthConnector {
public:
    static constexpr std::string_view kClassName = "VLDOrthogonalPath";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds);
    // Loads the source's path and attributes; the join radius becomes the source's radius at its first
    // corner.
    void vldinitWithOrthConnector(const VLDOrthConnector& other) override;

    // Never glued: ends look for no connection points and nothing is registered or followed.
    bool moveConnectionAppliesAtIndex(std::int64_t) const override { return false; }
    void registerWithTargetGraphics() override {}
    void snapConnectorEnds() override {}
    void moveBy(platform::Point vector) override;
    void didMoveWithVector(platform::Point vector) override;
    bool isConnector() const override { return false; }
    bool hasConnector() const override { return false; }
    // Whatever a file says, the ends of a read path are free.
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

    bool drawHandlesDuringCreate() const override { return false; }
    platform::Ref<const platform::Color> graphicHandleColorForIndex(std::int64_t index) const override;
    std::string_view straightPieceClass() const override;

    // The radius of a corner (report code 544) at a vertex; other codes and places as any path.
    bool supportsDimensionReport(std::int32_t code) const override;
    std::vector<VLDPathReportValue> dimensionReport(std::int32_t code, std::int64_t index,
                                                    const VLDConnectorSpec& spec) const override;

    bool acceptsFillet() const override { return true; }
    // A radius path with every corner of radius (type 0) or cut (otherwise), then with addCircles one
    // red circle per corner showing its fillet circle.
    std::vector<platform::Ref<VLDGraphic>> filletWithRadius(double radius, std::int32_t type,
                                                            bool addCircles) override;

    bool acceptsConvertToFilledShape() const override { return true; }
    bool isMasterGraphic() const override { return true; }
    bool acceptsFlipWithFlipSpec(std::int32_t) const override { return true; }
    bool acceptsSnap() const override { return true; }
    bool acceptsJoin() const override { return true; }
    bool acceptsCropMaster() const override { return true; }
    bool acceptsShadow() const override { return true; }
    bool acceptsGradientFill() const override { return true; }
    bool acceptsRotationTransform() const override { return false; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
