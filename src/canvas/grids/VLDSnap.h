#pragma once

#include "canvas/CanvasSnapIndicator.h"
#include "model/VLDSnapTarget.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Geometry.h"

#include <cstdint>

class GraphicController;
class GraphicDocument;
class GraphicView;
class VLDGraphic;

// Kinds of snap an indicator records (the drawing indicator records bits instead); the kinds a graphic's
// guide tests find are the graphics' own.
inline constexpr std::int32_t kSnapKindNone = 0;
inline constexpr std::int32_t kSnapKindCenter = kSnapKindRectCenter;
inline constexpr std::int32_t kSnapKindVertex = 3;
inline constexpr std::int32_t kSnapKindTopLeft = kSnapKindRectOrigin;
inline constexpr std::int32_t kSnapKindTopRight = kSnapKindRectTopRight;
inline constexpr std::int32_t kSnapKindBottomRight = kSnapKindRectBottomRight;
inline constexpr std::int32_t kSnapKindBottomLeft = kSnapKindRectBottomLeft;
inline constexpr std::int32_t kSnapKindSquare = 8;
inline constexpr std::int32_t kSnapKindIntraVertex = 9;
inline constexpr std::int32_t kSnapKindParallel = kSnapKindOrientParallel;
inline constexpr std::int32_t kSnapKindPerpendicular = kSnapKindOrientPerpendicular;
inline constexpr std::int32_t kSnapKindExtension = 12;
inline constexpr std::int32_t kSnapKindTangent = 13;
inline constexpr std::int32_t kSnapKindNormal = 14;
inline constexpr std::int32_t kSnapKindIntersection = 15;

// The theme's colour roles of the snap marks.
inline constexpr int kSnapRoleGeneric = 23;
inline constexpr int kSnapRoleOnPath = 24;
inline constexpr int kSnapRoleIntersection = 25;
inline constexpr int kSnapRoleGuideReference = 26;
inline constexpr int kSnapRoleVertex = 27;
inline constexpr int kSnapRoleGuideline = 28;
inline constexpr int kSnapRoleBounds = 29;
inline constexpr int kSnapRoleIntraVertex = 30;
inline constexpr int kSnapRoleOrient = 31;
inline constexpr int kSnapRoleDrawing = 32;

// One snap mark of the drawing view: what a snap found (the point, what it snapped to, the kind) while
// the mouse moves, and how it is drawn. The snap code fills it; the view shows, hides and draws it. This
// base draws nothing; each subclass draws one family of snaps.
class VLDSnap : public CanvasSnapIndicator {
public:
    // None of the three is owned; each may be null (nothing is redrawn without a view).
    VLDSnap(GraphicController* controller, GraphicDocument* document, GraphicView* view);

    const platform::Rect& limitBounds() const { return limitBounds_; }
    void setLimitBounds(const platform::Rect& rect) { limitBounds_ = rect; }
    platform::Point callingPoint() const { return callingPoint_; }
    void setCallingPoint(platform::Point point) { callingPoint_ = point; }
    VLDGraphic* callingGraphic() const { return callingGraphic_; }
    void setCallingGraphic(VLDGraphic* graphic) { callingGraphic_ = graphic; }
    bool watchingSnap() const { return watchingSnap_; }
    void setWatchingSnap(bool watching) { watchingSnap_ = watching; }
    bool showSnap() const override { return showSnap_; }
    void setShowSnap(bool show) { showSnap_ = show; }
    platform::Point snapPoint() const { return snapPoint_; }
    void setSnapPoint(platform::Point point) { snapPoint_ = point; }
    platform::Point snapReference() const { return snapReference_; }
    void setSnapReference(platform::Point point) { snapReference_ = point; }
    std::int32_t snapFound() const { return snapFound_; }
    void setSnapFound(std::int32_t kind) { snapFound_ = kind; }
    void addSnapFound(std::int32_t bits) { snapFound_ |= bits; }
    double snapDelta() const { return snapDelta_; }
    void setSnapDelta(double delta) { snapDelta_ = delta; }
    double callDistance() const { return callDistance_; }
    void setCallDistance(double distance) { callDistance_ = distance; }

    // Shows or hides the mark; a change redraws what it covers.
    void snapSnap(bool show) override;
    void drawSnap(platform::GraphicsContext& context) override;
    // What the mark covers on screen; the zero rect in the base.
    virtual platform::Rect snapBounds() const;
    double guideStrokeWidth() const { return 1; }
    // Starts a guide check: nothing found, the radius as the best distance so far.
    virtual void prepareForSnapCheckWithTestPoint(platform::Point testPoint, double checkRadius,
                                                  VLDGraphic* graphic, platform::Point point,
                                                  const platform::Rect& limit);

protected:
    // Half the selection handle at the current zoom: the unit of every mark's size.
    double halfHandle() const;
    platform::Ref<const platform::Color> roleColor(int role) const;
    // rect grown by the stroke width on every side, on whole device pixels.
    platform::Rect alignedBounds(const platform::Rect& rect) const;
    // Strokes the scratch path, then empties it.
    void strokeSnapPath(platform::GraphicsContext& context, const platform::Color& color, double width);

    GraphicController* graphicController;
    GraphicDocument* graphicDocument;
    GraphicView* graphicView;
    platform::Ref<platform::BezierPath> snapPath;

private:
    bool showSnap_ = false;
    platform::Point snapPoint_;
    platform::Point snapReference_;
    std::int32_t snapFound_ = kSnapKindNone;
    double snapDelta_ = 0;
    double callDistance_ = 0;
    bool watchingSnap_ = false;
    VLDGraphic* callingGraphic_ = nullptr;
    platform::Point callingPoint_;
    platform::Rect limitBounds_;
};

// A rect of half-size radius about point.
platform::Rect rectAroundPoint(platform::Point point, double radius);
