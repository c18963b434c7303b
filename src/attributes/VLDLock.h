#pragma once

#include "attributes/VLDAttributeValue.h"
#include "attributes/VLDGridRef.h"

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

template <typename Owner> struct VLDStoredField;

namespace platform {
class BezierPath;
class Color;
class GraphicsContext;
} // namespace platform

// The modifier flag that inverts the centre lock while it is held (Option, mapped to Alt).
inline constexpr std::uint64_t kCenterLockInvertModifier = 0x80000;

// What the numeric pin controls of the details drawer show: the pin and its opposite point, their
// localised names and where they lie on the graphic's report bounds.
struct NumericPinDisplay {
    std::int32_t pin = kGridRefTopLeft;
    std::int32_t opposite = kGridRefBottomRight;
    std::string pinName;
    std::string oppositeName;
    platform::Point pinPoint;
    platform::Point oppositePoint;
};

// The controls for a stored pin: a pin that is not one of the eight outer points shows as top left
// with bottom right opposite; else the opposite is the diagonally opposite point.
NumericPinDisplay loadNumericPinControls(std::int32_t pin, const platform::Rect& reportBounds);

// The immutable lock of a graphic: which changes it refuses (moving, deleting, changing its angle or
// length, moving its centre, sending it forward or back, grouping, restyling) and the numeric pin, the
// grid-reference position the details drawer reports. VLDMutableLock is the twin that changes.
class VLDLock : public VLDAttributeValue {
public:
    static constexpr std::string_view kClassName = "VLDLock";

    // The factory lock: nothing locked, pin at the top left.
    VLDLock() = default;
    static const platform::Ref<const VLDLock>& sharedDefaultDefault();
    // Every flag off and the pin top left, then the keys present; the dictionary is kept as the cache.
    static platform::Ref<const VLDLock> withImmutablePropertyList(const platform::PlistValue& list);
    static platform::Ref<const VLDLock> withLock(const VLDLock& lock);

    bool moveLock() const { return fields.flags[kMove]; }
    bool deleteLock() const { return fields.flags[kDelete]; }
    bool angleLock() const { return fields.flags[kAngle]; }
    bool lengthLock() const { return fields.flags[kLength]; }
    bool centerLock() const { return fields.flags[kCenter]; }
    bool sendLock() const { return fields.flags[kSend]; }
    bool groupLock() const { return fields.flags[kGroup]; }
    bool styleLock() const { return fields.flags[kStyle]; }
    std::int32_t numericPin() const { return fields.numericPin; }
    // The centre lock, inverted while the Option flag is among modifierFlags.
    bool centerLockWithModifier(std::uint64_t modifierFlags) const;

    // Handles show the lock, in the theme's handle shape and outline (VLDHandleTheme.h). One handle in
    // rect: a delete lock or a locked layer gives the other shape; a move lock or a locked layer draws
    // it hollow, as a ring or a frame in color.
    void drawHandleRect(platform::GraphicsContext& context, const platform::Rect& rect,
                        const platform::Color& color, bool layerLock = false) const;
    // Fills path in color, then outlines it when the theme outlines handles; nothing for an empty path.
    void drawHandlePath(platform::GraphicsContext& context, platform::BezierPath& path,
                        const platform::Color& color) const;

    // The numeric pin controls: a centre-locked graphic is measured from its centre to its top left,
    // whatever pin is stored.
    NumericPinDisplay loadNumericPin(const platform::Rect& reportBounds) const;

    // 1 when moving is locked, + 2 unless the length is, + 4 unless the centre is, + 8 unless the angle is.
    unsigned hashIndex() const override;
    bool targetMatches(const VLDArchiveHash& other) const override;
    std::string_view className() const override { return kClassName; }
    // Only the flags that are on, and the pin when it is not top left.
    platform::PlistValue propertyListRepresentation() const override;

protected:
    // The twin copies the fields of any member of the family.
    friend class VLDMutableLock;

    // The flags in the order they are written.
    enum Flag : std::size_t { kMove, kDelete, kAngle, kLength, kCenter, kSend, kGroup, kStyle, kFlagCount };
    struct Fields {
        std::array<bool, kFlagCount> flags{};
        std::int32_t numericPin = kGridRefTopLeft;
        friend bool operator==(const Fields&, const Fields&) = default;
    };
    static std::span<const VLDStoredField<Fields>> storedFields();
    void readPropertyList(const platform::PlistValue& list);

    Fields fields;
};

class VLDMutableLock : public VLDLock {
public:
    static constexpr std::string_view kClassName = "VLDMutableLock";

    VLDMutableLock() = default;
    static platform::Ref<VLDMutableLock> withLock(const VLDLock& lock);

    std::string_view className() const override { return kClassName; }
    bool isMutableTwin() const override { return true; }

    void setMoveLock(bool on) { fields.flags[kMove] = on; }
    void setDeleteLock(bool on) { fields.flags[kDelete] = on; }
    void setAngleLock(bool on) { fields.flags[kAngle] = on; }
    void setLengthLock(bool on) { fields.flags[kLength] = on; }
    void setCenterLock(bool on) { fields.flags[kCenter] = on; }
    void setSendLock(bool on) { fields.flags[kSend] = on; }
    void setGroupLock(bool on) { fields.flags[kGroup] = on; }
    void setStyleLock(bool on) { fields.flags[kStyle] = on; }
    void setNumericPin(std::int32_t code) { fields.numericPin = code; }
    // Every flag off and the pin top left first, so a lock read back keeps no flag the list does not name.
    void loadPropertyListRepresentation(const platform::PlistValue& list);
};

// Copies the eight flags and the pin of lock into target.
void copyLockSettings(VLDMutableLock& target, const VLDLock& lock);
