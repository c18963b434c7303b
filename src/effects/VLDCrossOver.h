#pragma once

#include "attributes/VLDDefaultValueSlot.h"
#include "foundation/VLDArchiveStoreTargetO.h"
#include "geometry/VLDBezSegment.h"

#include "platform/BezierPath.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kCrossOverDefaultsKey = "CrossOver.Tobrenn";

// Jump styles: inline styles rebuild the stroked path with the jump in it, overlay styles ("Dot",
// "Square") stroke it unchanged and fill a mark on each crossing.
inline constexpr std::int32_t kCrossOverStyleOpen = 8020;
inline constexpr std::int32_t kCrossOverStyleJumper = 8021;
inline constexpr std::int32_t kCrossOverStyleDash = 8022;
inline constexpr std::int32_t kCrossOverStyleBar = 8023;
inline constexpr std::int32_t kCrossOverStyleEye = 8024;
inline constexpr std::int32_t kCrossOverStyleBlock = 8025;
inline constexpr std::int32_t kCrossOverStyleBreak = 8026;
inline constexpr std::int32_t kCrossOverStyleDot = 8027;
inline constexpr std::int32_t kCrossOverStyleSquare = 8028;
inline constexpr std::int32_t kCrossOverStyleBridge = 8029;
inline constexpr std::int32_t kCrossOverStyleHop = 8030;
inline constexpr std::int32_t kCrossOverStyleZBreak = 8031;
inline constexpr std::int32_t kCrossOverStyleSBreak = 8032;
inline constexpr std::int32_t kCrossOverStyleNBreak = 8033;

// To which side of the path a jump rises.
inline constexpr std::int32_t kCrossOverDirectionRight = 8050;
inline constexpr std::int32_t kCrossOverDirectionLeft = 8051;
inline constexpr std::int32_t kCrossOverDirectionAlternate = 8052;

// Where the jumps go: at a fraction of the length, where a vertical or horizontal line crosses the path,
// or wherever a path painted before it crosses it.
inline constexpr std::int32_t kCrossOverPositionPercent = 8090;
inline constexpr std::int32_t kCrossOverPositionAcross = 8091;
inline constexpr std::int32_t kCrossOverPositionDown = 8092;
inline constexpr std::int32_t kCrossOverPositionAutomatic = 8093;

// The along values a jump can take: a jump at either very end would have no path on one side.
inline constexpr double kCrossOverLowestAlong = 0.0005;
inline constexpr double kCrossOverHighestAlong = 0.9995;

template <typename Owner> struct VLDStoredField;
class VLDGraphic;
class VLDJumperSeg;

// The crossover of one path graphic: the jump (arc, bridge, break, dot …) it draws where it crosses other
// paths or at a fixed place. Owned by one path and copied with it, never shared: besides its settings it
// keeps what the last drawing of that path found (the bounds of the jumps drawn). The settings change in
// place, through the accessors.
class VLDCrossOver : public VLDArchiveStoreTargetO {
public:
    static constexpr std::string_view kClassName = "VLDCrossOver";

    struct FactoryTag {};
    // The settings of the default for new items, caches empty.
    explicit VLDCrossOver(OwnedByRef);
    // The factory settings: off, "Jumper", "Percent", "Path Right", 8 × 8, along 0.5.
    VLDCrossOver(OwnedByRef, FactoryTag);
    ~VLDCrossOver() override;
    static platform::Ref<VLDCrossOver> initDefaultDefault();
    // A crossover with the default's settings (what a path read from a file or given a crossover starts
    // from).
    static platform::Ref<VLDCrossOver> init();
    // The factory settings overlaid with stored.
    static platform::Ref<const VLDCrossOver> defaultFromStoredDictionary(const platform::PlistValue& stored);
    // The settings, first fraction, first point and bounds-expand toggle; empty caches.
    platform::Ref<VLDCrossOver> copy() const;

    std::string_view className() const override { return kClassName; }
    unsigned hashIndex() const override;
    // The on flags, codes and include flags equal, the sizes and positions within 0.0005; caches aside.
    bool targetMatches(const VLDArchiveHash& other) const override;

    bool activeCrossOver() const { return active; }
    void setActiveCrossOver(bool value) { active = value; }
    std::int32_t styleCrossOver() const { return style; }
    void setStyleCrossOver(std::int32_t value) { style = value; }
    std::int32_t positionCrossOver() const { return position; }
    void setPositionCrossOver(std::int32_t value) { position = value; }
    std::int32_t directionCrossOver() const { return direction; }
    void setDirectionCrossOver(std::int32_t value) { direction = value; }
    bool includeOtherLayers() const { return includeOthers; }
    void setIncludeOtherLayers(bool value) { includeOthers = value; }
    // Width: the gap cut out of the path at each crossing; height: the height of the jump.
    platform::Size sizeCrossOver() const { return size; }
    void setSizeCrossOver(platform::Size value) { size = value; }
    double alongCrossOver() const { return along; }
    void setAlongCrossOver(double value) { along = value; }
    double acrossCrossOver() const { return across; }
    void setAcrossCrossOver(double value) { across = value; }
    double downCrossOver() const { return down; }
    void setDownCrossOver(double value) { down = value; }
    double firstFractionAutoCrossOver() const { return firstFraction; }
    void setFirstFractionAutoCrossOver(double value) { firstFraction = value; }
    platform::Point firstPointAutoCrossOver() const { return firstPoint; }
    void setFirstPointAutoCrossOver(platform::Point value) { firstPoint = value; }
    bool boundsExpandToggle() const { return expandToggle; }
    void setBoundsExpandToggle(bool value) { expandToggle = value; }

    // The settings as number objects, for the panel's generic apply with undo: the flags as 0 or 1, the
    // length and height as the size's width and height.
    platform::PlistValue activeCrossOverNumber() const;
    void setActiveCrossOverWithNumber(const platform::PlistValue& number);
    platform::PlistValue includeOtherLayersCrossOverNumber() const;
    void setIncludeOtherLayersCrossOverWithNumber(const platform::PlistValue& number);
    platform::PlistValue lengthCrossOverNumber() const;
    void setLengthCrossOverWithNumber(const platform::PlistValue& number);
    platform::PlistValue heightCrossOverNumber() const;
    void setHeightCrossOverWithNumber(const platform::PlistValue& number);
    platform::PlistValue alongCrossOverNumber() const;
    void setAlongCrossOverWithNumber(const platform::PlistValue& number);
    platform::PlistValue acrossCrossOverNumber() const;
    void setAcrossCrossOverWithNumber(const platform::PlistValue& number);
    platform::PlistValue downCrossOverNumber() const;
    void setDownCrossOverWithNumber(const platform::PlistValue& number);

    // The codes by their localised names; an unknown code has an empty name, an unknown name sets the
    // fallback code.
    std::string styleCrossOverName() const;
    void setStyleCrossOverWithName(std::string_view name);
    std::string positionCrossOverName() const;
    // Changes the mode so that the jump stays where the last drawing put it: "Down" and "Across" take the
    // line through the first crossing found, "Percent" its fraction of the length.
    void setPositionCrossOverWithName(std::string_view name);
    // The along value for a switch to "Percent" from one of the other modes.
    void placeAlongPositionWithOldPosition(std::int32_t oldPosition);
    std::string directionCrossOverName() const;
    void setDirectionCrossOverWithName(std::string_view name);

    // The style's columns while the crossover is on; false when it is off or the style is unknown.
    bool crossOverRequiresInlineStroke() const;
    bool crossOverRequiresOverlayFill() const;
    bool crossOverHasExtendedBounds() const;
    // On and automatic: only then does the path's drawing depend on other graphics.
    bool crossOverHasActiveBounds() const;
    // The style's columns whether the crossover is on or not (the panel enables its controls by them).
    bool heightAppliesCrossOver() const;
    bool acceptsDirectionCrossOver() const;
    bool alternateAppliesDirectionCrossOver() const;

    // What the last drawing added beyond the plain stroke.
    bool crossOverBoundsClear() const { return boundsClear; }
    platform::Rect crossOverVisibleBounds() const { return visibleBounds; }
    void clearCrossOverVisibleBounds();
    void addPointToCrossOverBounds(platform::Point point);
    void addRectToCrossOverBounds(const platform::Rect& rect);
    // Grows the bounds by the whole width on every side; clear or tiny (≤ 0.1 both ways) bounds stay.
    void expandCrossOverBoundsWithLineWidth(double width);

    // Drawing. The path's segments with split fractions where the jumps go, as the last detection that
    // found any left them.
    const SegmentList& crossOverBezSegs() const { return segments; }
    void setCrossOverBezSegs(SegmentList value) { segments = std::move(value); }
    // From the segments: the first crossing's point and its fraction of the whole length.
    void computeFirstFractionAutoCrossOver();
    // The graphics a copy rendered outside any layer is checked against; used by one detection.
    const std::vector<platform::Ref<VLDGraphic>>& onCopeeGraphicsToCheck() const { return copeeGraphics; }
    void setOnCopeeGraphicsToCheck(std::vector<platform::Ref<VLDGraphic>> graphics);
    // Empties the stroke path (made on first use) and gives it the drawing path's line settings.
    void loadStrokePathWithPath(const platform::BezierPath& path);
    // The path the inline styles stroke: the rebuilt path with its jumps; null before the first use.
    const platform::Ref<platform::BezierPath>& crossOverStrokePath() const { return strokePathValue; }
    // The next alternating jump goes to the positive side.
    void resetAlternateDirection() { alternateToggle = true; }
    // Whether the next jump rises to the right of the path (y down); flips the toggle for "Alternate".
    bool directionRigthWithAngleQuad(int quadrant);
    // A jumper of the current style for the gap from a to b; null for an unknown style.
    platform::Ref<VLDJumperSeg> crossOverWithPoint(platform::Point a, platform::Point b);
    // Rebuilds the path from the segments with a gap of the width at every crossing, bridged by a
    // jumper, into the stroke path (loaded first), and records the jumps' bounds.
    void strokeCrossOvers();
    // Adds the marks of the overlay styles on every crossing to marks and records their bounds.
    void overlayCrossOvers(platform::BezierPath& marks);

    // English names, localised when asked; nothing for an unknown code.
    static std::optional<std::string> nameFromStyleCrossOver(std::int64_t code, bool localize);
    static std::optional<std::string> nameFromPositionCrossOver(std::int64_t code, bool localize);
    static std::optional<std::string> nameFromDirectionCrossOver(std::int64_t code, bool localize);
    // Unknown names give "Jumper", "Automatic" and "Path Right".
    static std::int32_t styleCrossOverFromName(std::string_view name, bool localize);
    static std::int32_t positionCrossOverFromName(std::string_view name, bool localize);
    static std::int32_t directionCrossOverFromName(std::string_view name, bool localize);
    // The localised names in menu order.
    static const std::vector<std::string>& allNamesStyleCrossOver();
    static const std::vector<std::string>& allNamesPositionCrossOver();
    static const std::vector<std::string>& allNamesDirectionCrossOver();

    // The stored keys in the order they are written.
    static std::span<const VLDStoredField<VLDCrossOver>> storedFields();
    // The store's index of an equal crossover, or a new entry; the settings as a dictionary without a
    // store. The caches are not written.
    platform::PlistValue propertyListRepresentation() const override;
    // What the store resolves the reference to; each key present sets its setting, missing keys leave
    // theirs.
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

private:
    bool active = false;
    std::int32_t style = kCrossOverStyleJumper;
    std::int32_t position = kCrossOverPositionPercent;
    std::int32_t direction = kCrossOverDirectionRight;
    bool includeOthers = false;
    platform::Size size{8, 8};
    double along = 0.5;
    double across = 0;
    double down = 0;
    platform::Rect visibleBounds;
    bool boundsClear = true;
    double firstFraction = 0.5;
    platform::Point firstPoint;
    bool expandToggle = false;
    SegmentList segments;
    std::vector<platform::Ref<VLDGraphic>> copeeGraphics;
    platform::Ref<platform::BezierPath> strokePathValue;
    bool alternateToggle = true;
};

// The settings of source into destination (on flag, size, positions, codes, first fraction and point,
// include flag, bounds-expand toggle); the destination's caches stay.
void copyCrossOverSettings(VLDCrossOver& destination, const VLDCrossOver& source);

// The default for new items: the factory settings overlaid from "CrossOver.Tobrenn"; the crossover panel
// replaces it through the slot.
platform::Ref<const VLDCrossOver> defaultCrossOver();
VLDDefaultValueSlot<VLDCrossOver, VLDSettingsDefaultReader<VLDCrossOver>>& defaultCrossOverSlot();
