#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <string_view>
#include <vector>

class VLDDocumentView;
class VLDGraphic;
namespace platform {
class PlistValue;
} // namespace platform

// Align, distribute, edge spacing and sizes of the selection of the view it acts on. Holds nothing but
// the view: make one where a command runs.
class ArrangeCommands {
public:
    explicit ArrangeCommands(VLDDocumentView& view) : view(view) {}

    // Each moves every selected graphic but the first (the reference) so that one edge or centre meets
    // the reference's; fewer than two selected graphics change nothing and name nothing.
    void alignLeftEdges();
    void alignRightEdges();
    void alignTopEdges();
    void alignBottomEdges();
    void alignHorizontalCenters();
    void alignVerticalCenters();
    void alignCenters();
    // The outermost graphics by the edge or centre stay; the ones between are spaced evenly. Ordered by
    // geometric bounds, spaced by alignment bounds; name no step of their own.
    void distributeLeftEdges();
    void distributeCentersAcross();
    void distributeRightEdges();
    void distributeTops();
    void distributeCentersDown();
    void distributeBottoms();
    // The order edge spacing lays the graphics in: sorted by an edge or centre, the painting order, or
    // the selection order (any other key: the selection order too).
    static constexpr std::int32_t kSpaceByLeftEdges = 91126;
    static constexpr std::int32_t kSpaceByRightEdges = 91127;
    static constexpr std::int32_t kSpaceByCentersAcross = 91128;
    static constexpr std::int32_t kSpaceByCentersDown = 91129;
    static constexpr std::int32_t kSpaceByTops = 91130;
    static constexpr std::int32_t kSpaceByBottoms = 91131;
    static constexpr std::int32_t kSpaceInPaintingOrder = 91132;
    static constexpr std::int32_t kSpaceInSelectionOrder = 91133;
    // Lays the graphics end to end: each against the right edge (and or the bottom) of the one before,
    // shifted by space. Names nothing and does not flush; its callers do.
    void distributeRightToLeft(bool rightToLeft, bool bottomToTop, platform::Point space, std::int32_t key);
    void makeRightToLeft();
    void makeBottomToTop();
    // Hands the selection to the window's edge-spacing sheet; only while the window has one.
    void spaceEdges();
    static bool canSpaceEdges(const VLDDocumentView& view);
    // Every other selected graphic scaled about its centre to the first one's width (height); a graphic
    // that scales only uniformly keeps its proportions. Named "Make Same Width" ("Make Same Height").
    void makeSameWidth();
    void makeSameHeight();
    // Scales one graphic about its native centre (about centre) with undo, which scales back about the
    // same point; names nothing.
    void scaleGraphic(const platform::Ref<VLDGraphic>& graphic, double xFactor, double yFactor);
    void scaleGraphicAbout(const platform::Ref<VLDGraphic>& graphic, double xFactor, double yFactor,
                           platform::Point centre);
    void uniformScaleGraphic(const platform::Ref<VLDGraphic>& graphic, double factor);
    // The selected graphics with a natural size get it back; "Fit Text Box" when the first is a text,
    // else "Make Natural Size".
    void makeNaturalSize();
    // As makeNaturalSize with a selection; without one every text box of the drawing is fitted.
    void fitTextBoxAction();
    // Applies newProperties to graphic, registering the swap back.
    void swapProperties(const platform::Ref<VLDGraphic>& graphic, const platform::PlistValue& newProperties,
                        const platform::PlistValue& oldProperties);

private:
    // Names the step and flushes; the same-size commands by width or by height.
    void finishArrangeStep(std::string_view undoName);
    void makeSameSize(bool widths, std::string_view undoName);

    VLDDocumentView& view;
};
