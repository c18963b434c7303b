#pragma once

#include "shapes/StellateSides.h"
#include "shapes/VLDPolygon.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

template <typename Owner> struct VLDStoredField;

// The base of the shapes laid out about a centre with n-fold symmetry: a centre, an outer radius, an
// inside radius, the angle of the first apex and the number of sides (or points), from which each kind
// rebuilds its whole outline with bezCreate. The setters store the value only; whoever changes one calls
// bezCreate afterwards. The outline is derived: it is stored with the graphic but rebuilt after every load
// and copy.
//
// Two protocols let the rest of the program edit these shapes without knowing their kind: the number of
// sides (StellateSides, used by the Stellate palette) and the named parameters, each a display name with
// a plain double value.
class VLDStellate : public VLDPolygon, public StellateSides {
public:
    // Counts beyond the Stellate palette's largest build outlines no one can see; a stored one is refused.
    static constexpr std::int64_t kMaxStoredSides = 500;
    static constexpr std::int64_t kInitialSides = 5;

    // The copy takes the parameters and rebuilds its outline from them.
    platform::Ref<VLDGraphic> copy() const override;
    // Every parameter of other this kind has (the five numbers here; each kind adds its own); no rebuild.
    virtual void takeStellateParametersFrom(const VLDStellate& other);
    // A knob drag is undone from a copy: clamps and snapping keep a reverse drag from retracing it.
    platform::Ref<VLDGraphic> knobDragSnapshot(std::int64_t) const override { return copy(); }
    void takeKnobDragStateFrom(const VLDGraphic& snapshot) override;
    // A shape of the registered class fitted to bounds: the palette's count when it lies in 3 to 500 (else
    // 5), a zero-width rect taken as 100 by 100, inset by half the line width; the width alone sets the
    // radii (R half of it, r a fifth), the height only places the centre. Null for a class that is not a
    // stellate.
    static platform::Ref<VLDGraphic> defaultGraphicOfClassWithBounds(std::string_view className,
                                                                     const platform::Rect& bounds);
    // The creation cursor of the family: "VLDNSidesCursor" with its hot spot at (4, 4); null while the
    // image cannot be found.
    static platform::Ref<const platform::Cursor>
    creationCursorWithModifierFlags(platform::ModifierFlags flags);

    platform::Point centerStellate() const { return center; }
    void setCenterStellate(platform::Point value) { center = value; }
    // Centre to apex.
    double radiusStellate() const { return radius; }
    void setRadiusStellate(double value) { radius = value; }
    // The radius of the inner points of stars, gears and spokes.
    double insideRadiusStellate() const { return insideRadius; }
    void setInsideRadiusStellate(double value) { insideRadius = value; }
    // Radians, from +x toward +y.
    double startAngleStellate() const { return startAngle; }
    void setStartAngleStellate(double value) { startAngle = value; }
    std::int64_t sidesStellate() const { return sides; }
    // Stores any count here; each kind narrows what it takes.
    virtual void setSidesStellate(std::int64_t value) { sides = value; }

    // The number of sides as the palette reads and changes it.
    std::int64_t stellateSidesNumber() const override { return sides; }
    void setStellateSidesWithNumber(std::int64_t value) override { setSidesStellate(value); }
    // The smallest count mouse creation starts with; -1 for none.
    virtual std::int64_t minCreateNSides() const { return -1; }
    // 2R sin(pi/n); 0 for no sides or no radius.
    double sideLengthEPoly() const;
    // The radius whose side is length, then the outline rebuilt.
    void setRadiusFromSideLength(double length);

    // Apex i of the outline; the centre here, each kind its own. Every family's handles and snapping go
    // through it.
    virtual platform::Point apexEPoly(std::int64_t) const { return center; }
    // Point i of the 2n-point star: tips (even i) on the outer radius, notches (odd i) on the inside one.
    platform::Point apexStar(std::int64_t i) const;

    // Whether the inside radius shapes the outline; a plain polygon has none of its own.
    virtual bool acceptsInsideRadius() const { return false; }

    // The named parameters, each a localised display name compared by equality. The list always starts
    // with "Start Angle"; a kind appends its own names to its parent's.
    virtual std::vector<std::string> stellateParameterNameStrings() const;
    virtual bool acceptsParameter(std::string_view name) const;
    // "Start Angle" in degrees; 0 for a name the kind does not know.
    virtual double valueWithParameter(std::string_view name) const;
    // Stores the value of a known name (the start angle from degrees); nothing else. No rebuild.
    virtual void setValueForParameter(double value, std::string_view name);
    // The value the kind will take for name.
    virtual double verifyValueForParameter(double value, std::string_view) const { return value; }
    // The display names of the parameters, localised once and kept.
    static const std::string& startAngleParameterName();
    static const std::string& riseParameterName();
    static const std::string& fallParameterName();
    static const std::string& focusAngleParameterName();
    static const std::string& focusRadiusParameterName();

    // Creation with the mouse from the centre: the drag sets the radius and the start angle (Shift in
    // 15-degree steps), digits typed meanwhile the number of sides (two digits for 10 to 29, Command adds
    // 30 and Control 40), a partly pressed pen the line width. False, so the view drops the shape, when it
    // stays within four half handles of the centre.
    bool createWithEvent(const platform::Event& event, GraphicView& view) override;
    bool acceptsMultiSegmentCreate() const override { return false; }
    bool acceptsTabCreate() const override { return false; }
    // The inside radius a creation drag gives: half the radius here.
    virtual double creationInsideRadiusStellate() const { return radius * 0.5; }
    bool lastTwoPointsDistinct() const override;

    void moveBy(platform::Point vector) override;
    // A copy running the other way: the reversed flag toggled and, when one end has an arrowhead, the ends
    // swapped.
    platform::Ref<VLDGraphic> reversePath() override;
    // Regular polygons, stars and cross stars made from this one; the generic conversions otherwise.
    bool acceptsConvertToClass(std::string_view className) const override;
    std::vector<platform::Ref<VLDGraphic>> convertToClass(std::string_view className) const override;
    double orientationGraphic() const override { return startAngle; }
    platform::Point nativeCenterGraphic() const override { return center; }

    // Radius (544), centre (550) and coordinate pair (551) of the centre; the path's answers otherwise.
    bool supportsDimensionReport(std::int32_t code) const override;
    std::vector<VLDPathReportValue> dimensionReportAtResolution(std::int32_t code, std::int64_t index,
                                                                std::int32_t resolution) const override;

    // Capabilities shared by the family.
    bool acceptsTangentSnapRefine() const override { return false; }
    bool acceptsExtendOrTrim() const override { return false; }
    bool acceptsMarkCenter() const override { return true; }
    bool hasLastTickledVertex() const override { return false; }
    bool acceptsScalingTransform() const override { return false; }
    bool acceptsUniformScalingTransform() const override { return true; }
    bool acceptsRotationTransform() const override { return true; }
    std::string_view conversionClassForScaling() const override { return kVLDBezierClassName; }
    bool acceptsHalveVertices() const override { return sides > 5; }
    double loadTangentCheckAngle(double*, VLDBezSegment*, platform::Point, std::int64_t,
                                 platform::Point) const override {
        return 0;
    }
    bool editKnob(std::int64_t knob, const std::vector<VLDNode>& nodes, VLDNode* conflict) const override {
        return rectBoundsEditKnob(knob, nodes, conflict);
    }

    // The five parameters under their "Stellate…" keys besides the path; reading applies each present and
    // usable key (the kind's own limits on the count), then rebuilds. A list without any of the keys
    // reads the parameters from its stored vertices where the kind can.
    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

protected:
    VLDStellate();
    // Installs outline as the path, reversed first when the reversed flag is set, then closed.
    void finishClosedOutline(platform::Ref<platform::BezierPath> outline);
    // Edge index of count edges of the drawn outline: from its vertex index to the next, the last vertex
    // before the close leading back to the first. False, and nothing written, past count.
    bool outlineEdgeAtIndex(std::size_t index, std::size_t count, platform::Point* a, platform::Point* b) const;
    // The point snapped by the document's grid pair; as it is without one.
    platform::Point gridSnappedPoint(platform::Point point);
    // The parameters read back from a stored path without the keys; false where the kind cannot.
    virtual bool loadParametersFromPath(const platform::BezierPath&) { return false; }
    // Reads the stored keys of the kind beyond the five numbers, before the outline is rebuilt from them;
    // nothing here.
    virtual void loadStellateKindProperties(const platform::PlistValue&) {}
    // A new graphic of className with this one's attributes and the given centre, radius and start angle;
    // null when className is not a registered stellate.
    platform::Ref<VLDStellate> stellateCopyAsClass(std::string_view className) const;

private:
    static std::span<const VLDStoredField<VLDStellate>> storedFields();
    // One step of creation's typed side counts; pending holds a first digit of two.
    void typeSidesDuringCreation(const platform::Event& event, int* pending);

    double startAngle = 0;
    std::int64_t sides = kInitialSides;
    platform::Point center;
    double radius = 0;
    double insideRadius = 0;
};
