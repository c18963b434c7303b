#include "exchange/svg/reader/VLDSVGPattern.h"

#include "attributes/VLDPattern.h"
#include "exchange/svg/reader/VLDSVGValues.h"
#include "foundation/VLDColorModification.h"
#include "images/VLDImage.h"
#include "model/VLDGraphic.h"

#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"

#include <algorithm>
#include <cmath>

using platform::AffineTransform;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace svgpatterndetail {

// Tiles narrower than this (points) paint nothing worth a picture.
constexpr double kThinnestTile = 1e-6;

// Tiles whose sides lean less than this (a share of their scale) stand upright, as image patterns do.
constexpr double kUprightSlack = 1e-9;
// Pixels to a drawing point of the picture that stands in for turned tiles: sharp enough where the
// drawing is seen at twice its size.
constexpr double kTurnedPicturePixelsPerPoint = 2;

// A clear picture of that many pixels, for a tile or the tiles over a graphic to be drawn into.
Ref<platform::BitmapImageRep> clearBitmap(int wide, int high) {
    return platform::BitmapImageRep::create(wide, high, 8, 4, true, false, platform::kDeviceRGBColorSpace);
}

int pixelsFor(double points) {
    return std::clamp(static_cast<int>(std::lround(points)), 1, VLDSVGPattern::kLargestTile);
}

// Reads a tile coordinate into *value, a percentage as a fraction (*percent): false when it is given and
// does not read.
bool readNumber(const SVGAttributes& attributes, std::string_view name, double* value, bool* percent,
                Ref<const platform::ErrorInfo>* error, bool* wasGiven) {
    const std::string* text = svgAttribute(attributes, name);
    *wasGiven = text != nullptr;
    if (!text)
        return true;
    if (!parseSVGNumber(text, value, percent, error))
        return false;
    if (*percent)
        *value /= 100;
    return true;
}

} // namespace svgpatterndetail

using namespace svgpatterndetail;

void VLDSVGPattern::setTransformOrigin(platform::Point origin) {
    if ((given & kGivenTransform) != 0)
        transform = AffineTransform::about(origin, transform);
}

bool VLDSVGPattern::loadFromAttributes(const SVGAttributes& attributes, double scale,
                                       Ref<const platform::ErrorInfo>* error) {
    pixelScale = scale;
    if (const std::string* value = svgAttribute(attributes, "id"))
        id = *value;
    const std::string* href = svgLinkAttribute(attributes);
    if (href && href->size() > 1 && href->front() == '#')
        link = href->substr(1);
    if (const std::string* value = svgAttribute(attributes, "patternUnits")) {
        tileInUserSpace = *value == "userSpaceOnUse";
        given |= kGivenTileUnits;
    }
    if (const std::string* value = svgAttribute(attributes, "patternContentUnits")) {
        contentInBox = *value == "objectBoundingBox";
        given |= kGivenContentUnits;
    }
    if (const std::string* value = svgAttribute(attributes, "patternTransform")) {
        if (!parseSVGTransformAttribute(*value, &transform, error, 1.0))
            return false;
        given |= kGivenTransform;
    }
    if (const std::string* value = svgAttribute(attributes, "viewBox")) {
        Rect box;
        if (!parseSVGViewBox(value, &box, error, 1.0))
            return false;
        viewBox = box;
        given |= kGivenViewBox;
    }
    // A value that does not read leaves the default, as for a picture's frame.
    if (const std::string* value = svgAttribute(attributes, "preserveAspectRatio")) {
        Ref<const platform::ErrorInfo> unread;
        if (!parseSVGPreserveAspectRatio(value, &aspect, &unread))
            aspect = kSVGAspectDefault;
        given |= kGivenAspect;
    }
    struct Coordinate {
        const char* name;
        std::uint32_t bit;
        double* value;
    };
    const Coordinate coordinates[] = {{"x", kGivenX, &tile.origin.x},
                                      {"y", kGivenY, &tile.origin.y},
                                      {"width", kGivenWidth, &tile.size.width},
                                      {"height", kGivenHeight, &tile.size.height}};
    for (const Coordinate& c : coordinates) {
        bool wasGiven = false;
        bool percent = false;
        if (!readNumber(attributes, c.name, c.value, &percent, error, &wasGiven))
            return false;
        if (wasGiven)
            given |= c.bit;
        if (percent)
            percentages |= c.bit;
    }
    return true;
}

void VLDSVGPattern::inheritFrom(const VLDSVGPattern& h) {
    const auto lacks = [&](std::uint32_t bit) {
        if (!(given & bit) && (h.given & bit)) {
            // A percentage comes along with its value: what it is of is known only where the tile is laid.
            percentages = (percentages & ~bit) | (h.percentages & bit);
            return true;
        }
        return false;
    };
    if (lacks(kGivenTileUnits))
        tileInUserSpace = h.tileInUserSpace;
    if (lacks(kGivenContentUnits))
        contentInBox = h.contentInBox;
    if (lacks(kGivenTransform))
        transform = h.transform;
    if (lacks(kGivenViewBox))
        viewBox = h.viewBox;
    if (lacks(kGivenAspect))
        aspect = h.aspect;
    if (lacks(kGivenX))
        tile.origin.x = h.tile.origin.x;
    if (lacks(kGivenY))
        tile.origin.y = h.tile.origin.y;
    if (lacks(kGivenWidth))
        tile.size.width = h.tile.size.width;
    if (lacks(kGivenHeight))
        tile.size.height = h.tile.size.height;
    given |= h.given;
    if (graphics.empty())
        graphics = h.graphics;
}

Ref<VLDSVGPattern> VLDSVGPattern::withLinksFollowed(const Lookup& lookup) const {
    const Ref<VLDSVGPattern> made = platform::make<VLDSVGPattern>();
    made->id = id;
    made->given = given;
    made->tileInUserSpace = tileInUserSpace;
    made->contentInBox = contentInBox;
    made->tile = tile;
    made->percentages = percentages;
    made->viewBox = viewBox;
    made->aspect = aspect;
    made->transform = transform;
    made->graphics = graphics;
    made->pixelScale = pixelScale;
    std::vector<const VLDSVGPattern*> met{this};
    const auto follow = [&](const std::string& to) { return to.empty() ? nullptr : lookup(to); };
    for (const VLDSVGPattern* next = follow(link); next; next = follow(next->link)) {
        if (std::find(met.begin(), met.end(), next) != met.end())
            break;
        met.push_back(next);
        made->inheritFrom(*next);
    }
    return made;
}

void VLDSVGPattern::patternAddGraphics(const std::vector<Ref<VLDGraphic>>& added) {
    graphics.insert(graphics.end(), added.begin(), added.end());
}

Rect VLDSVGPattern::userSpaceTile(platform::Size reference) const {
    // Percentages of user-space coordinates are of the viewport, in user units.
    const double w = reference.width / pixelScale, h = reference.height / pixelScale;
    Rect placed = tile;
    const auto resolve = [this](std::uint32_t bit, double size, double* value) {
        if (percentages & bit)
            *value *= size;
    };
    resolve(kGivenX, w, &placed.origin.x);
    resolve(kGivenY, h, &placed.origin.y);
    resolve(kGivenWidth, w, &placed.size.width);
    resolve(kGivenHeight, h, &placed.size.height);
    return placed;
}

std::optional<VLDSVGPattern::TileLayout>
VLDSVGPattern::tileLayout(const platform::BezierPath& path, const AffineTransform& placement,
                          platform::Size reference, const platform::BezierPath* boxPath) const {
    // The graphic's box in its element's user units.
    AffineTransform toUser = AffineTransform::scaling(pixelScale, pixelScale);
    toUser.appendTransform(placement);
    AffineTransform fromDrawing = toUser;
    if (!fromDrawing.invert())
        return std::nullopt;
    Ref<platform::BezierPath> own = boxPath ? boxPath->copy() : path.copy();
    own->transformUsing(fromDrawing);
    TileLayout layout;
    layout.box = own->bounds();
    const Rect& box = layout.box;
    // The tile in pattern space (user units), and that space's scale in the drawing.
    layout.placed = tileInUserSpace
                        ? userSpaceTile(reference)
                        : Rect{{box.origin.x + tile.origin.x * box.size.width,
                                box.origin.y + tile.origin.y * box.size.height},
                               {tile.size.width * box.size.width, tile.size.height * box.size.height}};
    const Rect& placed = layout.placed;
    layout.toDrawing = transform;
    layout.toDrawing.appendTransform(toUser);
    const platform::AffineTransformStruct& m = layout.toDrawing.transformStruct();
    const double sx = std::hypot(m.m11, m.m12), sy = std::hypot(m.m21, m.m22);
    layout.tileWidth = placed.size.width * sx;
    layout.tileHeight = placed.size.height * sy;
    if (!(layout.tileWidth > kThinnestTile) || !(layout.tileHeight > kThinnestTile) ||
        !std::isfinite(layout.tileWidth * layout.tileHeight))
        return std::nullopt;
    layout.wide = pixelsFor(layout.tileWidth);
    layout.high = pixelsFor(layout.tileHeight);
    // Content (read in points) to tile pixels.
    layout.content = AffineTransform::scaling(1 / pixelScale, 1 / pixelScale);
    if (viewBox && viewBox->size.width > 0 && viewBox->size.height > 0) {
        layout.content.appendTransform(svgViewBoxTransform(*viewBox, aspect, {{0, 0}, placed.size}));
    } else if (contentInBox) {
        layout.content.appendTransform(AffineTransform::scaling(box.size.width, box.size.height));
    }
    layout.content.appendTransform(
        AffineTransform::scaling(layout.wide / placed.size.width, layout.high / placed.size.height));
    return layout;
}

Ref<platform::Image> VLDSVGPattern::tilePicture(const TileLayout& layout, Point shift, double opacity) const {
    const int wide = layout.wide, high = layout.high;
    const Ref<platform::BitmapImageRep> bitmap = clearBitmap(wide, high);
    const Ref<platform::GraphicsContext> context =
        bitmap ? platform::GraphicsContext::contextWithBitmapImageRep(bitmap) : nullptr;
    if (!context)
        return nullptr;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
            const Point at{i * wide - shift.x, j * high - shift.y};
            context->saveGraphicsState();
            // Content beyond its tile is cut off, as the file's tiles cut it.
            context->clipToRect({at, {static_cast<double>(wide), static_cast<double>(high)}});
            AffineTransform here = layout.content;
            here.appendTransform(AffineTransform::translation(at.x, at.y));
            context->concatenate(here);
            // The tile's picture as a whole takes the opacity, so that overlapping content is not seen
            // through itself.
            const bool translucent = opacity < 1;
            if (translucent)
                context->beginTransparencyLayer(std::max(opacity, 0.0));
            for (const Ref<VLDGraphic>& member : graphics)
                member->drawWithRect(*context, member->drawingBounds(), VLDColorModification::noColorMod(),
                                     true);
            if (translucent)
                context->endTransparencyLayer();
            context->restoreGraphicsState();
        }
    context->flushGraphics();
    const Ref<platform::Image> image = platform::Image::imageWithBitmapImageRep(bitmap);
    image->setSize({static_cast<double>(wide), static_cast<double>(high)});
    return image;
}

Ref<const VLDPattern> VLDSVGPattern::vldPatternForGraphic(const VLDGraphic& graphic,
                                                          const AffineTransform& placement,
                                                          platform::Size reference, double opacity,
                                                          const platform::BezierPath* boxPath) const {
    const Ref<const platform::BezierPath> path = graphic.bezPath();
    if (!path || path->isEmpty())
        return nullptr;
    const std::optional<TileLayout> layout = tileLayout(*path, placement, reference, boxPath);
    if (!layout)
        return nullptr;
    // The program's tiles start at the graphic's corner: the picture starts that far into the file's tile.
    const Point corner = path->controlPointBounds().origin;
    const Point origin = layout->toDrawing.transformPoint(layout->placed.origin);
    const double w = layout->tileWidth, h = layout->tileHeight;
    const Point shift{std::fmod(std::fmod(corner.x - origin.x, w) + w, w) / w * layout->wide,
                      std::fmod(std::fmod(corner.y - origin.y, h) + h, h) / h * layout->high};
    const Ref<platform::Image> image = tilePicture(*layout, shift, opacity);
    if (!image)
        return nullptr;
    const Ref<VLDMutablePattern> pattern =
        VLDMutablePattern::withPattern(*VLDPattern::sharedDefaultDefault());
    pattern->setImagePattern(image);
    pattern->setPatternFill(true);
    return VLDPattern::withPattern(*pattern);
}

bool VLDSVGPattern::tilesTurnUnder(const AffineTransform& placement) const {
    AffineTransform toDrawing = transform;
    toDrawing.appendTransform(placement);
    const platform::AffineTransformStruct& m = toDrawing.transformStruct();
    const double scale = std::max({std::fabs(m.m11), std::fabs(m.m12), std::fabs(m.m21), std::fabs(m.m22)});
    return std::fabs(m.m12) > kUprightSlack * scale || std::fabs(m.m21) > kUprightSlack * scale;
}

Ref<VLDGraphic> VLDSVGPattern::turnedPictureForGraphic(const VLDGraphic& graphic,
                                                       const AffineTransform& placement,
                                                       platform::Size reference, double opacity,
                                                       double* pixelBudget) const {
    const Ref<const platform::BezierPath> path = graphic.bezPath();
    if (!path || path->isEmpty())
        return nullptr;
    const std::optional<TileLayout> layout = tileLayout(*path, placement, reference, nullptr);
    if (!layout)
        return nullptr;
    const Rect area = path->bounds();
    if (!(area.size.width > kThinnestTile) || !(area.size.height > kThinnestTile) ||
        !std::isfinite(area.size.width * area.size.height))
        return nullptr;
    const int wide = pixelsFor(area.size.width * kTurnedPicturePixelsPerPoint);
    const int high = pixelsFor(area.size.height * kTurnedPicturePixelsPerPoint);
    const double pixels = static_cast<double>(wide) * high + static_cast<double>(layout->wide) * layout->high;
    if (!pixelBudget || pixels > *pixelBudget)
        return nullptr;
    *pixelBudget -= pixels;
    const Ref<platform::Image> tileImage = tilePicture(*layout, {0, 0}, opacity);
    if (!tileImage)
        return nullptr;
    // One tile spans the tile's size in pattern space; the picture's pixels follow the drawing.
    tileImage->setSize(layout->placed.size);
    const Ref<platform::BitmapImageRep> bitmap = clearBitmap(wide, high);
    const Ref<platform::GraphicsContext> context =
        bitmap ? platform::GraphicsContext::contextWithBitmapImageRep(bitmap) : nullptr;
    if (!context)
        return nullptr;
    // Pattern space to the picture's pixels, the tiles' corner at pattern space's origin; the colour
    // repeats the tile there without seams, turned and skewed as the drawing has it.
    AffineTransform toPicture =
        AffineTransform::translation(layout->placed.origin.x, layout->placed.origin.y);
    toPicture.appendTransform(layout->toDrawing);
    toPicture.appendTransform(AffineTransform::translation(-area.origin.x, -area.origin.y));
    toPicture.appendTransform(AffineTransform::scaling(wide / area.size.width, high / area.size.height));
    AffineTransform fromPicture = toPicture;
    if (!fromPicture.invert())
        return nullptr;
    const Ref<platform::BezierPath> cover =
        platform::BezierPath::pathWithRect({{0, 0}, {static_cast<double>(wide), static_cast<double>(high)}});
    cover->transformUsing(fromPicture);
    context->concatenate(toPicture);
    context->fillPath(*cover, *platform::Color::patternWithImage(tileImage));
    context->flushGraphics();
    const Ref<platform::Image> picture = platform::Image::imageWithBitmapImageRep(bitmap);
    picture->setSize(area.size);
    const Ref<VLDImage> shown = platform::make<VLDImage>();
    shown->setImage(picture);
    shown->setImagePoint(area.origin);
    shown->setHiddenBoundsValid(false);
    return shown;
}

Ref<const platform::Color> svgPatternAverageColor(const VLDPattern& pattern, double opacity) {
    const Ref<platform::Image>& image = pattern.imagePattern();
    if (!image || image->representations().empty())
        return nullptr;
    const platform::BitmapImageRep& bitmap = *image->representations().front();
    double sum[4] = {0, 0, 0, 0};
    const int wide = bitmap.pixelsWide(), high = bitmap.pixelsHigh();
    for (int y = 0; y < high; ++y)
        for (int x = 0; x < wide; ++x) {
            double rgba[4] = {};
            bitmap.getRGBA(x, y, rgba);
            for (int k = 0; k < 3; ++k)
                sum[k] += rgba[k] * rgba[3];
            sum[3] += rgba[3];
        }
    if (sum[3] <= 0)
        return platform::Color::calibratedRGB(0, 0, 0, 0);
    return platform::Color::calibratedRGB(sum[0] / sum[3], sum[1] / sum[3], sum[2] / sum[3],
                                          opacity * sum[3] / (static_cast<double>(wide) * high));
}
