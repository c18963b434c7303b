/*
 * Checks the lookup from a gradient object to the transition number recorded for it. Pairs go into
 * a list of limited length, and a lookup that finds no pair repeats the answer of the same
 * thread's previous lookup, so the order of the lookups decides the expected numbers.
 */
#include "panels/VLDGradientInspectingTransitions.h"

#include "attributes/VLDGradientFill.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using platform::Ref;

namespace {

Ref<const VLDGradientFill> newGradient() {
    return VLDGradientFill::withGradientFill(VLDGradientFill());
}

} // namespace

TEST(VLDGradientInspectingTransitions, RecentValuesAndThePreviousAnswer) {
    const Ref<const VLDGradientFill> a = newGradient();
    const Ref<const VLDGradientFill> b = newGradient();
    const Ref<const VLDGradientFill> unknown = newGradient();
    recordInspectingTransition(2, a);
    recordInspectingTransition(3, b);
    EXPECT_EQ(inspectingTransitionForGradient(a.get()), 2u);
    EXPECT_EQ(inspectingTransitionForGradient(unknown.get()), 2u) << "the previous lookup's answer";
    EXPECT_EQ(inspectingTransitionForGradient(b.get()), 3u);
    recordInspectingTransition(4, b);
    EXPECT_EQ(inspectingTransitionForGradient(b.get()), 4u) << "a value keeps one pair";

    // Lookups on another thread keep their own previous answer.
    std::size_t elsewhere = 99;
    // A fresh thread has no previous answer, so an unknown gradient gives 0.
    std::thread([&] { elsewhere = inspectingTransitionForGradient(unknown.get()); }).join();
    EXPECT_EQ(elsewhere, 0u);
    EXPECT_EQ(inspectingTransitionForGradient(unknown.get()), 4u);

    // The list keeps the newest pairs only.
    std::vector<Ref<const VLDGradientFill>> newer;
    // One pair short of the limit: together with b's pair these fill the list, which pushes out a.
    // Looking up a then repeats b's 4 instead of its recorded 2.
    for (std::size_t i = 0; i < kInspectingTransitionListLimit - 1; ++i) {
        newer.push_back(newGradient());
        recordInspectingTransition(7, newer.back());
    }
    EXPECT_EQ(inspectingTransitionForGradient(b.get()), 4u);
    EXPECT_EQ(inspectingTransitionForGradient(a.get()), 4u) << "the oldest pair dropped out";
}
