#pragma once

#include "geometry/SubpathRows.h"

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/TextContainer.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class VLDGraphic;
class VLDTextArea;

// One change between free and blocked along a test line, at a fraction of the line's length.
struct VLDRunTransition {
    enum Kind : std::int32_t {
        runTransitionOpen = 67634,  // a free stretch starts here
        runTransitionClose = 67635, // a free stretch ends here
        runTransitionNone = 67636,
    };
    double fractionTransition = 0;
    std::int32_t runTransition = runTransitionNone;
    bool removeMark = false;
};

// A run: transitions in ascending order of fraction. The fully open run is [open 0, close 1].
using VLDRun = std::vector<VLDRunTransition>;

// Where a test line meets an outline, and how far along the line that is.
struct VLDLineCrossing {
    platform::Point point;
    double distance = 0;
};

// The runs of one line: one per test line and outline, merged into the stretches free in all of them,
// and the fragment of a proposed rect they leave.
class VLDRunCompute {
public:
    VLDRunCompute();

    // Closer than this to a crossing counts as on the crossing; 0.2 of the line height.
    double minRunTransitionDistance() const;
    double minRunTransitionFraction() const;
    // Open stretches are not widened toward the blocked side.
    static double blockedToOpenPaddingFract() { return 0; }

    platform::Rect lineFragmentRectForProposedRect(const platform::Rect& proposed,
                                                   platform::Rect* remaining) const;

    static std::size_t findInsertPositionForFraction(double fraction, const VLDRun& run);
    void insertRunTransition(std::int32_t kind, double fraction);
    bool isFullyClosedWithRun(const VLDRun& run) const;
    static bool isFullyOpenWithRun(const VLDRun& run);
    static bool isOpenAtFraction(double fraction, const VLDRun& run);
    static const VLDRunTransition* matchStateWithFraction(double fraction, const VLDRun& run);
    std::string description() const;

    // Merging: marks the transitions of run that the other run blocks or repeats.
    static void removeFrom(VLDRun& run, const VLDRun& against);
    void cleanSmallOpensInRun(VLDRun& run) const;
    static void removeMarkedTransitions(VLDRun& run);
    static void resetMarkedTransitions(VLDRun& run);
    static void cleanRepeats(VLDRun& run);
    void mergeTransitionSet(VLDRun& set);
    void mergeTransitions();

    // Runs from crossings of a test line from start in direction angle.
    void computeInteriorRunWithCrossings(platform::Point start, double angle,
                                         const platform::BezierPath& path,
                                         const std::vector<VLDLineCrossing>& crossings);
    void computeClosedRunWithCrossings(platform::Point start, double angle, const platform::BezierPath& path,
                                       const std::vector<VLDLineCrossing>& crossings);
    void computeOpenRunWithCrossings(const std::vector<VLDLineCrossing>& crossings, double pathWidth);

    bool isFullyOpen() const;
    bool isFullyClosed() const;
    bool matchesProposedRect(const platform::Rect& rect) const;
    void cleanRunCompute();
    void loadRunComputeWithProposedRect(const platform::Rect& rect);
    void pushTransitionSet();
    void setLineFragPadding(double value) { padding = value; }
    double lineFragPadding() const { return padding; }
    void setExplicitlyClosed(bool value) { closed = value; }
    bool explicitlyClosed() const { return closed; }
    double yContainerPosition() const { return stored.origin.y + stored.size.height / 2; }
    double yContainerSpan() const { return stored.size.height; }
    double lengthRunCompute() const { return stored.size.width; }
    const std::vector<VLDRun>& transitionSets() const { return sets; }
    const VLDRun& currentRun() const { return sets.back(); }

private:
    // Whether the points just before and just after a crossing, along the line, lie inside the path.
    struct Sides {
        bool before = false;
        bool after = false;
    };
    std::vector<Sides> sidesOfCrossings(const std::vector<VLDLineCrossing>& crossings,
                                        platform::Point direction, const platform::BezierPath& path) const;
    // The kind a crossing gives, judged by its sides; fraction is set.
    std::int32_t analyzeIntersection(const VLDLineCrossing& crossing, Sides sides, double* fraction) const;
    std::int32_t analyzeInteriorIntersection(const VLDLineCrossing& crossing, Sides sides, double* fraction);

    platform::Rect stored;
    bool closed = false;
    double padding = platform::TextContainer::kDefaultLineFragmentPadding;
    std::vector<VLDRun> sets;
};

// The container a text area lays out in: inside its containing shape, clear of the graphics in front of
// it when it flows around them. One container serves many text areas in turn, bound by loadHostText and
// let go by clearHostText.
class VLDTextContainer : public platform::TextContainer {
public:
    explicit VLDTextContainer(platform::Size size = {kUnlimited, kUnlimited}) : TextContainer(size) {}
    ~VLDTextContainer() override { clearHostText(); }

    void loadHostText(VLDTextArea* host);
    VLDTextArea* hostTextArea() const { return host; }
    void clearHostText();
    // Gathers the graphics in front of the host that its text keeps clear of; none unless it flows around.
    void prepareFlowAroundGraphics();
    // Obstacles given directly, in drawing coordinates, for a host whose document cannot list them.
    void addFlowAroundPath(const platform::Ref<platform::BezierPath>& path, bool filled, double lineWidth);

    platform::Rect lineFragmentRectForProposedRect(const platform::Rect& proposed,
                                                   platform::LineSweepDirection sweep,
                                                   platform::LineMovementDirection movement,
                                                   platform::Rect* remaining) const override;
    bool isSimpleRectangularTextContainer() const override;

    void setLinkIndex(std::int64_t index) { link = index; }
    std::int64_t linkIndex() const { return link; }
    void setHeadTag(std::int64_t tag) { head = tag; }
    std::int64_t headTag() const { return head; }
    const VLDRunCompute& runCompute() const { return runs; }

    // The crossings of the segment from a to b with the outline of path, limited to its edges whose
    // bounds meet watch.
    static std::vector<VLDLineCrossing> crossingsOfSegment(platform::Point a, platform::Point b,
                                                           const platform::BezierPath& path,
                                                           const platform::Rect& watch);

private:
    struct Obstacle {
        platform::Ref<platform::BezierPath> path;
        double width = 0;
    };
    void containedLineFragmentRectForProposedRect(const platform::Rect& proposed) const;
    void flowAroundLineFragmentRectForProposedRect(const platform::Rect& proposed) const;
    platform::Rect answerFromRuns(const platform::Rect& proposed, platform::Rect* remaining) const;
    // The containing shape when it is a path graphic and the host takes shape runs; null otherwise.
    const VLDGraphic* containingShape() const;
    // The part of the containing shape's outline that can meet a line within band.
    platform::Ref<platform::BezierPath> containingOutlineNear(const platform::BezierPath& outline,
                                                              const platform::Rect& band) const;

    VLDTextArea* host = nullptr;
    // The host's count of bound containers, held so that letting go of a host that is gone is safe.
    std::shared_ptr<std::atomic<int>> hostCount;
    std::optional<platform::AffineTransform> rotate;
    std::vector<Obstacle> filled;
    std::vector<Obstacle> open;
    std::int64_t link = -1;
    std::int64_t head = 0;
    // The runs of the line asked about last, kept while the layout manager asks about it again.
    mutable VLDRunCompute runs;
    // The containing shape's subpaths by rows, kept while its outline stands.
    mutable std::optional<SubpathRows> containingRows;
};
