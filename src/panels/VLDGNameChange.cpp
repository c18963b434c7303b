#include "panels/VLDGNameChange.h"

#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDGraphic.h"
#include "panels/VLDGInspectorPanel.h"
#include "panels/VLDGRecord.h"

#include "platform/UndoManager.h"

using platform::Ref;

namespace {

using Name = std::optional<std::string>;

// The rows showing object's name read it again, wherever the inspector shows it.
void nameShownAgain(VLDDocument* document, VLDLayer* layer, const platform::Object* object) {
    if (VLDGInspectorPanel* panel = VLDGInspectorPanel::sharedPanelController(); panel && document)
        panel->invalidateRecords(document, layer, object, VLDGraphic::kGPropertyName, false);
}

// Gives a layer or graphic back a name it had, and registers the way back again, so that undo and redo
// alternate. The name was accepted before, so a layer takes it without asking its document.
void restoreName(const Ref<platform::Object>& object, const Name& name, VLDDocument* document) {
    platform::UndoManager* undo = document ? document->undoManager() : nullptr;
    Name current;
    VLDLayer* shownLayer = nullptr;
    if (auto* layer = dynamic_cast<VLDLayer*>(object.get())) {
        current = layer->layerName();
        layer->changeName(name, nullptr);
    } else if (auto* graphic = dynamic_cast<VLDGraphic*>(object.get())) {
        current = graphic->nameGraphic();
        graphic->changeName(name, nullptr);
        shownLayer = dynamic_cast<VLDLayer*>(graphic->graphicLayer());
    }
    if (undo)
        undo->registerUndo(object.get(),
                           [object, current, document] { restoreName(object, current, document); });
    nameShownAgain(document, shownLayer, object.get());
}

} // namespace

void VLDGNameChange::runGNameChangeWithGRecord(VLDGRecord& edited) {
    record = Ref<VLDGRecord>::retaining(&edited);
    nameChange = true;
    property2Change = false;
    syncGNameChangePanel();
}

void VLDGNameChange::runGProperty2ChangeWithGRecord(VLDGRecord& edited) {
    record = Ref<VLDGRecord>::retaining(&edited);
    nameChange = false;
    property2Change = true;
    syncGNameChangePanel();
}

void VLDGNameChange::syncGNameChangePanel() {
    if (!record)
        return;
    if (nameChange) {
        value = record->gPropertyForKey(VLDGraphic::kGPropertyName).value_or(std::string());
        return;
    }
    if (!holdNameStr)
        holdNameStr = title;
    title = kLinkLabel;
    value = record->gPropertyForKey(VLDGraphic::kGPropertyProperty2).value_or(std::string());
}

void VLDGNameChange::okGNameChangeButton(SheetWindow* errorWindow) {
    const Ref<VLDGRecord> edited = record;
    const Name text = value.empty() ? Name() : Name(value);
    const bool name = nameChange;
    sheetDidEnd();
    if (!edited)
        return;
    if (name)
        applyName(*edited, text, errorWindow);
    else
        edited->changeProperty2(text, errorWindow);
    hostGInspectorPanel.syncGInspectorPanel();
}

void VLDGNameChange::cancelGNameChangeButton() {
    sheetDidEnd();
}

void VLDGNameChange::sheetDidEnd() {
    record = nullptr;
    nameChange = property2Change = false;
    if (holdNameStr) {
        title = *holdNameStr;
        holdNameStr.reset();
    }
}

void VLDGNameChange::applyName(VLDGRecord& edited, const std::optional<std::string>& text,
                               SheetWindow* errorWindow) {
    // The old name is kept so that the rename can be undone; the editor itself would lose it.
    Ref<platform::Object> object;
    Name former;
    if (VLDLayer* layer = edited.targetLayer()) {
        object = Ref<platform::Object>::retaining(layer);
        former = layer->layerName();
    } else if (VLDGraphic* graphic = edited.targetGraphic()) {
        object = Ref<platform::Object>::retaining(graphic);
        former = graphic->nameGraphic();
    }
    // The drawing is the one the inspector shows the row in.
    VLDGRecord* root = hostGInspectorPanel.rootGRecord();
    VLDDocument* document = root ? root->targetDocument() : nullptr;
    if (!edited.changeName(text, errorWindow) || !object || former == text)
        return;
    if (platform::UndoManager* undo = document ? document->undoManager() : nullptr) {
        undo->registerUndo(object.get(),
                           [object, former, document] { restoreName(object, former, document); });
        undo->setActionName(localizedAppString(kRenameActionName));
    }
}
