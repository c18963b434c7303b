#include "tools/VLDRotateTool.h"

#include "annotations/VLDConnector.h"
#include "canvas/VLDDocumentView.h"
#include "canvas/commands/PasteCommands.h"
#include "canvas/commands/RotationCommands.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "model/GraphicCursorTape.h"
#include "model/HoldOffLevels.h"
#include "tools/VLDRotator.h"

#include "platform/Event.h"
#include "platform/EventSource.h"

#include <algorithm>
#include <optional>

using platform::Point;
using platform::Ref;

namespace {

using Graphics = std::vector<Ref<VLDGraphic>>;

constexpr char kRotateEscapeCharacter = 27;

// The reference drag: point 1 follows the mouse to the release; false when the window lost the focus
// or closed first.
bool trackReferenceLine(VLDDocumentView& view, VLDRotator& rotator, const platform::Event& press) {
    if (press.type() == platform::EventType::leftMouseUp)
        return true;
    platform::EventSource* events = view.eventSource();
    if (events == nullptr)
        return false;
    while (true) {
        const std::optional<platform::Event> next =
            events->nextEvent(platform::kLeftMouseUpMask | platform::kLeftMouseDraggedMask);
        if (!next)
            return false;
        const Point point = view.checkEdgesAndGetPointFromEvent(*next);
        rotator.invalidateVisibleBounds();
        rotator.movePointAtIndex(1, point);
        rotator.runIntersectCheckWithFlags(next->modifierFlags());
        loadDocumentCursorTapePoint(view.document(), point);
        rotator.invalidateVisibleBounds();
        if (next->type() == platform::EventType::leftMouseUp)
            return true;
    }
}

bool isRotateEscape(const platform::Event& event) {
    return event.type() == platform::EventType::keyDown &&
           event.charactersIgnoringModifiers() == std::string(1, kRotateEscapeCharacter);
}

// The turning phase: with the button up the handle follows the mouse (Shift snapping its direction)
// until a click, which answers its modifier flags. Nothing when Escape was pressed or the window lost the
// focus. The handle moves by the mouse's moves from the release, so it stays under the pointer.
std::optional<platform::ModifierFlags> trackRotation(VLDDocumentView& view, VLDRotator& rotator) {
    platform::EventSource* events = view.eventSource();
    if (events == nullptr)
        return std::nullopt;
    Point last = rotator.knifeEndPoint();
    while (true) {
        const std::optional<platform::Event> next = events->nextEvent(
            platform::kLeftMouseDownMask | platform::kMouseMovedMask | platform::kKeyDownMask);
        if (!next || isRotateEscape(*next))
            return std::nullopt;
        if (next->type() == platform::EventType::keyDown)
            continue;
        const Point point = view.checkEdgesAndGetPointFromEvent(*next);
        Point vector = point - last;
        rotator.invalidateVisibleBounds();
        rotator.movePointAtIndex(1, &vector, next->modifierFlags());
        loadDocumentCursorTapePoint(view.document(), point);
        rotator.invalidateVisibleBounds();
        last = last + vector;
        if (next->type() == platform::EventType::leftMouseDown)
            return next->modifierFlags();
    }
}

// Copies of graphics as a paste makes them, so a text laid out in a shape stays with the shape's copy.
Graphics duplicateGraphics(VLDDocument& document, const Graphics& graphics) {
    const std::optional<platform::PlistData> data =
        document.pasteData().documentCopeePasteDataForGraphics(graphics);
    if (!data)
        return {};
    return document.pasteData().graphicsFromDocumentDictionary(
        document.pasteData().copeePasteDictionaryFromData(&*data));
}

// Option's copies stay where the graphics were, just above the first of them, under new tags.
void leaveCopiesInPlace(VLDDocumentView& view, VLDDocument& document, const Graphics& rotating) {
    const Graphics copies = duplicateGraphics(document, rotating);
    VLDLayer* active = document.activeLayer();
    if (copies.empty() || active == nullptr)
        return;
    const std::size_t key = view.keyIndexWithGraphic(*rotating.front());
    const std::size_t count = active->layerGraphics().size();
    const std::size_t index = key == platform::kNotFound ? count : std::min(key + 1, count);
    PasteCommands(view).newPasteIDsWithArray(copies);
    document.insertPreparedGraphics(copies, index);
    // Copied connectors glue to the copies their ends were re-pointed to.
    for (const Ref<VLDGraphic>& copy : copies) {
        if (auto* connector = dynamic_cast<VLDConnector*>(copy.get()))
            connector->registerWithTargetGraphics();
        if (copy->isConnector())
            copy->snapConnectorEnds();
    }
}

void applyRotation(VLDDocumentView& view, const VLDRotator& rotator, platform::ModifierFlags flags) {
    VLDDocument* document = view.document();
    const Graphics rotating = rotator.rotatingGraphics();
    if (document == nullptr || rotating.empty())
        return;
    if (flags & platform::kOptionKeyFlag)
        leaveCopiesInPlace(view, *document, rotating);
    RotationCommands(view).rotateGraphics(rotating, rotator.rotatorTransform());
}

} // namespace

void vldRotateWithEvent(VLDDocumentView& view, const platform::Event& event) {
    CanvasWindow* window = view.canvasWindow();
    if (window)
        window->pushWithUndoHoldOffSync(static_cast<int>(kHoldOffBoth));
    const Point pivot = view.convertPointFromWindow(event.locationInWindow());
    const Ref<VLDRotator> rotator = platform::make<VLDRotator>(pivot, &view);
    view.setRotator(rotator);
    if (trackReferenceLine(view, *rotator, event) && rotator->haveCutPoint()) {
        rotator->setNowRotating(true);
        rotator->markReference();
        rotator->buildGraphicCacheImage();
        const std::optional<platform::ModifierFlags> click = trackRotation(view, *rotator);
        rotator->invalidateVisibleBounds();
        if (click)
            applyRotation(view, *rotator, *click);
    }
    rotator->invalidateVisibleBounds();
    view.resetToolSelection();
    view.setRotator(nullptr);
    if (window)
        window->popWithUndoHoldOffSync();
    flushDeferredPanelSync();
}

void installRotateTool(bool install) {
    static CanvasPressTool<vldRotateWithEvent> rotate;
    installCanvasToolHooks(CanvasTool::rotate, install ? &rotate : nullptr);
}
