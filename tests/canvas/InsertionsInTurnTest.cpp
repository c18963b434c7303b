// Blocks of graphics put into a list one after another, each at an index of the list as the blocks before
// it left it: where they end up, read from the places kept, and the replacements that make that list.

#include "canvas/commands/InsertionsInTurn.h"

#include "document/LayerShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <string>
#include <utility>
#include <vector>

using platform::Ref;

namespace {

using Graphics = std::vector<Ref<VLDGraphic>>;

Graphics shapes(std::size_t count) {
    Graphics made;
    for (std::size_t i = 0; i < count; ++i)
        made.push_back(platform::make<LayerShape>());
    return made;
}

// Each replacement's graphic out found in the list and given way to the graphics in.
Graphics replaced(Graphics list, const std::vector<GraphicReplacement>& runs) {
    for (const GraphicReplacement& run : runs) {
        EXPECT_EQ(run.out.size(), 1u);
        const auto at = std::find(list.begin(), list.end(), run.out.front());
        EXPECT_NE(at, list.end());
        if (at == list.end())
            continue;
        const auto index = at - list.begin();
        list.erase(at);
        list.insert(list.begin() + index, run.in.begin(), run.in.end());
    }
    return list;
}

struct Insertion {
    std::size_t index;
    std::size_t length;
};

// The places kept against a list moved for each block, graphic by graphic after every block.
void expectInsertedInTurn(std::size_t listLength, const std::vector<Insertion>& insertions) {
    const Graphics list = shapes(listLength);
    std::vector<Graphics> blocks;
    for (const Insertion& insertion : insertions)
        blocks.push_back(shapes(insertion.length));
    InsertionsInTurn places(list);
    Graphics moved = list;
    for (std::size_t k = 0; k < insertions.size(); ++k) {
        places.insert(insertions[k].index, blocks[k]);
        const std::size_t at = std::min(insertions[k].index, moved.size());
        moved.insert(moved.begin() + static_cast<std::ptrdiff_t>(at), blocks[k].begin(), blocks[k].end());
        ASSERT_EQ(places.size(), moved.size()) << "after block " << k;
        for (std::size_t i = 0; i < moved.size(); ++i)
            ASSERT_EQ(&places.at(i), moved[i].get()) << "after block " << k << ", at " << i;
    }
    EXPECT_EQ(replaced(list, places.replacements()), moved);
}

} // namespace

TEST(InsertionsInTurn, EachBlockLandsWhereInsertingInTurnPutsItAndTheReplacementsMakeThatList) {
    const struct Case {
        const char* what;
        std::size_t listLength;
        std::vector<Insertion> insertions;
    } cases[] = {
        {"nothing put in", 3, {}},
        {"each above the last, one place up", 5, {{1, 1}, {2, 1}, {3, 2}, {5, 1}}},
        {"at one index, each below the last", 4, {{2, 1}, {2, 3}, {2, 1}}},
        {"into the middle of an earlier block", 3, {{1, 4}, {3, 2}, {2, 1}, {6, 3}}},
        {"at the bottom and past the top", 2, {{0, 2}, {50, 1}, {0, 1}, {7, 2}, {99, 1}}},
        {"a list of one graphic", 1, {{0, 1}, {1, 1}, {5, 2}, {1, 1}}},
        {"empty blocks", 3, {{1, 0}, {2, 2}, {0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectInsertedInTurn(c.listLength, c.insertions);
    }
    // Many blocks at random places: ranges cut again and again, the tree reshaped by each.
    std::mt19937 random(7);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("random round " + std::to_string(round));
        std::vector<Insertion> insertions;
        std::size_t length = 40;
        for (int k = 0; k < 150; ++k) {
            const Insertion insertion{random() % (length + 3), 1 + random() % 4};
            insertions.push_back(insertion);
            length += insertion.length;
        }
        expectInsertedInTurn(40, insertions);
    }
}
