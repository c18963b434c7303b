#include "panels/VLDTimeFormatPanel.h"

#include "canvas/VLDDocumentView.h"
#include "canvas/commands/ConversionPlacement.h"
#include "document/VLDDocument.h"
#include "foundation/SystemHelpers.h"
#include "foundation/VLDLocalization.h"
#include "text/VLDTimeStamp.h"

#include "platform/UndoManager.h"

using platform::Ref;

VLDTimeFormatPanel::VLDTimeFormatPanel() : format(platform::make<VLDTimeFormat>()) {}

void VLDTimeFormatPanel::setTimeFormat(Ref<VLDTimeFormat> value) {
    if (value)
        format = std::move(value);
}

void VLDTimeFormatPanel::factoryDefaultTimeFormatAction() {
    format = platform::make<VLDTimeFormat>();
}

void VLDTimeFormatPanel::helpTimeFormatButtonAction() {
    openHelpAnchor(std::string(kHelpAnchor));
}

void VLDTimeFormatPanel::applyTimeStampToTimeStamps(VLDDocumentView& view,
                                                    const std::vector<Ref<VLDGraphic>>& graphics) const {
    VLDDocument* document = view.document();
    if (!document)
        return;
    // The list may be the view's own selection, which the replacements change.
    const std::vector<Ref<VLDGraphic>> targets = graphics;
    // The copies take their stamps' places in each layer's one pass where they can (one by one, each would
    // move every graphic above it in the list), and load their texts once they all stand in the drawing.
    ConversionPlacement placement(view);
    std::vector<Ref<VLDTimeStamp>> copies;
    // A copy of a selected stamp is selected in its place.
    std::vector<Ref<VLDGraphic>> reselected;
    for (const Ref<VLDGraphic>& graphic : targets) {
        if (!dynamic_cast<VLDTimeStamp*>(graphic.get()))
            continue;
        view.invalidateGraphic(*graphic);
        const Ref<VLDTimeStamp> copied = platform::refCast<VLDTimeStamp>(graphic->copy());
        if (!copied)
            continue;
        const bool wasSelected = graphic->selected();
        if (!placement.gather(graphic, {copied}))
            view.replaceGraphic(graphic, copied);
        else if (wasSelected)
            reselected.push_back(copied);
        copies.push_back(copied);
    }
    placement.finish();
    view.selectGraphics(reselected);
    for (const Ref<VLDTimeStamp>& copied : copies) {
        copied->loadTimeFormat(*format);
        copied->loadText();
        view.invalidateGraphic(*copied);
    }
    if (!copies.empty()) {
        if (platform::UndoManager* undo = document->undoManager())
            undo->setActionName(localizedAppString("Change Time Format"));
    }
}

void VLDTimeFormatPanel::applyToSelectedGraphics(VLDDocumentView& view) const {
    applyTimeStampToTimeStamps(view, view.selectedGraphics());
}

void VLDTimeFormatPanel::applyToAllGraphics(VLDDocumentView& view) const {
    if (VLDDocument* document = view.document())
        applyTimeStampToTimeStamps(view, document->layerGraphics().graphicsForAllLayersIncludeGuides(false));
}

void VLDTimeFormatPanel::applyToNewStamps(VLDDocumentView& view) const {
    VLDDocument* document = view.document();
    if (!document)
        return;
    // A chosen format is saved with the drawing; an untouched default is not.
    Ref<VLDTimeFormat> chosen = format->copy();
    chosen->setTimeFormatUsedOnce(true);
    document->setVLDTimeFormat(std::move(chosen));
}

Ref<const VLDTimeFormat> VLDTimeFormatPanel::firstSelectedTimeFormat(const VLDDocumentView& view) {
    for (const Ref<VLDGraphic>& graphic : view.selectedGraphics()) {
        if (const auto* stamp = dynamic_cast<const VLDTimeStamp*>(graphic.get()))
            return stamp->useTimeFormat();
    }
    return nullptr;
}
