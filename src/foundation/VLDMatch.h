#pragma once

#include "foundation/VLDPersistence.h"

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <utility>

// One stored value of an archive store: its property list and, for values written in this pass or
// rebuilt from a file, the value object itself (owned, so identity stays meaningful for the pass).
class VLDMatch : public platform::Object {
public:
    // An entry read from a file whose class the store does not rebuild: no object.
    explicit VLDMatch(platform::PlistValue propertyList) : propertyList(std::move(propertyList)) {}
    VLDMatch(platform::Ref<const VLDArchiveHash> target, platform::PlistValue propertyList)
        : target(std::move(target)), propertyList(std::move(propertyList)) {}
    // The property list is the value's immutablePropertyList.
    explicit VLDMatch(const platform::Ref<const VLDImmutablePersistence>& immutableTarget)
        : target(immutableTarget),
          propertyList(immutableTarget ? immutableTarget->immutablePropertyList() : platform::PlistValue()) {}

    const platform::Ref<const VLDArchiveHash>& matchTargetO() const { return target; }
    const platform::PlistValue& pListMatchTarget() const { return propertyList; }
    void setMatchTargetO(platform::Ref<const VLDArchiveHash> object) { target = std::move(object); }

private:
    platform::Ref<const VLDArchiveHash> target;
    platform::PlistValue propertyList;
};
