/*
 * Makes image graphics out of other graphics, text areas, loose pictures and stored bytes, and
 * answers questions about their size, colours and compositing. Graphics and text are drawn through
 * renderedPicture, which picks the pixel resolution, while stored bytes go through decodedOnce and
 * are then fitted into the bounds the graphic already had. The picture, the bytes it came from and
 * the cache flag are separate state: setImage replaces the picture alone, so a method that needs
 * the flag, the bounds or the bytes to follow updates them itself. At start-up the registration at
 * the end makes the classes known and installs the hooks through which a graphic is converted to
 * an image.
 */
#include "images/VLDImage.h"

#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDImageExt.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDColorSpaces.h"
#include "foundation/VLDLocalization.h"
#include "images/VLDAlphaImgMask.h"
#include "images/VLDEPSImage.h"
#include "images/VLDJPGImage.h"
#include "images/VLDPDFImage.h"
#include "model/GraphicDocument.h"
#include "model/ImageConversionHooks.h"
#include "model/VLDContentMetrics.h"
#include "text/VLDTextArea.h"

#include "platform/BitmapImageRep.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"
#include "platform/Timer.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <mutex>

using platform::Image;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;
using platform::Size;

namespace {

// The stored compositing names by code; code 12 has none.
struct CompositeName {
    std::uint32_t code;
    std::string_view name;
};
// The gap at 12 means that position and code part ways at the end: "Plus Lighter" stands at index
// 12 but has code 13. Look entries up by code, not by index.
constexpr std::array<CompositeName, 13> kCompositeNames = {{
    {0, "Composite Clear"},
    {1, "Composite Copy"},
    {2, "Source Over"},
    {3, "Source In"},
    {4, "Source Out"},
    {5, "Source Atop"},
    {6, "Destination Over"},
    {7, "Destination In"},
    {8, "Destination Out"},
    {9, "Destination Atop"},
    {10, "XOR"},
    {11, "Plus Darker"},
    {13, "Plus Lighter"},
}};

// A graphic this small or smaller along either side gives no picture when converted.
constexpr double kMinConvertibleSide = 3;
// Pixels per point of the picture a graphic is rendered into: sharp at double zoom. A large graphic gets
// fewer, so that its picture stays within this many pixels and within a bitmap's side limit.
constexpr double kRenderPixelsPerPoint = 2;
// At 2 pixels per point this is reached at 16777216 square points, such as 4096 × 4096; larger
// areas get a lower scale.
constexpr double kMaxRenderPixels = 64.0 * 1024 * 1024;
// A group no wider or higher than this, outside any drawing, has no picture to convert to.
constexpr double kMinGroupConvertibleSide = 0.01;

// The smallest of three limits wins. 600 × 800 points keep the scale 2, while 10000 × 10000 points
// get at most sqrt(67108864 / 100000000), about 0.82, or some 8192 pixels a side. Both sides must
// be above 0, which the callers check before they render, because the size is divided by here.
double renderScaleForSize(Size size) {
    double scale = kRenderPixelsPerPoint;
    scale = std::min(scale, std::sqrt(kMaxRenderPixels / (size.width * size.height)));
    scale = std::min(scale, platform::BitmapImageRep::kMaxPixelsPerSide / std::max(size.width, size.height));
    return scale;
}

// The property key under which the link reference is read, without its file extension.
constexpr std::string_view kLinkPropertyKey = "GProperty_2";

} // namespace

VLDImage::VLDImage() : dashes(VLDDashPattern::sharedDefaultDefault()) {
    // The default style without its line; the fill setting stays as the defaults give it.
    if (const Ref<const VLDGraphicStyle> style = graphicStyle()) {
        // The graphic holds its style as const, so the line is switched off on a mutable style
        // made from it, and a new const style is made from that.
        const Ref<VLDMutableGraphicStyle> lineless = VLDMutableGraphicStyle::withGraphicStyle(*style);
        lineless->setDrawsLine(false);
        setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*lineless));
    }
}

VLDImage::~VLDImage() {
    // The timer steps the frames of this graphic, so it must not stay pending once the graphic is
    // gone.
    stopAnimateTimer();
}

Ref<VLDGraphic> VLDImage::makeGraphicOfSameClass() const {
    return platform::make<VLDImage>();
}

std::string VLDImage::typeNameForMenu() {
    return localizedAppString("Image");
}

// The base class makes the new graphic and this adds the image's own fields. The source bytes are
// shared, while the source graphic is copied so that the two images can change theirs
// independently. Timer and decoded frames stay behind; the copy reads its frames again when they
// are first needed.
Ref<VLDGraphic> VLDImage::copy() const {
    const Ref<VLDGraphic> copied = VLDGraphic::copy();
    auto* image = dynamic_cast<VLDImage*>(copied.get());
    if (!image)
        return copied;
    image->combined = combined;
    image->picture = picture ? picture->copy() : nullptr;
    // A picked picture's working bitmap changes under undo; the copy gets bitmaps of its own.
    if (image->picture && unmaskedPicture) {
        // The list is held by value because the loop removes and adds representations of the same
        // picture.
        const std::vector<Ref<platform::BitmapImageRep>> reps = image->picture->representations();
        for (const Ref<platform::BitmapImageRep>& rep : reps) {
            image->picture->removeRepresentation(*rep);
            image->picture->addRepresentation(rep->copy());
        }
    }
    // Works the flag out from the copied picture instead of carrying the original's value over.
    image->checkCacheLock();
    image->sourceData = sourceData;
    image->source = source ? source->copy() : nullptr;
    image->point = point;
    image->composite = composite;
    image->fraction = fraction;
    image->frame = frame;
    image->animate = animate;
    image->dashes = dashes;
    image->xlink = xlink;
    return copied;
}

// With the identity transform of a new graphic, a picture of the frame's size at the frame's
// origin covers exactly the frame. The size is set on a copy, so the caller's image keeps its own.
Ref<VLDImage> VLDImage::imageShowingImage(const platform::Image& image, const Rect& frame) {
    if (!image.isValid())
        return nullptr;
    const Ref<platform::Image> shown = image.copy();
    shown->setSize(frame.size);
    const Ref<VLDImage> made = platform::make<VLDImage>();
    made->setImage(shown);
    made->setImagePoint(frame.origin);
    made->setHiddenBounds(frame);
    made->setHiddenBoundsValid(true);
    made->checkCacheLock();
    const Ref<VLDImage> stored = platform::make<VLDImage>();
    stored->loadPropertyListRepresentation(made->propertyListRepresentation());
    return stored;
}

// The result is never null: when nothing can be drawn it has neither picture nor source, so
// callers should look at image() rather than at the pointer.
Ref<VLDImage> VLDImage::imageWithGraphic(const VLDGraphic& graphic) {
    const Ref<VLDImage> made = platform::make<VLDImage>();
    made->dashes = nullptr;
    const Rect r = graphic.visibleBounds();
    // Written as a negated "greater than" so that a side that is not a number is turned away too.
    // A side of exactly 3 fails; 3.5 × 100 points passes and gives 7 × 200 pixels.
    if (!(r.size.width > kMinConvertibleSide && r.size.height > kMinConvertibleSide))
        return made;
    // Neither line nor fill: the picture is everything the graphic shows.
    if (const Ref<const VLDGraphicStyle> style = made->graphicStyle()) {
        const Ref<VLDMutableGraphicStyle> bare = VLDMutableGraphicStyle::withGraphicStyle(*style);
        bare->setDrawsLine(false);
        bare->setDrawsFill(false);
        made->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*bare));
    }
    Rect placed = r;
    if (const auto* text = dynamic_cast<const VLDTextArea*>(&graphic)) {
        made->picture = makeTextImageWithVLDTextArea(*text, &placed);
    } else {
        // The translation brings the corner of the visible bounds to the picture's origin: with
        // bounds at (100, 50), what the graphic draws at (100, 50) lands at (0, 0).
        made->picture = renderedPicture(r.size, [&](platform::GraphicsContext& context) {
            context.concatenate(platform::AffineTransform::translation(-r.origin.x, -r.origin.y));
            graphic.drawWithRect(context, r, VLDColorModification::noColorMod(), true);
        });
    }
    if (!made->picture)
        return made;
    made->point = placed.origin;
    made->setHiddenBounds(placed);
    made->setHiddenBoundsValid(true);
    made->setVisibleBounds(placed);
    made->setVisibleBoundsValid(true);
    // A copy, so later edits to the graphic do not reach what converting back returns.
    made->source = graphic.copy();
    return made;
}

Ref<Image> VLDImage::makeTextImageWithVLDTextArea(const VLDTextArea& textArea, Rect* bounds) {
    const Ref<const platform::AttributedString> text = textArea.vldContents();
    if (!text || text->length() == 0)
        return nullptr;
    const Rect hidden = textArea.hiddenBounds();
    Rect shown = hidden;
    // The picture widens to hold the text's shadow; the rectangle moves and grows with it.
    if (textArea.shadowIsOn()) {
        shown = platform::unionRect(hidden, textArea.visibleBounds());
        if (bounds) {
            bounds->origin.x += shown.origin.x - hidden.origin.x;
            bounds->origin.y += shown.origin.y - hidden.origin.y;
            bounds->size = shown.size;
        }
    }
    // An empty rectangle has to stop here, since the render scale divides by its sides.
    if (!(shown.size.width > 0 && shown.size.height > 0))
        return nullptr;
    const Ref<const VLDGraphicStyle> style = textArea.graphicStyle();
    return renderedPicture(shown.size, [&](platform::GraphicsContext& context) {
        // The fill is painted before the translation, in the picture's own coordinates. Painted
        // after it, with the text at (40, 30), the fill would start at (-40, -30) and leave part
        // of the picture bare.
        if (style && style->drawsFill())
            context.fillRect(platform::makeRect(0, 0, shown.size.width, shown.size.height),
                             *style->applyFillColor());
        context.concatenate(platform::AffineTransform::translation(-shown.origin.x, -shown.origin.y));
        textArea.drawTextWithRect(context, shown, VLDColorModification::noColorMod(), true, false);
    });
}

// Gives null only when the bitmap cannot be created. The callback draws in points: 100 × 50 points
// become a bitmap of 200 × 100 pixels that still measures 100 × 50.
Ref<Image> VLDImage::renderedPicture(Size size, const std::function<void(platform::GraphicsContext&)>& draw) {
    const double scale = renderScaleForSize(size);
    // Rounding down keeps the bitmap within the pixel limits, and the minimum of 1 keeps a very
    // thin side from ending up with no pixels.
    const int wide = std::max(1, static_cast<int>(std::floor(size.width * scale)));
    const int high = std::max(1, static_cast<int>(std::floor(size.height * scale)));
    const Ref<platform::BitmapImageRep> bitmap =
        platform::BitmapImageRep::create(wide, high, 8, 4, true, false, "NSDeviceRGBColorSpace");
    if (!bitmap)
        return nullptr;
    // The point size is set before the context is made, as no scaling from points to pixels is
    // applied here for the callback.
    bitmap->setSize(size);
    if (const Ref<platform::GraphicsContext> context =
            platform::GraphicsContext::contextWithBitmapImageRep(bitmap)) {
        draw(*context);
        context->flushGraphics();
    }
    const Ref<Image> picture = Image::imageWithBitmapImageRep(bitmap);
    picture->setSize(size);
    return picture;
}

// Content

void VLDImage::setImage(Ref<Image> image) {
    picture = std::move(image);
}

// The undo action calls this same method with the old picture, which registers the picture it
// replaces in turn, and so redo works. The action holds a reference that keeps the old picture
// alive.
void VLDImage::withUndoSetImage(Ref<Image> image) {
    Ref<Image> old = picture;
    registerUndo([old](VLDGraphic& graphic) { static_cast<VLDImage&>(graphic).withUndoSetImage(old); });
    setImage(std::move(image));
    checkCacheLock();
}

// The old bounds must be read before the picture changes. The new ones are then generated under
// the unchanged transform and the difference is moved away: from an origin of (10, 20) to one of
// (10, -5), the graphic moves by (0, 25).
void VLDImage::replaceImage(Ref<Image> image) {
    const Rect before = hiddenBounds();
    setImage(std::move(image));
    setHiddenBoundsValid(false);
    setVisibleBoundsValid(false);
    setSelectedBoundsValid(false);
    const Rect after = generateHiddenBounds();
    moveBy({before.origin.x - after.origin.x, before.origin.y - after.origin.y});
    generateHiddenBounds();
}

// Starts from false each time, so it also clears a flag that was set by hand. Without a picture or
// a bitmap in it the flag stays false.
void VLDImage::checkCacheLock() {
    neverCache = false;
    if (!picture)
        return;
    if (const Ref<platform::BitmapImageRep> bitmap = bestBitmapImageRep(*picture))
        neverCache = colorSpaceDisplayName(bitmap->colorSpaceName()) != "RGB";
}

Size VLDImage::sourceImageSize() const {
    return picture ? picture->size() : Size{};
}

void VLDImage::loadImageWithUnarchivedObject(Ref<Image> image) {
    setImage(image ? ensureBitmapImageRep(image) : nullptr);
    checkCacheLock();
}

// The kind is part of the lookup, so different decodings of the same bytes do not get mixed up.
// The decoder has to cope with missing data itself, because it is also called when there is none.
// A decoding that fails gives null.
Ref<Image> VLDImage::decodedOnce(const std::shared_ptr<const platform::PlistData>& data,
                                 std::string_view kind, const std::function<Ref<Image>()>& decode) const {
    VLDArchiveStore* store = archiveStoreRef();
    if (!store || !data)
        return decode();
    const Ref<Image> shared = platform::refCast<Image>(
        store->sharedReadObject(data, kind, [&] { return Ref<platform::Object>(decode()); }));
    // Each caller gets its own copy, so resizing one graphic's picture leaves the others alone.
    return shared ? shared->copy() : nullptr;
}

void VLDImage::buildImageFromImageData() {
    // Taken before the picture changes, as the bounds follow from the picture's size. If they were
    // 200 × 100 and the data decodes to 400 × 200 points, fitting scales the picture by half.
    const Rect before = hiddenBounds();
    const std::shared_ptr<const platform::PlistData> data = sourceData;
    setImage(decodedOnce(data, "bitmap", [&]() -> Ref<Image> {
        const Ref<platform::BitmapImageRep> bitmap =
            data ? platform::BitmapImageRep::imageRepWithData(data->data(), data->size()) : nullptr;
        if (!bitmap)
            return nullptr;
        Ref<Image> decoded = platform::make<Image>(bitmap->size());
        decoded->addRepresentation(bitmap);
        return decoded;
    }));
    checkCacheLock();
    fitIntoBounds(before);
    syncFrame();
}

// No value means the identity transform, not "no transform"; the getter answers with a transform
// in either case.
void VLDImage::setGraphicTransform(std::optional<VLDAffineTrans> value) {
    combined = value ? *value : VLDAffineTrans();
}

Ref<const VLDDashPattern> VLDImage::dashPattern() const {
    return dashes;
}

void VLDImage::setDashPattern(Ref<const VLDDashPattern> value) {
    dashes = std::move(value);
}

// Compositing names

std::string VLDImage::compositeOperationName(std::uint32_t code, bool localize) {
    for (const CompositeName& entry : kCompositeNames) {
        if (entry.code == code)
            return localize ? localizedAppString(entry.name) : std::string(entry.name);
    }
    // The fallback is localised even when the stored name was asked for. Code 12 ends here.
    return localizedAppString("NA");
}

// The flag must match the one the name was made with, since localised and stored names are
// compared as whole strings. "NA" is no entry's stored name, so a code without a name comes back
// as 2 when read this way.
std::uint32_t VLDImage::compositeOperationFromString(std::string_view name, bool localize) {
    for (const CompositeName& entry : kCompositeNames) {
        if ((localize ? localizedAppString(entry.name) : std::string(entry.name)) == name)
            return entry.code;
    }
    return kCompositeSourceOver;
}

// Built on the first call and kept, so the names stay in the language of that moment. They follow
// the table's order, so index 12 belongs to code 13.
const std::vector<std::string>& VLDImage::compositeOperationNameStrings() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const CompositeName& entry : kCompositeNames)
            all.push_back(localizedAppString(entry.name));
        return all;
    }();
    return names;
}

// Capabilities and inspector

bool VLDImage::acceptsDashes() const {
    // Dashes belong to the line, and a new image has none, so this is false until a line is
    // switched on.
    const Ref<const VLDGraphicStyle> style = graphicStyle();
    return style && style->drawsLine();
}

bool VLDImage::acceptsAnimate() const {
    return numberOfFrames() > 1;
}

// Stores the link that gPropertyForKey reads; the object argument is ignored and no undo is
// registered here.
void VLDImage::changeProperty2(std::string_view value, platform::Object*) {
    xlink = std::string(value);
}

// Drops only the last extension: "art/logo.png" gives "art/logo" and "a.tar.gz" gives "a.tar".
// Other keys, and this one without a link, go to the base class.
std::optional<std::string> VLDImage::gPropertyForKey(std::string_view key) const {
    if (key == kLinkPropertyKey && xlink) {
        std::filesystem::path linked(*xlink);
        linked.replace_extension();
        return linked.string();
    }
    return VLDGraphic::gPropertyForKey(key);
}

bool VLDImage::hasContent(std::int32_t kind) const {
    return kind == kContentMetricBytes;
}

std::int32_t VLDImage::primaryContentMetric() const {
    return kContentMetricBytes;
}

// The stored bytes count when they are kept; otherwise the unpacked pixels do, so 200 × 100 pixels
// of 4 samples at 8 bits give 80000.
double VLDImage::metricForContent(std::int32_t kind) const {
    if (kind != kContentMetricBytes)
        return 0;
    if (sourceData)
        return static_cast<double>(sourceData->size());
    const Ref<platform::BitmapImageRep> bitmap = picture ? bestBitmapImageRep(*picture) : nullptr;
    if (!bitmap)
        return 0;
    // Widened to 64 bits before the sides are multiplied in: 16384 × 16384 pixels at 32 bits are
    // about 8.6 billion bits, too many for a 32-bit integer.
    const std::int64_t bits = std::int64_t(bitmap->bitsPerSample()) * bitmap->samplesPerPixel();
    return static_cast<double>(bits * bitmap->pixelsHigh() * bitmap->pixelsWide() / 8);
}

// A line that is drawn counts as well: if its colour's space has another name than the picture's,
// the answer is "Various". The fill is not looked at.
std::optional<std::string> VLDImage::vldColorSpaceName() const {
    if (!picture)
        return std::string("Various");
    // The leading colons are needed, because this method hides the free function of the same name.
    std::string name = ::vldColorSpaceName(*picture);
    const Ref<const VLDGraphicStyle> style = graphicStyle();
    if (style && style->drawsLine() &&
        colorSpaceDisplayNameOfColor(style->lineColor().get()) != std::string_view(name))
        return std::string("Various");
    return name;
}

std::string VLDImageColorPair::title() const {
    const std::string* name = pair_.isArray() && pair_.count() > 0 ? pair_.at(0).asString() : nullptr;
    return name ? *name : std::string();
}

// Every pair answers the same hash index, so it is this comparison that tells them apart. It
// covers both the title and the picture data.
bool VLDImageColorPair::targetMatches(const VLDArchiveHash& other) const {
    const auto* pair = dynamic_cast<const VLDImageColorPair*>(&other);
    return pair && pair->pair_ == pair_;
}

std::vector<Ref<const VLDAttributeValue>> VLDImage::unmappedColorDictionaries() const {
    if (!picture)
        return {};
    return {platform::make<VLDImageColorPair>(::unmappedColorDictionaries(*picture))};
}

// No value means that nothing can be mapped, either for want of a picture or because the
// conversion gave fewer than the two entries a pair needs.
std::optional<std::vector<Ref<const VLDAttributeValue>>>
VLDImage::mappedColorDictionariesWithColorSpaceName(std::string_view colorSpaceName) const {
    if (!picture)
        return std::nullopt;
    const PlistValue pair = ::mappedColorDictionariesWithColorSpaceName(*picture, colorSpaceName);
    if (!pair.isArray() || pair.count() < 2)
        return std::nullopt;
    return std::vector<Ref<const VLDAttributeValue>>{platform::make<VLDImageColorPair>(pair)};
}

// Values of other kinds are passed over, so a mixed list may be handed in.
void VLDImage::mapWithColorDictionaries(const std::vector<Ref<const VLDAttributeValue>>& values) {
    if (!picture)
        return;
    for (const Ref<const VLDAttributeValue>& value : values)
        if (const auto* pair = dynamic_cast<const VLDImageColorPair*>(value.get()))
            ::mapWithColorDictionaries(*picture, pair->pair());
    // Set directly, since checkCacheLock would clear it again for a picture that is now RGB.
    neverCache = true;
    // If the bytes were kept, decoding them again would bring the old colours back.
    sourceData.reset();
}

// The size test applies only outside a drawing. There a group 0.005 wide gives null, while one of
// 2 × 2 passes and comes back as an image without a picture, because imageWithGraphic has the
// stricter limit.
Ref<VLDGraphic> VLDImage::imageWithGroupPicture(const VLDGraphic& group) {
    GraphicDocument* document = group.graphicDocument();
    const Rect bounds = group.hiddenBounds();
    if (!document &&
        !(bounds.size.width > kMinGroupConvertibleSide && bounds.size.height > kMinGroupConvertibleSide))
        return nullptr;
    const Ref<VLDImage> rendered = imageWithGraphic(group);
    if (!document)
        return rendered;
    // Made again from its stored form, as the drawing will save and read it.
    const Ref<VLDImage> stored = platform::make<VLDImage>();
    stored->loadPropertyListRepresentation(rendered->propertyListRepresentation());
    stored->setGraphicDocument(document);
    // The stored image gets its own copy of the group as its source, set after loading so that
    // loading cannot replace it.
    stored->setSourceGraphic(group.copy());
    return stored;
}

// Registration

void registerImageGraphicClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        VLDArchiveClassRegistry::registerGraphicClassOf<VLDImage>();
        VLDArchiveClassRegistry::registerGraphicClassOf<VLDJPGImage>();
        VLDArchiveClassRegistry::registerGraphicClassOf<VLDEPSImage>();
        VLDArchiveClassRegistry::registerGraphicClassOf<VLDPDFImage>();
        struct GraphicPictures : ImageConversionHooks {
            Ref<VLDGraphic> imageOfGraphic(const VLDGraphic& graphic) override {
                // Groups take their own route because their image also joins the group's drawing.
                if (graphic.asGroup())
                    return VLDImage::imageWithGroupPicture(graphic);
                return VLDImage::imageWithGraphic(graphic);
            }
        };
        // Static because its address is handed to the hooks, so it has to outlive this call.
        static GraphicPictures pictures;
        installImageConversionHooks(&pictures);
    });
}
