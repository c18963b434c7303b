/*
 * Checks the registry that keeps the handles in use during a DXF export and hands out free ones,
 * counting downward. It has to be started before it registers or allocates, and a reset returns it
 * to the inactive state. The tests cover fixed cases, growth of the storage and a comparison with
 * a simple set-based model over random steps; the last one shows that reading pairs registers
 * handles only when the reader is given the registry.
 */
#include "exchange/dxf/model/DXFHandleRegistry.h"
#include "exchange/dxf/model/DXFHandleLinePair.h"

#include "exchange/dxf/model/DXFTestPairs.h"

#include <random>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A refused allocation appears as 0, so it fails the comparison with the expected handles instead
// of ending the test.
std::vector<std::uint64_t> allocations(DXFHandleRegistry& registry, int count) {
    std::vector<std::uint64_t> handles;
    for (int i = 0; i < count; ++i)
        handles.push_back(registry.allocateHandle().value_or(0));
    return handles;
}

TEST(DXFHandleRegistry, HandsOutHandlesDownwardFrom0x60000SkippingThoseInUse) {
    struct Case {
        const char* name;
        std::vector<std::uint64_t> registered;
        std::vector<std::uint64_t> expected;
    };
    // With 0x70000 registered, the start value no longer counts and allocation goes on just below
    // the largest handle, at 0x6FFFF. In the last row 0x60001 down to 0x5FFFF are taken, so the
    // first free value is 0x5FFFE.
    const Case cases[] = {
        {"empty", {}, {0x60000, 0x5FFFF, 0x5FFFE}},
        {"a template handle on the way down", {0x5FFFE}, {0x60000, 0x5FFFF, 0x5FFFD}},
        {"template handles far below", {1, 2, 0x1F, 0xD}, {0x60000, 0x5FFFF, 0x5FFFE}},
        {"a template handle above", {0x70000}, {0x6FFFF, 0x6FFFE, 0x6FFFD}},
        {"a run through the start", {0x5FFFF, 0x60000, 0x60001}, {0x5FFFE, 0x5FFFD, 0x5FFFC}},
    };
    for (const Case& c : cases) {
        DXFHandleRegistry registry;
        registry.startHandleRegistry();
        for (const std::uint64_t handle : c.registered)
            registry.registerHandle(handle);
        EXPECT_EQ(allocations(registry, 3), c.expected) << c.name;
        // Allocated handles are registered too, hence the three extra entries.
        EXPECT_EQ(registry.count(), c.registered.size() + 3) << c.name;
    }
}

TEST(DXFHandleRegistry, RegisteringTwiceKeepsOneEntry) {
    DXFHandleRegistry registry;
    registry.startHandleRegistry();
    registry.registerHandle(0x1F);
    registry.registerHandle(0x1F);
    EXPECT_EQ(registry.count(), 1u);
    EXPECT_TRUE(registry.contains(0x1F));
    EXPECT_FALSE(registry.contains(0x1E));
}

TEST(DXFHandleRegistry, DoublesItsCapacityWhenTwoPlacesAreLeft) {
    DXFHandleRegistry registry;
    registry.startHandleRegistry();
    EXPECT_EQ(registry.capacity(), 4096u);
    // Handles two apart stay separate entries.
    for (std::uint64_t i = 0; i < 4094; ++i)
        registry.registerHandle(2 * i + 1);
    // The registry stores runs of neighbouring handles. The odd numbers 1 to 8187 never touch, so
    // 4094 handles need 4094 runs and leave two of the 4096 places.
    EXPECT_EQ(registry.runCount(), 4094u);
    EXPECT_EQ(registry.capacity(), 4096u);
    // 100000 touches no stored run, so it needs a place of its own and triggers the doubling.
    registry.registerHandle(100000);
    EXPECT_EQ(registry.capacity(), 8192u);
    EXPECT_EQ(registry.runCount(), 4095u);
}

TEST(DXFHandleRegistry, ResetLeavesItEmptyAndRefusingAllocations) {
    DXFHandleRegistry registry;
    EXPECT_FALSE(registry.allocateHandle()) << "not started";
    registry.startHandleRegistry();
    registry.registerHandle(7);
    ASSERT_TRUE(registry.allocateHandle());
    registry.resetHandleRegistry();
    EXPECT_FALSE(registry.active());
    EXPECT_EQ(registry.count(), 0u);
    EXPECT_EQ(registry.capacity(), 0u);
    EXPECT_FALSE(registry.allocateHandle());
    registry.registerHandle(9);
    EXPECT_EQ(registry.count(), 0u) << "an inactive registry registers nothing";
}

// The rule as stated plainly over a set: 0x60000 while nothing lies at or above it, else the largest free
// value below the largest handle.
std::uint64_t modelAllocation(std::set<std::uint64_t>& handles) {
    std::uint64_t handle = DXFHandleRegistry::kFirstAllocatedHandle;
    if (!handles.empty() && *handles.rbegin() >= handle) {
        // The largest handle is itself taken, so the walk down starts there and ends at the first
        // gap: with only 0x60000 present it gives 0x5FFFF.
        handle = *handles.rbegin();
        while (handles.count(handle))
            --handle;
    }
    handles.insert(handle);
    return handle;
}

TEST(DXFHandleRegistry, AgreesWithTheRuleOverRandomRegistrationsAndAllocations) {
    // The fixed seed repeats the same sequence on every run, so a reported round and step can be
    // reproduced.
    std::mt19937 random(1998);
    for (int round = 0; round < 20; ++round) {
        DXFHandleRegistry registry;
        registry.startHandleRegistry();
        std::set<std::uint64_t> model;
        // The range lies on both sides of 0x60000 and is narrow, so registrations hit the start
        // value, repeat themselves and join into runs.
        std::uniform_int_distribution<std::uint64_t> near(0x5FF00, 0x60100);
        for (int step = 0; step < 600; ++step) {
            if (random() % 3 == 0) {
                const std::uint64_t handle = near(random);
                registry.registerHandle(handle);
                model.insert(handle);
            } else {
                ASSERT_EQ(registry.allocateHandle().value_or(0), modelAllocation(model))
                    << "round " << round << " step " << step;
            }
            ASSERT_EQ(registry.count(), model.size());
        }
    }
}

TEST(DXFHandleRegistry, OnlyAReaderHandedTheRegistryRegistersIntoIt) {
    const char* text = "0\nLAYER\n5\n1F\n0\nLTYPE\n5\n2A\n105\n2B\n0\nEOF\n";
    DXFHandleRegistry exportRegistry;
    exportRegistry.startHandleRegistry();
    // A drawing opened on another thread while the export runs reads without it.
    dxfPairs(text);
    EXPECT_EQ(exportRegistry.count(), 0u);
    dxfPairs(text, &exportRegistry);
    // Code 105 carries a handle as code 5 does, so 1F, 2A and 2B make three.
    EXPECT_EQ(exportRegistry.count(), 3u);
    EXPECT_TRUE(exportRegistry.contains(0x2B));
}

} // namespace
