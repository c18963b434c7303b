/*
 * Checks the comparisons that put graphics in order, and the sort built on them. Each comparison
 * answers -1, 0 or 1 for one graphic against another, and is passed about as a member pointer so
 * that one loop can try several. Plain comparisons look at one edge or centre and must be strict
 * orderings, even for bounds that are not numbers. Broad ones read columns and rows and may run in
 * circles, so for them the sort only has to keep all the graphics. Page, layer and document order
 * come from fakes.
 */
#include "model/ShapeGraphic.h"
#include "model/VLDGraphic.h"
#include "model/VLDGraphicOrder.h"

#include "GraphicFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

using platform::Rect;
using platform::Ref;

namespace {

// The result keeps the order of the rects, which the sorting test relies on when it refers to
// graphics by position.
std::vector<Ref<VLDGraphic>> shapes(std::initializer_list<Rect> rects) {
    std::vector<Ref<VLDGraphic>> graphics;
    for (const Rect& r : rects)
        graphics.push_back(shapeGraphic(r));
    return graphics;
}

// Checks the three laws a sort relies on over every pair and triple of graphics.
void expectStrictWeakOrdering(const std::vector<Ref<VLDGraphic>>& graphics, GraphicComparison compare,
                              const char* name) {
    // Only the sign of the answer matters here: negative means that a comes first.
    const auto less = [compare](const Ref<VLDGraphic>& a, const Ref<VLDGraphic>& b) {
        return ((*a).*compare)(*b) < 0;
    };
    const auto equivalent = [&](const Ref<VLDGraphic>& a, const Ref<VLDGraphic>& b) {
        return !less(a, b) && !less(b, a);
    };
    for (const Ref<VLDGraphic>& a : graphics) {
        EXPECT_EQ(((*a).*compare)(*a), 0) << name;
        for (const Ref<VLDGraphic>& b : graphics) {
            // Swapping the two graphics must flip the sign. This also demands that a tie is a tie
            // from both sides.
            EXPECT_EQ(((*a).*compare)(*b), -((*b).*compare)(*a)) << name;
            for (const Ref<VLDGraphic>& c : graphics) {
                if (less(a, b) && less(b, c)) {
                    EXPECT_TRUE(less(a, c)) << name;
                }
                // Ties must carry over as well. If a value that is not a number tied with both 1
                // and 2, this would fail, because 1 and 2 do not tie with each other.
                if (equivalent(a, b) && equivalent(b, c)) {
                    EXPECT_TRUE(equivalent(a, c)) << name;
                }
            }
        }
    }
}

TEST(VLDGraphicComparisons, EdgesAndCentres) {
    // Here a spans 0 to 10 across and 0 to 40 down, b spans 0 to 30 across and 10 to 20 down. The
    // left edges tie at 0, the right edges 10 and 30 give -1, and the bottoms 40 and 20 give 1.
    const Ref<ShapeGraphic> a = shapeGraphic(platform::makeRect(0, 0, 10, 40));
    const Ref<ShapeGraphic> b = shapeGraphic(platform::makeRect(0, 10, 30, 10));
    struct Case {
        const char* name;
        GraphicComparison compare;
        int answer; // a compared with b
    };
    const Case cases[] = {
        {"left edges, equal", &VLDGraphic::compareLeftEdges, 0},
        {"centres across", &VLDGraphic::compareCentersAcross, -1},
        {"right edges", &VLDGraphic::compareRightEdges, -1},
        {"tops", &VLDGraphic::compareTops, -1},
        {"centres down, equal", &VLDGraphic::compareCentersDown, 1},
        {"bottoms", &VLDGraphic::compareBottoms, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(((*a).*c.compare)(*b), c.answer) << c.name;
        EXPECT_EQ(((*b).*c.compare)(*a), -c.answer) << c.name;
    }

    // Values that are not numbers sort after every number, and equal to each other.
    EXPECT_EQ(VLDGraphic::compareOurs(std::nan(""), 1), 1);
    EXPECT_EQ(VLDGraphic::compareOurs(1, std::nan("")), -1);
    EXPECT_EQ(VLDGraphic::compareOurs(std::nan(""), std::nan("")), 0);
    // Infinity still counts as a number: minus infinity sorts before -1e300 instead of going to
    // the end.
    EXPECT_EQ(VLDGraphic::compareOurs(-std::numeric_limits<double>::infinity(), -1e300), -1);
}

TEST(VLDGraphicComparisons, PagesDecideFirst) {
    // The document is declared before the graphics that are given its address, so it is destroyed
    // after them.
    FakeDocument document;
    document.pageWidth = 100;
    const Ref<ShapeGraphic> onPageTwo = shapeGraphic(platform::makeRect(100, 0, 10, 10));
    // With pages 100 wide, x = 80 is on page one and x = 100 on page two. The top at 500 lies far
    // below the other graphic's top at 0, so comparing tops alone would give the opposite answer.
    const Ref<ShapeGraphic> farOnPageOne = shapeGraphic(platform::makeRect(80, 500, 10, 10));
    for (const Ref<ShapeGraphic>& g : {onPageTwo, farOnPageOne})
        g->setGraphicDocument(&document);
    for (GraphicComparison compare :
         {&VLDGraphic::compareLeftEdgesByPage, &VLDGraphic::compareTopsByPage,
          &VLDGraphic::compareBottomsByPage, &VLDGraphic::broadCompareTopsByPage,
          &VLDGraphic::broadCompareLeftEdgesByPage, &VLDGraphic::comparePaintingOrderByPage}) {
        EXPECT_EQ(((*farOnPageOne).*compare)(*onPageTwo), -1);
        EXPECT_EQ(((*onPageTwo).*compare)(*farOnPageOne), 1);
    }
    // On one page the value decides: the top of a graphic on page one.
    const Ref<ShapeGraphic> highOnPageOne = shapeGraphic(platform::makeRect(0, 0, 10, 10));
    highOnPageOne->setGraphicDocument(&document);
    EXPECT_EQ(highOnPageOne->compareTopsByPage(*farOnPageOne), -1);
    EXPECT_EQ(farOnPageOne->compareTopsByPage(*highOnPageOne), 1);
}

TEST(VLDGraphicComparisons, BroadComparisonsReadColumnsAndRows) {
    // The two share the stretch from 10 to 15 across, which makes them a column. Their tops 0 and
    // 50 then give -1, while the plain comparison of the left edges 10 and 5 gives 1.
    const Ref<ShapeGraphic> upper = shapeGraphic(platform::makeRect(10, 0, 10, 10));
    const Ref<ShapeGraphic> lowerLeftOfIt = shapeGraphic(platform::makeRect(5, 50, 10, 10));
    // Stacked in one column: by their tops, although the lower one's left edge is further left.
    EXPECT_EQ(upper->broadCompareLeftEdges(*lowerLeftOfIt), -1);
    EXPECT_EQ(upper->compareLeftEdges(*lowerLeftOfIt), 1);

    const Ref<ShapeGraphic> right = shapeGraphic(platform::makeRect(100, 0, 10, 10));
    // Nothing is shared across here, 100 to 110 against 10 to 20, so the left edges decide.
    EXPECT_EQ(right->broadCompareLeftEdges(*upper), 1);

    // In one row (the small one's bottom lies within the tall one's height): by right edges for bottoms,
    // by left edges for tops.
    const Ref<ShapeGraphic> tall = shapeGraphic(platform::makeRect(0, 12, 50, 20));
    // The small one ends at 15, within the tall one's 12 to 32. The right edges 70 and 50 give 1
    // where the plain bottoms 15 and 32 give -1. The left edges 60 and 0 give 1 where the plain
    // tops 10 and 12 give -1.
    const Ref<ShapeGraphic> small = shapeGraphic(platform::makeRect(60, 10, 10, 5));
    EXPECT_EQ(small->broadCompareBottoms(*tall), 1);
    EXPECT_EQ(small->compareBottoms(*tall), -1);
    EXPECT_EQ(small->broadCompareTops(*tall), 1);
    EXPECT_EQ(small->compareTops(*tall), -1);

    // A wide rect over a narrow one inside its extent: the overlap test is one-sided.
    const Rect wide = platform::makeRect(0, 0, 100, 10);
    const Rect narrow = platform::makeRect(40, 0, 10, 10);
    // Neither edge of the wide rect, 0 or 100, lies within 40 to 50, but both edges of the narrow
    // one lie within 0 to 100. The order of the arguments therefore matters.
    EXPECT_FALSE(VLDGraphic::xOverlapWithRect(wide, narrow));
    EXPECT_TRUE(VLDGraphic::xOverlapWithRect(narrow, wide));
    // Touching is enough: the first rect begins at 10, just where the second ends.
    EXPECT_TRUE(
        VLDGraphic::yOverlapWithRect(platform::makeRect(0, 10, 5, 5), platform::makeRect(0, 0, 5, 10)));
}

TEST(VLDGraphicComparisons, PaintingOrderIsAStrictOrdering) {
    FakeDocument document;
    FakeLayer back, front, stray;
    // The stray layer is left out on purpose, to have a graphic whose layer the document does not
    // list.
    document.layerList = {&back, &front};
    std::vector<Ref<VLDGraphic>> graphics;
    // Each graphic made here also joins the list whose pairs and triples are checked below, so a
    // new case needs only one more call.
    const auto place = [&](GraphicLayer* layer, std::size_t index) {
        Ref<ShapeGraphic> g = shapeGraphic({});
        g->setGraphicLayer(layer);
        g->setGraphicDocument(&document);
        g->setGraphicLayerIndex(index);
        graphics.push_back(g);
        return g;
    };
    const Ref<ShapeGraphic> back0 = place(&back, 0);
    const Ref<ShapeGraphic> back1 = place(&back, 1);
    const Ref<ShapeGraphic> front0 = place(&front, 0);
    const Ref<ShapeGraphic> twin = place(&back, 1);
    const Ref<ShapeGraphic> unindexed = place(&back, platform::kNotFound);
    const Ref<ShapeGraphic> strayed = place(&stray, 0);
    const Ref<ShapeGraphic> loose = place(nullptr, 3);

    EXPECT_EQ(back0->comparePaintingOrder(*back0), 0);
    EXPECT_EQ(back0->comparePaintingOrder(*back1), -1);
    // Further down the list of layers first.
    EXPECT_EQ(front0->comparePaintingOrder(*back0), -1);
    // Two graphics claiming one index rank equal, both ways.
    EXPECT_EQ(back1->comparePaintingOrder(*twin), 0);
    EXPECT_EQ(twin->comparePaintingOrder(*back1), 0);
    // A graphic without an index ranks behind those of its layer that have one.
    EXPECT_EQ(back1->comparePaintingOrder(*unindexed), -1);
    // Graphics outside a listed layer rank by their index among themselves.
    EXPECT_EQ(strayed->comparePaintingOrder(*loose), -1);
    // This also covers pairs not spelled out above, such as a graphic in a listed layer against
    // one in no layer.
    expectStrictWeakOrdering(graphics, &VLDGraphic::comparePaintingOrder, "painting order");

    document.acrossFirst = false;
    const Ref<ShapeGraphic> left = shapeGraphic(platform::makeRect(0, 50, 10, 10));
    const Ref<ShapeGraphic> high = shapeGraphic(platform::makeRect(5, 0, 10, 10));
    left->setGraphicDocument(&document);
    // With the flag off, x decides: 0 against 5 gives -1. With it on, y decides: 50 against 0
    // gives 1. Only the graphic the call is made on was given the document.
    EXPECT_EQ(left->compareOriginsOnDocument(*high), -1);
    document.acrossFirst = true;
    EXPECT_EQ(left->compareOriginsOnDocument(*high), 1);
    const Ref<ShapeGraphic> level = shapeGraphic(platform::makeRect(-5, 50, 10, 10));
    // Both are at y = 50, so the tie falls through to x, where 0 against -5 gives 1.
    EXPECT_EQ(left->compareOriginsOnDocument(*level), 1);
}

TEST(VLDGraphicComparisons, PlainComparisonsAreStrictOrderingsEvenWithBadBounds) {
    // Besides the values that are not numbers, the last rect has a bottom edge of 1e308 + 1e308,
    // which overflows to infinity.
    std::vector<Ref<VLDGraphic>> graphics = shapes(
        {platform::makeRect(0, 0, 10, 10), platform::makeRect(0, 5, 10, 10), platform::makeRect(3, 0, 1, 1),
         platform::makeRect(std::nan(""), 0, 1, 1), platform::makeRect(std::nan(""), std::nan(""), 1, 1),
         platform::makeRect(-1e308, 1e308, 1e308, 1e308)});
    for (GraphicComparison compare :
         {&VLDGraphic::compareLeftEdges, &VLDGraphic::compareCentersAcross, &VLDGraphic::compareRightEdges,
          &VLDGraphic::compareTops, &VLDGraphic::compareCentersDown, &VLDGraphic::compareBottoms,
          &VLDGraphic::compareOriginsOnDocument})
        expectStrictWeakOrdering(graphics, compare, "plain");
}

TEST(VLDGraphicComparisons, SortingKeepsEveryGraphicWhateverTheComparison) {
    std::vector<Ref<VLDGraphic>> same = shapes(
        {platform::makeRect(5, 0, 1, 1), platform::makeRect(0, 3, 1, 1), platform::makeRect(5, 9, 1, 1),
         platform::makeRect(1, 1, 1, 1), platform::makeRect(5, 4, 1, 1)});
    const std::vector<Ref<VLDGraphic>> before = same;
    sortGraphics(&same, &VLDGraphic::compareLeftEdges);
    // Ties keep their order.
    const std::vector<Ref<VLDGraphic>> expected = {before[1], before[3], before[0], before[2], before[4]};
    EXPECT_EQ(same, expected);

    // The broad comparisons can rank a < b < c < a; the sort still ends with every graphic once.
    std::mt19937 random(7);
    // Extents of up to 60 in a field of 100 make many rects overlap, which is where the broad
    // comparisons switch between their two rules. The checks below hold for any rects, so they do
    // not depend on the exact numbers drawn.
    std::uniform_real_distribution<double> coordinate(0, 100), extent(1, 60);
    for (int round = 0; round < 20; ++round) {
        std::vector<Ref<VLDGraphic>> graphics;
        for (int i = 0; i < 40; ++i)
            graphics.push_back(shapeGraphic(
                platform::makeRect(coordinate(random), coordinate(random), extent(random), extent(random))));
        std::vector<const VLDGraphic*> identities;
        for (const Ref<VLDGraphic>& g : graphics)
            identities.push_back(g.get());
        for (GraphicComparison compare :
             {&VLDGraphic::broadCompareLeftEdges, &VLDGraphic::broadCompareBottoms}) {
            // The second comparison starts from the order the first one left behind, so the
            // identities are taken once, before both.
            sortGraphics(&graphics, compare);
            std::vector<const VLDGraphic*> sorted;
            for (const Ref<VLDGraphic>& g : graphics)
                sorted.push_back(g.get());
            // Sorting both lists by address removes the order from the check, so what remains to
            // be seen is a graphic lost or listed twice.
            std::sort(sorted.begin(), sorted.end());
            std::vector<const VLDGraphic*> expectedSet = identities;
            std::sort(expectedSet.begin(), expectedSet.end());
            EXPECT_EQ(sorted, expectedSet);
        }
    }
    // The edge and centre comparisons sort by values read once; the order is the comparison's own, ties
    // in their first order.
    std::uniform_int_distribution<int> grid(0, 6);
    // Sixty graphics share seven possible left edges and seven possible tops, so ties are certain
    // there.
    std::vector<Ref<VLDGraphic>> mixed;
    for (int i = 0; i < 60; ++i)
        mixed.push_back(shapeGraphic(platform::makeRect(grid(random), grid(random), grid(random) + 1, grid(random) + 1)));
    for (GraphicComparison compare : {&VLDGraphic::compareLeftEdges, &VLDGraphic::compareCentersAcross,
                                      &VLDGraphic::compareRightEdges, &VLDGraphic::compareTops,
                                      &VLDGraphic::compareCentersDown, &VLDGraphic::compareBottoms}) {
        // Makes sure the comparison really is one that sorts by values read beforehand, or the
        // loop would test a different path.
        ASSERT_TRUE(plainComparisonValues(compare, mixed, nullptr));
        std::vector<Ref<VLDGraphic>> sorted = mixed;
        sortGraphics(&sorted, compare);
        const auto firstAt = [&mixed](const Ref<VLDGraphic>& g) { return std::find(mixed.begin(), mixed.end(), g) - mixed.begin(); };
        for (std::size_t i = 1; i < sorted.size(); ++i) {
            // Looking at neighbours is enough, because these comparisons are transitive. The later
            // graphic is compared with the earlier one, so a negative answer means they are the
            // wrong way round.
            const int order = ((*sorted[i]).*compare)(*sorted[i - 1]);
            EXPECT_GE(order, 0) << i;
            if (order == 0) {
                EXPECT_GT(firstAt(sorted[i]), firstAt(sorted[i - 1])) << "ties keep their order, " << i;
            }
        }
    }
    // A broad comparison picks its rule by the pair it is given, so no single value per graphic
    // can stand for it.
    EXPECT_FALSE(plainComparisonValues(&VLDGraphic::broadCompareLeftEdges, mixed, nullptr));
    std::vector<Ref<VLDGraphic>> empty;
    sortGraphics(&empty, &VLDGraphic::broadCompareTops);
    EXPECT_TRUE(empty.empty());
}

} // namespace
