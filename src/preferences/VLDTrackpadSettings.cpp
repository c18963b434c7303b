#include "preferences/VLDTrackpadSettings.h"

#include "attributes/VLDAttributePlists.h"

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

void readSpeed(const PlistValue& list, std::string_view key, double* speed) {
    readRealInRange(list, key, VLDTrackpadSettings::kMinSpeed, VLDTrackpadSettings::kMaxSpeed, speed);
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

PlistValue VLDTrackpadSettings::propertyListRepresentation() const {
    return PlistValue::dictionary({
        {std::string(kGesturesKey), yesNoPropertyValue(gestures)},
        {std::string(kRotateKey), yesNoPropertyValue(rotate)},
        {std::string(kZoomKey), yesNoPropertyValue(zoom)},
        {std::string(kExpandKey), yesNoPropertyValue(expand)},
        {std::string(kRotateThresholdKey), countValue(rotateThreshold)},
        {std::string(kMagnifyThresholdKey), countValue(magnifyThreshold)},
        {std::string(kRotateSpeedKey), realPropertyValue(rotateSpeed)},
        {std::string(kZoomSpeedKey), realPropertyValue(zoomSpeed)},
        {std::string(kExpandSpeedKey), realPropertyValue(expandSpeed)},
    });
}

void VLDTrackpadSettings::loadPropertyListRepresentation(const PlistValue& list) {
    readYesNo(list, kGesturesKey, &gestures);
    readYesNo(list, kRotateKey, &rotate);
    readYesNo(list, kZoomKey, &zoom);
    readYesNo(list, kExpandKey, &expand);
    readCount(list, kRotateThresholdKey, &rotateThreshold);
    readCount(list, kMagnifyThresholdKey, &magnifyThreshold);
    readSpeed(list, kRotateSpeedKey, &rotateSpeed);
    readSpeed(list, kZoomSpeedKey, &zoomSpeed);
    readSpeed(list, kExpandSpeedKey, &expandSpeed);
}

std::uint64_t VLDTrackpadSettings::allowedThresholdCount(std::uint64_t count) {
    return std::clamp(count, kMinThresholdCount, kMaxThresholdCount);
}
