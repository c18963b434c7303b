/*
 * Pins the descriptive properties of a document and its preview settings: their defaults, their
 * property list form, copying and clearing. Descriptive values are optional and may be absent,
 * while preview settings always hold a value, and loading treats the two groups differently. An
 * installed MasterPropertiesHooks object is global state that seeds newly made properties, so the
 * tests that expect plain defaults need it to be removed.
 */
#include "document/VLDProperties.h"

#include "document/DocumentTypes.h"
#include "document/MasterPropertiesHooks.h"

#include <gtest/gtest.h>

using platform::PlistValue;
using platform::Ref;

namespace {

// Keeps the items in the given order, so a test can append entries of another kind and check what
// remains.
PlistValue stringList(std::initializer_list<const char*> items) {
    PlistValue list = PlistValue::array();
    for (const char* item : items)
        list.append(PlistValue::string(item));
    return list;
}

class VLDPropertiesTest : public ::testing::Test {
protected:
    // The hooks are installed as a plain pointer to an object local to a test. It has to be taken
    // out before the next test makes properties, which would otherwise call into an object that no
    // longer exists.
    void TearDown() override { installMasterPropertiesHooks(nullptr); }
};

} // namespace

// Absent descriptive values are empty optionals, not empty texts or lists. The smaller-of flag
// starts on, yet the object still reports that no properties are present.
TEST_F(VLDPropertiesTest, NewPropertiesWithoutAMasterHaveThePlainDefaults) {
    const Ref<VLDProperties> properties = platform::make<VLDProperties>();
    EXPECT_EQ(properties->quickLookContent(), VLDProperties::kQuickLookFirstPage);
    EXPECT_EQ(properties->quickLookFormat(), kDocumentTypePDF);
    EXPECT_EQ(properties->quickLookPageNumber(), 0u);
    EXPECT_TRUE(properties->quickLookUseSmallerOf_JPG_PDF());
    EXPECT_FALSE(properties->titleProperty());
    EXPECT_FALSE(properties->authorsProperty());
    EXPECT_FALSE(properties->anyPropertiesPresent());
}

// Sets each value away from its default, so one that is lost on the way falls back to something
// visibly different.
TEST_F(VLDPropertiesTest, EveryValueRoundTrips) {
    const Ref<VLDProperties> properties = platform::make<VLDProperties>();
    properties->setTitleProperty("Floor plan");
    properties->setAuthorsProperty(VLDProperties::StringList{"Ann", "Bo"});
    properties->setKeywordsProperty(VLDProperties::StringList{"house"});
    properties->setDescriptionProperty("Ground floor");
    properties->setCommentProperty("draft");
    properties->setOrganizationsProperty(VLDProperties::StringList{"Studio"});
    properties->setCopyrightProperty("(c) Ann");
    properties->setProjectsProperty(VLDProperties::StringList{"Oak St", "Elm St"});
    properties->setVersionProperty("3");
    properties->setQuickLookContent(VLDProperties::kQuickLookSpecificPage);
    properties->setQuickLookPageNumber(2);
    properties->setQuickLookFormat(kDocumentTypePNG);
    properties->setQuickLookUseSmallerOf_JPG_PDF(false);

    const PlistValue list = properties->propertyListRepresentation();
    EXPECT_EQ(list["QuickLookContent"].stringValue(), "Specific Page");
    EXPECT_EQ(list["QuickLookPage"].stringValue(), "2");
    EXPECT_EQ(list["QuickLookFormat"].stringValue(), "png");
    // A flag that is off is stored by leaving the key out, and a missing key reads as off, so
    // false survives the trip.
    EXPECT_TRUE(list["QuickLookUseSmallerOf_JPG_PDF"].isNull()) << "written only when the flag is on";

    // A new object has the flag on, so the load has to switch it off actively for the two lists to
    // match.
    const Ref<VLDProperties> read = platform::make<VLDProperties>();
    read->loadPropertyListRepresentation(list);
    EXPECT_EQ(read->propertyListRepresentation(), list);
    EXPECT_EQ(read->quickLookContent(), VLDProperties::kQuickLookSpecificPage);
    EXPECT_EQ(read->quickLookPageNumber(), 2u);
    EXPECT_EQ(read->projectsProperty(), (VLDProperties::StringList{"Oak St", "Elm St"}));
    EXPECT_EQ(properties->copy()->propertyListRepresentation(), list);
}

// A missing preview key resets its setting, while a missing descriptive key changes nothing.
// Loading an empty dictionary is therefore not without effect.
TEST_F(VLDPropertiesTest, MissingPreviewKeysReadTheirFallbacks) {
    const Ref<VLDProperties> properties = platform::make<VLDProperties>();
    properties->setTitleProperty("kept");
    // None of these three is the fallback, so the checks below can tell a reset from a value left
    // alone.
    properties->setQuickLookContent(VLDProperties::kQuickLookFullDrawing);
    properties->setQuickLookPageNumber(7);
    properties->setQuickLookFormat(kDocumentTypeTIFF);
    properties->loadPropertyListRepresentation(PlistValue::dictionary());
    // Unlike a new object, a dictionary without the smaller-of key reads with the flag off.
    EXPECT_FALSE(properties->quickLookUseSmallerOf_JPG_PDF());
    EXPECT_EQ(properties->quickLookContent(), VLDProperties::kQuickLookFirstPage);
    EXPECT_EQ(properties->quickLookPageNumber(), 0u);
    EXPECT_EQ(properties->quickLookFormat(), kDocumentTypePDF);
    EXPECT_EQ(properties->titleProperty(), "kept") << "a missing descriptive key leaves its value";
}

// Each case stores a single bad value in a fresh object. The bad value must be treated as absent
// or replaced by a fallback, and must not disturb the other settings.
TEST_F(VLDPropertiesTest, StoredValuesOfTheWrongKindAreReadSafely) {
    struct Case {
        const char* name;
        const char* key;
        PlistValue stored;
    };
    const Case cases[] = {
        {"title as a number", "TitleProperty", PlistValue::integer(5)},
        {"authors as a text", "AuthorsProperty", PlistValue::string("Ann")},
        {"unknown content name", "QuickLookContent", PlistValue::string("Everything")},
        {"negative page", "QuickLookPage", PlistValue::string("-3")},
        {"unknown format", "QuickLookFormat", PlistValue::string("tif")},
        {"smaller-of flag not YES", "QuickLookUseSmallerOf_JPG_PDF", PlistValue::string("yes")},
    };
    for (const Case& c : cases) {
        const Ref<VLDProperties> properties = platform::make<VLDProperties>();
        PlistValue list = PlistValue::dictionary();
        list.set(c.key, c.stored);
        properties->loadPropertyListRepresentation(list);
        EXPECT_FALSE(properties->titleProperty()) << c.name;
        EXPECT_FALSE(properties->authorsProperty()) << c.name;
        EXPECT_EQ(properties->quickLookContent(), VLDProperties::kQuickLookFirstPage) << c.name;
        // The format is left out of these shared checks, because an unknown extension does not
        // give the same result as a missing key. It is tested separately below.
        EXPECT_EQ(properties->quickLookPageNumber(), 0u) << c.name;
        EXPECT_FALSE(properties->quickLookUseSmallerOf_JPG_PDF()) << c.name;
    }
    // Non-text entries of a list are left out.
    PlistValue list = PlistValue::dictionary();
    PlistValue keywords = stringList({"a"});
    keywords.append(PlistValue::integer(1));
    keywords.append(PlistValue::string("b"));
    list.set("KeywordsProperty", keywords);
    list.set("QuickLookFormat", PlistValue::string("tif"));
    const Ref<VLDProperties> properties = platform::make<VLDProperties>();
    properties->loadPropertyListRepresentation(list);
    // The number between the two texts is skipped and the order is kept: a, 1, b reads as a, b.
    EXPECT_EQ(properties->keywordsProperty(), (VLDProperties::StringList{"a", "b"}));
    // A missing format reads as PDF, but an extension that is present and not recognised reads as
    // unknown. There is a TIFF type, yet "tif" does not map to it.
    EXPECT_EQ(properties->quickLookFormat(), kDocumentTypeUnknown) << "whatever the extension maps to";
}

// Descriptive values count only when they are not empty. Of the preview settings, the format and
// the content count once they leave their defaults, but the page number and the smaller-of flag do
// not.
TEST_F(VLDPropertiesTest, WhatCountsAsPropertiesPresent) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because none of the lambdas below captures anything.
        void (*change)(VLDProperties&);
        bool expected;
    };
    const Case cases[] = {
        {"nothing", [](VLDProperties&) {}, false},
        {"a title", [](VLDProperties& p) { p.setTitleProperty("T"); }, true},
        {"an empty title", [](VLDProperties& p) { p.setTitleProperty(""); }, false},
        {"an empty authors list", [](VLDProperties& p) { p.setAuthorsProperty(VLDProperties::StringList{}); },
         false},
        {"one project", [](VLDProperties& p) { p.setProjectsProperty(VLDProperties::StringList{"P"}); },
         true},
        {"PNG previews", [](VLDProperties& p) { p.setQuickLookFormat(kDocumentTypePNG); }, true},
        {"no preview", [](VLDProperties& p) { p.setQuickLookContent(VLDProperties::kQuickLookNone); }, true},
        {"the smaller-of flag off", [](VLDProperties& p) { p.setQuickLookUseSmallerOf_JPG_PDF(false); },
         false},
        {"a page number", [](VLDProperties& p) { p.setQuickLookPageNumber(4); }, false},
    };
    for (const Case& c : cases) {
        const Ref<VLDProperties> properties = platform::make<VLDProperties>();
        c.change(*properties);
        EXPECT_EQ(properties->anyPropertiesPresent(), c.expected) << c.name;
    }
    // An empty list is still written, as an empty list.
    const Ref<VLDProperties> properties = platform::make<VLDProperties>();
    properties->setAuthorsProperty(VLDProperties::StringList{});
    // Present and written are separate questions: the empty list does not count as a property, but
    // its key is still stored, unlike that of a value that was never set.
    EXPECT_EQ(properties->propertyListRepresentation()["AuthorsProperty"], PlistValue::array());
}

// Only the descriptive values are dropped. JPEG is used because it differs from the default PDF,
// so an unwanted reset of the format would be noticed.
TEST_F(VLDPropertiesTest, ClearingKeepsThePreviewSettings) {
    const Ref<VLDProperties> properties = platform::make<VLDProperties>();
    properties->setTitleProperty("T");
    properties->setKeywordsProperty(VLDProperties::StringList{"k"});
    properties->setQuickLookFormat(kDocumentTypeJPEG);
    properties->clearProperties();
    EXPECT_FALSE(properties->titleProperty());
    EXPECT_FALSE(properties->keywordsProperty());
    EXPECT_EQ(properties->quickLookFormat(), kDocumentTypeJPEG);
}

TEST_F(VLDPropertiesTest, ContentNames) {
    EXPECT_EQ(VLDProperties::quickLookContentName(VLDProperties::kQuickLookFullDrawing, false),
              "Full Drawing");
    // A number without a content kind gives an empty optional, so callers have to check before
    // using the name.
    EXPECT_FALSE(VLDProperties::quickLookContentName(5, false));
    EXPECT_EQ(VLDProperties::quickLookContentFromString("None", false), VLDProperties::kQuickLookNone);
    EXPECT_EQ(VLDProperties::quickLookContentFromString("Specific Page", true),
              VLDProperties::kQuickLookSpecificPage);
    EXPECT_EQ(VLDProperties::quickLookContentFromString("", false), VLDProperties::kQuickLookFirstPage);
    // "Specific Page" is missing from this list although both conversions above know it, so the
    // list is not the full set of names a stored document may contain.
    EXPECT_EQ(VLDProperties::allQuickLookContentNames(),
              (std::vector<std::string>{"None", "First Page", "Full Drawing", "First Image"}));
}

// Three ways to get an object behave differently: platform::make asks the hooks for values,
// withPlainDefaults ignores them, and copy ends up with exactly what the original holds.
TEST_F(VLDPropertiesTest, NewPropertiesAndCopiesStartFromTheMaster) {
    const Ref<VLDProperties> master = VLDProperties::withPlainDefaults();
    master->setAuthorsProperty(VLDProperties::StringList{"Studio default"});
    master->setQuickLookFormat(kDocumentTypeJPEG);
    struct Application final : MasterPropertiesHooks {
        void provideMasterProperties(VLDProperties& properties) const override {
            // Loading works as seeding because it fills the object passed in and leaves alone any
            // descriptive value the master does not have.
            properties.loadPropertyListRepresentation(master->propertyListRepresentation());
        }
        // A local class cannot use the variables of the function around it, so the master is
        // handed over as a pointer. It does not own the object; the Ref declared earlier keeps it
        // alive longer than the hooks.
        const VLDProperties* master = nullptr;
    } application;
    application.master = master.get();
    // From here until teardown, every object made with platform::make starts with the studio
    // authors and the JPEG format.
    installMasterPropertiesHooks(&application);

    const Ref<VLDProperties> fresh = platform::make<VLDProperties>();
    EXPECT_EQ(fresh->authorsProperty(), master->authorsProperty());
    EXPECT_EQ(fresh->quickLookFormat(), kDocumentTypeJPEG);
    EXPECT_FALSE(VLDProperties::withPlainDefaults()->authorsProperty());

    // A copy is seeded too, but every value of the original wins, missing ones included.
    const Ref<VLDProperties> original = VLDProperties::withPlainDefaults();
    original->setTitleProperty("Mine");
    const Ref<VLDProperties> copied = original->copy();
    EXPECT_EQ(copied->titleProperty(), "Mine");
    // The seed put "Studio default" into the new object, and the original has no authors. Copying
    // only the values that are set would leave the master's authors in the copy, so absent ones
    // have to be carried over too.
    EXPECT_FALSE(copied->authorsProperty());
    EXPECT_EQ(copied->quickLookFormat(), kDocumentTypePDF);
}
