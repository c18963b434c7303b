/*
 * Keeps, for each of a connector's two ends, which graphic it is glued to and at which connection
 * index, and turns that record into a property list and back. Live graphics pass through one
 * setter that keeps the plain pointer and the counted reference in step, while copying, undo
 * transfer and deletion build on it. Storing and loading run through a single field table, in
 * which an end's index decides whether its tag string is read. Loading restores only indices and
 * tags, so the graphics have to be linked afterwards through setTargetGraphicO or
 * loadTargetGraphic.
 */
#include "annotations/VLDConnectionTarget.h"

#include "attributes/VLDConnectorSpec.h"
#include "foundation/VLDHexStrings.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDStoredFields.h"
#include "model/VLDGraphic.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

using platform::PlistValue;
using platform::Ref;

namespace {

constexpr std::string_view kSpecKey = "ConnectorSpec";

// The keys of one end; the start's and the end's differ only in their suffix.
struct EndKeys {
    // Written from the end's tag string, and read back only by the index field.
    std::string_view tagString;
    std::string_view index;
};
// The position in the array is the spot number, so the start must stay first.
constexpr EndKeys kEndKeys[2] = {{"GraphicIdStart", "GraphicTargetIndexStart"},
                                 {"GraphicIdEnd", "GraphicTargetIndexEnd"}};

// Guards ends and held, which have two elements each and are indexed directly by spot.
bool validSpot(int spot) {
    return spot == 0 || spot == 1;
}

// A stored index is a decimal text read as a 32-bit integer: a text that is no number reads 0, one
// beyond the range reads its nearest end.
std::int64_t storedIndex(const PlistValue& value) {
    // A stored 5000000000 comes back as 2147483647 instead of wrapping to an unrelated index.
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
    return std::clamp<std::int64_t>(value.integerValue(), low, high);
}

} // namespace

VLDConnectionTarget::VLDConnectionTarget(OwnedByRef owned)
    : VLDArchiveStoreTargetO(owned), spec(makeArchiveTarget<VLDConnectorSpec>()) {}

Ref<VLDConnectionTarget> VLDConnectionTarget::make() {
    return makeArchiveTarget<VLDConnectionTarget>();
}

// The fields are copied one by one because assigning a whole end would bring the lock along and
// set graphicO without a counted reference in the copy.
Ref<VLDConnectionTarget> VLDConnectionTarget::copy() const {
    const Ref<VLDConnectionTarget> copied = make();
    copied->spec = spec->copy();
    for (int spot : {0, 1}) {
        copied->ends[spot].index = ends[spot].index;
        copied->ends[spot].graphicTagString = ends[spot].graphicTagString;
        copied->setTargetGraphicO(ends[spot].graphicO, spot);
        copied->ends[spot].graphicTag = ends[spot].graphicTag;
    }
    return copied;
}

// An invalid spot answers a default record, the same state both ends have after construction.
VLDTargetInfo VLDConnectionTarget::targetInfoForSpot(int spot) const {
    return validSpot(spot) ? ends[spot] : VLDTargetInfo();
}

VLDGraphic* VLDConnectionTarget::targetGraphicOForSpot(int spot) const {
    return validSpot(spot) ? ends[spot].graphicO : nullptr;
}

void VLDConnectionTarget::setTargetGraphicO(VLDGraphic* graphic, int spot) {
    if (!validSpot(spot))
        return;
    // The counted reference keeps the graphic alive for as long as graphicO names it. Writing
    // graphicO anywhere else would leave held counting the previous graphic.
    held[spot] = Ref<VLDGraphic>::retaining(graphic);
    ends[spot].graphicO = graphic;
}

// For spot 2, say, the answer is kNoConnectionIndex, so spotConnected reports it as not glued.
std::int64_t VLDConnectionTarget::targetIndexForSpot(int spot) const {
    return validSpot(spot) ? ends[spot].index : kNoConnectionIndex;
}

void VLDConnectionTarget::setTargetIndex(std::int64_t index, int spot) {
    if (validSpot(spot))
        ends[spot].index = index;
}

std::string VLDConnectionTarget::targetGraphicTagStringForSpot(int spot) const {
    return validSpot(spot) ? ends[spot].graphicTagString : std::string();
}

void VLDConnectionTarget::setTargetGraphicTagString(std::string tagString, int spot) {
    if (validSpot(spot))
        ends[spot].graphicTagString = std::move(tagString);
}

std::uint32_t VLDConnectionTarget::targetGraphicTagForSpot(int spot) const {
    return validSpot(spot) ? ends[spot].graphicTag : 0;
}

void VLDConnectionTarget::setTargetGraphicTag(std::uint32_t tag, int spot) {
    if (validSpot(spot))
        ends[spot].graphicTag = tag;
}

bool VLDConnectionTarget::moveConnectionLockForSpot(int spot) const {
    return validSpot(spot) && ends[spot].moveConnectionLock;
}

void VLDConnectionTarget::setMoveConnectionLock(bool lock, int spot) {
    if (validSpot(spot))
        ends[spot].moveConnectionLock = lock;
}

// A free end stays free after this call until setTargetIndex gives it an index.
void VLDConnectionTarget::loadTargetGraphic(VLDGraphic* graphic, int spot) {
    if (!validSpot(spot))
        return;
    setTargetGraphicO(graphic, spot);
    ends[spot].graphicTagString = graphic ? graphic->graphicTagString() : std::string();
    ends[spot].graphicTag = graphic ? graphic->graphicTag() : 0;
}

// The copied record carries graphicO as a plain pointer without a count, so the caller must hold
// the graphic if the record is to outlive this link.
void VLDConnectionTarget::loadTargetInfoFromSpot(VLDTargetInfo* info, int spot) const {
    if (info && validSpot(spot))
        *info = ends[spot];
}

void VLDConnectionTarget::loadTargetInfoToSpot(int spot, const VLDTargetInfo& info) {
    if (!validSpot(spot))
        return;
    // Goes through the setter so that held follows the incoming pointer; a plain assignment of the
    // whole record would skip it.
    setTargetGraphicO(info.graphicO, spot);
    ends[spot].index = info.index;
    ends[spot].graphicTagString = info.graphicTagString;
    ends[spot].graphicTag = info.graphicTag;
    ends[spot].moveConnectionLock = info.moveConnectionLock;
}

void VLDConnectionTarget::setConnectorSpec(Ref<VLDConnectorSpec> value) {
    // A null spec is ignored because connectorSpec() and copy() dereference spec unchecked.
    if (value)
        spec = std::move(value);
}

// Since the indices stay, spotConnected still answers true for an end that was glued, but the
// cleared tag string keeps that end out of the stored form.
void VLDConnectionTarget::deleteConnections() {
    for (int spot : {0, 1}) {
        setTargetGraphicO(nullptr, spot);
        ends[spot].graphicTagString.clear();
        ends[spot].graphicTag = 0;
    }
}

void VLDConnectionTarget::setArchiveStoreRef(VLDArchiveStore* store) {
    spec->setArchiveStoreRef(store);
    VLDArchiveStoreTargetO::setArchiveStoreRef(store);
}

// An end without a tag string could not be found again: it is written as free, neither key written.
template <int Spot> constexpr VLDStoredField<VLDConnectionTarget> VLDConnectionTarget::endTagField() {
    using T = VLDConnectionTarget;
    // Spot is a template parameter, so the lambdas can use it without capturing anything. The
    // reader is null because the index field reads this key.
    return VLDStoredField<T>::custom(
               kEndKeys[Spot].tagString,
               [](const T& target, platform::PlistDictionary& list, std::string_view key) {
                   list.set(std::string(key), PlistValue::string(target.ends[Spot].graphicTagString));
               },
               nullptr)
        .writtenWhen([](const T& target) { return target.endWritten(Spot); });
}

// The tag string is read with the index, which decides whether the end is glued at all.
template <int Spot> constexpr VLDStoredField<VLDConnectionTarget> VLDConnectionTarget::endIndexField() {
    using T = VLDConnectionTarget;
    return VLDStoredField<T>::custom(
               kEndKeys[Spot].index,
               [](const T& target, platform::PlistDictionary& list, std::string_view key) {
                   list.set(std::string(key), PlistValue::string(fmt::format("{}", target.ends[Spot].index)));
               },
               [](T& target, const PlistValue& list, std::string_view key) {
                   const PlistValue& index = list[key];
                   // Without a usable index the tag string is not read either, and the end keeps
                   // what it had.
                   if (!index.isString() && !index.isNumber())
                       return;
                   VLDTargetInfo& end = target.ends[Spot];
                   end.index = storedIndex(index);
                   // No index names a point below the first: such an end is free, whatever it names.
                   if (end.index < kNoConnectionIndex) {
                       end.index = kNoConnectionIndex;
                       return;
                   }
                   if (const std::string* tagString = list[kEndKeys[Spot].tagString].asString()) {
                       end.graphicTagString = *tagString;
                       // Only the text form is stored, so the numeric tag is derived from it here.
                       end.graphicTag = graphicTagFromString(*tagString);
                   }
               })
        .writtenWhen([](const T& target) { return target.endWritten(Spot); });
}

// An end with index 3 and an empty tag string is left out, as is one with a tag string but no
// index. The spot is not checked; the callers pass only 0 and 1.
bool VLDConnectionTarget::endWritten(int spot) const {
    const VLDTargetInfo& end = ends[spot];
    return end.index != kNoConnectionIndex && !end.graphicTagString.empty();
}

std::span<const VLDStoredField<VLDConnectionTarget>> VLDConnectionTarget::storedFields() {
    using T = VLDConnectionTarget;
    using Field = VLDStoredField<T>;
    // Static storage keeps the returned span valid after the call.
    static constexpr Field fields[] = {
        Field::held<&T::spec>(kSpecKey),
        endTagField<0>(),
        endIndexField<0>(),
        endTagField<1>(),
        endIndexField<1>(),
    };
    return fields;
}

PlistValue VLDConnectionTarget::propertyListRepresentation() const {
    platform::PlistDictionary list;
    writeStoredFields(storedFields(), *this, list);
    return PlistValue::dictionary(std::move(list));
}

void VLDConnectionTarget::loadPropertyListRepresentation(const PlistValue& list) {
    // Anything but a dictionary leaves the record unchanged.
    if (list.isDictionary())
        readStoredFields(storedFields(), list, *this);
}

std::string VLDConnectionTarget::description() const {
    return localizedAppString("NA");
}
