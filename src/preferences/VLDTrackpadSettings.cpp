/*
 * Saves and loads the trackpad gesture settings through one table of stored fields, so writing and
 * reading share the same keys and members. Flags and speeds use ready-made field kinds; the two
 * thresholds use custom fields that read through readCount and so get the same limits as the
 * setters. copy() does not use the table but names the members itself, so a new setting has to be
 * added in both places.
 */
#include "preferences/VLDTrackpadSettings.h"

#include "foundation/VLDStoredFields.h"

#include <algorithm>
#include <cmath>
#include <limits>

using platform::PlistValue;
using platform::Ref;

namespace {

constexpr std::string_view kGesturesKey = "GesturesOnTrackPad";
constexpr std::string_view kRotateKey = "RotateOnTrackPad";
constexpr std::string_view kZoomKey = "ZoomOnTrackPad";
constexpr std::string_view kExpandKey = "ExpandOnTrackPad";
constexpr std::string_view kRotateThresholdKey = "RotateThresholdTrackpad";
constexpr std::string_view kMagnifyThresholdKey = "MagnifyThresholdTrackpad";
constexpr std::string_view kRotateSpeedKey = "RotateSpeedTrackpad";
constexpr std::string_view kZoomSpeedKey = "ZoomSpeedTrackpad";
constexpr std::string_view kExpandSpeedKey = "ExpandSpeedTrackpad";

// Counts are written as signed numbers, as they were typed.
PlistValue countValue(std::uint64_t count) {
    return PlistValue::string(std::to_string(static_cast<std::int64_t>(count)));
}

// Leaves *count as it was when the entry is neither a string nor a number. Otherwise "1" becomes
// 2, and "-1" widens to 18446744073709551615, which is then held to 10.
void readCount(const PlistValue& list, std::string_view key, std::uint64_t* count) {
    const PlistValue stored = list[key];
    if (!stored.isString() && !stored.isNumber())
        return;
    // A 32-bit reading widened with its sign: a negative count is a very large one.
    const auto narrow = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(stored.integerValue(), std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
    *count = VLDTrackpadSettings::allowedThresholdCount(
        static_cast<std::uint64_t>(static_cast<std::int64_t>(narrow)));
}

} // namespace

Ref<VLDTrackpadSettings> VLDTrackpadSettings::copy() const {
    Ref<VLDTrackpadSettings> settings = platform::make<VLDTrackpadSettings>();
    settings->gestures = gestures;
    settings->rotate = rotate;
    settings->zoom = zoom;
    settings->expand = expand;
    settings->rotateThreshold = rotateThreshold;
    settings->magnifyThreshold = magnifyThreshold;
    settings->rotateSpeed = rotateSpeed;
    settings->zoomSpeed = zoomSpeed;
    settings->expandSpeed = expandSpeed;
    return settings;
}

namespace {

using TrackpadField = VLDStoredField<VLDTrackpadSettings>;

// The member is a template argument, so the two lambdas reach it without capturing anything.
template <auto Member> constexpr TrackpadField countField(std::string_view key) {
    return TrackpadField::custom(
        key,
        [](const VLDTrackpadSettings& settings, platform::PlistDictionary& list, std::string_view name) {
            list.set(std::string(name), countValue(settings.*Member));
        },
        [](VLDTrackpadSettings& settings, const PlistValue& list, std::string_view name) {
            readCount(list, name, &(settings.*Member));
        });
}

} // namespace

std::span<const VLDStoredField<VLDTrackpadSettings>> VLDTrackpadSettings::storedFields() {
    using V = VLDTrackpadSettings;
    // Stored speeds outside the range are moved to its nearer end, not ignored: 50 loads as 10 and
    // 0.05 as 0.2.
    static constexpr auto speed = [](std::string_view key, double V::*member) {
        return TrackpadField::real(key, member).inRange(kMinSpeed, kMaxSpeed, VLDOutOfRange::clamped);
    };
    // Static, because the returned span points into this array and has to stay valid after the
    // call.
    static constexpr TrackpadField fields[] = {
        TrackpadField::flag(kGesturesKey, &V::gestures),
        TrackpadField::flag(kRotateKey, &V::rotate),
        TrackpadField::flag(kZoomKey, &V::zoom),
        TrackpadField::flag(kExpandKey, &V::expand),
        countField<&V::rotateThreshold>(kRotateThresholdKey),
        countField<&V::magnifyThreshold>(kMagnifyThresholdKey),
        speed(kRotateSpeedKey, &V::rotateSpeed),
        speed(kZoomSpeedKey, &V::zoomSpeed),
        speed(kExpandSpeedKey, &V::expandSpeed),
    };
    return fields;
}

PlistValue VLDTrackpadSettings::propertyListRepresentation() const {
    platform::PlistDictionary list;
    writeStoredFields(storedFields(), *this, list);
    return PlistValue::dictionary(std::move(list));
}

void VLDTrackpadSettings::loadPropertyListRepresentation(const PlistValue& list) {
    readStoredFields(storedFields(), list, *this);
}

std::uint64_t VLDTrackpadSettings::allowedThresholdCount(std::uint64_t count) {
    return std::clamp(count, kMinThresholdCount, kMaxThresholdCount);
}
