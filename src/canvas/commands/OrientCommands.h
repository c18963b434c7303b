#pragma once

#include "canvas/VLDDocumentView.h"

class ConversionPlacement;

// Turning the selected graphics of the view it acts on to a relative or absolute angle, and Distribute Along
// a path. Holds nothing but the view: make one where a command runs.
class OrientCommands {
public:
    using Graphics = VLDDocumentView::Graphics;
    using LayerSwitches = VLDDocumentView::LayerSwitches;

    explicit OrientCommands(VLDDocumentView& view) : view(view) {}

    // Two orientations closer than this are the same.
    static double radianLimit() { return 0.001; }
    // Turns every selected graphic but the first to the first one's orientation plus radians.
    void alignWithRelativeRadians(double radians);
    // Turns every selected graphic to radians; those already there leave the selection.
    void alignWithAbsoluteRadians(double radians);
    // The orient commands of the menus: relative offsets and absolute angles in degrees, as the menu
    // items name them (counter-clockwise on the screen).
    void orientRelativeDegrees(double degrees);
    void orientAbsoluteDegrees(double degrees);
    // Turns graphic by radians about pivot: a quarter or half turn the graphic takes as a flip is a flip,
    // anything else rotates a copy (or its conversion) that takes the graphic's place, gathered by
    // placement into its layer's one pass where it can be (the caller finishes it). Answers the graphics
    // that stand for it now; nothing when radians is within the limit of 0.
    Graphics orientGraphic(const platform::Ref<VLDGraphic>& graphic, double radians, platform::Point pivot,
                           ConversionPlacement& placement);
    Graphics rotateGraphic(const platform::Ref<VLDGraphic>& graphic, double radians, platform::Point pivot,
                           ConversionPlacement& placement);
    Graphics flipOrientGraphic(const platform::Ref<VLDGraphic>& graphic, std::int32_t flipSpec,
                               ConversionPlacement& placement);
    static VLDAffineTrans rotationTransform(double radians, platform::Point pivot);
    // The validators: all selected graphics can rotate (two or more for the relative forms), and turning
    // to the angle would change one of them.
    static bool selectedGraphicsCanOrientRelative(const VLDDocumentView& view);
    static bool selectedGraphicsCanOrientAbsolute(const VLDDocumentView& view);
    static bool canEnableOrientRelativeToAngle(const VLDDocumentView& view, double radians);
    static bool canEnableOrientAbsoluteToAngle(const VLDDocumentView& view, double radians);
    static bool canEnableOrientRelativeDegrees(const VLDDocumentView& view, double degrees);
    static bool canEnableOrientAbsoluteDegrees(const VLDDocumentView& view, double degrees);
    // Where Distribute Along puts a graphic: codes for a corner, an edge centre, the centre or the grid
    // reference of its alignment bounds.
    static constexpr std::int32_t kDistributeAlongCenters = 2212;
    static constexpr std::int32_t kDistributeAlongTopLeft = 2213;
    static constexpr std::int32_t kDistributeAlongTopRight = 2214;
    static constexpr std::int32_t kDistributeAlongBottomRight = 2215;
    static constexpr std::int32_t kDistributeAlongBottomLeft = 2216;
    static constexpr std::int32_t kDistributeAlongRightCenter = 2217;
    static constexpr std::int32_t kDistributeAlongLeftCenter = 2218;
    static constexpr std::int32_t kDistributeAlongTopCenter = 2219;
    static constexpr std::int32_t kDistributeAlongBottomCenter = 2220;
    static constexpr std::int32_t kDistributeAlongGridReference = 2221;
    // The first selected graphic's outline carries the others at equal distances, each by the point the
    // code names, matched and turned as the application's settings say. One step "Distribute Alon".
    void distributeAlongWithDistributeReference(std::int32_t reference);
    // The menu commands: the operation, then the deferred syncs flushed.
    void distributeAlongCommand(std::int32_t reference);
    static platform::Point graphicReference(const VLDGraphic& graphic, std::int32_t reference);
    // Picks the unplaced source for place by the order setting, marks it used in sources and answers its
    // index; chosen gets its point. Any other order answers 0 and marks nothing.
    static std::size_t nextToDistribute(std::int32_t order, platform::Point place,
                                        std::vector<platform::Point>* sources, platform::Point* chosen);
    // The index of the source taken for each place in turn, as nextToDistribute takes them, without a
    // walk of every source for each place.
    static std::vector<std::size_t> distributionOrder(std::int32_t order,
                                                      const std::vector<platform::Point>& places,
                                                      const std::vector<platform::Point>& sources);

private:
    // Runs the placing and matching of Distribute Along on the graphics, the first being the path.
    void distributeAlongGraphics(const Graphics& graphics, const platform::BezierPath& path,
                                 std::int32_t reference);
    VLDDocumentView& view;
};
