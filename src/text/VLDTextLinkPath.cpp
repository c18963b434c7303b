#include "text/VLDTextLinkPath.h"

#include "annotations/VLDConnectionTarget.h"
#include "attributes/VLDConnectorSpec.h"
#include "model/VLDTextLinkTarget.h"
#include "platform/BezierPath.h"
#include "text/VLDTextArea.h"

using platform::Point;
using platform::Ref;

VLDTextLinkPath::VLDTextLinkPath() {
    setAllowToDangle(false);
    const Ref<VLDConnectionTarget> target = VLDConnectionTarget::make();
    const Ref<VLDConnectorSpec> spec = VLDConnectorSpec::initDefaultDefault();
    spec->setConnectorResolution(kTextLinkResolution);
    target->setConnectorSpec(spec);
    setConnectionTarget(target);
}

Ref<VLDGraphic> VLDTextLinkPath::makeGraphicOfSameClass() const {
    return platform::make<VLDTextLinkPath>();
}

VLDGraphic* VLDTextLinkPath::targetGraphicOForSpot(int spot) const {
    return connectionTargetRecord().targetGraphicOForSpot(spot);
}

Ref<platform::BezierPath> VLDTextLinkPath::flowAroundPathFilled(bool* filled) const {
    if (filled)
        *filled = false;
    return {};
}

bool VLDTextLinkPath::isShown() const {
    if (selected())
        return true;
    for (int spot : {0, 1})
        if (const VLDGraphic* end = targetGraphicOForSpot(spot); end && end->selected())
            return true;
    return false;
}

void VLDTextLinkPath::drawWithRect(platform::GraphicsContext& context, const platform::Rect& rect,
                                   const VLDColorModification& colorModification, bool toImage) const {
    if (toImage || !isShown())
        return;
    VLDOrthConnector::drawWithRect(context, rect, colorModification, toImage);
}

void VLDTextLinkPath::connectSource(VLDGraphic& source, VLDGraphic& destination) {
    VLDConnectionTarget& target = connectionTargetRecord();
    target.loadTargetGraphic(&source, 0);
    target.setTargetIndex(VLDTextArea::kOutLinkConnectionIndex, 0);
    target.loadTargetGraphic(&destination, 1);
    target.setTargetIndex(VLDTextArea::kInLinkConnectionIndex, 1);
    const Point from = source.pointForConnectionIndex(VLDTextArea::kOutLinkConnectionIndex, connectorSpec());
    const Point to =
        destination.pointForConnectionIndex(VLDTextArea::kInLinkConnectionIndex, connectorSpec());
    const Ref<platform::BezierPath> path = platform::BezierPath::path();
    path->moveTo(from);
    path->lineTo(to);
    setBezPath(path);
    registerWithTargetGraphics();
}

Ref<VLDTextLinkPath> VLDTextLinkPath::linkTextAreas(VLDGraphic& source, VLDGraphic& destination) {
    VLDTextLinkTarget* in = destination.textLinkTargetInterface();
    if (!in || !source.textLinkTargetInterface())
        return {};
    const platform::Rect box = destination.hiddenBounds();
    const Point middle{box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
    if (!in->preTextLinkTargetForPoint(middle, &source))
        return {};
    const Ref<VLDTextLinkPath> link = platform::make<VLDTextLinkPath>();
    // The drawing tags the link, so the texts can list it before it is inserted.
    link->setGraphicDocument(source.graphicDocument());
    link->connectSource(source, destination);
    return link;
}
