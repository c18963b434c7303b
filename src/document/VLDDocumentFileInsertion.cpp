/*
 * Brings the graphics or layers of another drawing into the document. A dictionary is first turned
 * into layers by the document's paste data, then the number of layers decides the path: a single
 * layer is merged into the active layer without a question, otherwise the user's answer picks
 * between adding the layers and merging them. Merging ends in addGraphicsToActiveFromLayer, which
 * hands the graphics to the document one by one.
 */
#include "document/VLDDocumentFileInsertion.h"

#include "document/VLDDocument.h"

#include "document/LayerSelectModes.h"
#include "document/VLDLayer.h"

#include "foundation/VLDLocalization.h"
#include "model/VLDGraphicRef.h"

#include "platform/Alert.h"

using platform::Ref;

void VLDDocumentFileInsertion::loadFileGraphicsWithDict(const platform::PlistValue& dictionary) {
    loadFileGraphicsWithLayers(document.pasteData().layersFromDocumentDictionary(dictionary));
}

void VLDDocumentFileInsertion::loadFileGraphicsWithLayers(
    const std::optional<std::vector<Ref<VLDLayer>>>& layers) {
    // No value means that no layers could be had, and nothing happens. An empty list is a value
    // and goes on to the question.
    if (!layers)
        return;
    if (layers->size() == 1)
        addGraphicsToActiveFromLayer(*layers->front());
    else
        loadMultiLayers(*layers);
}

void VLDDocumentFileInsertion::loadMultiLayers(const std::vector<Ref<VLDLayer>>& layers) {
    const Ref<platform::Alert> alert = platform::make<platform::Alert>();
    alert->setAlertStyle(platform::AlertStyle::informational);
    alert->setMessageText(localizedAppString("Insert File"));
    alert->setInformativeText(localizedAppString(
        "Insert all of the document's layers in the active layer, or as additional layers?"));
    // The order of the buttons fixes the answers tested below: the first added is the first button
    // return. Cancel matches neither test, so the document stays as it is.
    alert->addButtonWithTitle(localizedAppString("Additional Layers"));
    alert->addButtonWithTitle(localizedAppString("Active Layer"));
    alert->addButtonWithTitle(localizedAppString("Cancel"));
    const int answer = alert->runModal();
    if (answer == platform::kAlertFirstButtonReturn) {
        document.addLayers(layers);
        document.setLayerSelect(kLayerSelectShowOthers);
    } else if (answer == platform::kAlertSecondButtonReturn) {
        addToActiveTheseLayers(layers);
    }
}

// With layers A, B and C, where B is neither on nor active, C's graphics are added first, then
// A's, and B's are left out.
void VLDDocumentFileInsertion::addToActiveTheseLayers(const std::vector<Ref<VLDLayer>>& layers) {
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer)
        if ((*layer)->layerIsOn() || (*layer)->layerIsActive())
            addGraphicsToActiveFromLayer(**layer);
}

void VLDDocumentFileInsertion::addGraphicsToActiveFromLayer(const VLDLayer& layer) {
    // A copy of the list: adding moves each graphic out of the inserted layer.
    const std::vector<Ref<VLDGraphic>> graphics = layer.layerGraphics();
    for (const Ref<VLDGraphic>& graphic : graphics)
        document.addGraphic(graphic);
}
