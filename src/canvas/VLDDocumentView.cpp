#include "canvas/VLDDocumentView.h"

#include "document/VLDDocument.h"
#include "model/VLDGraphic.h"
#include "platform/Event.h"

#include <cmath>

VLDDocumentView::VLDDocumentView(const platform::Rect& frame) : View(frame) {}

VLDDocumentView::~VLDDocumentView() { deactivateDocumentView(); }

void VLDDocumentView::setController(VLDDocumentController* controller, VLDDocument* document) {
    controller_ = controller;
    document_ = document;
}

void VLDDocumentView::deactivateDocumentView() {
    if (controller_ == nullptr) return;
    controller_ = nullptr;
    document_ = nullptr;
}

void VLDDocumentView::cleanControllerTriad() {
    if (controller_ != nullptr) deactivateDocumentView();
}

void VLDDocumentView::clearSelection() {}

void VLDDocumentView::setNeedsDisplayInRect(const platform::Rect& rect) { View::setNeedsDisplayInRect(rect); }

void VLDDocumentView::invalidateGraphic(VLDGraphic& graphic) {
    if (document_ == nullptr) return;
    setNeedsDisplayInRect(platform::insetRect(centerScanRect(graphic.drawingBounds()), -1, -1));
}

void VLDDocumentView::queueUpdateOnScreenGraphics() {}

bool VLDDocumentView::hasSelectedNodeOfGraphicTag(std::uint32_t) const { return false; }

bool VLDDocumentView::shouldCheckRuler() const { return false; }

std::vector<platform::Ref<VLDGraphic>> VLDDocumentView::onScreenFlowAroundText() const { return {}; }

bool VLDDocumentView::mouseInRect(platform::Point point, const platform::Rect& rect) const {
    return platform::pointInRect(point, rect);
}

GraphicDocument* VLDDocumentView::graphicDocument() const { return document_; }

platform::EventSource* VLDDocumentView::eventSource() const { return View::eventSource(); }

platform::Point VLDDocumentView::convertPointFromWindow(platform::Point point) const {
    return convertPointFromView(point, nullptr);
}

platform::Point VLDDocumentView::checkEdgesAndGetPointFromEvent(const platform::Event& event) {
    return convertPointFromWindow(event.locationInWindow());
}

platform::Rect VLDDocumentView::centerScanRect(const platform::Rect& rect) const {
    // Whole device pixels at the current zoom: the frame-to-bounds ratio.
    const double scale = bounds().size.width > 0 ? frame().size.width / bounds().size.width : 1;
    const double left = std::floor(rect.origin.x * scale) / scale;
    const double top = std::floor(rect.origin.y * scale) / scale;
    const double right = std::ceil((rect.origin.x + rect.size.width) * scale) / scale;
    const double bottom = std::ceil((rect.origin.y + rect.size.height) * scale) / scale;
    return platform::makeRect(left, top, right - left, bottom - top);
}

void VLDDocumentView::checkAndUpdateCursor(bool, platform::Point) {}

void VLDDocumentView::clearCursor(bool) {}
