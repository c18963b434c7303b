/*
 * Creates text stamps for path, page and time, and places them in the visible part of the drawing.
 * Most menu actions make a stamp and hand it to a common insertion step, which adds it to the
 * document, loads its text, then sizes and moves it. That order matters, because sizing has to
 * follow loading. The current-time action differs: it first tries to refresh a single selected
 * stamp and adds a new one only if that fails.
 */
#include "canvas/VLDDocumentView.h"

#include "document/VLDDocument.h"
#include "document/VLDDocumentController.h"
#include "document/VLDLayer.h"
#include "model/VLDGraphicNotifications.h"
#include "text/PageNofNStamp.h"
#include "text/VLDPageStamp.h"
#include "text/VLDPathStamp.h"
#include "text/VLDTimeStamps.h"

#include "platform/NotificationCenter.h"

#include <type_traits>

using platform::Ref;

namespace {

// How far in from the visible left edge a new stamp lands, and how near an edge of the drawing that
// point may come before the stamp goes to the drawing's centre instead.
constexpr double kStampInset = 33;
// One less than the inset, so a view scrolled fully left still qualifies: with both origins at 0
// the point is at x 33, inside a rectangle that starts at 32.
constexpr double kStampEdgeMargin = 32;

// Makes a stamp of kind, giving a date stamp the drawing's time format before it is placed; none
// without a drawing.
template <typename Stamp> Ref<Stamp> makeStamp(const VLDDocument* document, bool timeFormatFirst) {
    if (document == nullptr)
        return nullptr;
    Ref<Stamp> stamp = platform::make<Stamp>();
    // Resolved at compile time, so stamps that are not time stamps need no loadTimeFormat and
    // ignore the flag.
    if constexpr (std::is_base_of_v<VLDTimeStamp, Stamp>) {
        if (timeFormatFirst && document->vldTimeFormat())
            stamp->loadTimeFormat(*document->vldTimeFormat());
    }
    return stamp;
}

} // namespace

platform::Point VLDDocumentView::loadedTextLandingPoint() const {
    const platform::Rect visible = visibleRect();
    const platform::Rect whole = bounds();
    const platform::Point point{visible.origin.x + kStampInset, visible.origin.y + visible.size.height * 0.5};
    // The whole drawing is tested here, not the visible part. A drawing too small to leave room
    // inside the margins gets its stamp at the centre.
    if (platform::pointInRect(point, platform::insetRect(whole, kStampEdgeMargin, kStampEdgeMargin)))
        return point;
    return {platform::midX(whole), platform::midY(whole)};
}

void VLDDocumentView::placeAddedText(VLDTextArea& text, platform::Point landing) {
    // Sized while still at the origin, so the contents must already be in place.
    text.setTextAreaSize();
    // The text starts at the origin, so moving it by the landing point puts its origin there.
    text.moveBy(landing);
    text.didMoveWithVector(landing);
    if (controller_ == nullptr || !controller_->anyHoldOffSync()) {
        platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
        center.postNotificationName(kGraphicDidChangeNotification, document_);
        center.postNotificationName(kGraphicViewSelectionDidChangeNotification, this);
    }
    text.didChange();
}

void VLDDocumentView::insertStamp(const Ref<VLDTextArea>& stamp, std::string_view undoName) {
    // The stamp is null when there is no document. While another graphic is being created nothing
    // is placed or named, yet the panel sync is still flushed.
    if (stamp && creatingGraphic() == nullptr) {
        postLoadedText(*stamp);
        setUndoActionName(undoName);
    }
    flushDeferredPanelSync();
}

void VLDDocumentView::postVersionString(VLDTextArea& text, double offset) {
    if (document_ == nullptr)
        return;
    platform::Point landing = loadedTextLandingPoint();
    // The offset shifts only the vertical position, so several texts can be given different
    // heights from one landing point.
    landing.y += offset;
    clearSelection();
    const Ref<VLDGraphic> held = Ref<VLDGraphic>::retaining(&text);
    // Unlike postLoadedText, this loads nothing: the caller passes a text that already has its
    // contents.
    document_->addGraphic(held);
    placeAddedText(text, landing);
}

void VLDDocumentView::postLoadedText(VLDTextArea& text) {
    if (document_ == nullptr)
        return;
    const platform::Point landing = loadedTextLandingPoint();
    clearSelection();
    const Ref<VLDGraphic> held = Ref<VLDGraphic>::retaining(&text);
    document_->addGraphic(held);
    // Loaded before placeAddedText, which measures the text. Other text areas keep the contents
    // they came with.
    if (auto* loaded = dynamic_cast<VLDLoadedText*>(&text))
        loaded->loadText();
    placeAddedText(text, landing);
}

void VLDDocumentView::filePathTextStampMenuAction() {
    insertStamp(makeStamp<VLDPathStamp>(document_, false), "Insert file path");
}

void VLDDocumentView::pageNumberMenuAction() {
    insertStamp(makeStamp<VLDPageStamp>(document_, false), "Insert Page Number");
}

void VLDDocumentView::pageNofNumberMenuAction() {
    insertStamp(makeStamp<PageNofNStamp>(document_, false), "Insert Page Of - Number");
}

void VLDDocumentView::timeStampCreate() {
    insertStamp(makeStamp<VLDCreateTimeStamp>(document_, true), "Insert Create Time Stamp");
}

void VLDDocumentView::timeStampLastChange() {
    insertStamp(makeStamp<VLDChangeTimeStamp>(document_, true), "Insert Change Time Stamp");
}

void VLDDocumentView::timeStampLastSave() {
    insertStamp(makeStamp<VLDSaveTimeStamp>(document_, true), "Insert Save Time Stamp");
}

bool VLDDocumentView::tryReloadNowTimeStamp() {
    const Graphics& ordered = orderedSelectedGraphics();
    // Exactly one selected graphic of exactly this class qualifies; a false result tells
    // timeStampNow to add a new stamp.
    if (ordered.size() != 1 || ordered.front()->className() != VLDUserTimeStamp::kClassName)
        return false;
    auto* stamp = dynamic_cast<VLDUserTimeStamp*>(ordered.front().get());
    if (stamp == nullptr)
        return false;
    // A current-time stamp keeps its moment; the refresh takes a new one.
    stamp->setTimeStampDate(std::nullopt);
    stamp->loadText();
    return true;
}

void VLDDocumentView::timeStampNow() {
    if (document_ == nullptr || tryReloadNowTimeStamp())
        return;
    // Cannot be null here, as the document was checked above. The format is applied after the text
    // has been loaded and placed, hence the false flag.
    const Ref<VLDUserTimeStamp> stamp = makeStamp<VLDUserTimeStamp>(document_, false);
    postLoadedText(*stamp);
    if (document_->vldTimeFormat())
        stamp->loadTimeFormat(*document_->vldTimeFormat());
    setUndoActionName("Insert User Time Stamp");
    flushDeferredPanelSync();
}
