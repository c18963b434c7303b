#include "attributes/VLDLock.h"

#include "attributes/VLDAttributePlists.h"
#include "attributes/VLDAttributeValueTemplates.h"
#include "attributes/VLDGridRef.h"

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

constexpr std::string_view kNumericPinKey = "NumericPin";
// The keys of the flags, in the order of the flag numbers.
constexpr std::string_view kFlagKeys[] = {"MoveLock",   "DeleteLock", "AngleLock", "LengthLock",
                                          "CenterLock", "SendLock",   "GroupLock", "StyleLock"};

} // namespace

const Ref<const VLDLock>& VLDLock::sharedDefaultDefault() {
    static const Ref<const VLDLock> shared = makeFactoryDefault<VLDLock>();
    return shared;
}

Ref<const VLDLock> VLDLock::withImmutablePropertyList(const PlistValue& list) {
    Ref<VLDLock> lock = platform::make<VLDLock>();
    lock->readPropertyList(list);
    lock->keepPropertyList(list);
    return lock;
}

Ref<const VLDLock> VLDLock::withLock(const VLDLock& source) {
    Ref<VLDLock> lock = platform::make<VLDLock>();
    lock->fields = source.fields;
    lock->keepPropertyListOf(source);
    return lock;
}

void VLDLock::readPropertyList(const PlistValue& list) {
    for (std::size_t flag = 0; flag < kFlagCount; ++flag)
        readYesNo(list, kFlagKeys[flag], &fields.flags[flag]);
    const PlistValue pin = list[kNumericPinKey];
    if (!pin.isNull())
        fields.numericPin = VLDGridRef::gridRefPositionFromName(pin.stringValue(), false);
}

bool VLDLock::centerLockWithModifier(std::uint64_t modifierFlags) const {
    const bool inverted = (modifierFlags & kCenterLockInvertModifier) != 0;
    return centerLock() != inverted;
}

unsigned VLDLock::hashIndex() const {
    return (moveLock() ? 1 : 0) + (lengthLock() ? 0 : 2) + (centerLock() ? 0 : 4) + (angleLock() ? 0 : 8);
}

bool VLDLock::targetMatches(const VLDArchiveHash& target) const {
    if (&target == this)
        return true;
    const auto* other = dynamic_cast<const VLDLock*>(&target);
    if (!other || (isMutableTwin() && !other->isMutableTwin()))
        return false;
    return fields == other->fields;
}

PlistValue VLDLock::propertyListRepresentation() const {
    PlistDictionary list;
    for (std::size_t flag = 0; flag < kFlagCount; ++flag) {
        if (fields.flags[flag])
            list.set(std::string(kFlagKeys[flag]), yesNoPropertyValue(true));
    }
    if (fields.numericPin != kGridRefTopLeft) {
        if (std::optional<std::string> name = VLDGridRef::nameFromGridRefPosition(fields.numericPin, false))
            list.set(std::string(kNumericPinKey), PlistValue::string(*name));
    }
    return PlistValue::dictionary(std::move(list));
}

Ref<VLDMutableLock> VLDMutableLock::withLock(const VLDLock& source) {
    Ref<VLDMutableLock> lock = platform::make<VLDMutableLock>();
    lock->fields = source.fields;
    return lock;
}

void VLDMutableLock::loadPropertyListRepresentation(const PlistValue& list) {
    fields = Fields();
    readPropertyList(list);
}
