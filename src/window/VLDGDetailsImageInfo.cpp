/*
 * Fills the details drawer's picture facts and converts a bitmap between colour spaces. A sync
 * sends the image down one of two routes, loadImageRep for a bitmap or loadVectorImage for PDF,
 * EPS or no picture; both read the combined transform and end with the scales and turn going
 * through loadScalesAndTurn. The popup action finds the space of the chosen title, asks the image
 * for the mapped colours and hands them to changeColorSpace, which registers itself as its own
 * undo. The table of spaces ties the parts together: it gives the popup's items, their order and
 * the targets of a conversion.
 */
#include "window/VLDGDetailsImageInfo.h"

#include "attributes/VLDImageExt.h"
#include "canvas/VLDDocumentView.h"
#include "document/VLDDisplayDetails.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDColorSpaces.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "images/VLDEPSImage.h"
#include "images/VLDImage.h"
#include "images/VLDPDFImage.h"
#include "model/VLDGraphicNotifications.h"
#include "window/VLDGDetailsDrawer.h"

#include "platform/BitmapImageRep.h"
#include "platform/Image.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <typeinfo>

using platform::Ref;

namespace {

// Resolutions are worked out against the drawing's 72 points per inch; a rect this narrow or less
// shows that resolution itself.
constexpr double kImageInfoPointsPerInch = 72;
constexpr double kImageInfoNarrowestRect = 1;
// Kilobytes are decimal here, 1000 bytes of 8 bits, so the size worked out from bits and the one
// taken from bytes are in the same unit.
constexpr double kImageInfoBitsPerKiloByte = 8000;
constexpr double kImageInfoBytesPerKiloByte = 1000;

// The popup's titles and the colour spaces they convert to.
struct ImageInfoSpaceTitle {
    std::string_view colorSpace;
    // Compared with a bitmap's display name to tell whether it is in this space already; the item
    // titles themselves come from colorSpaceShortName.
    std::string_view displayName;
};
// The order matters: loadImageRep selects items by fixed index, 0 for RGB, 1 for CMYK and 2 for
// grey, so a change of order here needs the same change there.
constexpr ImageInfoSpaceTitle kImageInfoSpaces[] = {
    {platform::kCalibratedRGBColorSpace, kRGBTitle},
    {platform::kDeviceCMYKColorSpace, kDeviceCMYKTitle},
    {platform::kCalibratedWhiteColorSpace, kGrayScaleTitle},
};

// The buffer bounds the text: a number too long for it is cut at 63 characters rather than written
// past the end.
std::string imageInfoOneDecimal(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", value);
    return localizeDecimalSeparator(text);
}

// Also disables the field, so a bitmap loaded later has to enable it again, as loadImageRep does
// for both resolutions.
void imageInfoNotAvailable(platform::TextField& field) {
    field.setStringValue(notAvailableString());
    field.setEnabled(false);
}

} // namespace

VLDGDetailsImageInfo::VLDGDetailsImageInfo(VLDGDetailsDrawer& owner) : drawer(owner) {
    buildImageImageRepPopup();
}

void VLDGDetailsImageInfo::buildImageImageRepPopup() {
    platform::PopUpButton& popup = *info.colorSpace;
    popup.removeAllItems();
    for (const ImageInfoSpaceTitle& space : kImageInfoSpaces)
        popup.addItemWithTitle(colorSpaceShortName(space.colorSpace));
    // This item must stay last: loadVectorImage finds it as the item count less one.
    popup.addItemWithTitle("--" + notAvailableString() + "--");
}

// Worked out from the colour space and alpha alone. The real sample size is not asked for, so an
// RGB bitmap of 16 bits a sample still counts as 24 or 32.
int VLDGDetailsImageInfo::nominalBitsPerPixel(const platform::BitmapImageRep& rep) {
    const std::string_view space = colorSpaceDisplayName(rep.colorSpaceName());
    const bool alpha = rep.hasAlpha();
    if (space == kDeviceCMYKTitle)
        return alpha ? 40 : 32;
    // Grey has one colour sample: 8 bits, and 8 more for alpha.
    if (space == kGrayScaleTitle)
        return alpha ? 16 : 8;
    // A space that is neither CMYK nor grey is counted as RGB, just as loadImageRep selects the
    // RGB item for it.
    return alpha ? 32 : 24;
}

void VLDGDetailsImageInfo::syncImageImageRepPopupWithImageRep(
    const std::vector<Ref<platform::BitmapImageRep>>* reps, VLDImage& image) {
    // typeid compares the exact class, so a class derived from either of these would take the
    // bitmap route. These two go to loadVectorImage even when the picture has representations.
    const bool vector = typeid(image) == typeid(VLDPDFImage) || typeid(image) == typeid(VLDEPSImage);
    if (!vector && reps) {
        if (!reps->empty())
            loadImageRep(*reps->front(), image.visibleBounds(), image);
        return;
    }
    loadVectorImage(image);
}

void VLDGDetailsImageInfo::loadImageRep(const platform::BitmapImageRep& rep,
                                        const platform::Rect& drawingRect, VLDImage& image) {
    double xScale = 1, yScale = 1, degrees = 0;
    transformRotationAndScale(image.combinedTransforms().affineTransform(), &xScale, &yScale, &degrees);
    // A PDF or EPS shown before has switched these controls off, so they are switched on again for
    // each bitmap.
    info.colorSpaceEnabled = true;
    info.dotsPerInchX->setEnabled(true);
    info.dotsPerInchY->setEnabled(true);
    const std::string_view space = colorSpaceDisplayName(rep.colorSpaceName());
    info.colorSpace->selectItemAtIndex(space == kDeviceCMYKTitle ? 1 : space == kGrayScaleTitle ? 2 : 0);
    info.imageRep->setStringValue(localizedAppString("Bitmap"));
    // The product below starts in double, so large pixel counts cannot overflow an integer on the
    // way. The cast then drops the fraction: 24 bits by 100 by 33 pixels is 9.9 kilobytes, kept as
    // 9.
    const int bits = nominalBitsPerPixel(rep);
    info.bitsPerPixel->setStringValue(std::to_string(bits));
    // Whole kilobytes of the nominal depth, shown with one decimal.
    const auto kiloBytes = static_cast<std::int64_t>(double(bits) * rep.pixelsHigh() * rep.pixelsWide() /
                                                     kImageInfoBitsPerKiloByte);
    info.kiloBytes->setStringValue(groupedNumberString(1, static_cast<double>(kiloBytes)));
    const double width = drawingRect.size.width, height = drawingRect.size.height;
    // Resolution depends on the size in the drawing: 600 pixels across 144 points give 600 / 144 *
    // 72 = 300, and the same picture at half that width gives 600. The width test also keeps an
    // empty rect from dividing by zero.
    info.dotsPerInchX->setStringValue(imageInfoOneDecimal(
        width > kImageInfoNarrowestRect ? rep.pixelsWide() / width * kImageInfoPointsPerInch
                                        : kImageInfoPointsPerInch));
    info.dotsPerInchY->setStringValue(imageInfoOneDecimal(
        height > kImageInfoNarrowestRect ? rep.pixelsHigh() / height * kImageInfoPointsPerInch
                                         : kImageInfoPointsPerInch));
    loadScalesAndTurn(image, xScale, yScale, degrees);
    if (VLDDisplayDetails* details = drawer.displayDetails()) {
        const platform::Size size = image.sourceImageSize();
        details->reportLength(info.originalWidth.get(), size.width, image.graphicLayer(), false);
        details->reportLength(info.originalHeight.get(), size.height, image.graphicLayer(), false);
    }
}

void VLDGDetailsImageInfo::loadVectorImage(VLDImage& image) {
    double xScale = 1, yScale = 1, degrees = 0;
    transformRotationAndScale(image.combinedTransforms().affineTransform(), &xScale, &yScale, &degrees);
    const std::shared_ptr<const platform::PlistData>& data = image.imageData();
    // The size of the source data, not of any pixels, and with its fraction kept: 2500 bytes give
    // 2.5. An image without data gives 0.
    info.kiloBytes->setStringValue(
        groupedNumberString(1, data ? double(data->size()) / kImageInfoBytesPerKiloByte : 0));
    const platform::Rect bounds = image.hiddenBounds();
    if (VLDDisplayDetails* details = drawer.displayDetails()) {
        const VLDDocument* drawing = drawer.document();
        const VLDLayer* active = drawing ? drawing->activeLayer() : nullptr;
        details->reportLength(info.originalWidth.get(), bounds.size.width, active, false);
        details->reportLength(info.originalHeight.get(), bounds.size.height, active, false);
    }
    info.imageRep->setStringValue(typeid(image) == typeid(VLDPDFImage)   ? std::string("PDF")
                                  : typeid(image) == typeid(VLDEPSImage) ? std::string("EPS")
                                                                         : localizedAppString("Bitmap"));
    const platform::Size source = image.sourceImageSize();
    // The scale is the bounds against the source size, so bounds 300 wide from a source 200 wide
    // give 1.5. A source side of 1 or less is no basis for a ratio, and the transform's own scale
    // stands in.
    const double widthScale = source.width > 1 ? bounds.size.width / source.width : xScale;
    const double heightScale = source.height > 1 ? bounds.size.height / source.height : yScale;
    info.colorSpace->selectItemAtIndex(info.colorSpace->numberOfItems() - 1);
    info.colorSpaceEnabled = false;
    imageInfoNotAvailable(*info.dotsPerInchX);
    imageInfoNotAvailable(*info.dotsPerInchY);
    loadScalesAndTurn(image, widthScale, heightScale, degrees);
}

void VLDGDetailsImageInfo::loadScalesAndTurn(VLDImage& image, double xScale, double yScale, double degrees) {
    VLDDisplayDetails* details = drawer.displayDetails();
    if (!details)
        return;
    const GraphicLayer* layer = image.graphicLayer();
    details->reportRatio(info.widthPercent.get(), xScale, layer, false);
    details->reportRatio(info.heightPercent.get(), yScale, layer, false);
    // The transform gives its turn in degrees while the report takes radians, so 90 goes in as
    // about 1.571.
    details->reportAngle(info.rotation.get(), degrees * std::numbers::pi / 180, layer, false);
}

// ---- The colour space

void VLDGDetailsImageInfo::imageColorSpacePopupAction(const std::string& title) {
    auto* image = drawer.focusGraphicWithClass<VLDImage>();
    if (!image)
        return;
    // Stays null when no title matches, as for the not-available item, and then nothing is
    // converted.
    const ImageInfoSpaceTitle* target = nullptr;
    for (const ImageInfoSpaceTitle& space : kImageInfoSpaces)
        if (colorSpaceShortName(space.colorSpace) == title)
            target = &space;
    const Ref<platform::BitmapImageRep> bitmap =
        image->image() ? bestBitmapImageRep(*image->image()) : nullptr;
    // Compared by display name, so two spaces shown under one name count as the same and are not
    // converted.
    if (bitmap && target && colorSpaceDisplayName(bitmap->colorSpaceName()) != target->displayName) {
        if (const auto mapped = image->mappedColorDictionariesWithColorSpaceName(target->colorSpace)) {
            // Both lists are obtained before the image is touched; the unmapped one becomes the
            // inverse that goes into the undo.
            changeColorSpace(*image, *mapped, image->unmappedColorDictionaries());
            if (VLDDocument* drawing = drawer.document())
                drawing->undoManager()->setActionName(localizedAppString("Change Image Color Space"));
        }
    }
    drawer.invalidateGraphic(*image);
}

void VLDGDetailsImageInfo::changeColorSpace(VLDImage& image, const ColorDictionaries& apply,
                                            const ColorDictionaries& inverse,
                                            const std::optional<KeptPicture>& kept) {
    VLDDocument* drawing = drawer.document();
    if (!drawing)
        return;
    // Taken before either branch alters the image. The picture is copied, while the data is shared
    // through a pointer to const.
    const KeptPicture before{image.image() ? image.image()->copy() : nullptr, image.imageData()};
    if (kept) {
        // What these dictionaries made of the picture before, exactly, with the data it came from.
        image.setImage(kept->picture);
        image.setImageData(kept->data);
    } else {
        // Reached on the first run only: undo and redo both pass a kept picture, so neither maps
        // colours again and repeated steps add no rounding.
        image.mapWithColorDictionaries(apply);
    }
    const Ref<VLDImage> keep = Ref<VLDImage>::retaining(&image);
    // The state just replaced travels with the swapped lists, so each run leaves a step that
    // restores it exactly. The step keeps the image alive by its reference, but holds this object
    // by plain pointer, so this object must outlive it.
    drawing->undoManager()->registerUndo(
        &drawer, [this, keep, apply, inverse, before] { changeColorSpace(*keep, inverse, apply, before); });
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    center.postNotificationName(kColorSpaceChangeNotification, drawing->documentObject());
    center.postNotificationName(kGraphicDidChangeNotification, drawing->documentObject());
    if (VLDDocumentView* view = drawer.view())
        view->setNeedsDisplay(true);
}
