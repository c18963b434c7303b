/*
 * Builds text stamps and adds them to the drawing of the view. Most menu actions run makeStamp,
 * which gives null without a document, then insertStamp, which adds nothing for a null stamp or
 * while a graphic is being created, then postLoadedText, which adds the stamp, loads its text and
 * has placeAddedText size and move it. The current-time stamp skips insertStamp and first tries to
 * refresh a selected one.
 */
#include "canvas/commands/StampCommands.h"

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
constexpr double kStampEdgeMargin = 32;

// Makes a stamp of kind, giving a date stamp the drawing's time format before it is placed; none
// without a drawing.
template <typename Stamp> Ref<Stamp> makeStamp(const VLDDocument* document, bool timeFormatFirst) {
    if (document == nullptr)
        return nullptr;
    Ref<Stamp> stamp = platform::make<Stamp>();
    // Decided at compile time, so the stamp kinds that are not time stamps need no loadTimeFormat.
    if constexpr (std::is_base_of_v<VLDTimeStamp, Stamp>) {
        if (timeFormatFirst && document->vldTimeFormat())
            stamp->loadTimeFormat(*document->vldTimeFormat());
    }
    return stamp;
}

} // namespace

// A drawing of 800 by 600 at the origin, wholly visible, gives (33, 300), which lies inside the
// inset area starting at 32. With only its top 50 visible the point is (33, 25), too near the top
// edge, so the centre (400, 300) is used.
platform::Point StampCommands::loadedTextLandingPoint(const VLDDocumentView& view) {
    const platform::Rect visible = view.visibleRect();
    const platform::Rect whole = view.bounds();
    const platform::Point point{visible.origin.x + kStampInset, visible.origin.y + visible.size.height * 0.5};
    if (platform::pointInRect(point, platform::insetRect(whole, kStampEdgeMargin, kStampEdgeMargin)))
        return point;
    return {platform::midX(whole), platform::midY(whole)};
}

void StampCommands::placeAddedText(VLDTextArea& text, platform::Point landing) {
    text.setTextAreaSize();
    // The text starts at the origin, so moving it by the landing point puts its origin there.
    text.moveBy(landing);
    text.didMoveWithVector(landing);
    // Without a controller nothing can hold off syncing, so the notices go out. didChange below
    // runs in either case.
    if (view.graphicController() == nullptr || !view.graphicController()->anyHoldOffSync()) {
        platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
        center.postNotificationName(kGraphicDidChangeNotification, view.document());
        center.postNotificationName(kGraphicViewSelectionDidChangeNotification, &view);
    }
    text.didChange();
}

void StampCommands::insertStamp(const Ref<VLDTextArea>& stamp, std::string_view undoName) {
    if (stamp && view.creatingGraphic() == nullptr) {
        postLoadedText(*stamp);
        view.setUndoActionName(undoName);
    }
    flushDeferredPanelSync();
}

void StampCommands::postVersionString(VLDTextArea& text, double offset) {
    if (view.document() == nullptr)
        return;
    platform::Point landing = loadedTextLandingPoint(view);
    // Added after the edge test, so the offset also shifts a text that fell back to the centre.
    landing.y += offset;
    view.clearSelection();
    const Ref<VLDGraphic> held = Ref<VLDGraphic>::retaining(&text);
    view.document()->addGraphic(held);
    placeAddedText(text, landing);
}

void StampCommands::postLoadedText(VLDTextArea& text) {
    if (view.document() == nullptr)
        return;
    // Read before the selection and the document change, so neither can affect where the text
    // lands.
    const platform::Point landing = loadedTextLandingPoint(view);
    view.clearSelection();
    const Ref<VLDGraphic> held = Ref<VLDGraphic>::retaining(&text);
    view.document()->addGraphic(held);
    // Loading comes before placeAddedText, so the box is sized with the text already in it.
    if (auto* loaded = dynamic_cast<VLDLoadedText*>(&text))
        loaded->loadText();
    placeAddedText(text, landing);
}

void StampCommands::filePathTextStampMenuAction() {
    insertStamp(makeStamp<VLDPathStamp>(view.document(), false), "Insert file path");
}

void StampCommands::pageNumberMenuAction() {
    insertStamp(makeStamp<VLDPageStamp>(view.document(), false), "Insert Page Number");
}

void StampCommands::pageNofNumberMenuAction() {
    insertStamp(makeStamp<PageNofNStamp>(view.document(), false), "Insert Page Of - Number");
}

void StampCommands::timeStampCreate() {
    insertStamp(makeStamp<VLDCreateTimeStamp>(view.document(), true), "Insert Create Time Stamp");
}

void StampCommands::timeStampLastChange() {
    insertStamp(makeStamp<VLDChangeTimeStamp>(view.document(), true), "Insert Change Time Stamp");
}

void StampCommands::timeStampLastSave() {
    insertStamp(makeStamp<VLDSaveTimeStamp>(view.document(), true), "Insert Save Time Stamp");
}

bool StampCommands::tryReloadNowTimeStamp() {
    // The class name must match exactly, so other time stamps are left alone and timeStampNow adds
    // a new stamp instead.
    const Graphics& ordered = view.orderedSelectedGraphics();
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

// A refresh returns before the undo name and the panel flush. The document test comes first, so
// makeStamp cannot return null and the stamp can be dereferenced.
void StampCommands::timeStampNow() {
    if (view.document() == nullptr || tryReloadNowTimeStamp())
        return;
    const Ref<VLDUserTimeStamp> stamp = makeStamp<VLDUserTimeStamp>(view.document(), false);
    postLoadedText(*stamp);
    // The format is applied after placing here, which is why makeStamp was told not to load it.
    if (view.document()->vldTimeFormat())
        stamp->loadTimeFormat(*view.document()->vldTimeFormat());
    view.setUndoActionName("Insert User Time Stamp");
    flushDeferredPanelSync();
}
