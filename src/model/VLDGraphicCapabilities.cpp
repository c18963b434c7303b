/*
 * Works out the base answers that need more than a constant, from the graphic's path, its kind and
 * its conversion class.
 */
#include "model/VLDGraphicCapabilities.h"

#include "model/VLDGraphic.h"

// VLDGraphic is the one class built on this interface.
const VLDGraphic& VLDGraphicCapabilities::ownerGraphic() const {
    return static_cast<const VLDGraphic&>(*this);
}

bool VLDGraphicCapabilities::acceptsKnife() const {
    return ownerGraphic().bezPath() != nullptr;
}

bool VLDGraphicCapabilities::acceptsConvertToClass(std::string_view className) const {
    return className == kVLDImageClassName && !isImage();
}

bool VLDGraphicCapabilities::canRotate() const {
    // An empty class name counts as no conversion.
    return acceptsRotationTransform() || !ownerGraphic().conversionClassForRotation().empty();
}
