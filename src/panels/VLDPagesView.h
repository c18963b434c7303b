#pragma once

#include "platform/BezierPath.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/View.h"

#include <cstdint>
#include <vector>

class VLDPagesPanel;

// The page layout panel's miniature: the grid of pages across and down, each page at the page aspect of
// the print settings in force, as many as fit.
class VLDPagesView : public platform::View {
public:
    // The narrowest page drawn, and the gap around pages.
    static constexpr double kSmallestWidth = 15;
    static constexpr double kPageSeparation = 8;
    // Pages are never drawn wider than this.
    static constexpr double kLargestWidth = 200;

    explicit VLDPagesView(const platform::Rect& frame);

    // The panel whose layout is drawn; not owned.
    void setPagesController(VLDPagesPanel* panel) { controller = panel; }
    bool isOpaque() const override { return true; }
    bool isFlipped() const override { return true; }

    double rtnSmallestWidth() const { return kSmallestWidth; }
    double rtnPageSeperationDrawingSizeView() const { return kPageSeparation; }
    // The size of one page for the counts, at the aspect (height over width).
    platform::Size rtnOnePageRectDrawingSizeViewForPagesAcross(std::int64_t across, std::int64_t down,
                                                               double aspect) const;
    // The rectangles of the pages drawn, in drawing order; none when a count is below 1.
    std::vector<platform::Rect> pageRects(std::int64_t across, std::int64_t down, double aspect) const;
    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;

private:
    VLDPagesPanel* controller = nullptr;
    platform::Ref<platform::BezierPath> scratch;
};
