/*
 * Creates plug-in instances, answers their interface queries and keeps them alive by reference
 * count. The factory checks the requested type, then allocation copies the kind's table, sets the
 * count to 1 and hands ownership to one registry shared by the process. Callers hold plain
 * pointers, which stay valid until the release that takes the count to 0 erases the registry
 * entry. The registry's mutex covers its list, not the counts or tables inside the instances.
 */
#include "plugins/common/PlugInInstance.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <mutex>

namespace {

// Slots of every table: 0 is reserved, then the query, add-reference and release.
constexpr std::size_t kAddRefSlot = 2;

// The loader's registry of live instances: it owns them until their last release.
struct InstanceRegistry {
    std::mutex lock;
    std::vector<std::unique_ptr<PlugInInstance>> instances;
};

InstanceRegistry& registry() {
    static InstanceRegistry shared;
    return shared;
}

} // namespace

std::optional<PlugInUUID> PlugInUUID::fromString(std::string_view text) {
    static constexpr std::size_t kDashes[] = {8, 13, 18, 23};
    if (text.size() != 36)
        return std::nullopt;
    PlugInUUID uuid;
    std::size_t byte = 0;
    for (std::size_t at = 0; at < text.size();) {
        if (std::find(std::begin(kDashes), std::end(kDashes), at) != std::end(kDashes)) {
            if (text[at++] != '-')
                return std::nullopt;
            continue;
        }
        std::uint8_t value = 0;
        // Reads two hex digits as one byte. The end check catches a pair such as "4G", where
        // parsing stops after the 4 without an error. Groups have even lengths, so a pair never
        // straddles a dash, and 36 characters less 4 dashes give exactly 16 bytes.
        const auto [end, error] = std::from_chars(text.data() + at, text.data() + at + 2, value, 16);
        if (error != std::errc() || end != text.data() + at + 2)
            return std::nullopt;
        uuid.bytes[byte++] = value;
        at += 2;
    }
    return uuid;
}

PlugInInstance* plugInFactory(const PlugInKind& kind, const PlugInUUID& requestedType) {
    if (!(requestedType == kind.pluginType))
        return nullptr;
    return allocPlugInInstance(kind, kind.factoryID);
}

PlugInInstance* allocPlugInInstance(const PlugInKind& kind, const PlugInUUID& factoryID) {
    auto instance = std::make_unique<PlugInInstance>();
    // Kept by address and read again at each query, so the kind must outlive the instance.
    instance->kind = &kind;
    // The instance's own copy: filling one instance's slots touches no other.
    instance->interfaceTable = kind.tableTemplate;
    instance->factoryID = factoryID;
    instance->refCount = 1;
    // Taken before the move empties the local owner; the object itself stays put when the vector
    // grows.
    PlugInInstance* made = instance.get();
    InstanceRegistry& shared = registry();
    const std::lock_guard hold(shared.lock);
    shared.instances.push_back(std::move(instance));
    return made;
}

void deallocPlugInInstance(PlugInInstance* instance) {
    InstanceRegistry& shared = registry();
    const std::lock_guard hold(shared.lock);
    // A pointer that is not registered matches nothing and leaves the list unchanged.
    std::erase_if(shared.instances, [instance](const auto& each) { return each.get() == instance; });
}

std::int32_t plugInQueryInterface(PlugInInstance* instance, const std::array<std::uint8_t, 16>& interfaceID,
                                  PlugInInstance** stored) {
    const PlugInUUID asked{interfaceID};
    for (const PlugInInterface& answered : instance->kind->interfaces) {
        if (!(answered.interfaceID == asked))
            continue;
        // The slots are filled before add-reference is looked up, so an interface that fills slot
        // 2 has its own function called for this very query. The first matching entry wins.
        for (const auto& [slot, function] : answered.fills)
            if (slot < instance->interfaceTable.size())
                instance->interfaceTable[slot] = function;
        // Through the instance's own table, as a caller holding only the table would.
        if (auto addRef = plugInSlotFunction<std::uint32_t (*)(PlugInInstance*)>(*instance, kAddRefSlot))
            addRef(instance);
        else
            plugInAddRef(instance);
        *stored = instance;
        return kPlugInOK;
    }
    *stored = nullptr;
    return kPlugInNoInterface;
}

std::uint32_t plugInAddRef(PlugInInstance* instance) {
    return ++instance->refCount;
}

std::uint32_t plugInRelease(PlugInInstance* instance) {
    // A count already at 0 is not wrapped around: the instance is gone either way.
    if (instance->refCount <= 1) {
        deallocPlugInInstance(instance);
        return 0;
    }
    // A count of 2 becomes 1 and the instance stays registered.
    return --instance->refCount;
}

std::size_t plugInInstanceCount(const PlugInUUID& factoryID) {
    InstanceRegistry& shared = registry();
    const std::lock_guard hold(shared.lock);
    return static_cast<std::size_t>(
        std::count_if(shared.instances.begin(), shared.instances.end(),
                      [&](const auto& each) { return each->factoryID && *each->factoryID == factoryID; }));
}
