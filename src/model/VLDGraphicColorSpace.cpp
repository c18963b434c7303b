/*
 * Finds the colour space that a graphic's drawn attributes share and rebuilds those attributes in
 * another one. Conversion takes two steps: mappedColorDictionariesWithColorSpaceName builds
 * replacement values without touching the graphic, and mapWithColorDictionaries sets such a list
 * on it, telling the values apart by type. Attribute values are not edited in place: a change is
 * made on a mutable copy or by the value's own mapping, and the result is set as a new value. The
 * fill picture and the unlocking for duplicates work the same way.
 */
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDLock.h"
#include "attributes/VLDPattern.h"
#include "attributes/VLDShadow.h"
#include "foundation/VLDColorConversion.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDColorPlists.h"
#include "foundation/VLDColorSpaces.h"
#include "model/VLDGraphic.h"

#include "model/OffscreenPicture.h"

#include "platform/BitmapImageRep.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"

#include <cmath>

using platform::Color;
using platform::Rect;
using platform::Ref;

namespace {

using Values = std::vector<Ref<const VLDAttributeValue>>;

// A fill picture of a graphic this small would show nothing recognisable.
constexpr double kMinFillImageSide = 5;

// The running colour-space answer: the first title found, "Various" as soon as two differ.
void mergeColorSpaceName(std::optional<std::string>& running, const std::optional<std::string>& name) {
    // An unset answer takes the name as it is, even a missing one. Titles A, A, B give A, A,
    // Various.
    if (!running) {
        running = name;
        return;
    }
    // A missing title says nothing against the answer so far. Once the answer is Various, later
    // titles leave it so.
    if (!name || *name == *running)
        return;
    running = std::string(kVariousTitle);
}

bool isVarious(const std::optional<std::string>& name) {
    return name && *name == kVariousTitle;
}

// Whether a value whose colours have the title is already in colorSpaceName.
bool inColorSpace(const std::optional<std::string>& title, std::string_view colorSpaceName) {
    if (!title)
        return false;
    // The title is the display form and colorSpaceName the internal one, so the title is
    // translated before comparing. A title without an internal name counts as no match, and the
    // caller goes on to convert.
    const std::optional<std::string_view> name = colorSpaceNameFromDisplayName(*title);
    return name && *name == colorSpaceName;
}

// Goes through a property list written in the target space. The result can be null, so callers
// test it before use.
Ref<const Color> convertedColor(const Ref<const Color>& color, std::string_view colorSpaceName) {
    if (!color)
        return color;
    return colorFromPropertyList(colorPropertyListInColorSpace(*color, colorSpaceName));
}

// Null when the value is null or of another type, so the result can serve directly as a test.
template <typename T> Ref<const T> valueOfKind(const Ref<const VLDAttributeValue>& value) {
    return Ref<const T>::retaining(dynamic_cast<const T*>(value.get()));
}

} // namespace

// Appends without clearing, so one list can gather targets from several calls.
void VLDGraphic::loadAllColorSpaceTargets(std::vector<Ref<VLDGraphic>>* targets) {
    targets->push_back(Ref<VLDGraphic>::retaining(this));
}

void VLDGraphic::loadActiveColorSpaceTargets(std::vector<Ref<VLDGraphic>>* targets) {
    targets->push_back(Ref<VLDGraphic>::retaining(this));
}

// Only what is drawn counts: a hidden line or a hatch that is off has no say. The answer is empty
// when nothing drawn gives a title. With fill title A, no line and a hatch titled B, the result is
// Various and the pattern, gradient and shadow are not asked.
std::optional<std::string> VLDGraphic::vldColorSpaceName() const {
    std::optional<std::string> running;
    if (const Ref<const VLDGraphicStyle> style = graphicStyle()) {
        if (style->drawsFill() && style->drawsLine())
            running =
                std::string(commonColorSpaceDisplayName(style->fillColor().get(), style->lineColor().get()));
        else if (style->drawsFill())
            running = std::string(colorSpaceDisplayNameOfColor(style->fillColor().get()));
        else if (style->drawsLine())
            running = std::string(colorSpaceDisplayNameOfColor(style->lineColor().get()));
    }
    if (!isVarious(running) && hatchIsOn())
        if (const Ref<const VLDHatch> hatch = graphicHatch())
            mergeColorSpaceName(running, hatch->vldColorSpaceName());
    if (!isVarious(running) && patternIsOn())
        if (const Ref<const VLDPattern> pattern = graphicPattern())
            mergeColorSpaceName(running, pattern->vldColorSpaceName());
    if (!isVarious(running) && gradientFillIsOn())
        if (const Ref<const VLDGradientFill> gradient = gradientFill())
            mergeColorSpaceName(running, gradient->vldColorSpaceName());
    if (!isVarious(running) && shadowIsOn())
        if (const Ref<const VLDShadow> shadow = graphicShadow())
            mergeColorSpaceName(running,
                                std::string(colorSpaceDisplayNameOfColor(shadow->shadowColor().get())));
    return running;
}

Values VLDGraphic::unmappedColorDictionaries() const {
    Values values;
    const Ref<const VLDAttributeValue> kept[] = {graphicStyle(), graphicHatch(), graphicPattern(),
                                                 gradientFill(), graphicShadow()};
    for (const Ref<const VLDAttributeValue>& value : kept) {
        if (!value)
            break;
        values.push_back(value);
    }
    return values;
}

std::optional<Values>
VLDGraphic::mappedColorDictionariesWithColorSpaceName(std::string_view colorSpaceName) const {
    Values mapped;
    if (const Ref<const VLDGraphicStyle> style = graphicStyle()) {
        // There is no drawn test here, unlike for the attributes below: fill and line colours are
        // both converted even when hidden.
        if (!inColorSpace(style->vldColorSpaceName(), colorSpaceName)) {
            Ref<VLDMutableGraphicStyle> copy = VLDMutableGraphicStyle::withGraphicStyle(*style);
            // A colour without a form in the target keeps its own.
            if (Ref<const Color> fill = convertedColor(style->fillColor(), colorSpaceName))
                copy->setFillColor(std::move(fill));
            if (Ref<const Color> line = convertedColor(style->lineColor(), colorSpaceName))
                copy->setLineColor(std::move(line));
            mapped.push_back(VLDGraphicStyle::withGraphicStyle(*copy));
        }
    }
    // A value that is off is skipped and keeps its colours. A null from mapToColorSpace adds
    // nothing, so the current value stays in place.
    if (const Ref<const VLDHatch> hatch = graphicHatch(); hatch && hatchIsOn())
        if (!inColorSpace(hatch->vldColorSpaceName(), colorSpaceName))
            if (Ref<const VLDHatch> done = hatch->mapToColorSpace(colorSpaceName))
                mapped.push_back(done);
    if (const Ref<const VLDPattern> pattern = graphicPattern(); pattern && patternIsOn())
        if (!inColorSpace(pattern->vldColorSpaceName(), colorSpaceName))
            if (Ref<const VLDPattern> done = pattern->mapToColorSpace(colorSpaceName))
                mapped.push_back(done);
    if (const Ref<const VLDGradientFill> gradient = gradientFill(); gradient && gradientFillIsOn())
        if (!inColorSpace(gradient->vldColorSpaceName(), colorSpaceName))
            if (Ref<const VLDGradientFill> done = gradient->mapToColorSpace(colorSpaceName))
                mapped.push_back(done);
    if (const Ref<const VLDShadow> shadow = graphicShadow(); shadow && shadowIsOn())
        if (!inColorSpace(std::string(colorSpaceDisplayNameOfColor(shadow->shadowColor().get())),
                          colorSpaceName))
            if (Ref<const VLDShadow> done = shadow->mapToColorSpace(colorSpaceName))
                mapped.push_back(done);
    // An empty list becomes nullopt, so a caller that gets a list has something to set.
    if (mapped.empty())
        return std::nullopt;
    return mapped;
}

// The list may be in any order. If two values share a type the later one wins, and a type that is
// absent leaves the graphic's own value alone. Null entries match no type and are passed over.
void VLDGraphic::mapWithColorDictionaries(const Values& values) {
    Ref<const VLDHatch> hatch;
    Ref<const VLDPattern> pattern;
    Ref<const VLDGraphicStyle> style;
    Ref<const VLDGradientFill> gradient;
    Ref<const VLDShadow> shadow;
    for (const Ref<const VLDAttributeValue>& value : values) {
        if (Ref<const VLDHatch> found = valueOfKind<VLDHatch>(value))
            hatch = found;
        else if (Ref<const VLDPattern> found = valueOfKind<VLDPattern>(value))
            pattern = found;
        else if (Ref<const VLDGraphicStyle> found = valueOfKind<VLDGraphicStyle>(value))
            style = found;
        else if (Ref<const VLDGradientFill> found = valueOfKind<VLDGradientFill>(value))
            gradient = found;
        else if (Ref<const VLDShadow> found = valueOfKind<VLDShadow>(value))
            shadow = found;
    }
    if (hatch)
        setGraphicHatch(hatch);
    if (pattern)
        setGraphicPattern(pattern);
    if (style)
        setGraphicStyle(style);
    if (gradient)
        setGradientFill(gradient);
    if (shadow)
        setGraphicShadow(shadow);
}

Ref<platform::Image> VLDGraphic::buildFillImage() {
    const Rect area = hiddenBounds();
    // Written as a negated positive test so that a side that is not a number also ends here. A
    // side of exactly 5 is too small: 60 by 5 gives no picture, 60 by 5.5 goes on to draw.
    if (!(area.size.width > kMinFillImageSide && area.size.height > kMinFillImageSide))
        return nullptr;
    return offscreenPicture(area, area.size, [this, &area](platform::GraphicsContext& context) {
        const Ref<const VLDGraphicStyle> style = graphicStyle();
        if (style && style->drawsLine()) {
            // The line is taken off for the moment: the picture shows the fill alone.
            Ref<VLDMutableGraphicStyle> fillOnly = VLDMutableGraphicStyle::withGraphicStyle(*style);
            fillOnly->setDrawsLine(false);
            setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*fillOnly));
            drawWithRect(context, area, VLDColorModification::noColorMod());
            // The local reference has kept the original style alive, so the very same object goes
            // back once the fill is drawn.
            setGraphicStyle(style);
        } else {
            drawWithRect(context, area, VLDColorModification::noColorMod());
        }
    });
}

void VLDGraphic::unlockForDuplicate() {
    const Ref<const VLDLock>& current = vldLock();
    if (!current || (!current->moveLock() && !current->deleteLock()))
        return;
    // Nothing else would remain locked, so the shared default is set instead of a new copy.
    if (!current->angleLock() && !current->lengthLock() && !current->centerLock() && !current->sendLock() &&
        !current->groupLock() && !current->styleLock()) {
        setVLDLock(VLDLock::sharedDefaultDefault());
        return;
    }
    // The other locks survive: move plus angle becomes angle alone.
    Ref<VLDMutableLock> unlocked = VLDMutableLock::withLock(*current);
    unlocked->setMoveLock(false);
    unlocked->setDeleteLock(false);
    setVLDLock(VLDLock::withLock(*unlocked));
}
