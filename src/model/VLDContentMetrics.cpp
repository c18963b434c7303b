/*
 * Works out which kinds of content a set of graphics can be measured by, and adds up one kind over
 * it. The primary kind is found by a vote in which a graphic names one kind; a separate tally,
 * where a graphic can count for several kinds, orders the kinds listed after it. Kinds are plain
 * integers that also index the name table and the tally, so their values must stay gapless from 0.
 */
#include "model/VLDContentMetrics.h"

#include "model/VLDGraphic.h"

#include <array>
#include <cstddef>

namespace {

// Indexed by kind, so the order must follow the kContentMetric constants: kind 3 gives "Words".
constexpr const char* kMetricNames[] = {"Length", "Area", "Chars", "Words", "bytes", "None"};

// The vote keeps at most this many kinds.
constexpr std::size_t kMaxVotedKinds = 6;
// After this many graphics, a vote that has met fewer than kDecisiveKinds kinds stops counting.
constexpr std::size_t kVoteLookAhead = 21;
constexpr std::size_t kDecisiveKinds = 3;

// The order the graphics are asked in for the kinds they have content of.
constexpr std::int32_t kAskedKinds[] = {kContentMetricLength, kContentMetricArea, kContentMetricWords,
                                        kContentMetricChars, kContentMetricBytes};

} // namespace

std::optional<std::string> contentMetricName(std::int32_t kind) {
    if (kind < kContentMetricLength || kind > kContentMetricNone)
        return std::nullopt;
    return kMetricNames[kind];
}

std::int32_t primaryContentMetricOfGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics) {
    struct Vote {
        std::int32_t kind;
        std::size_t count;
    };
    std::vector<Vote> votes;
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        const std::int32_t kind = graphics[i]->primaryContentMetric();
        bool counted = false;
        for (Vote& vote : votes) {
            if (vote.kind == kind) {
                ++vote.count;
                counted = true;
                break;
            }
        }
        if (!counted && votes.size() < kMaxVotedKinds)
            votes.push_back({kind, 1});
        // Tested once, at the 21st graphic. If all 21 name Area, votes holds one kind and the rest
        // are not asked; with three kinds by then, the count runs to the end.
        if (i + 1 == kVoteLookAhead && votes.size() < kDecisiveKinds)
            break;
    }
    if (votes.empty())
        return kContentMetricNone;
    const Vote* best = &votes.front();
    for (const Vote& vote : votes) {
        if (vote.count > best->count)
            best = &vote;
    }
    return best->kind;
}

void contentMetricsOfGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics,
                              std::vector<std::int32_t>* kinds) {
    const std::int32_t primary = primaryContentMetricOfGraphics(graphics);
    std::array<std::size_t, kContentMetricNone + 1> counts{};
    for (const platform::Ref<VLDGraphic>& graphic : graphics) {
        for (std::int32_t kind : kAskedKinds) {
            if (graphic->hasContent(kind))
                ++counts[kind];
        }
    }
    kinds->push_back(primary);
    // The primary kind is already in the list, so its count is cleared to keep it from being
    // appended twice.
    if (primary >= 0 && primary < static_cast<std::int32_t>(counts.size()))
        counts[primary] = 0;
    // Takes the largest count in each round and clears it. With Area 5, Words 5 and Length already
    // cleared as primary, the rounds append Area, then Words, and the third finds only zeros and
    // stops.
    for (std::size_t round = 0; round < kContentMetricNone; ++round) {
        std::size_t best = 0;
        for (std::size_t kind = 1; kind < counts.size(); ++kind) {
            if (counts[kind] > counts[best])
                best = kind;
        }
        if (counts[best] == 0)
            break;
        kinds->push_back(static_cast<std::int32_t>(best));
        counts[best] = 0;
    }
}

double sumContentMetricOfGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics, std::int32_t kind) {
    double sum = 0;
    for (const platform::Ref<VLDGraphic>& graphic : graphics)
        sum += graphic->metricForContent(kind);
    return sum;
}
