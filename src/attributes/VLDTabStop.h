#pragma once

#include "attributes/VLDStoredSettings.h"
#include "foundation/StoredRepairs.h"

#include "platform/Object.h"
#include "platform/TextTab.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

template <typename Owner> struct VLDStoredField;

class VLDTabLeader;

// Tab stop alignments, the platform's text tab types.
inline constexpr std::uint32_t kTabStopLeft = 0;
inline constexpr std::uint32_t kTabStopRight = 1;
inline constexpr std::uint32_t kTabStopCenter = 2;
inline constexpr std::uint32_t kTabStopDecimal = 3;

// One stop of a tab set: its position from the start of the line, how text lines up at it, and the
// leader drawn across the gap in front of it. Equal stops are stored once.
class VLDTabStop : public VLDStoredSettings {
public:
    static constexpr double kDefaultPosition = 36.0;

    // A left stop at 36 points without a leader.
    explicit VLDTabStop(OwnedByRef owned);
    ~VLDTabStop() override;
    static platform::Ref<VLDTabStop> initDefaultDefault() { return makeArchiveTarget<VLDTabStop>(); }
    // Position, type and a copy of the leader.
    platform::Ref<VLDTabStop> copy() const;

    std::string_view className() const override { return "VLDTabStop"; }

    double positionTabStop() const { return position; }
    // Any finite position; no number changes nothing.
    void setPositionTabStop(double value) { position = vld_stored::heldReal(value, position); }
    std::uint32_t typeTabStop() const { return type; }
    void setTypeTabStop(std::uint32_t value) { type = value; }
    // Owned; null for none.
    const platform::Ref<VLDTabLeader>& leaderTabStop() const { return leader; }
    void setLeaderTabStop(platform::Ref<VLDTabLeader> value);

    // The platform's tab of this type and position.
    platform::TextTab nsTabStop() const;
    // Position and type from tab; the leader stays.
    void loadFromTextTab(const platform::TextTab& tab);
    // Same type, positions less than a point apart, and leaders that draw alike: a missing leader is one
    // that is off.
    bool isEqualToTabStop(const VLDTabStop& other) const;
    bool targetMatches(const VLDArchiveHash& other) const override;

    static std::optional<std::string> typeTabStopName(std::uint32_t code, bool localize);
    // Left for a name that matches none.
    static std::uint32_t typeTabStopFromString(std::string_view name, bool localize);
    static const std::vector<std::string>& typeTabStopNameStrings();

protected:
    // The leader only while it is on.
    platform::PlistDictionary sharedPropertyList() const override;
    void readPropertyList(const platform::PlistValue& list) override;

private:
    static std::span<const VLDStoredField<VLDTabStop>> storedFields();

    double position = kDefaultPosition;
    std::uint32_t type = kTabStopLeft;
    platform::Ref<VLDTabLeader> leader;
};
