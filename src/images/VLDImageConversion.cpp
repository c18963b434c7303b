// Converting an image graphic back to the graphic it was made from, carrying what was done to the image.
#include "images/VLDImage.h"

#include "foundation/VLDAffineTrans.h"

#include <algorithm>

using platform::Ref;

namespace {

using Graphics = std::vector<Ref<VLDGraphic>>;

bool acceptsNeededTransforms(const VLDGraphic& graphic, bool rotates, bool scalesUnequally) {
    return (!rotates || graphic.acceptsRotationTransform()) &&
           (!scalesUnequally || graphic.acceptsScalingTransform());
}

// The graphic as it enters the prepared list: itself, or what its conversion for the needed transform
// makes of it.
Graphics preparedGraphic(const Ref<VLDGraphic>& graphic, bool rotates, bool scalesUnequally) {
    if (scalesUnequally && graphic->acceptsScalingTransform()) {
        if (!rotates || graphic->acceptsRotationTransform())
            return {graphic};
        return graphic->convertToClass(graphic->conversionClassForRotation());
    }
    if (scalesUnequally)
        return graphic->convertToClass(graphic->conversionClassForScaling());
    if (graphic->acceptsRotationTransform())
        return {graphic};
    return graphic->convertToClass(graphic->conversionClassForRotation());
}

} // namespace

bool VLDImage::acceptsConvertToClass(std::string_view targetClass) const {
    if (className() == targetClass || !source)
        return false;
    return source->className() == targetClass || source->acceptsConvertToClass(targetClass);
}

std::vector<Ref<VLDGraphic>> VLDImage::convertToClass(std::string_view targetClass) const {
    if (!source)
        return {};
    // A copy of the source is handed out, so converting again (after an undo, say) starts from the
    // source as it was and never carries the transform twice.
    Graphics graphics =
        source->className() == targetClass ? Graphics{source->copy()} : source->convertToClass(targetClass);
    graphics = prepareArrayForTransform(graphics);
    for (const Ref<VLDGraphic>& graphic : graphics)
        graphic->transformGraphic(combined);
    return graphics;
}

std::vector<Ref<VLDGraphic>>
VLDImage::prepareArrayForTransform(const std::vector<Ref<VLDGraphic>>& graphics) const {
    const platform::AffineTransformStruct coefficients = combined.transformStruct();
    const bool rotates = transformHasRotationOrSkew(coefficients);
    const bool scalesUnequally = transformHasUnequalScale(coefficients);
    if ((!rotates && !scalesUnequally) || graphics.empty())
        return graphics;
    if (std::all_of(graphics.begin(), graphics.end(), [&](const Ref<VLDGraphic>& graphic) {
            return acceptsNeededTransforms(*graphic, rotates, scalesUnequally);
        }))
        return graphics;
    Graphics prepared;
    for (const Ref<VLDGraphic>& graphic : graphics)
        for (Ref<VLDGraphic>& made : preparedGraphic(graphic, rotates, scalesUnequally))
            if (made)
                prepared.push_back(std::move(made));
    return prepared;
}
