#include "geometry/BoxSweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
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
