// Morphing the selection by an affine transform, about one pivot or about each graphic's own centre: the
// entries the transform panels apply their settings through.

#include "canvas/VLDDocumentView.h"

#include "foundation/VLDAffineTrans.h"
#include "model/HoldOffLevels.h"
#include "model/VLDGraphic.h"

using platform::AffineTransform;
using platform::Point;
using platform::Ref;

namespace {

constexpr std::string_view kTransformUndoName = "Transform";

// transform applied about center: there and back again around it. A translation stays one, and a
// rotation becomes a rotation about that point.
VLDAffineTrans aboutPoint(const VLDAffineTrans& transform, Point center) {
    VLDAffineTrans composite;
    AffineTransform& matrix = composite.affineTransform();
    matrix = AffineTransform::translation(-center.x, -center.y);
    matrix.appendTransform(transform.affineTransform());
    matrix.appendTransform(AffineTransform::translation(center.x, center.y));
    if (transform.pureTranslation())
        composite.setPureTranslation(true);
    if (transform.pureRotation())
        composite.setPurePivotRotation(true);
    return composite;
}

} // namespace

void VLDDocumentView::morphSelectedGraphicsWithTransform(const VLDAffineTrans& transform, Point pivot,
                                                         bool includeText) {
    // Without an inverse the undo could not give the shapes back.
    if (!transform.affineTransform().isInvertible())
        return;
    const Graphics selection =
        includeText ? expandToIncludeContainedText(selectedGraphics()) : selectedGraphics();
    Graphics graphics;
    std::vector<VLDAffineTrans> composites;
    for (const Ref<VLDGraphic>& graphic : selection) {
        if (!includeText && graphic->isTextArea())
            continue;
        graphics.push_back(graphic);
        composites.push_back(aboutPoint(transform, pivot));
    }
    morphGraphics(graphics, composites);
}

void VLDDocumentView::morphSelectedGraphicsWithTransform(const VLDAffineTrans& transform, bool includeText) {
    if (selectedGraphics().empty() || !transform.affineTransform().isInvertible())
        return;
    const Graphics selection =
        includeText ? expandToIncludeContainedText(selectedGraphics()) : selectedGraphics();
    Graphics graphics;
    std::vector<VLDAffineTrans> composites;
    for (const Ref<VLDGraphic>& graphic : selection) {
        if (!includeText && graphic->isTextArea())
            continue;
        VLDAffineTrans composite = aboutPoint(transform, graphic->nativeCenterGraphic());
        composite.setTextMorphMethod(transform.textMorphMethod());
        graphics.push_back(graphic);
        composites.push_back(composite);
    }
    morphGraphics(graphics, composites);
}

void VLDDocumentView::morphGraphics(const Graphics& graphics, const std::vector<VLDAffineTrans>& composites) {
    if (window_)
        window_->pushHoldOffSync(kHoldOffBoth);
    // Each graphic goes back by the inverse of its own composite: a centre taken again after the change
    // need not be the one it turned about.
    std::vector<VLDAffineTrans> inverses = composites;
    for (VLDAffineTrans& inverse : inverses)
        inverse.affineTransform().invert();
    registerViewUndo([graphics, inverses](VLDDocumentView& view) { view.morphGraphics(graphics, inverses); });
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        VLDGraphic& graphic = *graphics[i];
        invalidateGraphic(graphic);
        graphic.transformGraphicAndGradientFill(composites[i]);
        graphic.invalidateBounds();
        graphic.didChange();
        invalidateGraphic(graphic);
    }
    setUndoActionName(kTransformUndoName);
    if (window_)
        window_->popHoldOffSync();
}
