#pragma once

#include "canvas/CanvasToolOverlay.h"
#include "model/GraphicKnife.h"

#include "platform/Event.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <vector>

class VLDDocumentView;
class VLDGraphic;
class VLDIntersect;
namespace platform {
class BezierPath;
class Color;
} // namespace platform

// The line a knife-like tool drags across the drawing: point 0 stays at the press, point 1 follows the
// mouse. It finds where it crosses the graphics it tests and keeps the crossing (the graphic, the point,
// the segment and its parameter, and a vertex when the crossing lies next to one), which the graphic
// being cut reads. It is drawn over the drawing while its tool runs and never enters a layer. The base
// stops at the first crossing; the multi-knife and the insert picker keep every crossing. Main thread
// only.
class VLDKnife : public CanvasToolOverlay, public GraphicKnife {
public:
    // A knife whose start and end lie at point, testing the graphics the view offers; view may be null
    // (then there is nothing to test and handles have no width).
    VLDKnife(platform::Point point, VLDDocumentView* view);
    ~VLDKnife() override;

    // The graphics tested, the view's selected graphics (in selection order) first, then the on-screen
    // selectable ones; only those that accept the knife.
    virtual void loadGraphicsForKnife();
    const std::vector<platform::Ref<VLDGraphic>>& graphicsForKnife() const override { return tested; }
    void setGraphicsForKnife(std::vector<platform::Ref<VLDGraphic>> graphics) override;

    void setStartPoint(platform::Point start, platform::Point end);
    platform::Point knifeStartPoint() const { return start; }
    platform::Point knifeEndPoint() const { return end; }
    // The line from start to end as a new path.
    platform::Ref<platform::BezierPath> knifeLinePath() const;
    // Index 0 moves the start, 1 the end.
    void movePointAtIndex(int index, platform::Point point);

    // Stores flags (the event's modifier flags) and searches the tested graphics.
    void runIntersectCheckWithFlags(platform::ModifierFlags modifierFlags) override;
    virtual void runIntersectCheck();
    platform::ModifierFlags flags() const { return modifiers; }
    // Whether the knife line may cross graphic: a test on its drawing bounds that spares the path search.
    bool intersectsBoundsOfGraphic(const VLDGraphic& graphic) const;
    // The cell 1 to 9 of point against rect, 5 inside it (edges included), counted from its min corner.
    static int ticTacForPoint(platform::Point point, const platform::Rect& rect);
    // Finds a vertex of the path graphic to cut next to the cut point and moves the point onto it.
    virtual void checkForCutVertex();
    // How far the vertex test reaches: 2.5 half handles.
    double snapDistance() const;

    bool haveCutPoint() const override { return cut != nullptr; }
    virtual bool haveCutVertex() const { return vertex != -1; }
    VLDGraphic* graphicToCut() const override { return cut; }
    void setGraphicToCut(VLDGraphic* graphic) { cut = graphic; }
    platform::Point cutPoint() const override { return point; }
    void setCutPoint(platform::Point cutPoint) { point = cutPoint; }
    std::int64_t cutSegment() const { return segment; }
    void setCutSegment(std::int64_t cutSegment) { segment = cutSegment; }
    double uCut() const { return u; }
    void setUCut(double uCut) { u = uCut; }
    std::int64_t cutVertex() const { return vertex; }
    void setCutVertex(std::int64_t cutVertex) { vertex = cutVertex; }
    // The cut as a path graphic reads it.
    PathKnifeCut knifeCut() const override;

    // The cut mark: 4.5 by 3.5 half handles about the cut point; the zero rect without a cut point.
    virtual platform::Rect cutMarkRect() const;
    virtual platform::Ref<platform::BezierPath> cutMarkPath() const;
    void drawWithRect(platform::GraphicsContext& context, const platform::Rect& rect,
                      const VLDColorModification& colorModification) override;
    // The area the knife draws in, for redrawing.
    virtual platform::Rect visibleBounds() const;
    // Asks the view to redraw what the knife covers now.
    void invalidateVisibleBounds() const;

    // Half the width of a selection handle at the current zoom; 0 without a window.
    double halfHandleWidth() const;
    // The line's width: by the zoom until the first drawing, half a handle from then on.
    double lineWidth() const { return width; }
    const platform::Ref<const platform::Color>& lineColor() const { return color; }

protected:
    // A knife-like line that tests the graphics for which accepts answers true.
    VLDKnife(platform::Point point, VLDDocumentView* view, bool (VLDGraphic::*accepts)() const);
    VLDDocumentView* documentView() const { return view; }
    // The view's selected graphics first, then its on-screen selectable ones, each once and only when
    // accepts answers true.
    void loadGraphicsForKnifeWith(bool (VLDGraphic::*accepts)() const);
    // Takes other's line, tested graphics, cut and flags.
    void copyKnifeState(const VLDKnife& other);
    // The line's own colour and the width it has before its first drawing: wide below the thin zoom,
    // thin from it up.
    void setLineStyle(const platform::Ref<const platform::Color>& color, double wide = 2.0,
                      double thin = 1.0);
    // The crossing of intersect's line with segment of path, at the nearest even cut of the segment when
    // modifierFlags hold Shift (the parameter stays the crossing's); false when there is none.
    static bool segmentCrossing(VLDIntersect& intersect, const platform::BezierPath& path, int segment,
                                platform::ModifierFlags modifierFlags, platform::Point* point, double* u);
    // The first crossing of the knife line with path, searched segment by segment; Shift in modifierFlags
    // moves it to the nearest even cut.
    void intersect(VLDIntersect& intersect, VLDGraphic& graphic, const platform::BezierPath& path,
                   platform::ModifierFlags modifierFlags);
    // The marks drawn after the line: the vertex mark when the cut falls on a vertex, else the cut mark.
    virtual void drawCutMarks(platform::GraphicsContext& context);
    virtual void drawCutMark(platform::GraphicsContext& context);
    void drawCutVertex(platform::GraphicsContext& context);
    // The least width a mark's line is drawn with.
    double minLineWidth() const;

private:
    VLDDocumentView* view;
    std::vector<platform::Ref<VLDGraphic>> tested;
    platform::Point start;
    platform::Point end;
    // Not owned: the graphic lives in the drawing while the tool runs.
    VLDGraphic* cut = nullptr;
    platform::Point point;
    std::int64_t segment = 0;
    double u = 0;
    std::int64_t vertex = -1;
    platform::ModifierFlags modifiers = 0;
    double width = 2;
    platform::Ref<const platform::Color> color;
};

// The vertex of element index of graphic's path that a cut may fall on (a move's or a line's point, a
// curve's end point); false for a closing element, an element out of range or a vertex the graphic will
// not drop.
bool knifeVertexOfGraphic(const VLDGraphic& graphic, int index, platform::Point* vertex);
// The lowest-numbered vertex of graphic within reach of point; -1 when none.
std::int64_t knifeCutVertexNear(const VLDGraphic& graphic, platform::Point point, double reach,
                                platform::Point* vertex);
