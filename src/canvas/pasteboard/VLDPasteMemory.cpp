/*
 * Works out how far each paste is shifted, from the cascade number, the view's current nudge step
 * and two remembered graphics. The graphics are kept as tags, not pointers, and tag 0 means none.
 * A tag the document cannot resolve therefore just leads back to the plain cascade steps.
 */
#include "canvas/pasteboard/VLDPasteMemory.h"

#include "canvas/VLDDocumentView.h"
#include "document/VLDDocument.h"
#include "model/VLDGraphic.h"

using platform::Point;

namespace {

// A cascade step is this many nudges, so copies land clearly apart yet near the copied graphics.
constexpr double kNudgesPerCascadeStep = 5;

} // namespace

// No view is set yet, so the stored cascade delta starts from a zero step.
VLDPasteMemory::VLDPasteMemory() {
    resetPasteMemoryForChangeCount(kNoChangeCount);
}

VLDPasteMemory::~VLDPasteMemory() {
    graphicView = nullptr;
    masterTag = 0;
    referenceTag = 0;
}

Point VLDPasteMemory::nudgeStep() const {
    return graphicView ? graphicView->keyboard().nudgeVector() : Point{};
}

void VLDPasteMemory::resetPasteMemoryForChangeCount(std::int64_t count) {
    const Point step = nudgeStep();
    changeCount = count;
    cascadeNumber = 0;
    cascadeDelta = {kNudgesPerCascadeStep * step.x, kNudgesPerCascadeStep * step.y};
    masterTag = 0;
    referenceTag = 0;
    zero = false;
}

// Uses the nudge step of the moment, not the stored cascadeDelta. A nudge of (1, 1) and cascade
// number 3 give (15, 15).
Point VLDPasteMemory::cascadeStepDelta() const {
    const double n = static_cast<double>(cascadeNumber);
    const Point step = nudgeStep();
    return {kNudgesPerCascadeStep * step.x * n, kNudgesPerCascadeStep * step.y * n};
}

Point VLDPasteMemory::delta() const {
    if (zero)
        return {};
    const double n = static_cast<double>(cascadeNumber);
    const Point stepOffset = cascadeStepDelta();
    const VLDDocument* document = graphicView ? graphicView->document() : nullptr;
    if (masterTag == 0 || referenceTag == 0 || document == nullptr)
        return stepOffset;
    const VLDGraphic* master = document->graphicWithTag(masterTag);
    const VLDGraphic* reference = document->graphicWithTag(referenceTag);
    if (master == nullptr || reference == nullptr)
        return stepOffset;
    const Point from = master->hiddenBounds().origin;
    const Point to = reference->hiddenBounds().origin;
    // With the master at (100, 100), the reference at (130, 110) and cascade number 2, the offset
    // is (60, 20).
    return {n * (to.x - from.x), n * (to.y - from.y)};
}

void VLDPasteMemory::rememberMasterGraphic(const VLDGraphic& graphic) {
    masterTag = graphic.graphicTag();
}

void VLDPasteMemory::rememberReferenceGraphic(const VLDGraphic& graphic) {
    if (referenceTag == 0 && masterTag != 0)
        referenceTag = graphic.graphicTag();
}
