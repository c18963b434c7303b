#include "foundation/VLDLocalization.h"

#include "platform/LocalizedStrings.h"

#include <gtest/gtest.h>

namespace {

class VLDLocalization : public ::testing::Test {
protected:
    void TearDown() override {
        platform::LocalizedStrings::reset();
        cacheLocalizedWords();
    }
};

} // namespace

TEST_F(VLDLocalization, LocalizedAppString) {
    struct Case {
        bool localizing;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {false, "Layer", "Layer"}, // English interface: no lookup even with a translation
        {true, "Layer", "Calque"},
        {true, "Page", "Page"}, // missing translation shows the English
        {true, "", ""},
    };
    for (const Case& c : cases) {
        platform::LocalizedStrings::install({{"Layer", "Calque"}, {"NA", "ND"}}, c.localizing);
        EXPECT_EQ(localizedAppString(c.text), c.expected) << c.text << (c.localizing ? " localizing" : "");
    }
}

TEST_F(VLDLocalization, CachedWordsKeepTheirLaunchTranslation) {
    platform::LocalizedStrings::install({{"NA", "ND"}, {"None", "Aucun"}}, true);
    cacheLocalizedWords();
    platform::LocalizedStrings::install({{"NA", "k. A."}}, true);
    EXPECT_EQ(notAvailableString(), "ND");
    EXPECT_EQ(localizedNoneString(), "Aucun");
}
