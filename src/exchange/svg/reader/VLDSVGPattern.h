#pragma once

#include "exchange/svg/reader/VLDSVGStyleText.h"
#include "exchange/svg/reader/VLDSVGValues.h"

#include "platform/AffineTransform.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class VLDGraphic;
class VLDPattern;
namespace platform {
class BezierPath;
class Color;
class ErrorInfo;
class Image;
} // namespace platform

// An SVG pattern definition: its tile and the graphics drawn in it, kept until a graphic's paint names it,
// then drawn into the image of the graphic's image pattern. The program tiles its patterns upright, one
// pixel to a point, from the graphic's corner: the tile keeps its size and its place (the image is drawn
// shifted so that its tiles fall where the file's do). Tiles turned or skewed are drawn into a picture of
// their own instead, which the reader cuts to the graphic's outline.
class VLDSVGPattern : public platform::Object {
public:
    // Tiles larger than this many pixels a side are drawn at this size.
    static constexpr int kLargestTile = 4096;

    bool loadFromAttributes(const SVGAttributes& attributes, double pixelScale,
                            platform::Ref<const platform::ErrorInfo>* error);
    // Makes the pattern's own transform turn and scale about origin (user units), as a transform-origin
    // asks.
    void setTransformOrigin(platform::Point origin);
    void patternAddGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics);
    const std::string& patternID() const { return id; }
    // The pattern its href names, without the "#"; empty when it names none.
    const std::string& patternLink() const { return link; }

    using Lookup = std::function<const VLDSVGPattern*(std::string_view id)>;
    // A copy that takes what this pattern was not given (attributes, and content when it has none) from
    // the chain of patterns its link leads to, nearest first; each pattern met once, so that a loop ends.
    platform::Ref<VLDSVGPattern> withLinksFollowed(const Lookup& lookup) const;

    // The image pattern that fills graphic (drawing coordinates) as the file paints it, its element's
    // user space placed by placement (points), its picture at opacity (the fill's or the stroke's); null
    // when the tile has no area and nothing is painted. reference is the viewport size in points that
    // percentages of a user-space tile take. The box of boxPath (drawing coordinates; the graphic's path
    // when null) is the one bounding-box units take: another element's where a context paints.
    platform::Ref<const VLDPattern> vldPatternForGraphic(const VLDGraphic& graphic,
                                                         const platform::AffineTransform& placement,
                                                         platform::Size reference, double opacity = 1,
                                                         const platform::BezierPath* boxPath = nullptr) const;

    // Whether the tiles lean in the drawing, under the pattern's own transform and placement: the
    // program's image patterns stand upright and cannot hold them.
    bool tilesTurnUnder(const platform::AffineTransform& placement) const;
    // A picture of the pattern over the box of graphic's outline, its tiles turned and skewed as the
    // file lays them, for the caller to cut to the outline; its pixels come off *pixelBudget. Null when
    // nothing is painted or the budget cannot pay for the picture.
    platform::Ref<VLDGraphic> turnedPictureForGraphic(const VLDGraphic& graphic,
                                                      const platform::AffineTransform& placement,
                                                      platform::Size reference, double opacity,
                                                      double* pixelBudget) const;

private:
    // Where the tile falls for a graphic: the box bounding-box units take (user units), the tile in
    // pattern space, pattern space to the drawing, the tile's size there and in pixels, and its content
    // to those pixels.
    struct TileLayout {
        platform::Rect box;
        platform::Rect placed;
        platform::AffineTransform toDrawing;
        double tileWidth = 0, tileHeight = 0;
        int wide = 1, high = 1;
        platform::AffineTransform content;
    };
    std::optional<TileLayout> tileLayout(const platform::BezierPath& path,
                                         const platform::AffineTransform& placement, platform::Size reference,
                                         const platform::BezierPath* boxPath) const;
    // The tile in user units, its percentages taken of the viewport (reference, in points).
    platform::Rect userSpaceTile(platform::Size reference) const;
    // The tile's picture, its content moved shift pixels up and left and wrapped round.
    platform::Ref<platform::Image> tilePicture(const TileLayout& layout, platform::Point shift,
                                               double opacity) const;

    enum : std::uint32_t {
        kGivenTileUnits = 0x1,
        kGivenContentUnits = 0x2,
        kGivenTransform = 0x4,
        kGivenViewBox = 0x8,
        kGivenX = 0x10,
        kGivenY = 0x20,
        kGivenWidth = 0x40,
        kGivenHeight = 0x80,
        kGivenAspect = 0x100,
    };
    // Takes from linked what this one was not given.
    void inheritFrom(const VLDSVGPattern& linked);

    std::string id;
    std::string link;
    std::uint32_t given = 0;
    bool tileInUserSpace = false;
    bool contentInBox = false;
    // x, y, width and height of the tile: fractions of the box, or user units; those given as percentages
    // (their kGiven bits in percentages) are held as fractions.
    platform::Rect tile;
    std::uint32_t percentages = 0;
    std::optional<platform::Rect> viewBox;
    // How the view box fits the tile: preserveAspectRatio's flags.
    std::uint32_t aspect = kSVGAspectDefault;
    platform::AffineTransform transform;
    std::vector<platform::Ref<VLDGraphic>> graphics;
    double pixelScale = 1;
};

// The average colour of an image pattern's tile, its alpha times opacity, for a line that cannot take the
// pattern; null without a tile.
platform::Ref<const platform::Color> svgPatternAverageColor(const VLDPattern& pattern, double opacity);
