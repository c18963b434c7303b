// The drawing view's text style commands: while a text is edited in place they act on it alone (its
// selection, or its typing font at a caret); otherwise on the whole text of every selected graphic.

#include "canvas/VLDDocumentView.h"

#include "foundation/VLDLocalization.h"
#include "model/VLDGraphic.h"
#include "model/VLDTextTarget.h"

#include "platform/Font.h"

std::vector<VLDGraphic*> VLDDocumentView::textCommandTargets() const {
    if (VLDGraphic* edited = editingGraphic())
        return edited->hasTextTarget() && edited->textTargetInterface() ? std::vector<VLDGraphic*>{edited}
                                                                        : std::vector<VLDGraphic*>{};
    std::vector<VLDGraphic*> targets;
    for (const platform::Ref<VLDGraphic>& graphic : selectedGraphics())
        if (graphic->hasTextTarget() && graphic->textTargetInterface())
            targets.push_back(graphic.get());
    return targets;
}

void VLDDocumentView::boldText() {
    for (VLDGraphic* graphic : textCommandTargets()) {
        invalidateGraphic(*graphic);
        graphic->textTargetInterface()->boldTextFont();
        invalidateGraphic(*graphic);
    }
    setUndoActionName(localizedAppString("Bold"));
}

void VLDDocumentView::italicText() {
    for (VLDGraphic* graphic : textCommandTargets()) {
        invalidateGraphic(*graphic);
        graphic->textTargetInterface()->italicTextFont();
        invalidateGraphic(*graphic);
    }
    setUndoActionName(localizedAppString("Italic"));
}
