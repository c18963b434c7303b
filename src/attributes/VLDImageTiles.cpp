/*
 * Finds image tiles that lie edge to edge and joins them into one bitmap; it also averages,
 * compares and flips bitmaps. collectAbuttingImageTiles sorts the tiles, moves them to a list and
 * takes one grid out of it, row by row. joinImageTiles then picks a bitmap for each tile of such a
 * grid and has joinBitmaps copy them into one RGBA bitmap. A grid is a flat vector, first row
 * first, so its size must be a multiple of the tiles per row.
 */
#include "attributes/VLDImageTiles.h"

#include "attributes/VLDImageExt.h"
#include "attributes/VLDPixelLayout.h"
#include "foundation/VLDColorSpaces.h"

#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/Image.h"

#include <cmath>
#include <cstring>
#include <iterator>
#include <list>

using platform::BitmapImageRep;
using platform::Color;
using platform::Image;
using platform::Ref;

namespace {

// Origins closer than this count as level when tiles are ordered: tiles placed by hand or rounded by a
// writer sit a little off the grid.
constexpr double kTileOrderTolerance = 1.5;
// Edges closer than this abut.
constexpr double kTileAbutTolerance = 0.1;

using TileList = std::list<VLDImageTile>;

// -1 when a comes first, 1 when b does, 0 when neither: by y, then by x, each with the order tolerance.
int tileOrder(const VLDImageTile& a, const VLDImageTile& b) {
    // With a = (0, 1.2) and b = (50, 0) the y values differ by less than 1.5, so x decides and a
    // comes first although b has the smaller y.
    const platform::Point pa = a.bounds.origin, pb = b.bounds.origin;
    if (pb.y - pa.y > kTileOrderTolerance)
        return -1;
    if (pa.y - pb.y > kTileOrderTolerance)
        return 1;
    if (pb.x - pa.x > kTileOrderTolerance)
        return -1;
    if (pa.x - pb.x > kTileOrderTolerance)
        return 1;
    return 0;
}

// A merge sort, which stays in bounds and keeps equal tiles in their order whatever the order does: an
// order with a tolerance is not transitive, so the standard sorts may not be given it.
void sortTiles(std::vector<VLDImageTile>& tiles) {
    // An example of the missing transitivity: at one x, tiles with y 0, 1 and 2 compare as 0 level
    // with 1 and 1 level with 2, yet 0 before 2.
    std::vector<VLDImageTile> merged(tiles.size());
    // Sorted runs of width tiles are merged in pairs and width doubles: 5 tiles take passes with
    // widths 1, 2 and 4. The min calls shorten the last runs, and a run without a partner is
    // copied as it is.
    for (std::size_t width = 1; width < tiles.size(); width *= 2) {
        for (std::size_t start = 0; start < tiles.size(); start += 2 * width) {
            const std::size_t middle = std::min(start + width, tiles.size());
            const std::size_t end = std::min(start + 2 * width, tiles.size());
            std::size_t left = start, right = middle, out = start;
            while (left < middle && right < end)
                merged[out++] = tileOrder(tiles[left], tiles[right]) > 0 ? tiles[right++] : tiles[left++];
            while (left < middle)
                merged[out++] = tiles[left++];
            while (right < end)
                merged[out++] = tiles[right++];
        }
        tiles.swap(merged);
    }
}

bool abutsOnRight(const VLDImageTile& left, const VLDImageTile& right) {
    // The facing edges must meet and both the upper and lower edges must line up. A tile at x 10
    // and 20 wide abuts one at x 30.05 but not one at 30.2.
    const platform::Rect& a = left.bounds;
    const platform::Rect& b = right.bounds;
    return std::fabs(a.origin.x + a.size.width - b.origin.x) < kTileAbutTolerance &&
           std::fabs(a.origin.y - b.origin.y) < kTileAbutTolerance &&
           std::fabs(a.origin.y + a.size.height - (b.origin.y + b.size.height)) < kTileAbutTolerance;
}

// The row that starts at at: the run of tiles each abutting the one before on its right, in list order,
// or the tile alone when the next does not abut. The row's tiles leave the list.
std::vector<VLDImageTile> takeRow(TileList& tiles, TileList::iterator at) {
    std::vector<VLDImageTile> row{*at};
    at = tiles.erase(at);
    // Each tile is held against its predecessor, not the first, so small offsets may add up along
    // a row. Only the next tile in the list is tried, which relies on the order from sortTiles.
    while (at != tiles.end() && abutsOnRight(row.back(), *at)) {
        row.push_back(*at);
        at = tiles.erase(at);
    }
    return row;
}

// The first tile whose origin lies at the foot of the given row start.
TileList::iterator tileBelow(TileList& tiles, const VLDImageTile& rowStart) {
    // The whole list is searched, since other tiles may come between two rows in the sorted order.
    // Below a row start at y 20 and 30 high, it looks for the same x and y 50.
    const double x = rowStart.bounds.origin.x;
    const double y = rowStart.bounds.origin.y + rowStart.bounds.size.height;
    for (auto it = tiles.begin(); it != tiles.end(); ++it)
        if (std::fabs(it->bounds.origin.x - x) < kTileAbutTolerance &&
            std::fabs(it->bounds.origin.y - y) < kTileAbutTolerance)
            return it;
    return tiles.end();
}

// The grid that starts with the list's first tile; its tiles, and the rows it drops, leave the list.
std::vector<VLDImageTile> takeGrid(TileList& tiles, std::size_t* perRow) {
    // The list must not be empty. This first row sets the number of tiles that later rows must
    // reach.
    std::vector<VLDImageTile> grid = takeRow(tiles, tiles.begin());
    *perRow = grid.size();
    VLDImageTile rowStart = grid.front();
    for (;;) {
        const auto below = tileBelow(tiles, rowStart);
        if (below == tiles.end())
            break;
        std::vector<VLDImageTile> row = takeRow(tiles, below);
        if (row.size() < *perRow)
            break;
        // A longer row is cut: below a row of 3, a row of 4 keeps its first 3, while a row of 2
        // has already ended the grid. The grid's size thus stays a multiple of perRow, as
        // joinBitmaps demands.
        row.resize(*perRow);
        rowStart = row.front();
        grid.insert(grid.end(), row.begin(), row.end());
    }
    return grid;
}

// Red, green, blue and straight alpha of a pixel of an 8-bit RGB or white bitmap.
void joinedSamples(const BitmapImageRep& bitmap, bool gray, int x, int y, std::uint8_t out[4]) {
    const std::uint8_t* pixel = pixelBytes(bitmap, x, y);
    const int colours = gray ? 1 : 3;
    const std::uint8_t alpha = bitmap.hasAlpha() ? pixel[colours] : 255;
    const bool premultiplied = bitmap.hasAlpha() && bitmap.isAlphaPremultiplied();
    for (int k = 0; k < 3; ++k) {
        const std::uint8_t sample = pixel[gray ? 0 : k];
        out[k] = premultiplied ? straightSample(sample, alpha) : sample;
    }
    out[3] = alpha;
}

// Whether the bitmaps fit together perRow to a band; the joined size when they do.
bool joinedSize(const std::vector<Ref<BitmapImageRep>>& bitmaps, std::size_t perRow, int* wide, int* high) {
    std::int64_t width = 0, height = 0;
    // The inner index stays in range because joinBitmaps has checked that the count is a multiple
    // of perRow. Heights must agree within a band, total widths between bands: with perRow 2,
    // widths 100 + 50 over 75 + 75 fit, and bands 40 and 30 high join to 150 × 70.
    for (std::size_t band = 0; band * perRow < bitmaps.size(); ++band) {
        std::int64_t bandWidth = 0;
        const int bandHeight = bitmaps[band * perRow]->pixelsHigh();
        for (std::size_t i = band * perRow; i < (band + 1) * perRow; ++i) {
            if (bitmaps[i]->pixelsHigh() != bandHeight)
                return false;
            bandWidth += bitmaps[i]->pixelsWide();
        }
        if (band == 0)
            width = bandWidth;
        else if (bandWidth != width)
            return false;
        height += bandHeight;
    }
    if (width > BitmapImageRep::kMaxPixelsPerSide || height > BitmapImageRep::kMaxPixelsPerSide)
        return false;
    *wide = static_cast<int>(width);
    *high = static_cast<int>(height);
    return true;
}

} // namespace

std::vector<VLDImageTile> collectAbuttingImageTiles(std::vector<VLDImageTile>& tiles,
                                                    std::size_t* tilesPerRow) {
    if (tiles.size() < 2)
        return {};
    sortTiles(tiles);
    // The tiles are moved out, so the vector's elements must not be read again until assign
    // refills it below.
    TileList remaining(std::make_move_iterator(tiles.begin()), std::make_move_iterator(tiles.end()));
    std::vector<VLDImageTile> grid;
    std::size_t perRow = 0;
    while (!remaining.empty()) {
        grid = takeGrid(remaining, &perRow);
        if (grid.size() >= 2)
            break;
        grid.clear();
        perRow = 0;
    }
    tiles.assign(std::make_move_iterator(remaining.begin()), std::make_move_iterator(remaining.end()));
    if (tilesPerRow)
        *tilesPerRow = perRow;
    return grid;
}

Ref<BitmapImageRep> joinBitmaps(const std::vector<Ref<BitmapImageRep>>& bitmaps, std::size_t perRow) {
    if (bitmaps.empty() || perRow < 1 || bitmaps.size() % perRow != 0)
        return nullptr;
    std::vector<Ref<BitmapImageRep>> pixels;
    pixels.reserve(bitmaps.size());
    for (const Ref<BitmapImageRep>& bitmap : bitmaps) {
        Ref<BitmapImageRep> eight = eightBitPixels(bitmap);
        const platform::ColorSpaceModel model =
            eight ? eight->colorSpaceModel() : platform::ColorSpaceModel::unknown;
        if (model != platform::ColorSpaceModel::rgb && model != platform::ColorSpaceModel::gray)
            return nullptr;
        pixels.push_back(std::move(eight));
    }
    int wide = 0, high = 0;
    if (!joinedSize(pixels, perRow, &wide, &high))
        return nullptr;
    const Ref<BitmapImageRep> joined =
        newPixelBitmap(wide, high, 4, true, platform::kDeviceRGBColorSpace, false);
    if (!joined)
        return nullptr;
    int top = 0;
    for (std::size_t band = 0; band * perRow < pixels.size(); ++band) {
        int left = 0;
        for (std::size_t i = band * perRow; i < (band + 1) * perRow; ++i) {
            const BitmapImageRep& tile = *pixels[i];
            const bool gray = tile.colorSpaceModel() == platform::ColorSpaceModel::gray;
            for (int y = 0; y < tile.pixelsHigh(); ++y)
                for (int x = 0; x < tile.pixelsWide(); ++x)
                    joinedSamples(tile, gray, x, y, pixelBytes(*joined, left + x, top + y));
            left += tile.pixelsWide();
        }
        // joinedSize has made sure that the band's tiles are equally high, so the first one's
        // height moves top on. With two 100 × 40 tiles per row, the third is copied to (0, 40).
        top += pixels[band * perRow]->pixelsHigh();
    }
    return joined;
}

Ref<Image> joinImageTiles(const std::vector<VLDImageTile>& grid, std::size_t tilesPerRow) {
    if (grid.size() < 2 || tilesPerRow < 1 || !grid.front().image)
        return nullptr;
    std::vector<Ref<BitmapImageRep>> bitmaps;
    bitmaps.reserve(grid.size());
    std::string_view firstSpace;
    for (const VLDImageTile& tile : grid) {
        Ref<BitmapImageRep> bitmap = tile.image ? bestBitmapImageRep(*tile.image) : nullptr;
        if (!bitmap)
            return nullptr;
        // The first bitmap sets the space. Later ones need the same name or at least the same
        // display title, so differently named spaces that share a title may be joined.
        if (bitmaps.empty())
            firstSpace = bitmaps.emplace_back(std::move(bitmap))->colorSpaceName();
        else if (bitmap->colorSpaceName() == firstSpace ||
                 colorSpaceDisplayName(bitmap->colorSpaceName()) == colorSpaceDisplayName(firstSpace))
            bitmaps.push_back(std::move(bitmap));
        else
            return nullptr;
    }
    return imageWithPixelBitmap(joinBitmaps(bitmaps, tilesPerRow));
}

// A plain mean in which each pixel weighs the same whatever its alpha: reds 0, 1, 1 and 1 give
// 0.75. The result is opaque, and an empty bitmap gives black, which also avoids a division by
// zero.
Ref<const Color> averageColorOfBitmap(const BitmapImageRep& bitmap) {
    const int wide = bitmap.pixelsWide();
    const int high = bitmap.pixelsHigh();
    if (wide <= 0 || high <= 0)
        return Color::calibratedRGB(0, 0, 0, 1);
    double sums[3] = {0, 0, 0};
    for (int y = 0; y < high; ++y) {
        for (int x = 0; x < wide; ++x) {
            double rgba[4];
            bitmap.getRGBA(x, y, rgba);
            for (int i = 0; i < 3; ++i)
                sums[i] += rgba[i];
        }
    }
    const double count = static_cast<double>(wide) * high;
    return Color::calibratedRGB(sums[0] / count, sums[1] / count, sums[2] / count, 1);
}

bool bitmapRepsHaveEqualPixels(const BitmapImageRep& a, const BitmapImageRep& b) {
    if (&a == &b)
        return true;
    if (a.colorSpaceModel() != b.colorSpaceModel() || a.pixelsWide() != b.pixelsWide() ||
        a.pixelsHigh() != b.pixelsHigh() || a.bitsPerSample() != b.bitsPerSample() ||
        a.samplesPerPixel() != b.samplesPerPixel() || a.isPlanar() != b.isPlanar() ||
        a.bitsPerPixel() != b.bitsPerPixel())
        return false;
    // Only the pixel bytes of a row are compared, and each bitmap advances by its own stride. Ten
    // pixels of 24 bits make 30 bytes; with 32 bytes per row, the last 2 are padding and are
    // ignored.
    const std::size_t rowBytes =
        static_cast<std::size_t>(a.pixelsWide()) * static_cast<std::size_t>(a.bitsPerPixel()) / 8;
    for (int plane = 0; plane < a.numberOfPlanes(); ++plane) {
        const unsigned char* rowA = a.planeData(plane);
        const unsigned char* rowB = b.planeData(plane);
        for (int y = 0; y < a.pixelsHigh(); ++y, rowA += a.bytesPerRow(), rowB += b.bytesPerRow())
            if (std::memcmp(rowA, rowB, rowBytes) != 0)
                return false;
    }
    return true;
}

bool imagesHaveEqualPixels(const Image& a, const Image& b) {
    if (&a == &b)
        return true;
    const Ref<BitmapImageRep> bitmapA = bitmapImageRep(a);
    const Ref<BitmapImageRep> bitmapB = bitmapImageRep(b);
    return bitmapA && bitmapB && bitmapRepsHaveEqualPixels(*bitmapA, *bitmapB);
}

bool flipBitmapRowsVertically(BitmapImageRep& bitmap) {
    const int high = bitmap.pixelsHigh();
    if (bitmap.pixelsWide() <= 0 || high <= 0)
        return false;
    const std::size_t rowBytes = static_cast<std::size_t>(bitmap.bytesPerRow());
    std::vector<unsigned char> buffer(rowBytes);
    for (int plane = 0; plane < bitmap.numberOfPlanes(); ++plane) {
        unsigned char* data = bitmap.planeData(plane);
        // Rows are swapped in place, from the outside in. With 5 rows, 0 swaps with 4 and 1 with
        // 3, and the middle row stays.
        for (int i = 0; i < high / 2; ++i) {
            unsigned char* top = data + static_cast<std::size_t>(i) * rowBytes;
            unsigned char* bottom = data + static_cast<std::size_t>(high - 1 - i) * rowBytes;
            std::memcpy(buffer.data(), top, rowBytes);
            std::memcpy(top, bottom, rowBytes);
            std::memcpy(bottom, buffer.data(), rowBytes);
        }
    }
    return true;
}

// Flips the first bitmap with a width above zero and returns how many were flipped, 0 or 1; the
// others keep their rows. A sole bitmap is passed on whatever its width, and
// flipBitmapRowsVertically refuses it when it is empty.
int flipImageBitmapVertically(Image& image) {
    const auto& reps = image.representations();
    for (const Ref<BitmapImageRep>& rep : reps)
        if (reps.size() == 1 || rep->pixelsWide() > 0)
            return flipBitmapRowsVertically(*rep) ? 1 : 0;
    return 0;
}
