/*
 * Applies one scaling step to a text area, where the text morph method decides what changes along
 * with the box. applyWithTextArea picks the case; the box and stretch cases get their new box from
 * scaledBox, which refuses factors that are not finite before the area is touched. The font case
 * reuses the box case and adds a scaled copy of the text.
 */
#include "text/VLDTransMorphTextStep.h"

#include "attributes/VLDTransMorphMethod.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextAreaBoxChanges.h"
#include "text/VLDTextAreaStretch.h"

#include "platform/MutableAttributedString.h"

#include <cmath>

using platform::Rect;

namespace {

// The box scaled by the working factors, at the old box's origin; none when a factor is no number.
bool scaledBox(const VLDTransMorphMethod& method, const Rect& box, Rect* scaled) {
    // Negative factors scale by their size alone: a 100 by 40 box at (10, 20) with factors -2 and
    // 0.5 becomes 200 by 20, still at (10, 20).
    const platform::Size factor = method.workingFactor();
    if (!std::isfinite(factor.width) || !std::isfinite(factor.height))
        return false;
    *scaled = platform::makeRect(0, 0, std::fabs(factor.width * box.size.width),
                                 std::fabs(factor.height * box.size.height));
    VLDTransMorphTextStep::positionedTextBounds(scaled, box);
    return true;
}

} // namespace

bool VLDTransMorphTextStep::applyWithTextArea(const VLDTransMorphMethod& method, VLDTextArea& area) {
    switch (method.textMorphMethod()) {
    case VLDTransMorphMethod::kTextBox:
        return applyToBoundsWithTextArea(method, area);
    case VLDTransMorphMethod::kTextStretch:
        return applyStretchWithTextArea(method, area);
    case VLDTransMorphMethod::kTextFont: {
        // The fonts are scaled in a copy, which goes back into the area after the box has its new
        // size. An area without contents works on an empty string.
        const platform::Ref<const platform::AttributedString> contents = area.textContents();
        const platform::Ref<platform::MutableAttributedString> scaled =
            contents ? contents->mutableCopy() : platform::make<platform::MutableAttributedString>();
        method.scaleTextFontSizeWithString(*scaled);
        const bool applied = applyToBoundsWithTextArea(method, area);
        area.setVLDContentsWithMutableAttributedString(*scaled);
        return applied;
    }
    case VLDTransMorphMethod::kTextWidth:
        return applyToWidthWithTextArea(method, area);
    // Any other method leaves the area untouched.
    default:
        return false;
    }
}

bool VLDTransMorphTextStep::applyToBoundsWithTextArea(const VLDTransMorphMethod& method, VLDTextArea& area) {
    Rect box;
    if (!scaledBox(method, area.hiddenBounds(), &box))
        return false;
    VLDTextAreaBoxChanges(area).setBoundsTextArea(box);
    return true;
}

bool VLDTransMorphTextStep::applyStretchWithTextArea(const VLDTransMorphMethod& method, VLDTextArea& area) {
    Rect box;
    if (!scaledBox(method, area.hiddenBounds(), &box))
        return false;
    area.setHiddenBounds(box);
    // Each step multiplies the stretch the area already has, so steps build up: 1.5 scaled by 2
    // and again by 2 gives 6.
    const platform::Size factor = method.workingFactor();
    // The area ignores a stretch out of its range, so a huge factor leaves the stretch as it was.
    area.setXStretch(VLDTextAreaStretch(area).xStretch() * factor.width);
    area.setYStretch(VLDTextAreaStretch(area).yStretch() * factor.height);
    return true;
}

bool VLDTransMorphTextStep::applyToWidthWithTextArea(const VLDTransMorphMethod& method, VLDTextArea& area) {
    const Rect old = area.hiddenBounds();
    // Only the width factor is read here, so a height factor that is not finite does not stop this
    // case. The check is on the product, which also catches an overflow.
    const double width = std::fabs(method.workingFactor().width * old.size.width);
    if (!std::isfinite(width))
        return false;
    const platform::Size needed = area.requiredSize(width);
    // The width scales; the height is what the text needs at that width.
    Rect box = platform::makeRect(0, 0, width, needed.height);
    positionedTextBounds(&box, old);
    area.setHiddenBounds(box);
    return true;
}

void VLDTransMorphTextStep::positionedTextBounds(Rect* bounds, const Rect& original) {
    bounds->origin = original.origin;
}
