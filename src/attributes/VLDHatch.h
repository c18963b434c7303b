#pragma once

#include "attributes/VLDAttributeValue.h"
#include "attributes/VLDDefaultValueSlot.h"
#include "attributes/VLDHatchPath.h"
#include "foundation/StoredRepairs.h"

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

template <typename Owner> struct VLDStoredField;

// Seed references: the rect whose grid-reference point anchors a hatch.
inline constexpr std::int32_t kHatchSeedDrawing = 87623;
inline constexpr std::int32_t kHatchSeedBounds = 87624;
inline constexpr std::int32_t kHatchSeedPage = 87625;

// The user-defaults key of the hatch for new graphics.
inline constexpr std::string_view kHatchDefaultsKey = "Hatch.Tobrenn";

// The immutable hatch fill of a graphic: families of parallel lines (VLDHatchPath) anchored at a seed
// point, turned together by the hatch angle and sized by the hatch scale, drawn once more turned by a
// quarter turn when doubled. Shared by every graphic that uses the same hatch; VLDMutableHatch is the twin
// that the hatch panel and the DXF reader change.
class VLDHatch : public VLDAttributeValue {
public:
    using Families = std::vector<platform::Ref<const VLDHatchPath>>;

    static constexpr std::string_view kClassName = "VLDHatch";

    // Families read from a file beyond this many are dropped: real hatch patterns use a handful, and
    // every family costs a walk across the whole graphic when drawn.
    static constexpr std::size_t kMaxFamilies = 256;

    // The factory hatch: off, seeded at the top left of the graphic's bounds, 45 degrees, scale 1, not
    // doubled, snap angle "15", the one factory family.
    VLDHatch();
    static const platform::Ref<const VLDHatch>& sharedDefaultDefault();
    // Factory values, then the families and the other keys; without families nothing else is read. The
    // dictionary is kept as the cache.
    static platform::Ref<const VLDHatch> withImmutablePropertyList(const platform::PlistValue& list);
    // A new immutable hatch sharing hatch's families (and its cache when it has one).
    static platform::Ref<const VLDHatch> withHatch(const VLDHatch& hatch);

    const std::optional<std::string>& nameHatch() const { return fields.name; }
    bool onHatch() const { return fields.on; }
    bool doubleHatch() const { return fields.doubled; }
    std::int32_t seedHatch() const { return fields.seed; }
    std::int32_t gridRefPositionHatch() const { return fields.gridRefPosition; }
    double scaleHatch() const { return fields.scale; }
    // Radians, as set (not wrapped).
    double angleHatch() const { return fields.angle; }
    std::int32_t snapAngleHatch() const { return fields.snapAngle; }
    // In drawing order; empty for a hatch without families.
    const Families& pathsHatch() const { return fields.families; }

    // Panel forms.
    platform::PlistValue onHatchNumber() const;
    platform::PlistValue doubleHatchNumber() const;
    platform::PlistValue scaleHatchNumber() const;
    platform::PlistValue angleHatchNumber() const;
    std::string seedHatchName() const;
    std::string gridRefPositionHatchName() const;

    // Each family's answer to getter, in family order.
    using FamilyGetter = std::function<platform::PlistValue(const VLDHatchPath&)>;
    std::vector<platform::PlistValue> valuesHatch(const FamilyGetter& getter) const;
    std::vector<platform::PlistValue> capStylesHatch() const;
    std::vector<platform::PlistValue> widthsHatch() const;
    std::vector<platform::PlistValue> lineColorsHatch() const;

    // The families as they are drawn: copies with vectors and dashes times the scale, or the families
    // themselves when the scale is 1 within 0.01 or not above 0.002.
    Families scaleHatchToDraw() const;

    // Whether the lines of the families lie far enough apart to be drawn. Every family is tested in
    // order and the last one's answer is given; drawing refuses the others one by one.
    bool verifyWalkHatch() const;
    // Whether the hatch turned by a quarter turn passes the walk check; worked out once.
    bool allowDouble() const;

    // The display title shared by the families' colours, "Various" when they differ; nothing without
    // families.
    std::optional<std::string> vldColorSpaceName() const;
    // The hatch with every family whose colours are in another space converted; the hatch itself when no
    // family needed it.
    platform::Ref<const VLDHatch> mapToColorSpace(std::string_view colorSpaceName) const;

    // The loose equality the hatch panel uses to find which named hatch is shown.
    bool matchesHatch(const VLDHatch& other) const;

    // 1 for two or more families, + 2 for three or more; from the first family 4 when its offset runs
    // more across than down, 8 when it is dashed.
    unsigned hashIndex() const override;
    // Name and snap angle are not compared: hatches differing only in them are stored once.
    bool targetMatches(const VLDArchiveHash& other) const override;
    std::string_view className() const override { return kClassName; }
    platform::PlistValue propertyListRepresentation() const override;

    // "Drawing", "Bounds" or "Page" (localised when asked); nothing for another code.
    static std::optional<std::string> seedHatchName(std::int32_t code, bool localize);
    // Compared with the names of Bounds, Drawing and Page in that order; no match reads as Bounds.
    static std::int32_t seedHatchFromString(std::string_view name, bool localize);
    // The localised names, Bounds, Drawing, Page.
    static const std::vector<std::string>& seedHatchNameStrings();

    // The list a graphic writes for a hatch that is off.
    static void fillNullHatchPropertyList(platform::PlistDictionary* list);

protected:
    // The twin copies the fields of any member of the family.
    friend class VLDMutableHatch;

    struct Fields {
        std::optional<std::string> name;
        bool on = false;
        bool doubled = false;
        std::int32_t seed = kHatchSeedBounds;
        std::int32_t gridRefPosition;
        double scale = 1;
        double angle;
        std::int32_t snapAngle;
        Families families;
        Fields();
    };
    static std::span<const VLDStoredField<Fields>> storedFields();
    // The keys other than the families onto the current fields.
    void readSettings(const platform::PlistValue& list);
    // The families of a stored list, at most kMaxFamilies; nothing when the key is missing.
    static std::optional<Families> readFamilies(const platform::PlistValue& list);

    Fields fields;
    // The hatch panel asks on every sync; the answer depends only on the values set at creation.
    mutable std::optional<bool> allowDoubleAnswer;
};

class VLDMutableHatch : public VLDHatch {
public:
    static constexpr std::string_view kClassName = "VLDMutableHatch";

    VLDMutableHatch() = default;
    // Factory values, then every value of hatch; never its cache.
    static platform::Ref<VLDMutableHatch> withHatch(const VLDHatch& hatch);
    // As the immutable reader, except that a list without families keeps the factory family.
    static platform::Ref<VLDMutableHatch> withImmutablePropertyList(const platform::PlistValue& list);

    std::string_view className() const override { return kClassName; }
    bool isMutableTwin() const override { return true; }

    void setNameHatch(std::optional<std::string> name) { fields.name = std::move(name); }
    void setOnHatch(bool on) { fields.on = on; }
    void setDoubleHatch(bool doubled) { fields.doubled = doubled; }
    void setSeedHatch(std::int32_t code) { fields.seed = code; }
    void setGridRefPositionHatch(std::int32_t code) { fields.gridRefPosition = code; }
    void setSnapAngleHatch(std::int32_t code) { fields.snapAngle = code; }
    // A scale is never negative; no number changes nothing.
    void setScaleHatch(double scale) { fields.scale = vld_stored::heldLength(scale, fields.scale); }
    // Radians, stored without wrapping.
    void setAngleHatch(double radians) { fields.angle = vld_stored::heldReal(radians, fields.angle); }
    void setPathsHatch(Families families) { fields.families = std::move(families); }

    // Panel forms.
    void setOnHatchNumber(const platform::PlistValue& number);
    void setDoubleHatchNumber(const platform::PlistValue& number);
    void setScaleHatchNumber(const platform::PlistValue& number);
    void setAngleHatchNumber(const platform::PlistValue& number);
    void setSeedHatchWithName(std::string_view localizedName);
    void setGridRefPositionHatchWithName(std::string_view localizedName);

    // One value per family, the last value repeating for the families beyond the list; a null value
    // leaves its family as it is. Nothing happens for an empty list or a hatch without families.
    using FamilySetter = std::function<void(VLDMutableHatchPath&, const platform::PlistValue&)>;
    void setValuesHatch(const std::vector<platform::PlistValue>& values, const FamilySetter& setter);
    void setCapStylesHatch(const std::vector<platform::PlistValue>& names);
    void setWidthsHatch(const std::vector<platform::PlistValue>& widths);
    void setLineColorsHatch(const std::vector<platform::PlistValue>& colors);

    // The walk check that, with allowCorrect, widens or narrows the failing family's offset and then
    // turns the hatch by 15 degrees, until every family passes or 3 corrections per family and 3 turns
    // are spent (NO). The count of corrections made persists between calls until reset.
    bool verifyWalkHatchAllowCorrect(bool allowCorrect, bool reset = true);

    // Turns the hatch by radians (the doubled pass), wrapped into [0, 2π).
    void rollForDouble(double radians);
    // Every family's vectors and dashes times factor; the hatch scale stays.
    void applyScale(double factor);
    // Moves the hatch angle into the families' angles, for writers whose patterns have no overall angle.
    void normalizeAngleForExport();

    // Fix-ups of the DXF reader on the families it is building, before they become immutable: vectors
    // and dashes divided by the hatch scale, vectors turned back by the hatch angle, so that drawing gives
    // back the pattern definition.
    void dxfImportHatchScale(const std::vector<platform::Ref<VLDMutableHatchPath>>& families) const;
    void dxfImportTransformVectors(const std::vector<platform::Ref<VLDMutableHatchPath>>& families) const;
    // DXF's y axis grows upward: top and bottom corner positions change places.
    void dxfYFlipFixRefPoint();
    // The corner of rect nearest the DXF base point, bottom left when none is near.
    void setSeedRefWithRefPoint(platform::Point point, const platform::Rect& rect);

private:
    std::uint64_t correctionCounter = 0;
};

// The hatch for new graphics: "Hatch.Tobrenn" of the user defaults, read once, else the factory hatch;
// the same object until the hatch panel replaces it through the slot.
platform::Ref<const VLDHatch> defaultHatch();
VLDDefaultValueSlot<VLDHatch>& defaultHatchSlot();
