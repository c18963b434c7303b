#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"
#include "platform/View.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

class VLDDashHost;
class VLDDashPattern;
namespace platform {
class Event;
class GraphicsContext;
} // namespace platform

// The small editor of a dash pattern in the dashes panel and the hatch panel's dash tab: the pattern laid
// out as a strip of dashes and spaces across the view's width, a handle at the end of every dash and
// space to drag, a half handle at the end that adds a pair, two arrow buttons that shrink or grow the
// whole pattern while held, and double-clicks that copy (or with Shift remove) a pair. It reads the
// pattern from its host and hands every change back; without a dashed pattern it draws disabled and
// ignores clicks. Main thread only.
class VLDDashView : public platform::View {
public:
    static constexpr std::string_view kDashesDragType = "com.tobrenn.dragndrop.dashes";
    // The view's own height; its frame's y until a panel places it.
    static constexpr double kViewHeight = 73;
    static constexpr double kInitialY = 240;
    // The frame around the strip: the outer box this far inside the bounds, the inner box twice as far,
    // both without the bottom strip of the total-length box.
    static constexpr double kBorderWidth = 8;
    static constexpr double kBottomStrip = 20;
    // Handles: a dash handle sits above the line, a space handle below it.
    static constexpr double kAdjusterWidth = 9;
    static constexpr double kAdjusterHeight = 13;
    static constexpr double kHalfAdjusterWidth = 10;
    static constexpr double kAdjusterShift = 4;
    // The arrow buttons' side; a pair being added widens the strip by one button.
    static constexpr double kButtonSide = 11;
    // How close the first dash's start and the last space's end may come, in view points; 2 while a pair
    // is being added.
    static constexpr double kEndLimitMargin = 8;
    static constexpr double kAddingEndLimitMargin = 2;
    // Drags of this many view points or fewer change nothing: a shaky press is not an edit.
    static constexpr double kDragSlop = 1;
    // The arrow buttons scale by these factors, at once and then after the delay at every period.
    static constexpr double kShrinkFactor = 0.9;
    static constexpr double kGrowFactor = 1.1;
    static constexpr double kScaleRepeatDelay = 0.9;
    static constexpr double kScaleRepeatPeriod = 0.12;
    // Held arrows stop scaling before a length would vanish or the total overflow: the strip divides by
    // the total.
    static constexpr double kMinScaledLength = 0.01;
    static constexpr double kMaxScaledTotal = 1.0e6;
    // A pattern total this small cannot be laid out or dragged.
    static constexpr double kMinTotalLength = 0.001;

    explicit VLDDashView(const platform::Rect& frame);

    // The host (not owned); null detaches.
    void setDashesPanel(VLDDashHost* panel) { host = panel; }
    VLDDashHost* dashesPanel() const { return host; }
    bool isFlipped() const override { return true; }
    bool isAddingDash() const { return addingDash; }
    double endLimitMargin() const { return addingDash ? kAddingEndLimitMargin : kEndLimitMargin; }

    // Geometry in the view's bounds.
    platform::Rect outlineRect() const;
    platform::Rect innerBoundsClipRect() const;
    platform::Rect totalLengthTextRect() const;
    // The strip the pattern spans.
    platform::Rect dashLineRect() const;
    platform::Rect leftTotalLengthRect() const;
    platform::Rect rightTotalLengthRect() const;
    // The y of the line the dashes are drawn on.
    double dashLineY() const;
    static platform::Rect dashAdjusterRectAtPoint(platform::Point point);
    static platform::Rect spaceAdjusterRectAtPoint(platform::Point point);
    static platform::Rect halfSpaceAdjusterRectAtPoint(platform::Point point);
    // Where each length in use ends along the strip.
    std::vector<double> lengthEnds(const VLDDashPattern& pattern) const;

    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;
    void mouseDown(const platform::Event& event) override;

    // A drag step of the end of length k by the view distance delta on the lengths in use, with the
    // strip width and the margin in view points. The total stays the same; merged when the length or the
    // one after it vanished and the two around it became one; held when a margin stopped the move.
    struct DragStep {
        std::vector<double> lengths;
        bool merged = false;
        bool held = false;
    };
    static std::optional<DragStep> dragLengthEnd(const std::vector<double>& lengths, std::size_t k,
                                                 double delta, double stripWidth, double margin);

    // What a drop of data (a dash pattern's stored form as property-list data) would do; none for a drag
    // from this very view, and for a pattern that is not dashed with two lengths or more.
    platform::DragOperation dragOperationForData(const platform::PlistData* data, bool fromThisView) const;
    // The drop: the pattern read from data goes to the host.
    void concludeDragOperation(const platform::PlistData& data);
    using platform::View::concludeDragOperation;

private:
    platform::Ref<const VLDDashPattern> hostPattern() const;
    void borderDrawDashesViewDisabled(platform::GraphicsContext& context, bool disabled);
    void drawTotalLengthDisabled(platform::GraphicsContext& context, bool disabled);
    void drawDashDashesView(platform::GraphicsContext& context, const VLDDashPattern& pattern);
    void drawButtons(platform::GraphicsContext& context);
    platform::Point pointInView(const platform::Event& event) const;

    // The press's actions, each one undo step.
    void resizeTotalLengthWithFraction(double fraction);
    void checkResizeDashWithEvent(const platform::Event& event);
    void resizeDash(std::size_t k, const platform::Event& event);
    void newDashWithEvent(const platform::Event& event);
    void doubleClickDash(std::size_t k, const platform::Event& event);
    // Applies the lengths in use, keeping the stored lengths beyond them.
    void applyLengths(const VLDDashPattern& pattern, std::vector<double> lengths);

    VLDDashHost* host = nullptr;
    bool addingDash = false;
};
