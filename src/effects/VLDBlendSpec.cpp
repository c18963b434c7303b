/*
 * Holds a blend's settings as one master record plus a list of records, and converts them to and
 * from property lists. Each class has one table of stored fields that drives both writing and
 * reading, and reading overlays what it finds on the values already there. A new blend starts as a
 * deep copy of the shared default, which is itself the factory default overlaid with the stored
 * dictionary. Generated steps live in a record's cache, which copying and storing both leave out.
 */
#include "effects/VLDBlendSpec.h"

#include "effects/VLDBlendPath.h"
#include "foundation/VLDCodeNameTable.h"
#include "foundation/VLDStoredFields.h"

#include "platform/Color.h"

#include <algorithm>
#include <limits>

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

constexpr VLDCodeName kBlendScopeNames[] = {{kBlendScopeIndividual, "Individual"}, {kBlendScopeAll, "All"}};
constexpr VLDCodeNameTable kBlendScopeTable(kBlendScopeNames, kBlendScopeIndividual);

// The kept-order mark is not listed: it would read "Painting" back as itself.
constexpr VLDCodeName kBlendOrderNames[] = {{kBlendOrderPainting, "Painting"},
                                            {kBlendOrderLeftEdges, "Left Edges"},
                                            {kBlendOrderCentersAcross, "Centers Across"},
                                            {kBlendOrderRightEdges, "Right Edges"},
                                            {kBlendOrderTops, "Tops"},
                                            {kBlendOrderCentersDown, "Centers Down"},
                                            {kBlendOrderBottoms, "Bottoms"},
                                            {kBlendOrderMinimumRadial, "Minimum Radial"},
                                            {kBlendOrderAverageRadial, "Average Radial"},
                                            {kBlendOrderMaximumRadial, "Maximum Radial"}};
constexpr VLDCodeNameTable kBlendOrderTable(kBlendOrderNames, kBlendOrderPainting);

constexpr VLDCodeName kBlendMatchNames[] = {{kBlendMatchVertex, "Vertex"}, {kBlendMatchAlong, "Along"}};
constexpr VLDCodeNameTable kBlendMatchTable(kBlendMatchNames, kBlendMatchVertex);

constexpr VLDCodeName kBlendSpacingNames[] = {
    {kBlendSpacingAuto, "Auto"}, {kBlendSpacingManual, "Manual"}, {kBlendSpacingSpace, "Space"}};
constexpr VLDCodeNameTable kBlendSpacingTable(kBlendSpacingNames, kBlendSpacingAuto);

// Whole numbers are stored as decimal strings and read back in the 32-bit range.
void writeBlendInteger(PlistDictionary& list, std::string_view key, std::int64_t value) {
    list.set(std::string(key), PlistValue::string(std::to_string(value)));
}

// A missing key leaves the value alone, so the caller's current setting acts as the default. A
// stored 3000000000 is held to 2147483647.
void readBlendInteger(const PlistValue& list, std::string_view key, std::int64_t* value) {
    const PlistValue stored = list[key];
    if (stored.isNull())
        return;
    const std::int64_t read = stored.integerValue();
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
    *value = read < low ? low : read > high ? high : read;
}

} // namespace

// Records

VLDBlendSpecRec::VLDBlendSpecRec() = default;

VLDBlendSpecRec::~VLDBlendSpecRec() = default;

Ref<VLDBlendSpecRec> VLDBlendSpecRec::copy() const {
    const Ref<VLDBlendSpecRec> copied = platform::make<VLDBlendSpecRec>();
    // Only settings are carried over, so the copy starts without a cache and its steps have to be
    // generated anew.
    copyBlendSpecRecSettings(*copied, *this);
    return copied;
}

// Shifts the cached steps in place, which spares generating them again when the whole blend moves.
// The steps are shared references, so any other holder of them sees the move as well.
void VLDBlendSpecRec::moveBlendPathCacheWithVector(platform::Point vector) {
    if (!cache)
        return;
    for (const Ref<VLDBlendPath>& step : *cache)
        step->movePathWithVector(vector);
}

// Each step is finished before the next begins, so where steps overlap a later one covers both the
// fill and the stroke of an earlier one.
void VLDBlendSpecRec::drawCacheWithRect(platform::GraphicsContext& context,
                                        const platform::Rect& rect) const {
    if (!cache)
        return;
    for (const Ref<VLDBlendPath>& step : *cache) {
        if (step->blendFillColor())
            step->fillInRect(context, rect);
        if (step->blendLineColor())
            step->strokeInRect(context, rect);
    }
}

std::span<const VLDStoredField<VLDBlendSpecRec>> VLDBlendSpecRec::storedFields() {
    using Field = VLDStoredField<VLDBlendSpecRec>;
    // Static, because the returned span points into this table and must outlive the call.
    static constexpr Field fields[] = {
        Field::custom(
            "BlendStart",
            [](const VLDBlendSpecRec& owner, PlistDictionary& list, std::string_view key) {
                writeBlendInteger(list, key, owner.start);
            },
            [](VLDBlendSpecRec& owner, const PlistValue& list, std::string_view key) {
                readBlendInteger(list, key, &owner.start);
            }),
        Field::custom(
            "BlendSteps",
            [](const VLDBlendSpecRec& owner, PlistDictionary& list, std::string_view key) {
                writeBlendInteger(list, key, owner.steps);
            },
            [](VLDBlendSpecRec& owner, const PlistValue& list, std::string_view key) {
                readBlendInteger(list, key, &owner.steps);
                // Applied after the 32-bit range, so a stored 5000 becomes 2000. It runs even when
                // the key is missing, and then holds the count the record already had.
                owner.steps = std::min(owner.steps, kBlendMaxSteps);
            }),
        Field::real("BlendFillFraction", &VLDBlendSpecRec::fillFraction),
        Field::code<&VLDBlendSpecRec::match>("BlendMatch", kBlendMatchTable),
        Field::code<&VLDBlendSpecRec::spacing>("BlendSpacing", kBlendSpacingTable),
    };
    return fields;
}

PlistValue VLDBlendSpecRec::propertyListRepresentation() const {
    PlistDictionary list;
    writeStoredFields(storedFields(), *this, list);
    return PlistValue::dictionary(std::move(list));
}

void VLDBlendSpecRec::loadPropertyListRepresentation(const PlistValue& list) {
    if (list.isDictionary())
        readStoredFields(storedFields(), list, *this);
}

std::optional<std::string> VLDBlendSpecRec::nameFromBlendMatch(std::int64_t code, bool localize) {
    return kBlendMatchTable.name(code, localize);
}

// The cast loses nothing: the codes in the table are small 32-bit constants.
std::int32_t VLDBlendSpecRec::blendMatchFromName(std::string_view name, bool localize) {
    return static_cast<std::int32_t>(kBlendMatchTable.fromString(name, localize));
}

std::vector<std::string> VLDBlendSpecRec::blendMatchNameStrings() {
    return kBlendMatchTable.localizedNames();
}

std::optional<std::string> VLDBlendSpecRec::nameFromBlendSpacing(std::int64_t code, bool localize) {
    return kBlendSpacingTable.name(code, localize);
}

std::int32_t VLDBlendSpecRec::blendSpacingFromName(std::string_view name, bool localize) {
    return static_cast<std::int32_t>(kBlendSpacingTable.fromString(name, localize));
}

std::vector<std::string> VLDBlendSpecRec::blendSpacingNameStrings() {
    return kBlendSpacingTable.localizedNames();
}

// The destination's cache is not touched, so if it has one, its steps still reflect the earlier
// settings until the caller drops them with setBlendPathCache.
void copyBlendSpecRecSettings(VLDBlendSpecRec& destination, const VLDBlendSpecRec& source) {
    destination.setBlendSteps(source.blendSteps());
    destination.setBlendMatch(source.blendMatch());
    destination.setBlendSpacing(source.blendSpacing());
    destination.setBlendStart(source.blendStart());
    destination.setBlendFillFraction(source.blendFillFraction());
}

// Specifications

VLDBlendSpec::VLDBlendSpec(FactoryTag) {}

VLDBlendSpec::~VLDBlendSpec() = default;

Ref<VLDBlendSpec> VLDBlendSpec::initDefaultDefault() {
    const Ref<VLDBlendSpec> spec = platform::make<VLDBlendSpec>(FactoryTag{});
    spec->order = kBlendOrderCentersAcross;
    spec->scope = kBlendScopeAll;
    spec->master = platform::make<VLDBlendSpecRec>();
    // A fresh record has 10 steps; only this count is changed, and match, spacing and fraction
    // keep the record's initial values.
    spec->master->setBlendSteps(8);
    return spec;
}

// The default is shared and const, so a new blend takes its own copy and can be edited without
// changing what later blends start from.
Ref<VLDBlendSpec> VLDBlendSpec::init() {
    const Ref<VLDBlendSpec> spec = platform::make<VLDBlendSpec>(FactoryTag{});
    copyBlendSpecContents(*spec, *defaultBlendSpec());
    return spec;
}

// Starting from the factory default fills the gaps: a stored dictionary holding only "BlendOrder"
// still yields scope "All" and a master of 8 steps. A stored value that is no dictionary is
// ignored by the load and yields the plain factory default.
Ref<const VLDBlendSpec> VLDBlendSpec::defaultFromStoredDictionary(const PlistValue& stored) {
    const Ref<VLDBlendSpec> spec = initDefaultDefault();
    if (!stored.isNull())
        spec->loadPropertyListRepresentation(stored);
    return spec;
}

Ref<VLDBlendSpec> VLDBlendSpec::copy() const {
    const Ref<VLDBlendSpec> copied = platform::make<VLDBlendSpec>(FactoryTag{});
    copyBlendSpecContents(*copied, *this);
    return copied;
}

// An empty list gives nothing rather than an empty array, so the field writer leaves
// "BlendSpecRecords" out. Loading such a dictionary into a specification that has records
// therefore keeps those records.
std::optional<std::vector<PlistValue>> VLDBlendSpec::blendSpecRecsDicts() const {
    if (recs.empty())
        return std::nullopt;
    std::vector<PlistValue> dictionaries;
    dictionaries.reserve(recs.size());
    for (const Ref<VLDBlendSpecRec>& rec : recs)
        dictionaries.push_back(rec->propertyListRepresentation());
    return dictionaries;
}

void VLDBlendSpec::setBlendSpecRecsFromArray(const PlistValue* array) {
    const platform::PlistArray* dictionaries = array ? array->asArray() : nullptr;
    if (!dictionaries)
        return;
    // Cleared only once the input is known to be an array, so unusable input costs no records. An
    // empty array does clear them.
    recs.clear();
    for (const PlistValue& dictionary : *dictionaries) {
        const Ref<VLDBlendSpecRec> rec = platform::make<VLDBlendSpecRec>();
        // An element that is no dictionary still yields a record, with initial settings. Three
        // elements with a text in the middle give three records, so the later ones keep their
        // positions.
        rec->loadPropertyListRepresentation(dictionary);
        recs.push_back(rec);
    }
}

std::span<const VLDStoredField<VLDBlendSpec>> VLDBlendSpec::storedFields() {
    using Field = VLDStoredField<VLDBlendSpec>;
    static constexpr Field fields[] = {
        Field::custom(
            "MasterBlendSpecRec",
            [](const VLDBlendSpec& owner, PlistDictionary& list, std::string_view key) {
                // Without a master the key is not written, and reading then leaves the reader's
                // master as it was.
                if (owner.master)
                    list.set(std::string(key), owner.master->propertyListRepresentation());
            },
            [](VLDBlendSpec& owner, const PlistValue& list, std::string_view key) {
                const PlistValue stored = list[key];
                if (!stored.isDictionary())
                    return;
                // A specification built directly from the tag has no master; the one made here
                // supplies initial values for keys the dictionary lacks.
                if (!owner.master)
                    owner.master = platform::make<VLDBlendSpecRec>();
                owner.master->loadPropertyListRepresentation(stored);
            }),
        Field::code<&VLDBlendSpec::scope>("BlendScope", kBlendScopeTable),
        Field::code<&VLDBlendSpec::order>("BlendOrder", kBlendOrderTable),
        Field::custom(
            "BlendSpecRecords",
            [](const VLDBlendSpec& owner, PlistDictionary& list, std::string_view key) {
                if (std::optional<std::vector<PlistValue>> dictionaries = owner.blendSpecRecsDicts())
                    list.set(std::string(key), PlistValue::array(std::move(*dictionaries)));
            },
            [](VLDBlendSpec& owner, const PlistValue& list, std::string_view key) {
                // Held in a local because the call below takes its address.
                const PlistValue stored = list[key];
                owner.setBlendSpecRecsFromArray(stored.isNull() ? nullptr : &stored);
            }),
    };
    return fields;
}

PlistValue VLDBlendSpec::propertyListRepresentation() const {
    PlistDictionary list;
    writeStoredFields(storedFields(), *this, list);
    return PlistValue::dictionary(std::move(list));
}

void VLDBlendSpec::loadPropertyListRepresentation(const PlistValue& list) {
    if (list.isDictionary())
        readStoredFields(storedFields(), list, *this);
}

std::optional<std::string> VLDBlendSpec::nameFromBlendScope(std::int64_t code, bool localize) {
    return kBlendScopeTable.name(code, localize);
}

std::int32_t VLDBlendSpec::blendScopeFromName(std::string_view name, bool localize) {
    return static_cast<std::int32_t>(kBlendScopeTable.fromString(name, localize));
}

std::vector<std::string> VLDBlendSpec::blendScopeNameStrings() {
    return kBlendScopeTable.localizedNames();
}

std::optional<std::string> VLDBlendSpec::nameFromBlendOrder(std::int64_t code, bool localize) {
    // The kept-order mark shares its name with "Painting".
    return kBlendOrderTable.name(code == kBlendOrderNone ? kBlendOrderPainting : code, localize);
}

// A round trip through names does not preserve the kept-order mark: 7076 is named "Painting",
// which reads back as 7077.
std::int32_t VLDBlendSpec::blendOrderFromName(std::string_view name, bool localize) {
    return static_cast<std::int32_t>(kBlendOrderTable.fromString(name, localize));
}

std::vector<std::string> VLDBlendSpec::blendOrderNameStrings() {
    return kBlendOrderTable.localizedNames();
}

// The new records are built in full before the destination's are replaced, so passing the same
// object as both arguments works. Records and master are copied rather than shared, so later edits
// to one specification do not reach the other. The source's list must hold no null record, while a
// null master is passed on as null.
void copyBlendSpecContents(VLDBlendSpec& destination, const VLDBlendSpec& source) {
    std::vector<Ref<VLDBlendSpecRec>> recs;
    recs.reserve(source.blendSpecRecs().size());
    for (const Ref<VLDBlendSpecRec>& rec : source.blendSpecRecs())
        recs.push_back(rec->copy());
    destination.setBlendSpecRecs(std::move(recs));
    destination.setMasterBlendSpecRec(source.masterBlendSpecRec() ? source.masterBlendSpecRec()->copy()
                                                                  : nullptr);
    destination.setBlendScope(source.blendScope());
    destination.setBlendOrder(source.blendOrder());
}

VLDDefaultValueSlot<VLDBlendSpec, VLDSettingsDefaultReader<VLDBlendSpec>>& defaultBlendSpecSlot() {
    // Built on the first call and then shared by all callers, so a change made through the
    // returned reference is seen by defaultBlendSpec.
    static VLDDefaultValueSlot<VLDBlendSpec, VLDSettingsDefaultReader<VLDBlendSpec>> slot(kBlendDefaultsKey);
    return slot;
}

// The result is for reading; use VLDBlendSpec::init for a copy that can be edited.
Ref<const VLDBlendSpec> defaultBlendSpec() {
    return defaultBlendSpecSlot().value();
}
