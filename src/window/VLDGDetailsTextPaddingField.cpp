#include "window/VLDGDetailsTextPaddingField.h"

#include "document/VLDDocument.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "model/GraphicView.h"
#include "text/VLDTextArea.h"
#include "window/VLDGDetailsDrawer.h"

#include "platform/UndoManager.h"

#include <cmath>

void VLDGDetailsTextPaddingField::loadPaddingWithText(const VLDTextArea& text) {
    field->setStringValue(groupedNumberString(2, text.lineFragmentPadding()));
}

void VLDGDetailsTextPaddingField::textPaddingAction(double padding) {
    VLDTextArea* text = drawer.focusText();
    if (!text || !std::isfinite(padding))
        return;
    const double old = text->lineFragmentPadding();
    if (std::fabs(padding - old) <= kPaddingChangeLimit) {
        // The field shows the text's padding again in place of what was typed.
        loadPaddingWithText(*text);
        return;
    }
    if (VLDDocument* document = drawer.document()) {
        document->undoManager()->registerUndo(&drawer, [this, old] { textPaddingAction(old); });
        document->undoManager()->setActionName(localizedAppString("Change Text Padding"));
    }
    if (GraphicView* view = text->graphicView())
        view->invalidateGraphic(*text);
    text->setLineFragmentPadding(padding);
    text->didChange();
    // The font sub-tab is read again only once the text no longer counts as inspected.
    text->setRangeInspected(false);
    drawer.syncGDetailsDrawer();
}
