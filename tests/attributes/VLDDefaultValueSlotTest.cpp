#include "attributes/VLDDefaultValueSlot.h"

#include "attributes/VLDLock.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>
#include <vector>

using platform::Ref;

namespace {

// A key the user defaults never hold: the slot starts from the factory value.
constexpr std::string_view kUnstoredKey = "VLDDefaultValueSlotTestUnstored";

Ref<const VLDLock> lockWithPin(std::int32_t pin) {
    const Ref<VLDMutableLock> made = platform::make<VLDMutableLock>();
    made->setNumericPin(pin);
    return VLDLock::withLock(*made);
}

TEST(VLDDefaultValueSlot, HandsOutWhatWasSetLast) {
    VLDDefaultValueSlot<VLDLock> slot(kUnstoredKey);
    EXPECT_EQ(slot.value(), VLDLock::sharedDefaultDefault());

    const Ref<const VLDLock> centre = lockWithPin(kGridRefCenter);
    slot.set(centre);
    EXPECT_EQ(slot.value(), centre);
    slot.set(nullptr);
    EXPECT_EQ(slot.value(), centre) << "a null value leaves the slot as it is";

    // A value set again is handed out as the same object, however often it was replaced meanwhile.
    const Ref<const VLDLock> bottom = lockWithPin(kGridRefBottomRight);
    slot.set(bottom);
    slot.set(centre);
    EXPECT_EQ(slot.value(), centre);

    slot.reload();
    EXPECT_EQ(slot.value(), VLDLock::sharedDefaultDefault()) << "nothing stored reads back the factory lock";
}

// Graphics are made on several threads while the user picks other defaults: every value handed out stays
// alive and whole, even one replaced between a reader finding it and taking its reference. The values set
// are owned by the slot alone, so one freed too early is a use after free the sanitizer reports.
TEST(VLDDefaultValueSlot, ReadersOnOtherThreadsGetLiveValuesWhileItIsSet) {
    VLDDefaultValueSlot<VLDLock> slot(kUnstoredKey);
    const std::array<std::int32_t, 3> pins{kGridRefCenter, kGridRefBottomRight, kGridRefTopLeft};
    std::atomic<bool> done{false};
    std::atomic<int> unexpected{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < 4; ++r)
        readers.emplace_back([&] {
            while (!done.load()) {
                const Ref<const VLDLock> read = slot.value();
                const std::int32_t pin = read ? read->numericPin() : -1;
                if (pin != kGridRefCenter && pin != kGridRefBottomRight && pin != kGridRefTopLeft)
                    unexpected.fetch_add(1);
            }
        });
    for (int round = 0; round < 2000; ++round)
        slot.set(lockWithPin(pins[static_cast<std::size_t>(round) % pins.size()]));
    done = true;
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(unexpected.load(), 0);
    EXPECT_EQ(slot.value()->numericPin(), pins[1999 % pins.size()]);
}

} // namespace
