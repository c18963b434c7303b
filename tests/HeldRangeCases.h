#pragma once

// The table of hostile numbers that the range tests of several folders feed to the real fields of a value:
// each setter keeps only a finite number within the field's range (no number changes nothing, any other
// takes the nearest bound), what is kept is written and reads back whole, and a stored form that carries
// such a number under the field's key reads as a legal value.

#include "foundation/StoredRepairs.h"

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <string_view>

template <typename V> struct HeldRange {
    std::string_view key;
    void (*set)(V&, double);
    double (*get)(const V&);
    double low;
    double high = vld_stored::kMaxStoredCoordinate;
};

// make gives a value as the program makes one; a stored form is read onto another made so.
template <typename V>
void expectHeldRanges(std::span<const HeldRange<V>> fields, const std::function<platform::Ref<V>()>& make) {
    const auto read = [&make](const platform::PlistValue& list) {
        const platform::Ref<V> value = make();
        value->loadPropertyListRepresentation(list);
        return value;
    };
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    for (const HeldRange<V>& field : fields) {
        const std::string row(field.key);
        const double start = (field.low + field.high) / 2;
        for (const double given : {kNaN, kInf, -kInf, -5.0, 1e300, start}) {
            const platform::Ref<V> value = make();
            field.set(*value, start);
            field.set(*value, given);
            const double expected = std::isnan(given) ? start : std::clamp(given, field.low, field.high);
            EXPECT_EQ(field.get(*value), expected) << row << " given " << given;
            EXPECT_EQ(field.get(*read(value->propertyListRepresentation())), expected)
                << row << " given " << given << " reads back whole";
        }
        for (const char* text : {"nan", "inf", "-inf", "-5", "1e300"}) {
            platform::PlistValue list = make()->propertyListRepresentation();
            ASSERT_TRUE(list.isDictionary()) << row;
            list.set(field.key, platform::PlistValue::string(text));
            const double stored = field.get(*read(list));
            EXPECT_TRUE(std::isfinite(stored)) << row << " stored as " << text;
            EXPECT_GE(stored, field.low) << row << " stored as " << text;
            EXPECT_LE(stored, field.high) << row << " stored as " << text;
        }
    }
}
