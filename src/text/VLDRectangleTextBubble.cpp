/*
 * Draws hiddenBounds() as one closed outline and sets the tip into the side that edgeForTip()
 * names. The base handle point goes through boxTipShape() to become the tip's points, and each
 * case adds them between the two corners of its side.
 */
#include "text/VLDRectangleTextBubble.h"

#include "foundation/VLDLocalization.h"

#include "platform/BezierPath.h"

using platform::Point;

std::string VLDRectangleTextBubble::typeNameForMenu() {
    return localizedAppString("Text Bubble");
}

platform::Ref<VLDGraphic> VLDRectangleTextBubble::makeGraphicOfSameClass() const {
    return platform::make<VLDRectangleTextBubble>();
}

void VLDRectangleTextBubble::buildTextBubblePath(platform::BezierPath& path) const {
    const platform::Rect r = hiddenBounds();
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    const TextBubbleTipShape tip = boxTipShape(baseHandlePoint());
    // Runs along the edge to the tip's first point and draws the tip from there, so it has to be
    // called between that side's corners.
    const auto insertTip = [&] {
        path.lineTo(tip.first);
        appendTextBubbleTip(path, tip);
    };
    // The box runs clockwise on screen from its top-left corner; the tip's edge takes the tip on the way.
    path.moveTo({x, y});
    switch (edgeForTip()) {
    case kEdgeLeft:
        path.lineTo({x + w, y});
        path.lineTo({x + w, y + h});
        path.lineTo({x, y + h});
        insertTip();
        path.lineTo({x, y});
        break;
    case kEdgeTop:
        insertTip();
        path.lineTo({x + w, y});
        path.lineTo({x + w, y + h});
        path.lineTo({x, y + h});
        break;
    case kEdgeRight:
        path.lineTo({x + w, y});
        insertTip();
        path.lineTo({x + w, y + h});
        path.lineTo({x, y + h});
        break;
    case kEdgeBottom:
        path.lineTo({x + w, y});
        path.lineTo({x + w, y + h});
        insertTip();
        path.lineTo({x, y + h});
        break;
    default:
        // Without a named side the path collapses to the corner, with neither box nor tip.
        path.lineTo({x, y});
        break;
    }
    path.closePath();
}
