// The path's side of the annotation it carries: laid out again when the path changes, placed again when
// its bounds go stale, moved with it, drawn and measured with it, and dragged along it by its knob.

#include "shapes/VLDBezier.h"

#include "annotations/VLDAnnotation.h"
#include "annotations/VLDDimension.h"
#include "foundation/VLDColorModification.h"
#include "geometry/SegmentList.h"
#include "model/GraphicReports.h"
#include "model/GraphicView.h"
#include "model/LayerColorModification.h"

#include "platform/BezierPath.h"

using platform::Point;
using platform::Ref;

void VLDBezier::clearEffects() {
    // The local reference keeps the annotation alive through the base class's clearing. Layout
    // follows that call and is skipped when the graphic has no document or the annotation is not
    // in use.
    const Ref<PathAnnotation> kept = annotationValue;
    VLDGraphic::clearEffects();
    if (kept && graphicDocument() && kept->annotationInUse())
        kept->rebuildAnnotationForPath(*this, layerColorModificationOf(*this));
}

void VLDBezier::invalidateBounds() {
    VLDGraphic::invalidateBounds();
    if (annotationValue)
        annotationValue->setBoundsValid(false);
    if (pendingGrownBounds) {
        // The waiting boxes are copied out and reset first, so they serve once and
        // boundsFollowOwnGeometry stops answering false on their account. The hidden and selected
        // boxes are optional; the visible one is stored in any case.
        const GrownBounds grown = *pendingGrownBounds;
        pendingGrownBounds.reset();
        boundsNotMeasured();
        if (grown.hidden)
            cacheHiddenBounds(*grown.hidden);
        cacheVisibleBounds(grown.visible);
        if (grown.selected)
            cacheSelectedBounds(*grown.selected);
        // generateVisibleBounds does this itself when it caches a box. Here a box is cached
        // without that method, so the call has to be made by hand.
        invalidateBezPathForRubberbandSelect();
    }
}

void VLDBezier::notifyGraphicScaleChanged() {
    const Ref<PathAnnotation> kept = annotationValue;
    // An annotation that does not follow the layer's scale keeps its layout; the base class is
    // told of the new scale either way.
    if (kept && kept->followsLayerScale() && graphicDocument() && kept->annotationInUse()) {
        willChange();
        kept->rebuildAnnotationForPath(*this, layerColorModificationOf(*this));
        invalidateBounds();
        if (GraphicView* shown = graphicView())
            shown->invalidateGraphic(*this);
    }
    VLDGraphic::notifyGraphicScaleChanged();
}

void VLDBezier::moveEffectsWithVector(Point vector) {
    // The laid-out text moves with the path; nothing is typeset again.
    if (annotationValue)
        annotationValue->moveAnnotationWithVector(vector);
}

std::int64_t VLDBezier::resizeAnnotationByMovingKnob(std::int64_t knob, Point* vector,
                                                     std::uint64_t modifierFlags) {
    // With no annotation in use the drag moves nothing: the vector becomes zero and the knob
    // number comes back unchanged. The vector is written without a test, so it must not be null.
    if (!annotationValue || !annotationValue->annotationInUse()) {
        *vector = {};
        return knob;
    }
    const Ref<PathAnnotation> kept = annotationValue;
    return kept->dragAnnotationKnob(knob, vector, modifierFlags, *this);
}

Point VLDBezier::cursorPointForAnnotationKnob() const {
    return annotationValue ? annotationValue->cursorPointForAnnotate() : Point{};
}

double VLDBezier::annotationKnobPlace() const {
    return annotationValue ? annotationValue->annotationKnobPosition() : 0;
}

void VLDBezier::setAnnotationKnobPlace(double place) {
    if (!annotationValue)
        return;
    willChange();
    const Ref<PathAnnotation> kept = annotationValue;
    kept->setAnnotationKnobPosition(place, *this);
    invalidateBounds();
    if (GraphicView* shown = graphicView())
        shown->invalidateGraphic(*this);
}

std::vector<VLDReportInfo> VLDBezier::dimensionReportInfos(std::int32_t reportCode) const {
    if (reportCode != kReportAuto && reportCode != kReportLength && reportCode != kReportPerimeter)
        return {};
    const Ref<platform::BezierPath> measured = bezPathForDimensions();
    if (!measured)
        return {};
    VLDReportInfo info;
    info.reportValue = totalLengthOfSegments(segmentsOfPath(measured.get()));
    // The three accepted codes share one figure, the summed segment length, and the entry is
    // labelled kReportLength even when a perimeter was asked for.
    info.dimensionReport = kReportLength;
    return {info};
}

platform::PlistValue VLDBezier::dimensionPropertyListForCopy() const {
    // The cast also gives null for a null annotation, so having none and having one of another
    // kind both yield an empty value.
    const auto* dimension = dynamic_cast<const VLDDimension*>(annotationValue.get());
    return dimension ? dimension->propertyListRepresentation() : platform::PlistValue();
}
