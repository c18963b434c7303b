/*
 * Writes an image graphic to a property list, reads it back, and fills such lists for imported
 * bitmaps. A table of stored fields carries the plain values, such as transform, image point and
 * opacity. The picture goes into one of several forms, chosen on writing by the source bytes,
 * picks and compatibility setting, and looked for on reading in a fixed order. Loading takes the
 * fields first, then the picture, then its alpha mask, since later steps build on earlier ones.
 * Separate methods describe the natural or current placement as a list and lay such a list over
 * the graphic.
 */
#include "images/VLDImage.h"

#include "images/VLDImageMask.h"

#include "attributes/VLDDashPattern.h"
#include "attributes/VLDImageExt.h"
#include "attributes/VLDImageTiles.h"
#include "foundation/ReverseCompatibleSetting.h"
#include "foundation/VLDArchiveStoreTargetO.h"
#include "foundation/VLDDataArchive.h"
#include "foundation/VLDGeometryPlists.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDStoredFields.h"
#include "model/GraphicTagGenerator.h"

#include "platform/ArchiveStream.h"
#include "platform/BitmapImageRep.h"
#include "platform/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

using platform::Image;
using platform::PlistData;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Key names of the stored form. Writing and reading share them, so a renamed key would make
// entries saved earlier go unseen.
constexpr std::string_view kImageTransformKey = "ImageTransform";
constexpr std::string_view kXImagePointKey = "XImagePoint";
constexpr std::string_view kYImagePointKey = "YImagePoint";
constexpr std::string_view kCompositeKey = "CompositeOperation";
constexpr std::string_view kPercentKey = "ImagePercent";
constexpr std::string_view kCurrentFrameKey = "CurrentFrame";
constexpr std::string_view kSourceKey = "ImageSource";
constexpr std::string_view kAnimateKey = "AnimateImage";
constexpr std::string_view kVersionMarkKey = "PostSnowLeopardChangesImage";
constexpr std::string_view kDashKey = "ImageDashPattern";
constexpr std::string_view kXlinkKey = "XlinkReference";
// The picture has three forms, each with an inline key and a key for an archive reference: source
// bytes (DataImage, ImageDataDataArchive), typed stream (Image, ImageArchiveDataArchive) and PNG
// (PNG_Image, ImagePNGDataArchive). PNG_Image is read here but not written.
constexpr std::string_view kDataImageKey = "DataImage";
constexpr std::string_view kDataArchiveKey = "ImageDataDataArchive";
constexpr std::string_view kImageKey = "Image";
constexpr std::string_view kImageArchiveKey = "ImageArchiveDataArchive";
constexpr std::string_view kPNGArchiveKey = "ImagePNGDataArchive";
// Matters to the typed stream form alone. The text NO means that the rows are upright; with no
// entry they are taken as upside down.
constexpr std::string_view kFlippedKey = "ImageFlipped";
constexpr std::string_view kPNGImageKey = "PNG_Image";
constexpr std::string_view kImageBoundsKey = "Bounds";
constexpr std::string_view kClassKey = "Class";
constexpr std::string_view kTagKey = "GraphicID";
constexpr std::string_view kJPGClassName = "VLDJPGImage";

// A picture whose stored bounds differ from the decoded size by no more than this keeps its decoded
// size: the difference is rounding, not a resize.
constexpr double kFitTolerance = 1;
// A decoded picture this thin or thinner cannot be scaled to its stored size.
constexpr double kMinFitSide = 0.05;

std::string numberText(double value) {
    return decimalStringWithPrecision(numberStringPrecision(), value);
}

double numberValue(const PlistValue& value) {
    return value.doubleValue();
}

// The transform a stored entry names: a dictionary, or a "matrix …" text; nothing for anything else.
std::optional<platform::AffineTransformStruct> storedTransform(const PlistValue& value) {
    if (value.isDictionary())
        return transformFromPropertyList(value);
    if (value.isString() && value.stringValue().starts_with("matrix"))
        return transformFromMatrixString(value.stringValue());
    return std::nullopt;
}

// An archive-store reference to bytes, or the bytes' dictionary without a store; the store keeps the
// archive alive while it writes.
PlistValue dataArchiveReference(std::shared_ptr<const PlistData> data, VLDArchiveStore* store) {
    const Ref<VLDDataArchive> archive = makeArchiveTarget<VLDDataArchive>(std::move(data));
    // The store is attached for this one call and taken off again, so the archive does not keep a
    // pointer to it.
    archive->setArchiveStoreRef(store);
    PlistValue reference = archive->propertyListRepresentation();
    archive->setArchiveStoreRef(nullptr);
    return reference;
}

std::shared_ptr<const PlistData> resolvedData(const PlistValue& reference, VLDArchiveStore* store) {
    const Ref<VLDDataArchive> archive = makeArchiveTarget<VLDDataArchive>();
    // Attached before loading, so that a reference into the store can be resolved while it is
    // read.
    archive->setArchiveStoreRef(store);
    archive->loadPropertyListRepresentation(reference);
    archive->setArchiveStoreRef(nullptr);
    return archive->archiveData();
}

// The picture in our typed archive stream; empty when it cannot be written.
PlistData archivedImage(const Image& image) {
    PlistData data;
    if (!platform::archivedDataWithObject(&image, &data, nullptr))
        return {};
    return data;
}

Ref<Image> unarchivedImage(const PlistData& data) {
    Ref<platform::Object> object;
    // Bytes that cannot be unarchived give null, and the caller then skips the flip.
    if (!platform::unarchiveObject(data, &object, nullptr))
        return nullptr;
    return platform::refCast<Image>(object);
}

// The typed-stream form keeps its rows upside down; the picture is flipped around the writing only.
PlistData archivedFlippedImage(Image& image) {
    // The rows are turned back only when the first flip reported a change; otherwise the second
    // call could leave the picture altered.
    const bool flipped = flipImageBitmapVertically(image) != 0;
    PlistData data = archivedImage(image);
    if (flipped)
        flipImageBitmapVertically(image);
    return data;
}

// A copy with bitmaps of its own, so that turning its rows for writing never changes the graphic's picture.
Ref<Image> uprightCopy(const Image& picture) {
    const Ref<Image> turned = picture.copy();
    // A separate list, because the loop removes and adds representations on the picture while it
    // walks them.
    std::vector<Ref<platform::BitmapImageRep>> reps = turned->representations();
    for (const Ref<platform::BitmapImageRep>& rep : reps) {
        turned->removeRepresentation(*rep);
        turned->addRepresentation(rep->copy());
    }
    return turned;
}

} // namespace

// Writing

namespace {

using ImageField = VLDStoredField<VLDImage>;

// One coordinate of the image point, each under a key of its own.
template <double Point::*Axis> constexpr ImageField imagePointAxis(std::string_view key) {
    ImageField field = ImageField::of(key, VLDFieldKind::real);
    field.realValue = [](const VLDImage& image) { return image.imagePoint().*Axis; };
    // Starts from the whole current point and replaces one axis, so reading y does not undo the x
    // read before it.
    field.setRealValue = [](VLDImage& image, double value) {
        Point moved = image.imagePoint();
        moved.*Axis = value;
        image.setImagePoint(moved);
    };
    return field.inRange(-vld_stored::kMaxStoredCoordinate, vld_stored::kMaxStoredCoordinate,
                         VLDOutOfRange::repaired);
}

// This and compositeFromName pass the same flag; if they differed, a name written by one might not
// be understood by the other.
std::optional<std::string> compositeName(std::int64_t code) {
    return VLDImage::compositeOperationName(static_cast<std::uint32_t>(code), false);
}

std::int64_t compositeFromName(std::string_view name) {
    return VLDImage::compositeOperationFromString(name, false);
}

// A matrix with a coefficient that is no number or far beyond any drawing would take the picture off
// every page: it is none, and the repair is counted.
platform::AffineTransformStruct usableTransform(const platform::AffineTransformStruct& m) {
    // The negated comparison catches NaN as well as large values. One bad coefficient drops all
    // six, since the rest mean little without it.
    for (const double v : {m.m11, m.m12, m.m21, m.m22, m.tX, m.tY})
        if (!(std::fabs(v) <= vld_stored::kMaxStoredCoordinate)) {
            vld_stored::noteRepair();
            return {};
        }
    return m;
}

} // namespace

// Writing, reading and readsStoredKey all work from this table, so an entry added here is covered
// by the three of them.
std::span<const VLDStoredField<VLDImage>> VLDImage::storedFields() {
    using Field = ImageField;
    // CurrentFrame is written without decimals, and a stored value outside 0 to 2147483647 is read
    // as 0 instead of being moved to the nearer bound.
    static constexpr Field table[] = {
        // Written even when it is the identity; one that cannot be read is the identity.
        Field::custom(
            kImageTransformKey,
            [](const VLDImage& image, PlistDictionary& list, std::string_view key) {
                list.set(std::string(key), transformToPropertyList(image.combined.transformStruct()));
            },
            [](VLDImage& image, const PlistValue& list, std::string_view key) {
                // combined is replaced in each case, so a list without ImageTransform gives the
                // default transform rather than keeping the one held before.
                const std::optional<platform::AffineTransformStruct> stored = storedTransform(list[key]);
                VLDAffineTrans transform;
                if (stored)
                    transform.setTransformStruct(usableTransform(*stored));
                image.combined = transform;
            }),
        imagePointAxis<&Point::x>(kXImagePointKey),
        imagePointAxis<&Point::y>(kYImagePointKey),
        Field::namedCode<&VLDImage::composite>(kCompositeKey, compositeName, compositeFromName),
        // Opacity, from clear to opaque.
        Field::real(kPercentKey, &VLDImage::fraction).inRange(0, 1, VLDOutOfRange::repaired),
        Field::realOf<&VLDImage::frame>(kCurrentFrameKey)
            .withPrecision(0)
            .inRange(0, std::numeric_limits<std::int32_t>::max(), VLDOutOfRange::repaired)
            .repairedTo(0),
        Field::graphicReference<&VLDImage::source>(kSourceKey),
        Field::flag(kAnimateKey, &VLDImage::animate),
        // Tells readers the picture's rows are stored the current way up.
        Field::custom(
            kVersionMarkKey,
            [](const VLDImage&, PlistDictionary& list, std::string_view key) {
                // The null that follows stands where a reader would be: the mark is written, but
                // loading takes nothing from it.
                list.set(std::string(key), PlistValue::string("YES"));
            },
            nullptr),
        Field::nested<&VLDImage::dashes, &VLDDashPattern::sharedDefaultDefault>(kDashKey).writtenWhen(
            [](const VLDImage& image) {
                // An unset or empty pattern is left out of the list. dashes may be null, so it is
                // tested before it is used.
                return image.dashes && image.dashes->dash() && image.dashes->countDash() > 0;
            }),
        Field::optionalText<&VLDImage::xlink>(kXlinkKey),
    };
    return table;
}

PlistValue VLDImage::propertyListRepresentation() const {
    PlistValue list = VLDGraphic::propertyListRepresentation();
    VLDStoredContext context{archiveStoreRef()};
    writeStoredFields(storedFields(), *this, *list.mutableDictionary(), &context);
    // Kept out of the table because the form depends on several members at once: source bytes,
    // picks, bitmap type and compatibility.
    addImageArchiveToDictionary(list.mutableDictionary());
    return list;
}

// Takes the first form that applies: source bytes, then the unmasked picture with its mask, then
// the current picture. For example, an RGB picture with alpha but no source bytes or picks is
// written as ImagePNGDataArchive in compatible mode, and as Image with its rows turned otherwise.
void VLDImage::addImageArchiveToDictionary(PlistDictionary* list) const {
    const bool compatible = reverseCompatible() != kReverseCompatibleDefault;
    const Ref<VLDImageMask> savedMask = savedAlphaMask();
    if (sourceData) {
        // Compatible lists go through the archive store; the others carry the bytes inline.
        if (compatible) {
            PlistValue reference = dataArchiveReference(sourceData, archiveStoreRef());
            if (!reference.isNull())
                list->set(platform::PlistKey::constant(kDataArchiveKey), std::move(reference));
        } else {
            list->set(platform::PlistKey::constant(kDataImageKey), PlistValue::data(*sourceData));
        }
        // The picks are not part of the source bytes, so without the mask the cleared areas would
        // be opaque again after loading.
        if (savedMask)
            list->set(platform::PlistKey::constant(kImageAlphaMaskKey),
                      savedMask->propertyListRepresentation());
        return;
    }
    // The picture as it was before the first pick, with the union mask that reading applies again.
    if (savedMask && unmaskedPicture) {
        // Written inline in both modes and without an ImageFlipped entry, so reading turns the
        // rows upright again. The copy is needed because archivedFlippedImage flips the very image
        // it is given.
        PlistData archived = archivedFlippedImage(*uprightCopy(*unmaskedPicture));
        if (!archived.empty())
            list->set(platform::PlistKey::constant(kImageKey), PlistValue::data(std::move(archived)));
        list->set(platform::PlistKey::constant(kImageAlphaMaskKey), savedMask->propertyListRepresentation());
        return;
    }
    if (!picture)
        return;
    if (compatible) {
        // Tells the typed stream reader not to turn the rows, as archivedImage below writes them
        // as they are. The PNG reader does not look at it.
        list->set(platform::PlistKey::constant(kFlippedKey), PlistValue::string("NO"));
        const Ref<platform::BitmapImageRep> bitmap = bestBitmapImageRep(*picture);
        // Bitmaps without alpha or in another colour model, such as CMYK, go on to the typed
        // stream below.
        if (bitmap && bitmap->hasAlpha() && bitmap->colorSpaceModel() == platform::ColorSpaceModel::rgb) {
            PlistData png = bitmap->representationUsingType(platform::BitmapFileType::png);
            if (png.empty())
                return;
            list->set(
                std::string(kPNGArchiveKey),
                dataArchiveReference(std::make_shared<const PlistData>(std::move(png)), archiveStoreRef()));
            return;
        }
        PlistData archived = archivedImage(*picture);
        if (!archived.empty())
            list->set(platform::PlistKey::constant(kImageArchiveKey),
                      dataArchiveReference(std::make_shared<const PlistData>(std::move(archived)),
                                           archiveStoreRef()));
        return;
    }
    // No ImageFlipped entry is written on this path, so the rows have to be stored upside down for
    // the reader to turn them.
    PlistData archived = archivedFlippedImage(*uprightCopy(*picture));
    if (!archived.empty())
        list->set(platform::PlistKey::constant(kImageKey), PlistValue::data(std::move(archived)));
}

// Reading

bool VLDImage::readsStoredKey(std::string_view key) const {
    // Keys in the table are found here; those of the picture forms and the mask are handled
    // outside it and have to be listed below. A new form needs its key added there.
    if (storedFieldsHoldKey<VLDImage>(storedFields(), key))
        return true;
    // Written back beside the form written now, another form would store the picture twice, and the first
    // form a read looks for would win.
    for (std::string_view form : {kDataImageKey, kDataArchiveKey, kImageKey, kImageArchiveKey, kPNGArchiveKey,
                                  kFlippedKey, kPNGImageKey, kImageAlphaMaskKey})
        if (key == form)
            return true;
    return false;
}

void VLDImage::loadPropertyListRepresentation(const PlistValue& list) {
    // The base class goes first, since the PNG form is later fitted to the hidden bounds in force
    // at that point.
    VLDGraphic::loadPropertyListRepresentation(list);
    // A key missing from the list stands for its default, not for what the graphic held before.
    source = nullptr;
    animate = false;
    xlink.reset();
    VLDStoredContext context{archiveStoreRef()};
    readStoredFields(storedFields(), list, *this, &context);
    // The picture is fitted into the bounds and transform read above.
    loadImageFromDictionary(list);
    // Comes last, because it clears pixels in a copy of the picture just loaded and gives up when
    // there is none.
    loadImageMaskWithDictionary(list);
}

// The first form present wins: source bytes, then typed stream, then PNG. A list with none of them
// leaves the picture as it was.
void VLDImage::loadImageFromDictionary(const PlistValue& list) {
    VLDArchiveStore* store = archiveStoreRef();
    const auto dataOf = [&](std::string_view referenceKey,
                            std::string_view inlineKey) -> std::shared_ptr<const PlistData> {
        // A reference is preferred to inline bytes when both are present. With neither, the result
        // is null and the callers have to cope with it.
        if (!list[referenceKey].isNull())
            return resolvedData(list[referenceKey], store);
        if (const PlistData* bytes = list[inlineKey].asData())
            return std::make_shared<const PlistData>(*bytes);
        return nullptr;
    };
    if (!list[kDataArchiveKey].isNull() || !list[kDataImageKey].isNull()) {
        // Kept for the next save, which writes source bytes as they are instead of encoding the
        // picture again.
        sourceData = dataOf(kDataArchiveKey, kDataImageKey);
        buildImageFromImageData();
        return;
    }
    if (!list[kImageArchiveKey].isNull() || !list[kImageKey].isNull()) {
        const std::shared_ptr<const PlistData> archived = dataOf(kImageArchiveKey, kImageKey);
        const PlistValue& flippedEntry = list[kFlippedKey];
        // A missing entry, one that is not text, or any text other than NO counts as upside down.
        const bool storedUpright = flippedEntry.isString() && flippedEntry.stringValue() == "NO";
        // The label names the orientation because the same bytes give two different pictures
        // depending on it.
        setImage(decodedOnce(archived, storedUpright ? "archived upright" : "archived flipped",
                             [&]() -> Ref<Image> {
                                 Ref<Image> image = archived ? unarchivedImage(*archived) : nullptr;
                                 // The flip is part of the decoding, so setImage receives a
                                 // picture that is already upright.
                                 if (image && !storedUpright)
                                     flipImageBitmapVertically(*image);
                                 return image;
                             }));
        checkCacheLock();
        return;
    }
    if (!list[kPNGArchiveKey].isNull() || !list[kPNGImageKey].isNull()) {
        // Taken before the picture is loaded, because fitIntoBounds compares the stored bounds
        // with those of the decoded picture.
        const Rect before = hiddenBounds();
        const std::shared_ptr<const PlistData> data = dataOf(kPNGArchiveKey, kPNGImageKey);
        loadImageWithUnarchivedObject(decodedOnce(data, "png", [&]() -> Ref<Image> {
            Ref<Image> image = data ? Image::imageWithData(data->data(), data->size()) : nullptr;
            return image ? ensureBitmapImageRep(image) : nullptr;
        }));
        fitIntoBounds(before);
        // Once bytes were found, the picture counts as source data: the next save uses the source
        // data keys, not the PNG ones.
        sourceData = data;
    }
}

// Scales the decoded picture to the stored size and moves it to the stored origin. Decoded at 100
// by 50 with stored bounds of 200 by 100, it is scaled by 2 both ways.
void VLDImage::fitIntoBounds(const Rect& before) {
    const Rect decoded = generateHiddenBounds();
    // Keeps the divisors below above zero, and in its negated form also turns away NaN.
    if (!(decoded.size.width > kMinFitSide && decoded.size.height > kMinFitSide))
        return;
    // No stored size (data without "Bounds", a fresh graphic): the picture keeps its own size rather
    // than shrinking to nothing.
    if (!(before.size.width > kMinFitSide && before.size.height > kMinFitSide))
        return;
    // Both sides must be close for the picture to be left alone: 100.4 by 50 against a stored 100
    // by 50 stays, while 100.4 by 53 is scaled on both axes.
    if (std::fabs(decoded.size.width - before.size.width) <= kFitTolerance &&
        std::fabs(decoded.size.height - before.size.height) <= kFitTolerance)
        return;
    scaleImage(platform::AffineTransform::scaling(before.size.width / decoded.size.width,
                                                  before.size.height / decoded.size.height),
               before.origin);
    // Measured again, since scaling can move the origin. With a stored origin of (10, 20) and a
    // scaled one of (15, 25), the picture is moved by (-5, -5).
    const Rect scaled = generateHiddenBounds();
    combined.affineTransform().appendTransform(platform::AffineTransform::translation(
        before.origin.x - scaled.origin.x, before.origin.y - scaled.origin.y));
    // The move has made the bounds just measured out of date, so they are worked out once more and
    // the visible and selected bounds are marked stale.
    generateHiddenBounds();
    setVisibleBoundsValid(false);
    setSelectedBoundsValid(false);
}

// Natural size

PlistValue VLDImage::naturalProperties() const {
    // Describes the picture at its own size with a default transform, keeping its present corner.
    // Bounds of 200 by 100 at (10, 20) with a source of 400 by 300 give an image point of (10, 20)
    // and bounds of 400 by 300 there. The graphic itself is not changed.
    const Rect bounds = hiddenBounds();
    PlistDictionary set;
    set.set(platform::PlistKey::constant(kImageTransformKey),
            transformToPropertyList(platform::AffineTransformStruct{}));
    set.set(platform::PlistKey::constant(kXImagePointKey),
            PlistValue::string(sixDecimalString(bounds.origin.x)));
    set.set(platform::PlistKey::constant(kYImagePointKey),
            PlistValue::string(sixDecimalString(bounds.origin.y)));
    const platform::Size size = sourceImageSize();
    set.set(platform::PlistKey::constant(kImageBoundsKey),
            PlistValue::string(rectStringWithPrecision(
                numberStringPrecision(),
                platform::makeRect(bounds.origin.x, bounds.origin.y, size.width, size.height))));
    return PlistValue::dictionary(std::move(set));
}

PlistValue VLDImage::currentNaturalProperties() const {
    // Fills the same four keys as naturalProperties, so a list taken before a change can be given
    // to overlayProperties to go back, within the precision of the written numbers.
    PlistDictionary set;
    set.set(platform::PlistKey::constant(kImageTransformKey),
            transformToPropertyList(combined.transformStruct()));
    set.set(platform::PlistKey::constant(kXImagePointKey), PlistValue::string(sixDecimalString(point.x)));
    set.set(platform::PlistKey::constant(kYImagePointKey), PlistValue::string(sixDecimalString(point.y)));
    set.set(platform::PlistKey::constant(kImageBoundsKey),
            PlistValue::string(rectStringWithPrecision(numberStringPrecision(), hiddenBounds())));
    return PlistValue::dictionary(std::move(set));
}

// Lays a list from either method above over the graphic. An entry that is missing leaves its part
// as it is, unlike loading, where a missing key stands for its default.
void VLDImage::overlayProperties(const PlistValue& properties) {
    invalidateBounds();
    if (const std::optional<platform::AffineTransformStruct> stored =
            storedTransform(properties[kImageTransformKey]))
        combined.setTransformStruct(*stored);
    // Both coordinates are needed; one alone would mix the old position with the new.
    if (!properties[kXImagePointKey].isNull() && !properties[kYImagePointKey].isNull())
        point = {numberValue(properties[kXImagePointKey]), numberValue(properties[kYImagePointKey])};
    if (properties[kImageBoundsKey].isString()) {
        // Follows invalidateBounds and sets the valid flag itself, so that the given rectangle
        // stands as the current bounds.
        setHiddenBounds(platform::rectFromString(properties[kImageBoundsKey].stringValue()));
        setHiddenBoundsValid(true);
    }
    didChange();
}

// Import fillers

void fillImageGraphicPropertyList(PlistDictionary* list, const PlistData* data,
                                  const VLDAffineTrans* transform, double x, double y) {
    // data and transform may be null too. Without data no picture entry is written, and without a
    // transform the loader falls back to the default one.
    if (!list)
        return;
    if (data)
        list->set(platform::PlistKey::constant(kDataImageKey), PlistValue::data(*data));
    VLDGraphic::fillNullAttributePropertyLists(list);
    list->set(platform::PlistKey::constant(kXImagePointKey), PlistValue::string(numberText(x)));
    list->set(platform::PlistKey::constant(kYImagePointKey), PlistValue::string(numberText(y)));
    if (transform)
        list->set(platform::PlistKey::constant(kImageTransformKey),
                  transformToPropertyList(transform->transformStruct()));
}

void fillBitmapImageEntries(PlistDictionary* list, const PlistData* data, const Rect& rect) {
    if (!list)
        return;
    std::uint32_t tag = 0;
    // The tag number is not used further; the text is what the list stores. If the text is empty,
    // the list gets no GraphicID.
    const std::string tagString = buildGraphicTagStringSettingTag(&tag);
    if (!tagString.empty())
        list->set(platform::PlistKey::constant(kTagKey), PlistValue::string(tagString));
    list->set(platform::PlistKey::constant(kImageBoundsKey),
              PlistValue::string(rectStringWithPrecision(numberStringPrecision(), rect)));
    // The image point and the bounds share a corner: a rectangle of 100 by 50 at (10, 20) gives
    // XImagePoint 10 and YImagePoint 20. No transform is passed, so none is stored.
    fillImageGraphicPropertyList(list, data, nullptr, rect.origin.x, rect.origin.y);
}

void fillBitmapImagePropertyList(PlistDictionary* list, const PlistData& data, const Rect& rect) {
    if (!list)
        return;
    list->set(platform::PlistKey::constant(kClassKey), PlistValue::string(VLDImage::kClassName));
    // data is a reference here, so the list gets its DataImage entry even when the bytes are
    // empty.
    fillBitmapImageEntries(list, &data, rect);
}

void fillJPEGImagePropertyList(PlistDictionary* list, const PlistData& data, const Rect& rect) {
    if (!list)
        return;
    // Differs from the plain bitmap list in the class name alone; the JPEG bytes go in unconverted
    // under DataImage.
    list->set(platform::PlistKey::constant(kClassKey), PlistValue::string(kJPGClassName));
    fillBitmapImageEntries(list, &data, rect);
}
