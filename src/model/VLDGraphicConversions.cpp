/*
 * Holds base behaviour for converting, transforming and morphing a graphic and for text flowing
 * around it. Conversions that need other graphic classes go through two sets of hooks; while these
 * are not installed the result is null or an empty list. The convertFor functions each ask for a
 * target class name and pass it to convertToClass, which here knows only the image class.
 */
#include "model/VLDGraphic.h"

#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDParagraph.h"
#include "attributes/VLDShadow.h"
#include "attributes/VLDTabs.h"
#include "model/ImageConversionHooks.h"
#include "model/PathGraphicHooks.h"

#include "platform/BezierPath.h"
#include "platform/HookSlot.h"
#include "platform/Image.h"

#include <utility>

using platform::Ref;

namespace {

HookSlot<ImageConversionHooks> imageConversionHooksSlot;
HookSlot<PathGraphicHooks> pathGraphicHooksSlot;

} // namespace

// Conversions

void installPathGraphicHooks(PathGraphicHooks* hooks) {
    pathGraphicHooksSlot.install(hooks);
}

Ref<VLDGraphic> VLDGraphic::pathGraphicWithPath(Ref<platform::BezierPath> path) {
    PathGraphicHooks* hooks = pathGraphicHooksSlot.installed();
    return hooks ? hooks->pathGraphicWithPath(std::move(path)) : nullptr;
}

void installImageConversionHooks(ImageConversionHooks* hooks) {
    imageConversionHooksSlot.install(hooks);
}

std::vector<Ref<VLDGraphic>> VLDGraphic::convertToClass(std::string_view className) const {
    ImageConversionHooks* hooks = imageConversionHooksSlot.installed();
    // An empty list means that no conversion took place: the target is not the image class, the
    // graphic is an image already, there are no hooks, or the hook returned null.
    if (className != kVLDImageClassName || isImage() || !hooks)
        return {};
    Ref<VLDGraphic> image = hooks->imageOfGraphic(*this);
    if (!image)
        return {};
    return {std::move(image)};
}

std::vector<Ref<VLDGraphic>> VLDGraphic::convertForScaling() const {
    // An empty class name stands for no conversion; rotation and free transform follow the same
    // rule.
    const std::string_view target = conversionClassForScaling();
    return target.empty() ? std::vector<Ref<VLDGraphic>>{} : convertToClass(target);
}

std::vector<Ref<VLDGraphic>> VLDGraphic::convertForRotation() const {
    const std::string_view target = conversionClassForRotation();
    return target.empty() ? std::vector<Ref<VLDGraphic>>{} : convertToClass(target);
}

std::vector<Ref<VLDGraphic>> VLDGraphic::convertForFreeTransform() const {
    const std::string_view target = conversionClassForFreeTransform();
    return target.empty() ? std::vector<Ref<VLDGraphic>>{} : convertToClass(target);
}

// Base operations behind the queries

Ref<VLDGraphic> VLDGraphic::reversePath() {
    // The same graphic comes back, not a copy, so a change to the result changes this one.
    return Ref<VLDGraphic>::retaining(this);
}

void VLDGraphic::flowAroundGraphics(std::vector<Ref<VLDGraphic>>* graphics, const platform::Rect& bounds,
                                    std::uint32_t textTag) {
    // A tag means the layer has not yet reached the text: this graphic lies behind it or is its own.
    if (textTag != 0 || !graphics)
        return;
    if (platform::intersectsRect(visibleBounds(), bounds))
        graphics->push_back(Ref<VLDGraphic>::retaining(this));
}

Ref<platform::BezierPath> VLDGraphic::flowAroundPathFilled(bool* filled) const {
    // Set even though no path is returned, so a caller that reads the flag gets a defined value.
    if (filled)
        *filled = false;
    return nullptr;
}

const VLDColorModification* VLDGraphic::returnColorMod() const {
    return layer ? layer->layerColorModification() : nullptr;
}

// Transforms

void VLDGraphic::transformGraphicAndGradientFill(const VLDAffineTrans& transform, bool includeShadow) {
    // The gradient and shadow are values of their own, so they are given the same transform as the
    // shape to stay in step with it.
    transformGraphic(transform);
    if (acceptsGradientFill() && gradientFillIsOn())
        setGradientFill(gradientFill()->applyTransform(transform.affineTransform()));
    if (includeShadow && acceptsShadow() && shadowIsOn()) {
        // The shadow's applyTransform works in place and so needs a mutable copy, while the
        // gradient's returns the value to set.
        const Ref<VLDMutableShadow> turned = VLDMutableShadow::withShadow(*graphicShadow());
        turned->applyTransform(transform.affineTransform());
        setGraphicShadow(VLDShadow::withShadow(*turned));
    }
}

bool VLDGraphic::applyMorphMethod(const VLDTransMorphMethod& method) {
    const Ref<const VLDGraphicStyle> current = graphicStyle();
    if (!current)
        return false;
    const Ref<VLDMutableGraphicStyle> morphed = VLDMutableGraphicStyle::withGraphicStyle(*current);
    const bool changed = morphed->applyMorphMethod(method);
    // The style is set even when the method reports no change; the return value carries that
    // report.
    setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*morphed));
    return changed;
}

platform::Ref<platform::Image> VLDGraphic::graphicImage() const {
    return nullptr;
}
