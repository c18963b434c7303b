/*
 * Draws small pattern tiles from formulas and writes them out as PNG files and a colour list. A
 * tile starts as a function of the pixel's column and row: an Ink answers inked or not, a Paint
 * answers with a colour. inkTile and paintedTile run these over the square into RGBA bytes, which
 * pngData encodes. The numbered palettes take their inks from one filtered list whose order
 * decides the tile numbers, while wallpapers derive colours and noise from their number.
 * writeDrawnTiles drives it all and puts the hatches into a single colour list instead of separate
 * files.
 */
#include "attributes/VLDPatternTiles.h"

#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/ColorList.h"
#include "platform/ErrorInfo.h"
#include "platform/Image.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <numbers>
#include <set>

namespace pattern_tiles {

namespace {

using Rgb = std::array<std::uint8_t, 3>;
// Whether the pixel at column x, row y of a tile is inked.
using Ink = std::function<bool(int x, int y)>;

// The one-bit palettes keep the classic pattern size: one pixel a point, eight a side.
constexpr int kBitTileSide = 8;
// tiledNoise scales its lattice by this side too, so noise and tile change size together.
constexpr int kWallpaperSide = 32;
// Twice the 8-pixel cell, because some hatches shift every other band of 8 rows and so repeat only
// after 16.
constexpr int kHatchSide = 16;
constexpr Rgb kInk{0, 0, 0};
constexpr Rgb kPaper{255, 255, 255};

// The ordered-dither thresholds of an 8 × 8 grey: a level of n inks the n pixels of lowest rank, spread
// as evenly as they can be.
int bayerRank(int x, int y) {
    // The lowest bits of x and y land in the highest bits of the rank, so neighbouring pixels get
    // ranks far apart: (0,0) is 0, (1,1) is 16, (1,0) is 32 and (0,1) is 48. Pixel (4,4) has rank
    // 1, so level 2 inks just (0,0) and (4,4). The ranks of an 8 × 8 tile are 0 to 63, each used
    // once.
    int rank = 0;
    for (int bit = 0; bit < 3; ++bit) {
        const int xb = (x >> bit) & 1;
        const int yb = (y >> bit) & 1;
        rank |= ((xb ^ yb) << (2 * (2 - bit) + 1)) | (yb << (2 * (2 - bit)));
    }
    return rank;
}

// The remainder in 0 to period - 1 for negative values as well, where % alone keeps the sign:
// wrap(-1, 8) is 7. The patterns need it wherever they take x - y. The period must be positive.
int wrap(int value, int period) {
    return ((value % period) + period) % period;
}

// Inked pixels are opaque black whatever the paper; paperAlpha applies to the rest alone. Bytes go
// in row by row from y = 0, four to a pixel with no padding, which is the layout pngData copies.
Tile inkTile(std::string name, int side, const Ink& ink, Rgb paper, std::uint8_t paperAlpha) {
    Tile tile{std::move(name), side, side, {}};
    tile.rgba.reserve(static_cast<std::size_t>(side * side * 4));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const bool inked = ink(x, y);
            const Rgb& colour = inked ? kInk : paper;
            tile.rgba.insert(tile.rgba.end(), colour.begin(), colour.end());
            tile.rgba.push_back(inked ? 255 : paperAlpha);
        }
    return tile;
}

// Every candidate of the one-bit palettes, greys first, then lines, grids, checks, dots and figures; the
// palettes take them in order, leaving out any that repeats one taken before.
std::vector<Ink> bitPatternCandidates() {
    // The order matters beyond this function: numberedPaletteTiles numbers tiles by position, so a
    // distinct candidate put in or taken out renames the tiles after it.
    std::vector<Ink> all;
    for (const int level : {2, 4, 6, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 48, 52, 56, 60, 62})
        all.push_back([level](int x, int y) { return bayerRank(x, y) < level; });
    // Pairs of period and inked width: {8, 6} inks six rows of every eight. The periods divide 8,
    // so the lines meet across the tile's edges.
    const std::pair<int, int> lines[] = {{8, 1}, {8, 2}, {8, 4}, {4, 1}, {4, 2}, {2, 1}, {8, 6}, {4, 3}};
    // Each pair yields four candidates: rows, columns and the two diagonals.
    for (const std::pair<int, int>& line : lines) {
        const int period = line.first, width = line.second;
        all.push_back([period, width](int, int y) { return y % period < width; });
        all.push_back([period, width](int x, int) { return x % period < width; });
        all.push_back([period, width](int x, int y) { return (x + y) % period < width; });
        all.push_back([period, width](int x, int y) { return wrap(x - y, period) < width; });
    }
    for (const int period : {8, 4}) {
        all.push_back([period](int x, int y) { return x % period == 0 || y % period == 0; });
        all.push_back([period](int x, int y) { return (x + y) % period == 0 || wrap(x - y, period) == 0; });
    }
    for (const int size : {1, 2, 4})
        all.push_back([size](int x, int y) { return ((x / size) + (y / size)) % 2 == 0; });
    // Diamonds around (3.5, 3.5), the middle of the tile. The two distances add up to whole
    // numbers from 1 to 7, so radius 1.5 takes sum 1 (4 pixels), 2.5 takes sums up to 2 (12
    // pixels) and 3.5 sums up to 3 (24 pixels).
    for (const double radius : {1.5, 2.5, 3.5})
        all.push_back(
            [radius](int x, int y) { return std::abs(x - 3.5) + std::abs(y - 3.5) <= radius + 0.01; });
    all.push_back([](int x, int y) { return x % 8 == 0 && y % 8 == 0; });
    all.push_back([](int x, int y) { return x % 4 == 0 && y % 4 == 0; });
    // Dots four columns apart, those in column 4 set two rows lower than those in column 0.
    all.push_back([](int x, int y) { return x % 4 == 0 && y % 4 == (x % 8 == 0 ? 0 : 2); });
    all.push_back([](int x, int y) { return x % 4 < 2 && y % 4 < 2; });
    // Bricks across and up, a basket weave, a zigzag, waves, scales, plus signs and crosses.
    all.push_back([](int x, int y) { return y % 4 == 0 || (x + (y / 4) * 4) % 8 == 0; });
    all.push_back([](int x, int y) { return x % 4 == 0 || (y + (x / 4) * 4) % 8 == 0; });
    all.push_back([](int x, int y) { return ((x / 4 + y / 4) % 2 == 0) ? y % 2 == 0 : x % 2 == 0; });
    // The inked row within each four falls and rises with x: for x = 0 to 7 it is 0, 3, 2, 1, 0,
    // 1, 2, 3.
    all.push_back([](int x, int y) { return y % 4 == std::abs((x % 8) - 4) % 4; });
    all.push_back([](int x, int y) {
        // One full sine over eight columns, rounded to rows 0 to 3: for x = 0 to 7 the crest is 2,
        // 3, 3, 3, 2, 0, 0, 0.
        const int crest = static_cast<int>(std::lround(1.5 + 1.5 * std::sin(x * std::numbers::pi / 4)));
        return y % 4 == crest % 4;
    });
    all.push_back([](int x, int y) {
        // Every second band of four rows is shifted by half a scale, so the arcs overlap like roof
        // tiles.
        const double dx = wrap(x + (y / 4 % 2) * 4, 8) - 4, dy = y % 4;
        return std::abs(std::hypot(dx, dy) - 3.5) < 0.6;
    });
    all.push_back([](int x, int y) { return (x % 8 == 3 && y % 8 < 7) || (y % 8 == 3 && x % 8 < 7); });
    all.push_back([](int x, int y) { return x % 8 == y % 8 || x % 8 == 7 - y % 8; });
    all.push_back([](int x, int y) { return (x % 8 == 0) != (y % 8 == 0); });
    // White on black: the reverse of the first greys and lines.
    const std::size_t plain = all.size();
    // Every third candidate is reversed, up to 24 of them. The bound is the size taken before the
    // loop, so a reversal is never reversed again. Each lambda keeps its own copy of the ink,
    // since the list may reallocate as it grows and is gone once the caller has finished with it.
    for (std::size_t i = 0; i < plain && all.size() < plain + 24; i += 3)
        all.push_back([ink = all[i]](int x, int y) { return !ink(x, y); });
    return all;
}

// The candidates with no two alike, as pixel masks.
std::vector<Ink> distinctBitPatterns() {
    std::vector<Ink> distinct;
    // Masks of the 64 pixels already taken; the first of several alike stays. Grey level 32, for
    // instance, inks exactly the pixels with x + y even, so the one-pixel check and both diagonals
    // of {2, 1} drop out after it.
    std::set<std::vector<bool>> seen;
    for (const Ink& ink : bitPatternCandidates()) {
        std::vector<bool> mask;
        for (int y = 0; y < kBitTileSide; ++y)
            for (int x = 0; x < kBitTileSide; ++x)
                mask.push_back(ink(x, y));
        if (seen.insert(mask).second)
            distinct.push_back(ink);
    }
    return distinct;
}

// A fixed hash of three numbers into [0, 1): the same picture on every machine and in every build.
double unitHash(std::uint64_t a, std::uint64_t b, std::uint64_t c) {
    // Unsigned arithmetic wraps on overflow by definition, so the products need no guard.
    std::uint64_t h = a * 0x9E3779B97F4A7C15ULL ^ (b + 0x632BE59BD9B4E019ULL) * 0xBF58476D1CE4E5B9ULL ^
                      (c + 0x94D049BB133111EBULL);
    h ^= h >> 31;
    h *= 0xD6E8FEB86659FD93ULL;
    h ^= h >> 32;
    // The top 53 bits are what a double holds exactly, so the quotient cannot round up to 1.
    return static_cast<double>(h >> 11) / static_cast<double>(1ULL << 53);
}

// Value noise over a lattice of cells a side, wrapping at the tile's edge so that it tiles.
double tiledNoise(double x, double y, int cells, std::uint64_t seed) {
    // Lattice cells per pixel: with 16 cells the scale is 0.5, so x = 3 lies at 1.5, halfway
    // between lattice points 1 and 2.
    const double scale = static_cast<double>(cells) / kWallpaperSide;
    const double gx = x * scale, gy = y * scale;
    const int x0 = static_cast<int>(std::floor(gx)), y0 = static_cast<int>(std::floor(gy));
    const double fx = gx - x0, fy = gy - y0;
    // Wrapping the lattice index joins the edges: with 16 cells, x = 31 lies at 15.5 and blends
    // point 15 with point 16, which is point 0 again.
    const auto at = [cells, seed](int i, int j) {
        return unitHash(static_cast<std::uint64_t>(wrap(i, cells)),
                        static_cast<std::uint64_t>(wrap(j, cells)), seed);
    };
    // The curve is flat at 0 and 1, so the noise shows no creases along the lattice lines.
    const auto smooth = [](double t) { return t * t * (3 - 2 * t); };
    const double top = std::lerp(at(x0, y0), at(x0 + 1, y0), smooth(fx));
    const double bottom = std::lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), smooth(fx));
    return std::lerp(top, bottom, smooth(fy));
}

// The clamp is relied on: paperGround passes negative weights, which must give plain a. It also
// keeps the rounded result within a byte.
Rgb mix(const Rgb& a, const Rgb& b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    Rgb out{};
    for (std::size_t i = 0; i < 3; ++i)
        out[i] = static_cast<std::uint8_t>(std::lround(std::lerp(double(a[i]), double(b[i]), t)));
    return out;
}

// A colour of the wheel: hue in turns, with saturation and value.
Rgb hsv(double hue, double saturation, double value) {
    // Callers pass hues of more than one turn, such as n * 0.29 + 0.66; only the fraction counts.
    hue = hue - std::floor(hue);
    const double h = hue * 6;
    // The sector picks the row of the table below, and % 6 keeps it in range should h come out as
    // 6. Hue 0.5 with saturation 0.7 and value 0.65 gives h = 3, f = 0 and row {p, q, value},
    // which is the colour (50, 166, 166).
    const int sector = static_cast<int>(h) % 6;
    const double f = h - std::floor(h);
    const double p = value * (1 - saturation), q = value * (1 - saturation * f),
                 t = value * (1 - saturation * (1 - f));
    const double rgb[6][3] = {{value, t, p}, {q, value, p}, {p, value, t},
                              {p, q, value}, {t, p, value}, {value, p, q}};
    const auto byte = [](double v) { return static_cast<std::uint8_t>(std::lround(v * 255)); };
    return {byte(rgb[sector][0]), byte(rgb[sector][1]), byte(rgb[sector][2])};
}

using Paint = std::function<Rgb(int x, int y)>;

// The ground functions choose their colours once from n and return a function that holds them by
// value, so it stays usable after the call. Their noise seeds start at different hundreds (100 to
// 700), so with n below 100 no two noises share a seed.
Paint paperGround(int n) {
    const Rgb ground = hsv(n * 0.137, 0.08 + 0.012 * (n % 6), 0.97 - 0.01 * (n % 4));
    const Rgb fibre = mix(ground, {120, 110, 100}, 0.35);
    return [ground, fibre, n](int x, int y) {
        const double grain = tiledNoise(x, y, 16, 100 + n);
        const double streak = tiledNoise(x * 0.25, y, 8, 200 + n);
        // Grain of 0.5 or less leaves the plain ground; grain of 0.7 mixes in 0.1 of the fibre, or
        // 0.6 where a streak passes.
        return mix(ground, fibre, (grain - 0.5) * 0.5 + (streak > 0.8 ? 0.5 : 0));
    };
}

Paint stoneGround(int n) {
    const Rgb dark = hsv(0.05 + 0.03 * (n % 5), 0.10 + 0.04 * (n % 4), 0.30 + 0.02 * (n % 7));
    const Rgb light = hsv(0.08 + 0.02 * (n % 3), 0.06 + 0.03 * (n % 5), 0.80 + 0.01 * (n % 9));
    return [dark, light, n](int x, int y) {
        // Broad patches 8 pixels wide carry finer detail 2 pixels wide; the weights add up to 1,
        // so body stays between 0 and 1.
        const double body = 0.65 * tiledNoise(x, y, 4, 300 + n) + 0.35 * tiledNoise(x, y, 16, 400 + n);
        // Hashed for each pixel without smoothing, so flecks are single pixels, about 7 in 100.
        const bool fleck = unitHash(x, y, 500 + n) > 0.93;
        return fleck ? mix(light, {255, 255, 255}, 0.5) : mix(dark, light, body);
    };
}

Paint textileGround(int n) {
    const Rgb warp = hsv(n * 0.173, 0.55, 0.55 + 0.02 * (n % 8));
    const Rgb weft = hsv(n * 0.173 + 0.35, 0.45, 0.75);
    // Bands are 4, 6 or 8 pixels wide, for n % 3 of 0, 1 and 2.
    const int band = 4 + 2 * (n % 3);
    return [warp, weft, band](int x, int y) {
        const bool warpBand = (x / band) % 2 == 0, weftBand = (y / band) % 2 == 0;
        // The twill: one thread over two, stepping one each row.
        const bool over = wrap(x - y, 3) == 0;
        // Where two warp bands meet the colour is mostly warp, where two weft bands meet mostly
        // weft, and an even blend where they cross.
        const Rgb base =
            warpBand == weftBand ? mix(warp, weft, warpBand ? 0.15 : 0.85) : mix(warp, weft, 0.5);
        return over ? mix(base, {0, 0, 0}, 0.18) : base;
    };
}

Paint objectGround(int n) {
    const Rgb ground = hsv(n * 0.211, 0.25, 0.95);
    const Rgb figure = hsv(n * 0.211 + 0.5, 0.7, 0.65);
    const int shape = n % 5;
    return [ground, figure, shape](int x, int y) {
        // Two figures a tile, the second half a tile over, so that they lie in a staggered grid.
        const double cx = wrap(x, 16) - 7.5, cy = wrap(y + ((x / 16) % 2) * 8, 16) - 7.5;
        // Distance from the middle of a 16-pixel cell, which lies between pixels 7 and 8, so cx
        // and cy are halves from -7.5 to 7.5. The shapes below reach no further than 6, which
        // keeps them clear of the cell's edge.
        const double r = std::hypot(cx, cy);
        bool in = false;
        switch (shape) {
        case 0:
            in = r < 5;
            break;
        case 1:
            in = std::abs(r - 4.5) < 1.2;
            break;
        case 2:
            in = std::max(std::abs(cx), std::abs(cy)) < 4.5;
            break;
        // A triangle that widens with the row: at cy = -3.5 the half-width is 0.825, which takes 2
        // pixels, and at cy = 3.5 it is 4.675, which takes 10.
        case 3:
            in = cy > -5 && cy < 4 && std::abs(cx) < (cy + 5) * 0.55;
            break;
        // A plus sign with arms 2 pixels thick and 12 long.
        default:
            in = (std::abs(cx) < 1.5 && std::abs(cy) < 6) || (std::abs(cy) < 1.5 && std::abs(cx) < 6);
            break;
        }
        return in ? figure : ground;
    };
}

Paint boldGround(int n) {
    const Rgb a = hsv(n * 0.29, 0.85, 0.95), b = hsv(n * 0.29 + 0.33, 0.8, 0.85),
              c = hsv(n * 0.29 + 0.66, 0.9, 0.7);
    const int kind = n % 4;
    return [a, b, c, kind, n](int x, int y) {
        switch (kind) {
        case 0: {
            // Rings 4 pixels thick around the middle of the tile; the corners, about 21.9 away,
            // fall in ring 5.
            const int ring = static_cast<int>(std::hypot(wrap(x, 32) - 15.5, wrap(y, 32) - 15.5) / 4);
            return ring % 3 == 0 ? a : ring % 3 == 1 ? b : c;
        }
        case 1:
            return wrap(x + y, 12) < 4 ? a : wrap(x + y, 12) < 8 ? b : c;
        case 2: {
            // Dividing first gives all 16 pixels of a 4 × 4 block the same hash, and so one
            // colour.
            const double v = unitHash(x / 4, y / 4, 600 + n);
            return v < 0.33 ? a : v < 0.66 ? b : c;
        }
        default:
            return ((x / 8 + y / 8) % 2 == 0) ? mix(a, b, tiledNoise(x, y, 4, 700 + n)) : c;
        }
    };
}

Tile paintedTile(std::string name, const Paint& paint) {
    Tile tile{std::move(name), kWallpaperSide, kWallpaperSide, {}};
    for (int y = 0; y < kWallpaperSide; ++y)
        for (int x = 0; x < kWallpaperSide; ++x) {
            const Rgb colour = paint(x, y);
            tile.rgba.insert(tile.rgba.end(), colour.begin(), colour.end());
            tile.rgba.push_back(255);
        }
    return tile;
}

// Cells eight pixels across and high: the zigzag of a cell's top, then its sides.
bool honeycomb(int across, int down) {
    // In rows 0 to 4 of a cell the zigzag runs from cx = 4 at the top down to cx = 0; rows 5 to 7
    // carry the side at cx = 0. The next row of cells is shifted by 4, so its peak stands right
    // below that side. Swapping the arguments turns the whole figure on its side.
    const int cx = wrap(across + (down / 8 % 2) * 4, 8), cy = down % 8;
    return cy <= 4 ? cy == std::abs(cx - 4) : cx == 0;
}

// One hatch; the name becomes the tile's name and then its key in the colour list.
struct Hatch {
    const char* name;
    Ink ink;
};

// The hatch patterns DXF files name, each drawn after what its name stands for on a 16-pixel tile.
const std::vector<Hatch>& hatches() {
    // Built on the first call and shared afterwards. Each formula repeats within 16 pixels both
    // ways, which a new one must do as well for its tiles to join.
    static const std::vector<Hatch> all = {
        {"ANSI31", [](int x, int y) { return (x + y) % 8 == 0; }},
        {"ANSI32", [](int x, int y) { return (x + y) % 8 == 0 || (x + y) % 8 == 2; }},
        {"ANSI33", [](int x, int y) { return (x + y) % 8 == 0 || ((x + y) % 8 == 4 && x % 4 < 2); }},
        {"ANSI34", [](int x, int y) { return (x + y) % 16 < 8 && (x + y) % 2 == 0; }},
        {"ANSI35", [](int x, int y) { return (x + y) % 8 == 0 || ((x + y) % 8 == 3 && x % 2 == 0); }},
        {"ANSI36", [](int x, int y) { return (x + y) % 8 == 0 || ((x + y) % 8 == 4 && x % 4 == 0); }},
        {"ANSI37", [](int x, int y) { return (x + y) % 8 == 0 || wrap(x - y, 8) == 0; }},
        {"ANSI38", [](int x, int y) { return (x + y) % 8 == 0 || (wrap(x - y, 8) == 0 && x % 4 < 2); }},
        {"AR-B816", [](int x, int y) { return y % 8 == 0 || (x + (y / 8) * 8) % 16 == 0; }},
        {"BRICK", [](int x, int y) { return y % 4 == 0 || (x + (y / 4) * 4) % 8 == 0; }},
        {"CROSS", [](int x, int y) { return (x % 8 == 2 && y % 8 < 5) || (y % 8 == 2 && x % 8 < 5); }},
        {"DASH", [](int x, int y) { return y % 4 == 0 && wrap(x + (y / 4) * 4, 8) < 4; }},
        {"DOTS", [](int x, int y) { return x % 4 == 0 && y % 4 == 0; }},
        {"EARTH",
         [](int x, int y) {
             // Cells of 8 × 8 alternate between three horizontal and three vertical strokes, at
             // offsets 0, 2 and 4.
             return (x / 8 + y / 8) % 2 == 0 ? y % 8 < 6 && y % 2 == 0 : x % 8 < 6 && x % 2 == 0;
         }},
        {"GRASS", [](int x, int y) { return y % 8 < 3 && std::abs(x % 8 - 3) == y % 8; }},
        {"GRATE", [](int x, int y) { return x % 4 == 0 || y % 2 == 0; }},
        // Honeycombs: a zigzag over each row of cells, their sides below it, every other row half a cell
        // over; the hexagons stand on a point (HONEY) or lie on a side (HEX).
        {"HEX", [](int x, int y) { return honeycomb(y, x); }},
        {"HONEY", [](int x, int y) { return honeycomb(x, y); }},
        {"LINE", [](int, int y) { return y % 4 == 0; }},
        {"NET", [](int x, int y) { return x % 8 == 0 || y % 8 == 0; }},
        {"NET3",
         [](int x, int y) { return y % 8 == 0 || wrap(2 * x + y, 16) == 0 || wrap(2 * x - y, 16) == 0; }},
        {"SQUARE",
         [](int x, int y) {
             // The outline of a square from pixel 1 to 6, which leaves a gap of two pixels between
             // neighbours.
             return (x % 8 == 1 || x % 8 == 6 || y % 8 == 1 || y % 8 == 6) && x % 8 >= 1 && x % 8 <= 6 &&
                    y % 8 >= 1 && y % 8 <= 6;
         }},
        {"STARS",
         [](int x, int y) {
             // Centred on pixel (3, 3) of each cell: arms of two pixels and one pixel on each
             // diagonal, 13 in all.
             const int cx = x % 8 - 3, cy = y % 8 - 3;
             return (cx == 0 && std::abs(cy) <= 2) || (cy == 0 && std::abs(cx) <= 2) ||
                    (std::abs(cx) == std::abs(cy) && std::abs(cx) == 1);
         }},
        {"STEEL", [](int x, int y) { return (x + y) % 8 == 0 || (x + y) % 8 == 3; }},
        {"TRIANG",
         [](int x, int y) {
             const int cx = wrap(x + (y / 8 % 2) * 4, 8), cy = y % 8;
             // Row 7 is the base. The sides start together at cx = 0 in row 0 and spread to cx = 3
             // and 5 by row 6; the tolerance of 1 inks two pixels a side in odd rows, so the slope
             // has no gaps.
             return cy == 7 || std::abs(2 * std::abs(cx - 4) - (8 - cy)) <= 1;
         }},
        {"ZIGZAG", [](int x, int y) { return wrap(y - std::abs(x % 8 - 4), 4) == 0; }},
    };
    return all;
}

} // namespace

std::vector<Tile> numberedPaletteTiles() {
    const std::vector<Ink> patterns = distinctBitPatterns();
    std::vector<Tile> tiles;
    // ClarisDraw's palette runs through the patterns in order, MacDraw II's from the other end.
    for (int n = 2; n <= 63 && static_cast<std::size_t>(n - 2) < patterns.size(); ++n)
        tiles.push_back(inkTile(fmt::format("ClarisDraw_{:02}", n), kBitTileSide,
                                patterns[static_cast<std::size_t>(n - 2)], kPaper, 255));
    // MacDrawII_3 is the last distinct pattern and MacDrawII_4 the one before it. Both loops stop
    // early if the patterns run out, which gives fewer tiles rather than an index out of range.
    for (int n = 3; n <= 52 && static_cast<std::size_t>(n - 3) < patterns.size(); ++n)
        tiles.push_back(inkTile(fmt::format("MacDrawII_{}", n), kBitTileSide,
                                patterns[patterns.size() - 1 - static_cast<std::size_t>(n - 3)], kPaper,
                                255));
    return tiles;
}

std::vector<Tile> wallpaperTiles() {
    // The names become part of the file names, from AW_Gonzo_00 to AW_Textiles_19: 20 tiles of
    // each kind, 100 in all.
    const std::pair<const char*, Paint (*)(int)> kinds[] = {{"Gonzo", boldGround},
                                                            {"Object", objectGround},
                                                            {"Paper", paperGround},
                                                            {"Stone", stoneGround},
                                                            {"Textiles", textileGround}};
    std::vector<Tile> tiles;
    for (const auto& [kind, ground] : kinds)
        for (int n = 0; n < 20; ++n)
            tiles.push_back(paintedTile(fmt::format("AW_{}_{:02}", kind, n), ground(n)));
    return tiles;
}

std::vector<Tile> dxfHatchTiles() {
    std::vector<Tile> tiles;
    // Paper alpha 0 leaves just the lines visible, so whatever lies under a hatch shows through.
    for (const Hatch& hatch : hatches())
        tiles.push_back(inkTile(hatch.name, kHatchSide, hatch.ink, kPaper, 0));
    return tiles;
}

std::optional<std::vector<unsigned char>> pngData(const Tile& tile) {
    const platform::Ref<platform::BitmapImageRep> bitmap =
        platform::BitmapImageRep::create(tile.width, tile.height, 8, 4, true, false,
                                         platform::kCalibratedRGBColorSpace, 4 * tile.width, false);
    // The size check guards the copy below, which takes the whole tile as one block; that works
    // because the bitmap is asked for rows of exactly 4 * width bytes.
    if (!bitmap || tile.rgba.size() != static_cast<std::size_t>(4 * tile.width * tile.height))
        return std::nullopt;
    std::memcpy(bitmap->bitmapData(), tile.rgba.data(), tile.rgba.size());
    std::vector<unsigned char> png = bitmap->representationUsingType(platform::BitmapFileType::png);
    if (png.empty())
        return std::nullopt;
    return png;
}

platform::Ref<platform::ColorList> dxfHatchColorList() {
    const platform::Ref<platform::ColorList> list = platform::make<platform::ColorList>("DXF_HATCHES");
    for (const Tile& tile : dxfHatchTiles()) {
        const std::optional<std::vector<unsigned char>> png = pngData(tile);
        const platform::Ref<platform::Image> image =
            png ? platform::Image::imageWithData(png->data(), png->size()) : nullptr;
        // A hatch that cannot be encoded or read back is left out, and the list is returned with
        // the others.
        if (image && image->isValid())
            list->setColorForKey(platform::Color::patternWithImage(image), tile.name);
    }
    return list;
}

bool writeDrawnTiles(const std::filesystem::path& folder, std::string* failed) {
    std::error_code code;
    // The error code is not looked at: if the folder is missing, opening the first file fails and
    // that file is reported.
    std::filesystem::create_directories(folder, code);
    for (const std::vector<Tile>& tiles : {numberedPaletteTiles(), wallpaperTiles()})
        for (const Tile& tile : tiles) {
            const std::optional<std::vector<unsigned char>> png = pngData(tile);
            std::ofstream out(folder / (tile.name + ".png"), std::ios::binary | std::ios::trunc);
            if (png)
                out.write(reinterpret_cast<const char*>(png->data()),
                          static_cast<std::streamsize>(png->size()));
            // The first failure ends the run, with the file's name in failed if the caller gave
            // one; files written before it stay in the folder.
            if (!png || !out) {
                if (failed)
                    *failed = tile.name + ".png";
                return false;
            }
        }
    platform::Ref<const platform::ErrorInfo> error;
    if (!dxfHatchColorList()->writeToFile(folder / "DXF_HATCHES.clr", &error)) {
        if (failed)
            *failed = "DXF_HATCHES.clr";
        return false;
    }
    return true;
}

} // namespace pattern_tiles
