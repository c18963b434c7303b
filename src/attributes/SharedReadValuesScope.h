#pragma once

#include "foundation/VLDPersistence.h"

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <memory>
#include <string_view>

// While graphics are built from a file just read, an attribute value read from a dictionary the reader
// shared (equal stored values are kept once) is read once and shared: ten thousand graphics of one style
// hold one style, as they would after being styled together. The scope covers this thread until it ends;
// outside one, each dictionary reads into a value of its own.
class SharedReadValuesScope {
public:
    SharedReadValuesScope();
    ~SharedReadValuesScope();
    SharedReadValuesScope(const SharedReadValuesScope&) = delete;
    SharedReadValuesScope& operator=(const SharedReadValuesScope&) = delete;

    // The value of className read from list within this thread's scope, or null (also without a scope).
    static platform::Ref<const VLDImmutablePersistence> find(std::string_view className,
                                                             const platform::PlistValue& list);
    // Notes value as read from list for the scope's later requests; nothing without a scope.
    static void keep(std::string_view className, const platform::PlistValue& list,
                     platform::Ref<const VLDImmutablePersistence> value);

private:
    struct Table;
    std::unique_ptr<Table> table;
    SharedReadValuesScope* outer;
};
