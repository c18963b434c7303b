#pragma once

#include "attributes/VLDDefaultValueSlot.h"
#include "attributes/VLDStoredSettings.h"

#include "platform/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDGraphicStyle;

inline constexpr std::string_view kWallSpecDefaultsKey = "WallSpec.Tobrenn";

// Corner shapes at a wall's ends; 66231 to 66235 are shapes of a corner joined to a mated wall.
inline constexpr std::int32_t kWallCornerHalfBack = 66225;
inline constexpr std::int32_t kWallCornerOpen = 66226;
inline constexpr std::int32_t kWallCornerHalfForward = 66227;
inline constexpr std::int32_t kWallCornerFolded = 66228;
inline constexpr std::int32_t kWallCornerRound = 66229;
inline constexpr std::int32_t kWallCornerClosed = 66230;
inline constexpr std::int32_t kWallCornerJointRelief = 66231;
inline constexpr std::int32_t kWallCornerJoinedRelief = 66232;
inline constexpr std::int32_t kWallCornerJoinedBevel = 66233;
inline constexpr std::int32_t kWallCornerJoinedRound = 66234;
inline constexpr std::int32_t kWallCornerJoinedMiter = 66235;
inline constexpr std::int32_t kWallCornerOpenArrow = 66236;
inline constexpr std::int32_t kWallCornerSweptArrow = 66237;
inline constexpr std::int32_t kWallCornerDotArrow = 66238;

// How a wall joins a mated wall.
inline constexpr std::int32_t kWallJoinBevel = 76220;
inline constexpr std::int32_t kWallJoinRound = 76221;
inline constexpr std::int32_t kWallJoinMiter = 76222;

// Which line of a wall its dimension measures.
inline constexpr std::int32_t kWallDimensionCenter = 88276;
inline constexpr std::int32_t kWallDimensionOutside = 88277;
inline constexpr std::int32_t kWallDimensionInside = 88278;

// The attributes of one wall: thickness, joins, the corner shapes at its four corners, whether its ends
// are mated to other walls and where the mated outlines meet, the line its dimension measures, and the
// proportions of the doors and windows set into it. Each wall owns its spec and changes it in place;
// equal specs are stored once, while mates, corner shapes and meeting points travel with each wall's
// reference.
class VLDWallSpec : public VLDStoredSettings {
public:
    struct Settings {
        std::int32_t wallCornerPreference = kWallCornerHalfForward;
        double wallThickness = 4.0;
        bool autoMate = true;
        std::int32_t startLeftWallCornerShape = kWallCornerHalfForward;
        std::int32_t endLeftWallCornerShape = kWallCornerHalfForward;
        std::int32_t startRightWallCornerShape = kWallCornerHalfForward;
        std::int32_t endRightWallCornerShape = kWallCornerHalfForward;
        std::int32_t startWallJoinStyle = kWallJoinBevel;
        std::int32_t endWallJoinStyle = kWallJoinBevel;
        std::int32_t nodesWallJoinStyle = kWallJoinBevel;
        bool startMated = false;
        bool endMated = false;
        platform::Point startLeftWallMatchPoint{};
        platform::Point endLeftWallMatchPoint{};
        platform::Point endRightWallMatchPoint{};
        platform::Point startRightWallMatchPoint{};
        double windowThicknessFraction = 0.5;
        double windowApproachFraction = 0.15;
        double bayWindowAlongFraction = 0.2;
        double bayWindowOutFraction = 1.5;
        double doorAngleDegrees = 45;
        double doorArcDegrees = 90;
        bool doorHingeRight = false;
        double miterLimit = 4.0;
        std::int32_t wallDimension = kWallDimensionCenter;
        friend bool operator==(const Settings&, const Settings&) = default;
    };

    // What a stored spec may hold: thicknesses and fractions the walls can draw, miter limits the
    // stroker accepts, angles within one turn.
    static constexpr double kMaxWallThickness = 10000;
    static constexpr double kMinMiterLimit = 1;
    static constexpr double kMaxMiterLimit = 1000;
    static constexpr double kMaxBayWindowOutFraction = 100;
    static constexpr double kMaxDoorDegrees = 360;

    struct FactoryTag {};
    // A copy of the default wall spec for new walls, unmated.
    explicit VLDWallSpec(OwnedByRef owned);
    VLDWallSpec(OwnedByRef owned, FactoryTag) : VLDStoredSettings(owned) {}
    // The factory settings, unmated.
    static platform::Ref<VLDWallSpec> initDefaultDefault();
    // The factory settings overlaid with stored, then unmated.
    static platform::Ref<const VLDWallSpec> defaultFromStoredDictionary(const platform::PlistValue& stored);
    // Every setting, mates, corner shapes and meeting points included; not the archive store.
    platform::Ref<VLDWallSpec> copy() const;

    std::string_view className() const override { return "VLDWallSpec"; }

    const Settings& settings() const { return values; }
    // Reals outside their stored ranges take the nearest bound; a real or a meeting point that is no
    // finite number keeps what was there.
    void setSettings(const Settings& settings);

    // Thickness from the style's line width, the three joins from its line join and the four corners
    // from its line cap; a join or cap without a wall counterpart leaves its fields.
    void loadWallAttributesWithGraphicStyle(const VLDGraphicStyle& style);
    // Clears both mated flags; corner shapes and meeting points stay.
    void deleteConnections();

    // The walls panel's forms: joins, dimension and corners by display name.
    void setStartWallMatchWithName(std::string_view name);
    std::optional<std::string> startWallMatchName() const;
    void setEndWallMatchWithName(std::string_view name);
    std::optional<std::string> endWallMatchName() const;
    void setNodesWallMatchWithName(std::string_view name);
    std::optional<std::string> nodesWallMatchName() const;
    void setWallDimensionWithName(std::string_view name);
    std::optional<std::string> wallDimensionName() const;
    void setStartLeftWallCornerShapeWithName(std::string_view name);
    std::optional<std::string> startLeftWallCornerShapeName() const;
    void setEndLeftWallCornerShapeWithName(std::string_view name);
    std::optional<std::string> endLeftWallCornerShapeName() const;
    void setStartRightWallCornerShapeWithName(std::string_view name);
    std::optional<std::string> startRightWallCornerShapeName() const;
    void setEndRightWallCornerShapeWithName(std::string_view name);
    std::optional<std::string> endRightWallCornerShapeName() const;

    // The display name (localised) when localize, the stored name otherwise; nothing for an unknown code.
    static std::optional<std::string> WallCornerShapeName(std::int32_t code, bool localize);
    // "Bevel" reads as the folded corner in either mode; a text that matches none gives the open corner.
    // Most display names are "Miter", which reads back as the folded corner.
    static std::int32_t WallCornerShapeFromString(std::string_view text, bool localize);
    // The display names of the unjoined shapes 66225 to 66230, in code order.
    static const std::vector<std::string>& WallCornerShapeNameStrings();
    static std::optional<std::string> wallMatchStyleName(std::int32_t code, bool localize);
    // A text that matches none gives the bevel join.
    static std::int32_t wallMatchStyleFromString(std::string_view text, bool localize);
    static const std::vector<std::string>& wallMatchStyleNameStrings();
    static std::optional<std::string> wallDimensionName(std::int32_t code, bool localize);
    // A text that matches none gives the centre line.
    static std::int32_t wallDimensionFromString(std::string_view text, bool localize);
    static const std::vector<std::string>& wallDimensionNameStrings();

    // Every wall spec shares one bin.
    unsigned hashIndex() const override { return 0; }
    // The shared settings within their tolerances (strict); mates, corners and meeting points are per
    // wall and not compared.
    bool targetMatches(const VLDArchiveHash& other) const override;
    bool hasDynamicContent() const override { return true; }
    // The mated flags, the meeting points and the corner shapes of this wall.
    void addDynamicProperties(platform::PlistDictionary* list) const override;

protected:
    platform::PlistDictionary sharedPropertyList() const override;
    void readPropertyList(const platform::PlistValue& list) override;
    void readPerUseProperties(const platform::PlistValue& reference) override;

private:
    Settings values;
};

// Clears both mated flags and turns each joined corner shape into its unjoined form.
void clearWallSpecMates(VLDWallSpec& spec);
// Every setting of source into target.
void copyWallSpecSettings(VLDWallSpec& target, const VLDWallSpec& source);

// The default for new walls: the factory settings overlaid from "WallSpec.Tobrenn", unmated; the walls
// panel replaces it through the slot.
platform::Ref<const VLDWallSpec> defaultWallSpec();
VLDDefaultValueSlot<VLDWallSpec, VLDSettingsDefaultReader<VLDWallSpec>>& defaultWallSpecSlot();
