#pragma once

#include "attributes/VLDAttributeValue.h"
#include "foundation/StoredRepairs.h"

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

template <typename Owner> struct VLDStoredField;

// Corners are rounded, or cut straight.
inline constexpr int kFilletTypeFillet = 0;
inline constexpr int kFilletTypeChamfer = 1;

// Two fillets match when their radii differ by less than this many points.
inline constexpr double kFilletRadiusMatchTolerance = 0.1;

// One use of the fillet and chamfer command, kept in the history of recent ones: rounded or cut corners,
// the radius or cut length, and whether construction circles are added. Immutable and shared;
// VLDMutableFillet is the twin that changes. It is not kept through the archive store.
class VLDFillet : public platform::Object {
public:
    // A fillet of 18 points without circles.
    VLDFillet() = default;
    // The keys present read onto the factory values; the dictionary is kept as the cache.
    static platform::Ref<const VLDFillet> withImmutablePropertyList(const platform::PlistValue& list);
    // Type, radius (through its single-precision getter) and circles flag of fillet; no cache.
    static platform::Ref<const VLDFillet> withFillet(const VLDFillet& fillet);

    int filletType() const { return fields.filletType; }
    // The radius in single precision, as the command's fields hold it.
    float radiusFillet() const { return static_cast<float>(fields.radiusFillet); }
    bool addCircles() const { return fields.addCircles; }

    // Same type and circles flag, radii within the tolerance; other must be a fillet.
    bool targetsMatch(const VLDFillet& other) const;
    // The cached list, built on first request; the twin builds a new one every time.
    virtual platform::PlistValue propertyListRepresentation() const;

protected:
    struct Fields {
        int filletType = kFilletTypeFillet;
        double radiusFillet = 18.0;
        bool addCircles = false;
    };

    static std::span<const VLDStoredField<Fields>> storedFields();
    platform::PlistValue buildPropertyList() const;

    Fields fields;

private:
    VLDPropertyListCache cache;
};

class VLDMutableFillet : public VLDFillet {
public:
    VLDMutableFillet() = default;
    // Type, radius (single precision) and circles flag of fillet.
    static platform::Ref<VLDMutableFillet> withFillet(const VLDFillet& fillet);

    void setFilletType(int type) { fields.filletType = type; }
    // A radius is never negative; no number changes nothing.
    void setRadiusFillet(double radius) {
        fields.radiusFillet = vld_stored::heldLength(radius, fields.radiusFillet);
    }
    void setAddCircles(bool add) { fields.addCircles = add; }

    platform::PlistValue propertyListRepresentation() const override { return buildPropertyList(); }
};

// "Fillet" or "Chamfer", localised when asked; nothing for another code.
std::optional<std::string> filletTypeName(int code, bool localize);
// The type named (localised first when asked); a fillet for any other name.
int filletTypeFromName(std::string_view name, bool localize);
