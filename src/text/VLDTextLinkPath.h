#pragma once

#include "annotations/VLDOrthConnector.h"
#include "model/GraphicMoving.h"

#include <array>
#include <cstdint>
#include <string_view>

class VLDTextArea;

// The link between two text areas of a chain: an orthogonal connector from the out link (index 1) of the
// source at spot 0 to the in link (index 0) of the destination at spot 1. It never dangles and is never
// an obstacle for flowing text.
class VLDTextLinkPath : public VLDOrthConnector, public GraphicTextLinkEnds {
public:
    static constexpr std::string_view kClassName = "VLDTextLinkPath";
    // The connector resolution that marks a text link's specification.
    static constexpr std::int32_t kTextLinkResolution = -2;

    VLDTextLinkPath();

    std::string_view className() const override { return kClassName; }
    bool isTextLinkPath() const override { return true; }
    VLDGraphic* targetGraphicOForSpot(int spot) const override;
    platform::Ref<platform::BezierPath> flowAroundPathFilled(bool* filled) const override;
    // Shown only on screen, while the link or one of its texts is selected.
    void drawWithRect(platform::GraphicsContext& context, const platform::Rect& rect,
                      const VLDColorModification& colorModification, bool toImage = false) const override;
    bool isShown() const;
    // None while dragged out; else the bends' handles, and both partners marked by their target box.
    void drawHandlesInView(platform::GraphicsContext& context) const override;
    // Also covers the target box of each end that is not selected itself, so it is redrawn with the link.
    platform::Rect generateSelectedBounds() const override;
    // The cached rect is worked out again once an end's selection has changed since: it decides which
    // boxes the rect covers.
    platform::Rect selectedBounds() const override;

    bool gridSnapAppliesAtIndex(std::int64_t) const override { return false; }

    // A link from source's out link to destination's in link, glued and registered at both; null when
    // destination refuses it (itself, no links allowed, already linked in, or a cycle). A dragged link
    // passed in keeps its route between the two new ends.
    static platform::Ref<VLDTextLinkPath> linkTextAreas(VLDGraphic& source, VLDGraphic& destination,
                                                        platform::Ref<VLDTextLinkPath> dragged = {});
    // Glues both ends and puts the path's ends on the source's out link and the destination's in link;
    // a path of fewer than two points becomes the straight line between them.
    void connectSource(VLDGraphic& source, VLDGraphic& destination);

    // ---- Dragged out of a link handle
    // The area the drag leaves and the handle size of the view: the style becomes the link line.
    void setHostTextArea(VLDTextArea* host, double halfHandle);
    VLDTextArea* hostTextArea() const { return host; }
    // The press point starts the path; the nearer of the host's link handles decides the direction.
    void prepareFirstPoint(platform::Point press);
    // The direction the path leaves a host turned by rotation: the quarter turn of its 45° sector, turned
    // back by a half turn when linking in.
    static double exitDirection(double rotation, bool linkingOut);
    // The view's bounds less a margin, so the drop image and a new area stay inside.
    static platform::Rect allowedDropBounds(const platform::Rect& viewBounds);
    using VLDOrthConnector::createWithPoint;
    // Reroutes the path to drag point, clamped into allowed, round the host's enlarged box.
    void createWithPoint(platform::Point drag, const platform::Rect& allowed);
    // Stores the path from the source side and makes the last leg meet destinationBox from its left.
    void makeApproachPoint(const platform::Rect& destinationBox);
    bool linkingOut() const { return linkingOutYN; }
    platform::Point exitPoint() const { return exit; }
    platform::Point firstPoint() const { return first; }
    platform::Point endPoint() const { return end; }
    // The area under the end point that accepts the link while it is dragged; null over empty canvas.
    VLDGraphic* targetTextLinkGraphic() const { return target; }
    void setTargetTextLinkGraphic(VLDGraphic* graphic) { target = graphic; }
    // Where the drop image shows: the target's box, or a small box right of the end point.
    platform::Rect linkDropImageRect() const;
    // Clears the drag's references once the link is made or given up.
    void endDrag() { host = nullptr, target = nullptr; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;

private:
    void drawDropImage(platform::GraphicsContext& context) const;

    bool linkingOutYN = true;
    platform::Point first;
    platform::Point exit;
    platform::Point end;
    VLDTextArea* host = nullptr;
    VLDGraphic* target = nullptr;
    double hw = 0;
    // Which ends' boxes the cached selected bounds cover, by spot.
    mutable std::array<bool, 2> boxedEnds{};
};
