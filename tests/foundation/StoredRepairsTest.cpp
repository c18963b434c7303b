/*
 * Checks how rectangles stored as text are read when part of the text is unusable.
 * readRepairedRect delivers a rectangle in every case here and returns whether it had to change
 * something. A StoredRepairCount counts the repairs made while it lives, and scopes may be nested.
 */
#include "foundation/StoredRepairs.h"

#include <gtest/gtest.h>

#include <string>

using platform::Rect;
using vld_stored::kMaxStoredCoordinate;
using vld_stored::kRepairedSide;

TEST(StoredRepairs, RectsThatCannotBeUsedAreBroughtToTheNearestLegalValue) {
    struct Case {
        const char* text;
        Rect rect;
        bool repaired;
    };
    // Not every odd number is a repair: 1e-400 is too small for a double and simply reads as 0. A
    // number with something after it, such as 1x, is no number at all, and missing sides are
    // replaced like unreadable ones.
    const Case cases[] = {
        {"{{10, 20}, {30, 40}}", platform::makeRect(10, 20, 30, 40), false},
        {"{{-1.5e2, +2}, {0, 0}}", platform::makeRect(-150, 2, 0, 0), false},
        {"{{1e9, -1e9}, {1e9, 1e-400}}", platform::makeRect(1e9, -1e9, 1e9, 0), false},
        // Sizes that are no number get a size that shows.
        {"{{100, 100}, {garbage, 12}}", platform::makeRect(100, 100, kRepairedSide, 12), true},
        {"{{100, 100}, {nan, 1x}}", platform::makeRect(100, 100, kRepairedSide, kRepairedSide), true},
        {"{{100, 100}}", platform::makeRect(100, 100, kRepairedSide, kRepairedSide), true},
        {"", platform::makeRect(0, 0, kRepairedSide, kRepairedSide), true},
        // Infinite or too large: the nearest legal value, with the text's sign.
        {"{{0, 0}, {1e307, 1}}", platform::makeRect(0, 0, kMaxStoredCoordinate, 1), true},
        {"{{-inf, 0}, {1e999, -1e999}}",
         platform::makeRect(-kMaxStoredCoordinate, 0, kMaxStoredCoordinate, -kMaxStoredCoordinate), true},
    };
    for (const Case& c : cases) {
        // Made anew for each case and before the read, so it starts at 0 and sees that read alone.
        const StoredRepairCount repairs;
        Rect rect;
        EXPECT_EQ(vld_stored::readRepairedRect(c.text, &rect), c.repaired) << c.text;
        EXPECT_EQ(rect, c.rect) << c.text;
        // One rectangle counts as one repair, even where both its sides were replaced.
        EXPECT_EQ(repairs.repairs(), c.repaired ? 1u : 0u) << c.text;
    }
}

TEST(StoredRepairs, EachScopeCountsItsOwnAndItsOuterScopeCountsThemToo) {
    Rect rect;
    vld_stored::readRepairedRect("{{0, 0}, {x, 1}}", &rect); // outside every scope: counted nowhere
    const StoredRepairCount outer;
    // Noted before the inner scope exists, so only the outer one counts it.
    vld_stored::noteRepair();
    {
        const StoredRepairCount inner;
        vld_stored::readRepairedRect("{{0, 0}, {x, 1}}", &rect);
        EXPECT_EQ(inner.repairs(), 1u);
    }
    // The repair noted directly and the one read inside the inner scope make 2, and the count
    // still holds after the inner scope has ended.
    EXPECT_EQ(outer.repairs(), 2u);
}
