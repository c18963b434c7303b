/*
 * Runs IndexedSequence beside a plain vector that gets the same removals and insertions. The items
 * are the numbers 0 to count - 1, and they keep these numbers wherever they move. Place, size and
 * one random item are compared on every step, the complete order before and after all the steps.
 */
#include "foundation/IndexedSequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

TEST(IndexedSequence, MovesLeaveTheOrderAPlainListWouldHave) {
    // Sizes around the tree's shapes: empty, one item, and lists deep enough for every rotation.
    for (const std::size_t count :
         {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{300}}) {
        IndexedSequence sequence(count);
        std::vector<std::size_t> plain(count);
        std::iota(plain.begin(), plain.end(), 0);
        ASSERT_EQ(sequence.order(), plain) << count;
        // The seed is the count, so a failure comes back with the same moves on the next run.
        std::mt19937 random(static_cast<unsigned>(count));
        // The test on count keeps the remainders below from dividing by zero; an empty sequence
        // only has its order compared.
        for (int step = 0; count > 0 && step < 2000; ++step) {
            const std::size_t item = random() % count;
            const auto at = std::find(plain.begin(), plain.end(), item);
            ASSERT_EQ(sequence.placeOf(item), static_cast<std::size_t>(at - plain.begin())) << count;
            plain.erase(at);
            sequence.remove(item);
            ASSERT_EQ(sequence.size(), count - 1);
            // Now and then past the end, which puts the item last.
            const std::size_t place = random() % (count + 2);
            // The item is already out, so plain has count - 1 entries. With 7 items, place runs
            // from 0 to 8 and 7 and 8 are cut to 6, the end; the sequence gets the uncut place and
            // must do the same.
            plain.insert(plain.begin() + static_cast<std::ptrdiff_t>(std::min(place, plain.size())), item);
            sequence.insert(item, place);
            const std::size_t probe = random() % count;
            ASSERT_EQ(sequence.itemAt(probe), plain[probe]) << count << ", step " << step;
        }
        EXPECT_EQ(sequence.order(), plain) << count;
    }
}
