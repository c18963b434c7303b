#pragma once

#include "foundation/StoredRepairs.h"
#include "foundation/VLDPersistence.h"

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <span>
#include <string_view>

template <typename Owner> struct VLDStoredField;

// The application-state entry of the trackpad settings.
inline constexpr std::string_view kTrackpadSettingsStateKey = "TrackpadSettings.Tobrenn";

// What two-finger pinch and rotate gestures on the drawing do: whether the drawing view listens at all,
// which uses are allowed (zoom the drawing, scale or turn the selection), how many gesture events are
// collected before a sequence counts as a pinch or a rotation, and how strongly each acts. A gesture
// keeps its own copy for its whole run. Main thread only.
class VLDTrackpadSettings : public platform::Object, public VLDPersistence {
public:
    // The event counts any gesture uses, whatever is set.
    static constexpr std::uint64_t kMinThresholdCount = 2;
    static constexpr std::uint64_t kMaxThresholdCount = 10;
    // The speeds the settings sheet accepts; stored speeds are kept within them too.
    static constexpr double kMinSpeed = 0.2;
    static constexpr double kMaxSpeed = 10.0;

    // Gestures off; once on, all three uses allowed; counts 2; speeds 2.
    VLDTrackpadSettings() = default;
    platform::Ref<VLDTrackpadSettings> copy() const;

    bool gesturesOnTrackpad() const { return gestures; }
    void setGesturesOnTrackpad(bool on) { gestures = on; }
    bool rotateOnTrackpad() const { return rotate; }
    void setRotateOnTrackpad(bool on) { rotate = on; }
    bool zoomOnTrackpad() const { return zoom; }
    void setZoomOnTrackpad(bool on) { zoom = on; }
    bool expandOnTrackpad() const { return expand; }
    void setExpandOnTrackpad(bool on) { expand = on; }
    std::uint64_t rotateThresholdTrackpad() const { return rotateThreshold; }
    // Counts and speeds are kept within the ranges above, as stored settings are read.
    void setRotateThresholdTrackpad(std::uint64_t count) { rotateThreshold = allowedThresholdCount(count); }
    std::uint64_t magnifyThresholdTrackpad() const { return magnifyThreshold; }
    void setMagnifyThresholdTrackpad(std::uint64_t count) { magnifyThreshold = allowedThresholdCount(count); }
    double rotateSpeedTrackpad() const { return rotateSpeed; }
    void setRotateSpeedTrackpad(double speed) { rotateSpeed = heldSpeed(speed, rotateSpeed); }
    double zoomSpeedTrackpad() const { return zoomSpeed; }
    void setZoomSpeedTrackpad(double speed) { zoomSpeed = heldSpeed(speed, zoomSpeed); }
    double expandSpeedTrackpad() const { return expandSpeed; }
    void setExpandSpeedTrackpad(double speed) { expandSpeed = heldSpeed(speed, expandSpeed); }

    // The nine settings; the flags under "…OnTrackPad", the numbers under "…Trackpad".
    platform::PlistValue propertyListRepresentation() const override;
    // Only the keys present change the settings. Counts are read as 32-bit signed numbers (a negative one
    // is a huge count) and, like speeds, kept within the ranges above.
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

    // The count kept within 2…10.
    static std::uint64_t allowedThresholdCount(std::uint64_t count);

private:
    static std::span<const VLDStoredField<VLDTrackpadSettings>> storedFields();
    static double heldSpeed(double speed, double current) {
        return vld_stored::heldNumber(speed, current, kMinSpeed, kMaxSpeed);
    }

    bool gestures = false;
    bool rotate = true;
    bool zoom = true;
    bool expand = true;
    std::uint64_t rotateThreshold = 2;
    std::uint64_t magnifyThreshold = 2;
    double rotateSpeed = 2.0;
    double zoomSpeed = 2.0;
    double expandSpeed = 2.0;
};
