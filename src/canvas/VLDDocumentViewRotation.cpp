/*
 * Turns graphics by an affine transform, first converting those that cannot take it as they are,
 * and also handles stepwise zoom and the undo step of a touch bar zoom. rotateGraphics clears the
 * selection, the conversion pass selects whatever now stands for each graphic, and the resulting
 * selection is what gets turned, so the selection carries the result from one stage to the next.
 * Rotation and scaling share one conversion path and differ only in the member function pointers
 * handed to it.
 */
#include "canvas/VLDDocumentView.h"

#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDGraphic.h"

#include "platform/UndoManager.h"

#include <algorithm>

using platform::Point;
using platform::Ref;

namespace {

constexpr std::string_view kRotateUndoName = "Rotate";
// The zoom slider's way back is named as the document names its own zoom steps, not localised.
constexpr std::string_view kTouchBarZoomUndoName = "Zoom";

} // namespace

// What a transform asks of a graphic: whether it takes the transform as it is, the class it names to become
// otherwise, and the conversion into that class.
struct GraphicTransformConversion {
    bool (VLDGraphic::*accepts)() const;
    // An empty name means that no conversion is asked for, and the graphic is then kept even if it
    // does not accept the transform.
    std::string_view (VLDGraphic::*conversionClass)() const;
    std::vector<Ref<VLDGraphic>> (VLDGraphic::*convert)() const;
};

namespace {

constexpr GraphicTransformConversion kRotationConversion{&VLDGraphic::acceptsRotationTransform,
                                                         &VLDGraphic::conversionClassForRotation,
                                                         &VLDGraphic::convertForRotation};
constexpr GraphicTransformConversion kScalingConversion{&VLDGraphic::acceptsScalingTransform,
                                                        &VLDGraphic::conversionClassForScaling,
                                                        &VLDGraphic::convertForScaling};

} // namespace

// ---- Conversions

VLDDocumentView::Graphics VLDDocumentView::convertGraphicForRotation(const Ref<VLDGraphic>& graphic) {
    return convertGraphicForTransform(graphic, kRotationConversion);
}

// Returns the graphic itself when nothing needs converting, an empty list when the conversion
// cannot be done (the drawing is then unchanged), and otherwise the new graphics that took its
// place.
VLDDocumentView::Graphics
VLDDocumentView::convertGraphicForTransform(const Ref<VLDGraphic>& graphic,
                                            const GraphicTransformConversion& conversion) {
    if (((*graphic).*conversion.conversionClass)().empty() || ((*graphic).*conversion.accepts)())
        return {graphic};
    // Place and layer are read while the graphic is still in the drawing, because both are needed
    // after its removal.
    const std::size_t index = graphic->graphicLayerIndex();
    auto* layer = dynamic_cast<VLDLayer*>(graphic->graphicLayer());
    if (document_ == nullptr || index == platform::kNotFound || layer == nullptr)
        return {};
    const Graphics converted = ((*graphic).*conversion.convert)();
    // Removing a graphic that has nothing to stand for it would lose it.
    if (converted.empty())
        return {};
    LayerSwitches switches;
    // Every early return lies above this switch, so the layer states recorded here always reach
    // restoreLayerStates.
    switchToLayerOfGraphic(*graphic, &switches);
    deselectGraphic(graphic);
    Graphics result = converted;
    if (VLDGraphic* text = graphic->textContained()) {
        if (converted.size() == 1 && converted.front()->acceptsTextInsert()) {
            // The one result takes the text over, as a new pair in the graphic's place.
            replaceGraphic(graphic, converted.front());
            // The carried text joins the result so that the caller selects it along with its new
            // container.
            if (VLDGraphic* carried = converted.front()->textContained())
                result.push_back(Ref<VLDGraphic>::retaining(carried));
        } else {
            // The text stays where the graphic stood, as a graphic of its own under the results.
            const Ref<VLDGraphic> textCopy = text->copy();
            // The text copy goes in first and the results then take the same index, pushing it
            // behind them: at index 4 with two results, they stand at 4 and 5 and the text at 6.
            // The copy is not part of the result, so the caller does not select it.
            document_->removeGraphic(graphic);
            document_->insertGraphic(textCopy, index);
            insertGraphics(converted, index, layer);
        }
    } else {
        document_->removeGraphic(graphic);
        insertGraphics(converted, index, layer);
    }
    restoreLayerStates(switches);
    return result;
}

void VLDDocumentView::performRequiredRotationConversionsWithGraphics(const Graphics& graphics) {
    performRequiredConversionsWithGraphics(graphics, kRotationConversion);
}

void VLDDocumentView::performRequiredScalingConversionsWithGraphics(const Graphics& graphics) {
    performRequiredConversionsWithGraphics(graphics, kScalingConversion);
}

void VLDDocumentView::performRequiredConversionsWithGraphics(const Graphics& graphics,
                                                             const GraphicTransformConversion& conversion) {
    // A copy, since entries are erased below and the selection changes during the loop. Only
    // entries after i are erased, which keeps the index valid.
    Graphics working = graphics;
    for (std::size_t i = 0; i < working.size(); ++i) {
        const Ref<VLDGraphic> graphic = working[i];
        // Fetched before the conversion, which can part the text from its graphic, and held so
        // that the pointer comparison below stays meaningful.
        const Ref<VLDGraphic> text = Ref<VLDGraphic>::retaining(graphic->textContained());
        const Graphics standing = convertGraphicForTransform(graphic, conversion);
        // Identity is tested as well as size, because a conversion may also yield exactly one
        // graphic, but a new one.
        if (standing.size() == 1 && standing.front().get() == graphic.get()) {
            selectGraphic(graphic);
            continue;
        }
        selectGraphics(standing);
        // The converted graphic's text left the drawing with it: a later turn of it would turn nothing.
        if (text)
            working.erase(
                std::remove_if(working.begin() + static_cast<std::ptrdiff_t>(i) + 1, working.end(),
                               [&text](const Ref<VLDGraphic>& later) { return later.get() == text.get(); }),
                working.end());
    }
}

// ---- Rotating

void VLDDocumentView::rotateGraphics(const Graphics& graphics, const VLDAffineTrans& transform) {
    if (document_ == nullptr)
        return;
    // A transform without an inverse could not be undone, so it is refused before the selection or
    // the drawing is touched.
    VLDAffineTrans inverse = transform;
    if (!inverse.affineTransform().invert())
        return;
    // The caller's list must not be the selection's own list, which is emptied here before the
    // conversions read it.
    clearSelection();
    performRequiredRotationConversionsWithGraphics(graphics);
    const Graphics turning = selectedGraphics();
    // Registered after the conversions, so undo turns the graphics back before it reverses those.
    // Running the step registers the opposite turn, which serves redo.
    registerViewUndo([turning, inverse](VLDDocumentView& view) { view.rotateGraphics(turning, inverse); });
    for (const Ref<VLDGraphic>& graphic : turning) {
        // Requested before and after the transform, so that both the place left and the place
        // reached are redrawn.
        invalidateGraphic(*graphic);
        graphic->transformGraphicAndGradientFill(transform);
        graphic->invalidateBounds();
        graphic->didChange();
        invalidateGraphic(*graphic);
    }
    setUndoActionName(kRotateUndoName);
}

// ---- Stepwise zoom

void VLDDocumentView::postZoomDelta(double factor, Point) {
    CanvasToolState* tools = canvasToolState();
    if (tools == nullptr || !tools->hasZoomPalette() || document_ == nullptr || canvasWindow() == nullptr)
        return;
    const double zoom = tools->zoomPercent();
    const double largest = tools->maxZoom();
    // Zooming in stops within one point of the maximum. With a maximum of 800, a zoom of 799 stays
    // put, while 798 times 1.1 gives 877.8 and is capped to 800. Factors below 1 pass this test.
    if (factor >= 1 && !(zoom < largest - 1))
        return;
    document_->setZoomPercent(std::min(zoom * factor, largest));
}

void VLDDocumentView::startTouchBarZoomCenterPoint(Point* center, double* zoom) {
    if (document_ == nullptr)
        return;
    const platform::Rect shown = visibleRect();
    *zoom = document_->zoomPercent();
    *center = {platform::midX(shown), platform::midY(shown)};
    if (!document_->isDocumentEdited())
        return;
    VLDDocument* document = document_;
    const double startZoom = *zoom;
    const Point startCenter = *center;
    // The start values are captured by value, as the caller's variables may be gone when undo
    // runs.
    document->undoManager()->registerUndo(document, [document, startZoom, startCenter] {
        document->setZoomPercent(startZoom, startCenter.x, startCenter.y);
    });
    document->undoManager()->setActionName(std::string(kTouchBarZoomUndoName));
}
