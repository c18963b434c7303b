#include "model/VLDGroup.h"

#include "foundation/ReverseCompatibleSetting.h"
#include "foundation/VLDStoredFields.h"
#include "model/VLDGroupEdit.h"

#include <array>
#include <string_view>

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

constexpr std::string_view kGroupGraphicsKey = "GroupGraphics";
constexpr std::string_view kGroupEditKey = "GroupEdit";
// The keys of the reduced form older readers know, besides the members and the mode; the base writer's
// older form already leaves out grid references without a position and a shadow that is off.
constexpr std::array<std::string_view, 11> kReducedGroupKeys = {
    "GridRef", "VLDTransfer", "GraphicTransform", "HoldGraphicTransform", "EmbeddedScale", "NameGraphic",
    "Class",   "Bounds",      "GraphicID",        "VLDLockInfo",          "GraphicShadow"};

bool isReducedKey(std::string_view key) {
    for (std::string_view kept : kReducedGroupKeys)
        if (kept == key)
            return true;
    return false;
}

} // namespace

std::vector<PlistValue> VLDGroup::dictionariesForObjects(const std::vector<Ref<VLDGraphic>>& graphics) {
    std::vector<PlistValue> dictionaries;
    dictionaries.reserve(graphics.size());
    for (const Ref<VLDGraphic>& graphic : graphics)
        dictionaries.push_back(graphic->propertyListRepresentation());
    return dictionaries;
}

void VLDGroup::readMembers(const PlistValue& stored) {
    const platform::PlistArray* dictionaries = stored.asArray();
    if (!dictionaries) {
        // Members stored in no form a reader knows are lost: the user hears of it.
        if (!stored.isNull())
            vld_stored::noteRepair();
        return;
    }
    const AddingMembers adding(*this);
    for (const PlistValue& dictionary : *dictionaries) {
        const Ref<VLDGraphic> member = graphicWithPropertyListRepresentation(dictionary, archiveStoreRef());
        if (!member) {
            vld_stored::noteRepair();
            continue;
        }
        // Text living in a shape read earlier in the group is registered with it; a container read later
        // or outside the group registers it when the layer links its graphics.
        const std::string container = member->isTextArea() ? member->containingGraphicTagString() : "";
        if (!container.empty())
            if (VLDGraphic* shape = groupGraphicWithTagString(container))
                shape->registerConnectionFromGraphic(*member);
        groupAddGraphic(member);
    }
}

std::span<const VLDStoredField<VLDGroup>> VLDGroup::storedFields() {
    using Field = VLDStoredField<VLDGroup>;
    static constexpr Field table[] = {
        Field::custom(
            kGroupGraphicsKey,
            [](const VLDGroup& group, PlistDictionary& list, std::string_view key) {
                list.set(std::string(key), PlistValue::array(dictionariesForObjects(group.groupArray())));
            },
            [](VLDGroup& group, const PlistValue& list, std::string_view key) {
                group.readMembers(list[key]);
            }),
        // A mode without a name (read from a name matching none) is not written: it reads back as Fixed, as
        // does a missing one, which the reduced form writes for Fixed.
        Field::namedCode<&VLDGroup::ownEdit>(
            kGroupEditKey,
            [](std::int64_t code) { return groupEditName(static_cast<std::int32_t>(code), false); },
            [](std::string_view name) -> std::int64_t { return groupEditFromString(name, false); })
            .writtenWhen([](const VLDGroup& group) {
                return !(vld_stored::writingCompactForm() && group.groupEdit() == kGroupEditFixed);
            })
            .readWith([](VLDGroup& group, const PlistValue& list, std::string_view key) {
                const PlistValue mode = list[key];
                group.setGroupEdit(mode.isString() ? groupEditFromString(mode.stringValue(), false)
                                                   : kGroupEditFixed);
            }),
    };
    return table;
}

PlistValue VLDGroup::propertyListRepresentation() const {
    PlistValue written = VLDGraphic::propertyListRepresentation();
    PlistDictionary* list = written.mutableDictionary();
    if (reverseCompatible() != kReverseCompatibleDefault) {
        // The group's own style, pattern, hatch, gradient, cloaks and centre mark are not carried.
        PlistDictionary kept;
        for (const auto& [key, value] : *list)
            if (isReducedKey(key))
                kept.set(key, value);
        *list = std::move(kept);
    }
    writeStoredFields(storedFields(), *this, *list);
    return written;
}

void VLDGroup::loadPropertyListRepresentation(const PlistValue& list) {
    VLDGraphic::loadPropertyListRepresentation(list);
    readStoredFields(storedFields(), list, *this);
}

void VLDGroup::overlayProperties(const PlistValue& properties) {
    if (groupArray().size() != 1)
        return;
    invalidateBounds();
    groupArray().front()->overlayProperties(properties);
    didChange();
}

PlistValue VLDGroup::naturalProperties() const {
    return groupArray().size() == 1 ? groupArray().front()->naturalProperties() : PlistValue();
}

PlistValue VLDGroup::currentNaturalProperties() const {
    return groupArray().size() == 1 ? groupArray().front()->currentNaturalProperties() : PlistValue();
}

void VLDGroup::fitTextBox() {
    for (const Ref<VLDGraphic>& member : groupArray())
        member->fitTextBox();
}
