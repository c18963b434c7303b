#include "annotations/VLDConnectionTarget.h"

#include "attributes/VLDConnectorSpec.h"
#include "foundation/VLDHexStrings.h"
#include "foundation/VLDLocalization.h"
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
    std::string_view tagString;
    std::string_view index;
};
constexpr EndKeys kEndKeys[2] = {{"GraphicIdStart", "GraphicTargetIndexStart"},
                                 {"GraphicIdEnd", "GraphicTargetIndexEnd"}};

bool validSpot(int spot) {
    return spot == 0 || spot == 1;
}

// A stored index is a decimal text read as a 32-bit integer: a text that is no number reads 0, one
// beyond the range reads its nearest end.
std::int64_t storedIndex(const PlistValue& value) {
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

VLDTargetInfo VLDConnectionTarget::targetInfoForSpot(int spot) const {
    return validSpot(spot) ? ends[spot] : VLDTargetInfo();
}

VLDGraphic* VLDConnectionTarget::targetGraphicOForSpot(int spot) const {
    return validSpot(spot) ? ends[spot].graphicO : nullptr;
}

void VLDConnectionTarget::setTargetGraphicO(VLDGraphic* graphic, int spot) {
    if (!validSpot(spot))
        return;
    held[spot] = Ref<VLDGraphic>::retaining(graphic);
    ends[spot].graphicO = graphic;
}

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

void VLDConnectionTarget::loadTargetGraphic(VLDGraphic* graphic, int spot) {
    if (!validSpot(spot))
        return;
    setTargetGraphicO(graphic, spot);
    ends[spot].graphicTagString = graphic ? graphic->graphicTagString() : std::string();
    ends[spot].graphicTag = graphic ? graphic->graphicTag() : 0;
}

void VLDConnectionTarget::loadTargetInfoFromSpot(VLDTargetInfo* info, int spot) const {
    if (info && validSpot(spot))
        *info = ends[spot];
}

void VLDConnectionTarget::loadTargetInfoToSpot(int spot, const VLDTargetInfo& info) {
    if (!validSpot(spot))
        return;
    setTargetGraphicO(info.graphicO, spot);
    ends[spot].index = info.index;
    ends[spot].graphicTagString = info.graphicTagString;
    ends[spot].graphicTag = info.graphicTag;
    ends[spot].moveConnectionLock = info.moveConnectionLock;
}

void VLDConnectionTarget::setConnectorSpec(Ref<VLDConnectorSpec> value) {
    if (value)
        spec = std::move(value);
}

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

PlistValue VLDConnectionTarget::propertyListRepresentation() const {
    PlistValue list = PlistValue::dictionary();
    const PlistValue specList = spec->propertyListRepresentation();
    if (!specList.isNull())
        list.set(platform::PlistKey::constant(kSpecKey), specList);
    for (int spot : {0, 1}) {
        const VLDTargetInfo& end = ends[spot];
        // An end without a tag string could not be found again: it is written as free.
        if (end.index == kNoConnectionIndex || end.graphicTagString.empty())
            continue;
        list.set(std::string(kEndKeys[spot].tagString), PlistValue::string(end.graphicTagString));
        list.set(std::string(kEndKeys[spot].index), PlistValue::string(fmt::format("{}", end.index)));
    }
    return list;
}

void VLDConnectionTarget::loadPropertyListRepresentation(const PlistValue& list) {
    if (!list.isDictionary())
        return;
    if (const PlistValue& specList = list[kSpecKey]; !specList.isNull())
        spec->loadPropertyListRepresentation(specList);
    for (int spot : {0, 1}) {
        const PlistValue& index = list[kEndKeys[spot].index];
        if (!index.isString() && !index.isNumber())
            continue;
        VLDTargetInfo& end = ends[spot];
        end.index = storedIndex(index);
        // No index names a point below the first: such an end is free, whatever it names.
        if (end.index < kNoConnectionIndex) {
            end.index = kNoConnectionIndex;
            continue;
        }
        if (const std::string* tagString = list[kEndKeys[spot].tagString].asString()) {
            end.graphicTagString = *tagString;
            end.graphicTag = graphicTagFromString(*tagString);
        }
    }
}

std::string VLDConnectionTarget::description() const {
    return localizedAppString("NA");
}
