/*
 * Gathers what hatch drawing needs from a graphic; with no style, or no graphic, the target keeps
 * its default winding rule.
 */
#include "model/VLDGraphicHatch.h"

#include "attributes/VLDGraphicStyle.h"
#include "model/VLDGraphic.h"

HatchDrawTarget hatchDrawTargetOfGraphic(const VLDGraphic* graphic) {
    HatchDrawTarget target;
    if (!graphic)
        return target;
    target.bounds = graphic->hiddenBounds();
    if (const platform::Ref<const VLDGraphicStyle> style = graphic->graphicStyle())
        target.windingRule =
            style->vldWindingRule() == 0 ? platform::WindingRule::nonZero : platform::WindingRule::evenOdd;
    return target;
}
