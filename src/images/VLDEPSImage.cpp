/*
 * Keeps EPS data together with the representation interpreted from it, and uses that to draw,
 * measure and convert the image. Setting data goes through buildImageRepWithData, which replaces
 * the data and representation together and empties the page bitmap. An image without data or with
 * empty data has a null rep, and bounds, drawing and conversion each have a branch for that.
 */
#include "images/VLDEPSImage.h"

#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHatchDrawing.h"
#include "foundation/PathFill.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDLocalization.h"
#include "images/pdf/VLDPDFCapture.h"
#include "model/GraphicShadowCasting.h"
#include "model/VLDGraphicHatch.h"
#include "model/VLDGroup.h"

#include "platform/BezierPath.h"
#include "platform/EpsImageRep.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"

#include <cmath>

using platform::BezierPath;
using platform::PlistValue;
using platform::Rect;
using platform::Ref;

VLDEPSImage::VLDEPSImage() = default;
VLDEPSImage::~VLDEPSImage() = default;

// Null or empty data still gives an image object, one whose rep is null; callers can't detect
// missing data by testing the result for null.
Ref<VLDEPSImage> VLDEPSImage::imageWithEPSData(std::shared_ptr<const platform::PlistData> data) {
    const Ref<VLDEPSImage> made = platform::make<VLDEPSImage>();
    made->buildImageRepWithData(std::move(data));
    return made;
}

Ref<VLDGraphic> VLDEPSImage::makeGraphicOfSameClass() const {
    return platform::make<VLDEPSImage>();
}

std::string VLDEPSImage::typeNameForMenu() {
    return localizedAppString("EPS Image");
}

Ref<VLDGraphic> VLDEPSImage::copy() const {
    const Ref<VLDGraphic> copied = VLDImage::copy();
    if (auto* eps = dynamic_cast<VLDEPSImage*>(copied.get())) {
        // The conversion is shared: it never changes once made.
        eps->rep = rep;
    }
    return copied;
}

void VLDEPSImage::buildImageRepWithData(std::shared_ptr<const platform::PlistData> data) {
    setImageData(data);
    // The page bitmap was made from the former representation, so keeping it would let old
    // contents be drawn for new data.
    pageBitmap.clear();
    rep = data && !data->empty() ? platform::EpsImageRep::imageRepWithData(data->data(), data->size())
                                 : nullptr;
}

// Without data the present rep stays, instead of being replaced by null.
void VLDEPSImage::buildImageFromImageData() {
    if (imageData())
        buildImageRepWithData(imageData());
}

Rect VLDEPSImage::epsBoundingBox() const {
    return rep ? rep->boundingBox() : Rect{};
}

// Nothing is drawn from a missing rep, so it takes up no area either.
Rect VLDEPSImage::generateHiddenBounds() const {
    if (!rep)
        return Rect{};
    return VLDImage::generateHiddenBounds();
}

void VLDEPSImage::drawWithRect(platform::GraphicsContext& context, const Rect& rect,
                               const VLDColorModification& colorModification, bool toImage) const {
    // This branch also catches a null rep, which the lines below dereference.
    if (colorModification.outlineColorMod() || !rep) {
        VLDImage::drawWithRect(context, rect, colorModification, toImage);
        return;
    }
    // A true answer means the page has been drawn through the bitmap; otherwise it is drawn as
    // vectors, so it must not go on after success.
    if (pageBitmap.drawModified(*this, *rep->pdfRep(), 0, context, rect, colorModification, toImage))
        return;
    drawVectorPageOpaque(context, colorModification, epsBoundingBox().size, false,
                         [&](platform::GraphicsContext& target) { rep->drawAtPoint(target, imagePoint()); });
}

void VLDEPSImage::loadPropertyListRepresentation(const PlistValue& list) {
    VLDImage::loadPropertyListRepresentation(list);
    // The data has to be loaded by the base class first. Testing rep avoids interpreting it a
    // second time if loading has built it already.
    if (!rep)
        buildImageRepWithData(imageData());
}

void fillEPSImagePropertyList(platform::PlistDictionary* list, const platform::PlistData& data,
                              const VLDAffineTrans* transform, double x, double y) {
    if (!list)
        return;
    list->set("Class", PlistValue::string(VLDEPSImage::kClassName));
    fillImageGraphicPropertyList(list, &data, transform, x, y);
}

// The answer doesn't depend on rep, so convertToClass may still give an empty list for a class
// accepted here.
bool VLDEPSImage::acceptsConvertToClass(std::string_view targetClass) const {
    return targetClass == VLDGroup::kClassName || VLDImage::acceptsConvertToClass(targetClass);
}

std::vector<Ref<VLDGraphic>> VLDEPSImage::convertToClass(std::string_view targetClass) const {
    if (targetClass != VLDGroup::kClassName)
        return VLDImage::convertToClass(targetClass);
    // The drawing is converted through the PDF the interpreter made of it.
    if (!rep || rep->pdfData().empty())
        return {};
    return convertPDFImageToGroup(*this, rep->pdfData());
}
