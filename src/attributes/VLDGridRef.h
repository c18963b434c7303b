#pragma once

#include "attributes/VLDAttributeValue.h"
#include "attributes/VLDDefaultValueSlot.h"

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class AffineTransform;
class BezierPath;
} // namespace platform
template <typename Owner> struct VLDStoredField;
class VLDCodeNameTable;

// Position codes of an align-to-grid reference: the nine points of a rect (y grows downward, so "top" is
// the smaller y), the ends of a path, the mouse-down point, a point given as fractions of a rect, none.
// The hatch seed and the numeric pin of a lock name their points with the same codes.
inline constexpr std::int32_t kGridRefTopLeft = 77991;
inline constexpr std::int32_t kGridRefTopCenter = 77992;
inline constexpr std::int32_t kGridRefTopRight = 77993;
inline constexpr std::int32_t kGridRefLeftCenter = 77994;
inline constexpr std::int32_t kGridRefCenter = 77995;
inline constexpr std::int32_t kGridRefRightCenter = 77996;
inline constexpr std::int32_t kGridRefBottomLeft = 77997;
inline constexpr std::int32_t kGridRefBottomCenter = 77998;
inline constexpr std::int32_t kGridRefBottomRight = 77999;
inline constexpr std::int32_t kGridRefFirstPoint = 78000;
inline constexpr std::int32_t kGridRefLastPoint = 78001;
inline constexpr std::int32_t kGridRefMouseDown = 78002;
inline constexpr std::int32_t kGridRefUserDefined = 78003;
inline constexpr std::int32_t kGridRefNone = 78004;
// The positions' stored English names; a name that matches none reads as top left.
extern const VLDCodeNameTable kGridRefPositionTable;

// The user-defaults key of the reference for new graphics.
inline constexpr std::string_view kGridRefDefaultsKey = "GridRef.Tobrenn";

// The immutable align-to-grid reference every graphic holds: the point of the graphic that is put on the
// grid. It lives beside the other shared attribute values because graphics and hatches hold it; the
// snapping that uses it belongs to the grids. VLDMutableGridRef is the twin that changes.
class VLDGridRef : public VLDAttributeValue {
public:
    static constexpr std::string_view kClassName = "VLDGridRef";

    // The factory reference: no position (78004), point (0, 0).
    VLDGridRef() = default;
    static const platform::Ref<const VLDGridRef>& sharedDefaultDefault();
    // Starts from the factory values; the dictionary is kept as the cache.
    static platform::Ref<const VLDGridRef> withImmutablePropertyList(const platform::PlistValue& list);
    static platform::Ref<const VLDGridRef> withGridRef(const VLDGridRef& gridRef);

    std::int32_t gridRefPosition() const { return fields.position; }
    // For the user-defined position: fractions of a rect's width and height from its minimum edges.
    platform::Point gridRefPoint() const { return fields.point; }

    // The reference's point of rect: the nine points and the user-defined fractions; the rect's origin
    // for every other position (the path and mouse positions need their path or mouse point).
    platform::Point gridRefPointWithRect(const platform::Rect& rect) const;
    // The point the reference names, any of rect, path and mouse point may be missing: without a rect the
    // path's bounds (for more than 3 elements) or a zero-size rect at the mouse point stand in; the path
    // positions take the path's first or last point, the mouse position the mouse point, each with a
    // point of the rect when there is none.
    platform::Point gridRefPointWithRect(const platform::Rect* rect, const platform::BezierPath* path,
                                         const platform::Point* mousePoint) const;

    // By the row of the position: 1 top, 2 middle, 4 bottom, 8 path, mouse and user-defined, 1 none.
    unsigned hashIndex() const override;
    // Same position; user-defined fractions within 1e-6.
    bool targetMatches(const VLDArchiveHash& other) const override;
    std::string_view className() const override { return kClassName; }
    platform::PlistValue propertyListRepresentation() const override;

    // The English name of a position code (localised when asked); nothing for another code.
    static std::optional<std::string> nameFromGridRefPosition(std::int32_t code, bool localize);
    // The code of a name; a name that matches none reads as top left.
    static std::int32_t gridRefPositionFromName(std::string_view name, bool localize);
    // Localised names for pop-up menus, in code order, made once: every position but none (13), the
    // rect and path positions (11), the nine rect positions.
    static const std::vector<std::string>& gridRefPositions();
    static const std::vector<std::string>& gridRefPositionsAttributeView();
    static const std::vector<std::string>& gridRefPositionsGeometric();

protected:
    // The twin copies the fields of any member of the family.
    friend class VLDMutableGridRef;

    struct Fields {
        platform::Point point;
        std::int32_t position = kGridRefNone;
    };
    static std::span<const VLDStoredField<Fields>> storedFields();
    void readPropertyList(const platform::PlistValue& list);

    Fields fields;
};

class VLDMutableGridRef : public VLDGridRef {
public:
    static constexpr std::string_view kClassName = "VLDMutableGridRef";

    VLDMutableGridRef() = default;
    static platform::Ref<VLDMutableGridRef> withGridRef(const VLDGridRef& gridRef);

    std::string_view className() const override { return kClassName; }
    bool isMutableTwin() const override { return true; }

    void setGridRefPoint(platform::Point point) { fields.point = point; }
    void setGridRefPosition(std::int32_t code) { fields.position = code; }
    // Point (0, 0) and top left, then the keys present: a reference read back never keeps a value the
    // dictionary does not name.
    void loadPropertyListRepresentation(const platform::PlistValue& list);
    // Carries the reference through transform applied to a graphic whose rect was rect: a rect position
    // becomes the one that lands where it went (a horizontal flip turns top left into top right), a
    // user-defined point follows the graphic. On an axis that the transform flattens to nothing the
    // reference keeps where it was.
    void transformGridRef(const platform::AffineTransform& transform, const platform::Rect& rect);
};

// The point of rect that a code names for the nine rect positions; the rect's origin for any other code.
platform::Point rectPointForGridRefPosition(std::int32_t code, const platform::Rect& rect);
// The diagonally opposite position of the eight outer ones; the centre gives top left, the path, mouse,
// user-defined and none positions bottom right, and a code that is no position 0.
std::int32_t oppositeGridRefPosition(std::int32_t code);
// The first corner, in the order top left, top right, bottom right, bottom left, lying closer to point
// than a tenth of the rect's mean side; user defined when none does.
std::int32_t gridRefCornerNearPoint(platform::Point point, const platform::Rect& rect);

// The reference for new graphics: "GridRef.Tobrenn" of the user defaults, read once, else the factory
// reference; the same object until the align-to-grid panel replaces it through the slot.
platform::Ref<const VLDGridRef> defaultGridRef();
VLDDefaultValueSlot<VLDGridRef>& defaultGridRefSlot();
