// The flat set the selection's batch work marks graphics in: marks are kept through growth and through
// unmarking the graphics probed before them.

#include "canvas/view/ViewGraphicMarks.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

// Only addresses are marked: slots of an array stand in for graphics.
std::array<std::uint64_t, 300> places{};

const VLDGraphic* graphicAt(std::size_t i) {
    return reinterpret_cast<const VLDGraphic*>(&places[i]);
}

} // namespace

TEST(ViewGraphicMarks, MarksOnceAndUnmarksOnce) {
    ViewGraphicMarks marks(2);
    EXPECT_TRUE(marks.empty());
    EXPECT_TRUE(marks.mark(graphicAt(0)));
    EXPECT_FALSE(marks.mark(graphicAt(0)));
    EXPECT_TRUE(marks.marked(graphicAt(0)));
    EXPECT_FALSE(marks.marked(graphicAt(1)));
    EXPECT_FALSE(marks.unmark(graphicAt(1)));
    EXPECT_TRUE(marks.unmark(graphicAt(0)));
    EXPECT_FALSE(marks.unmark(graphicAt(0)));
    EXPECT_TRUE(marks.empty());
    // Marked again after leaving.
    EXPECT_TRUE(marks.mark(graphicAt(0)));
    EXPECT_FALSE(marks.empty());
}

TEST(ViewGraphicMarks, KeepsEveryMarkThroughGrowthAndUnmarking) {
    // Sized for none: marking many grows the table several times over.
    ViewGraphicMarks marks(0);
    for (std::size_t i = 0; i < places.size(); ++i)
        ASSERT_TRUE(marks.mark(graphicAt(i)));
    // Every other one unmarked: the others, probed past the freed slots, are still found.
    for (std::size_t i = 0; i < places.size(); i += 2)
        ASSERT_TRUE(marks.unmark(graphicAt(i)));
    for (std::size_t i = 0; i < places.size(); ++i)
        EXPECT_EQ(marks.marked(graphicAt(i)), i % 2 == 1) << i;
    for (std::size_t i = 0; i < places.size(); i += 2)
        ASSERT_TRUE(marks.mark(graphicAt(i)));
    for (std::size_t i = 0; i < places.size(); ++i)
        EXPECT_TRUE(marks.marked(graphicAt(i))) << i;
}
