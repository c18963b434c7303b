/*
 * Keeps a PDF's bytes as a graphic's image data, reads a document representation from them and
 * draws one page of it. Creating, copying and loading pass through buildImageRepWithData, which
 * replaces the bytes, the representation and the cached page bitmap together. Bytes come from the
 * graphic itself or, failing that, from the drawing through the installed hooks and the graphic's
 * tag. Drawing offers the page to the bitmap first and draws vectors when that declines. The
 * stored form adds the page number and the equation to the base class's entries.
 */
#include "images/VLDPDFImage.h"

#include "images/LatexitEquation.h"
#include "images/SharedPDFDataHooks.h"
#include "images/pdf/VLDPDFCapture.h"
#include "model/VLDGroup.h"

#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHatchDrawing.h"
#include "foundation/PathFill.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDStoredFields.h"
#include "model/GraphicShadowCasting.h"
#include "model/VLDGraphicHatch.h"

#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"
#include "platform/HookSlot.h"
#include "platform/Image.h"
#include "platform/PdfImageRep.h"

#include <algorithm>
#include <cmath>
#include <limits>

using platform::BezierPath;
using platform::PlistValue;
using platform::Rect;
using platform::Ref;

namespace {

constexpr std::string_view kPDFPageNumberKey = "PageNumber";
constexpr std::string_view kPDFSharedDataTagKey = "SharedDataTag";
constexpr std::string_view kPDFDataImageKey = "DataImage";
constexpr std::string_view kPDFLatexitEquationKey = "LatexitEquation";

// Until hooks are installed here, sharedBytes returns null and a graphic without bytes of its own
// has no page to show.
HookSlot<SharedPDFDataHooks> sharedPDFDataHooksSlot;

} // namespace

void installSharedPDFDataHooks(SharedPDFDataHooks* hooks) {
    sharedPDFDataHooksSlot.install(hooks);
}

// Defined here, where LatexitEquation and PdfImageRep are complete types; the header only declares
// them.
VLDPDFImage::VLDPDFImage() = default;
VLDPDFImage::~VLDPDFImage() = default;

Ref<VLDPDFImage> VLDPDFImage::imageWithPDFData(std::shared_ptr<const platform::PlistData> data) {
    const Ref<VLDPDFImage> made = platform::make<VLDPDFImage>();
    made->buildImageRepWithData(std::move(data));
    return made;
}

Ref<VLDGraphic> VLDPDFImage::makeGraphicOfSameClass() const {
    return platform::make<VLDPDFImage>();
}

std::string VLDPDFImage::typeNameForMenu() {
    return localizedAppString("PDF Image");
}

Ref<VLDGraphic> VLDPDFImage::copy() const {
    const Ref<VLDGraphic> copied = VLDImage::copy();
    if (auto* pdf = dynamic_cast<VLDPDFImage*>(copied.get())) {
        // The copy holds the bytes itself: no shared-data tag.
        pdf->buildImageRepWithData(imageData());
        // Set directly rather than through setPageNumber, since buildImageRepWithData has just
        // cleared the copy's bitmap. The equation is duplicated, so the two graphics do not hold
        // the same equation object.
        pdf->page = page;
        pdf->equation = equation ? equation->copy() : nullptr;
    }
    return copied;
}

std::shared_ptr<const platform::PlistData> VLDPDFImage::sharedBytes() const {
    SharedPDFDataHooks* hooks = sharedPDFDataHooksSlot.installed();
    if (!hooks || !graphicDocument() || !sharedTag)
        return nullptr;
    const std::vector<std::uint8_t>* bytes = hooks->sharedPDFData(*graphicDocument(), *sharedTag);
    // The hooks' vector is copied into a new block, so the result stays valid if the drawing later
    // drops its own bytes. Every call makes another copy, which is why callers ask for imageData()
    // first.
    return bytes ? std::make_shared<const platform::PlistData>(*bytes) : nullptr;
}

void VLDPDFImage::buildImageRepWithData(std::shared_ptr<const platform::PlistData> data) {
    if (!data)
        data = sharedBytes();
    setImageData(data);
    // The bitmap does not remember which document it was rendered from, so it must go whenever the
    // bytes change. Null or empty data also ends with a null representation.
    pageBitmap.clear();
    rep = data && !data->empty() ? platform::PdfImageRep::imageRepWithData(data->data(), data->size())
                                 : nullptr;
}

void VLDPDFImage::buildImageFromImageData() {
    // The bytes make the page; there is no bitmap to fit into stored bounds.
    std::shared_ptr<const platform::PlistData> data = imageData() ? imageData() : sharedBytes();
    // With no bytes from either source the present representation stays, whereas
    // buildImageRepWithData would reset it to null.
    if (!data)
        return;
    const bool hadPage = rep != nullptr;
    buildImageRepWithData(std::move(data));
    // Bounds worked out while the page was missing were empty.
    if (!hadPage && rep)
        invalidateBounds();
}

void VLDPDFImage::loadPDFImages(platform::Object* images) {
    // An object of another type, or null, is ignored. The list retains the graphic, which stays
    // alive as long as its entry does.
    if (auto* list = dynamic_cast<PDFImageList*>(images))
        list->images.push_back(Ref<VLDPDFImage>::retaining(this));
}

Rect VLDPDFImage::pdfBounds() const {
    // A negative page number is shown as page 0, the same clamp drawWithRect and convertToClass
    // use, so bounds and drawing agree on the page: -3 gives the bounds of page 0.
    return rep ? rep->pageBounds(static_cast<std::size_t>(std::max<std::int64_t>(page, 0))) : Rect{};
}

void VLDPDFImage::setLatexitEquation(Ref<LatexitEquation> value) {
    equation = std::move(value);
}

void VLDPDFImage::setPageNumber(std::int64_t value) {
    page = value;
    // The bitmap's keys hold opacity and tint but no page number; without this a tinted graphic
    // would go on showing the previous page.
    pageBitmap.clear();
}

Rect VLDPDFImage::generateHiddenBounds() const {
    // Without a readable page the stored bounds are kept as they were.
    if (!rep || pdfBounds().size.width <= 0)
        return Rect{};
    return VLDImage::generateHiddenBounds();
}

void VLDPDFImage::drawWithRect(platform::GraphicsContext& context, const Rect& rect,
                               const VLDColorModification& colorModification, bool toImage) const {
    // Outlines are left to the base class and need no PDF page, so this comes before the test for
    // a representation.
    if (colorModification.outlineColorMod()) {
        VLDImage::drawWithRect(context, rect, colorModification, toImage);
        return;
    }
    if (!rep)
        return;
    const std::size_t shownPage = static_cast<std::size_t>(std::max<std::int64_t>(page, 0));
    // True means the bitmap path has handled the drawing. Past this point opacity is within 0.02
    // of 1 and tint is at most 0.02, so the page can be drawn as plain vectors.
    if (pageBitmap.drawModified(*this, *rep, shownPage, context, rect, colorModification, toImage))
        return;
    // Drawn before the page so that the page lies over its own shadow.
    if (shadowIsOn())
        imageDrawShadowWithRect(context, rect, colorModification, toImage);
    drawVectorPageOpaque(
        context, colorModification, pdfBounds().size, true,
        [&](platform::GraphicsContext& target) { rep->drawPage(target, shownPage, imagePoint()); });
}

std::span<const VLDStoredField<VLDPDFImage>> VLDPDFImage::storedFields() {
    using Field = VLDStoredField<VLDPDFImage>;
    // Static, because the returned span points into the table. A page number outside 0 to
    // 2147483647 is repaired to 0 on reading, so a stored -1 opens page 0.
    static constexpr Field table[] = {
        Field::realOf<&VLDPDFImage::page>(kPDFPageNumberKey)
            .withPrecision(0)
            .inRange(0, std::numeric_limits<std::int32_t>::max(), VLDOutOfRange::repaired)
            .repairedTo(0),
        // Read, never written: a graphic saved again carries its bytes itself.
        Field::custom(kPDFSharedDataTagKey, nullptr,
                      [](VLDPDFImage& image, const PlistValue& list, std::string_view key) {
                          vld_stored::readText(list, key, &image.sharedTag);
                      }),
        Field::custom(
            kPDFLatexitEquationKey,
            [](const VLDPDFImage& image, platform::PlistDictionary& list, std::string_view key) {
                if (!image.equation)
                    return;
                // The bytes are stored once, as the image data.
                PlistValue stored = image.equation->propertyListRepresentation();
                // Only the list just made for storing loses the entry; the equation keeps its PDF.
                if (platform::PlistDictionary* entries = stored.mutableDictionary())
                    entries->remove("pdfData");
                list.set(std::string(key), std::move(stored));
            },
            [](VLDPDFImage& image, const PlistValue& list, std::string_view key) {
                if (!list[key].isDictionary())
                    return;
                image.equation = LatexitEquation::make();
                image.equation->loadPropertyListRepresentation(list[key]);
                // Puts back what the writer left out: an equation stored without its PDF takes the
                // image data. The base class must therefore have read the image data before this
                // field runs.
                if (!image.equation->pdfData())
                    image.equation->setPDFData(image.imageData());
            }),
    };
    return table;
}

PlistValue VLDPDFImage::propertyListRepresentation() const {
    PlistValue list = VLDImage::propertyListRepresentation();
    writeStoredFields(storedFields(), *this, *list.mutableDictionary());
    return list;
}

void VLDPDFImage::loadPropertyListRepresentation(const PlistValue& list) {
    // The order matters: the base class reads the image data first, the representation is built
    // from it if there is none yet, and the equation field read last may borrow those same bytes.
    VLDImage::loadPropertyListRepresentation(list);
    if (!rep)
        buildImageRepWithData(imageData());
    readStoredFields(storedFields(), list, *this);
}

bool VLDPDFImage::readsStoredKey(std::string_view key) const {
    return storedFieldsHoldKey<VLDPDFImage>(storedFields(), key) || VLDImage::readsStoredKey(key);
}

void fillPDFImagePropertyList(platform::PlistDictionary* list, std::int64_t pageNumber,
                              const PlistValue& data, const VLDAffineTrans* transform, double x, double y) {
    if (!list)
        return;
    list->set("Class", PlistValue::string(VLDPDFImage::kClassName));
    // Written as text, so page 2 becomes "2". The number is not checked here; the stored field's
    // range repairs a bad one when the list is read.
    list->set(platform::PlistKey::constant(kPDFPageNumberKey),
              PlistValue::string(std::to_string(pageNumber)));
    list->set(platform::PlistKey::constant(kPDFDataImageKey), data);
    fillImageGraphicPropertyList(list, nullptr, transform, x, y);
}

bool VLDPDFImage::acceptsConvertToClass(std::string_view targetClass) const {
    return targetClass == VLDGroup::kClassName || VLDImage::acceptsConvertToClass(targetClass);
}

std::vector<Ref<VLDGraphic>> VLDPDFImage::convertToClass(std::string_view targetClass) const {
    if (targetClass != VLDGroup::kClassName)
        return VLDImage::convertToClass(targetClass);
    // A graphic that has only a tag can still be converted, through the drawing's bytes. With no
    // bytes at all the result is an empty list.
    const std::shared_ptr<const platform::PlistData> bytes = imageData() ? imageData() : sharedBytes();
    if (!bytes || bytes->empty())
        return {};
    return convertPDFImageToGroup(*this, *bytes, static_cast<std::size_t>(std::max<std::int64_t>(page, 0)));
}
