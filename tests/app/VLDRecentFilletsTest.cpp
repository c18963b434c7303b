/*
 * Checks the list of recently used fillets: what counts as a new one, how the list is shortened,
 * frozen, cleared, stored and read back, and how a menu tag finds an entry. The tests call the
 * list directly, and it shares one settings object and one hooks object with the fixture. A change
 * can therefore show in three places: the history, the limit and freeze flag in the settings, and
 * the states recorded through the hooks.
 */
#include "app/VLDRecentFillets.h"
#include "app/VLDAppSettings.h"
#include "attributes/VLDFillet.h"
#include "preferences/VLDMenuTags.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using platform::PlistArray;
using platform::PlistValue;
using platform::Ref;

namespace {

Ref<const VLDFillet> fillet(double radius, int type = kFilletTypeFillet, bool circles = false) {
    const Ref<VLDMutableFillet> made = platform::make<VLDMutableFillet>();
    made->setRadiusFillet(radius);
    made->setFilletType(type);
    made->setAddCircles(circles);
    return VLDFillet::withFillet(*made);
}

struct RecentFilletsFixture : ::testing::Test {
    VLDAppSettings settings;
    // The application states kept here; menu refreshes counted.
    struct Hooks final : VLDRecentFilletsHooks {
        // A null value removes the key, so a test can use contains to tell a state that was taken
        // back from one that is still kept.
        void recordAppState(const PlistValue& value, std::string_view key) override {
            if (value.isNull())
                states.erase(std::string(key));
            else
                states[std::string(key)] = value;
        }
        void menusChanged() override { ++menuChanges; }
        std::map<std::string, PlistValue, std::less<>> states;
        int menuChanges = 0;
    } hooks;
    std::map<std::string, PlistValue, std::less<>>& states = hooks.states;
    int& menuChanges = hooks.menuChanges;
    // Built from settings and hooks, so it has to be declared after both: members are constructed
    // in order of declaration.
    VLDRecentFillets recent{settings, hooks};

    std::vector<double> radii() const {
        std::vector<double> found;
        for (const Ref<const VLDFillet>& f : recent.history())
            found.push_back(f->radiusFillet());
        return found;
    }
    // Both ends are included: remember(1, 8) adds eight radii, smallest first, and remember(9, 9)
    // adds one.
    void remember(double first, double last) {
        for (double r = first; r <= last; r += 1)
            recent.updateFilletMenu(*fillet(r));
    }
};

} // namespace

TEST_F(RecentFilletsFixture, ASettingWithinATenthOfARememberedOneAddsNothing) {
    struct Case {
        double radius;
        int type;
        bool circles;
        bool added;
    };
    // Against a plain fillet of 10, the radii 10.05 and 9.95 are 0.05 away and add nothing, while
    // 10.2 is 0.2 away and is added. The same radius still counts as new when the type or the
    // circles differ.
    const Case cases[] = {
        {10.05, kFilletTypeFillet, false, false}, {10.2, kFilletTypeFillet, false, true},
        {9.95, kFilletTypeFillet, false, false},  {10.0, kFilletTypeChamfer, false, true},
        {10.0, kFilletTypeFillet, true, true},
    };
    for (const Case& c : cases) {
        // Starting again from one entry keeps the cases independent, so the size is 1 or 2
        // whatever ran before.
        recent.setHistory({fillet(10)});
        recent.updateFilletMenu(*fillet(c.radius, c.type, c.circles));
        EXPECT_EQ(recent.history().size(), c.added ? 2u : 1u)
            << c.radius << " " << c.type << " " << c.circles;
    }
}

TEST_F(RecentFilletsFixture, TheOldestGoesPastTheLimitOnePerAddition) {
    remember(1, 8);
    // The ninth radius meets a limit of 8, so 1 leaves from the front.
    remember(9, 9);
    EXPECT_EQ(radii(), (std::vector<double>{2, 3, 4, 5, 6, 7, 8, 9}));
    // A lower limit leaves the history whole until later additions shorten it one by one.
    recent.fewerRecentFilletAction();
    EXPECT_EQ(settings.recentFilletMenuLimitCount, 3);
    EXPECT_EQ(recent.history().size(), 8u);
    // The history is 2 to 9 and the limit now 3. Adding 20 drops only the 2, so eight entries
    // remain, from 3 to 20.
    remember(20, 20);
    EXPECT_EQ(recent.history().size(), 8u);
    EXPECT_EQ(radii().front(), 3);
    EXPECT_EQ(radii().back(), 20);
    // What is stored is the history as it now stands.
    ASSERT_TRUE(states.contains("FilletRadii"));
    EXPECT_EQ(states["FilletRadii"].asArray()->size(), 8u);
}

TEST_F(RecentFilletsFixture, RememberFewerStopsAtOneAndMoreStepsByFive) {
    std::vector<std::int64_t> limits;
    for (int i = 0; i < 3; ++i) {
        recent.fewerRecentFilletAction();
        limits.push_back(settings.recentFilletMenuLimitCount);
    }
    // A step down takes five off but stops at one: 8 becomes 3, 3 would become -2 and is held at
    // 1, and 1 stays.
    EXPECT_EQ(limits, (std::vector<std::int64_t>{3, 1, 1}));
    recent.moreRecentFilletAction();
    EXPECT_EQ(settings.recentFilletMenuLimitCount, 6);
    // The limit is recorded as text, not as an integer.
    EXPECT_EQ(*states["RecentFilletMenuLimitCount"].asString(), "6");
}

TEST_F(RecentFilletsFixture, AFrozenHistoryTakesNothingAndClearingUnfreezesAndForgets) {
    remember(1, 2);
    recent.freezeRecentFilletAction();
    EXPECT_EQ(*states["FreezeRecentFilletsMenu"].asString(), "YES");
    remember(5, 5);
    EXPECT_EQ(recent.history().size(), 2u);
    recent.clearRecentFilletAction();
    EXPECT_FALSE(settings.freezeRecentFilletsMenu);
    EXPECT_TRUE(recent.history().empty());
    EXPECT_FALSE(states.contains("FilletRadii"));
    EXPECT_FALSE(states.contains("FreezeRecentFilletsMenu"));
    // An empty history is archived as null, not as an empty list.
    EXPECT_TRUE(recent.filletHistoryArchiveArray().isNull());
    EXPECT_GT(menuChanges, 0);
}

TEST_F(RecentFilletsFixture, AStoredListKeepsItsDictionariesAndIsStoredAgainWithoutTheRest) {
    // Two of the four elements are not dictionaries; they are skipped, and the fillets around them
    // keep their order and settings.
    PlistArray stored{fillet(4)->propertyListRepresentation(), PlistValue::string("junk"),
                      fillet(7, kFilletTypeChamfer, true)->propertyListRepresentation(),
                      PlistValue::integer(3)};
    recent.loadFilletHistoryWithArchiveArray(PlistValue::array(stored));
    EXPECT_EQ(radii(), (std::vector<double>{4, 7}));
    EXPECT_EQ(recent.history()[1]->filletType(), kFilletTypeChamfer);
    EXPECT_TRUE(recent.history()[1]->addCircles());
    ASSERT_TRUE(states.contains("FilletRadii"));
    EXPECT_EQ(states["FilletRadii"].asArray()->size(), 2u);
    // Neither an empty list nor another value replaces the history.
    for (const PlistValue& ignored : {PlistValue::array(), PlistValue::string("4")}) {
        recent.loadFilletHistoryWithArchiveArray(ignored);
        EXPECT_EQ(recent.history().size(), 2u);
    }
}

TEST_F(RecentFilletsFixture, OnlyTagsOfRememberedEntriesNameASetting) {
    remember(1, 3);
    EXPECT_EQ(recent.filletWithTag(kRecentFilletItemTagBase + 2)->radiusFillet(), 3.0f);
    // With three entries the valid tags are base to base + 2, so these try zero, one below the
    // range and one past its end.
    for (std::int64_t tag : {std::int64_t{0}, kRecentFilletItemTagBase - 1, kRecentFilletItemTagBase + 3})
        EXPECT_EQ(recent.filletWithTag(tag), nullptr) << tag;
}
