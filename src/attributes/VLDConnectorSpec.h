#pragma once

#include "attributes/VLDDefaultValueSlot.h"
#include "attributes/VLDStoredSettings.h"
#include "foundation/StoredRepairs.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

template <typename Owner> struct VLDStoredField;

inline constexpr std::string_view kConnectorSpecDefaultsKey = "ConnectorSpec.Tobrenn";

// Connector resolutions: where a graphic offers connection points.
inline constexpr std::int32_t kConnectorResolutionTextLink = -2;
inline constexpr std::int32_t kConnectorResolutionCloaked = -1;
inline constexpr std::int32_t kConnectorResolutionCenter = 0;
inline constexpr std::int32_t kConnectorResolutionIntegral = 1;
inline constexpr std::int32_t kConnectorResolutionHalves = 2;
inline constexpr std::int32_t kConnectorResolutionThirds = 3;
inline constexpr std::int32_t kConnectorResolutionQuarters = 4;
inline constexpr std::int32_t kConnectorResolutionTenths = 10;

// How the corners of orthogonal connectors are joined.
inline constexpr std::int32_t kOrthogonalJoinSquare = 49879;
inline constexpr std::int32_t kOrthogonalJoinRadius = 49880;
inline constexpr std::int32_t kOrthogonalJoinSmooth = 49881;
inline constexpr std::int32_t kOrthogonalJoinMiter = 49882;

// The settings with which a connector or dimension end attaches to a graphic and routes to it: how finely
// the graphic's segments are divided into connection points, whether its centre is one more, how near an
// end must come to catch a point, and how orthogonal corners are joined. Each connector owns its spec;
// equal specs are stored once.
class VLDConnectorSpec : public VLDStoredSettings {
public:
    // What a stored spec may hold: snap distances and corner radii the connectors can use.
    static constexpr double kMaxSnapDistance = 1000;
    static constexpr double kMaxOrthogonalJoinRadius = 10000;

    struct FactoryTag {};
    // A copy of the default connector spec.
    explicit VLDConnectorSpec(OwnedByRef owned);
    VLDConnectorSpec(OwnedByRef owned, FactoryTag) : VLDStoredSettings(owned) {}
    static platform::Ref<VLDConnectorSpec> initDefaultDefault();
    // The factory settings overlaid with stored.
    static platform::Ref<const VLDConnectorSpec>
    defaultFromStoredDictionary(const platform::PlistValue& stored);
    platform::Ref<VLDConnectorSpec> copy() const;

    std::string_view className() const override { return "VLDConnectorSpec"; }

    std::int32_t connectorResolution() const { return resolution; }
    void setConnectorResolution(std::int32_t value) { resolution = value; }
    bool connectCenter() const { return center; }
    void setConnectCenter(bool value) { center = value; }
    double snapDistance() const { return distance; }
    // Held within the stored ranges; no number changes nothing.
    void setSnapDistance(double value) {
        distance = vld_stored::heldNumber(value, distance, 0, kMaxSnapDistance);
    }
    bool dynamicSnapDistance() const { return dynamic; }
    void setDynamicSnapDistance(bool value) { dynamic = value; }
    std::int32_t orthogonalJoin() const { return join; }
    void setOrthogonalJoin(std::int32_t value) { join = value; }
    double orthogonalJoinRadius() const { return radius; }
    void setOrthogonalJoinRadius(double value) {
        radius = vld_stored::heldNumber(value, radius, 0, kMaxOrthogonalJoinRadius);
    }

    // Connection points per segment: none for text links and cloaked graphics, one for the centre
    // resolution and any code without parts of its own.
    std::int64_t segmentDivisor() const;
    // A dynamic distance is a factor of the handle size.
    double snapDistanceWithHalfHandleWidth(double halfHandleWidth) const {
        return dynamic ? distance * 2 * halfHandleWidth : distance;
    }

    // The snap distances the connector panel switches between: points while the dynamic flag is off, a
    // factor of the handle size while it is on.
    static constexpr double defaultNativeTargetRange() { return 20.0; }
    static constexpr double defaultDynamicTargetRange() { return 5.0; }

    // Localised when asked; nothing for an unknown code.
    static std::optional<std::string> nameFromConnectorResolution(std::int32_t code, bool localize);
    // Halves for a name that matches none.
    static std::int32_t connectorResolutionFromName(std::string_view name, bool localize);
    // The menu's names; text links are not offered.
    static const std::vector<std::string>& allNamesForConnectionResolution();
    static std::optional<std::string> nameFromOrthogonalJoin(std::int32_t code, bool localize);
    // Square for a name that matches none.
    static std::int32_t orthogonalJoinFromName(std::string_view name, bool localize);
    static const std::vector<std::string>& allNamesForOrthogonalJoin();

    // Same codes and flags, radii within 0.02; the snap distance must match too, or a second spec would
    // read back with the first one's distance.
    bool targetMatches(const VLDArchiveHash& other) const override;

protected:
    platform::PlistDictionary sharedPropertyList() const override;
    void readPropertyList(const platform::PlistValue& list) override;

private:
    static std::span<const VLDStoredField<VLDConnectorSpec>> storedFields();

    std::int32_t resolution = kConnectorResolutionHalves;
    double distance = 2.0;
    bool dynamic = true;
    std::int32_t join = kOrthogonalJoinSquare;
    double radius = 3.0;
    bool center = false;
};

// The six settings of source into target.
void copyConnectorSpecSettings(VLDConnectorSpec& target, const VLDConnectorSpec& source);

// The default for new connectors: the factory settings overlaid from "ConnectorSpec.Tobrenn", read on
// first use; reloadDefaultConnectorSpec reads it anew.
platform::Ref<const VLDConnectorSpec> defaultConnectorSpec();
void reloadDefaultConnectorSpec();
VLDDefaultValueSlot<VLDConnectorSpec, VLDSettingsDefaultReader<VLDConnectorSpec>>& defaultConnectorSpecSlot();
