/*
 * Checks how a settings object is written to a property list and read back, with and without a
 * shared store. A small subclass supplies one value that belongs in the store's entry and one that
 * travels with each use. With a store, writing yields the index of a matching entry, wrapped in a
 * dictionary when there is per-use content. Without one the whole list is written, and reading
 * accepts both forms.
 */
#include "attributes/VLDStoredSettings.h"

#include "attributes/VLDAttributePlists.h"
#include "foundation/VLDArchiveStore.h"

#include <gtest/gtest.h>

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

// A settings value with one shared field and, optionally, a per-use one.
class TestSettings : public VLDStoredSettings {
public:
    explicit TestSettings(OwnedByRef owned) : VLDStoredSettings(owned) {}

    double thickness = 1;
    std::string place;

    std::string_view className() const override { return "VLDTestSettings"; }
    // Thicknesses 1, 2 and 3 share index 0 while 9 gets index 1, so an equal index does not mean
    // equal settings; targetMatches decides.
    unsigned hashIndex() const override { return thickness > 5 ? 1 : 0; }
    bool targetMatches(const VLDArchiveHash& other) const override {
        const auto* settings = dynamic_cast<const TestSettings*>(&other);
        // Compares thickness alone. If place counted too, 2 with "here" would get an entry of its
        // own and no longer share the index of the plain 2.
        return settings && settings->thickness == thickness;
    }
    bool hasDynamicContent() const override { return !place.empty(); }
    void addDynamicProperties(PlistDictionary* list) const override {
        list->set("Place", PlistValue::string(place));
    }

protected:
    PlistDictionary sharedPropertyList() const override {
        return {{"Thickness", realPropertyValue(thickness)}};
    }
    void readPropertyList(const PlistValue& list) override {
        readReal(list, "Thickness", &thickness);
        // A missing or non-string Place leaves the member as it was, so a list without the key
        // does not clear it.
        if (const std::string* stored = list["Place"].asString())
            place = *stored;
    }
};

Ref<TestSettings> settings(double thickness, std::string place, VLDArchiveStore* store) {
    auto value = makeArchiveTarget<TestSettings>();
    value->thickness = thickness;
    value->place = std::move(place);
    value->setArchiveStoreRef(store);
    return value;
}

} // namespace

TEST(VLDStoredSettings, EqualSettingsAreStoredOncePerUseKeysBesideTheReference) {
    auto store = platform::make<VLDArchiveStore>();
    const PlistValue a = settings(2, "", store.get())->propertyListRepresentation();
    const PlistValue b = settings(2, "", store.get())->propertyListRepresentation();
    const PlistValue c = settings(9, "", store.get())->propertyListRepresentation();
    ASSERT_TRUE(a.isString());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);

    // Values that differ only in a per-use key share the entry; the key travels with the reference.
    const PlistValue here = settings(2, "here", store.get())->propertyListRepresentation();
    ASSERT_TRUE(here.isDictionary());
    EXPECT_EQ(here["index"], a);
    EXPECT_EQ(here["Place"], PlistValue::string("here"));

    auto read = settings(1, "", store.get());
    read->loadPropertyListRepresentation(here);
    EXPECT_EQ(read->thickness, 2);
    EXPECT_EQ(read->place, "here");
    read->loadPropertyListRepresentation(c);
    EXPECT_EQ(read->thickness, 9);
}

TEST(VLDStoredSettings, WithoutAStoreTheFullListIsWritten) {
    const PlistValue full = settings(3, "there", nullptr)->propertyListRepresentation();
    EXPECT_EQ(full, PlistValue::dictionary(
                        {{"Thickness", PlistValue::string("3")}, {"Place", PlistValue::string("there")}}));
    auto read = settings(1, "", nullptr);
    read->loadPropertyListRepresentation(full);
    EXPECT_EQ(read->thickness, 3);
    EXPECT_EQ(read->place, "there");

    // An index string without a store, or anything but a dictionary, reads nothing.
    for (const PlistValue& bad : {PlistValue::string("0"), PlistValue::integer(4), PlistValue::array()}) {
        // Thickness stays at the 3 loaded above, not the starting 1, which shows that unusable
        // input neither changes nor resets a value.
        read->loadPropertyListRepresentation(bad);
        EXPECT_EQ(read->thickness, 3);
    }
}
