#pragma once

#include "platform/Controls.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class VLDGraphic;

namespace platform {
class BezierPath;
class GraphicsContext;
} // namespace platform

// The label of the details drawer's content report: it names the measure reported for the shown
// graphics (length, area, characters, words or bytes) and, when clicked, switches to the next measure the
// graphics offer. For each of the last sets of graphics it met (known by their tags, in order) it keeps
// the measures offered and the one chosen, so that returning to a set shows the measure last chosen for
// it. Main thread only.
class VLDMetricButtonText : public platform::TextField {
public:
    // The sets remembered; the oldest is forgotten first.
    static constexpr std::size_t kHistoryLimit = 20;

    // The measure to report for graphics: the one last chosen for the same set, else the set's preferred
    // one; kContentMetricNone when the graphics offer none (or the set's choice ran past its measures).
    std::int32_t contentMetricWithGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics);
    // A click: the last set's next measure, back to the first after the last; then the drawer re-syncs.
    // Nothing while no set is remembered.
    void mouseDown();
    // Re-syncs the drawer after a click; the drawer sets it when set up and clears it when it goes.
    void setGDetailsRef(std::function<void()> resync) { gDetailsRef = std::move(resync); }

    std::size_t historyCount() const { return tagsHistory.size(); }
    // The frame: the bounds inset by a point, lowered half a point, its left corners rounder.
    static platform::Ref<platform::BezierPath> framePath(const platform::Rect& bounds);
    void drawRect(platform::GraphicsContext& context, const platform::Rect& bounds) const;

private:
    std::vector<std::vector<std::string>> tagsHistory;
    std::vector<std::vector<std::int32_t>> orderedContentMetrics;
    std::vector<std::size_t> contentMetricIndex;
    std::function<void()> gDetailsRef;
};
