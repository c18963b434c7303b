#pragma once

#include "attributes/VLDDefaultValueSlot.h"
#include "effects/VLDBlendPath.h"

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

template <typename Owner> struct VLDStoredField;
namespace platform {
class GraphicsContext;
}

inline constexpr std::string_view kBlendDefaultsKey = "Blend.Tobrenn";

// Scope: every interval by its own record, or all by the master record.
inline constexpr std::int32_t kBlendScopeIndividual = 5055;
inline constexpr std::int32_t kBlendScopeAll = 5056;
// Member order. kBlendOrderNone marks a blend that has kept no sorted order yet; it reads as "Painting".
inline constexpr std::int32_t kBlendOrderNone = 7076;
inline constexpr std::int32_t kBlendOrderPainting = 7077;
inline constexpr std::int32_t kBlendOrderLeftEdges = 7078;
inline constexpr std::int32_t kBlendOrderCentersAcross = 7079;
inline constexpr std::int32_t kBlendOrderRightEdges = 7080;
inline constexpr std::int32_t kBlendOrderTops = 7081;
inline constexpr std::int32_t kBlendOrderCentersDown = 7082;
inline constexpr std::int32_t kBlendOrderBottoms = 7083;
inline constexpr std::int32_t kBlendOrderMinimumRadial = 7084;
inline constexpr std::int32_t kBlendOrderAverageRadial = 7085;
inline constexpr std::int32_t kBlendOrderMaximumRadial = 7086;
// How two members' segments pair: as they are when the counts agree, or broken at the same length
// fractions.
inline constexpr std::int32_t kBlendMatchVertex = 3030;
inline constexpr std::int32_t kBlendMatchAlong = 3031;
// How the number of steps is found.
inline constexpr std::int32_t kBlendSpacingAuto = 4040;
inline constexpr std::int32_t kBlendSpacingManual = 4041;
inline constexpr std::int32_t kBlendSpacingSpace = 4042;
// Step counts typed into the blend panel, and counts read from a stored record, are held to this many:
// a stored count is used as it stands, and a hostile one would start thousands of millions of steps.
inline constexpr std::int64_t kBlendMaxSteps = 2000;

// The settings of one member of a blend and of the interval from it to the next member: the start vertex
// of the member's segment list, and the steps, spacing, match and percent of the interval, with the steps
// last generated for it. The cache is neither copied nor stored. Main thread only.
class VLDBlendSpecRec : public platform::Object {
public:
    using Cache = std::vector<platform::Ref<VLDBlendPath>>;

    VLDBlendSpecRec();
    ~VLDBlendSpecRec() override;
    // The settings; no cache.
    platform::Ref<VLDBlendSpecRec> copy() const;

    std::int64_t blendStart() const { return start; }
    void setBlendStart(std::int64_t value) { start = value; }
    std::int64_t blendSteps() const { return steps; }
    void setBlendSteps(std::int64_t value) { steps = value; }
    double blendFillFraction() const { return fillFraction; }
    void setBlendFillFraction(double value) { fillFraction = value; }
    std::int32_t blendMatch() const { return match; }
    void setBlendMatch(std::int32_t value) { match = value; }
    std::int32_t blendSpacing() const { return spacing; }
    void setBlendSpacing(std::int32_t value) { spacing = value; }
    // Absent until the interval is generated, and again after any change to the blend.
    const std::optional<Cache>& blendPathCache() const { return cache; }
    std::optional<Cache>& mutableBlendPathCache() { return cache; }
    void setBlendPathCache(std::optional<Cache> value) { cache = std::move(value); }

    void moveBlendPathCacheWithVector(platform::Point vector);
    // The cached steps in order, each filled and then stroked where it meets rect.
    void drawCacheWithRect(platform::GraphicsContext& context, const platform::Rect& rect) const;

    static std::span<const VLDStoredField<VLDBlendSpecRec>> storedFields();
    platform::PlistValue propertyListRepresentation() const;
    // Keys missing leave their settings.
    void loadPropertyListRepresentation(const platform::PlistValue& list);

    static std::optional<std::string> nameFromBlendMatch(std::int64_t code, bool localize);
    static std::int32_t blendMatchFromName(std::string_view name, bool localize);
    static std::vector<std::string> blendMatchNameStrings();
    static std::optional<std::string> nameFromBlendSpacing(std::int64_t code, bool localize);
    static std::int32_t blendSpacingFromName(std::string_view name, bool localize);
    static std::vector<std::string> blendSpacingNameStrings();

private:
    std::int64_t start = 0;
    std::int64_t steps = 10;
    double fillFraction = 1.1;
    std::int32_t match = kBlendMatchAlong;
    std::int32_t spacing = kBlendSpacingManual;
    std::optional<Cache> cache;
};

// The settings of a blend: scope, member order, the master record (template of new records, and the
// settings of every interval in scope "All") and one record per member in blend order. Main thread only.
class VLDBlendSpec : public platform::Object {
public:
    struct FactoryTag {};
    // Empty: no master, no records, "Individual", "Painting". Use init or initDefaultDefault.
    explicit VLDBlendSpec(FactoryTag);
    ~VLDBlendSpec() override;
    // The factory default: "Centers Across", "All", no records, a master of 8 steps "Along", "Manual".
    static platform::Ref<VLDBlendSpec> initDefaultDefault();
    // A copy of the default for new blends.
    static platform::Ref<VLDBlendSpec> init();
    // The factory default overlaid with stored (the reader of the default for new blends).
    static platform::Ref<const VLDBlendSpec> defaultFromStoredDictionary(const platform::PlistValue& stored);
    // Records and master copied, caches left behind.
    platform::Ref<VLDBlendSpec> copy() const;

    const std::vector<platform::Ref<VLDBlendSpecRec>>& blendSpecRecs() const { return recs; }
    std::vector<platform::Ref<VLDBlendSpecRec>>& mutableBlendSpecRecs() { return recs; }
    void setBlendSpecRecs(std::vector<platform::Ref<VLDBlendSpecRec>> value) { recs = std::move(value); }
    const platform::Ref<VLDBlendSpecRec>& masterBlendSpecRec() const { return master; }
    void setMasterBlendSpecRec(platform::Ref<VLDBlendSpecRec> value) { master = std::move(value); }
    std::int32_t blendScope() const { return scope; }
    void setBlendScope(std::int32_t value) { scope = value; }
    std::int32_t blendOrder() const { return order; }
    void setBlendOrder(std::int32_t value) { order = value; }

    // The records' dictionaries in order; nothing for no records.
    std::optional<std::vector<platform::PlistValue>> blendSpecRecsDicts() const;
    // Replaces the records with one read from each dictionary; nothing leaves them.
    void setBlendSpecRecsFromArray(const platform::PlistValue* array);

    static std::span<const VLDStoredField<VLDBlendSpec>> storedFields();
    platform::PlistValue propertyListRepresentation() const;
    // Keys missing leave that part as it is; the master's dictionary loads into the existing master.
    void loadPropertyListRepresentation(const platform::PlistValue& list);

    static std::optional<std::string> nameFromBlendScope(std::int64_t code, bool localize);
    static std::int32_t blendScopeFromName(std::string_view name, bool localize);
    static std::vector<std::string> blendScopeNameStrings();
    static std::optional<std::string> nameFromBlendOrder(std::int64_t code, bool localize);
    static std::int32_t blendOrderFromName(std::string_view name, bool localize);
    static std::vector<std::string> blendOrderNameStrings();

private:
    platform::Ref<VLDBlendSpecRec> master;
    std::vector<platform::Ref<VLDBlendSpecRec>> recs;
    std::int32_t scope = kBlendScopeIndividual;
    std::int32_t order = kBlendOrderPainting;
};

// Records (copied), master (copied, or none) and codes of source into destination.
void copyBlendSpecContents(VLDBlendSpec& destination, const VLDBlendSpec& source);
// Steps, match, spacing, start and fraction; the cache stays.
void copyBlendSpecRecSettings(VLDBlendSpecRec& destination, const VLDBlendSpecRec& source);

// The default for new blends: the factory default overlaid from "Blend.Tobrenn".
platform::Ref<const VLDBlendSpec> defaultBlendSpec();
VLDDefaultValueSlot<VLDBlendSpec, VLDSettingsDefaultReader<VLDBlendSpec>>& defaultBlendSpecSlot();
