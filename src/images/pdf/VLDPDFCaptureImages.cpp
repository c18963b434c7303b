/*
 * Turns PDF image streams and shadings into graphics for the capture host. An image stream is
 * decoded by imageWithStream, which passes JPEG data through or unpacks samples by colour space
 * into a bitmap; paintImageWithStream then places the result with the current matrix and clip.
 * Axial and radial shadings share readShading for their domain, colour space and function, and
 * both end in shadeWithGradientFill, which fills a copy of the current clip. Input that cannot be
 * used yields null or adds no graphic, and both painting routes check the host's graphic budget
 * before they add anything.
 */
#include "images/pdf/PDFCaptureDetail.h"
#include "images/pdf/VLDPDFCaptureState.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDPattern.h"
#include "attributes/VLDShadow.h"
#include "foundation/PlaneGeometry.h"
#include "images/VLDImage.h"
#include "images/VLDJPGImage.h"
#include "images/pdf/VLDPDFSampledFunction.h"
#include "shapes/VLDBezier.h"

#include "platform/BitmapImageRep.h"
#include "platform/Image.h"

#include <algorithm>
#include <cmath>

using platform::BezierPath;
using platform::ColorSpaceModel;
using platform::PdfObject;
using platform::Ref;
using namespace pdfcapturedetail;

namespace pdfimagedetail {

// Images with more pixels than this are refused before any buffer is made.
constexpr std::uint64_t kMaxImagePixels = std::uint64_t(64) << 20;

// The image filters that leave compressed picture data: the last filter's name.
std::string lastFilter(PdfObject dict) {
    // The entry may be one name or an array applied in order, so the last filter is the one that
    // yields the samples. For an array of ASCII85Decode and DCTDecode the answer is DCTDecode.
    PdfObject filter = dict.get("Filter");
    if (filter.isArray() && filter.count() > 0)
        filter = filter.at(filter.count() - 1);
    return filter.name();
}

Ref<platform::Image> imageFromRep(const Ref<platform::BitmapImageRep>& rep) {
    return rep ? platform::Image::imageWithBitmapImageRep(rep) : nullptr;
}

// The mask's one sample at (x, y) when it is a one-sample bitmap of the image's size.
const platform::BitmapImageRep* usableMask(const Ref<platform::Image>& mask, std::uint32_t width,
                                           std::uint32_t height) {
    // The returned pointer belongs to the mask image, so the caller has to keep that image alive
    // while it reads the samples. Null means that no mask is applied.
    if (!mask || mask->representations().empty())
        return nullptr;
    const platform::BitmapImageRep* rep = mask->representations().front().get();
    if (rep->numberOfPlanes() != 1 || rep->samplesPerPixel() != 1 || rep->bitsPerSample() != 8 ||
        rep->pixelsWide() != static_cast<int>(width) || rep->pixelsHigh() != static_cast<int>(height))
        return nullptr;
    return rep;
}

} // namespace pdfimagedetail

using namespace pdfimagedetail;

// Images.

std::size_t pdfimage::rowBytes(std::uint32_t width, int bitsPerComponent, int components) {
    // Rows start on a byte boundary, so the bit count is rounded up: 10 pixels of one 1-bit
    // component take (10 + 7) / 8 = 2 bytes. Widening to size_t first keeps the product from
    // overflowing an int.
    return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bitsPerComponent) *
                static_cast<std::size_t>(components) +
            7) /
           8;
}

// Returns the sample scaled to the range 0 to 1, where the highest value of each depth gives 1.
// Samples are packed from the high bits down and, in the wider depths, with the high byte first.
// The caller must have checked that the row lies within the data.
double pdfimage::component(const std::uint8_t* bytes, std::size_t rowBytes, std::uint32_t across,
                           std::uint32_t down, int bits, int components, int i) {
    // Components of a pixel lie side by side. At 4 bits with 3 components, component 1 of pixel 1
    // has index 4, which is the high half of byte 2.
    const std::size_t index = static_cast<std::size_t>(across) * components + i;
    const std::uint8_t* row = bytes + static_cast<std::size_t>(down) * rowBytes;
    switch (bits) {
    case 1:
        return (row[index / 8] >> (7 - index % 8)) & 1;
    case 2:
        return ((row[index / 4] >> (6 - 2 * (index % 4))) & 3) / 3.0;
    case 4:
        return ((row[index / 2] >> (index % 2 == 0 ? 4 : 0)) & 15) / 15.0;
    case 8:
        return row[index] / 255.0;
    case 16:
        return ((row[index * 2] << 8) | row[index * 2 + 1]) / 65535.0;
    case 24:
        return ((row[index * 3] << 16) | (row[index * 3 + 1] << 8) | row[index * 3 + 2]) / 16777215.0;
    case 32: {
        // The first byte is widened to unsigned because shifting it by 24 as an int could overflow
        // into the sign.
        const std::uint32_t v = (std::uint32_t(row[index * 4]) << 24) | (row[index * 4 + 1] << 16) |
                                (row[index * 4 + 2] << 8) | row[index * 4 + 3];
        return v / 4294967295.0;
    }
    default:
        return 0;
    }
}

namespace {

using platform::BitmapImageRep;

// A view of the decoded samples that does not own them; the buffer behind bytes must outlive each
// use.
struct SampleSource {
    const std::uint8_t* bytes;
    std::size_t length;
    std::uint32_t width;
    std::uint32_t height;
    int bits;
    int components;
};

// Clamping comes first, because converting a double outside the byte's range is undefined. The
// fraction is cut off, so 0.5 becomes 127.
std::uint8_t toByte(double v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0, 1.0) * 255);
}

// RGB or RGBA by the space's model; alpha from the mask when it fits.
Ref<BitmapImageRep> rgbaImage(const SampleSource& s, const PDFColorSpace& space, const BitmapImageRep* mask) {
    const std::size_t row = pdfimage::rowBytes(s.width, s.bits, s.components);
    // The component limit keeps the loop below within the array c, and the length test ensures
    // that every row can be read in full.
    if (s.components > 7 || row * s.height > s.length)
        return nullptr;
    const Ref<BitmapImageRep> rep =
        BitmapImageRep::create(static_cast<int>(s.width), static_cast<int>(s.height), 8, 4, true, false,
                               platform::kCalibratedRGBColorSpace, 0, false);
    if (!rep)
        return nullptr;
    unsigned char* out = rep->bitmapData();
    double c[8] = {};
    for (std::uint32_t y = 0; y < s.height; ++y) {
        unsigned char* pixel = out + static_cast<std::size_t>(y) * rep->bytesPerRow();
        for (std::uint32_t x = 0; x < s.width; ++x, pixel += 4) {
            for (int i = 0; i < s.components; ++i)
                c[i] = pdfimage::component(s.bytes, row, x, y, s.bits, s.components, i);
            double rgb[3] = {};
            // A profile takes precedence over the simple formulas for the colour model.
            if (space.profile) {
                space.profile->convertToRGB(c, rgb);
            } else if (space.model == ColorSpaceModel::gray) {
                rgb[0] = rgb[1] = rgb[2] = c[0];
            } else if (space.model == ColorSpaceModel::cmyk) {
                // Black is added to each ink before subtracting from 1: cyan 0.2 with black 0.3
                // gives red 0.5, while cyan 0.8 with black 0.5 would go below zero and is held at
                // 0.
                rgb[0] = std::max(0.0, 1 - (c[0] + c[3]));
                rgb[1] = std::max(0.0, 1 - (c[1] + c[3]));
                rgb[2] = std::max(0.0, 1 - (c[2] + c[3]));
            } else {
                rgb[0] = c[0];
                rgb[1] = c[1];
                rgb[2] = c[2];
            }
            pixel[0] = toByte(rgb[0]);
            pixel[1] = toByte(rgb[1]);
            pixel[2] = toByte(rgb[2]);
            // Opaque unless a mask supplies the value. usableMask admits only masks with one
            // sample per pixel, so a single variable is enough to receive it.
            unsigned alpha = 255;
            if (mask)
                mask->getPixel(static_cast<int>(x), static_cast<int>(y), &alpha);
            pixel[3] = static_cast<unsigned char>(alpha);
        }
    }
    return rep;
}

Ref<BitmapImageRep> grayscaleImage(const SampleSource& s) {
    // The zero test guards the divisions by height, here and for the stride.
    if (s.height == 0 || s.length / s.height < pdfimage::rowBytes(s.width, s.bits, 1))
        return nullptr;
    // The stride comes from the data and not from the width, so padded rows work: 40 bytes over 4
    // rows give a stride of 10 even when the width needs only 9.
    const std::size_t stride = s.length / s.height;
    const Ref<BitmapImageRep> rep =
        BitmapImageRep::create(static_cast<int>(s.width), static_cast<int>(s.height), 8, 1, false, false,
                               platform::kCalibratedWhiteColorSpace);
    if (!rep)
        return nullptr;
    for (std::uint32_t y = 0; y < s.height; ++y) {
        unsigned char* out = rep->bitmapData() + static_cast<std::size_t>(y) * rep->bytesPerRow();
        const std::uint8_t* in = s.bytes + static_cast<std::size_t>(y) * stride;
        for (std::uint32_t x = 0; x < s.width; ++x) {
            if (s.bits == 1)
                out[x] = ((in[x / 8] >> (7 - x % 8)) & 1) ? 255 : 0;
            else if (s.bits == 8)
                out[x] = in[x];
        }
    }
    return rep;
}

Ref<BitmapImageRep> indexImage(const SampleSource& s, const PDFColorSpace& space) {
    // Needs an RGB base, a palette and one byte per pixel with no row padding; anything else gives
    // null.
    if (!space.base || space.base->components != 3 || space.base->model != ColorSpaceModel::rgb ||
        space.lookup.empty() || static_cast<std::size_t>(s.width) * s.height > s.length || s.bits != 8)
        return nullptr;
    const Ref<BitmapImageRep> rep =
        BitmapImageRep::create(static_cast<int>(s.width), static_cast<int>(s.height), 8, 4, true, false,
                               platform::kCalibratedRGBColorSpace, 0, false);
    if (!rep)
        return nullptr;
    // Three bytes form one entry, and a partial entry at the end is not counted.
    const std::size_t entries = space.lookup.size() / 3;
    // A palette over a profiled base is converted once, entry by entry.
    std::vector<std::uint8_t> palette(space.lookup);
    if (space.base->profile) {
        for (std::size_t entry = 0; entry < entries; ++entry) {
            double c[3];
            double rgb[3];
            for (int i = 0; i < 3; ++i)
                c[i] = palette[entry * 3 + i] / 255.0;
            space.base->profile->convertToRGB(c, rgb);
            for (int i = 0; i < 3; ++i)
                palette[entry * 3 + i] = static_cast<std::uint8_t>(std::lround(rgb[i] * 255));
        }
    }
    for (std::uint32_t y = 0; y < s.height; ++y) {
        unsigned char* pixel = rep->bitmapData() + static_cast<std::size_t>(y) * rep->bytesPerRow();
        for (std::uint32_t x = 0; x < s.width; ++x, pixel += 4) {
            const std::size_t index = s.bytes[static_cast<std::size_t>(y) * s.width + x];
            // An index beyond the palette paints black: a table of 12 bytes has 4 entries, so
            // index 5 gives 0, 0, 0.
            for (int i = 0; i < 3; ++i)
                pixel[i] = index < entries ? palette[index * 3 + i] : 0;
            pixel[3] = 255;
        }
    }
    return rep;
}

} // namespace

// Decodes a stream to an image, or returns null when it cannot. When jpgData is given, it receives
// the raw JPEG bytes only if the image was made from them, so a caller can tell the two routes
// apart by whether it is empty. The depth counts nested soft masks and stops chains that refer
// back to each other.
Ref<platform::Image> VLDPDFCaptureState::imageWithStream(PdfObject stream, std::vector<std::uint8_t>* jpgData,
                                                         int depth) const {
    if (!stream.isStream() || depth > kMaxNesting)
        return nullptr;
    PdfObject dict = stream.streamDict();
    const std::string filter = lastFilter(dict);
    if (filter == "JPXDecode")
        return nullptr;
    if (filter == "DCTDecode") {
        PdfObject filters = dict.get("Filter");
        // Only a lone DCT filter leaves the raw bytes as they are.
        if (filters.isArray() && filters.count() != 1)
            return nullptr;
        std::vector<std::uint8_t> raw;
        if (!stream.streamData(&raw, true) || raw.size() < 6)
            return nullptr;
        // The image is made before the bytes are moved out, since raw is empty afterwards.
        const Ref<platform::Image> image = platform::Image::imageWithData(raw.data(), raw.size());
        if (image && jpgData)
            *jpgData = std::move(raw);
        return image;
    }
    // The mask from the graphics state applies unless the image names its own. An own mask that
    // cannot be decoded leaves no mask at all and does not fall back to the state's. A stream that
    // names itself as its mask is caught by the object id.
    Ref<platform::Image> mask = softMask;
    if (dict.has("SMask")) {
        PdfObject maskStream = dict.get("SMask");
        mask = maskStream.isStream() && !(maskStream.objectId() == stream.objectId())
                   ? imageWithStream(maskStream, nullptr, depth + 1)
                   : nullptr;
    }
    double width = 0, height = 0;
    PdfObject bits = dict.get("BitsPerComponent");
    PdfObject spaceEntry = dict.get("ColorSpace");
    if (!numberOf(dict.get("Width"), &width) || !numberOf(dict.get("Height"), &height) || !bits.isInteger() ||
        spaceEntry.isNull())
        return nullptr;
    // Checked before the data is decoded, so an oversized image costs no buffer. The product is
    // taken in double and cannot wrap; 8192 by 8192 is exactly the pixel limit and passes that
    // part of the test.
    if (width < 1 || height < 1 || width > BitmapImageRep::kMaxPixelsPerSide ||
        height > BitmapImageRep::kMaxPixelsPerSide || width * height > static_cast<double>(kMaxImagePixels))
        return nullptr;
    // The colour space functions set root, which later picks the way the samples are unpacked.
    std::int32_t root = kPDFRootDeviceRGB;
    PDFColorSpaceRef space = PDFColorSpace::deviceRGB();
    if (spaceEntry.isArray())
        space = colorSpaceFromPDFArray(spaceEntry, &root);
    else if (spaceEntry.isName())
        space = genericColorSpaceFromPDFColorSpaceName(spaceEntry.name(), &root);
    else
        space = nullptr;
    if (!space)
        return nullptr;
    std::vector<std::uint8_t> data;
    if (!stream.streamData(&data))
        return nullptr;
    const long long bitDepth = bits.integerValue();
    if (bitDepth < 1 || bitDepth > 32)
        return nullptr;
    // source points into data, so data must stay alive and unchanged until the bitmap is built.
    const SampleSource source{data.data(),
                              data.size(),
                              static_cast<std::uint32_t>(width),
                              static_cast<std::uint32_t>(height),
                              static_cast<int>(bitDepth),
                              space->components};
    const BitmapImageRep* maskRep = usableMask(mask, source.width, source.height);
    Ref<BitmapImageRep> rep;
    switch (root) {
    case kPDFRootDeviceGray:
        // A grey profile gives colour that the grey bitmap cannot hold.
        rep = mask || space->profile ? rgbaImage(source, *space, maskRep) : grayscaleImage(source);
        break;
    case kPDFRootDeviceRGB:
    case kPDFRootDeviceCMYK:
    case kPDFRootSeparation:
    case kPDFRootUndetermined:
        rep = rgbaImage(source, *space, maskRep);
        break;
    case kPDFRootIndexed:
        rep = mask ? nullptr : indexImage(source, *space);
        break;
    default:
        break;
    }
    return imageFromRep(rep);
}

// Decodes the image and adds it to the host's graphics, placed by the current matrix.
void VLDPDFCaptureState::paintImageWithStream(PDFCaptureHost& host, PdfObject stream) {
    if (!host.graphicBudgetLeft())
        return;
    std::vector<std::uint8_t> jpg;
    const Ref<platform::Image> image = imageWithStream(stream, &jpg);
    if (!image)
        return;
    const platform::Size size = image->size();
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // sizes, before the divisions below.
    if (!(size.width > 0) || !(size.height > 0))
        return;
    // Maps the image's pixels, counted from the top, onto the PDF unit square, where y grows
    // upwards. For a 200 by 100 image, (0, 0) goes to (0, 1) and (200, 100) goes to (1, 0). The
    // current matrix has to come last, as it expects unit square coordinates.
    platform::AffineTransform t = platform::AffineTransform::scaling(1 / size.width, -1 / size.height);
    t.appendTransform(platform::AffineTransform::translation(0, 1));
    t.appendTransform(ctm.affineTransform());
    Ref<VLDImage> graphic;
    if (!jpg.empty()) {
        // The original JPEG bytes go into the graphic, so the picture need not be compressed
        // again.
        graphic = VLDJPGImage::imageWithData(std::make_shared<const platform::PlistData>(std::move(jpg)));
    } else {
        graphic = platform::make<VLDImage>();
        graphic->setImage(image);
    }
    // The bounds are set in the image's own size first, because the transform below starts from
    // them.
    graphic->setHiddenBounds({{0, 0}, size});
    graphic->setHiddenBoundsValid(true);
    graphic->setImagePoint({0, 0});
    graphic->setGraphicDocument(host.captureDocument());
    graphic->didChange();
    graphic->transformGraphic(VLDAffineTrans(t));
    graphic->didChange();
    // Without a clip the image goes straight into the list; otherwise it is handed on to be
    // clipped.
    if (fillSpace->pattern || clip->isEmpty())
        host.graphicsArray().push_back(graphic);
    else
        clipWithGraphicsArrayNextImage(host, graphic);
}

// Shadings.

namespace {

// Succeeds only when the array has exactly count numbers. After a failure out may be partly
// written, so callers must not use it.
bool numbersOf(PdfObject array, std::size_t count, double* out) {
    if (!array.isArray() || static_cast<std::size_t>(array.count()) != count)
        return false;
    for (std::size_t i = 0; i < count; ++i)
        if (!numberOf(array.at(static_cast<int>(i)), &out[i]))
            return false;
    return true;
}

// What both kinds of shading read; the domain stays 0 to 1 when the dictionary gives no valid one.
struct ShadingCommon {
    double t0 = 0, t1 = 1;
    PDFColorSpaceRef space;
    Ref<VLDPDFSampledFunction> function;
};

bool readShading(PdfObject shading, ShadingCommon* common) {
    double domain[2];
    if (numbersOf(shading.get("Domain"), 2, domain)) {
        common->t0 = domain[0];
        common->t1 = domain[1];
    }
    PdfObject spaceEntry = shading.get("ColorSpace");
    if (spaceEntry.isArray())
        common->space = VLDPDFCaptureState::colorSpaceFromPDFArray(spaceEntry, nullptr);
    else if (spaceEntry.isName())
        common->space =
            VLDPDFCaptureState::genericColorSpaceFromPDFColorSpaceName(spaceEntry.name(), nullptr);
    // Pattern and indexed spaces are refused, because the function's results are used directly as
    // colour components.
    if (!common->space || common->space->pattern || common->space->model == ColorSpaceModel::indexed)
        return false;
    PdfObject functionEntry = shading.get("Function");
    if (functionEntry.isNull())
        return false;
    common->function = pdfFunctionFromObject(functionEntry);
    // The function must return one value per component, for example four for a CMYK space.
    return common->function && common->function->validPDFFunction() &&
           common->function->numberOutputValues() == static_cast<std::size_t>(common->space->components);
}

} // namespace

void VLDPDFCaptureState::axialShadeWithDictionary(PDFCaptureHost& host, PdfObject shading) {
    double coords[4];
    ShadingCommon common;
    if (!numbersOf(shading.get("Coords"), 4, coords) || !readShading(shading, &common))
        return;
    const Ref<const VLDGradientFill> made =
        VLDGradientFill::withPDFFunction(3, common.function, common.space->model, common.t0, common.t1);
    if (!made)
        return;
    const Ref<VLDMutableGradientFill> gradient = VLDMutableGradientFill::withGradientFill(*made);
    // Only the direction of the axis is kept, not its length or position. Both y values are
    // negated to go from PDF's upward y to a downward one.
    gradient->setGradientAngle(
        reflectedAngle(angleFromPointToPoint({coords[0], -coords[1]}, {coords[2], -coords[3]})));
    shadeWithGradientFill(host, VLDGradientFill::withGradientFill(*gradient));
}

void VLDPDFCaptureState::radialShadeWithDictionary(PDFCaptureHost& host, PdfObject shading) {
    double coords[6];
    ShadingCommon common;
    if (!numbersOf(shading.get("Coords"), 6, coords) || !readShading(shading, &common))
        return;
    const Ref<const VLDShadingFunction> flipped = common.function->flippedOutputs();
    const Ref<const VLDGradientFill> made =
        VLDGradientFill::withPDFFunction(4, flipped, common.space->model, common.t0, common.t1);
    if (!made)
        return;
    const Ref<VLDMutableGradientFill> gradient = VLDMutableGradientFill::withGradientFill(*made);
    // Of the two circles in the array only the radius of the ending one, its sixth number, is
    // used.
    gradient->setGradientRadius(coords[5]);
    shadeWithGradientFill(host, VLDGradientFill::withGradientFill(*gradient));
}

void VLDPDFCaptureState::shadeWithGradientFill(PDFCaptureHost& host,
                                               const Ref<const VLDGradientFill>& gradient) {
    if (!host.graphicBudgetLeft())
        return;
    const Ref<VLDMutableGraphicStyle> drawn =
        VLDMutableGraphicStyle::withGraphicStyle(*VLDGraphicStyle::sharedDefaultDefault());
    // Line and fill are both off, so the gradient alone paints the shape.
    drawn->setDrawsLine(false);
    drawn->setDrawsFill(false);
    drawn->setVLDWindingRule(clip->windingRule() == platform::WindingRule::evenOdd ? 1 : 0);
    const Ref<VLDBezier> bezier =
        platform::make<VLDBezier>(VLDGraphicStyle::withGraphicStyle(*drawn),
                                  VLDDashPattern::sharedDefaultDefault(), VLDArrow::sharedDefaultDefault());
    bezier->setGraphicShadow(VLDShadow::sharedDefaultDefault());
    bezier->setGraphicPattern(VLDPattern::sharedDefaultDefault());
    bezier->setGradientFill(gradient);
    // A copy gives the graphic a path of its own, unaffected by later changes to the clip.
    bezier->setBezPath(clip->copy());
    host.graphicsArray().push_back(bezier);
}
