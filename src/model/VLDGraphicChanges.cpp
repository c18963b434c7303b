#include "model/VLDGraphic.h"
#include "model/VLDGraphicNotifications.h"

#include "attributes/VLDGraphicStyle.h"
#include "foundation/HookSlot.h"
#include "foundation/VLDDeferredPanelSync.h"

#include "platform/AddressMap.h"
#include "platform/AttributedString.h"
#include "platform/Font.h"
#include "platform/NotificationCenter.h"

#include <algorithm>
#include <atomic>
#include <optional>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

HookSlot<GraphicInspector> installedInspector;

void postDocumentNotification(std::string_view name, const GraphicDocument& document) {
    platform::NotificationCenter::defaultCenter().postNotificationName(name, document.documentObject());
}

} // namespace

void installGraphicInspector(GraphicInspector* inspector) {
    installedInspector.install(inspector);
}

GraphicInspector* visibleGraphicInspector() {
    GraphicInspector* inspector = installedInspector.installed();
    return inspector && inspector->sharedPanelVisible() ? inspector : nullptr;
}

VLDGraphicChangeListener::VLDGraphicChangeListener(std::string_view name, const platform::Object* document,
                                                   VLDDeferredSyncTarget& target, std::string_view selector)
    : observer(platform::NotificationCenter::defaultCenter().addObserver(
          this, name, document, [&target, request = std::string(selector)](const platform::Notification&) {
              enqueueDeferredPanelSync(&target, request);
          })) {}

VLDGraphicChangeListener::~VLDGraphicChangeListener() {
    platform::NotificationCenter::defaultCenter().removeObserver(observer);
}

// Change protocol

void VLDGraphic::willChange() {
    if (view)
        view->invalidateGraphic(*this);
}

void VLDGraphic::didChange() {
    // A listener may take the graphic out of its layer, which may be its last owner.
    const Ref<VLDGraphic> keep = Ref<VLDGraphic>::retaining(this);
    invalidateBounds();
    clearEffects();
    announceChange();
}

void VLDGraphic::didReturnUntouched() {
    // Classes of their own, and bounds dropped since it left or not measured as they stand (moved along,
    // grown in place), take the whole change: only plain ones measured afresh are spared measuring their
    // stroke again, which is most of bringing a large selection back. Hidden bounds not yet asked for stay
    // so, to be worked out from the path when they are.
    if (!visibleBoundsValid() || !boundsMeasuredAfresh() || !boundsFollowOwnGeometry()) {
        didChange();
        return;
    }
    const Ref<VLDGraphic> keep = Ref<VLDGraphic>::retaining(this);
    // The selected bounds follow the view's handles too, which may have changed while it was out.
    if (!controller || !selectedBoundsHoldForHandles(controller->graphicHalfHandleBoundsWidth()))
        setSelectedBoundsValid(false);
    clearEffects();
    announceChange();
}

void VLDGraphic::didChangeOverMembers() {
    const Ref<VLDGraphic> keep = Ref<VLDGraphic>::retaining(this);
    invalidateBounds();
    announceChange(true);
}

void VLDGraphic::announceChange(bool ownConnectionsOnly) {
    notifyOfChange(ownConnectionsOnly);
    if (!document)
        return;
    if (view)
        view->invalidateGraphic(*this);
    if (view && view->shouldCheckRuler()) {
        postDocumentNotification(kGraphicDidChangeNotification, *document);
    } else if (GraphicDetailsDrawer* drawer = controller ? controller->graphicDetailsDrawer() : nullptr) {
        if (drawer->vldDrawerState() == kDrawerStateOpen)
            enqueueDeferredPanelSync(drawer, kSyncGDetailsDrawer);
    }
    // A listener of the notification may have taken the graphic out of its document.
    if (!document)
        return;
    if (GraphicInspector* inspector = visibleGraphicInspector())
        inspector->invalidateGRecWithDocument(document, layer, this, kGPropertyDrawGraphic, false);
}

void VLDGraphic::didChangeAttribute() {
    const Ref<VLDGraphic> keep = Ref<VLDGraphic>::retaining(this);
    didChange();
    if (!document || !controller || controller->attributesHoldOffSync())
        return;
    if (!controller->attributesBarVisible() && controller->layersDrawerState() != kDrawerStateOpen)
        return;
    postDocumentNotification(kGraphicAttributeDidChangeNotification, *document);
}

void VLDGraphic::didMoveWithVector(Point vector) {
    // Invalid caches are regenerated whole on the next request; there is nothing to move.
    if (!hiddenBoundsValid())
        return;
    moveBoundsWithVector(vector);
    moveEffectsWithVector(vector);
    notifyConnectedGraphicsOfChange();
    if (!document)
        return;
    if (GraphicInspector* inspector = visibleGraphicInspector()) {
        inspector->invalidateGRecWithDocument(document, layer, layer, kGPropertyDrawGraphic, false);
        inspector->invalidateGRecWithDocument(document, layer, this, kGPropertyPosition, false);
    }
}

void VLDGraphic::notifyConnectedGraphicsOfChange() {
    notifyOfChange(false);
}

void VLDGraphic::notifyOfChange(bool ownConnectionsOnly) {
    // Connections can form a cycle (texts contained in each other); a graphic already telling its
    // connections does not start again.
    if (!beginNotifyingConnections())
        return;
    // A snapshot: re-snapping connectors may change the registry.
    const std::vector<Ref<VLDGraphic>> graphics = ownConnectionsOnly ? connGraphics() : connectedGraphics();
    // Each once, in order: a group of a large connected drawing lists many.
    std::optional<platform::AddressMap<VLDGraphic, char>> handled;
    if (graphics.size() > 1)
        handled.emplace(graphics.size());
    for (const Ref<VLDGraphic>& graphic : graphics) {
        if (handled && !handled->insert(graphic.get()).second)
            continue;
        graphic->snapConnectorEnds();
        if (graphic->isTextArea())
            graphic->didChange();
    }
    endNotifyingConnections();

    if (!view)
        return;
    const std::vector<Ref<VLDGraphic>> texts = view->onScreenFlowAroundText();
    if (texts.empty())
        return;
    const Rect bounds = selectedBounds();
    for (const Ref<VLDGraphic>& text : texts) {
        const Rect textBounds = text->visibleBounds();
        if (!platform::intersectsRect(textBounds, bounds))
            continue;
        view->setNeedsDisplayInRect(textBounds);
        if (text->acceptsTextLink() && text->allowTextLink())
            text->setNeedsReflow(true);
    }
}

void VLDGraphic::transferAttributesFromGraphic(const VLDGraphic& other) {
    setGraphicStyle(other.graphicStyle());
}

bool VLDGraphic::acceptsFlipWithFlipSpec(std::int32_t) const {
    return patternIsOn();
}

VLDGraphic* VLDGraphic::textContained() const {
    // A group's connections include those of its members: a member's text is that member's, not the
    // group's, and taking it for the group's would take the group out of its layer as a pair with it. A
    // text the group holds is among its own, which come first: those of a nest's members are not listed.
    const bool group = asGroup() != nullptr;
    for (const Ref<VLDGraphic>& graphic : group ? connGraphics() : connectedGraphics()) {
        if (graphic->isTextArea() && (!group || graphic->containingGraphic() == this))
            return graphic.get();
    }
    return nullptr;
}
