#pragma once

// The tables of damaged stored values that the repair tests of several folders read: one key of a sound
// stored list replaced, the list read into a new graphic, one number read back, and whether a repair was
// counted for the user to hear of.

#include "foundation/StoredRepairs.h"

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>
#include <string_view>

template <typename G> struct StoredRepairCase {
    std::string_view key;
    platform::PlistValue stored;
    std::function<double(const G&)> read;
    double expected;
    bool repaired;
};

// Each case's key replaced in good and read by read, which answers the graphic it read.
template <typename G>
void expectStoredRepairs(const platform::PlistValue& good, std::span<const StoredRepairCase<G>> cases,
                         const std::function<platform::Ref<G>(const platform::PlistValue&)>& read) {
    for (const StoredRepairCase<G>& c : cases) {
        platform::PlistValue list = good;
        list.mutableDictionary()->set(std::string(c.key), c.stored);
        const std::string row = std::string(c.key) + " " + std::string(c.stored.stringValue());
        const StoredRepairCount repairs;
        const platform::Ref<G> graphic = read(list);
        ASSERT_TRUE(graphic) << row;
        EXPECT_EQ(c.read(*graphic), c.expected) << row;
        EXPECT_EQ(repairs.repairs() > 0, c.repaired) << row;
    }
}

// A transform's coefficient dictionary as drawings store it: scale along both axes, moved by shiftX.
inline platform::PlistValue storedTransformList(const char* scale, const char* shiftX) {
    platform::PlistDictionary m;
    for (const char* key : {"coefficientM11", "coefficientM22"})
        m.set(key, platform::PlistValue::string(scale));
    for (const char* key : {"coefficientM12", "coefficientM21", "coefficientTY"})
        m.set(key, platform::PlistValue::string("0"));
    m.set("coefficientTX", platform::PlistValue::string(shiftX));
    return platform::PlistValue::dictionary(std::move(m));
}
