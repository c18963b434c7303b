#include "exchange/svg/reader/VLDSVGPattern.h"

#include "attributes/VLDPattern.h"
#include "exchange/svg/reader/VLDSVGValues.h"
#include "foundation/VLDColorModification.h"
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

int pixelsFor(double points) {
    return std::clamp(static_cast<int>(std::lround(points)), 1, VLDSVGPattern::kLargestTile);
}

// Reads a tile coordinate into *value: false when it is given, true when it also reads.
bool readNumber(const SVGAttributes& attributes, std::string_view name, bool box, double* value,
                Ref<const platform::ErrorInfo>* error, bool* wasGiven) {
    const std::string* text = svgAttribute(attributes, name);
    *wasGiven = text != nullptr;
    if (!text)
        return true;
    bool percent = false;
    if (!parseSVGNumber(text, value, &percent, error))
        return false;
    if (percent && box)
        *value /= 100;
    return true;
}

} // namespace svgpatterndetail

using namespace svgpatterndetail;

bool VLDSVGPattern::loadFromAttributes(const SVGAttributes& attributes, double scale,
                                       Ref<const platform::ErrorInfo>* error) {
    pixelScale = scale;
    if (const std::string* value = svgAttribute(attributes, "id"))
        id = *value;
    const std::string* href = svgAttribute(attributes, "href");
    if (!href)
        href = svgAttribute(attributes, "xlink:href");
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
        if (!readNumber(attributes, c.name, !tileInUserSpace, c.value, error, &wasGiven))
            return false;
        if (wasGiven)
            given |= c.bit;
    }
    return true;
}

void VLDSVGPattern::inheritFrom(const VLDSVGPattern& h) {
    const auto lacks = [&](std::uint32_t bit) { return !(given & bit) && (h.given & bit); };
    if (lacks(kGivenTileUnits))
        tileInUserSpace = h.tileInUserSpace;
    if (lacks(kGivenContentUnits))
        contentInBox = h.contentInBox;
    if (lacks(kGivenTransform))
        transform = h.transform;
    if (lacks(kGivenViewBox))
        viewBox = h.viewBox;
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
    made->viewBox = viewBox;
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

Ref<const VLDPattern> VLDSVGPattern::vldPatternForGraphic(const VLDGraphic& graphic,
                                                          const AffineTransform& placement, double opacity,
                                                          const platform::BezierPath* boxPath) const {
    const Ref<const platform::BezierPath> path = graphic.bezPath();
    if (!path || path->isEmpty())
        return nullptr;
    // The graphic's box in its element's user units.
    AffineTransform toUser = AffineTransform::scaling(pixelScale, pixelScale);
    toUser.appendTransform(placement);
    AffineTransform fromDrawing = toUser;
    if (!fromDrawing.invert())
        return nullptr;
    Ref<platform::BezierPath> own = boxPath ? boxPath->copy() : path->copy();
    own->transformUsing(fromDrawing);
    const Rect box = own->bounds();
    // The tile in pattern space (user units), and that space's scale in the drawing.
    Rect placed = tile;
    if (!tileInUserSpace)
        placed = {
            {box.origin.x + tile.origin.x * box.size.width, box.origin.y + tile.origin.y * box.size.height},
            {tile.size.width * box.size.width, tile.size.height * box.size.height}};
    AffineTransform toDrawing = transform;
    toDrawing.appendTransform(toUser);
    const platform::AffineTransformStruct& m = toDrawing.transformStruct();
    const double sx = std::hypot(m.m11, m.m12), sy = std::hypot(m.m21, m.m22);
    const double tileWidth = placed.size.width * sx, tileHeight = placed.size.height * sy;
    if (!(tileWidth > kThinnestTile) || !(tileHeight > kThinnestTile) ||
        !std::isfinite(tileWidth * tileHeight))
        return nullptr;
    const int wide = pixelsFor(tileWidth), high = pixelsFor(tileHeight);
    const Ref<platform::BitmapImageRep> bitmap =
        platform::BitmapImageRep::create(wide, high, 8, 4, true, false, platform::kDeviceRGBColorSpace);
    const Ref<platform::GraphicsContext> context =
        bitmap ? platform::GraphicsContext::contextWithBitmapImageRep(bitmap) : nullptr;
    if (!context)
        return nullptr;
    // Content (read in points) to tile pixels.
    AffineTransform content = AffineTransform::scaling(1 / pixelScale, 1 / pixelScale);
    if (viewBox && viewBox->size.width > 0 && viewBox->size.height > 0) {
        // Meet, centred: the whole view box shows.
        const double s =
            std::min(placed.size.width / viewBox->size.width, placed.size.height / viewBox->size.height);
        content.appendTransform(AffineTransform::translation(-viewBox->origin.x, -viewBox->origin.y));
        content.appendTransform(AffineTransform::scaling(s, s));
        content.appendTransform(
            AffineTransform::translation((placed.size.width - s * viewBox->size.width) / 2,
                                         (placed.size.height - s * viewBox->size.height) / 2));
    } else if (contentInBox) {
        content.appendTransform(AffineTransform::scaling(box.size.width, box.size.height));
    }
    const double px = wide / placed.size.width, py = high / placed.size.height;
    content.appendTransform(AffineTransform::scaling(px, py));
    // The program's tiles start at the graphic's corner: the picture starts that far into the file's tile.
    const Point corner = path->controlPointBounds().origin;
    const Point origin = toDrawing.transformPoint(placed.origin);
    const double shiftX =
        std::fmod(std::fmod(corner.x - origin.x, tileWidth) + tileWidth, tileWidth) / tileWidth * wide;
    const double shiftY =
        std::fmod(std::fmod(corner.y - origin.y, tileHeight) + tileHeight, tileHeight) / tileHeight * high;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
            const Point at{i * wide - shiftX, j * high - shiftY};
            context->saveGraphicsState();
            // Content beyond its tile is cut off, as the file's tiles cut it.
            context->clipToRect({at, {static_cast<double>(wide), static_cast<double>(high)}});
            AffineTransform here = content;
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
    const Ref<VLDMutablePattern> pattern =
        VLDMutablePattern::withPattern(*VLDPattern::sharedDefaultDefault());
    pattern->setImagePattern(image);
    pattern->setPatternFill(true);
    return VLDPattern::withPattern(*pattern);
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
