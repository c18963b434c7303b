#include "geometry/BoxSweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

using platform::makeRect;
using platform::Rect;

// The sweep finds exactly the pairs that testing every pair finds, each once, between two sets and within
// one: boxes of every size on a coarse grid (so that many only touch or come within the margin of each
// other), flat ones among them.
TEST(BoxSweep, FindsEveryMeetingPairOnce) {
    unsigned long long state = 99;
    const auto random = [&state](int steps) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>((state >> 33) % static_cast<unsigned long long>(steps));
    };
    for (const double margin : {0.0, 0.5}) {
        for (int trial = 0; trial < 20; ++trial) {
            std::vector<Rect> first, second;
            for (std::vector<Rect>* boxes : {&first, &second}) {
                const int count = 1 + static_cast<int>(random(120));
                for (int k = 0; k < count; ++k)
                    boxes->push_back(makeRect(random(100), random(100), random(4) * random(8), random(12)));
            }
            const auto meet = [margin](const Rect& a, const Rect& b) {
                return platform::minX(a) <= platform::maxX(b) + margin &&
                       platform::minX(b) <= platform::maxX(a) + margin &&
                       platform::minY(a) <= platform::maxY(b) + margin &&
                       platform::minY(b) <= platform::maxY(a) + margin;
            };
            std::set<std::pair<std::size_t, std::size_t>> expected, found;
            for (std::size_t i = 0; i < first.size(); ++i) {
                for (std::size_t j = 0; j < second.size(); ++j) {
                    if (meet(first[i], second[j]))
                        expected.insert({i, j});
                }
            }
            std::size_t visits = 0;
            forEachMeetingPair(first, second, margin, [&](std::size_t i, std::size_t j) {
                found.insert({i, j});
                ++visits;
            });
            EXPECT_EQ(found, expected) << "trial " << trial << ", margin " << margin;
            EXPECT_EQ(visits, found.size()) << "trial " << trial << ": a pair visited twice";

            // The pairs within one set, each once and in order.
            expected.clear(), found.clear(), visits = 0;
            for (std::size_t i = 0; i < first.size(); ++i) {
                for (std::size_t j = i + 1; j < first.size(); ++j) {
                    if (meet(first[i], first[j]))
                        expected.insert({i, j});
                }
            }
            BoxSweepScratch scratch;
            forEachMeetingPairWithin(first, margin, scratch, [&](std::size_t i, std::size_t j) {
                found.insert({i, j});
                ++visits;
            });
            EXPECT_EQ(found, expected) << "trial " << trial << ", margin " << margin << ", within one set";
            EXPECT_EQ(visits, found.size()) << "trial " << trial << ": a pair within one set visited twice";
        }
    }
    std::size_t visits = 0;
    forEachMeetingPair({}, std::vector<Rect>{makeRect(0, 0, 1, 1)}, 0,
                       [&](std::size_t, std::size_t) { ++visits; });
    EXPECT_EQ(visits, 0u);
}

// The boxes of outlines' edges, whose left sides rise and fall in long runs, some equal: the sweep takes the
// boxes in the order of their left sides (the first set's first on equal sides, then by index), so each
// pair is visited when the later of its boxes in that order comes, and none is missed.
TEST(BoxSweep, OutlinesAreSweptInOrderOfTheirLeftSides) {
    const auto outline = [](int corners, double radius, double turn, bool grid) {
        std::vector<Rect> boxes;
        const auto corner = [&](int k) {
            const double a = turn + 2 * std::numbers::pi * k / corners;
            platform::Point p{radius * std::cos(a), radius * std::sin(a)};
            // On a coarse grid many edges share their left sides, some are level or upright.
            return grid ? platform::Point{std::round(p.x / 5) * 5, std::round(p.y / 5) * 5} : p;
        };
        for (int k = 0; k < corners; ++k) {
            const platform::Point a = corner(k), b = corner(k + 1);
            boxes.push_back(
                makeRect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)));
        }
        return boxes;
    };
    const auto meet = [](const Rect& a, const Rect& b, double margin) {
        return platform::minX(a) <= platform::maxX(b) + margin &&
               platform::minX(b) <= platform::maxX(a) + margin &&
               platform::minY(a) <= platform::maxY(b) + margin &&
               platform::minY(b) <= platform::maxY(a) + margin;
    };
    for (const bool grid : {false, true}) {
        for (const int corners : {5, 64, 300}) {
            const std::vector<Rect> first = outline(corners, 100, 0, grid),
                                    second = outline(corners + 3, 99, 0.01, grid);
            const double margin = 0.25;
            // Where a box comes in the sweep.
            using Place = std::tuple<double, int, std::size_t>;
            const auto placeOf = [&](int set, std::size_t i) {
                return Place{platform::minX((set == 0 ? first : second)[i]), set, i};
            };
            std::set<std::pair<std::size_t, std::size_t>> expected, found;
            for (std::size_t i = 0; i < first.size(); ++i) {
                for (std::size_t j = 0; j < second.size(); ++j) {
                    if (meet(first[i], second[j], margin))
                        expected.insert({i, j});
                }
            }
            Place last{-INFINITY, 0, 0};
            bool ordered = true;
            forEachMeetingPair(first, second, margin, [&](std::size_t i, std::size_t j) {
                found.insert({i, j});
                const Place later = std::max(placeOf(0, i), placeOf(1, j));
                ordered = ordered && !(later < last);
                last = later;
            });
            const std::string label = std::to_string(corners) + (grid ? " corners on a grid" : " corners");
            EXPECT_EQ(found, expected) << label;
            EXPECT_TRUE(ordered) << label << ": a pair visited out of order";

            // Within one set, both outlines together.
            std::vector<Rect> both = first;
            both.insert(both.end(), second.begin(), second.end());
            expected.clear(), found.clear(), last = {-INFINITY, 0, 0}, ordered = true;
            for (std::size_t i = 0; i < both.size(); ++i) {
                for (std::size_t j = i + 1; j < both.size(); ++j) {
                    if (meet(both[i], both[j], margin))
                        expected.insert({i, j});
                }
            }
            BoxSweepScratch scratch;
            forEachMeetingPairWithin(both, margin, scratch, [&](std::size_t i, std::size_t j) {
                found.insert({i, j});
                const Place later =
                    std::max(Place{platform::minX(both[i]), 0, i}, Place{platform::minX(both[j]), 0, j});
                ordered = ordered && !(later < last);
                last = later;
            });
            EXPECT_EQ(found, expected) << label << ", within one set";
            EXPECT_TRUE(ordered) << label << ": a pair within one set visited out of order";
        }
    }
}
