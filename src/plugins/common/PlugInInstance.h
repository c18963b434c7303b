#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The component glue both commands share: a plug-in kind names its type, its factory identifier, the
// interface table every instance copies and the interfaces it answers; instances are created by the
// factory, asked for an interface, and counted until their last release. The status codes and the order of
// steps are those component loaders rely on.

// A 16-byte identifier; its text form is the usual 8-4-4-4-12 hexadecimal.
struct PlugInUUID {
    std::array<std::uint8_t, 16> bytes{};
    // Nothing for text that is not of that form.
    static std::optional<PlugInUUID> fromString(std::string_view text);
    friend bool operator==(const PlugInUUID&, const PlugInUUID&) = default;
};

// One slot of an interface table: any function, called through the signature its slot stands for.
using PlugInSlot = void (*)();

inline constexpr std::int32_t kPlugInOK = 0;
// The answer to a query for an interface the instance does not have.
inline constexpr std::int32_t kPlugInNoInterface = static_cast<std::int32_t>(0x80000004u);

// The base interface every component answers, by the rules of the loader.
inline constexpr std::string_view kUnknownInterfaceID = "00000000-0000-0000-C000-000000000046";

struct PlugInInterface {
    PlugInUUID interfaceID;
    // Slots this interface fills in the instance's own table when it is asked for; none leaves it as it is.
    std::vector<std::pair<std::size_t, PlugInSlot>> fills;
};

struct PlugInKind {
    PlugInUUID pluginType;
    PlugInUUID factoryID;
    // Copied into each instance; slots 1 to 3 (counting from 0) are the query, add-reference and release.
    std::vector<PlugInSlot> tableTemplate;
    // In the order they are tested.
    std::vector<PlugInInterface> interfaces;
};

struct PlugInInstance {
    const PlugInKind* kind = nullptr;
    std::vector<PlugInSlot> interfaceTable;
    std::optional<PlugInUUID> factoryID;
    std::uint32_t refCount = 0;
};

// An instance when the requested type is the kind's own, else null (and no instance is registered).
PlugInInstance* plugInFactory(const PlugInKind& kind, const PlugInUUID& requestedType);
// A new instance with a count of 1, registered for the factory.
PlugInInstance* allocPlugInInstance(const PlugInKind& kind, const PlugInUUID& factoryID);
// Unregisters and frees the instance.
void deallocPlugInInstance(PlugInInstance* instance);
// kPlugInOK with the instance stored and one more reference; kPlugInNoInterface with null stored and the
// count unchanged.
std::int32_t plugInQueryInterface(PlugInInstance* instance, const std::array<std::uint8_t, 16>& interfaceID,
                                  PlugInInstance** stored);
std::uint32_t plugInAddRef(PlugInInstance* instance);
// The new count; at 0 the instance is destroyed and 0 returned.
std::uint32_t plugInRelease(PlugInInstance* instance);
// How many live instances are registered for the factory.
std::size_t plugInInstanceCount(const PlugInUUID& factoryID);

// A function as a table slot.
template <typename Function> PlugInSlot plugInSlotOf(Function function) {
    return reinterpret_cast<PlugInSlot>(function);
}

// A table slot's function, called through the signature the slot stands for.
template <typename Function> Function plugInSlotFunction(const PlugInInstance& instance, std::size_t slot) {
    return slot < instance.interfaceTable.size() ? reinterpret_cast<Function>(instance.interfaceTable[slot])
                                                 : nullptr;
}
