// Morphing the selection by an affine transform, about one pivot or about each graphic's own centre: the
// entries the transform panels apply their settings through.

#include "canvas/commands/MorphCommands.h"

#include "canvas/VLDDocumentView.h"

#include "attributes/VLDTransMorphMethod.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDLocalization.h"
#include "model/HoldOffLevels.h"
#include "model/VLDGraphic.h"
#include "model/VLDPivotInteractive.h"
#include "shapes/VLDRotatedRect.h"
#include "shapes/VLDWallMateBatch.h"
#include "text/VLDTextArea.h"

#include "platform/WorkProgress.h"

#include <algorithm>
#include <cmath>

using platform::AffineTransform;
using platform::Point;
using platform::Ref;

namespace {

constexpr std::string_view kTransformUndoName = "Transform";
constexpr std::string_view kScaleAttributesUndoName = "Scale Attributes";
constexpr std::string_view kChangeAngleUndoName = "Change Angle";

bool invertibleFactor(double factor) {
    return std::isfinite(factor) && factor != 0 && std::isfinite(1 / factor);
}

// transform applied about center: there and back again around it. A translation stays one, and a
// rotation becomes a rotation about that point.
VLDAffineTrans aboutPoint(const VLDAffineTrans& transform, Point center) {
    VLDAffineTrans composite;
    composite.affineTransform() = AffineTransform::about(center, transform.affineTransform());
    if (transform.pureTranslation())
        composite.setPureTranslation(true);
    if (transform.pureRotation())
        composite.setPurePivotRotation(true);
    return composite;
}

// Whether transform keeps every shape (a turn, a mirror, an even scaling, a move): its linear part is a
// multiple of a rotation or a reflection.
bool keepsShape(const AffineTransform& transform) {
    const platform::AffineTransformStruct& m = transform.transformStruct();
    constexpr double kTolerance = 1e-12;
    const double scale = std::max({std::abs(m.m11), std::abs(m.m12), std::abs(m.m21), std::abs(m.m22), 1.0});
    const auto same = [&](double a, double b) { return std::abs(a - b) <= kTolerance * scale; };
    return (same(m.m11, m.m22) && same(m.m12, -m.m21)) || (same(m.m11, -m.m22) && same(m.m12, m.m21));
}

} // namespace

void MorphCommands::morphSelectedGraphicsWithTransform(const VLDAffineTrans& transform, Point pivot,
                                                       bool includeText) {
    // Without an inverse the undo could not give the shapes back.
    if (!transform.affineTransform().isInvertible())
        return;
    const Graphics selection =
        includeText ? view.pasteboardPromises().expandToIncludeContainedText(view.selectedGraphics())
                    : view.selectedGraphics();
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

void MorphCommands::morphSelectedGraphicsWithTransform(const VLDAffineTrans& transform, bool includeText) {
    if (view.selectedGraphics().empty() || !transform.affineTransform().isInvertible())
        return;
    const Graphics selection =
        includeText ? view.pasteboardPromises().expandToIncludeContainedText(view.selectedGraphics())
                    : view.selectedGraphics();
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

void MorphCommands::morphGraphicsWithTransforms(const std::vector<Graphics>& lists,
                                                const std::vector<VLDAffineTrans>& transforms, Point pivot) {
    Graphics graphics;
    std::vector<VLDAffineTrans> composites;
    for (std::size_t i = 0; i < lists.size() && i < transforms.size(); ++i) {
        if (!transforms[i].affineTransform().isInvertible())
            continue;
        const VLDAffineTrans composite = aboutPoint(transforms[i], pivot);
        for (const Ref<VLDGraphic>& graphic : lists[i]) {
            graphics.push_back(graphic);
            composites.push_back(composite);
        }
    }
    if (!graphics.empty())
        morphGraphics(graphics, composites);
}

void MorphCommands::morphGraphics(const Graphics& graphics, const std::vector<VLDAffineTrans>& composites) {
    if (view.canvasWindow())
        view.canvasWindow()->pushHoldOffSync(kHoldOffBoth);
    // Each graphic goes back by the inverse of its own composite: a centre taken again after the change
    // need not be the one it turned about.
    std::vector<VLDAffineTrans> inverses = composites;
    for (VLDAffineTrans& inverse : inverses)
        inverse.affineTransform().invert();
    // Only a stretch that changes shape (a non-uniform scaling, a skew) leaves what its inverse does not
    // take back; a turn or an even scaling needs no copies, which a trackpad gesture would make per event.
    Graphics copies;
    for (std::size_t i = 0; i < graphics.size(); ++i)
        if (!keepsShape(composites[i].affineTransform()))
            copies.push_back(graphics[i]->copy());
        else
            copies.push_back(nullptr);
    view.registerViewUndo([graphics, inverses, copies](VLDDocumentView& view) {
        MorphCommands(view).morphGraphics(graphics, inverses);
        view.takeScaledStatesFrom(graphics, copies);
    });
    // Each wall transformed looks for mates near where it stands, not over the whole drawing.
    const VLDWallMateBatch mates;
    const platform::WorkProgress work(localizedAppString("Transforming the graphics…"));
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        work.advance(i, graphics.size());
        VLDGraphic& graphic = *graphics[i];
        view.invalidateGraphic(graphic);
        VLDWallMateBatch::moving(graphic, [&graphic, &composite = composites[i]] {
            graphic.transformGraphicAndGradientFill(composite);
            graphic.invalidateBounds();
            graphic.didChange();
        });
        view.invalidateGraphic(graphic);
    }
    view.setUndoActionName(kTransformUndoName);
    if (view.canvasWindow())
        view.canvasWindow()->popHoldOffSync();
}

bool MorphCommands::applyMorphMethod(const VLDTransMorphMethod& method) {
    const platform::Size factor = method.scaleFactorMorphMethod();
    if (!invertibleFactor(factor.width) || !invertibleFactor(factor.height))
        return false;
    const Graphics graphics = view.pasteboardPromises().expandToIncludeContainedText(view.selectedGraphics());
    const VLDTransMorphMethod inverse = method.inverseMorphMethod();
    view.registerViewUndo(
        [inverse](VLDDocumentView& view) { MorphCommands(view).applyMorphMethod(inverse); });
    bool changed = false;
    for (const Ref<VLDGraphic>& graphic : graphics) {
        view.invalidateGraphic(*graphic);
        if (graphic->applyMorphMethod(method)) {
            graphic->didChange();
            view.invalidateGraphic(*graphic);
            changed = true;
        }
    }
    view.setUndoActionName(kScaleAttributesUndoName);
    return changed;
}

namespace {

// The first selected graphic when it is of class T.
template <typename T> Ref<T> firstSelectedOf(const VLDDocumentView::Graphics& selection) {
    return selection.empty() ? nullptr : platform::refCast<T>(selection.front());
}

} // namespace

void MorphCommands::rotatePivotToRadians(double radians) {
    const Ref<VLDPivotInteractive> pivot = firstSelectedOf<VLDPivotInteractive>(view.selectedGraphics());
    if (!pivot || !std::isfinite(radians))
        return;
    view.setNeedsDisplayInRect(pivot->selectedBounds());
    const double old = pivot->rotationRadians();
    view.registerViewUndo([old](VLDDocumentView& view) { MorphCommands(view).rotatePivotToRadians(old); });
    view.setUndoActionName(kChangeAngleUndoName);
    pivot->setPivotAngle(radians);
    pivot->didChange();
    view.setNeedsDisplayInRect(pivot->selectedBounds());
}

void MorphCommands::rotateTextAreaToRadians(double radians) {
    const Ref<VLDTextArea> text = firstSelectedOf<VLDTextArea>(view.selectedGraphics());
    if (!text || !std::isfinite(radians))
        return;
    view.setNeedsDisplayInRect(text->selectedBounds());
    const double old = text->rotateRadiansText();
    view.registerViewUndo([old](VLDDocumentView& view) { MorphCommands(view).rotateTextAreaToRadians(old); });
    view.setUndoActionName(kChangeAngleUndoName);
    text->setRotateRadiansText(radians);
    text->didChange();
    view.setNeedsDisplayInRect(text->selectedBounds());
}

void MorphCommands::rotRectAngleTextFieldAction(double radians) {
    const Ref<VLDRotatedRect> rect = firstSelectedOf<VLDRotatedRect>(view.selectedGraphics());
    if (!rect || !std::isfinite(radians))
        return;
    const double old = rect->rotationRadians();
    view.registerViewUndo(
        [old](VLDDocumentView& view) { MorphCommands(view).rotRectAngleTextFieldAction(old); });
    view.setUndoActionName(kChangeAngleUndoName);
    view.invalidateGraphic(*rect);
    rect->setRotationRadians(radians);
    rect->bezCreate();
    rect->didChange();
    view.invalidateGraphic(*rect);
}
