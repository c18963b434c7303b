#include "canvas/VLDDocumentView.h"

#include "images/VLDImage.h"
#include "model/VLDGraphic.h"

#include "platform/BezierPath.h"

using platform::Ref;

void VLDDocumentView::setInstantAlphaPath(Ref<platform::BezierPath> path) {
    if (instantAlpha && !instantAlpha->isEmpty())
        setNeedsDisplayInRect(instantAlpha->bounds());
    instantAlpha = path ? std::move(path) : platform::BezierPath::path();
    if (!instantAlpha->isEmpty())
        setNeedsDisplayInRect(instantAlpha->bounds());
}

bool VLDDocumentView::instantAlphaMenuActionEnabled() const {
    if (instantAlphaTarget)
        return false;
    for (const Ref<VLDGraphic>& graphic : selected)
        if (graphic->acceptsInstantAlpha())
            return true;
    return false;
}

void VLDDocumentView::instantAlphaMenuAction() {
    if (instantAlphaTarget || selected.empty())
        return;
    for (const Ref<VLDGraphic>& graphic : selected) {
        if (!graphic->acceptsInstantAlpha())
            continue;
        instantAlphaTarget = graphic;
        // The next press on the image goes to the instant-alpha tracking, not to the edited text.
        if (editingGraphic())
            endEditing();
        return;
    }
}

bool VLDDocumentView::canRemoveCropFrameClearColor() const {
    if (selected.empty())
        return false;
    const VLDGraphic& first = *selected.front();
    return first.acceptsInstantAlpha() || first.className() == "VLDCrop" || first.className() == "VLDFrame" ||
           first.acceptsRemoveInstantAlpha();
}

void VLDDocumentView::removeCropFrameClearColorMenuAction() {
    if (!selected.empty() &&
        (selected.front()->className() == "VLDCrop" || selected.front()->className() == "VLDFrame")) {
        unGroupGraphicsAction();
        return;
    }
    const Graphics graphics = selected;
    for (const Ref<VLDGraphic>& graphic : graphics)
        if (auto* image = dynamic_cast<VLDImage*>(graphic.get()); image && image->acceptsRemoveInstantAlpha())
            image->removeInstantAlpha();
}

void VLDDocumentView::setInstantAlphaImage(platform::Ref<VLDGraphic> image) {
    instantAlphaTarget = std::move(image);
}
