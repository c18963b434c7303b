/*
 * Finds the selected graphics a panel may work on, changes their values with undo, and syncs the
 * panel when the inspected drawing changes. The three ways of changing a value share one pattern:
 * read the old value, register a step that puts it back through the same path, then set the new
 * one, so undoing registers the redo. Notifications arrive from any sender, and changeSeen narrows
 * them to the inspected document before queuing a sync.
 */
#include "panels/VLDGraphicPanel.h"

#include "canvas/VLDDocumentView.h"
#include "document/DocumentHooks.h"
#include "document/VLDDocument.h"
#include "model/GraphicController.h"
#include "model/GraphicDocument.h"
#include "model/GraphicGridPair.h"
#include "model/VLDGraphic.h"
#include "model/VLDGraphicNotifications.h"
#include "panels/VLDPaletteMonitor.h"

#include "platform/Notification.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"

#include <algorithm>

using platform::Ref;

namespace {

VLDDocumentView* drawingViewOf(const VLDDocument* document) {
    return document ? dynamic_cast<VLDDocumentView*>(document->graphicView()) : nullptr;
}

} // namespace

// The inspected view comes first, then the main window's drawing. The selection is copied, so
// working through the result doesn't depend on it staying the same.
VLDGraphicPanel::Graphics VLDGraphicPanel::selectedGraphicsOfDrawing() const {
    VLDDocumentView* view = dynamic_cast<VLDDocumentView*>(inspectingGraphicView());
    if (!view)
        view = drawingViewOf(mainWindowDocument());
    return view ? Graphics(view->selectedGraphics().begin(), view->selectedGraphics().end()) : Graphics();
}

// Keeps the selection's order, which makes the first accepted graphic the lead one.
VLDGraphicPanel::Graphics VLDGraphicPanel::graphicsForProcessing() const {
    Graphics kept;
    for (const Ref<VLDGraphic>& graphic : selectedGraphicsOfDrawing())
        if (graphic && panelAccepts(*graphic))
            kept.push_back(graphic);
    return kept;
}

Ref<VLDGraphic> VLDGraphicPanel::leadGraphic() const {
    const Graphics graphics = graphicsForProcessing();
    return graphics.empty() ? nullptr : graphics.front();
}

// Tries the panel's own manager, then the main document's, then that of the lead graphic's
// document. The result can still be null, so callers must check it.
platform::UndoManager* VLDGraphicPanel::undoManager() const {
    if (platform::UndoManager* undo = VLDPanel::undoManager())
        return undo;
    if (const VLDDocument* main = mainWindowDocument())
        return main->undoManager();
    // A drawing that is no window's: the undo steps are its graphics' document's.
    const Ref<VLDGraphic> lead = leadGraphic();
    const GraphicDocument* document = lead ? lead->graphicDocument() : nullptr;
    return document ? document->undoManager() : nullptr;
}

// Holds the old value by reference without copying, which works only because such values don't
// change in place. Going from A to B registers A; undoing sets A and registers B for redo. The
// graphic must not be null, and the step keeps it alive.
void VLDGraphicPanel::swapImmutableValue(const Ref<const platform::Object>& value,
                                         const Ref<VLDGraphic>& graphic, const Getter& get,
                                         const Setter& set) {
    Ref<const platform::Object> old = get(*graphic);
    const GraphicDocument* document = graphic->graphicDocument();
    if (platform::UndoManager* undo = document ? document->undoManager() : nullptr)
        undo->registerUndo(this,
                           [this, old, graphic, get, set] { swapImmutableValue(old, graphic, get, set); });
    graphic->willChange();
    set(*graphic, value);
    graphic->didChangeAttribute();
}

// Checks both arguments here because putCopiedValue dereferences them without a test.
void VLDGraphicPanel::applyObject(const Ref<const platform::Object>& value, const Ref<VLDGraphic>& graphic,
                                  const CopiedValueAccessors& accessors) {
    if (value && graphic)
        putCopiedValue(value, graphic, accessors);
}

// Each undo or redo of a copied value comes through here, as putCopiedValue registers this method.
// The snap state cleared before the change has to be restored after it, or snapping would stay
// off.
void VLDGraphicPanel::undoApplyObject(const Ref<const platform::Object>& value,
                                      const Ref<VLDGraphic>& graphic, const CopiedValueAccessors& accessors) {
    const GraphicDocument* document = graphic->graphicDocument();
    GraphicGridPair* grids = document ? document->gridPair() : nullptr;
    // Putting an old value back must not pull the graphic onto the grid.
    const std::uint64_t snapping = grids ? grids->returnAndClearSnapState() : 0;
    putCopiedValue(value, graphic, accessors);
    if (grids)
        grids->restoreSnapState(snapping);
}

void VLDGraphicPanel::putCopiedValue(const Ref<const platform::Object>& value, const Ref<VLDGraphic>& graphic,
                                     const CopiedValueAccessors& accessors) {
    const Ref<const platform::Object> current = accessors.get(*graphic);
    // Both values are copied, so later changes to the graphic's object can't reach the undo step,
    // nor can changes to the caller's object reach the graphic. Without an old value no step is
    // registered, since there would be nothing to put back.
    const Ref<const platform::Object> old = current ? accessors.copy(*current) : nullptr;
    const Ref<const platform::Object> copied = accessors.copy(*value);
    const GraphicDocument* document = graphic->graphicDocument();
    if (platform::UndoManager* undo = document ? document->undoManager() : nullptr; undo && old)
        undo->registerUndo(this,
                           [this, old, graphic, accessors] { undoApplyObject(old, graphic, accessors); });
    graphic->willChange();
    accessors.set(*graphic, copied);
    graphic->didChangeAttribute();
}

// The check keeps a second call from registering the observers, and the panel with the monitor,
// twice.
void VLDGraphicPanel::addObservers() {
    if (isObserving())
        return;
    VLDPanel::addObservers();
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    center.addObserver(this, kGraphicViewSelectionDidChangeNotification, nullptr,
                       [this](const platform::Notification& note) { selectionChanged(note.object); });
    for (const std::string_view name :
         {kGraphicDidChangeNotification, kGraphicAttributeDidChangeNotification})
        center.addObserver(this, name, nullptr,
                           [this](const platform::Notification& note) { graphicChanged(note.object); });
    VLDPaletteMonitor::shared().openingGraphicPanel(*this);
}

void VLDGraphicPanel::windowDidMove() {
    VLDPanel::windowDidMove();
    // Moves are passed on only while the monitor lists this panel as open.
    const auto& open = VLDPaletteMonitor::shared().openGraphicPanels();
    if (std::find(open.begin(), open.end(), this) != open.end())
        VLDPaletteMonitor::shared().windowMoved(*this);
}

void VLDGraphicPanel::selectionChanged(const platform::Object* view) {
    changeSeen(view, true);
}

void VLDGraphicPanel::graphicChanged(const platform::Object* document) {
    changeSeen(document, false);
}

// Replaces one part of a larger value. The undo step holds just that part, so undoing puts it into
// whatever value the graphic has by then and leaves the other parts alone. A graphic without the
// value is left untouched.
void VLDGraphicPanel::applyParameter(const Ref<const platform::Object>& parameter,
                                     const Ref<VLDGraphic>& graphic, const ParameterAccessors& accessors) {
    if (!parameter || !graphic)
        return;
    const Ref<const platform::Object> value = accessors.getObject(*graphic);
    if (!value)
        return;
    const Ref<const platform::Object> old = accessors.getParameter(*value);
    const GraphicDocument* document = graphic->graphicDocument();
    if (platform::UndoManager* undo = document ? document->undoManager() : nullptr; undo && old)
        undo->registerUndo(this,
                           [this, old, graphic, accessors] { applyParameter(old, graphic, accessors); });
    // Done before the new value is set, while the graphic still has its old look.
    if (auto* view = dynamic_cast<VLDDocumentView*>(inspectingGraphicView()))
        view->invalidateGraphic(*graphic);
    accessors.setObject(*graphic, accessors.withParameter(*value, parameter));
    graphic->didChangeAttribute();
}

void VLDGraphicPanel::removeObservers() {
    VLDPanel::removeObservers();
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    // These names must match the ones registered in addObservers.
    for (const std::string_view name :
         {kGraphicViewSelectionDidChangeNotification, kGraphicDidChangeNotification,
          kGraphicAttributeDidChangeNotification})
        center.removeObserver(this, name, nullptr);
    VLDPaletteMonitor::shared().closingGraphicPanel(*this);
}

void VLDGraphicPanel::changeSeen(const platform::Object* sender, bool fromView) {
    VLDDocument* document = inspectingDocument();
    if (!document || !sender || !windowHasLoaded())
        return;
    // Selection changes are sent by the view and graphic changes by the document object, so each
    // is compared with its own sender. A document without a drawing view gives null here, which a
    // sender, already checked, can't equal.
    const platform::Object* expected =
        fromView ? static_cast<const platform::Object*>(drawingViewOf(document)) : document->documentObject();
    if (sender != expected)
        return;
    const DocumentWindow* window = inspectingController();
    const GraphicController* controller = window ? window->graphicController() : nullptr;
    // While the controller holds off syncing, the change is dropped here, not queued for later.
    if (controller && controller->attributesHoldOffSync())
        return;
    queueSyncPanel();
}
