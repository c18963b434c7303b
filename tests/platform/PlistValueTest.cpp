/*
 * Pins down how a property list value answers when asked for a type it may not hold, how text
 * turns into numbers, and how dictionaries and copies behave under change. Each test builds its
 * own values and shares nothing with the others. The number tests compare results exactly, first
 * against a table and then against the standard library's own reading. The container tests change
 * one copy and then look at the other as well, since a change leaking across is the failure they
 * are there to catch.
 */
#include "platform/PlistValue.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace platform;

TEST(PlistValue, TypedGettersAnswerNothingOnTheWrongType) {
    // Later checks pick values by position: 1 is the string, 2 the integer, 5 the data, 7 the
    // array and 8 the dictionary. New entries belong at the end, or those indexes must change too.
    const PlistValue values[] = {
        PlistValue(),
        PlistValue::string("x"),
        PlistValue::integer(3),
        PlistValue::real(2.5),
        PlistValue::boolean(true),
        PlistValue::data(PlistData{1, 2}),
        PlistValue::date({10}),
        PlistValue::array({PlistValue::integer(1)}),
        PlistValue::dictionary({{"a", PlistValue::integer(1)}}),
    };
    for (const PlistValue& v : values) {
        const int t = static_cast<int>(v.type());
        // Each comparison works both ways: the getter must answer for its own type and must stay
        // empty for the others. The integer 3 therefore gives nothing through asReal, and the null
        // value gives nothing at all.
        EXPECT_EQ(v.asString() != nullptr, v.type() == PlistValue::Type::string) << t;
        EXPECT_EQ(v.asData() != nullptr, v.type() == PlistValue::Type::data) << t;
        EXPECT_EQ(v.asArray() != nullptr, v.type() == PlistValue::Type::array) << t;
        EXPECT_EQ(v.asDictionary() != nullptr, v.type() == PlistValue::Type::dictionary) << t;
        EXPECT_EQ(v.asInteger().has_value(), v.type() == PlistValue::Type::integer) << t;
        EXPECT_EQ(v.asReal().has_value(), v.type() == PlistValue::Type::real) << t;
        EXPECT_EQ(v.asBoolean().has_value(), v.type() == PlistValue::Type::boolean) << t;
        EXPECT_EQ(v.asDate().has_value(), v.type() == PlistValue::Type::date) << t;
        // Looking inside a value that is no container yields null instead of failing, which lets
        // lookups be chained without a type check at each step.
        EXPECT_TRUE(v["a"].isNull() || v.isDictionary()) << t;
        EXPECT_TRUE(v.at(0).isNull() || v.isArray()) << t;
    }
    EXPECT_EQ(values[1].stringValue(), "x");
    // An integer is not turned into text: 3 reads as an empty string, although text does turn into
    // numbers.
    EXPECT_EQ(values[2].stringValue(), "");
    EXPECT_EQ(values[8]["a"].integerValue(), 1);
    EXPECT_TRUE(values[8]["b"].isNull());
    EXPECT_TRUE(values[7].at(1).isNull());
    EXPECT_EQ(values[5].doubleValue(), 0);
}

TEST(PlistValue, NumbersFromStringsAndNumbers) {
    struct Case {
        const char* text;
        double d;
        std::int64_t i;
        bool b;
    };
    // The three readings follow different rules. The double takes the longest decimal number after
    // leading blanks, exponent included; the integer stops at the first character that is no
    // digit, so "1e3" gives 1000 and 1. The boolean follows the integer for numeric text, so "0.5"
    // is false and "1e-400" is true although its double is 0. Hex, "inf" and "nan" are not read as
    // numbers, and integers out of range stop at the nearest limit.
    const Case cases[] = {
        {"0.5", 0.5, 0, false},
        {"  -12.75mm", -12.75, -12, true},
        {"\t\n+3", 3, 3, true},
        {"1e3", 1000, 1, true},
        {"1e", 1, 1, true},
        {"2.5E-1x", 0.25, 2, true},
        {".5", 0.5, 0, false},
        {"-.5", -0.5, 0, false},
        {"abc", 0, 0, false},
        {"", 0, 0, false},
        {"-", 0, 0, false},
        {"0x1A", 0, 0, false},
        {"inf", 0, 0, false},
        {"nan", 0, 0, false},
        {"1,5", 1, 1, true},
        {"YES", 0, 0, true},
        {"NO", 0, 0, false},
        {"true", 0, 0, true},
        {"007", 7, 7, true},
        {"99999999999999999999", 1e20, std::numeric_limits<std::int64_t>::max(), true},
        {"-99999999999999999999", -1e20, std::numeric_limits<std::int64_t>::min(), true},
        {"-9223372036854775808", -9223372036854775808.0, std::numeric_limits<std::int64_t>::min(), true},
        {"1e400", HUGE_VAL, 1, true},
        {"1e-400", 0, 1, true},
    };
    for (const Case& c : cases) {
        PlistValue v = PlistValue::string(c.text);
        EXPECT_EQ(v.doubleValue(), c.d) << c.text;
        EXPECT_EQ(v.integerValue(), c.i) << c.text;
        EXPECT_EQ(v.boolValue(), c.b) << c.text;
    }
    // A real loses its fraction towards zero, so -2.9 gives -2 and not -3. Too large a value is
    // clamped and NaN becomes 0, cases a bare C++ cast leaves undefined.
    EXPECT_EQ(PlistValue::real(-2.9).integerValue(), -2);
    EXPECT_EQ(PlistValue::real(1e30).integerValue(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(PlistValue::real(std::nan("")).integerValue(), 0);
    EXPECT_EQ(PlistValue::integer(7).doubleValue(), 7);
    EXPECT_EQ(PlistValue::boolean(true).doubleValue(), 1);
    EXPECT_TRUE(PlistValue::integer(2).boolValue());
}

// Plain decimals of up to 15 digits take a quicker way than the full reader: each must come out as the
// very double the full reader gives, the nearest to the text, for every place of the point and for
// digits that make the nearest double hard to find (long runs of nines, halfway-looking tails).
TEST(PlistValue, PlainDecimalsReadAsTheNearestDouble) {
    // The sign is taken off before parsing and put back by negation, so "-0" gives minus zero.
    const auto fullReading = [](const std::string& text) {
        double value = 0;
        const char* first = text.data() + (text[0] == '-' ? 1 : 0);
        std::from_chars(first, text.data() + text.size(), value);
        return text[0] == '-' ? -value : value;
    };
    std::vector<std::string> texts = {"0",
                                      "-0",
                                      "0.1",
                                      "0.3",
                                      "2.675",
                                      "1.005",
                                      "12.5",
                                      "-12.75",
                                      "999999999999999",
                                      "0.999999999999999",
                                      "123456789.012345",
                                      "4.35",
                                      "8.1",
                                      "0.000000000000001",
                                      "5.",
                                      "100000000000000"};
    // The fixed seed makes every run try the same texts, so a failure can be repeated. It must not
    // be zero, since shifting and xoring would then yield zero for ever.
    std::uint64_t seed = 0x2545F4914F6CDD1Dull;
    for (int n = 0; n < 20000; ++n) {
        seed ^= seed << 13, seed ^= seed >> 7, seed ^= seed << 17;
        const std::size_t digits = 1 + seed % 15;
        std::string text = std::to_string(seed >> 8).substr(0, digits);
        // The point may fall anywhere from before the first digit to after the last. For "1234", 0
        // gives ".1234" and 2 gives "12.34", while 4 leaves a whole number; a trailing point is
        // tried only by "5." in the list above.
        const std::size_t point = (seed >> 4) % (text.size() + 1);
        if (point < text.size())
            text.insert(point, ".");
        if (seed & 1)
            text.insert(0, "-");
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        const double expected = fullReading(text);
        const double read = stringDoubleValue(text);
        // Comparing bits tells minus zero from zero, which == would treat as equal.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(expected)) << text;
    }
}

TEST(PlistValue, DictionariesKeepInsertionOrderAndCompareWithoutIt) {
    PlistDictionary d;
    d.set("Zeta", PlistValue::integer(1));
    d.set("Alpha", PlistValue::integer(2));
    d.set("Mid", PlistValue::integer(3));
    d.set("Zeta", PlistValue::integer(9));
    EXPECT_EQ(d.keys(), (std::vector<std::string>{"Zeta", "Alpha", "Mid"})) << "replacing keeps the place";
    EXPECT_EQ(d.sortedKeys(), (std::vector<std::string>{"Alpha", "Mid", "Zeta"}));
    EXPECT_EQ(d.value("Zeta").integerValue(), 9);
    EXPECT_TRUE(d.remove("Alpha"));
    EXPECT_FALSE(d.remove("Alpha"));
    EXPECT_EQ(d.keys(), (std::vector<std::string>{"Zeta", "Mid"}));
    // Removing "Alpha" moves "Mid" from the third place to the second, so a lookup relying on the
    // old place would miss it.
    EXPECT_EQ(d.value("Mid").integerValue(), 3) << "lookups still work after a removal";

    PlistDictionary reversed{{"Mid", PlistValue::integer(3)}, {"Zeta", PlistValue::integer(9)}};
    EXPECT_TRUE(d == reversed);
    reversed.set("Mid", PlistValue::real(3));
    EXPECT_FALSE(d == reversed) << "an integer and a real are different values";
}

TEST(PlistValue, CopiesShareUntilChanged) {
    PlistValue original = PlistValue::dictionary({{"list", PlistValue::array({PlistValue::integer(1)})}});
    PlistValue copy = original;
    copy.set("extra", PlistValue::string("x"));
    // This is a value of its own, so the longer list reaches the copy only through the set below.
    PlistValue list = copy["list"];
    list.append(PlistValue::integer(2));
    copy.set("list", list);

    EXPECT_EQ(original.count(), 1u);
    EXPECT_EQ(original["list"].count(), 1u);
    EXPECT_EQ(copy.count(), 2u);
    EXPECT_EQ(copy["list"].count(), 2u);
    EXPECT_FALSE(original == copy);

    PlistValue text = PlistValue::string("s");
    text.set("k", PlistValue::integer(1));
    text.append(PlistValue::integer(1));
    EXPECT_EQ(text, PlistValue::string("s")) << "container changes do nothing to other types";
    EXPECT_EQ(text.mutableDictionary(), nullptr);
}

// Past a dozen or so entries a dictionary keeps an index beside its entries; copies, removals and
// reassignments must keep the two in step.
TEST(PlistValue, LargeDictionariesFindEveryKeyAfterCopiesAndRemovals) {
    PlistDictionary big;
    for (int i = 0; i < 40; ++i)
        big.set("key" + std::to_string(i), PlistValue::integer(i));
    PlistDictionary copy = big;
    ASSERT_TRUE(copy.remove("key3"));
    // Replacing key39 leaves it in last place, which the order checked after the removals depends
    // on.
    copy.set("key39", PlistValue::integer(-1));
    for (int i = 0; i < 40; ++i) {
        const std::string key = "key" + std::to_string(i);
        EXPECT_EQ(big.value(key).integerValue(), i) << key;
        if (i == 3)
            EXPECT_FALSE(copy.contains(key));
        else
            EXPECT_EQ(copy.value(key).integerValue(), i == 39 ? -1 : i) << key;
    }
    // Starting from one entry makes the assignment cross from a small dictionary to a large one.
    PlistDictionary small{{"a", PlistValue::integer(1)}};
    small = copy;
    EXPECT_EQ(small.value("key20").integerValue(), 20);
    // Taking the front entry shifts all the others each time. The 39 entries shrink to 2, passing
    // the size where the index stops being used.
    while (small.size() > 2)
        small.remove(small.keys().front());
    EXPECT_EQ(small.keys(), (std::vector<std::string>{"key38", "key39"})) << "down to a scanned size";
    EXPECT_EQ(small.value("key38").integerValue(), 38);

    PlistValue value = PlistValue::dictionary(big);
    const PlistValue& missing = value["nothing"];
    EXPECT_TRUE(missing.isNull());
    PlistValue moved = std::move(value);
    EXPECT_EQ(moved["key7"].integerValue(), 7);
    // This promises more than C++ does in general, where a moved-from object may hold any valid
    // state.
    EXPECT_TRUE(value.isNull()) << "a value moved from is left empty"; // NOLINT(bugprone-use-after-move)
}
