#pragma once

#include "canvas/grids/VLDSnapGuide.h"
#include "platform/Clock.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

class VLDGridPair;
class VLDIntersectionSpec;
class VLDSnapEngine;
class VLDSnapDrawing;

// The points and segments of one side of a move, in the coordinates the graphics had when the list was
// built. Capacities are fixed when the list is made; a full list takes nothing more.
struct VLDSnapListData {
    using Segment = std::array<platform::Point, 2>;

    // b points and b / 4 segments.
    void initWithBaseSize(std::size_t baseSize);
    void clear() { nPoints = nLines = 0; }
    std::size_t pointCapacity() const { return points.size(); }
    std::size_t lineCapacity() const { return lines.size(); }

    std::vector<platform::Point> points;
    std::vector<Segment> lines;
    std::size_t nPoints = 0;
    std::size_t nLines = 0;
};

// One moving point that landed on a scene point.
struct VLDPointSnapStat {
    std::uint64_t movingIndex = 0;
    platform::Point scenePoint;
    // From the displaced moving point to the scene point when the match was found.
    double distance = 0;
};

// What a guide match compared: a moving line onto a scene line, a moving point onto a scene line, a
// moving line through a scene point, or a moving point level or plumb with a scene point.
enum class VLDGuideSnapKind : std::int32_t {
    lineOnLine = 0,
    pointOnLine = 1,
    lineThroughPoint = 2,
    levelOrPlumb = 3
};

inline constexpr double kGuideVerticalSlope = 1000000;

// One guide match; the guide ends and the marker are filled only for the matches kept.
struct VLDGuideSnapStat {
    std::uint64_t movingIndex = 0;
    std::uint64_t sceneIndex = 0;
    platform::Point guideStart;
    platform::Point guideEnd;
    double distance = 0;
    bool horizontal = false;
    bool vertical = false;
    double slope = 0;
    VLDGuideSnapKind kind = VLDGuideSnapKind::lineOnLine;
    platform::Point marker;
};

// What a moving selection snaps to: for one move, the points and segments of the graphics that stay
// (the scene) and of those that move, gathered from what is on screen. The snap engine asks it with the
// current move vector; it adjusts the vector and draws what matched: markers on points, or dashed guides
// with diamonds. The drawing view owns one and rebuilds it when a move starts.
class VLDSnapList : public VLDSnapGuide {
public:
    static constexpr std::size_t kScenePointBase = 4096;
    static constexpr std::size_t kMovingPointBase = 2048;
    static constexpr std::size_t kPointStatCapacity = 200;
    static constexpr std::size_t kGuideStatCapacity = 100;
    // Seconds one list may take to build; the clock is read after each graphic and every 21 items.
    static constexpr double kBuildBudget = 0.15;
    static constexpr std::size_t kClockCheckInterval = 21;

    // A null clock takes the system's.
    VLDSnapList(GraphicController* controller, GraphicDocument* document, GraphicView* view,
                platform::Ref<platform::Clock> clock = nullptr);
    ~VLDSnapList() override;

    // Rebuilds both lists for a new move from the view's on-screen graphics and its visible rect.
    void buildSnapListWithMovingGraphics(const std::vector<platform::Ref<VLDGraphic>>& moving, bool snapEnds,
                                         bool snapGuidelines);
    // The same from the given graphics on screen and visible rect.
    void buildSnapList(const std::vector<platform::Ref<VLDGraphic>>& moving,
                       const std::vector<platform::Ref<VLDGraphic>>& visible,
                       const platform::Rect& visibleRect, bool snapEnds, bool snapGuidelines);
    // Builds the lists and records the key bounds unless they were built for this selection moving from
    // point: a drag asks from the same point at every step, while each nudge starts from where the last
    // one left the selection.
    void prepareForMove(const std::vector<platform::Ref<VLDGraphic>>& moving, platform::Point point,
                        bool snapEnds, bool snapGuidelines, bool snapDrawing);
    // The key graphic's hidden bounds as the move starts; the zero rect without one.
    void recordStartingBounds(const VLDGraphic* keyGraphic);
    const platform::Rect& keyMovingGraphicBounds() const { return keyMovingGraphicBounds_; }

    // Each snap adjusts *vector and answers the matches kept; 0 leaves the vector as it was.
    std::size_t pointSnapWithVector(platform::Point* vector, double snapRadius, double matchRadius);
    std::size_t guideSnapWithVector(platform::Point* vector, double snapRadius, double matchRadius);
    std::size_t snapMovingPointsAgainstSceneGuidesWithVector(platform::Point* vector, double snapRadius,
                                                             double matchRadius);
    std::size_t snapMovingLinesAgainstScenePointsWithVector(platform::Point* vector, double snapRadius,
                                                            double matchRadius);
    std::size_t snapPointsHorizontalVerticalWithVector(platform::Point* vector, double snapRadius,
                                                       double matchRadius);
    // The key bounds' centre and edges onto the page's centre lines and edges.
    bool drawingSnapWithVector(platform::Point* vector, double snapRadius, const platform::Rect& pageBounds,
                               const platform::Rect& fullDrawingBounds, VLDSnapDrawing& snapDrawing);
    // The drawing snap against the whole drawing, then, on a drawing of several pages, against each page
    // the key graphic overlaps, until one snaps.
    bool drawingSnapWithPages(platform::Point* vector, double snapRadius, const platform::Rect& drawingBounds,
                              std::span<const platform::Rect> pages, VLDSnapDrawing& snapDrawing);

    void drawSnap(platform::GraphicsContext& context) override;
    platform::Rect snapBounds() const override;
    double moveGuideStrokeWidth() const { return 1; }

    const std::vector<platform::Ref<VLDGraphic>>& movingGraphics() const { return movingGraphics_; }
    const std::vector<platform::Ref<VLDGraphic>>& sceneGraphics() const { return sceneGraphics_; }
    const VLDSnapListData& sceneSnapList() const { return sceneSnapList_; }
    // How many scene graphics the last build visited before its budget or the list ran out.
    std::size_t sceneGraphicsReached() const { return sceneGraphicsReached_; }
    const VLDSnapListData& movingSnapList() const { return movingSnapList_; }
    std::span<const VLDPointSnapStat> pointSnapStats() const {
        return {pointSnapStats_.data(), nPointSnapStats_};
    }
    std::span<const VLDGuideSnapStat> guideSnapStats() const {
        return {guideSnapStats_.data(), nGuideSnapStats_};
    }
    // The paths as they will be drawn (built when out of date).
    const platform::BezierPath& pointsPath() const;
    const platform::BezierPath& guidesPath() const;
    const platform::BezierPath& sliderPath() const;

private:
    // Fills one list from graphics within rect; stops when the budget is spent.
    // Answers how many graphics it visited.
    std::size_t fillSnapList(VLDSnapListData& list, const std::vector<platform::Ref<VLDGraphic>>& graphics,
                             const platform::Rect& rect, bool snapEnds, bool snapGuidelines, bool movingList);
    double minimumLineLength() const;
    void buildPointsPath() const;
    void buildGuidesPath() const;
    void removeColinears() const;
    // The matches kept by a guide snap's filter, packed to the front.
    template <typename Keep> std::size_t packGuideStats(Keep keep);
    // Appends the records of the lines of one list (the moving list's displaced by the vector being
    // snapped) against innerCount items of the other that measure accepts.
    template <typename Measure>
    void collectAlongLines(bool movingLines, platform::Point vector, std::size_t innerCount,
                           VLDGuideSnapKind kind, Measure measure);

    platform::Ref<platform::Clock> clock;
    std::vector<platform::Ref<VLDGraphic>> sceneGraphics_;
    VLDSnapListData sceneSnapList_;
    std::vector<platform::Ref<VLDGraphic>> movingGraphics_;
    VLDSnapListData movingSnapList_;
    std::vector<VLDPointSnapStat> pointSnapStats_;
    std::size_t nPointSnapStats_ = 0;
    mutable std::vector<VLDGuideSnapStat> guideSnapStats_;
    mutable std::size_t nGuideSnapStats_ = 0;
    platform::Ref<platform::BezierPath> pointsPath_;
    mutable bool pointsPathValid = false;
    platform::Ref<platform::BezierPath> guidesPath_;
    platform::Ref<platform::BezierPath> sliderPath_;
    mutable bool guidesPathValid = false;
    platform::Rect keyMovingGraphicBounds_;
    std::size_t sceneGraphicsReached_ = 0;
    // What the lists were last prepared for.
    std::vector<const VLDGraphic*> preparedMoving;
    platform::Point preparedPoint;
    bool prepared = false;
    // The crossings of one pair of graphics while a list is filled.
    platform::Ref<VLDIntersectionSpec> crossings;
    // What one fill knows of each graphic: its snapping bounds, the cells of the fill's rect they cover
    // (first column, first row, last column, last row) and, once asked, its snapping path.
    struct FillShape {
        platform::Rect bounds;
        std::array<std::size_t, 4> cells{};
        platform::Ref<platform::BezierPath> path;
        bool pathKnown = false;
    };
    void fileFillShapes(const std::vector<platform::Ref<VLDGraphic>>& graphics, const platform::Rect& rect);
    void cellSpan(const platform::Rect& bounds, std::array<std::size_t, 4>* span) const;
    // The graphics after index that share a cell with it, in list order, into laterNeighbours.
    void gatherLaterNeighbours(std::size_t index);
    std::vector<FillShape> fillShapes;
    std::vector<std::vector<std::size_t>> fillCells;
    platform::Rect fillRect;
    std::vector<std::size_t> fillSeen;
    std::vector<std::size_t> laterNeighbours;
};

// A move's snap through the view's snap list, in order: points onto points, the guide snaps, then the
// drawing's and the page's centre lines and edges. Answers whether anything snapped; does nothing while a
// grid snaps or the pair has no view with a snap list. engine is the pair's, made once for the move step.
bool snapMoveWithSnapList(VLDGridPair& pair, VLDSnapEngine& engine, platform::Point* vector,
                          platform::Point point, VLDGraphic& keyGraphic,
                          const std::vector<platform::Ref<VLDGraphic>>& moving);
