/*
 * Checks an archive store that writes equal values once and refers to them by short index strings.
 * A value is filed in a match store for its class, in one of 16 bins chosen by its hash index; its
 * reference is position × 16 + bin. Loading does the reverse: lists of registered classes are
 * rebuilt into shared objects, while those of other classes stay plain lists. Small value and
 * wrapper classes with hash indexes chosen by the tests make bins and collisions predictable. The
 * class registry and the build counter are shared by the tests in the process, so registration
 * happens once and builds are counted as differences.
 */
#include "foundation/VLDArchiveStore.h"

#include "foundation/VLDArchiveClassRegistry.h"
#include "foundation/VLDArchiveStoreTargetO.h"
#include "foundation/VLDMatch.h"
#include "foundation/VLDMatchStore.h"

#include <thread>
#include <vector>

#include <gtest/gtest.h>

using platform::make;
using platform::PlistArray;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

// An immutable value: a text and a bin of its own choosing; equal texts match.
class TestValue : public VLDImmutablePersistence {
public:
    // The bin is given separately from the text, so a test can force unequal values into one bin.
    TestValue(std::string text, unsigned bin) : text(std::move(text)), bin(bin) {}
    std::string_view className() const override { return "VLDTestValue"; }
    // Compares the text and leaves the bin out. The cast also accepts the mutable subclass, which
    // is what lets a mutable twin match an immutable entry.
    bool targetMatches(const VLDArchiveHash& other) const override {
        const auto* value = dynamic_cast<const TestValue*>(&other);
        return value && value->text == text;
    }
    // Returned as given, even above 15; bringing it into range is left to the store.
    unsigned hashIndex() const override { return bin; }
    // Writes the bin as text; the registered factory below reads it back as an integer.
    PlistValue immutablePropertyList() const override {
        return PlistValue::dictionary(
            {{"Text", PlistValue::string(text)}, {"Bin", PlistValue::string(std::to_string(bin))}});
    }

    std::string text;
    unsigned bin;
};

// Differs from its base in the class name alone, so any sharing between the two has to come from
// how the store treats the name.
class MutableTestValue : public TestValue {
public:
    using TestValue::TestValue;
    std::string_view className() const override { return "VLDMutableTestValue"; }
};

// Counts the values the registry builds, to show entries are rebuilt once per entry.
int builtValues = 0;

// The registry refuses a name that is already taken and keeps its entries for the whole process.
// The static local runs the registration once, so any test can call this first, in any order or
// when run on its own.
void registerTestClasses() {
    static const bool registered = [] {
        VLDArchiveClassRegistry::registerImmutableClass(
            "VLDTestValue", [](const PlistValue& list) -> Ref<const VLDImmutablePersistence> {
                if (!list.isDictionary())
                    return nullptr;
                // Counted after the dictionary check, so the counter shows built objects and not
                // attempts.
                ++builtValues;
                return make<TestValue>(std::string(list["Text"].stringValue()),
                                       static_cast<unsigned>(list["Bin"].integerValue()));
            });
        VLDArchiveClassRegistry::registerImmutableClass(
            "VLDTestGradient", [](const PlistValue& list) -> Ref<const VLDImmutablePersistence> {
                // Packs the two fields it reads into the text, class name before the bar and kind
                // after it. A test can then see from the built object which list the store handed
                // over; a missing field leaves its side empty.
                auto value = make<TestValue>("gradient", 0);
                value->text = std::string(list["GradientFillClass"].stringValue()) + "|" +
                              std::string(list["GradientGradientConvergence"]["Kind"].stringValue());
                return value;
            });
        return true;
    }();
    (void)registered;
}

// A wrapper that builds its own property list, with an optional per-use key.
class TestWrapper : public VLDArchiveStoreTargetO {
public:
    // The OwnedByRef argument is passed on to the base; the tests create wrappers through
    // makeArchiveTarget, which supplies it.
    TestWrapper(OwnedByRef owned, std::string shape, std::string place)
        : VLDArchiveStoreTargetO(owned), shape(std::move(shape)), place(std::move(place)) {}
    std::string_view className() const override { return "VLDTestWrapper"; }
    // The place is left out of the comparison on purpose: it belongs to a single use, and
    // comparing it would stop two uses of one shape from sharing an entry.
    bool targetMatches(const VLDArchiveHash& other) const override {
        const auto* wrapper = dynamic_cast<const TestWrapper*>(&other);
        return wrapper && wrapper->shape == shape;
    }
    // The length of the shape is the hash, so "square" and "circle" both land in bin 6 without
    // being equal.
    unsigned hashIndex() const override { return static_cast<unsigned>(shape.size()); }
    // Decides the form of the reference: with a place it is a dictionary holding the index and the
    // place, without one it is the bare index string.
    bool hasDynamicContent() const override { return !place.empty(); }
    void addDynamicProperties(PlistDictionary* dictionary) const override {
        dictionary->set("Place", PlistValue::string(place));
    }
    // Looks for an existing entry before building anything. A null answer means there is no match
    // or no store, and then storePropertyList gets the shared part alone; the per-use keys are
    // added through addDynamicProperties, so putting the place in here would write it into the
    // shared entry.
    PlistValue propertyListRepresentation() const override {
        PlistValue reference = archiveMatchIndex();
        if (!reference.isNull())
            return reference;
        return storePropertyList(PlistDictionary{{"Shape", PlistValue::string(shape)}});
    }
    // Accepts a reference or a full list alike, since resolveDictionary turns both into one
    // dictionary with shared and per-use keys together.
    void loadPropertyListRepresentation(const PlistValue& list) override {
        PlistValue resolved = resolveDictionary(list);
        shape = resolved["Shape"].stringValue();
        place = resolved["Place"].stringValue();
    }

    std::string shape;
    std::string place;
};

std::string indexOf(const PlistValue& value) {
    return std::string(value.stringValue());
}

} // namespace

// Traces the index rule: "c" is the second value in bin 5, so 1 × 16 + 5 = 21, and "d" the third,
// so 2 × 16 + 5 = 37. "f" follows "a" in bin 0 and gets 16.
TEST(VLDArchiveStore, IndexStringsNameBinAndPosition) {
    VLDArchiveStore store;
    struct Case {
        const char* text;
        unsigned bin;
        const char* index;
    };
    // Equal values share an entry; unequal ones in one bin take the next position.
    const Case cases[] = {{"a", 0, "0"},  {"b", 5, "5"},   {"c", 5, "21"}, {"d", 5, "37"},
                          {"c", 5, "21"}, {"e", 15, "15"}, {"f", 0, "16"}};
    // A new object is made for each row, so the second "c" can be found through equality but not
    // by identity.
    for (const Case& c : cases) {
        auto value = make<TestValue>(c.text, c.bin);
        EXPECT_EQ(indexOf(value->propertyListRepresentationWithArchiveStore(&store)), c.index) << c.text;
    }
    ASSERT_EQ(store.matchStores().size(), 1u);
    // Three entries for four stored values, because "c" was entered once.
    EXPECT_EQ(store.matchStores()[0]->matchBins()[5].size(), 3u);
}

// Storing one object twice has to give the same reference and leave a single entry in its bin.
TEST(VLDArchiveStore, SameObjectStoredOnceAndFoundByIdentityFirst) {
    VLDArchiveStore store;
    auto value = make<TestValue>("x", 3);
    EXPECT_EQ(indexOf(value->propertyListRepresentationWithArchiveStore(&store)), "3");
    EXPECT_EQ(indexOf(value->propertyListRepresentationWithArchiveStore(&store)), "3");
    EXPECT_EQ(store.matchStores()[0]->matchBins()[3].size(), 1u);
    // Without a store the full list stands in the reference's place.
    EXPECT_EQ(value->propertyListRepresentationWithArchiveStore(nullptr), value->immutablePropertyList());
}

// The class name is folded before a match store is chosen, so both kinds end up in the store named
// after the immutable class. The equal twin reuses entry 1, and the unequal "y" takes the next
// place in bin 1, which is 17.
TEST(VLDArchiveStore, MutableTwinSharesTheImmutableClassStore) {
    VLDArchiveStore store;
    auto immutable = make<TestValue>("x", 1);
    auto twin = make<MutableTestValue>("x", 1);
    auto other = make<MutableTestValue>("y", 1);
    EXPECT_EQ(indexOf(immutable->propertyListRepresentationWithArchiveStore(&store)), "1");
    EXPECT_EQ(indexOf(twin->propertyListRepresentationWithArchiveStore(&store)), "1");
    EXPECT_EQ(indexOf(other->propertyListRepresentationWithArchiveStore(&store)), "17");
    ASSERT_EQ(store.matchStores().size(), 1u);
    EXPECT_EQ(store.matchStores()[0]->matchClass(), "VLDTestValue");

    struct Case {
        const char* name;
        const char* folded;
    };
    // "Mutable" is dropped when it directly follows a leading "VLD" and something remains after
    // it. The bare "VLDMutable" therefore keeps its name, as does a name that has the prefix
    // further in.
    const Case cases[] = {{"VLDMutableGraphicStyle", "VLDGraphicStyle"},
                          {"VLDMutable", "VLDMutable"},
                          {"VLDMutableX", "VLDX"},
                          {"VLDShadow", "VLDShadow"},
                          {"XVLDMutableShadow", "XVLDMutableShadow"}};
    for (const Case& c : cases)
        EXPECT_EQ(VLDArchiveStore::foldedClassName(c.name), c.folded) << c.name;
}

// A hash index of 21 goes to bin 21 − 16 = 5. The point of reading it back is that the value can
// also be found there after a round trip, and is not merely given an index.
TEST(VLDArchiveStore, HashIndexBeyondTheBinsIsFoldedNotDropped) {
    registerTestClasses();
    VLDArchiveStore store;
    auto wide = make<TestValue>("wide", 21); // bin 5
    auto equal = make<TestValue>("wide", 21);
    EXPECT_EQ(indexOf(wide->propertyListRepresentationWithArchiveStore(&store)), "5");
    EXPECT_EQ(indexOf(equal->propertyListRepresentationWithArchiveStore(&store)), "5");

    VLDArchiveStore reading;
    reading.loadPropertyListRepresentation(store.propertyListRepresentation());
    auto object = reading.objectWithClass("VLDTestValue", PlistValue::string("5"));
    ASSERT_TRUE(object);
    EXPECT_EQ(static_cast<const TestValue&>(*object).text, "wide");
}

// An empty store still writes its key with an empty array. In a filled one, empty bins are
// skipped, so each bin has to carry its own number.
TEST(VLDArchiveStore, WrittenFormListsNonEmptyBinsInOrder) {
    VLDArchiveStore empty;
    EXPECT_EQ(empty.propertyListRepresentation(),
              PlistValue::dictionary({{"Archive_Stores", PlistValue::array()}}));

    VLDArchiveStore store;
    // Stored in descending bin order to show that writing sorts by bin and not by arrival. The
    // value is a temporary that goes out of scope after this line, so the store has to keep what
    // it needs for writing later.
    make<TestValue>("nine", 9)->propertyListRepresentationWithArchiveStore(&store);
    make<TestValue>("two", 2)->propertyListRepresentationWithArchiveStore(&store);
    const PlistValue written = store.propertyListRepresentation();
    const PlistValue matchStore = written["Archive_Stores"].at(0);
    // Numbers are written as strings, here and in the bin indexes below.
    EXPECT_EQ(matchStore["NHashBins"].stringValue(), "16");
    EXPECT_EQ(matchStore["Class_Store"].stringValue(), "VLDTestValue");
    ASSERT_EQ(matchStore["Match_Hashes"].count(), 2u);
    EXPECT_EQ(matchStore["Match_Hashes"].at(0)["BinIndex"].stringValue(), "2");
    EXPECT_EQ(matchStore["Match_Hashes"].at(1)["BinIndex"].stringValue(), "9");
    EXPECT_EQ(matchStore["Match_Hashes"].at(1)["BinMatches"].at(0)["Text"].stringValue(), "nine");
}

// Objects are built while the store is loaded, one per entry, and looking them up afterwards
// builds no more.
TEST(VLDArchiveStore, ReadingHandsBackOneSharedObjectPerEntry) {
    registerTestClasses();
    VLDArchiveStore writing;
    make<TestValue>("a", 4)->propertyListRepresentationWithArchiveStore(&writing);
    make<TestValue>("b", 4)->propertyListRepresentationWithArchiveStore(&writing);

    // The counter runs on across tests, so only the difference from here means anything.
    const int builtBefore = builtValues;
    VLDArchiveStore reading;
    reading.loadPropertyListRepresentation(writing.propertyListRepresentation());
    EXPECT_EQ(builtValues - builtBefore, 2);
    ASSERT_EQ(reading.matchStores().size(), 1u);
    EXPECT_TRUE(reading.matchStores()[0]->immutablePersistence());

    // Index 20 is 1 × 16 + 4, the second entry of bin 4, which is "b". Both lookups must give the
    // same pointer, not just equal values.
    auto first = reading.objectWithClass("VLDTestValue", PlistValue::string("20"));
    auto again = reading.objectWithClass("VLDTestValue", PlistValue::string("20"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first.get(), again.get());
    EXPECT_EQ(static_cast<const TestValue&>(*first).text, "b");
    EXPECT_EQ(builtValues - builtBefore, 2);

    // Rebuilt values are found again by equality.
    EXPECT_EQ(reading.archiveMatchIndexForTarget(*make<TestValue>("b", 4)), "20");
}

// In this form the entries lie in one flat list, so the index is simply the position: with a
// single bin, "4" means the fifth entry, where 16 bins would make it the first entry of bin 4. The
// bin of 7 in each value plays no part in finding it.
TEST(VLDArchiveStore, OlderMatchStoresFormIsOneBin) {
    registerTestClasses();
    PlistArray lists;
    for (int i = 0; i < 5; ++i)
        lists.push_back(PlistValue::dictionary(
            {{"Text", PlistValue::string("v" + std::to_string(i))}, {"Bin", PlistValue::string("7")}}));
    const PlistValue file = PlistValue::dictionary(
        {{"Archive_Stores",
          PlistValue::array({PlistValue::dictionary({{"Class_Store", PlistValue::string("VLDTestValue")},
                                                     {"Match_Stores", PlistValue::array(lists)}})})}});
    VLDArchiveStore store;
    store.loadPropertyListRepresentation(file);
    ASSERT_EQ(store.matchStores()[0]->matchBins().size(), 1u);
    auto fifth = store.objectWithClass("VLDTestValue", PlistValue::string("4"));
    ASSERT_TRUE(fifth);
    EXPECT_EQ(static_cast<const TestValue&>(*fifth).text, "v4");
    // Five entries end at position 4, so 5 is already past the end.
    EXPECT_FALSE(store.objectWithClass("VLDTestValue", PlistValue::string("5")));
    EXPECT_EQ(store.matchStores()[0]->dictionaryWithIndexString(4)["Text"].stringValue(), "v4");
}

// Damaged input must not stop the loading; it shows up later as a lookup that finds nothing.
TEST(VLDArchiveStore, BadStoredFormsDegradeToMissingValues) {
    registerTestClasses();
    // Can be rebuilt as it stands, so in the cases that use it as an entry the lookup fails
    // because of the damage around it.
    const PlistValue goodEntry =
        PlistValue::dictionary({{"Text", PlistValue::string("t")}, {"Bin", PlistValue::string("1")}});
    // Builds one bin around the good entry; a null index leaves the key out altogether.
    auto bin = [&](PlistValue index) {
        PlistValue d = PlistValue::dictionary({{"BinMatches", PlistValue::array({goodEntry})}});
        if (!index.isNull())
            d.set("BinIndex", index);
        return d;
    };
    // Builds a single match store, leaving out the class when given null. The loop below wraps it
    // into a whole file.
    auto store = [&](PlistValue className, PlistValue hashes) {
        PlistValue d = PlistValue::dictionary({{"Match_Hashes", hashes}});
        if (!className.isNull())
            d.set("Class_Store", className);
        return d;
    };
    struct Case {
        const char* name;
        PlistValue file;
        const char* className;
        const char* index;
    };
    // The indexes asked for are those a careless reading would find. Bin 16 is queried as 16 and
    // bin -1 as 15, where it would land if wrapped around. Index 17 is the second place in bin 1,
    // which has one entry, and -15 would also come to bin 1 if taken modulo 16. The huge index
    // does not fit an integer type.
    const Case cases[] = {
        {"no stores key", PlistValue::dictionary(), "VLDTestValue", "1"},
        {"stores not an array", PlistValue::dictionary({{"Archive_Stores", PlistValue::string("x")}}),
         "VLDTestValue", "1"},
        {"no class", store({}, PlistValue::array({bin(PlistValue::string("1"))})), "", "1"},
        {"class not a string",
         store(PlistValue::integer(3), PlistValue::array({bin(PlistValue::string("1"))})), "VLDTestValue",
         "1"},
        {"bin 16",
         store(PlistValue::string("VLDTestValue"), PlistValue::array({bin(PlistValue::string("16"))})),
         "VLDTestValue", "16"},
        {"bin -1",
         store(PlistValue::string("VLDTestValue"), PlistValue::array({bin(PlistValue::string("-1"))})),
         "VLDTestValue", "15"},
        {"no bin index", store(PlistValue::string("VLDTestValue"), PlistValue::array({bin({})})),
         "VLDTestValue", "0"},
        {"hashes not an array", store(PlistValue::string("VLDTestValue"), PlistValue::string("1")),
         "VLDTestValue", "1"},
        {"bin not a dictionary", store(PlistValue::string("VLDTestValue"), PlistValue::array({goodEntry})),
         "VLDTestValue", "0"},
        {"position past the end",
         store(PlistValue::string("VLDTestValue"), PlistValue::array({bin(PlistValue::string("1"))})),
         "VLDTestValue", "17"},
        {"negative index",
         store(PlistValue::string("VLDTestValue"), PlistValue::array({bin(PlistValue::string("1"))})),
         "VLDTestValue", "-15"},
        {"huge index",
         store(PlistValue::string("VLDTestValue"), PlistValue::array({bin(PlistValue::string("1"))})),
         "VLDTestValue", "99999999999999999999999"},
    };
    for (const Case& c : cases) {
        PlistValue file = c.file;
        // Rows that already have the shape of a file go in as they are, including the one without
        // any stores; only the bare match stores are wrapped.
        if (!file["Archive_Stores"].isArray() && !file["Match_Hashes"].isNull())
            file = PlistValue::dictionary({{"Archive_Stores", PlistValue::array({c.file})}});
        VLDArchiveStore s;
        s.loadPropertyListRepresentation(file);
        EXPECT_FALSE(s.objectWithClass(c.className, PlistValue::string(c.index))) << c.name;
    }
}

// A class that is not registered yields no objects, but its lists are kept whatever they contain,
// here a plain string. They are written back as they were read, so loading and saving a file does
// not lose entries of classes the program cannot build.
TEST(VLDArchiveStore, UnregisteredClassKeepsListsWithoutObjects) {
    const PlistValue file = PlistValue::dictionary(
        {{"Archive_Stores",
          PlistValue::array({PlistValue::dictionary(
              {{"Class_Store", PlistValue::string("NSObject")},
               {"Match_Hashes",
                PlistValue::array({PlistValue::dictionary(
                    {{"BinIndex", PlistValue::string("3")},
                     {"BinMatches", PlistValue::array({PlistValue::string("kept")})}})})}})})}});
    VLDArchiveStore store;
    store.loadPropertyListRepresentation(file);
    const VLDMatchStore& matchStore = *store.matchStores()[0];
    EXPECT_FALSE(matchStore.immutablePersistence());
    EXPECT_FALSE(store.objectWithClass("NSObject", PlistValue::string("3")));
    EXPECT_EQ(matchStore.dictionaryWithIndexString(3), PlistValue::string("kept"));
    // A store read back writes what it read.
    EXPECT_EQ(store.propertyListRepresentation()["Archive_Stores"].at(0)["Match_Hashes"],
              file["Archive_Stores"].at(0)["Match_Hashes"]);
    // A non-string index is refused.
    EXPECT_FALSE(store.objectWithClass("NSObject", PlistValue::integer(3)));
}

// Follows a wrapper through storing, referring and reading back, first with a store and then
// without one.
TEST(VLDArchiveStore, WrapperReferencesWithAndWithoutStore) {
    VLDArchiveStore store;
    auto plain = makeArchiveTarget<TestWrapper>("square", "");
    auto placed = makeArchiveTarget<TestWrapper>("square", "here");
    auto other = makeArchiveTarget<TestWrapper>("circle", "there");
    // Wrappers are given a plain pointer to a local store. The store is declared before them and
    // therefore outlives them.
    plain->setArchiveStoreRef(&store);
    placed->setArchiveStoreRef(&store);
    other->setArchiveStoreRef(&store);

    EXPECT_EQ(plain->propertyListRepresentation(), PlistValue::string("6"));
    // An equal shared entry with a per-use key of its own.
    EXPECT_EQ(
        placed->propertyListRepresentation(),
        PlistValue::dictionary({{"index", PlistValue::string("6")}, {"Place", PlistValue::string("here")}}));
    // Asking again returns a reference to the existing entry and adds none, as the count of two
    // below confirms: one for "square", one for "circle".
    const PlistValue placedReference = placed->propertyListRepresentation();
    // "circle" has the same length as "square", so it takes the second place in bin 6: 16 + 6 =
    // 22.
    EXPECT_EQ(other->propertyListRepresentation()["index"].stringValue(), "22");
    EXPECT_EQ(store.matchStores()[0]->matchBins()[6].size(), 2u);

    // Reading back through a store loaded from the written form.
    VLDArchiveStore reading;
    reading.loadPropertyListRepresentation(store.propertyListRepresentation());
    // The wrapper class is not registered for rebuilding, so the loaded store holds its lists
    // without objects.
    EXPECT_FALSE(reading.matchStores()[0]->immutablePersistence());
    auto read = makeArchiveTarget<TestWrapper>("", "");
    read->setArchiveStoreRef(&reading);
    // The shape comes from the shared entry and the place from the reference itself; resolving
    // merges the two.
    read->loadPropertyListRepresentation(placedReference);
    EXPECT_EQ(read->shape, "square");
    EXPECT_EQ(read->place, "here");
    // Entries read for a class the store does not rebuild have no object, so they never match.
    EXPECT_FALSE(reading.archiveMatchIndexForTarget(*placed));

    // A stored key wins over a per-use key of the same name.
    const PlistValue clash = PlistValue::dictionary(
        {{"index", PlistValue::string("6")}, {"Shape", PlistValue::string("per-use")}});
    EXPECT_EQ(read->resolveDictionary(clash)["Shape"].stringValue(), "square");

    // Without a store: the full list with the per-use keys, read back unchanged.
    auto loose = makeArchiveTarget<TestWrapper>("line", "far");
    // With no store to refer to, the wrapper has to write itself out in full, and reading such a
    // list needs no store either.
    const PlistValue full = loose->propertyListRepresentation();
    EXPECT_EQ(full, PlistValue::dictionary(
                        {{"Shape", PlistValue::string("line")}, {"Place", PlistValue::string("far")}}));
    EXPECT_EQ(loose->resolveDictionary(full), full);

    struct Case {
        const char* name;
        PlistValue reference;
    };
    // A string is an index and needs a store to look it up in, which this wrapper lacks. The other
    // kinds are neither an index nor a dictionary. All of them resolve to null.
    const Case unresolvable[] = {{"number", PlistValue::integer(6)},
                                 {"array", PlistValue::array()},
                                 {"null", PlistValue()},
                                 {"string without store", PlistValue::string("6")}};
    for (const Case& c : unresolvable)
        EXPECT_TRUE(loose->resolveDictionary(c.reference).isNull()) << c.name;
}

// Reads values filed under an older class name as objects of a newer class. The third argument
// names the match store to look in, the first the class to build.
TEST(VLDArchiveStore, ValuesStoredUnderAnEarlierClass) {
    registerTestClasses();
    auto binWith = [](PlistValue entry) {
        return PlistValue::dictionary(
            {{"BinIndex", PlistValue::string("0")}, {"BinMatches", PlistValue::array({entry})}});
    };
    // Bin 0 of the old class holds three entries, reached as 0, 16 and 32. Their
    // GradientGradientConvergence value is itself an index into the match store of that same name,
    // where only 0 leads anywhere.
    const PlistValue file = PlistValue::dictionary(
        {{"Archive_Stores",
          PlistValue::array(
              {PlistValue::dictionary(
                   {{"Class_Store", PlistValue::string("VLDOldGradient")},
                    {"Match_Hashes",
                     PlistValue::array({PlistValue::dictionary(
                         {{"BinIndex", PlistValue::string("0")},
                          {"BinMatches",
                           PlistValue::array({PlistValue::dictionary(
                                                  {{"GradientGradientConvergence", PlistValue::string("0")}}),
                                              PlistValue::dictionary(
                                                  {{"GradientGradientConvergence", PlistValue::string("9")},
                                                   {"GradientFillClass", PlistValue::string("Kept")}}),
                                              PlistValue::string("not a dictionary")})}})})}}),
               PlistValue::dictionary(
                   {{"Class_Store", PlistValue::string("GradientGradientConvergence")},
                    {"Match_Hashes", PlistValue::array({binWith(PlistValue::dictionary(
                                         {{"Kind", PlistValue::string("radial")}}))})}})})}});
    VLDArchiveStore store;
    store.loadPropertyListRepresentation(file);

    auto first = store.objectWithClass("VLDTestGradient", PlistValue::string("0"), "VLDOldGradient");
    ASSERT_TRUE(first);
    // Two things were added to the list before building: the old class name, because the entry had
    // no GradientFillClass, and the dictionary that its nested index refers to.
    EXPECT_EQ(static_cast<const TestValue&>(*first).text, "VLDOldGradient|radial");
    // The object built on the first request is kept and handed out again.
    EXPECT_EQ(store.objectWithClass("VLDTestGradient", PlistValue::string("0"), "VLDOldGradient").get(),
              first.get());

    auto second = store.objectWithClass("VLDTestGradient", PlistValue::string("16"), "VLDOldGradient");
    ASSERT_TRUE(second);
    // A GradientFillClass already in the entry is not overwritten, and the nested index 9 points
    // to an empty bin, so no kind is found.
    EXPECT_EQ(static_cast<const TestValue&>(*second).text, "Kept|");

    // Entry 32 exists but is not a dictionary; 48 is past the end, and the next lookup names a
    // class with no match store.
    EXPECT_FALSE(store.objectWithClass("VLDTestGradient", PlistValue::string("32"), "VLDOldGradient"));
    EXPECT_FALSE(store.objectWithClass("VLDTestGradient", PlistValue::string("48"), "VLDOldGradient"));
    EXPECT_FALSE(store.objectWithClass("VLDTestGradient", PlistValue::string("0"), "VLDMissing"));
    // A new store is used because the first one has already built entry 16. Here nothing has been
    // built yet, so the refusal comes from NSObject not being a registered class.
    VLDArchiveStore fresh;
    fresh.loadPropertyListRepresentation(file);
    EXPECT_FALSE(fresh.objectWithClass("NSObject", PlistValue::string("16"), "VLDOldGradient"));
    EXPECT_FALSE(store.objectWithClass("VLDTestGradient", PlistValue::integer(0), "VLDOldGradient"));

    // Layers built at once on several threads share the one object built.
    VLDArchiveStore shared;
    shared.loadPropertyListRepresentation(file);
    // Sized in advance so that each thread writes to an element of its own and the vector itself
    // is not changed while they run.
    std::vector<platform::Ref<const VLDArchiveHash>> built(8);
    std::vector<std::thread> builders;
    for (auto& each : built)
        builders.emplace_back([&] {
            each = shared.objectWithClass("VLDTestGradient", PlistValue::string("16"), "VLDOldGradient");
        });
    // The results may be read only after all threads have been joined.
    for (std::thread& builder : builders)
        builder.join();
    // Checked first because eight null results would also be equal to one another.
    ASSERT_TRUE(built.front());
    for (const auto& each : built)
        EXPECT_EQ(each.get(), built.front().get());
}

TEST(VLDArchiveClassRegistry, OnlyRegisteredNamesBuild) {
    registerTestClasses();
    // The name is taken by the call above. If this factory replaced the first one, tests that read
    // VLDTestValue back would get null objects.
    EXPECT_FALSE(VLDArchiveClassRegistry::registerImmutableClass("VLDTestValue",
                                                                 [](const PlistValue&) { return nullptr; }));
    EXPECT_FALSE(
        VLDArchiveClassRegistry::registerImmutableClass("", [](const PlistValue&) { return nullptr; }));
    EXPECT_FALSE(VLDArchiveClassRegistry::registerImmutableClass("VLDNoFactory", nullptr));
    EXPECT_TRUE(VLDArchiveClassRegistry::isImmutableClass("VLDTestValue"));
    // Names are compared with their case.
    EXPECT_FALSE(VLDArchiveClassRegistry::isImmutableClass("vldtestvalue"));
    // Asking for a class nobody registered gives null, so a class name found in stored data cannot
    // cause anything else to be built.
    EXPECT_FALSE(
        VLDArchiveClassRegistry::objectWithImmutablePropertyList("NSObject", PlistValue::dictionary()));
}
