#include "platform/PlistValuePool.h"

#include "platform/ArchiveStream.h"
#include "platform/PropertyListSerialization.h"

#include <functional>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The storage a value shares with its copies; null for scalars.
const void* storage(const PlistValue& value) {
    if (value.asString())
        return value.asString();
    if (value.asArray())
        return value.asArray();
    return value.asDictionary();
}

} // namespace

// Values built the way a reader builds them, items first, each through the pool.
TEST(PlistValuePool, KeepsEqualValuesOnceAndTellsNearOnesApart) {
    using Make = std::function<PlistValue(PlistValuePool&)>;
    const auto point = [](const char* firstKey, const char* secondKey) {
        return [=](PlistValuePool& pool) {
            PlistDictionary entries;
            entries.set(firstKey, pool.string("0"));
            entries.set(secondKey, pool.string("10"));
            return pool.intern(PlistValue::dictionary(std::move(entries)));
        };
    };
    // As the typed-archive reader gathers a dictionary: its entries after those of the dictionaries it
    // is read inside.
    const auto readPoint = [](const char* firstKey, const char* secondKey) {
        return [=](PlistValuePool& pool) {
            PlistValuePool::EntriesRead entries{{"Outer", pool.string("1")}};
            entries.emplace_back(firstKey, pool.string("0"));
            entries.emplace_back(secondKey, pool.string("10"));
            return pool.dictionary(entries, 1);
        };
    };
    const auto pair = [](PlistValue first, PlistValue second) {
        return [=](PlistValuePool& pool) { return pool.intern(PlistValue::array({first, second})); };
    };
    struct Case {
        const char* name;
        Make first, second;
        bool shared;
    };
    const Case cases[] = {
        {"equal words", [](PlistValuePool& pool) { return pool.string("NO"); },
         [](PlistValuePool& pool) { return pool.intern(PlistValue::string("NO")); }, true},
        {"different words", [](PlistValuePool& pool) { return pool.string("NO"); },
         [](PlistValuePool& pool) { return pool.string("No"); }, false},
        {"equal points", point("X", "Y"), point("X", "Y"), true},
        {"the same entries in another order", point("X", "Y"), point("Y", "X"), false},
        {"a point made whole and one read entry by entry", point("X", "Y"), readPoint("X", "Y"), true},
        {"points read entry by entry", readPoint("X", "Y"), readPoint("X", "Y"), true},
        {"a point read entry by entry and one made whole", readPoint("X", "Y"), point("X", "Y"), true},
        {"points read with their entries in another order", readPoint("X", "Y"), readPoint("Y", "X"), false},
        {"equal numbers", pair(PlistValue::integer(1), PlistValue::real(0.5)),
         pair(PlistValue::integer(1), PlistValue::real(0.5)), true},
        {"an integer and a real of one value", pair(PlistValue::integer(1), PlistValue::integer(2)),
         pair(PlistValue::real(1), PlistValue::integer(2)), false},
        {"zero and minus zero", pair(PlistValue::real(0.0), PlistValue::boolean(true)),
         pair(PlistValue::real(-0.0), PlistValue::boolean(true)), false},
        {"true and 1", pair(PlistValue::boolean(true), PlistValue()),
         pair(PlistValue::integer(1), PlistValue()), false},
    };
    for (const Case& c : cases) {
        PlistValuePool pool;
        const PlistValue first = c.first(pool);
        const PlistValue second = c.second(pool);
        // Values kept apart keep what tells them apart (minus zero compares equal to zero, yet is written
        // with its sign).
        EXPECT_EQ(storage(first) == storage(second), c.shared) << c.name;
        if (c.shared) {
            EXPECT_EQ(first, second) << c.name;
        }
    }
}

// A tree made in memory, each part a copy of its own, shares its equal small parts from the leaves up; a
// container too large for the pool is made again of shared parts, equal but its own.
TEST(PlistValuePool, AWholeTreeMadeInMemorySharesItsEqualSmallParts) {
    const auto style = [](const char* red) {
        return PlistValue::dictionary({{"Fill", PlistValue::dictionary({{"R", PlistValue::string(red)}})},
                                       {"Width", PlistValue::real(0.5)}});
    };
    const auto large = [] {
        PlistArray items;
        for (int i = 0; i < 40; ++i)
            items.push_back(PlistValue::integer(i));
        return PlistValue::array(std::move(items));
    };
    PlistValuePool pool;
    const PlistValue first = pool.internWhole(style("1"));
    const PlistValue second = pool.internWhole(style("1"));
    const PlistValue other = pool.internWhole(style("0.5"));
    EXPECT_EQ(storage(first), storage(second));
    EXPECT_EQ(first, style("1"));
    EXPECT_NE(storage(first), storage(other));
    EXPECT_EQ(storage(first["Width"]), storage(other["Width"]));
    const PlistValue big = pool.internWhole(large());
    EXPECT_EQ(big, large());
    EXPECT_NE(storage(big), storage(pool.internWhole(large())));
}

// Every reader keeps equal values once; a value changed after reading detaches from the one it shared.
TEST(PlistValuePool, ReadersShareEqualValuesAndChangesStayApart) {
    const PlistValue style = PlistValue::dictionary(
        {{"DrawsLine", PlistValue::string("NO")}, {"LineWidth", PlistValue::string("1")}});
    PlistValue graphic = PlistValue::dictionary({{"Class", PlistValue::string("Shape")}, {"Style", style}});
    // A text read as a value and then as a key ("NO", "Shape") reads alike both ways.
    const PlistValue written =
        PlistValue::array({graphic, graphic, PlistValue::string("NO"),
                           PlistValue::dictionary({{"NO", PlistValue::string("x")}, {"Shape", style}})});

    struct Case {
        const char* name;
        std::function<bool(PlistValue*)> writeAndRead;
    };
    const auto serialized = [&](PropertyListFormat format) {
        return [&, format](PlistValue* read) {
            PlistData data;
            return PropertyListSerialization::dataFromPropertyList(written, format, &data, nullptr) &&
                   PropertyListSerialization::propertyListFromData(data, read, nullptr, nullptr);
        };
    };
    const Case cases[] = {
        {"XML", serialized(PropertyListFormat::xml)},
        {"binary", serialized(PropertyListFormat::binary)},
        {"typed archive",
         [&](PlistValue* read) {
             PlistData data;
             return archivedDataWithValue(written, &data, nullptr) && unarchiveValue(data, read, nullptr);
         }},
    };
    for (const Case& c : cases) {
        PlistValue read;
        ASSERT_TRUE(c.writeAndRead(&read)) << c.name;
        ASSERT_EQ(read, written) << c.name;
        EXPECT_EQ(storage(read.at(0)), storage(read.at(1))) << c.name;
        EXPECT_EQ(storage(read.at(0)["Style"]["DrawsLine"]), storage(read.at(2))) << c.name;

        PlistValue changed = read.at(0);
        changed.mutableDictionary()->find("Style")->set("DrawsLine", PlistValue::string("YES"));
        EXPECT_EQ(changed["Style"]["DrawsLine"].stringValue(), "YES") << c.name;
        EXPECT_EQ(read, written) << c.name << ": a change reached the values it shared";
    }
}

// A forged dictionary naming a key twice reads as the dictionary would be built (the later value in the
// first one's place) and is never handed out for the entries as read, nor they for it.
TEST(PlistValuePool, ADictionaryReadWithAKeyTwiceIsMadeAsBuilt) {
    PlistValuePool pool;
    const auto read = [&pool](std::initializer_list<std::pair<const char*, const char*>> items) {
        PlistValuePool::EntriesRead entries;
        for (const auto& [key, text] : items)
            entries.emplace_back(key, pool.string(text));
        return pool.dictionary(entries, 0);
    };
    const PlistValue twice = read({{"X", "0"}, {"Y", "5"}, {"X", "1"}});
    ASSERT_EQ(twice.count(), 2u);
    EXPECT_EQ(twice["X"].stringValue(), "1");
    EXPECT_EQ(twice.asDictionary()->keys(), (std::vector<std::string>{"X", "Y"}));
    EXPECT_EQ(read({{"X", "0"}, {"Y", "5"}, {"X", "1"}}), twice);
    const PlistValue once = read({{"X", "1"}, {"Y", "5"}});
    EXPECT_EQ(once, twice);
    EXPECT_EQ(read({{"X", "0"}, {"Y", "5"}})["X"].stringValue(), "0");
}

// Keys longer than a key holds in itself are read once per file and shared by every dictionary naming
// them; read back in any format they equal the keys built in code, short, long or lasting alike.
TEST(PlistValuePool, LongKeysReadBackEqualAndShared) {
    const auto element = [](const char* kind) {
        PlistDictionary entries;
        entries.set(PlistKey::constant("BezierPathElement"), PlistValue::string(kind));
        entries.set("PositionPoint", PlistValue::string("{1, 2}"));
        entries.set(std::string("AKeyWellPastTheInsideLength"), PlistValue::integer(7));
        return PlistValue::dictionary(std::move(entries));
    };
    // The first two elements are equal (one shared dictionary) and the third apart, so that sharing the
    // key is not just sharing the whole dictionary; the large one is read entry by entry.
    PlistDictionary large;
    for (int i = 0; i < 40; ++i)
        large.set("LongEnoughKeyNumber" + std::to_string(i), element(i % 2 ? "LineTo" : "MoveTo"));
    const PlistValue written = PlistValue::array(
        {element("MoveTo"), element("MoveTo"), element("CurveTo"), PlistValue::dictionary(std::move(large))});

    const auto keyOf = [](const PlistValue& value, std::size_t index) -> const PlistKey& {
        return std::next(value.asDictionary()->begin(), static_cast<std::ptrdiff_t>(index))->first;
    };
    for (const PropertyListFormat format : {PropertyListFormat::xml, PropertyListFormat::binary}) {
        PlistData data;
        PlistValue read;
        ASSERT_TRUE(PropertyListSerialization::dataFromPropertyList(written, format, &data, nullptr));
        ASSERT_TRUE(PropertyListSerialization::propertyListFromData(data, &read, nullptr, nullptr));
        ASSERT_EQ(read, written);
        const PlistValue& large = read.at(3);
        for (std::size_t k : {0u, 2u}) {
            EXPECT_EQ(keyOf(read.at(0), k), keyOf(written.at(0), k));
            EXPECT_TRUE(keyOf(read.at(0), k).sharesTextWith(keyOf(read.at(2), k))) << k;
            EXPECT_TRUE(keyOf(read.at(0), k).sharesTextWith(keyOf(large["LongEnoughKeyNumber1"], k))) << k;
        }
        EXPECT_EQ(large["LongEnoughKeyNumber39"]["BezierPathElement"].stringValue(), "LineTo");
    }
    PlistData archived;
    PlistValue unarchived;
    ASSERT_TRUE(archivedDataWithValue(written, &archived, nullptr));
    ASSERT_TRUE(unarchiveValue(archived, &unarchived, nullptr));
    ASSERT_EQ(unarchived, written);
    EXPECT_TRUE(keyOf(unarchived.at(0), 0).sharesTextWith(keyOf(unarchived.at(2), 0)));
}

// Copies of a key share a long text and own a short one; a moved-from key is empty and reusable.
TEST(PlistKey, CopiesShareLongTextAndCompareAsText) {
    const std::string longText = "BezierPathElement";
    for (const std::string_view text : {std::string_view("X"), std::string_view(longText)}) {
        PlistKey made(text);
        const PlistKey copy = made;
        EXPECT_EQ(copy, text);
        EXPECT_EQ(copy.sharesTextWith(made), text.size() > PlistKey::kInside) << text;
        PlistKey moved = std::move(made);
        EXPECT_EQ(moved, text);
        EXPECT_TRUE(made.empty());
        made = moved;
        EXPECT_EQ(made, copy);
        EXPECT_LT(PlistKey("A"), made);
    }
    const PlistKey lasting = PlistKey::constant(longText);
    EXPECT_EQ(lasting.data(), longText.data()) << "a lasting key is not copied";
    EXPECT_EQ(PlistKey(lasting), std::string_view(longText));
}
