/*
 * Applies the dash fields' edits to a fake host and checks the pattern it ends up with: the
 * lengths in use, the longer list that may stay stored behind them, and the phase. Which pair the
 * length and space fields edit is not part of the pattern but is remembered per pattern outside
 * the host. That memory outlasts a host, so tests that depend on it record an index first. The
 * remaining tests cover the stored form, the upper limit on pairs and how many patterns the memory
 * holds.
 */
#include "DashHostFake.h"
#include "panels/VLDDashFunctions.h"

#include "attributes/VLDDashPattern.h"

#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using platform::Ref;

namespace {

Ref<const VLDDashPattern> patternOf(std::vector<double> lengths) {
    return dashPatternOf(std::move(lengths));
}

TEST(DashEditingTest, TheFieldEditsOfAPattern) {
    using Edit = std::function<void(VLDDashHost&)>;
    // inUse is what the pair count covers; stored may run on past it, so that raising the count
    // again brings the old lengths back.
    struct Case {
        const char* name;
        Ref<const VLDDashPattern> start;
        std::vector<Edit> edits;
        std::vector<double> inUse;
        std::vector<double> stored;
        double phase;
    };
    // Each helper returns an edit to be run later, so it captures its number by value. Pair
    // numbers typed here start at 1, while the remembered index starts at 0.
    const auto pairs = [](std::int64_t n) { return [n](VLDDashHost& h) { applyDashCountFromField(h, n); }; };
    const auto inspect = [](std::int64_t i) {
        return [i](VLDDashHost& h) { selectInspectedDashSequence(h, i); };
    };
    const auto dash = [](double v) { return [v](VLDDashHost& h) { applyDashLengthFromField(h, v); }; };
    const auto space = [](double v) { return [v](VLDDashHost& h) { applyDashSpaceFromField(h, v); }; };
    // Typed as a percentage, kept as a fraction held to 0 to 1.
    const auto start = [](double v) { return [v](VLDDashHost& h) { applyDashStartFromField(h, v); }; };
    // Raising the count uses stored lengths first and then repeats the last full pair: {16, 4, 4,
    // 8} at four pairs gains 4, 8 twice. In {5, 1, 9} the 9 has no partner and goes, so 5, 1 is
    // what repeats. Lengths of 0, -3 or 0.001 become 1. With three pairs, inspecting 0 wraps to
    // the third and 4 to the first.
    const Case cases[] = {
        {"dashing on for a solid pattern",
         VLDDashPattern::sharedDefaultDefault(),
         {[](VLDDashHost& h) { applyDashOnOffFromCheckbox(h, true); }},
         {10, 10},
         {10, 10},
         0},
        {"pairs 3 to 1 keep the others stored",
         patternOf({1, 2, 3, 4, 5, 6}),
         {pairs(1)},
         {1, 2},
         {1, 2, 3, 4, 5, 6},
         0},
        {"pairs 3 to 1 to 3 bring them back",
         patternOf({1, 2, 3, 4, 5, 6}),
         {pairs(1), pairs(3)},
         {1, 2, 3, 4, 5, 6},
         {1, 2, 3, 4, 5, 6},
         0},
        {"two pairs raised to four repeat the last",
         patternOf({16, 4, 4, 8}),
         {pairs(4)},
         {16, 4, 4, 8, 4, 8, 4, 8},
         {16, 4, 4, 8, 4, 8, 4, 8},
         0},
        {"one pair raised to two repeats the user's pair",
         patternOf({16, 4}),
         {pairs(2)},
         {16, 4, 16, 4},
         {16, 4, 16, 4},
         0},
        {"a pair count below 1 is one pair",
         patternOf({16, 4, 4, 8}),
         {pairs(-7)},
         {16, 4},
         {16, 4, 4, 8},
         0},
        {"an odd stored length is dropped before repeating",
         patternOf({5, 1, 9}),
         {pairs(3)},
         {5, 1, 5, 1, 5, 1},
         {5, 1, 5, 1, 5, 1},
         0},
        {"length 0 is 1", patternOf({5, 2}), {dash(0)}, {1, 2}, {1, 2}, 0},
        {"length -3 is 1", patternOf({5, 2}), {dash(-3)}, {1, 2}, {1, 2}, 0},
        {"space 0.001 is 1", patternOf({5, 2}), {space(0.001)}, {5, 1}, {5, 1}, 0},
        {"field 0 inspects the last pair",
         patternOf({1, 2, 3, 4, 5, 6}),
         {inspect(0), dash(9)},
         {1, 2, 3, 4, 9, 6},
         {1, 2, 3, 4, 9, 6},
         0},
        {"pairs + 1 inspects the first",
         patternOf({1, 2, 3, 4, 5, 6}),
         {inspect(3), inspect(4), space(9)},
         {1, 9, 3, 4, 5, 6},
         {1, 9, 3, 4, 5, 6},
         0},
        {"an edit keeps the lengths beyond the count",
         patternOf({1, 2, 3, 4}),
         {pairs(1), dash(7), pairs(2)},
         {7, 2, 3, 4},
         {7, 2, 3, 4},
         0},
        {"start 150 % is 1", patternOf({5, 2}), {start(150)}, {5, 2}, {5, 2}, 1},
        {"start -20 % is 0", patternOf({5, 2}), {start(-20)}, {5, 2}, {5, 2}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDashHost host;
        host.target = c.start;
        // Starts each case on the first pair, whatever the memory held for this pattern before;
        // dash and space edits without an inspect step rely on it.
        setInspectedDashSequenceIndex(0, c.start);
        for (const Edit& edit : c.edits)
            edit(host);
        EXPECT_EQ(host.target->patternDash(), c.inUse);
        // Counts lengths, not pairs, so one pair gives 2.
        EXPECT_EQ(host.target->countDash(), static_cast<std::int64_t>(c.inUse.size()));
        EXPECT_EQ(host.target->storedDashLengths(), c.stored);
        EXPECT_DOUBLE_EQ(host.target->phaseDash(), c.phase);
        EXPECT_TRUE(host.target->dash());
    }
}

TEST(DashEditingTest, TheStoredFormWritesOnlyTheLengthsInUse) {
    FakeDashHost host;
    host.target = patternOf({1, 2, 3, 4, 5, 6});
    applyDashCountFromField(host, 1);
    // The four lengths kept behind the count exist only in memory: one pair in use writes 2 of the
    // 6, and reading the list back can't recover the rest.
    const platform::PlistValue list = host.target->immutablePropertyList();
    ASSERT_EQ(list["DashSequence"].count(), 2u);
    const Ref<const VLDDashPattern> read = VLDDashPattern::withImmutablePropertyList(list);
    EXPECT_EQ(read->storedDashLengths(), (std::vector<double>{1, 2}));
    EXPECT_TRUE(read->matchesPattern(*patternOf({1, 2}), true))
        << "lengths beyond the count are not compared";
}

TEST(DashEditingTest, AHugeTypedCountIsHeldToWhatAStoredPatternHolds) {
    FakeDashHost host;
    host.target = patternOf({16, 4});
    applyDashCountFromField(host, 1'000'000'000);
    // The two limits have to agree: one counts pairs, the other lengths, and the count in use
    // fills the stored list exactly.
    EXPECT_EQ(host.target->countDash(), 2 * kMaxDashPairs);
    EXPECT_EQ(host.target->storedDashLengths().size(), VLDDashPattern::kMaxDashLengths);
    // The same count again changes nothing.
    const int applied = host.applied;
    applyDashCountFromField(host, kMaxDashPairs);
    EXPECT_EQ(host.applied, applied);
}

TEST(DashEditingTest, TheInspectedPairMemoryKeepsNinePatterns) {
    // Holds all ten patterns alive, so the pointers used for the lookups below stay valid and
    // distinct.
    std::vector<Ref<const VLDDashPattern>> patterns;
    for (int i = 0; i < 10; ++i) {
        // All ten have equal lengths, so the memory can only tell them apart by identity. The
        // indexes recorded run 0, 1, 2, 0 and so on, and the tenth pattern pushes out patterns[0].
        patterns.push_back(patternOf({1, 1, 2, 2, 3, 3}));
        setInspectedDashSequenceIndex(i % 3, patterns.back());
    }
    // The ninth recorded (index 8, pair 2) is the oldest that stays.
    EXPECT_EQ(inspectedDashSequenceIndex(patterns[1].get()), 1);
    EXPECT_EQ(inspectedDashSequenceIndex(patterns[9].get()), 0);
    // The first dropped out: it inherits the index of the pattern looked up last.
    EXPECT_EQ(inspectedDashSequenceIndex(patterns[0].get()), 0);
    // The 0 just returned for patterns[0] equals the index it was recorded with, so it proves
    // little alone. Looking up patterns[2] first makes the answer 2, which also shows that the
    // earlier lookup did not record patterns[0] again.
    EXPECT_EQ(inspectedDashSequenceIndex(patterns[2].get()), 2);
    EXPECT_EQ(inspectedDashSequenceIndex(patterns[0].get()), 2);
}

TEST(DashEditingTest, SelectingAPairOnlyResyncsTheHost) {
    FakeDashHost host;
    host.target = patternOf({1, 2, 3, 4});
    setInspectedDashSequenceIndex(0, host.target);
    // Pair 2 is index 1, which differs from the recorded 0, so the host syncs once; no pattern is
    // applied and no undo step is made.
    selectInspectedDashSequence(host, 2);
    EXPECT_EQ(host.syncs, 1);
    EXPECT_EQ(host.applied, 0) << "the inspected pair is view state";
    EXPECT_EQ(host.undo->undoCount(), 0u);
    selectInspectedDashSequence(host, 2);
    EXPECT_EQ(host.syncs, 1) << "the pair shown already";
}

} // namespace
