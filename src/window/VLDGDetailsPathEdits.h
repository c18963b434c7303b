#pragma once

#include "window/VLDFieldEditStep.h"

#include "platform/BezierPath.h"
#include "platform/Geometry.h"

#include <functional>
#include <optional>
#include <string_view>

class GraphicLayer;
class VLDBezier;
class VLDGDetailsDrawer;
class VLDGraphic;
class VLDUnits;

// The edits the path-like tabs of the details drawer share (one coordinate of one point of one element, the
// length and the direction of a straight segment), and how their fields read typed positions, lengths,
// angles and ratios and give back the value an undo replays. Each edit is one undo step that replays the
// calling action with the old value as the field showed it. Main thread only.
class VLDGDetailsPathEdits {
public:
    using Replay = std::function<void(const VLDFieldEntry&)>;
    // Two points closer than this count as one.
    static constexpr double kCoincident = 0.05;

    explicit VLDGDetailsPathEdits(VLDGDetailsDrawer& drawer);

    // Sets the x (or y) of point pointIndex of element, on the focus bezier. A close stands for its
    // subpath's start; a move-to's closing end and the move-to after the close follow it.
    void pathSetCoordinate(bool x, int element, int pointIndex, const VLDFieldEntry& entry,
                           const Replay& replay, std::string_view undoName = "Change Curve Point");
    // The segment from element to element + 1, a line-to after a move-to or line-to: its end moves along
    // it (at least a quarter handle long), or turns about its start. Other segments change nothing.
    void setLengthOfSegment(int element, const VLDFieldEntry& entry, const Replay& replay);
    void setAngleOfSegment(int element, const VLDFieldEntry& entry, const Replay& replay);

    // ---- Reading entries and the values undo replays
    // The units typed values are read in: those of the active layer's scale.
    const VLDUnits* activeUnits() const;
    // A typed x (or y) as a drawing coordinate of layer; nothing without a finite number.
    static std::optional<double> typedPosition(const VLDFieldEntry& entry, bool x, const GraphicLayer* layer,
                                               const VLDUnits* units);
    // A drawing coordinate as the field shows it.
    static double shownPosition(double position, bool x, const GraphicLayer* layer);
    static std::optional<double> typedLength(const VLDFieldEntry& entry, const GraphicLayer* layer,
                                             const VLDUnits* units);
    static double shownLength(double length, const GraphicLayer* layer);
    // A typed angle as a drawing direction for graphic's scale, and back.
    std::optional<double> typedAngle(const VLDFieldEntry& entry, const VLDGraphic& graphic) const;
    double shownAngle(double radians, const VLDGraphic& graphic) const;
    // A typed ratio in the drawing's percent format, and back.
    std::optional<double> typedRatio(const VLDFieldEntry& entry) const;
    double shownRatio(double ratio) const;
    static double changeLimit(const VLDGraphic& graphic);
    static double angleChangeLimit(const VLDGraphic& graphic);
    // Half of the half-handle width: the shortest segment a typed length makes.
    double minimumLength() const;

    // The vertex of element index (a close's is its subpath's start); nothing outside the path.
    static std::optional<platform::Point> vertexOf(const platform::BezierPath& path, int index);
    // The index of the move-to that starts the subpath holding index; -1 for none.
    static int subpathStartIndex(const platform::BezierPath& path, int index);

    void registerUndo(std::function<void()> undo, std::string_view name) const;
    // The graphic announces the change and the drawer shows it.
    void finish(VLDGraphic& graphic) const;

private:
    // Sets the start of the subpath that the close at element ends.
    void setClosingCoordinate(VLDBezier& bezier, bool x, int element, double position, const Replay& replay,
                              std::string_view undoName);
    // After a subpath's start moved from old to now: the closing segment's end and the move-to after the
    // close follow it when they lay on it.
    static void keepClosingInStep(platform::BezierPath& path, int start, platform::Point old,
                                  platform::Point now);
    // The segment from element, when it is a straight one that may be typed; its end points.
    static bool straightSegment(const platform::BezierPath& path, int element, platform::Point& start,
                                platform::Point& end);

    VLDGDetailsDrawer& drawer;
};
