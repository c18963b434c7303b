/*
 * Hands one shared value to the graphics a subclass names, or to the default when there are none,
 * and keeps the panel target equal to what the next edit must start from.
 */
#include "panels/VLDValuePanel.h"

#include "foundation/VLDLocalization.h"
#include "model/VLDGraphicRef.h"

#include "platform/UndoManager.h"

using platform::Ref;

void VLDValuePanel::applyValue(const Ref<const platform::Object>& value) {
    if (!value)
        return;
    // Read once, so that the list that receives the value also decides whether the default
    // changes.
    const Graphics graphics = valueGraphics();
    for (const Ref<VLDGraphic>& graphic : graphics)
        putValue(value, graphic);
    // The next change starts from the value applied also before a refresh shows it.
    setPanelTarget(graphics.empty() ? makeDefaultValue(value) : value);
    if (windowHasLoaded())
        queueSyncPanel();
}

VLDGraphicPanel::Graphics VLDValuePanel::valueGraphics() const { return graphicsForProcessing(); }

void VLDValuePanel::nameUndoStep(std::string_view name) const {
    if (platform::UndoManager* undo = undoManager())
        undo->setActionName(localizedAppString(name));
}
