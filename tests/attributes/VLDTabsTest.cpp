// Tab stops and tab sets: equality, stored forms with per-use ranges, paragraph styles, and putting a
// text's range-bound tab sets in order.

#include "attributes/VLDTabs.h"

#include "attributes/VLDTabLeader.h"
#include "foundation/VLDArchiveStore.h"

#include "platform/Color.h"
#include "platform/ParagraphStyle.h"
#include "platform/UserDefaults.h"

#include "StoredFormScope.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Range;
using platform::Ref;

namespace {

// The leader argument has three outcomes: negative makes no leader object, 1 makes one that is on,
// and another value such as 0 makes one that is present but off. The tests need the last two apart
// because equality and the stored form treat an off leader like a missing one.
Ref<VLDTabStop> tabStopAt(double position, std::uint32_t type = kTabStopLeft, int leader = -1) {
    Ref<VLDTabStop> stop = VLDTabStop::initDefaultDefault();
    stop->setPositionTabStop(position);
    stop->setTypeTabStop(type);
    if (leader >= 0) {
        Ref<VLDTabLeader> made = platform::make<VLDTabLeader>();
        made->setOnLeader(leader == 1);
        stop->setLeaderTabStop(made);
    }
    return stop;
}

// A set whose interval tells it apart from sets of other intervals.
Ref<VLDTabs> tabSet(Range range, double interval = 36, std::vector<Ref<VLDTabStop>> stops = {}) {
    Ref<VLDTabs> tabs = VLDTabs::initDefaultDefault();
    tabs->setRangeTab(range);
    tabs->setDefaultLengthTab(interval);
    // With no stops given, the set keeps whatever stops initDefaultDefault gave it; setStopsTab is
    // not called with an empty list.
    if (!stops.empty())
        tabs->setStopsTab(std::move(stops));
    return tabs;
}

// Each pair is compared in both directions and through both comparison methods, so a rule that
// looks at one side's leader alone would fail. Positions count as equal below a difference of one
// point: 36 and 36.9 match, 36 and 37 do not.
TEST(VLDTabStop, EqualityOfPositionsTypesAndLeaders) {
    struct Case {
        const char* name;
        Ref<VLDTabStop> a, b;
        bool equal;
    };
    const Case cases[] = {
        {"less than a point apart", tabStopAt(36), tabStopAt(36.9), true},
        {"a point apart", tabStopAt(36), tabStopAt(37), false},
        {"other type", tabStopAt(36), tabStopAt(36, kTabStopDecimal), false},
        {"no leader and a leader that is off", tabStopAt(36), tabStopAt(36, kTabStopLeft, 0), true},
        {"no leader and a leader that is on", tabStopAt(36), tabStopAt(36, kTabStopLeft, 1), false},
        {"two leaders that are on", tabStopAt(36, kTabStopLeft, 1), tabStopAt(36, kTabStopLeft, 1), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a->isEqualToTabStop(*c.b), c.equal) << c.name;
        EXPECT_EQ(c.b->targetMatches(*c.a), c.equal) << c.name;
    }
    // targetMatches accepts objects of other classes, so it must answer false for a tab set
    // instead of treating it as a stop.
    EXPECT_FALSE(tabStopAt(36)->targetMatches(*tabSet({})));
}

// An off leader leaves no key behind, so the stop reads back with no leader at all. That loses
// nothing for comparisons, since equality treats the two alike.
TEST(VLDTabStop, LeaderIsWrittenOnlyWhileOnAndCopiedDeeply) {
    const Ref<VLDTabStop> off = tabStopAt(50.5, kTabStopCenter, 0);
    const PlistValue offList = off->propertyListRepresentation();
    EXPECT_EQ(offList["PositionTabStop"].stringValue(), "50.5");
    EXPECT_EQ(offList["TypeTabStop"].stringValue(), "Center");
    EXPECT_TRUE(offList["LeaderTab"].isNull());
    Ref<VLDTabStop> back = VLDTabStop::initDefaultDefault();
    back->loadPropertyListRepresentation(offList);
    EXPECT_EQ(back->positionTabStop(), 50.5);
    EXPECT_EQ(back->typeTabStop(), kTabStopCenter);
    EXPECT_FALSE(back->leaderTabStop());

    const Ref<VLDTabStop> on = tabStopAt(20, kTabStopRight, 1);
    on->leaderTabStop()->setTypeLeader(kTabLeaderDots);
    // The same object is loaded again on purpose: it has no leader at this point, so reading the
    // list has to create one and fill in its state and type.
    back->loadPropertyListRepresentation(on->propertyListRepresentation());
    ASSERT_TRUE(back->leaderTabStop());
    EXPECT_TRUE(back->leaderTabStop()->onLeader());
    EXPECT_EQ(back->leaderTabStop()->typeLeader(), kTabLeaderDots);

    const Ref<VLDTabStop> copied = on->copy();
    // Were the leader shared between the two stops, switching it off here would also switch it off
    // in the source.
    copied->leaderTabStop()->setOnLeader(false);
    EXPECT_TRUE(on->leaderTabStop()->onLeader());

    EXPECT_EQ(VLDTabStop::typeTabStopFromString("Decimal", false), kTabStopDecimal);
    // An unknown type name reads as a left tab, whereas a type code past the named ones yields no
    // name instead of a substitute.
    EXPECT_EQ(VLDTabStop::typeTabStopFromString("Middle", false), kTabStopLeft);
    EXPECT_FALSE(VLDTabStop::typeTabStopName(4, false));
}

TEST(VLDTabs, ParagraphStylesInBothDirections) {
    // Five stops meet a style with two, so loading has to shorten the list. Leaders stay with
    // their index, not their position: the stop at 70 takes over the leader of the former stop at
    // 20.
    Ref<VLDTabs> tabs = tabSet({}, 36,
                               {tabStopAt(10, kTabStopLeft, 1), tabStopAt(20, kTabStopLeft, 1), tabStopAt(30),
                                tabStopAt(40), tabStopAt(50)});
    auto style = platform::make<platform::MutableParagraphStyle>();
    style->setDefaultTabInterval(24);
    style->setTabStops({{platform::TextTabType::rightTab, 15}, {platform::TextTabType::decimalTab, 70}});
    tabs->loadFromNSParagraphStyle(*style);
    ASSERT_EQ(tabs->stopsTab().size(), 2u);
    EXPECT_EQ(tabs->defaultLengthTab(), 24);
    EXPECT_EQ(tabs->stopsTab()[0]->positionTabStop(), 15);
    EXPECT_EQ(tabs->stopsTab()[1]->typeTabStop(), kTabStopDecimal);
    // Loading keeps the leaders of the stops that stay.
    EXPECT_TRUE(tabs->anyTabLeaders());
    EXPECT_TRUE(tabs->stopsTab()[1]->leaderTabStop()->onLeader());

    auto target = platform::make<platform::MutableParagraphStyle>();
    tabs->loadToParagraphStyle(*target);
    // Writing the set into a fresh style gives back the tabs and interval it was loaded from,
    // though leaders have no counterpart among the values compared here.
    EXPECT_EQ(target->tabStops(), style->tabStops());
    EXPECT_EQ(target->defaultTabInterval(), 24);

    // A style without tabs leaves no stops, and then clears every tab of a style it is loaded into.
    auto untabbed = platform::make<platform::MutableParagraphStyle>();
    untabbed->setTabStops({});
    tabs->loadFromNSParagraphStyle(*untabbed);
    EXPECT_TRUE(tabs->stopsTab().empty());
    // target still holds the two tabs from the step above, which makes this a check that an empty
    // set removes tabs and not merely adds none.
    tabs->loadToParagraphStyle(*target);
    EXPECT_TRUE(target->tabStops().empty());

    // Made from a style, every leader is off, also those of the default tab set it starts from.
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    // The registered default differs from the built-in set in its interval of 30 and its lit
    // leader, so the next checks can tell which of the two a new object started from.
    const Ref<VLDTabs> led = tabSet({}, 30, {tabStopAt(12, kTabStopLeft, 1)});
    defaults.registerDefaults({{std::string(kTabsDefaultsKey), led->propertyListRepresentation()}});
    defaultTabsSlot().reload();
    EXPECT_TRUE(makeArchiveTarget<VLDTabs>()->anyTabLeaders());
    EXPECT_EQ(makeArchiveTarget<VLDTabs>()->defaultLengthTab(), 30);
    const Ref<VLDTabs> fromStyle = VLDTabs::initWithParagraphStyle(style.get());
    ASSERT_EQ(fromStyle->stopsTab().size(), 2u);
    // The leader object itself survives from the registered default's stop, which proves where the
    // set started; what the style constructor changes is that the leader is off.
    ASSERT_TRUE(fromStyle->stopsTab()[0]->leaderTabStop());
    EXPECT_FALSE(fromStyle->anyTabLeaders());
    // The default is process-wide. A value that is not a dictionary makes the reload fall back to
    // the built-in set, which the last check confirms for the tests that follow.
    defaults.registerDefaults({{std::string(kTabsDefaultsKey), PlistValue::string("none")}});
    defaultTabsSlot().reload();
    EXPECT_TRUE(defaultTabs()->isEqualToTabs(*VLDTabs::initDefaultDefault()));
}

TEST(VLDTabs, EqualityAndCopies) {
    // The two comparisons differ in strictness: isEqualToTabs lets intervals of 36 and 36.9 pass,
    // while targetMatches already rejects 36 against 36.2. Neither the location nor the length of
    // the range takes part in targetMatches.
    EXPECT_TRUE(tabSet({}, 36)->isEqualToTabs(*tabSet({}, 36.9)));
    EXPECT_FALSE(tabSet({}, 36)->targetMatches(*tabSet({}, 36.2)));
    EXPECT_FALSE(tabSet({}, 36)->isEqualToTabs(*tabSet({}, 37)));
    EXPECT_FALSE(tabSet({}, 36)->isEqualToTabs(*tabSet({}, 36, {tabStopAt(36), tabStopAt(72)})));
    EXPECT_TRUE(tabSet({0, 4}, 36)->targetMatches(*tabSet({9, 9}, 36)));

    Ref<VLDTabs> tabs = tabSet({2, 5}, 40, {tabStopAt(10, kTabStopLeft, 1)});
    tabs->setSelectedTabIndices(std::set<std::size_t>{0});
    const Ref<VLDTabs> copied = tabs->copy();
    EXPECT_EQ(copied->rangeTab(), (Range{2, 5}));
    EXPECT_EQ(copied->selectedTabIndices(), tabs->selectedTabIndices());
    // Position and leader are changed in the copy to show that both levels below the set, the
    // stops and their leaders, were duplicated.
    copied->stopsTab()[0]->setPositionTabStop(99);
    copied->turnOffAllLeaders();
    EXPECT_EQ(tabs->stopsTab()[0]->positionTabStop(), 10);
    EXPECT_TRUE(tabs->anyTabLeaders());

    std::vector<Ref<VLDTabLeader>> targets;
    tabs->stopsTab()[0]->leaderTabStop()->setColorFromTextLeader(false);
    tabs->loadAllColorSpaceTargets(&targets);
    ASSERT_EQ(targets.size(), 1u);
    // Pointers are compared because the caller needs the live leader: a colour changed on a copy
    // would never reach the tab set.
    EXPECT_EQ(targets[0].get(), tabs->stopsTab()[0]->leaderTabStop().get());
}

// Two sets that differ in nothing but their range share one entry in the store, so both lists
// carry the same index and keep their own range next to it. This depends on the matching rule
// ignoring ranges; otherwise each use would be stored separately.
TEST(VLDTabs, StoredOnceWithEachRangeBesideTheReference) {
    const StoredFormScope form(kReverseCompatibleDefault);
    auto store = platform::make<VLDArchiveStore>();
    auto write = [&](const Ref<VLDTabs>& tabs) {
        // The store is attached just for the writing and detached again afterwards, so the set
        // does not hold on to a raw pointer to it.
        tabs->setArchiveStoreRef(store.get());
        PlistValue written = tabs->propertyListRepresentation();
        tabs->setArchiveStoreRef(nullptr);
        return written;
    };
    const PlistValue first = write(tabSet({0, 4}, 36, {tabStopAt(20, kTabStopRight, 1)}));
    const PlistValue second = write(tabSet({4, 6}, 36, {tabStopAt(20, kTabStopRight, 1)}));
    ASSERT_TRUE(first.isDictionary());
    EXPECT_EQ(first["index"], second["index"]);
    EXPECT_EQ(second["RangeLocationTab"].stringValue(), "4");
    EXPECT_EQ(second["RangeLengthTab"].stringValue(), "6");

    Ref<VLDTabs> back = VLDTabs::initDefaultDefault();
    // The list holds an index in place of the stops, so the reader needs the same store to find
    // them.
    back->setArchiveStoreRef(store.get());
    back->loadPropertyListRepresentation(second);
    EXPECT_EQ(back->rangeTab(), (Range{4, 6}));
    ASSERT_EQ(back->stopsTab().size(), 1u);
    EXPECT_EQ(back->stopsTab()[0]->typeTabStop(), kTabStopRight);
    EXPECT_TRUE(back->anyTabLeaders());
    // Loading leaves the stops without a reference to the store, although the set that holds them
    // is still attached to it.
    EXPECT_EQ(back->stopsTab()[0]->archiveStoreRef(), nullptr);

    // The other stored form writes the range text, and nothing for the empty range.
    const StoredFormScope compact(kReverseCompatibleMobileFriendly);
    EXPECT_EQ(tabSet({3, 4})->propertyListRepresentation()["RangeTab"].stringValue(), "{3, 4}");
    const PlistValue empty = tabSet({})->propertyListRepresentation();
    EXPECT_TRUE(empty["RangeTab"].isNull());
    EXPECT_TRUE(empty["RangeLocationTab"].isNull());
    // The lists read from here on were written without a store and hold their contents themselves.
    back->setArchiveStoreRef(nullptr);
    back->loadPropertyListRepresentation(tabSet({3, 4})->propertyListRepresentation());
    EXPECT_EQ(back->rangeTab(), (Range{3, 4}));
    // back still has the range {3, 4}, so this shows that a list without range keys resets the
    // range to empty and does not keep the old one.
    back->loadPropertyListRepresentation(empty);
    EXPECT_EQ(back->rangeTab(), (Range{}));
}

TEST(VLDTabs, ReadingBadListsGivesUsableSets) {
    struct Case {
        const char* name;
        PlistDictionary list;
        Range range;
        std::size_t stops;
    };
    const Case cases[] = {
        {"negative range",
         {{"RangeLocationTab", PlistValue::string("-5")}, {"RangeLengthTab", PlistValue::string("x")}},
         {0, 0},
         0},
        {"huge range text", {{"RangeTab", PlistValue::string("{1e300, 2}")}}, {platform::kNotFound, 2}, 0},
        {"stops not an array", {{"StopsTab", PlistValue::string("stops")}}, {0, 0}, 0},
        {"stop entries of any kind",
         {{"StopsTab", PlistValue::array({PlistValue::string("1"), PlistValue::integer(3)})}},
         {0, 0},
         2},
    };
    for (const Case& c : cases) {
        // The set begins with a nonempty range and three stops so that anything left over from
        // before the load would show in the result.
        Ref<VLDTabs> tabs = tabSet({7, 7}, 36, {tabStopAt(1), tabStopAt(2), tabStopAt(3)});
        // Negative or unreadable numbers become 0 and a huge location is limited to kNotFound. An
        // array entry that is not a dictionary still produces a stop, so two odd entries give two
        // stops, while a value that is no array gives none.
        tabs->loadPropertyListRepresentation(PlistValue::dictionary(c.list));
        EXPECT_EQ(tabs->rangeTab(), c.range) << c.name;
        EXPECT_EQ(tabs->stopsTab().size(), c.stops) << c.name;
    }
}

TEST(VLDTabs, NormalizingRangesForAText) {
    struct Case {
        const char* name;
        std::vector<Range> ranges;
        bool allMatch;
        std::size_t textLength;
        std::vector<Range> expected;
    };
    // In the first case the two sets starting at 5 merge into the longer {5, 10}; the set before
    // it ends at 10, so this is cut to {10, 5} and then clipped to the text of 12, leaving {10,
    // 2}. In the last case {5, 10} becomes {10, 5}, reaching 15, and {9, 4} ends at 13 inside it
    // and disappears.
    const Case cases[] = {
        {"overlaps cut and clipped", {{0, 10}, {5, 10}, {5, 3}}, false, 12, {{0, 10}, {10, 2}}},
        {"a range inside another removed", {{0, 10}, {2, 3}}, false, 20, {{0, 10}}},
        {"abutting matching sets joined", {{0, 4}, {4, 6}}, true, 20, {{0, 10}}},
        {"abutting different sets kept", {{0, 4}, {4, 6}}, false, 20, {{0, 4}, {4, 6}}},
        {"empty and past the end dropped", {{0, 0}, {15, 2}, {3, 2}}, false, 12, {{3, 2}}},
        {"starting at the end kept empty", {{0, 5}, {12, 3}}, false, 12, {{0, 5}, {12, 0}}},
        {"sorted by location", {{6, 2}, {0, 3}}, false, 20, {{0, 3}, {6, 2}}},
        {"same start merged, longer kept", {{2, 3}, {2, 6}}, false, 20, {{2, 6}}},
        {"merged range stays in the text", {{0, 20}, {0, 30}}, false, 12, {{0, 12}}},
        {"a cut range meets the next", {{0, 10}, {5, 10}, {9, 4}}, false, 30, {{0, 10}, {10, 5}}},
    };
    for (const Case& c : cases) {
        std::vector<Ref<VLDTabs>> tabs;
        // Matching sets share the interval 36. Otherwise the intervals are 36, 46, 56 and so on,
        // far more than a point apart, so sets that touch are not joined by accident.
        for (std::size_t i = 0; i < c.ranges.size(); ++i)
            tabs.push_back(tabSet(c.ranges[i], c.allMatch ? 36 : 36 + 10.0 * static_cast<double>(i)));
        // The vector is changed in place: sets may be reordered, removed or given new ranges, so
        // the result has to be read back from the same vector.
        normalizeTabRanges(tabs, c.textLength);
        std::vector<Range> result;
        for (const Ref<VLDTabs>& t : tabs)
            result.push_back(t->rangeTab());
        EXPECT_EQ(result, c.expected) << c.name;
    }
}

} // namespace
