/*
 * Looks up the measure for a set of graphics in a small history kept in three parallel vectors,
 * where one index addresses a set's tags, the measures it offers and the position chosen among
 * them. A lookup that finds a measure leaves its set at the back of all three, so a click needs no
 * argument to know which set to advance. Insertions and erasures must touch the three vectors
 * together, or a set would get another set's measures. The frame drawing uses none of this state.
 */
#include "window/VLDMetricButtonText.h"

#include "model/VLDContentMetrics.h"
#include "model/VLDGraphic.h"
#include "shapes/VLDRadiusRectangle.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"

namespace {

// The frame's corners: the left pair rounder than the right, the label's end beside the report.
constexpr double kLeftCornerRadius = 3;
constexpr double kRightCornerRadius = 1;

} // namespace

std::int32_t
VLDMetricButtonText::contentMetricWithGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics) {
    std::vector<std::string> tags;
    for (const platform::Ref<VLDGraphic>& graphic : graphics)
        graphic->loadGraphicTags(&tags);
    // The last entry of the same tags counts.
    for (std::size_t i = tagsHistory.size(); i-- > 0;) {
        if (tagsHistory[i] != tags)
            continue;
        const std::vector<std::int32_t>& metrics = orderedContentMetrics[i];
        const std::size_t at = contentMetricIndex[i];
        if (at >= metrics.size())
            return kContentMetricNone;
        // Copied before the push_back calls below, which can reallocate orderedContentMetrics and
        // leave the metrics reference dangling.
        const std::int32_t metric = metrics[at];
        if (i + 1 != tagsHistory.size()) {
            // Appending first keeps i valid for the erasures: with 3 entries and i = 0 the copy
            // lands at 3, and erasing 0 brings it to 2.
            tagsHistory.push_back(std::move(tagsHistory[i]));
            orderedContentMetrics.push_back(metrics);
            contentMetricIndex.push_back(at);
            tagsHistory.erase(tagsHistory.begin() + static_cast<std::ptrdiff_t>(i));
            orderedContentMetrics.erase(orderedContentMetrics.begin() + static_cast<std::ptrdiff_t>(i));
            contentMetricIndex.erase(contentMetricIndex.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return metric;
    }
    std::vector<std::int32_t> metrics;
    contentMetricsOfGraphics(graphics, &metrics);
    const std::int32_t metric = metrics.empty() ? kContentMetricNone : metrics.front();
    // Dropping the front before appending keeps the history at kHistoryLimit entries.
    if (tagsHistory.size() >= kHistoryLimit) {
        tagsHistory.erase(tagsHistory.begin());
        orderedContentMetrics.erase(orderedContentMetrics.begin());
        contentMetricIndex.erase(contentMetricIndex.begin());
    }
    tagsHistory.push_back(std::move(tags));
    orderedContentMetrics.push_back(std::move(metrics));
    contentMetricIndex.push_back(0);
    return metric;
}

void VLDMetricButtonText::mouseDown() {
    if (tagsHistory.empty())
        return;
    std::size_t& at = contentMetricIndex.back();
    // With three measures the position runs 0, 1, 2, 0; with an empty list it stays 0.
    at = at + 1 >= orderedContentMetrics.back().size() ? 0 : at + 1;
    if (gDetailsRef)
        gDetailsRef();
}

platform::Ref<platform::BezierPath> VLDMetricButtonText::framePath(const platform::Rect& bounds) {
    platform::Rect rect = platform::insetRect(bounds, 1, 1);
    // For bounds at y 0 and 20 high, the edges end up at y 1.5 and 18.5.
    rect.origin.y += 0.5;
    rect.size.height -= 1;
    platform::Ref<platform::BezierPath> path = platform::BezierPath::path();
    // Corners 0 and 3 sit at the rect's left edge.
    loadRoundedRectPath(*path, rect, kLeftCornerRadius, kRightCornerRadius, kRightCornerRadius,
                        kLeftCornerRadius);
    return path;
}

void VLDMetricButtonText::drawRect(platform::GraphicsContext& context, const platform::Rect& bounds) const {
    context.strokePath(*framePath(bounds), *platform::Color::black());
}
