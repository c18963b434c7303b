/*
 * Turns a colour or pattern picked in the toolbar into style changes on the window's drawing. The
 * fill and stroke entries share one helper, which wraps the controller in a temporary drawing
 * object and hands it to the installed attribute panels one parameter at a time; the pattern entry
 * makes a single call of the same kind.
 */
#include "window/VLDToolbarPickActions.h"

#include "attributes/VLDGradientFill.h"
#include "attributes/VLDPattern.h"
#include "canvas/VLDTransferApplication.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDWindowTransferDrawing.h"

#include "platform/Color.h"

using platform::Ref;

namespace {

void applyColor(VLDDocumentWindowController& controller, const platform::Color* color, bool fill) {
    TransferPanels* panels = transferPanels();
    if (!panels)
        return;
    using Field = TransferStyleParameter::Field;
    VLDWindowTransferDrawing drawing(controller);
    // A stroke skips this step and leaves the pattern and gradient as they are.
    if (fill) {
        panels->applyPattern(drawing, VLDPattern::sharedDefaultDefault());
        panels->applyGradientFill(drawing, VLDGradientFill::sharedDefaultDefault());
    }
    // The flag goes out for a null colour too: null sends 0 and stops there, a colour sends 1 and
    // then the colour itself, so switching off leaves the colour parameter unsent.
    panels->applyGraphicStyleParameter(drawing, {fill ? Field::drawsFill : Field::drawsLine,
                                                 platform::PlistValue::integer(color ? 1 : 0), nullptr});
    if (color)
        panels->applyGraphicStyleParameter(
            drawing,
            {fill ? Field::fillColor : Field::lineColor, {}, Ref<const platform::Color>::retaining(color)});
}

} // namespace

void VLDToolbarPickActions::fillColorAction(VLDDocumentWindowController& controller,
                                            const platform::Color* color) {
    applyColor(controller, color, true);
}

void VLDToolbarPickActions::strokeColorAction(VLDDocumentWindowController& controller,
                                              const platform::Color* color) {
    applyColor(controller, color, false);
}

void VLDToolbarPickActions::patternPickAction(VLDDocumentWindowController& controller,
                                              const Ref<const VLDPattern>& pattern) {
    TransferPanels* panels = transferPanels();
    if (!panels || !pattern)
        return;
    VLDWindowTransferDrawing drawing(controller);
    panels->applyPattern(drawing, pattern);
}
