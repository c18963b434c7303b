/*
 * Holds a raster of pixels as 8- or 16-bit samples, meshed in one plane or split into one plane
 * per sample, and converts between that storage, doubles, packed sample runs and 32-bit
 * premultiplied ARGB. Both factories pass through checkLayout, and the later pointer arithmetic
 * relies on the sizes it has proved. The conversions take alpha off first, change the colour
 * model, then put alpha back where the target wants it. Common 8-bit RGB layouts take shortcuts,
 * two of them through shared lookup tables. Encoded image data is handed to the codecs, which do
 * the reading and writing.
 */
#include "platform/BitmapImageRep.h"

#include "platform/BmpCodec.h"
#include "platform/GifCodec.h"
#include "platform/ImageError.h"
#include "platform/JpegCodec.h"
#include "platform/PngCodec.h"
#include "platform/TiffCodec.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {

// Colour samples per pixel for a space name, and its model; 0 for a space bitmaps cannot hold.
int colorSamples(std::string_view space, ColorSpaceModel* model) {
    if (isRGBColorSpaceName(space)) {
        *model = ColorSpaceModel::rgb;
        return 3;
    }
    if (isWhiteColorSpaceName(space)) {
        *model = ColorSpaceModel::gray;
        return 1;
    }
    // CMYK is matched by this one device name, while the RGB and white tests above go through
    // helper predicates. For an unknown name the model is left unwritten, so a caller must look at
    // the count before using it.
    if (space == kDeviceCMYKColorSpace) {
        *model = ColorSpaceModel::cmyk;
        return 4;
    }
    return 0;
}

// What checkLayout works out for the factories. Both fields are set only when it returns true; on
// a late failure the model may already be written while rowBytes is not.
struct Layout {
    ColorSpaceModel model;
    int rowBytes;
};

// The gate for both factories. The checks run in an order the later ones need: the size is
// positive and bounded before it is multiplied, and the depth is 8 or 16 before it is divided into
// bytes.
bool checkLayout(int w, int h, int bps, int spp, bool hasAlpha, bool planar, std::string_view space,
                 int rowBytes, Layout* layout, Ref<const ErrorInfo>* error) {
    if (w <= 0 || h <= 0 || w > BitmapImageRep::kMaxPixelsPerSide || h > BitmapImageRep::kMaxPixelsPerSide) {
        setImageError(error, PlatformErrorCode::invalidArgument, "The bitmap layout is not possible.",
                      "The bitmap size " + std::to_string(w) + " × " + std::to_string(h) +
                          " is empty or too large.");
        return false;
    }
    if (bps != 8 && bps != 16) {
        setImageError(error, PlatformErrorCode::invalidArgument, "The bitmap layout is not possible.",
                      "Bitmaps hold 8 or 16 bits per sample, not " + std::to_string(bps) + ".");
        return false;
    }
    int colors = colorSamples(space, &layout->model);
    if (colors == 0) {
        setImageError(error, PlatformErrorCode::invalidArgument, "The bitmap layout is not possible.",
                      "Bitmaps cannot use the colour space \"" + std::string(space) + "\".");
        return false;
    }
    // Alpha counts as one more sample after the colours, so RGB takes 3 or 4, grey 1 or 2 and CMYK
    // 4 or 5. Later code finds alpha at index spp - 1 because of this rule.
    if (spp != colors + (hasAlpha ? 1 : 0)) {
        setImageError(error, PlatformErrorCode::invalidArgument, "The bitmap layout is not possible.",
                      "The samples per pixel do not match the colour space and alpha.");
        return false;
    }
    // The tightest row, in 64 bits. A meshed 8-bit RGBA bitmap 10 pixels wide needs 10 * 4 * 1 =
    // 40 bytes; a planar one needs 10 in each plane. A rowBytes of 0 asks for exactly this, and
    // larger values leave padding at the row's end.
    std::int64_t minimum = std::int64_t(w) * (planar ? 1 : spp) * (bps / 8);
    if (rowBytes == 0)
        rowBytes = static_cast<int>(minimum);
    if (rowBytes < minimum) {
        setImageError(error, PlatformErrorCode::invalidArgument, "The bitmap layout is not possible.",
                      "The bytes per row are too few for the pixels.");
        return false;
    }
    // The limit covers all planes together. rowBytes is at least 1 by now, so the unsigned
    // conversion cannot turn a negative value into a huge one.
    if (std::uint64_t(rowBytes) * h * (planar ? spp : 1) > BitmapImageRep::kMaxBytes) {
        setImageError(error, PlatformErrorCode::invalidArgument, "The bitmap layout is not possible.",
                      "The bitmap is too large.");
        return false;
    }
    layout->rowBytes = rowBytes;
    return true;
}

// Rounds to nearest after clamping to 0..1, so 0.25 becomes 63.75 and then 64, and results
// slightly outside the range cannot wrap in the byte.
inline std::uint8_t to8(double v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
}

// The 8-bit results of taking a sample off its pixel's alpha, worked out once for every alpha and sample
// exactly as the general per-pixel paths below do in doubles: the meshed 8-bit RGB paths look them up and
// give the very same bytes at a fraction of the cost.
struct AlphaTables {
    // By [alpha][premultiplied sample]: alpha taken off; taken off, then put back.
    std::uint8_t straight[256][256];
    std::uint8_t premultiplied[256][256];
    // The stored alpha of each 8-bit alpha.
    std::uint8_t alpha[256];
};

// Built on the first call and shared by all bitmaps from then on; the language makes
// initialisation of a local static safe across threads. Both tables are read-only afterwards.
const AlphaTables& alphaTables() {
    static const AlphaTables tables = [] {
        AlphaTables made{};
        for (int a8 = 0; a8 < 256; ++a8) {
            const double a = a8 / 255.0;
            made.alpha[a8] = static_cast<std::uint8_t>(std::lround(a * 255.0));
            for (int c8 = 0; c8 < 256; ++c8) {
                // A premultiplied sample should not exceed its alpha; where one does, the quotient
                // is held at 1. With alpha 128, sample 32 gives 0.25, stored as 64 straight and 32
                // premultiplied, while sample 200 gives 255 and 128. Alpha 0 would divide by zero,
                // so its whole row is 0.
                const double c = a > 0 ? std::min(c8 / 255.0 / a, 1.0) : 0;
                made.straight[a8][c8] = static_cast<std::uint8_t>(std::lround(c * 255.0));
                made.premultiplied[a8][c8] = static_cast<std::uint8_t>(std::lround(c * a * 255.0));
            }
        }
        return made;
    }();
    return tables;
}

} // namespace

// Trusts its arguments, which the factories have checked. Premultiplied is kept false without
// alpha, so the rest of the code can test that flag alone before dividing by alpha. The point size
// starts equal to the pixel size, which makes the resolution 72.
BitmapImageRep::BitmapImageRep(Key, int w, int h, int bitsPerSample, int samples, bool hasAlpha,
                               bool isPlanar, std::string colorSpaceName, ColorSpaceModel colorModel,
                               int bytesPerRow, bool alphaPremultiplied)
    : wide(w), high(h), bps(bitsPerSample), spp(samples), alpha(hasAlpha), planar(isPlanar),
      premultiplied(hasAlpha && alphaPremultiplied), rowBytes(bytesPerRow),
      spaceName(std::move(colorSpaceName)), model(colorModel), pointSize{double(w), double(h)} {}

// Makes a bitmap that owns its memory, with every sample zero. On failure it returns null with the
// error set by the step that failed.
Ref<BitmapImageRep> BitmapImageRep::create(int w, int h, int bitsPerSample, int samples, bool hasAlpha,
                                           bool isPlanar, std::string_view colorSpaceName, int bytesPerRow,
                                           bool alphaPremultiplied, Ref<const ErrorInfo>* error) {
    Layout layout;
    if (!checkLayout(w, h, bitsPerSample, samples, hasAlpha, isPlanar, colorSpaceName, bytesPerRow, &layout,
                     error))
        return nullptr;
    auto rep =
        make<BitmapImageRep>(Key(), w, h, bitsPerSample, samples, hasAlpha, isPlanar,
                             std::string(colorSpaceName), layout.model, layout.rowBytes, alphaPremultiplied);
    // Cannot overflow, since checkLayout has bounded the total. All planes come from a single
    // block, one after the other, so plane p starts at planeBytes * p and freeing owned frees them
    // together.
    std::size_t planeBytes = std::size_t(layout.rowBytes) * h;
    rep->owned.reset(static_cast<unsigned char*>(std::calloc(planeBytes * rep->numberOfPlanes(), 1)));
    if (!rep->owned) {
        setImageError(error, PlatformErrorCode::invalidArgument, "The bitmap cannot be made.",
                      "There is not enough memory for the bitmap.");
        return nullptr;
    }
    for (int p = 0; p < rep->numberOfPlanes(); ++p)
        rep->planes.push_back(rep->owned.get() + planeBytes * p);
    return rep;
}

// Makes a bitmap over the caller's memory: only the plane pointers are copied and owned stays
// empty. The buffers must therefore outlive the bitmap, be at least rowBytes * h long each, and
// show every change made through setSample.
Ref<BitmapImageRep> BitmapImageRep::createOverBuffer(unsigned char* const* planeData, int w, int h,
                                                     int bitsPerSample, int samples, bool hasAlpha,
                                                     bool isPlanar, std::string_view colorSpaceName,
                                                     int bytesPerRow, bool alphaPremultiplied,
                                                     Ref<const ErrorInfo>* error) {
    Layout layout;
    if (!checkLayout(w, h, bitsPerSample, samples, hasAlpha, isPlanar, colorSpaceName, bytesPerRow, &layout,
                     error))
        return nullptr;
    // A meshed bitmap reads just the first pointer of planeData; a planar one needs as many
    // pointers as samples.
    int count = isPlanar ? samples : 1;
    for (int p = 0; p < count; ++p)
        if (!planeData || !planeData[p]) {
            setImageError(error, PlatformErrorCode::invalidArgument, "The bitmap layout is not possible.",
                          "A bitmap plane has no memory.");
            return nullptr;
        }
    auto rep =
        make<BitmapImageRep>(Key(), w, h, bitsPerSample, samples, hasAlpha, isPlanar,
                             std::string(colorSpaceName), layout.model, layout.rowBytes, alphaPremultiplied);
    rep->planes.assign(planeData, planeData + count);
    return rep;
}

// Gives a bitmap with its own memory even when this one lies over a caller's buffer. Passing the
// same rowBytes keeps the row layout equal, so whole planes, padding included, can be copied in
// one go.
Ref<BitmapImageRep> BitmapImageRep::copy() const {
    auto rep = create(wide, high, bps, spp, alpha, planar, spaceName, rowBytes, premultiplied);
    if (!rep)
        return nullptr;
    std::size_t planeBytes = std::size_t(rowBytes) * high;
    for (int p = 0; p < numberOfPlanes(); ++p)
        std::memcpy(rep->planes[p], planes[p], planeBytes);
    // The constructor has set the point size from the pixels, so a changed size, and with it the
    // resolution, must be carried over by hand.
    rep->pointSize = pointSize;
    return rep;
}

unsigned char* BitmapImageRep::planeData(int plane) {
    return plane >= 0 && plane < static_cast<int>(planes.size()) ? planes[plane] : nullptr;
}

const unsigned char* BitmapImageRep::planeData(int plane) const {
    return plane >= 0 && plane < static_cast<int>(planes.size()) ? planes[plane] : nullptr;
}

// Pixels per 72 points on each axis: 600 pixels across 144 points give 300. An axis without a
// positive point size reports 72 instead of dividing by zero.
Size BitmapImageRep::resolution() const {
    return {pointSize.width > 0 ? wide * 72.0 / pointSize.width : 72.0,
            pointSize.height > 0 ? high * 72.0 / pointSize.height : 72.0};
}

// Returns the stored number, with premultiplication left in. There is no range check: x, y and s
// must be inside the bitmap, as getPixel and the other callers make sure.
unsigned BitmapImageRep::sample(int x, int y, int s) const {
    const int bytes = bps / 8;
    // Planar samples of a pixel share one offset in different planes, while meshed ones lie side
    // by side. In 8-bit meshed RGBA, sample 1 of x = 2 is byte (2 * 4 + 1) * 1 = 9 of its row.
    const unsigned char* p = planar
                                 ? planes[s] + std::size_t(y) * rowBytes + std::size_t(x) * bytes
                                 : planes[0] + std::size_t(y) * rowBytes + (std::size_t(x) * spp + s) * bytes;
    if (bytes == 1)
        return *p;
    std::uint16_t v;
    // Copied rather than read through a pointer, since a caller's buffer or an odd rowBytes may
    // leave the sample unaligned. 16-bit samples are in the machine's own byte order.
    std::memcpy(&v, p, 2);
    return v;
}

// The counterpart of sample, with the same unchecked preconditions. Too large a value is held at
// the maximum: 300 is stored as 255 in 8 bits, not wrapped to 44.
void BitmapImageRep::setSample(int x, int y, int s, unsigned value) {
    const int bytes = bps / 8;
    unsigned char* p = planar ? planes[s] + std::size_t(y) * rowBytes + std::size_t(x) * bytes
                              : planes[0] + std::size_t(y) * rowBytes + (std::size_t(x) * spp + s) * bytes;
    if (bytes == 1) {
        *p = static_cast<unsigned char>(std::min(value, 255u));
        return;
    }
    std::uint16_t v = static_cast<std::uint16_t>(std::min(value, 65535u));
    std::memcpy(p, &v, 2);
}

// Fills spp entries, so the array must have room for them. A point outside the bitmap reads as
// zeros.
void BitmapImageRep::getPixel(int x, int y, unsigned* samples) const {
    bool inside = x >= 0 && y >= 0 && x < wide && y < high;
    for (int s = 0; s < spp; ++s)
        samples[s] = inside ? sample(x, y, s) : 0;
}

// Takes spp raw samples in the stored form: for a premultiplied bitmap the caller must already
// have multiplied the colours by alpha. Points outside are ignored.
void BitmapImageRep::setPixel(const unsigned* samples, int x, int y) {
    if (x < 0 || y < 0 || x >= wide || y >= high)
        return;
    for (int s = 0; s < spp; ++s)
        setSample(x, y, s, samples[s]);
}

// Gives straight RGB and alpha in 0..1 whatever the storage, and four zeros outside the bitmap.
// The slow path of copyToPremultipliedARGB32 builds on it.
void BitmapImageRep::getRGBA(int x, int y, double rgba[4]) const {
    rgba[0] = rgba[1] = rgba[2] = 0;
    rgba[3] = 0;
    if (x < 0 || y < 0 || x >= wide || y >= high)
        return;
    const double maximum = bps == 8 ? 255.0 : 65535.0;
    // Five places for the widest pixel, CMYK with alpha.
    double v[5] = {0, 0, 0, 0, 0};
    for (int s = 0; s < spp; ++s)
        v[s] = sample(x, y, s) / maximum;
    int colors = spp - (alpha ? 1 : 0);
    double a = alpha ? v[colors] : 1.0;
    // Alpha comes off before the model conversion, because the CMYK formula is not proportional to
    // its inputs. Stored 32 under alpha 128 becomes 0.25.
    if (premultiplied)
        for (int s = 0; s < colors; ++s)
            v[s] = a > 0 ? std::min(v[s] / a, 1.0) : 0;
    switch (model) {
    case ColorSpaceModel::gray:
        rgba[0] = rgba[1] = rgba[2] = v[0];
        break;
    case ColorSpaceModel::cmyk:
        // Naive conversion without colour management, as for CMYK colours.
        for (int s = 0; s < 3; ++s)
            rgba[s] = std::clamp(1 - (v[s] + v[3]), 0.0, 1.0);
        break;
    // Only RGB reaches this case, as colorSamples yields no other model.
    default:
        for (int s = 0; s < 3; ++s)
            rgba[s] = v[s];
        break;
    }
    rgba[3] = a;
}

// Unlike getRGBA it stays in the bitmap's own colour space, so a CMYK pixel gives its four inks
// and then alpha. Alpha is appended as 1 when the bitmap has none, and a point outside gives null.
Ref<const Color> BitmapImageRep::colorAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= wide || y >= high)
        return nullptr;
    const double maximum = bps == 8 ? 255.0 : 65535.0;
    const int colors = spp - (alpha ? 1 : 0);
    double a = alpha ? sample(x, y, colors) / maximum : 1.0;
    std::vector<double> components;
    for (int s = 0; s < colors; ++s) {
        double v = sample(x, y, s) / maximum;
        components.push_back(premultiplied ? (a > 0 ? std::min(v / a, 1.0) : 0) : v);
    }
    components.push_back(a);
    return Color::withColorSpaceName(spaceName, components);
}

// Returns rows without padding, meshed, in the model, depth and alpha form asked for. It tries
// three ways in turn: a plain row copy, the table lookup, then the general path through doubles,
// which must agree with the tables byte for byte. targetBits is expected to be 8 or 16.
std::vector<unsigned char> BitmapImageRep::packedSamples(ColorSpaceModel targetModel, int targetBits,
                                                         bool withAlpha, bool premultipliedAlpha) const {
    const int targetColors = targetModel == ColorSpaceModel::gray   ? 1
                             : targetModel == ColorSpaceModel::cmyk ? 4
                                                                    : 3;
    const int targetSamples = targetColors + (withAlpha ? 1 : 0);
    const int targetBytes = targetBits / 8;
    const int colors = spp - (alpha ? 1 : 0);
    // The alpha form matters only if there is alpha; an opaque bitmap matches either value of
    // premultipliedAlpha.
    const bool same = targetModel == model && targetBits == bps && withAlpha == alpha &&
                      (!alpha || premultipliedAlpha == premultiplied);
    std::vector<unsigned char> out(std::size_t(wide) * high * targetSamples * targetBytes);
    if (same && !planar) {
        const std::size_t packedRow = std::size_t(wide) * spp * targetBytes;
        for (int y = 0; y < high; ++y)
            std::memcpy(out.data() + y * packedRow, planes[0] + std::size_t(y) * rowBytes, packedRow);
        return out;
    }
    // Premultiplied implies alpha, and RGB with alpha has 4 samples, so both pointers can step by
    // 4 in the loop.
    if (bps == 8 && targetBits == 8 && model == ColorSpaceModel::rgb && targetModel == model && !planar &&
        premultiplied && withAlpha && !premultipliedAlpha) {
        const AlphaTables& tables = alphaTables();
        unsigned char* p = out.data();
        for (int y = 0; y < high; ++y) {
            const unsigned char* in = planes[0] + std::size_t(y) * rowBytes;
            for (int x = 0; x < wide; ++x, in += 4, p += 4) {
                // Opaque pixels are kept and clear ones cleared, as their rows of the tables do.
                if (in[3] == 255 || in[3] == 0) {
                    if (in[3] == 0)
                        std::memset(p, 0, 4);
                    else
                        std::memcpy(p, in, 4);
                    continue;
                }
                const std::uint8_t(&straight)[256] = tables.straight[in[3]];
                p[0] = straight[in[0]];
                p[1] = straight[in[1]];
                p[2] = straight[in[2]];
                p[3] = tables.alpha[in[3]];
            }
        }
        return out;
    }
    const double maximum = bps == 8 ? 255.0 : 65535.0;
    const double targetMaximum = targetBits == 8 ? 255.0 : 65535.0;
    unsigned char* p = out.data();
    // Writes one sample and moves p on, so the calls must come in output order, colours before
    // alpha. It does not clamp; values must already fit the target depth.
    auto put = [&](unsigned value) {
        if (targetBytes == 1) {
            *p++ = static_cast<unsigned char>(value);
        } else {
            std::uint16_t v = static_cast<std::uint16_t>(value);
            std::memcpy(p, &v, 2);
            p += 2;
        }
    };
    for (int y = 0; y < high; ++y) {
        for (int x = 0; x < wide; ++x) {
            // Reached for planar bitmaps alone, since meshed ones have returned above. The raw
            // samples are interleaved without a trip through doubles.
            if (same) {
                for (int s = 0; s < spp; ++s)
                    put(sample(x, y, s));
                continue;
            }
            // From here v holds straight colours, whichever form was stored, and a is 1 for a
            // bitmap without alpha.
            double v[4] = {0, 0, 0, 0};
            double a = alpha ? sample(x, y, colors) / maximum : 1.0;
            for (int s = 0; s < colors; ++s) {
                v[s] = sample(x, y, s) / maximum;
                if (premultiplied)
                    v[s] = a > 0 ? std::min(v[s] / a, 1.0) : 0;
            }
            double out4[4] = {0, 0, 0, 0};
            if (targetModel == model) {
                std::copy(v, v + 4, out4);
            } else {
                // Differing models meet in RGB, so each model needs just one conversion in and one
                // out.
                double rgb[3];
                if (model == ColorSpaceModel::gray)
                    rgb[0] = rgb[1] = rgb[2] = v[0];
                else if (model == ColorSpaceModel::cmyk)
                    for (int s = 0; s < 3; ++s)
                        rgb[s] = std::clamp(1 - (v[s] + v[3]), 0.0, 1.0);
                else
                    std::copy(v, v + 3, rgb);
                if (targetModel == ColorSpaceModel::gray) {
                    // The weights add up to 1, so white stays white and equal components keep
                    // their value.
                    out4[0] = 0.3 * rgb[0] + 0.59 * rgb[1] + 0.11 * rgb[2];
                } else if (targetModel == ColorSpaceModel::cmyk) {
                    // As much as possible goes into black: RGB 0.5, 0.25, 0 gives k = 0.5 and inks
                    // 0, 0.25, 0.5. The max with 0 removes tiny negative rounding errors.
                    double k = 1 - std::max({rgb[0], rgb[1], rgb[2]});
                    for (int s = 0; s < 3; ++s)
                        out4[s] = std::max(0.0, 1 - rgb[s] - k);
                    out4[3] = k;
                } else {
                    std::copy(rgb, rgb + 3, out4);
                }
            }
            // Dropping alpha flattens the pixel. A straight grey of 0.2 at alpha 0.5 becomes 0.1 +
            // 0.5 = 0.6, while a CMYK ink of 0.2 becomes 0.1.
            if (!withAlpha && alpha) {
                // Over white paper: no ink for CMYK, full light for grey and RGB.
                for (int s = 0; s < targetColors; ++s)
                    out4[s] = targetModel == ColorSpaceModel::cmyk ? out4[s] * a : out4[s] * a + (1 - a);
            } else if (withAlpha && premultipliedAlpha) {
                for (int s = 0; s < targetColors; ++s)
                    out4[s] *= a;
            }
            for (int s = 0; s < targetColors; ++s)
                put(static_cast<unsigned>(std::lround(std::clamp(out4[s], 0.0, 1.0) * targetMaximum)));
            if (withAlpha)
                put(static_cast<unsigned>(std::lround(a * targetMaximum)));
        }
    }
    return out;
}

// Tests that every sample is zero, colours as well as alpha. A pixel with zero alpha but some
// colour left in it therefore counts as not clear, and a bitmap without alpha is not clear even
// when all its bytes are zero.
bool BitmapImageRep::isClear() const {
    if (!alpha)
        return false;
    // Only the bytes that hold pixels are looked at; row padding may contain anything.
    const std::size_t used = std::size_t(wide) * (planar ? 1 : spp) * (bps / 8);
    for (const unsigned char* plane : planes)
        for (int y = 0; y < high; ++y) {
            // Or-ed together without stopping early, so that the loop runs on vector registers.
            const unsigned char* row = plane + std::size_t(y) * rowBytes;
            unsigned char any = 0;
            for (std::size_t i = 0; i < used; ++i)
                any |= row[i];
            if (any != 0)
                return false;
        }
    return true;
}

// Writes one 32-bit word per pixel in the machine's byte order, alpha in the top byte, then red,
// green and blue. dst needs high rows of dstBytesPerRow bytes, each with room for wide words.
void BitmapImageRep::copyToPremultipliedARGB32(unsigned char* dst, int dstBytesPerRow) const {
    // The common screen layout goes straight through.
    bool fast = bps == 8 && model == ColorSpaceModel::rgb && !planar;
    for (int y = 0; y < high; ++y) {
        auto* out = reinterpret_cast<std::uint32_t*>(dst + std::size_t(y) * dstBytesPerRow);
        const unsigned char* in = planes[0] + std::size_t(y) * rowBytes;
        for (int x = 0; x < wide; ++x) {
            std::uint32_t r, g, b, a;
            if (fast) {
                const unsigned char* p = in + std::size_t(x) * spp;
                a = alpha ? p[3] : 255;
                r = p[0];
                g = p[1];
                b = p[2];
                if (!premultiplied && a != 255) {
                    // Integer division rounded to nearest by the added 127: 200 at alpha 128 is
                    // (25600 + 127) / 255 = 100.
                    r = (r * a + 127) / 255;
                    g = (g * a + 127) / 255;
                    b = (b * a + 127) / 255;
                }
                // Keeps the rule of premultiplied pixels that no colour exceeds its alpha, even if
                // the stored samples break it: red 200 under alpha 128 leaves as 128.
                r = std::min(r, a);
                g = std::min(g, a);
                b = std::min(b, a);
            } else {
                double rgba[4];
                getRGBA(x, y, rgba);
                a = to8(rgba[3]);
                // getRGBA returns straight colours, so alpha is multiplied in here, before the
                // rounding.
                r = to8(rgba[0] * rgba[3]);
                g = to8(rgba[1] * rgba[3]);
                b = to8(rgba[2] * rgba[3]);
            }
            out[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
}

// The reverse of copyToPremultipliedARGB32: overwrites every pixel from words in the same format,
// converting to the bitmap's model, depth and alpha form. Row padding is left alone.
void BitmapImageRep::setFromPremultipliedARGB32(const unsigned char* src, int srcBytesPerRow) {
    const unsigned maximum = bps == 8 ? 255 : 65535;
    const int colors = spp - (alpha ? 1 : 0);
    // Covers RGB with and without alpha, which is why out steps by spp rather than 4.
    if (bps == 8 && model == ColorSpaceModel::rgb && !planar) {
        const AlphaTables& tables = alphaTables();
        for (int y = 0; y < high; ++y) {
            const auto* in = reinterpret_cast<const std::uint32_t*>(src + std::size_t(y) * srcBytesPerRow);
            unsigned char* out = planes[0] + std::size_t(y) * rowBytes;
            for (int x = 0; x < wide; ++x, out += spp) {
                const std::uint32_t pixel = in[x];
                const unsigned a = pixel >> 24;
                // Most pixels of a drawing are opaque or clear, whose rows of the tables keep a sample as it
                // is or clear it.
                if (a == 255 || a == 0) {
                    // A clear pixel is stored as all zeros even if its word carries colour.
                    const std::uint32_t kept = a == 0 ? 0 : pixel;
                    out[0] = static_cast<std::uint8_t>(kept >> 16);
                    out[1] = static_cast<std::uint8_t>(kept >> 8);
                    out[2] = static_cast<std::uint8_t>(kept);
                    if (alpha)
                        out[3] = static_cast<std::uint8_t>(a);
                    continue;
                }
                // A bitmap without alpha is never marked premultiplied, so it takes the straight
                // row: the colour is stored at full strength and the alpha dropped, not blended
                // with a background. The premultiplied row also holds a colour above its alpha
                // down to that alpha.
                const std::uint8_t(&stored)[256] =
                    premultiplied ? tables.premultiplied[a] : tables.straight[a];
                out[0] = stored[(pixel >> 16) & 0xff];
                out[1] = stored[(pixel >> 8) & 0xff];
                out[2] = stored[pixel & 0xff];
                if (alpha)
                    out[3] = tables.alpha[a];
            }
        }
        return;
    }
    for (int y = 0; y < high; ++y) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(src + std::size_t(y) * srcBytesPerRow);
        for (int x = 0; x < wide; ++x) {
            std::uint32_t pixel = in[x];
            double a = (pixel >> 24) / 255.0;
            double rgb[3] = {((pixel >> 16) & 0xff) / 255.0, ((pixel >> 8) & 0xff) / 255.0,
                             (pixel & 0xff) / 255.0};
            // Work unpremultiplied, then premultiply again where the bitmap wants it.
            for (double& c : rgb)
                c = a > 0 ? std::min(c / a, 1.0) : 0;
            double v[4] = {0, 0, 0, 0};
            switch (model) {
            case ColorSpaceModel::gray:
                v[0] = 0.3 * rgb[0] + 0.59 * rgb[1] + 0.11 * rgb[2];
                break;
            case ColorSpaceModel::cmyk: {
                double k = 1 - std::max({rgb[0], rgb[1], rgb[2]});
                for (int s = 0; s < 3; ++s)
                    v[s] = std::max(0.0, 1 - rgb[s] - k);
                v[3] = k;
                break;
            }
            default:
                for (int s = 0; s < 3; ++s)
                    v[s] = rgb[s];
                break;
            }
            // The stored form is decided last, and each sample is rounded once, directly to the
            // bitmap's depth.
            for (int s = 0; s < colors; ++s)
                setSample(x, y, s,
                          static_cast<unsigned>(std::lround((premultiplied ? v[s] * a : v[s]) * maximum)));
            if (alpha)
                setSample(x, y, colors, static_cast<unsigned>(std::lround(a * maximum)));
        }
    }
}

// The first codec that recognises the data decides the outcome: if its read fails, that result is
// returned and no other codec is tried. Empty input and unknown formats give an empty list with an
// error.
std::vector<Ref<BitmapImageRep>> BitmapImageRep::imageRepsWithData(const unsigned char* data,
                                                                   std::size_t length,
                                                                   Ref<const ErrorInfo>* error) {
    if (!data || length == 0) {
        setImageError(error, PlatformErrorCode::fileRead, "The image cannot be read.",
                      "The image data is empty.");
        return {};
    }
    if (PngCodec::canRead(data, length))
        return PngCodec::read(data, length, error);
    if (JpegCodec::canRead(data, length))
        return JpegCodec::read(data, length, error);
    if (TiffCodec::canRead(data, length))
        return TiffCodec::read(data, length, error);
    if (GifCodec::canRead(data, length))
        return GifCodec::read(data, length, error);
    if (BmpCodec::canRead(data, length))
        return BmpCodec::read(data, length, error);
    setImageError(error, PlatformErrorCode::fileRead, "The image cannot be read.",
                  "The data is not a PNG, JPEG, TIFF, GIF or BMP image.");
    return {};
}

// Decodes everything in the data and keeps the first image, so the cost is that of
// imageRepsWithData. Null means that nothing was read.
Ref<BitmapImageRep> BitmapImageRep::imageRepWithData(const unsigned char* data, std::size_t length,
                                                     Ref<const ErrorInfo>* error) {
    std::vector<Ref<BitmapImageRep>> reps = imageRepsWithData(data, length, error);
    return reps.empty() ? nullptr : reps.front();
}

// Each format takes its own field of options and ignores the others. Types without a writer here
// end in an error and an empty result.
std::vector<unsigned char> BitmapImageRep::representationUsingType(BitmapFileType type,
                                                                   const BitmapWriteOptions& options,
                                                                   Ref<const ErrorInfo>* error) const {
    switch (type) {
    case BitmapFileType::png:
        return PngCodec::write(*this, error, options.pngInterlaced);
    case BitmapFileType::jpeg:
        return JpegCodec::write(*this, options.compressionFactor, error);
    case BitmapFileType::tiff:
        return TiffCodec::write({this}, options.tiffCompression, error);
    default:
        break;
    }
    setImageError(error, PlatformErrorCode::fileWrite, "The image cannot be written.",
                  "Bitmaps are written as PNG, JPEG or TIFF only.");
    return {};
}

std::vector<unsigned char> BitmapImageRep::TIFFRepresentation(TiffCompression compression,
                                                              Ref<const ErrorInfo>* error) const {
    return TiffCodec::write({this}, compression, error);
}

// Null entries are skipped, so the output may hold fewer images than reps. The codec gets plain
// pointers, valid because reps keeps the bitmaps alive during the call.
std::vector<unsigned char>
BitmapImageRep::TIFFRepresentationOfImageReps(const std::vector<Ref<BitmapImageRep>>& reps,
                                              TiffCompression compression, Ref<const ErrorInfo>* error) {
    std::vector<const BitmapImageRep*> bitmaps;
    for (const Ref<BitmapImageRep>& rep : reps)
        if (rep)
            bitmaps.push_back(rep.get());
    return TiffCodec::write(bitmaps, compression, error);
}

} // namespace platform
