/*
 * Extends the base class's colour space handling to arrowheads that keep colours of their own.
 * Each query starts from the base answer and returns it as it is when the arrow is absent, off or
 * using the curve's colours. The mapped list holds converted values and leaves the graphic
 * untouched, the unmapped list holds the present ones, and mapWithColorDictionaries installs
 * either kind. Both lists put the arrow after the base values.
 */
#include "shapes/VLDBezier.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDGraphicStyle.h"
#include "foundation/VLDColorConversion.h"
#include "foundation/VLDColorPlists.h"
#include "foundation/VLDColorSpaces.h"

#include "platform/Color.h"

#include <algorithm>

using platform::Ref;

namespace {

// This text is compared with names from the base class and the arrow's style as well as returned,
// so changing it here alone would break those matches.
constexpr std::string_view kVariousColorSpaces = "Various";

Ref<const VLDGraphicStyle> styleOfArrow(const VLDArrow& arrow) {
    const Ref<const VLDGraphicStyle>& own = arrow.arrowGraphicStyle();
    return own ? own : VLDArrow::defaultArrowGraphicStyle();
}

// The colour in the named space with its opacity; the colour itself when it cannot be converted.
Ref<const platform::Color> convertedColor(const Ref<const platform::Color>& color,
                                          std::string_view colorSpaceName) {
    if (!color)
        return color;
    const Ref<const platform::Color> converted =
        colorFromPropertyList(colorPropertyListInColorSpace(*color, colorSpaceName));
    return converted ? converted : color;
}

} // namespace

bool VLDBezier::arrowHasOwnColors() const {
    return arrowValue && arrowValue->arrowIsOn() && !arrowValue->useCurveFillAndStrokeColor();
}

void VLDBezier::loadAllColorSpaceTargets(std::vector<Ref<VLDGraphic>>* targets) {
    if (!targets)
        return;
    // The scan keeps a graphic from being listed twice when targets are gathered more than once
    // into the same list.
    if (std::none_of(targets->begin(), targets->end(),
                     [this](const Ref<VLDGraphic>& listed) { return listed.get() == this; }))
        targets->push_back(Ref<VLDGraphic>::retaining(this));
}

std::optional<std::vector<Ref<const VLDAttributeValue>>>
VLDBezier::mappedColorDictionariesWithColorSpaceName(std::string_view colorSpaceName) const {
    std::optional<std::vector<Ref<const VLDAttributeValue>>> values =
        VLDGraphic::mappedColorDictionariesWithColorSpaceName(colorSpaceName);
    if (!arrowHasOwnColors())
        return values;
    const Ref<const VLDGraphicStyle> style = styleOfArrow(*arrowValue);
    // The style gives a display name, which is turned back into a colour space name before
    // comparing. An arrow already in the requested space adds nothing; one whose name is missing
    // or does not resolve goes on to conversion.
    if (const std::optional<std::string> shown = style->vldColorSpaceName()) {
        const std::optional<std::string_view> current = colorSpaceNameFromDisplayName(*shown);
        if (current && *current == colorSpaceName)
            return values;
    }
    const Ref<VLDMutableGraphicStyle> mapped = VLDMutableGraphicStyle::withGraphicStyle(*style);
    mapped->setFillColor(convertedColor(style->fillColor(), colorSpaceName));
    mapped->setLineColor(convertedColor(style->lineColor(), colorSpaceName));
    const Ref<VLDMutableArrow> arrow = VLDMutableArrow::withArrow(*arrowValue);
    arrow->setArrowGraphicStyle(VLDGraphicStyle::withGraphicStyle(*mapped));
    // An absent base answer stays absent unless the arrow has something to add; then the list is
    // created here.
    if (!values)
        values.emplace();
    // The changes were made on mutable copies, so the present arrow is untouched. The result goes
    // back to a plain VLDArrow because mapWithColorDictionaries passes over any other class.
    values->push_back(VLDArrow::withArrow(*arrow));
    return values;
}

std::vector<Ref<const VLDAttributeValue>> VLDBezier::unmappedColorDictionaries() const {
    std::vector<Ref<const VLDAttributeValue>> values = VLDGraphic::unmappedColorDictionaries();
    if (arrowHasOwnColors())
        values.push_back(arrowValue);
    return values;
}

void VLDBezier::mapWithColorDictionaries(const std::vector<Ref<const VLDAttributeValue>>& values) {
    VLDGraphic::mapWithColorDictionaries(values);
    // The search runs from the end, so with several arrows in the list the last one wins, and a
    // list without one leaves the arrow alone.
    for (auto it = values.rbegin(); it != values.rend(); ++it) {
        // Only an immutable arrow is taken: a mutable twin would let the arrow change under the graphic.
        if (*it && (*it)->className() == VLDArrow::kClassName) {
            setArrow(platform::refCast<const VLDArrow>(*it));
            return;
        }
    }
}

std::optional<std::string> VLDBezier::vldColorSpaceName() const {
    const std::optional<std::string> base = VLDGraphic::vldColorSpaceName();
    if (base && *base == kVariousColorSpaces)
        return base;
    if (!arrowHasOwnColors())
        return base;
    const std::optional<std::string> arrowName = styleOfArrow(*arrowValue)->vldColorSpaceName();
    if (!arrowName)
        return base;
    if (*arrowName == kVariousColorSpaces || !base)
        return arrowName;
    // A path and an arrow in the same space give that space; in two different ones they give
    // "Various". A path without a name has already taken the arrow's above.
    return *arrowName == *base ? base : std::optional<std::string>(kVariousColorSpaces);
}
