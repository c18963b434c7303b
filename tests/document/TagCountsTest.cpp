#include "document/TagCounts.h"

#include "document/LayerShape.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <vector>

using platform::Ref;

namespace {

// What the counts must answer, kept the plain way: each counted graphic's tag.
struct ReferenceCounts {
    std::map<const VLDGraphic*, std::uint32_t> counted;

    bool held(std::uint32_t tag) const {
        for (const auto& entry : counted)
            if (entry.second == tag)
                return true;
        return false;
    }
    bool heldOnlyBy(const VLDGraphic& graphic, std::uint32_t tag) const {
        const auto own = counted.find(&graphic);
        if (own == counted.end() || own->second != tag)
            return false;
        for (const auto& entry : counted)
            if (entry.first != &graphic && entry.second == tag)
                return false;
        return true;
    }
};

// Asked of every tag, and of every graphic under the tag it bears in the reference and under one more.
void expectSameAnswers(const TagCounts& counts, const ReferenceCounts& reference, std::uint32_t tags,
                       const std::vector<Ref<LayerShape>>& graphics, const char* where) {
    for (std::uint32_t tag = 0; tag < tags; ++tag)
        ASSERT_EQ(counts.held(tag), reference.held(tag)) << where << ": tag " << tag;
    for (const Ref<LayerShape>& graphic : graphics) {
        const auto own = reference.counted.find(graphic.get());
        const std::uint32_t tag = own == reference.counted.end() ? 0 : own->second;
        for (const std::uint32_t asked : {tag, (tag + 1) % tags})
            ASSERT_EQ(counts.heldOnlyBy(*graphic, asked), reference.heldOnlyBy(*graphic, asked))
                << where << ": tag " << asked;
    }
}

} // namespace

// Many graphics counted, moved and taken out in a scrambled order, so that the tables grow, probes run
// past each other and emptied slots are refilled by the entries probed past them.
TEST(TagCounts, AnswersAsAPlainCountThroughGrowthMovesAndRemovals) {
    constexpr int kGraphics = 3000;
    // Fewer tags than graphics: many graphics share a tag.
    constexpr std::uint32_t kTags = 700;
    std::vector<Ref<LayerShape>> graphics;
    for (int i = 0; i < kGraphics; ++i)
        graphics.push_back(layerShape(platform::makeRect(i, 0, 1, 1)));
    std::mt19937 random(7);
    std::uniform_int_distribution<std::uint32_t> anyTag(0, kTags - 1);
    TagCounts counts;
    // Room for some; the rest makes the tables grow.
    counts.makeRoomFor(100);
    ReferenceCounts reference;
    for (const Ref<LayerShape>& graphic : graphics) {
        const std::uint32_t tag = anyTag(random);
        counts.count(*graphic, tag);
        reference.counted[graphic.get()] = tag;
    }
    expectSameAnswers(counts, reference, kTags, graphics, "all counted");

    std::uniform_int_distribution<int> anyGraphic(0, kGraphics - 1);
    std::uniform_int_distribution<int> anyStep(0, 3);
    for (int step = 0; step < 4 * kGraphics; ++step) {
        const VLDGraphic& graphic = *graphics[static_cast<std::size_t>(anyGraphic(random))];
        const std::uint32_t tag = anyTag(random);
        switch (anyStep(random)) {
        case 0:
            counts.uncount(graphic);
            reference.counted.erase(&graphic);
            break;
        case 1:
            counts.count(graphic, tag);
            reference.counted[&graphic] = tag;
            break;
        case 2:
            // Only a counted graphic moves.
            counts.retag(graphic, tag);
            if (const auto found = reference.counted.find(&graphic); found != reference.counted.end())
                found->second = tag;
            break;
        default:
            // Counted twice: still once, under the new tag.
            counts.count(graphic, tag);
            counts.count(graphic, tag);
            reference.counted[&graphic] = tag;
            break;
        }
    }
    expectSameAnswers(counts, reference, kTags, graphics, "after the scrambled steps");

    for (const Ref<LayerShape>& graphic : graphics) {
        counts.uncount(*graphic);
        counts.uncount(*graphic);
    }
    expectSameAnswers(counts, ReferenceCounts(), kTags, graphics, "all taken out");
}

// The tags that never identify a graphic are counted like any other: a graphic may still hold them.
TEST(TagCounts, UnsetAndAllBitsTagsAreCountedToo) {
    const Ref<LayerShape> unset = layerShape(platform::makeRect(0, 0, 1, 1));
    const Ref<LayerShape> allBits = layerShape(platform::makeRect(1, 0, 1, 1));
    const Ref<LayerShape> never = layerShape(platform::makeRect(2, 0, 1, 1));
    TagCounts counts;
    EXPECT_FALSE(counts.held(0));
    counts.retag(*never, 5);
    counts.uncount(*never);
    EXPECT_FALSE(counts.held(5));
    counts.count(*unset, 0);
    counts.count(*allBits, 0xFFFFFFFFu);
    EXPECT_TRUE(counts.held(0));
    EXPECT_TRUE(counts.held(0xFFFFFFFFu));
    counts.retag(*unset, 5);
    EXPECT_FALSE(counts.held(0));
    EXPECT_TRUE(counts.held(5));
    counts.uncount(*allBits);
    EXPECT_FALSE(counts.held(0xFFFFFFFFu));
}

// A count that records no graphics never answers a tag free that a counted graphic still bears: graphics
// leave under the tag they bear, a graphic sharing its tag keeps it held, a retagged graphic holds both
// its tags, and a tag whose holders all left stays free as graphics leave again.
TEST(TagCounts, UnrecordedCountErrsOnlyByHoldingTagsTooLong) {
    const Ref<LayerShape> first = layerShape(platform::makeRect(0, 0, 1, 1));
    const Ref<LayerShape> second = layerShape(platform::makeRect(1, 0, 1, 1));
    const Ref<LayerShape> moved = layerShape(platform::makeRect(2, 0, 1, 1));
    TagCounts counts(TagCounts::Graphics::unrecorded);
    counts.makeRoomFor(4);
    first->setGraphicTag(7);
    second->setGraphicTag(7);
    moved->setGraphicTag(8);
    for (const Ref<LayerShape>& graphic : {first, second, moved})
        counts.count(*graphic, graphic->graphicTag());
    counts.uncount(*first);
    EXPECT_TRUE(counts.held(7)) << "the second bears it still";
    counts.uncount(*second);
    EXPECT_FALSE(counts.held(7));
    counts.uncount(*second);
    counts.count(*first, 7);
    EXPECT_TRUE(counts.held(7)) << "leaving twice does not take another's holding";
    EXPECT_FALSE(counts.heldOnlyBy(*first, 7)) << "which graphic holds a tag is not known";
    counts.retag(*moved, 9);
    moved->setGraphicTag(9);
    EXPECT_TRUE(counts.held(8)) << "the old tag stays held";
    EXPECT_TRUE(counts.held(9));
    counts.uncount(*moved);
    EXPECT_FALSE(counts.held(9));
}
