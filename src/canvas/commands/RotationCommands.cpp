#include "canvas/commands/RotationCommands.h"

#include "canvas/VLDDocumentView.h"
#include "canvas/commands/ConversionPlacement.h"

#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDGraphic.h"
#include "shapes/VLDWallMateBatch.h"

#include "platform/UndoManager.h"

#include <algorithm>
#include <unordered_set>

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

RotationCommands::Graphics RotationCommands::convertGraphicForRotation(const Ref<VLDGraphic>& graphic) {
    ConversionPlacement placement(view);
    Graphics result = convertGraphicForTransform(graphic, kRotationConversion, placement);
    placement.finish();
    return result;
}

RotationCommands::Graphics
RotationCommands::convertGraphicForTransform(const Ref<VLDGraphic>& graphic,
                                             const GraphicTransformConversion& conversion,
                                             ConversionPlacement& placement) {
    if (((*graphic).*conversion.conversionClass)().empty() || ((*graphic).*conversion.accepts)())
        return {graphic};
    const std::size_t index = graphic->graphicLayerIndex();
    auto* layer = dynamic_cast<VLDLayer*>(graphic->graphicLayer());
    if (view.document() == nullptr || index == platform::kNotFound || layer == nullptr)
        return {};
    const Graphics converted = ((*graphic).*conversion.convert)();
    // Removing a graphic that has nothing to stand for it would lose it.
    if (converted.empty())
        return {};
    placement.beforeLayer(layer);
    LayerSwitches switches;
    view.switchToLayerOfGraphic(*graphic, &switches);
    view.deselectGraphic(graphic);
    const Ref<VLDGraphic> text = Ref<VLDGraphic>::retaining(graphic->textContained());
    // The one result that takes text takes the text over, as a new pair in the graphic's place; otherwise
    // the text stays where the graphic stood, as a graphic of its own above the results.
    Graphics result = converted;
    if (const Ref<VLDGraphic> carried = placement.place(graphic, text, converted))
        result.push_back(carried);
    view.restoreLayerStates(switches);
    return result;
}

void RotationCommands::performRequiredRotationConversionsWithGraphics(const Graphics& graphics) {
    performRequiredConversionsWithGraphics(graphics, kRotationConversion);
}

void RotationCommands::performRequiredScalingConversionsWithGraphics(const Graphics& graphics) {
    performRequiredConversionsWithGraphics(graphics, kScalingConversion);
}

void RotationCommands::performRequiredConversionsWithGraphics(const Graphics& graphics,
                                                              const GraphicTransformConversion& conversion) {
    // Selected together at the end, in this order: one at a time, each selection would sort the whole
    // selection again.
    Graphics reselected;
    ConversionPlacement placement(view);
    // The texts of converted graphics left the drawing with them: a later turn of one would turn nothing.
    std::unordered_set<const VLDGraphic*> gone;
    for (const Ref<VLDGraphic>& graphic : graphics) {
        if (gone.count(graphic.get()) != 0)
            continue;
        const Ref<VLDGraphic> text = Ref<VLDGraphic>::retaining(graphic->textContained());
        const Graphics standing = convertGraphicForTransform(graphic, conversion, placement);
        reselected.insert(reselected.end(), standing.begin(), standing.end());
        if (text && !(standing.size() == 1 && standing.front().get() == graphic.get()))
            gone.insert(text.get());
    }
    placement.finish();
    view.selectGraphics(reselected);
}

// ---- Rotating

void RotationCommands::rotateGraphics(const Graphics& graphics, const VLDAffineTrans& transform) {
    if (view.document() == nullptr)
        return;
    VLDAffineTrans inverse = transform;
    if (!inverse.affineTransform().invert())
        return;
    view.clearSelection();
    performRequiredRotationConversionsWithGraphics(graphics);
    const Graphics turning = view.selectedGraphics();
    view.registerViewUndo([turning, inverse](VLDDocumentView& view) {
        RotationCommands(view).rotateGraphics(turning, inverse);
    });
    // Each wall turned looks for mates near where it stands, not over the whole drawing.
    const VLDWallMateBatch mates;
    for (const Ref<VLDGraphic>& graphic : turning) {
        view.invalidateGraphic(*graphic);
        VLDWallMateBatch::moving(*graphic, [&graphic, &transform] {
            graphic->transformGraphicAndGradientFill(transform);
            graphic->invalidateBounds();
            graphic->didChange();
        });
        view.invalidateGraphic(*graphic);
    }
    view.setUndoActionName(kRotateUndoName);
}

// ---- Stepwise zoom

void RotationCommands::postZoomDelta(double factor, Point) {
    CanvasToolState* tools = canvasToolState();
    if (tools == nullptr || !tools->hasZoomPalette() || view.document() == nullptr ||
        view.canvasWindow() == nullptr)
        return;
    const double zoom = tools->zoomPercent();
    const double largest = tools->maxZoom();
    if (factor >= 1 && !(zoom < largest - 1))
        return;
    view.document()->setZoomPercent(std::min(zoom * factor, largest));
}

void RotationCommands::startTouchBarZoomCenterPoint(Point* center, double* zoom) {
    if (view.document() == nullptr)
        return;
    const platform::Rect shown = view.visibleRect();
    *zoom = view.document()->zoomPercent();
    *center = {platform::midX(shown), platform::midY(shown)};
    if (!view.document()->isDocumentEdited())
        return;
    VLDDocument* document = view.document();
    const double startZoom = *zoom;
    const Point startCenter = *center;
    document->undoManager()->registerUndo(document, [document, startZoom, startCenter] {
        document->setZoomPercent(startZoom, startCenter.x, startCenter.y);
    });
    document->undoManager()->setActionName(std::string(kTouchBarZoomUndoName));
}
