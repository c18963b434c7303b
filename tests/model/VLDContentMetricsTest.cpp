#include "model/VLDContentMetrics.h"

#include "model/VLDGraphic.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using platform::Ref;

namespace {

// A graphic that prefers one kind and has content of some kinds, amount per kind 10 × (kind + 1).
class MeasuredGraphic : public VLDGraphic {
public:
    MeasuredGraphic(std::int32_t primary, std::vector<std::int32_t> kinds)
        : primary(primary), kinds(std::move(kinds)) {}
    std::int32_t primaryContentMetric() const override { return primary; }
    bool hasContent(std::int32_t kind) const override {
        return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
    }
    double metricForContent(std::int32_t kind) const override {
        return hasContent(kind) ? 10.0 * (kind + 1) : 0;
    }

private:
    std::int32_t primary;
    std::vector<std::int32_t> kinds;
};

std::vector<Ref<VLDGraphic>> preferring(std::initializer_list<std::int32_t> primaries) {
    std::vector<Ref<VLDGraphic>> graphics;
    for (std::int32_t kind : primaries)
        graphics.push_back(platform::make<MeasuredGraphic>(kind, std::vector<std::int32_t>{kind}));
    return graphics;
}

TEST(VLDContentMetrics, Names) {
    EXPECT_EQ(contentMetricName(kContentMetricLength), "Length");
    EXPECT_EQ(contentMetricName(kContentMetricBytes), "bytes");
    EXPECT_EQ(contentMetricName(kContentMetricNone), "None");
    EXPECT_FALSE(contentMetricName(6));
    EXPECT_FALSE(contentMetricName(-1));
}

TEST(VLDContentMetrics, ThePrimaryKindIsVotedFor) {
    struct Case {
        const char* name;
        std::vector<Ref<VLDGraphic>> graphics;
        std::int32_t primary;
    };
    std::vector<Ref<VLDGraphic>> stopped;
    for (int i = 0; i < 30; ++i)
        stopped.push_back(preferring({i < 21 && i % 2 == 1 ? kContentMetricLength
                                      : i < 21             ? kContentMetricArea
                                                           : kContentMetricLength})[0]);
    std::vector<Ref<VLDGraphic>> threeKinds = stopped;
    threeKinds[2] = preferring({kContentMetricWords})[0];
    const Case cases[] = {
        {"empty", {}, kContentMetricNone},
        {"three paths, two texts", preferring({0, 2, 0, 2, 0}), kContentMetricLength},
        {"a tie goes to the earlier", preferring({2, 0, 0, 2}), kContentMetricChars},
        // 11 of the first 21 prefer area, 10 length; counting stops there with two kinds met.
        {"counting stops after the 21st", stopped, kContentMetricArea},
        // A third kind among the first 21 keeps the count going, and length wins.
        {"a third kind counts on", threeKinds, kContentMetricLength},
    };
    for (const Case& c : cases)
        EXPECT_EQ(primaryContentMetricOfGraphics(c.graphics), c.primary) << c.name;
}

TEST(VLDContentMetrics, KindsOfferedStartWithThePrimaryOne) {
    std::vector<std::int32_t> kinds;
    contentMetricsOfGraphics({}, &kinds);
    EXPECT_EQ(kinds, std::vector<std::int32_t>{kContentMetricNone});

    kinds.clear();
    contentMetricsOfGraphics({platform::make<VLDGraphic>()}, &kinds);
    EXPECT_EQ(kinds, std::vector<std::int32_t>{kContentMetricNone});

    // Two closed paths (length and area, preferring area), a text (chars and words, preferring chars)
    // and an image (bytes): area first, then the rest most frequent first, ties by the smaller kind.
    const std::vector<Ref<VLDGraphic>> graphics = {
        platform::make<MeasuredGraphic>(kContentMetricArea, std::vector<std::int32_t>{0, 1}),
        platform::make<MeasuredGraphic>(kContentMetricArea, std::vector<std::int32_t>{0, 1}),
        platform::make<MeasuredGraphic>(kContentMetricChars, std::vector<std::int32_t>{2, 3}),
        platform::make<MeasuredGraphic>(kContentMetricBytes, std::vector<std::int32_t>{4}),
    };
    kinds.clear();
    contentMetricsOfGraphics(graphics, &kinds);
    EXPECT_EQ(kinds, (std::vector<std::int32_t>{1, 0, 2, 3, 4}));

    // The primary kind leads even when no graphic has content of it.
    kinds.clear();
    contentMetricsOfGraphics(
        {platform::make<MeasuredGraphic>(kContentMetricWords, std::vector<std::int32_t>{0})}, &kinds);
    EXPECT_EQ(kinds, (std::vector<std::int32_t>{3, 0}));

    EXPECT_EQ(sumContentMetricOfGraphics(graphics, kContentMetricLength), 20.0);
    EXPECT_EQ(sumContentMetricOfGraphics(graphics, kContentMetricBytes), 50.0);
    EXPECT_EQ(sumContentMetricOfGraphics({}, kContentMetricLength), 0.0);
}

} // namespace
