// The image elements of an SVG file: bitmaps from data URIs and files beside the SVG file, and SVG
// pictures, which come in as graphics of their own.
#include "exchange/svg/reader/VLDXMLParserDelegate.h"

#include "exchange/svg/VLDSVGImageData.h"
#include "exchange/svg/reader/VLDSVGEmbeddedDrawing.h"
#include "exchange/svg/reader/VLDSVGLinkedImage.h"
#include "exchange/svg/reader/VLDSVGStyleStack.h"
#include "exchange/svg/reader/VLDSVGValues.h"
#include "foundation/VLDErrorCatalogue.h"
#include "foundation/VLDHexStrings.h"
#include "images/VLDImage.h"
#include "model/VLDGroup.h"
#include "model/VLDGroupEdit.h"

#include "platform/GzipData.h"
#include "platform/Image.h"

#include <cmath>
#include <filesystem>

using platform::AffineTransform;
using platform::Ref;

namespace {

// A linked SVG file is read up to this size: a file must not fill the memory.
constexpr std::size_t kMostLinkedDrawingBytes = std::size_t{64} << 20;
constexpr std::size_t kLinkedDrawingChunk = 65536;

// The data of a URI that is not base64: percent escapes decoded, the rest as it stands.
std::vector<std::uint8_t> percentDecodedBytes(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hexDigitValue(text[i + 1]) >= 0 &&
            hexDigitValue(text[i + 2]) >= 0) {
            bytes.push_back(
                static_cast<std::uint8_t>(hexDigitValue(text[i + 1]) * 16 + hexDigitValue(text[i + 2])));
            i += 2;
        } else {
            bytes.push_back(static_cast<std::uint8_t>(text[i]));
        }
    }
    return bytes;
}

// Whether the element gives a side of its frame: "auto" and a side without area leave it to the picture.
bool frameSideGiven(const platform::XmlParserDelegate::Attributes& attributes, std::string_view key,
                    double side) {
    const std::string* value = svgAttribute(attributes, key);
    return value && *value != "auto" && side > 0;
}

// A side the element leaves out is the picture's own, or follows the other in proportion.
platform::Rect completedFrame(platform::Rect frame, platform::Size natural, bool wide, bool high) {
    if (!wide && !high)
        frame.size = natural;
    else if (!wide)
        frame.size.width = natural.width * frame.size.height / natural.height;
    else if (!high)
        frame.size.height = natural.height * frame.size.width / natural.width;
    return frame;
}

bool namesSVGFile(std::string_view path) {
    const std::string extension = std::filesystem::path(path).extension().string();
    return extension == ".svg" || extension == ".svgz" || extension == ".SVG" || extension == ".SVGZ";
}

} // namespace

std::optional<std::vector<std::uint8_t>> VLDXMLParserDelegate::pictureBytes(std::string_view href) {
    constexpr std::string_view kDataPrefix = "data:";
    constexpr std::string_view kBase64Marker = ";base64";
    if (href.starts_with(kDataPrefix)) {
        // The media type may be missing: the bytes tell what they are.
        const std::size_t comma = href.find(',');
        if (comma == std::string_view::npos)
            return std::nullopt;
        const std::string_view header = href.substr(0, comma);
        const std::string_view data = href.substr(comma + 1);
        if (header.find(kBase64Marker) != std::string_view::npos)
            return base64DecodeText(data);
        return percentDecodedBytes(data);
    }
    if (url.empty() || !namesSVGFile(href))
        return std::nullopt;
    const std::optional<std::string> path = svgLinkedImagePath(href, url);
    if (!path)
        return std::nullopt;
    return platform::gzipReadFile(*path, kLinkedDrawingChunk, kMostLinkedDrawingBytes);
}

Ref<platform::Image> VLDXMLParserDelegate::imageForHref(std::string_view href) {
    if (href.starts_with("#") || url.empty())
        return nullptr;
    Ref<platform::Image> image = imageForSVGLinkedFile(href, url, readSettings.maxImagePixels);
    if (!image)
        readerWarnings.push_back("image: '" + std::string(href.substr(0, 200)) + "' is not read");
    return image;
}

bool VLDXMLParserDelegate::endImageGraphic(const Open& open) {
    // Accepted slack of a drawn size against the picture's own.
    constexpr double kNaturalSizeSlack = 0.02;
    constexpr double kTransformSlack = 0.01;
    const Attributes& a = open.attributes;
    platform::Rect frame;
    readLength(a, "x", referenceSize.width, &frame.origin.x);
    readLength(a, "y", referenceSize.height, &frame.origin.y);
    readLength(a, "width", referenceSize.width, &frame.size.width);
    readLength(a, "height", referenceSize.height, &frame.size.height);
    const std::string* href = svgLinkAttribute(a);
    if (!href)
        return true;
    Ref<platform::Image> picture;
    if (const std::optional<std::vector<std::uint8_t>> bytes = pictureBytes(*href)) {
        if (svgBytesLookLikeDrawing(*bytes))
            return endEmbeddedDrawing(open, frame, *bytes);
        picture = svgImageFromBytes(*bytes, readSettings.maxImagePixels);
        if (!picture)
            readerWarnings.push_back("image: embedded picture is not read");
    } else if (!href->starts_with("data:")) {
        picture = imageForHref(*href);
    }
    if (!picture || !picture->isValid())
        return true;
    if (!countGraphic())
        return false;
    const Ref<VLDImage> image = platform::make<VLDImage>();
    image->setImage(picture);
    if (!href->starts_with("data:")) {
        image->setXlinkReference(*href);
        image->setNameGraphic(std::filesystem::path(*href).stem().string());
    }
    // The picture is fitted into its frame as preserveAspectRatio says (by default whole and centred); a
    // sliced one is cut to the frame.
    const platform::Size natural = picture->size();
    if (natural.width > 1 && natural.height > 1)
        frame = completedFrame(frame, natural, frameSideGiven(a, "width", frame.size.width),
                               frameSideGiven(a, "height", frame.size.height));
    platform::Point origin = frame.origin;
    bool sliced = false;
    if (natural.width > 1 && natural.height > 1 && frame.size.width > 0 && frame.size.height > 0) {
        const std::uint32_t flags = aspectFlags(a);
        const AffineTransform fit = svgViewBoxTransform({{0, 0}, natural}, flags, frame);
        const platform::AffineTransformStruct& f = fit.transformStruct();
        origin = {f.tX, f.tY};
        sliced = (flags & kSVGAspectSlice) && !(flags & kSVGAspectNone);
        image->setImagePoint(origin);
        if (std::fabs(f.m11 - 1) > kNaturalSizeSlack || std::fabs(f.m22 - 1) > kNaturalSizeSlack)
            image->scaleImage(AffineTransform::scaling(f.m11, f.m22), origin);
    } else {
        image->setImagePoint(origin);
    }
    // The picture keeps any transform, turned or skewed ones too, in its own.
    const AffineTransform& transform = transformStack.back();
    const platform::AffineTransformStruct& m = transform.transformStruct();
    if (std::fabs(m.m11 - 1) > kTransformSlack || std::fabs(m.m22 - 1) > kTransformSlack ||
        std::fabs(m.m12) > kTransformSlack || std::fabs(m.m21) > kTransformSlack ||
        std::fabs(m.tX) > kTransformSlack || std::fabs(m.tY) > kTransformSlack)
        image->scaleImage(transform, {0, 0});
    image->setHiddenBoundsValid(false);
    if (!platform::isFinite(image->hiddenBounds()))
        return svgGeometryError(&error);
    loadGraphicTag(*image, open);
    ++images;
    const Ref<VLDGraphic> placed =
        sliced ? clippedToViewport(image, frame, transform) : Ref<VLDGraphic>(image);
    if (!placed)
        return true;
    return placeGraphic(placed, *styleStack->svgGraphicStyleWithTransform(transform));
}

bool VLDXMLParserDelegate::endEmbeddedDrawing(const Open& open, platform::Rect frame,
                                              std::span<const std::uint8_t> bytes) {
    const Attributes& a = open.attributes;
    const bool wide = frameSideGiven(a, "width", frame.size.width);
    const bool high = frameSideGiven(a, "height", frame.size.height);
    const std::uint32_t flags = aspectFlags(a);
    const AffineTransform transform = transformStack.back();
    // Where the picture's own bounds land in the element's frame, known once its size is read.
    platform::Rect shown;
    VLDSVGReadSettings inner = readSettings;
    inner.embeddingPlacement = [&](platform::Size natural) {
        if (!(natural.width > 0 && natural.height > 0))
            return transform;
        frame = completedFrame(frame, natural, wide, high);
        AffineTransform placement = svgViewBoxTransform({{0, 0}, natural}, flags, frame);
        shown = platform::intersectionRect(frame, placement.transformRectBounds({{0, 0}, natural}));
        placement.appendTransform(transform);
        return placement;
    };
    const std::size_t left =
        graphicsMade < readSettings.maxGraphics ? readSettings.maxGraphics - graphicsMade : 0;
    std::size_t bytesLeft = readSettings.maxEmbeddedPictureBytes > embeddedPictureBytes
                                ? readSettings.maxEmbeddedPictureBytes - embeddedPictureBytes
                                : 0;
    const std::size_t before = bytesLeft;
    std::optional<VLDSVGEmbeddedDrawing> drawing =
        readSVGEmbeddedDrawing(bytes, inner, left, &bytesLeft, &readerWarnings);
    embeddedPictureBytes += before - bytesLeft;
    if (!drawing || !(shown.size.width > 0 && shown.size.height > 0))
        return true;
    graphicsMade += drawing->group->groupArray().size();
    if (!countGraphic())
        return false;
    drawing->group->setGroupEdit(kGroupEditFixed);
    retagMembers(*drawing->group);
    loadGraphicTag(*drawing->group, open);
    // The picture shows what lies inside its own bounds and the element's frame only.
    const Ref<VLDGraphic> placed = clippedToViewport(drawing->group, shown, transform);
    if (!placed)
        return true;
    return pushClipped(placed, *styleStack->svgGraphicStyleWithTransform(transform));
}
