/*
 * Turns content from outside the program (bitmaps, JPG, PDF and EPS bytes, archived equations)
 * into graphics for the canvas, and turns a PDF graphic holding an equation back into annotated
 * PDF bytes. Image makers answer null for bytes they can't show, and the equation reader leaves
 * such entries out. PDF and EPS graphics share one placing step that sets their bounds and mirrors
 * them. Archived equations are unpacked through a small archive reader, then built by the same PDF
 * maker as single pages, after which the archive's own settings are laid over the equation.
 */
#include "app/VLDAppForeignContent.h"

#include "attributes/VLDFlipSpec.h"
#include "attributes/VLDImageExt.h"
#include "images/LatexitEquation.h"
#include "images/VLDEPSImage.h"
#include "images/VLDImage.h"
#include "images/VLDJPGImage.h"
#include "images/VLDPDFImage.h"

#include "platform/BitmapImageRep.h"
#include "platform/Image.h"
#include "platform/PdfImageRep.h"
#include "platform/PropertyListSerialization.h"

#include <memory>
#include <optional>
#include <span>
#include <string>

using platform::Ref;

Ref<VLDGraphic> VLDAppForeignContent::makeImage(const platform::Image& image, const platform::Rect& frame) {
    return VLDImage::imageShowingImage(image, frame);
}

// The size is written only on success; on null the caller's variable keeps its old value. The
// graphic's bounds start at the origin, so moving it into place is left to the caller.
Ref<VLDGraphic> VLDAppForeignContent::makeJPGImage(const std::vector<std::uint8_t>& data,
                                                   platform::Size* size) {
    const Ref<VLDJPGImage> made =
        VLDJPGImage::imageWithData(std::make_shared<const platform::PlistData>(data));
    const Ref<platform::BitmapImageRep> bitmap = made->image() ? bestBitmapImageRep(*made->image()) : nullptr;
    if (!bitmap)
        return nullptr;
    const platform::Size shown = bitmap->size();
    if (size)
        *size = shown;
    made->setImagePoint({});
    made->setHiddenBounds(platform::makeRect(0, 0, shown.width, shown.height));
    made->setHiddenBoundsValid(true);
    return made;
}

// Both outputs are optional, and neither is touched when the bytes are no PDF. The size reported
// is that of the first page alone, even if later pages differ.
bool VLDAppForeignContent::pdfPageCount(const std::vector<std::uint8_t>& data, std::size_t* pages,
                                        platform::Size* pageSize) {
    const Ref<platform::PdfImageRep> pdf = platform::PdfImageRep::imageRepWithData(data.data(), data.size());
    if (!pdf)
        return false;
    if (pages)
        *pages = pdf->pageCount();
    if (pageSize)
        *pageSize = pdf->pageBounds(0).size;
    return true;
}

namespace {

// Pages of vector data grow upward: placed in frame and mirrored there, they stand upright on the canvas.
Ref<VLDGraphic> placedUpright(VLDImage& image, const platform::Rect& frame) {
    // The bounds must be in place before the flip, which mirrors the graphic as it stands. Callers
    // have to pass on the returned graphic rather than the image they handed in.
    image.setImagePoint(frame.origin);
    image.setHiddenBounds(frame);
    image.setHiddenBoundsValid(true);
    return image.flipWithFlipSpec(kFlipVertical);
}

} // namespace

// The page counts from zero: a three-page PDF accepts 0 to 2, and 3 gives null. The page is drawn
// to the caller's frame, whatever its own size.
Ref<VLDGraphic> VLDAppForeignContent::makePDFImage(const std::vector<std::uint8_t>& data, std::size_t page,
                                                   const platform::Rect& frame) {
    const Ref<VLDPDFImage> made =
        VLDPDFImage::imageWithPDFData(std::make_shared<const platform::PlistData>(data));
    if (!made->pdfImageRep() || page >= made->pdfImageRep()->pageCount())
        return nullptr;
    made->setPageNumber(static_cast<std::int64_t>(page));
    made->setCurrentFrame(static_cast<std::int64_t>(page));
    // A typeset equation keeps its source with the graphic.
    const std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());
    // The equation is attached before the flip below, because makeEquationImages looks for it on
    // the graphic that the flip returns.
    if (Ref<LatexitEquation> equation = LatexitEquation::equationWithAnnotatedPDFData(bytes)) {
        equation->setPDFData(made->imageData());
        made->setLatexitEquation(std::move(equation));
    }
    return placedUpright(*made, frame);
}

Ref<VLDGraphic> VLDAppForeignContent::makeEPSImage(const std::vector<std::uint8_t>& data,
                                                   platform::Point topLeft) {
    const Ref<VLDEPSImage> made =
        VLDEPSImage::imageWithEPSData(std::make_shared<const platform::PlistData>(data));
    if (!made->epsImageRep())
        return nullptr;
    // Unlike a PDF page, an EPS takes its size from its own bounding box; the caller chooses just
    // the corner.
    return placedUpright(*made, {topLeft, made->epsBoundingBox().size});
}

// Gives nothing for a graphic that isn't a PDF image or carries no equation. It may change the
// graphic: an equation found in the bytes is stored on it, so the next call needn't search again.
std::optional<std::vector<std::uint8_t>> VLDAppForeignContent::equationPDFData(VLDGraphic& graphic) {
    auto* pdf = dynamic_cast<VLDPDFImage*>(&graphic);
    if (!pdf || !pdf->imageData())
        return std::nullopt;
    Ref<LatexitEquation> equation = pdf->latexitEquation();
    if (!equation) {
        // A PDF that carries the marked fields is an equation even when nothing was read from it yet.
        const platform::PlistData& bytes = *pdf->imageData();
        equation = LatexitEquation::equationWithAnnotatedPDFData(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        if (!equation)
            return std::nullopt;
        equation->setPDFData(pdf->imageData());
        pdf->setLatexitEquation(equation);
    }
    // An equation can be attached without its PDF; the image's data fills in before the annotated
    // form is asked for.
    if (!equation->pdfData())
        equation->setPDFData(pdf->imageData());
    const std::shared_ptr<const platform::PlistData> annotated = equation->annotatedPDFData();
    if (!annotated)
        return std::nullopt;
    return std::vector<std::uint8_t>(annotated->begin(), annotated->end());
}

namespace {

// A keyed archive names its objects by index into "$objects"; values that are no reference stand as they
// are. A reference past the list reads as nothing.
class KeyedArchive {
public:
    // Keeps a reference to the root, not a copy, so the root must outlive the archive.
    explicit KeyedArchive(const platform::PlistValue& root) : root(root) {}
    // With five objects, {"CF$UID": 3} gives the fourth and {"CF$UID": 5} gives the empty value.
    // Just one step is followed: a reference found in the list is returned as it is.
    const platform::PlistValue& resolve(const platform::PlistValue& value) const {
        const std::optional<std::int64_t> index =
            value.isDictionary() ? value["CF$UID"].asInteger() : std::optional<std::int64_t>();
        if (!index)
            return value;
        const platform::PlistArray* objects = root["$objects"].asArray();
        if (!objects || *index < 0 || static_cast<std::size_t>(*index) >= objects->size())
            return nothing;
        return (*objects)[static_cast<std::size_t>(*index)];
    }
    // Bytes may stand directly or inside an object under "NS.data", which may again be a
    // reference, hence the second resolve. The pointer leads into the root's tree; null means no
    // bytes were found.
    const platform::PlistData* data(const platform::PlistValue& value) const {
        const platform::PlistValue& object = resolve(value);
        if (const platform::PlistData* bytes = object.asData())
            return bytes;
        return object.isDictionary() ? resolve(object["NS.data"]).asData() : nullptr;
    }
    const std::string* string(const platform::PlistValue& value) const {
        const platform::PlistValue& object = resolve(value);
        if (const std::string* text = object.asString())
            return text;
        return object.isDictionary() ? resolve(object["NS.string"]).asString() : nullptr;
    }

private:
    const platform::PlistValue& root;
    // A member rather than a local, since resolve returns a reference to it; that reference lasts
    // as long as the archive.
    platform::PlistValue nothing;
};

} // namespace

// Each equation is centred on the same point, so several of them lie on top of one another.
// Entries without a usable PDF are skipped: three entries, one lacking "pdfData", give two
// graphics.
std::vector<Ref<VLDGraphic>> VLDAppForeignContent::makeEquationImages(const std::vector<std::uint8_t>& data,
                                                                      platform::Point center) {
    platform::PlistValue root;
    if (!platform::PropertyListSerialization::propertyListFromData(std::span<const std::uint8_t>(data), &root,
                                                                   nullptr, nullptr) ||
        !root.isDictionary())
        return {};
    const KeyedArchive archive(root);
    const platform::PlistValue& top = archive.resolve(root["$top"]["root"]);
    // An array of equations, or one equation on its own.
    std::vector<const platform::PlistValue*> equations;
    // The pointers gathered here lead into root and archive, which both live until the function
    // returns.
    if (const platform::PlistArray* items = top.isDictionary() ? top["NS.objects"].asArray() : nullptr) {
        for (const platform::PlistValue& item : *items)
            equations.push_back(&archive.resolve(item));
    } else if (top.isDictionary()) {
        equations.push_back(&top);
    }
    std::vector<Ref<VLDGraphic>> made;
    for (const platform::PlistValue* stored : equations) {
        const platform::PlistData* pdf =
            stored->isDictionary() ? archive.data((*stored)["pdfData"]) : nullptr;
        if (!pdf)
            continue;
        const Ref<platform::PdfImageRep> page =
            platform::PdfImageRep::imageRepWithData(pdf->data(), pdf->size());
        // Checked before the bounds are read, as an empty PDF has no page 0 to measure.
        if (!page || page->pageCount() == 0)
            continue;
        const platform::Size size = page->pageBounds(0).size;
        // For center (100, 100) and a 40 by 20 page the frame starts at (80, 90).
        const platform::Rect frame{{center.x - size.width / 2, center.y - size.height / 2}, size};
        const Ref<VLDGraphic> graphic = makePDFImage(*pdf, 0, frame);
        auto* image = dynamic_cast<VLDPDFImage*>(graphic.get());
        if (!image)
            continue;
        Ref<LatexitEquation> equation = image->latexitEquation();
        // A PDF without annotations still becomes an equation, as the archive says it is one.
        if (!equation) {
            equation = LatexitEquation::make();
            equation->setPDFData(image->imageData());
        }
        // Values in the archive win over those read from the PDF's annotations; a missing one
        // leaves the equation's value alone. The title goes through the archive because it may be
        // stored as a reference.
        if (const std::optional<double> value = (*stored)["pointSize"].asReal())
            equation->setPointSize(*value);
        if (const std::optional<double> value = (*stored)["baseline"].asReal())
            equation->setBaseline(*value);
        if (const std::optional<std::int64_t> value = (*stored)["mode"].asInteger())
            equation->setMode(static_cast<std::int32_t>(*value));
        if (const std::string* title = archive.string((*stored)["title"]))
            equation->setTitle(*title);
        image->setLatexitEquation(std::move(equation));
        made.push_back(graphic);
    }
    return made;
}
