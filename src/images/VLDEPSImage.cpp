#include "images/VLDEPSImage.h"

#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHatchDrawing.h"
#include "foundation/PathFill.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDLocalization.h"
#include "model/GraphicShadowCasting.h"
#include "model/VLDGraphicHatch.h"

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
    pageBitmap.clear();
    rep = data && !data->empty() ? platform::EpsImageRep::imageRepWithData(data->data(), data->size())
                                 : nullptr;
}

void VLDEPSImage::buildImageFromImageData() {
    if (imageData())
        buildImageRepWithData(imageData());
}

Rect VLDEPSImage::epsBoundingBox() const {
    return rep ? rep->boundingBox() : Rect{};
}

Rect VLDEPSImage::generateHiddenBounds() const {
    if (!rep)
        return Rect{};
    return VLDImage::generateHiddenBounds();
}

void VLDEPSImage::drawWithRect(platform::GraphicsContext& context, const Rect& rect,
                               const VLDColorModification& colorModification, bool toImage) const {
    double opacity = imageFraction();
    double tint = 0;
    if (colorModification.onColorMod()) {
        opacity *= colorModification.opacityColorMod();
        tint = colorModification.tintFractionColorMod();
    }
    if (colorModification.outlineColorMod() || !rep) {
        VLDImage::drawWithRect(context, rect, colorModification, toImage);
        return;
    }
    if (tint > kVectorPageModificationStep || std::fabs(opacity - 1) > kVectorPageModificationStep) {
        const Ref<platform::Image> bitmap =
            pageBitmap.bitmapFor(*rep->pdfRep(), 0, opacity, tint, colorModification);
        drawWithPicture(context, rect, VLDColorModification::noColorMod(), toImage, bitmap, 1);
        return;
    }
    const platform::AffineTransform transform = combinedTransforms().affineTransform();
    const Ref<const VLDGraphicStyle> style = graphicStyle();
    Ref<BezierPath> border;
    Ref<const VLDGraphicStyle> drawn;
    if (style && (style->drawsFill() || style->drawsLine())) {
        drawn = colorModification.modifyGraphicStyle(style);
        border = BezierPath::pathWithRect({imagePoint(), epsBoundingBox().size});
        border->transformUsing(transform);
        drawn->applyStyleToBezier(*border, graphicMinLineWidth(*this));
    }
    if (border && drawn->drawsLine() && drawn->strokePosition() == kStrokePositionBack)
        context.strokePath(*border, *drawn->applyLineColor());
    if (border && drawn->drawsFill())
        fillPathWithColor(context, border.get(), *drawn->applyFillColor());
    context.saveGraphicsState();
    context.concatenate(transform);
    rep->drawAtPoint(context, imagePoint());
    context.restoreGraphicsState();
    if (border && hatchIsOn()) {
        const HatchDrawTarget target = hatchDrawTargetOfGraphic(this);
        applyHatchWithBezier(*graphicHatch(), context, *border, &colorModification, &target);
    }
    if (border && drawn->drawsLine() && drawn->strokePosition() == kStrokePositionFront)
        context.strokePath(*border, *drawn->applyLineColor());
}

void VLDEPSImage::loadPropertyListRepresentation(const PlistValue& list) {
    VLDImage::loadPropertyListRepresentation(list);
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
