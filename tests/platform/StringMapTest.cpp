/*
 * Checks a string-keyed map through insert, find, contains and size: first with a few keys that
 * are easily confused, then with 50000 keys, both in a map that has to grow and in one constructed
 * with that count.
 */
#include "platform/StringMap.h"

#include <gtest/gtest.h>

#include <string>

using platform::StringMap;

TEST(StringMap, TheFirstInsertionOfAKeyKeepsItAndLookupsFindWhatWasPut) {
    StringMap<int> map;
    EXPECT_EQ(map.find("G1"), nullptr);
    EXPECT_TRUE(map.insert("G1", 1).second);
    EXPECT_TRUE(map.insert("", 2).second);
    // A refused insertion still hands back the entry already there, so first points at 1 and not
    // at the 3 just offered.
    const auto again = map.insert("G1", 3);
    EXPECT_FALSE(again.second);
    EXPECT_EQ(*again.first, 1);
    struct Case {
        const char* key;
        const int* expected;
    };
    // The expected values are held by address so that a null pointer can mark a key that must not
    // be found.
    const int one = 1;
    const int two = 2;
    const Case cases[] = {{"G1", &one}, {"", &two}, {"G", nullptr}, {"G10", nullptr}, {"g1", nullptr}};
    for (const Case& c : cases) {
        const int* found = map.find(c.key);
        ASSERT_EQ(found == nullptr, c.expected == nullptr) << '"' << c.key << '"';
        if (found) {
            EXPECT_EQ(*found, *c.expected) << c.key;
        }
    }
    EXPECT_EQ(map.size(), 2u);
}

// Growing past its first table many times over, every key still finds its own value; and a reserved map
// keeps the same answers.
TEST(StringMap, ManyKeysEachFindTheirOwnValueAcrossGrowth) {
    for (const std::size_t reserved : {std::size_t{0}, std::size_t{50000}}) {
        StringMap<std::size_t> map(reserved);
        constexpr std::size_t kCount = 50000;
        for (std::size_t i = 0; i < kCount; ++i)
            ASSERT_TRUE(map.insert("T" + std::to_string(i), i).second) << i;
        ASSERT_EQ(map.size(), kCount);
        for (std::size_t i = 0; i < kCount; ++i) {
            const std::size_t* found = map.find("T" + std::to_string(i));
            ASSERT_NE(found, nullptr) << i;
            EXPECT_EQ(*found, i);
            EXPECT_FALSE(map.contains("U" + std::to_string(i)));
        }
        // The copy is taken before "extra" goes in; a table shared between the two maps would show
        // the key in both.
        const StringMap<std::size_t> copy = map;
        map.insert("extra", 1);
        EXPECT_FALSE(copy.contains("extra"));
        EXPECT_EQ(*copy.find("T49999"), 49999u);
    }
}
