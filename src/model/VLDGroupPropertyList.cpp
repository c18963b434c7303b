#include "model/VLDGroup.h"

#include "foundation/ReverseCompatibleSetting.h"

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

PlistValue VLDGroup::propertyListRepresentation() const {
    const bool reduced = reverseCompatible() != kReverseCompatibleDefault;
    PlistValue written = VLDGraphic::propertyListRepresentation();
    PlistDictionary* list = written.mutableDictionary();
    if (reduced) {
        // The group's own style, pattern, hatch, gradient, cloaks and centre mark are not carried.
        PlistDictionary kept;
        for (const auto& [key, value] : *list)
            if (isReducedKey(key))
                kept.set(key, value);
        *list = std::move(kept);
    }
    list->set(platform::PlistKey::constant(kGroupGraphicsKey),
              PlistValue::array(dictionariesForObjects(groupArray())));
    // A mode without a name (read from a name matching none) is not written: it reads back as Fixed.
    const std::optional<std::string> mode = groupEditName(groupEdit(), false);
    if (mode && !(reduced && groupEdit() == kGroupEditFixed))
        list->set(platform::PlistKey::constant(kGroupEditKey), PlistValue::string(*mode));
    return written;
}

void VLDGroup::loadPropertyListRepresentation(const PlistValue& list) {
    VLDGraphic::loadPropertyListRepresentation(list);
    const PlistValue mode = list[kGroupEditKey];
    setGroupEdit(mode.isString() ? groupEditFromString(mode.stringValue(), false) : kGroupEditFixed);
    const PlistValue stored = list[kGroupGraphicsKey];
    const platform::PlistArray* dictionaries = stored.asArray();
    if (!dictionaries)
        return;
    for (const PlistValue& dictionary : *dictionaries) {
        const Ref<VLDGraphic> member = graphicWithPropertyListRepresentation(dictionary, archiveStoreRef());
        if (!member)
            continue;
        // Text living in a shape read earlier in the group is registered with it; a container read later
        // or outside the group registers it when the layer links its graphics.
        const std::string container = member->isTextArea() ? member->containingGraphicTagString() : "";
        if (!container.empty())
            if (VLDGraphic* shape = groupGraphicWithTagString(container))
                shape->registerConnectionFromGraphic(*member);
        groupAddGraphic(member);
    }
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
