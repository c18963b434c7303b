#pragma once

#include "platform/BezierPath.h"
#include "platform/Geometry.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class VLDDocumentView;
namespace platform {
class Event;
class GraphicsContext;
class Timer;
} // namespace platform

// The drawing view's cross-hair cursors, the mouse tracking they, the measuring tape and guide watching
// need, and the lines dropped along the tape's path. Owned by its view; main thread only.
class ViewCrossHairs {
public:
    // Slot 0 follows the mouse; slots 1 to 7 are placed by creation, band, zoom, knob and knife tracking.
    static constexpr std::size_t kCursorSlots = 8;

    explicit ViewCrossHairs(VLDDocumentView& view);
    ~ViewCrossHairs();
    ViewCrossHairs(const ViewCrossHairs&) = delete;
    ViewCrossHairs& operator=(const ViewCrossHairs&) = delete;

    // ---- Cross-hair cursors

    // The cross-hair cursor mode (0 none, 1 full screen, 2 ruler edge, 3 to ruler); see loadCursorMode.
    std::int32_t cursorMode() const { return cursorMode_; }
    // Sets the mode without the set-up loadCursorMode does; loadCursorMode is the usual road.
    void setCursorMode(std::int32_t mode) { cursorMode_ = mode; }
    // Takes the document's cursor mode, tracks the mouse while a mode is on, and shows the cross-hair at
    // the mouse at once when it is over the visible part.
    void loadCursorMode();
    // Draws the showing slots in the current mode, last of the drawing pass.
    void vldDrawCursor(platform::GraphicsContext& context);
    void checkAndUpdateCursor(std::size_t slot, platform::Point point);
    void clearCursor(std::size_t slot);
    void clearAllCursors();
    // Slot 0 on the corner of bounds nearest point, slot 1 on the opposite one.
    void checkAndUpdateCursors(platform::Point point, const platform::Rect& bounds);
    // The one change of a slot: redraws the thin bands at its old and new place.
    void updateCursor(std::size_t slot, bool show, platform::Point point);
    bool showingCursor(std::size_t slot) const { return slot < kCursorSlots && cursorShowing_[slot]; }
    platform::Point cursorPoint(std::size_t slot) const {
        return slot < kCursorSlots ? cursorPoints_[slot] : platform::Point{};
    }
    // 0.08 of 16 window points in view units, so the lines keep their size on screen at any zoom.
    double cursorLineWidth() const;
    // The line segments slot draws in the current mode; empty where the mode draws none.
    std::vector<std::pair<platform::Point, platform::Point>> cursorSegments(std::size_t slot) const;

    // ---- Mouse tracking, guide watching and drop lines
    // One tracking rectangle over the visible part gives mouse moves without a button down while the
    // cross-hairs, the tape or guide watching need them.
    void startTracking();
    void stopTracking();
    // Installs the rectangle again after a scroll, while the tape, a cursor mode or guide watching needs
    // it, and keeps the cross-hairs under the mouse.
    void resetTrackingRect();
    void frameChanged();
    std::int64_t trackingRectTag() const { return trackingRectTag_; }
    // Whether the view takes mouse moves now (between entering the rectangle and leaving it).
    bool acceptsMouseMovedEvents() const { return acceptsMouseMoved_; }
    void mouseEntered(const platform::Event& event);
    void mouseExited(const platform::Event& event);
    // The primary cross-hair follows; over the view, moves go to the tape while it is on and to guide
    // watching while it runs. False when the view's own handling should have the move.
    bool mouseMoved(const platform::Event& event);
    // Guide watching while a creation tool is chosen; nothing while the grid snaps.
    void startSnapWatch();
    void stopSnapWatch();
    bool guidesWatching() const { return guideWatch_; }
    void watchGuidesWithMousePoint(platform::Point point);
    // A short locked line, 20 handle widths long, centred on point at angle (radians), added on top of
    // the active layer.
    void dropLineAtPoint(platform::Point point, double angle);
    // "t" and "n" or "p" with the tape cursor resting on a path: a line along the path's tangent or
    // normal at the tape's point. False, and nothing dropped, anywhere else.
    bool checkDropTangent();
    bool checkDropNormal();

    // ---- The tape on this view: on and off with the tape tool, paused while text is edited in place.
    void onTapeTool();
    void offTapeTool();
    void pauseTapeTool();
    void resumeTapeTool();
    // The resume timer's target: the readout comes back at the mouse.
    void startTapeCursor();
    bool tapePausedForEditing() const { return holdForPauseTapeCursor_; }
    bool tapeCursorActive() const { return tapeCursor; }
    void setTapeCursorActive(bool active) { tapeCursor = active; }

private:
    VLDDocumentView& view_;
    std::int32_t cursorMode_ = 0;
    std::array<platform::Point, kCursorSlots> cursorPoints_{};
    std::array<bool, kCursorSlots> cursorShowing_{};
    platform::Ref<platform::BezierPath> cursorPath_ = platform::BezierPath::path();
    std::int64_t trackingRectTag_ = 0;
    bool acceptsMouseMoved_ = false;
    bool observingScroll_ = false;
    bool guideWatch_ = false;
    bool tapeCursor = false;
    bool holdForPauseTapeCursor_ = false;
    platform::Ref<platform::Timer> tapeResumeTimer_;
};
