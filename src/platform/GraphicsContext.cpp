/*
 * Draws paths, colours, images and layers through Cairo onto the surface held by a Backend. Fills,
 * strokes, images and finished layers all pass a drawing callback to drawWithContextEffects, which
 * may run it several times on different Cairo contexts to put a shadow underneath. Settings live
 * twice, in Cairo's own state and in the Backend's state with its saved stack, so the two must be
 * saved, restored and reset together. The Backend's base matrix maps points to device pixels and
 * is kept apart from the caller's transform. Drawing that may be see-through is noted on the
 * Backend as it happens.
 */
#include "platform/GraphicsContext.h"

#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/FastNumberPrinting.h"
#include "platform/FastStreamCompression.h"
#include "platform/GraphicsContextInternal.h"
#include "platform/Image.h"
#include "platform/Shadow.h"
#include "platform/ShadowBlur.h"

#include <cairo.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// Shadows are rendered into a scratch mask; past this many pixels the shadow is left out rather than
// allocating without bound for a huge clip.
constexpr double kMaxShadowPixels = 64.0 * 1024 * 1024;
// Mask pixels per device unit for shadows on PDF and EPS pages, whose device unit is a whole point.
constexpr double kVectorShadowMaskScale = 4;
// Below this the shadow would be too coarse to be worth drawing.
constexpr double kMinShadowMaskScale = 0.05;
// A shadow's default colour: black at one third opacity.
constexpr double kDefaultShadowAlpha = 1.0 / 3.0;

// Cairo computes x' = xx*x + xy*y + x0 and y' = yx*x + yy*y + y0, and cairo_matrix_init takes them
// in the order xx, yx, xy, yy, x0, y0, so m12 lands in yx and m21 in xy. currentTransform unpacks
// in the same order; changing one of them alone would swap the off-diagonal terms and turn
// rotations the wrong way.
cairo_matrix_t cairoMatrix(const AffineTransform& t) {
    const AffineTransformStruct& m = t.transformStruct();
    cairo_matrix_t c;
    cairo_matrix_init(&c, m.m11, m.m12, m.m21, m.m22, m.tX, m.tY);
    return c;
}

bool isFiniteMatrix(const cairo_matrix_t& m) {
    return std::isfinite(m.xx) && std::isfinite(m.yx) && std::isfinite(m.xy) && std::isfinite(m.yy) &&
           std::isfinite(m.x0) && std::isfinite(m.y0);
}

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new operation. The return after it serves values outside the enumeration, which draw as plain
// source-over.
cairo_operator_t cairoOperator(CompositingOperation op) {
    switch (op) {
    case CompositingOperation::clear:
        return CAIRO_OPERATOR_CLEAR;
    case CompositingOperation::copy:
        return CAIRO_OPERATOR_SOURCE;
    case CompositingOperation::sourceOver:
        return CAIRO_OPERATOR_OVER;
    case CompositingOperation::sourceIn:
        return CAIRO_OPERATOR_IN;
    case CompositingOperation::sourceOut:
        return CAIRO_OPERATOR_OUT;
    case CompositingOperation::sourceAtop:
        return CAIRO_OPERATOR_ATOP;
    case CompositingOperation::destinationOver:
        return CAIRO_OPERATOR_DEST_OVER;
    case CompositingOperation::destinationIn:
        return CAIRO_OPERATOR_DEST_IN;
    case CompositingOperation::destinationOut:
        return CAIRO_OPERATOR_DEST_OUT;
    case CompositingOperation::destinationAtop:
        return CAIRO_OPERATOR_DEST_ATOP;
    case CompositingOperation::exclusiveOr:
        return CAIRO_OPERATOR_XOR;
    // Cairo has no darkening sum; multiplying is the nearest darkening blend.
    case CompositingOperation::plusDarker:
        return CAIRO_OPERATOR_MULTIPLY;
    case CompositingOperation::plusLighter:
        return CAIRO_OPERATOR_ADD;
    case CompositingOperation::multiply:
        return CAIRO_OPERATOR_MULTIPLY;
    case CompositingOperation::screen:
        return CAIRO_OPERATOR_SCREEN;
    case CompositingOperation::overlay:
        return CAIRO_OPERATOR_OVERLAY;
    case CompositingOperation::darken:
        return CAIRO_OPERATOR_DARKEN;
    case CompositingOperation::lighten:
        return CAIRO_OPERATOR_LIGHTEN;
    case CompositingOperation::colorDodge:
        return CAIRO_OPERATOR_COLOR_DODGE;
    case CompositingOperation::colorBurn:
        return CAIRO_OPERATOR_COLOR_BURN;
    case CompositingOperation::softLight:
        return CAIRO_OPERATOR_SOFT_LIGHT;
    case CompositingOperation::hardLight:
        return CAIRO_OPERATOR_HARD_LIGHT;
    case CompositingOperation::difference:
        return CAIRO_OPERATOR_DIFFERENCE;
    case CompositingOperation::exclusion:
        return CAIRO_OPERATOR_EXCLUSION;
    case CompositingOperation::hue:
        return CAIRO_OPERATOR_HSL_HUE;
    case CompositingOperation::saturation:
        return CAIRO_OPERATOR_HSL_SATURATION;
    case CompositingOperation::color:
        return CAIRO_OPERATOR_HSL_COLOR;
    case CompositingOperation::luminosity:
        return CAIRO_OPERATOR_HSL_LUMINOSITY;
    }
    return CAIRO_OPERATOR_OVER;
}

// Medium and the default quality share Cairo's middle filter. The result is set on a pattern, not
// on the context, so it takes effect when a pattern is made for a bitmap.
cairo_filter_t cairoFilter(ImageInterpolation quality) {
    switch (quality) {
    case ImageInterpolation::none:
        return CAIRO_FILTER_NEAREST;
    case ImageInterpolation::low:
        return CAIRO_FILTER_FAST;
    case ImageInterpolation::medium:
        return CAIRO_FILTER_GOOD;
    case ImageInterpolation::high:
        return CAIRO_FILTER_BEST;
    case ImageInterpolation::defaultQuality:
        return CAIRO_FILTER_GOOD;
    }
    return CAIRO_FILTER_GOOD;
}

// Adds the path's elements to cr's current path. A path with a non-finite point adds nothing, since
// Cairo cannot place it.
void addPath(cairo_t* cr, const BezierPath& path) {
    // Any path already on cr is dropped first, so callers need no cairo_new_path of their own. The
    // points are then checked in a pass before any are added, because a bad point found halfway
    // would otherwise leave part of the shape to be filled. A curve has three points to check, a
    // move or line one, and a close none.
    cairo_new_path(cr);
    const int count = path.elementCount();
    Point points[3];
    for (int i = 0; i < count; ++i) {
        PathElement kind = path.elementAt(i, points);
        int n = kind == PathElement::curveTo ? 3 : kind == PathElement::closePath ? 0 : 1;
        for (int k = 0; k < n; ++k)
            if (!isFinite(points[k])) {
                cairo_new_path(cr);
                return;
            }
    }
    for (int i = 0; i < count; ++i) {
        switch (path.elementAt(i, points)) {
        case PathElement::moveTo:
            cairo_move_to(cr, points[0].x, points[0].y);
            break;
        case PathElement::lineTo:
            cairo_line_to(cr, points[0].x, points[0].y);
            break;
        case PathElement::curveTo:
            // Cairo takes both control points and then the end point, which is the order the path
            // element stores them in.
            cairo_curve_to(cr, points[0].x, points[0].y, points[1].x, points[1].y, points[2].x, points[2].y);
            break;
        case PathElement::closePath:
            cairo_close_path(cr);
            break;
        }
    }
}

cairo_fill_rule_t fillRule(WindingRule rule) {
    return rule == WindingRule::evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING;
}

// The line settings of path on cr. A width of zero or less draws the thinnest visible line: one device
// pixel. A dash Cairo would refuse (negative lengths or all zero) draws solid.
void setLineStyle(cairo_t* cr, const BezierPath& path) {
    double width = path.lineWidth();
    // Written as a negated comparison so that NaN is caught along with zero and negative widths.
    if (!(width > 0) || !std::isfinite(width)) {
        double dx = 1, dy = 0;
        // One device pixel is measured back into user space under the current matrix, so at a
        // scale of 2 the width becomes 0.5. The matrix must therefore already be set on cr when
        // this is called.
        cairo_device_to_user_distance(cr, &dx, &dy);
        width = std::hypot(dx, dy);
    }
    cairo_set_line_width(cr, width);
    switch (path.lineCapStyle()) {
    case LineCapStyle::butt:
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        break;
    case LineCapStyle::round:
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        break;
    case LineCapStyle::square:
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
        break;
    }
    switch (path.lineJoinStyle()) {
    case LineJoinStyle::miter:
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
        break;
    case LineJoinStyle::round:
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        break;
    case LineJoinStyle::bevel:
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_BEVEL);
        break;
    }
    double miter = path.miterLimit();
    // A miter limit is a ratio of miter length to line width and cannot sensibly be under 1, so
    // smaller and non-finite values become 1.
    cairo_set_miter_limit(cr, std::isfinite(miter) && miter >= 1 ? miter : 1);
    const std::vector<double>& dash = path.lineDash();
    // An invalid dash would put the Cairo context into an error state that stops all later
    // drawing, so the lengths are checked first. One bad length rejects the whole pattern, and a
    // total of 0, as from {0, 0}, is refused too. {4, 0} totals 4 and is accepted.
    bool usable = !dash.empty();
    double total = 0;
    for (double d : dash) {
        if (!(d >= 0) || !std::isfinite(d))
            usable = false;
        else
            total += d;
    }
    double phase = path.lineDashPhase();
    if (usable && total > 0)
        cairo_set_dash(cr, dash.data(), static_cast<int>(dash.size()), std::isfinite(phase) ? phase : 0);
    else
        cairo_set_dash(cr, nullptr, 0, 0);
}

// Cairo draws no square cap on a sub-path that goes nowhere (a line to its own start, or a close right
// after the move), its direction being unknown; such a sub-path is drawn as a square along the x axis,
// as round caps draw it as a dot. Adds those squares to cr's path; whether it added any.
bool addSquareCapsOfStillSubpaths(cairo_t* cr, const BezierPath& path, double width) {
    bool added = false;
    Point start, points[3];
    bool segments = false, moved = false;
    // Runs at each new move and once after the last element, since a sub-path is known to be still
    // only when it ends. A lone move has no segments and gets no square, just as it would get no
    // stroke.
    const auto finish = [&] {
        if (segments && !moved) {
            // The square is centred on the point, so a width of 4 at (10, 10) covers 8 to 12 on
            // both axes.
            cairo_rectangle(cr, start.x - width / 2, start.y - width / 2, width, width);
            added = true;
        }
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        switch (path.elementAt(i, points)) {
        case PathElement::moveTo:
            finish();
            start = points[0];
            segments = moved = false;
            break;
        case PathElement::lineTo:
            segments = true;
            moved = moved || points[0] != start;
            break;
        case PathElement::curveTo:
            segments = true;
            // The control points count as well, because a curve that returns to its start can
            // still bulge away from it.
            moved = moved || points[0] != start || points[1] != start || points[2] != start;
            break;
        case PathElement::closePath:
            segments = true;
            break;
        }
    }
    finish();
    return added;
}

// A Cairo surface holding the bitmap's pixels; null for an empty bitmap.
cairo_surface_t* createSurfaceFromBitmap(const BitmapImageRep& rep) {
    // The caller owns the returned surface and must destroy it or hand it on to an owner.
    int w = rep.pixelsWide(), h = rep.pixelsHigh();
    if (w <= 0 || h <= 0)
        return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    // Cairo reports a failed creation by returning an error surface, not null, so the status has
    // to be asked for, and even the failed surface is released.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // A new surface is clear, and so is a fresh bitmap to draw into, which then needs no converting.
    if (rep.isClear())
        return surface;
    // Cairo requires a flush before its pixels are written directly and a mark_dirty afterwards;
    // without the latter it could go on using cached contents.
    cairo_surface_flush(surface);
    rep.copyToPremultipliedARGB32(cairo_image_surface_get_data(surface),
                                  cairo_image_surface_get_stride(surface));
    cairo_surface_mark_dirty(surface);
    return surface;
}

// The source for a colour: plain RGBA, or the pattern image repeated from the user-space origin.
// False when the colour has nothing to draw. A translucent colour, or a pattern (its image may be), is
// noted on backend.
bool setSourceColor(GraphicsContext::Backend& backend, cairo_t* cr, const Color& color,
                    ImageInterpolation interpolation) {
    // getRGBA fails for a colour without plain components, and such a colour is then treated as a
    // pattern.
    double rgba[4];
    if (color.getRGBA(rgba)) {
        if (rgba[3] < 1)
            backend.drewTranslucently = true;
        cairo_set_source_rgba(cr, rgba[0], rgba[1], rgba[2], rgba[3]);
        return true;
    }
    // Noted before the image is looked at, so the flag can be set even when the pattern turns out
    // to have nothing to draw.
    backend.drewTranslucently = true;
    const Ref<Image>& image = color.patternImage();
    if (!image)
        return false;
    Size size = image->size();
    Ref<BitmapImageRep> rep = image->bestRepresentation(size, 1);
    if (!rep || !(size.width > 0) || !(size.height > 0))
        return false;
    cairo_surface_t* surface = createSurfaceFromBitmap(*rep);
    if (!surface)
        return false;
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    // The pattern holds its own reference to the surface, so this one can be dropped at once. The
    // same goes for the pattern after cairo_set_source.
    cairo_surface_destroy(surface);
    cairo_matrix_t m;
    // Pattern space is the bitmap's pixels; one tile covers the image's size in user space.
    cairo_matrix_init_scale(&m, rep->pixelsWide() / size.width, rep->pixelsHigh() / size.height);
    // The matrix maps user space to pattern pixels, not the other way. An image 10 points wide
    // with 20 pixels gives a scale of 2, so user x 10 falls on pixel 20, where the next tile
    // begins.
    cairo_pattern_set_matrix(pattern, &m);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(pattern, cairoFilter(interpolation));
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
    return true;
}

// Device-space bounds of the clip of cr, rounded out.
bool deviceClipExtents(cairo_t* cr, double box[4]) {
    double x1, y1, x2, y2;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    double xs[4] = {x1, x2, x1, x2}, ys[4] = {y1, y1, y2, y2};
    box[0] = box[1] = INFINITY;
    box[2] = box[3] = -INFINITY;
    for (int i = 0; i < 4; ++i) {
        cairo_user_to_device(cr, &xs[i], &ys[i]);
        box[0] = std::min(box[0], xs[i]);
        box[1] = std::min(box[1], ys[i]);
        box[2] = std::max(box[2], xs[i]);
        box[3] = std::max(box[3], ys[i]);
    }
    return box[2] > box[0] && box[3] > box[1];
}

} // namespace

// Takes over the caller's references to both the surface and the context; the destructor releases
// them. The base matrix starts as identity until a GraphicsContext sets its scale.
GraphicsContext::Backend::Backend(cairo_surface_t* s, cairo_t* c) : surface(s), cr(c) {
    cairo_matrix_init_identity(&base);
}

GraphicsContext::Backend::~Backend() {
    if (cr)
        cairo_destroy(cr);
    if (surface)
        cairo_surface_destroy(surface);
}

// Takes ownership of the surface. Nothing held before is released, so the backend must not have a
// surface or context yet.
void GraphicsContext::Backend::attach(cairo_surface_t* s) {
    surface = s;
    cr = cairo_create(s);
}

// Finishing here makes Cairo write its remaining output while the file and buffer members still
// exist. Left to the base destructor, the surface would call write after they were gone. A failure
// has nowhere to go from a destructor, so callers that care must call finish themselves.
StreamBackend::~StreamBackend() {
    std::string ignored;
    finish(&ignored);
}

// Cairo calls this with the backend as closure for each piece of output, which goes to the file if
// one is open and otherwise to the memory buffer. A short write is remembered in writeFailed, so
// that finish can name the file in its message, and the error status tells Cairo that the output
// failed.
cairo_status_t StreamBackend::write(void* closure, const unsigned char* data, unsigned int length) {
    auto* backend = static_cast<StreamBackend*>(closure);
    if (backend->file) {
        if (std::fwrite(data, 1, length, backend->file) != length) {
            backend->writeFailed = true;
            return CAIRO_STATUS_WRITE_ERROR;
        }
    } else {
        backend->bytes.insert(backend->bytes.end(), data, data + length);
    }
    return CAIRO_STATUS_SUCCESS;
}

void StreamBackend::showPage() {
    // These two locals are not used by name; they act only by being alive during the Cairo call,
    // so they must stay declared before it.
    FastStreamCompression fast;
    FastNumberPrinting numbers;
    cairo_show_page(cr);
}

// Only the first call with a surface does the work; later ones return true at once. The surface
// must be finished before the file is closed, because finishing is what sends the last of the
// document through write. Reason is set only on failure.
bool StreamBackend::finish(std::string* reason) {
    if (finished || !surface)
        return true;
    finished = true;
    {
        // Fonts, images and what else a vector document holds once are compressed as it finishes.
        FastStreamCompression fast;
        FastNumberPrinting numbers;
        cairo_surface_finish(surface);
    }
    cairo_status_t status = cairo_surface_status(surface);
    bool ok = status == CAIRO_STATUS_SUCCESS && !writeFailed;
    if (file) {
        // The close comes first in the condition so that it runs even after an earlier error. Its
        // own result matters, since buffered data may fail to reach the disk only now.
        ok = std::fclose(file) == 0 && ok;
        file = nullptr;
    }
    if (!ok)
        *reason = writeFailed || status == CAIRO_STATUS_SUCCESS
                      ? "The file \"" + path + "\" could not be written."
                      : cairo_status_to_string(status);
    return ok;
}

bool openStreamFile(StreamBackend& backend, const std::string& path, std::string* reason) {
    backend.path = path;
    // Binary mode keeps the byte offsets recorded in a document correct on platforms that
    // translate line ends.
    backend.file = std::fopen(path.c_str(), "wb");
    if (!backend.file) {
        *reason = "The file \"" + path + "\" cannot be created: " + std::strerror(errno);
        return false;
    }
    return true;
}

// Gives the free functions below the context's backend and scale without widening its class
// interface.
struct GraphicsContextAccess {
    static GraphicsContext::Backend& backend(GraphicsContext& c) { return *c.impl; }
    static double scale(const GraphicsContext& c) { return c.scale; }
};

// The pointer is borrowed and must not be kept: resetGraphicsState destroys this Cairo context and
// makes another.
cairo_t* cairoContextOf(GraphicsContext& context) {
    return GraphicsContextAccess::backend(context).cr;
}

void noteTranslucentDrawing(GraphicsContext& context) {
    GraphicsContextAccess::backend(context).drewTranslucently = true;
}

// Runs draw on the target, preceded by its shadow when there is one. With a shadow, draw can run
// three times: to measure the ink, to fill the mask, and on the target itself. It must therefore
// draw only through the cr it is given, set its own source, and do nothing that may not be
// repeated. Each way out draws the shape exactly once on the target, so giving up on the shadow
// does not lose the drawing.
void drawWithContextEffects(GraphicsContext& context, const std::function<void(cairo_t*)>& draw) {
    GraphicsContext::Backend& b = GraphicsContextAccess::backend(context);
    cairo_t* cr = b.cr;
    const cairo_operator_t op = cairo_get_operator(cr);
    // Operators other than over and source combine with what lies beneath, so they count as
    // translucent whatever the colour.
    if (op != CAIRO_OPERATOR_OVER && op != CAIRO_OPERATOR_SOURCE)
        b.drewTranslucently = true;
    const Shadow* shadow = b.state.shadow.get();
    double rgba[4] = {0, 0, 0, kDefaultShadowAlpha};
    // A shadow without a colour keeps the default set above. One whose colour has no plain
    // components, such as a pattern, gets alpha 0 and so casts no shadow.
    if (shadow && shadow->color() && !shadow->color()->getRGBA(rgba))
        rgba[3] = 0;
    if (!shadow || !(rgba[3] > 0)) {
        draw(cr);
        return;
    }
    b.drewTranslucently = true;
    const double scale = GraphicsContextAccess::scale(context);
    // Blur and offset are scaled by the context's scale alone, not by the current transform, so a
    // shadow keeps its size and direction when the caller rotates or scales the drawing.
    double blur = std::isfinite(shadow->blurRadius()) ? std::max(0.0, shadow->blurRadius()) * scale : 0;
    Size offsetPoints = shadow->offset();
    double dx = std::isfinite(offsetPoints.width) ? offsetPoints.width * scale : 0;
    // The offset's height grows upward while device y grows downward, hence the sign change.
    double dy = std::isfinite(offsetPoints.height) ? -offsetPoints.height * scale : 0;
    double pad = std::ceil(ShadowBlur::extent(blur)) + 1;

    // Where the drawing puts ink, in device space: a recording surface measures it.
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    // A recording surface with no extents is unbounded, so ink outside the page is measured too;
    // its shadow may still fall inside. Only alpha content is recorded because only coverage
    // matters. The measuring context gets the same matrix, so the extents come out in device
    // space.
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_ALPHA, nullptr);
    cairo_t* measure = cairo_create(recording);
    cairo_set_matrix(measure, &ctm);
    draw(measure);
    cairo_destroy(measure);
    double ix, iy, iw, ih;
    cairo_recording_surface_ink_extents(recording, &ix, &iy, &iw, &ih);
    cairo_surface_destroy(recording);

    // Only the part whose shadow can land inside the clip matters.
    double clip[4];
    bool visible = deviceClipExtents(cr, clip) && iw > 0 && ih > 0;
    // The clip is moved back by the offset to find which ink can cast a visible shadow. With the
    // clip starting at 0, an offset of 10 and a pad of 5, ink from -15 onward is kept: ink at -15
    // moves to -5, and its blur reaches 0. The box is the overlap of that area with the padded
    // ink.
    double x0 = std::floor(std::max(ix - pad, clip[0] - dx - pad));
    double y0 = std::floor(std::max(iy - pad, clip[1] - dy - pad));
    double x1 = std::ceil(std::min(ix + iw + pad, clip[2] - dx + pad));
    double y1 = std::ceil(std::min(iy + ih + pad, clip[3] - dy + pad));
    if (!visible || !(x1 > x0) || !(y1 > y0)) {
        draw(cr);
        return;
    }
    // Vector targets get a finer mask than their point grid; any mask is kept within the pixel limit.
    bool raster = cairo_surface_get_type(b.surface) == CAIRO_SURFACE_TYPE_IMAGE;
    // An area of 20000 by 20000 is 4e8 pixels against a limit of about 6.7e7, so the scale falls
    // to about 0.41 and the mask to about 8192 on each side. Smaller areas keep 1 on image
    // surfaces and 4 on others.
    double maskScale = std::min(raster ? 1.0 : kVectorShadowMaskScale,
                                std::sqrt(kMaxShadowPixels / ((x1 - x0) * (y1 - y0))));
    // The negated test also stops a scale that is not a number from reaching the mask size below.
    if (!(maskScale >= kMinShadowMaskScale)) {
        draw(cr);
        return;
    }
    int w = static_cast<int>(std::ceil((x1 - x0) * maskScale)),
        h = static_cast<int>(std::ceil((y1 - y0) * maskScale));
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    if (cairo_surface_status(mask) == CAIRO_STATUS_SUCCESS) {
        // Mask pixels from device space: scaled, with (x0, y0) at the mask's origin.
        cairo_matrix_t toMask, maskMatrix;
        cairo_matrix_init_scale(&toMask, maskScale, maskScale);
        cairo_matrix_translate(&toMask, -x0, -y0);
        // The drawing's own matrix is applied first and the mask's second, so draw works in the
        // user coordinates it expects.
        cairo_matrix_multiply(&maskMatrix, &ctm, &toMask);
        cairo_t* mc = cairo_create(mask);
        cairo_set_matrix(mc, &maskMatrix);
        cairo_set_antialias(mc, cairo_get_antialias(cr));
        draw(mc);
        cairo_destroy(mc);
        cairo_surface_flush(mask);
        // The radius has to be in mask pixels: a blur of 6 device units at a mask scale of 4 is
        // 24. The flush above and the mark_dirty below bracket this direct access to the pixels.
        ShadowBlur::blurAlpha(cairo_image_surface_get_data(mask), w, h, cairo_image_surface_get_stride(mask),
                              blur * maskScale);
        cairo_surface_mark_dirty(mask);

        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(mask);
        cairo_matrix_t fromDevice;
        cairo_matrix_init_scale(&fromDevice, maskScale, maskScale);
        // The offset is applied here rather than in the mask. With x0 at 90, an offset of 10 and a
        // scale of 4, device x 100 reads mask column 0 and device x 101 reads column 4.
        cairo_matrix_translate(&fromDevice, -(x0 + dx), -(y0 + dy));
        cairo_pattern_set_matrix(pattern, &fromDevice);
        cairo_save(cr);
        // The pattern's matrix starts from device space, so the user transform is taken off while
        // the mask is painted. The restore brings back both the transform and the source for the
        // drawing that follows.
        cairo_identity_matrix(cr);
        cairo_set_source_rgba(cr, rgba[0], rgba[1], rgba[2], rgba[3]);
        cairo_mask(cr, pattern);
        cairo_restore(cr);
        cairo_pattern_destroy(pattern);
    }
    cairo_surface_destroy(mask);
    // Drawn after the shadow so that it lies on top. It also runs when the mask could not be
    // allocated, leaving only the shadow out.
    draw(cr);
}

// Width and height are in device units, since the transform is reset. Two equal rectangles under
// the even-odd rule cover each point twice, which counts as outside, so the fill leaves no ink
// although it spans the whole page and 72 units beyond. Under the winding rule it would paint the
// page black.
void markWholeDeviceRect(cairo_t* cr, double width, double height) {
    // Wider than a device pixel of any viewer or printer, so that no edge of the mark lies on the page.
    constexpr double kMarkOverhang = 72;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    for (int copy = 0; copy < 2; ++copy)
        cairo_rectangle(cr, -kMarkOverhang, -kMarkOverhang, width + 2 * kMarkOverhang,
                        height + 2 * kMarkOverhang);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill(cr);
    cairo_restore(cr);
}

// A context that draws into one hidden pixel.
GraphicsContext::GraphicsContext() {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    impl = std::make_unique<Backend>(surface, cairo_create(surface));
}

// The backend must already hold a Cairo context, as its matrix is set here. The scale becomes the
// base matrix, which currentTransform later takes out again and resetGraphicsState returns to.
GraphicsContext::GraphicsContext(std::unique_ptr<Backend> backend, double deviceScale, DrawingTarget t)
    : impl(std::move(backend)), scale(deviceScale), drawingTarget(t) {
    cairo_matrix_init_scale(&impl->base, scale, scale);
    cairo_set_matrix(impl->cr, &impl->base);
}

GraphicsContext::~GraphicsContext() = default;

Ref<GraphicsContext> GraphicsContext::contextForImageBuffer(unsigned char* pixels, int pixelsWide,
                                                            int pixelsHigh, int bytesPerRow, double scale) {
    // The row length must hold a full row of 4-byte pixels and be a multiple of 4, as Cairo
    // requires for this format. The scale test is negated so that NaN is refused too.
    if (!pixels || pixelsWide <= 0 || pixelsHigh <= 0 || pixelsWide > BitmapImageRep::kMaxPixelsPerSide ||
        pixelsHigh > BitmapImageRep::kMaxPixelsPerSide || !(scale > 0) || !std::isfinite(scale) ||
        bytesPerRow < cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, pixelsWide) || bytesPerRow % 4 != 0)
        return nullptr;
    // Cairo draws straight into the caller's memory and does not take it over, so the buffer must
    // outlive the context.
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, pixelsWide, pixelsHigh, bytesPerRow);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    auto backend = std::make_unique<Backend>(surface, cairo_create(surface));
    return Ref<GraphicsContext>::adopt(
        new GraphicsContext(std::move(backend), scale, DrawingTarget::offscreen));
}

namespace {

// Draws into a scratch image surface and hands the pixels to the bitmap on flush.
struct BitmapBackend : GraphicsContext::Backend {
    BitmapBackend(cairo_surface_t* s, Ref<BitmapImageRep> rep)
        : Backend(s, cairo_create(s)), bitmap(std::move(rep)) {}
    // Ending the context delivers the pixels even without a flushGraphics call. This runs before
    // the base destructor, so the surface still exists.
    ~BitmapBackend() override { flush(); }
    void flush() override {
        cairo_surface_flush(surface);
        // The whole bitmap is overwritten on each flush, so changes made to it elsewhere since the
        // context was created are lost.
        bitmap->setFromPremultipliedARGB32(cairo_image_surface_get_data(surface),
                                           cairo_image_surface_get_stride(surface));
    }
    Ref<BitmapImageRep> bitmap;
};

} // namespace

Ref<GraphicsContext> GraphicsContext::contextWithBitmapImageRep(const Ref<BitmapImageRep>& bitmap) {
    if (!bitmap || bitmap->pixelsWide() <= 0 || bitmap->pixelsHigh() <= 0)
        return nullptr;
    // The surface starts with the bitmap's present contents, so new drawing goes over them instead
    // of replacing them.
    cairo_surface_t* surface = createSurfaceFromBitmap(*bitmap);
    if (!surface)
        return nullptr;
    Size size = bitmap->size();
    // Pixels per point across: 200 pixels over a size of 100 points gives 2. A bitmap without a
    // width in points is drawn at one pixel per point.
    double scale = size.width > 0 ? bitmap->pixelsWide() / size.width : 1;
    auto backend = std::make_unique<BitmapBackend>(surface, bitmap);
    auto context =
        Ref<GraphicsContext>::adopt(new GraphicsContext(std::move(backend), scale, DrawingTarget::offscreen));
    // Points may not map to pixels by one factor on both axes; the y factor follows the bitmap too.
    if (size.height > 0) {
        // A bitmap of 200 by 100 pixels sized 100 by 100 points gets 2 across and 1 down. Only the
        // matrix takes the second factor; the context's scale, which shadows use, stays the
        // horizontal one.
        cairo_matrix_init_scale(&context->impl->base, scale, bitmap->pixelsHigh() / size.height);
        cairo_set_matrix(context->impl->cr, &context->impl->base);
    }
    return context;
}

void GraphicsContext::resetGraphicsState() {
    // A new Cairo context is the way to drop the clip, open groups and saved states all at once.
    // The base matrix must be set again, as a new context starts with identity, and the saved list
    // is emptied so that it matches Cairo's empty stack.
    cairo_destroy(impl->cr);
    impl->cr = cairo_create(impl->surface);
    cairo_set_matrix(impl->cr, &impl->base);
    impl->state = Backend::State();
    impl->saved.clear();
}

// Cairo's stack and the saved list grow together. The layer mark is cleared on the working copy so
// that a save made inside a layer can be restored; the saved entry keeps the mark, which comes
// back with the restore.
void GraphicsContext::saveGraphicsState() {
    cairo_save(impl->cr);
    impl->saved.push_back(impl->state);
    impl->state.layer = false;
}

void GraphicsContext::restoreGraphicsState() {
    // A layer's state ends only with endTransparencyLayer.
    if (impl->saved.empty() || impl->state.layer)
        return;
    cairo_restore(impl->cr);
    impl->state = impl->saved.back();
    impl->saved.pop_back();
}

void GraphicsContext::concatenate(const AffineTransform& transform) {
    cairo_matrix_t m = cairoMatrix(transform);
    cairo_matrix_t product;
    cairo_matrix_t current;
    cairo_get_matrix(impl->cr, &current);
    // The new transform comes first and the current one second, so it acts in the caller's present
    // coordinates. The product is computed only for checking.
    cairo_matrix_multiply(&product, &m, &current);
    // Cairo puts the whole context in an error state for a singular matrix; such a transform is
    // refused instead.
    if (!isFiniteMatrix(product) || cairo_matrix_invert(&product) != CAIRO_STATUS_SUCCESS)
        return;
    cairo_transform(impl->cr, &m);
}

AffineTransform GraphicsContext::currentTransform() const {
    cairo_matrix_t ctm, inverseBase = impl->base, user;
    cairo_get_matrix(impl->cr, &ctm);
    cairo_matrix_invert(&inverseBase);
    // The Cairo matrix is the caller's transform followed by the base, so multiplying by the
    // base's inverse on the right leaves the caller's part. At a base scale of 2, a Cairo x offset
    // of 20 reads back as 10 points.
    cairo_matrix_multiply(&user, &ctm, &inverseBase);
    return AffineTransform(AffineTransformStruct{user.xx, user.yx, user.xy, user.yy, user.x0, user.y0});
}

void GraphicsContext::clipToRect(const Rect& rect) {
    Rect r = standardizedRect(rect);
    // A rectangle that is not finite leaves the clip as it is, while an empty one is passed on and
    // clips everything away. Clips only ever shrink; a wider one returns through
    // restoreGraphicsState or a reset.
    if (!isFinite(r))
        return;
    cairo_t* cr = impl->cr;
    cairo_new_path(cr);
    cairo_rectangle(cr, r.origin.x, r.origin.y, r.size.width, r.size.height);
    cairo_clip(cr);
}

void GraphicsContext::clipToPath(const BezierPath& path) {
    clipToPath(path, path.windingRule());
}

void GraphicsContext::clipToPath(const BezierPath& path, WindingRule rule) {
    cairo_t* cr = impl->cr;
    // An empty path, including one that addPath refused for a non-finite point, leaves nothing to
    // draw in, unlike a non-finite rectangle in clipToRect.
    addPath(cr, path);
    cairo_set_fill_rule(cr, fillRule(rule));
    cairo_clip(cr);
}

// The box is in the current user space, so the same clip gives different numbers after a
// transform, and under a rotation it can be larger than the clip itself.
Rect GraphicsContext::clipBoundingBox() const {
    double x1, y1, x2, y2;
    cairo_clip_extents(impl->cr, &x1, &y1, &x2, &y2);
    return makeRect(x1, y1, x2 - x1, y2 - y1);
}

void GraphicsContext::fillRect(const Rect& rect, const Color& color) {
    Rect r = standardizedRect(rect);
    if (isEmptyRect(r))
        return;
    ImageInterpolation quality = impl->state.interpolation;
    drawWithContextEffects(*this, [&](cairo_t* cr) {
        // The source is set inside the callback because each run may get a different Cairo
        // context, and a new one starts with opaque black.
        if (!setSourceColor(*impl, cr, color, quality))
            return;
        cairo_new_path(cr);
        cairo_rectangle(cr, r.origin.x, r.origin.y, r.size.width, r.size.height);
        cairo_fill(cr);
    });
}

void GraphicsContext::fillPath(const BezierPath& path, const Color& color) {
    ImageInterpolation quality = impl->state.interpolation;
    drawWithContextEffects(*this, [&](cairo_t* cr) {
        if (!setSourceColor(*impl, cr, color, quality))
            return;
        addPath(cr, path);
        // The fill rule is set on each run for the same reason: the measuring and mask contexts
        // would otherwise use Cairo's default winding rule, and a shadow could fill holes that the
        // shape leaves open.
        cairo_set_fill_rule(cr, fillRule(path.windingRule()));
        cairo_fill(cr);
    });
}

void GraphicsContext::strokePath(const BezierPath& path, const Color& color) {
    ImageInterpolation quality = impl->state.interpolation;
    drawWithContextEffects(*this, [&](cairo_t* cr) {
        if (!setSourceColor(*impl, cr, color, quality))
            return;
        // The save keeps the width, caps, joins and dash of this stroke from carrying over to
        // later drawing on the same context.
        cairo_save(cr);
        setLineStyle(cr, path);
        addPath(cr, path);
        cairo_stroke(cr);
        // cairo_stroke has consumed the path, so the squares are all that the fill sees. The width
        // is read back from cr because setLineStyle may have replaced a zero width by one device
        // pixel. Dashed lines are left out, and the dash count is asked of cr since an unusable
        // dash has been turned into a solid line.
        if (path.lineCapStyle() == LineCapStyle::square && cairo_get_dash_count(cr) == 0 &&
            addSquareCapsOfStillSubpaths(cr, path, cairo_get_line_width(cr)))
            cairo_fill(cr);
        cairo_restore(cr);
    });
}

void GraphicsContext::drawImage(const Image& image, const Rect& dest, const Rect& source,
                                CompositingOperation op, double fraction) {
    Rect d = standardizedRect(dest);
    Size imageSize = image.size();
    if (isEmptyRect(d) || !(imageSize.width > 0) || !(imageSize.height > 0))
        return;
    // An empty source rectangle stands for the whole image.
    Rect s = isEmptyRect(source) ? Rect{{0, 0}, imageSize} : standardizedRect(source);
    // The device pixels the chosen part covers decide which representation is sharp enough.
    double dx = d.size.width, dy = d.size.height;
    cairo_user_to_device_distance(impl->cr, &dx, &dy);
    double coverage = std::max(std::abs(dx) / d.size.width, std::abs(dy) / d.size.height);
    // The size the whole image would have at this magnification, not just the chosen part: taking
    // 50 points of a 100-point-wide image into a destination 200 wide asks for a representation
    // 400 wide.
    Size wanted{imageSize.width * d.size.width / s.size.width,
                imageSize.height * d.size.height / s.size.height};
    if (Ref<BitmapImageRep> rep = image.bestRepresentation(wanted, coverage))
        drawBitmapPart(*rep, imageSize, d, s, op, fraction);
}

void GraphicsContext::drawBitmapImageRep(const BitmapImageRep& bitmap, const Rect& dest, double fraction) {
    Size size = bitmap.size();
    // This uses the context's current compositing operation, whereas drawImage is given one by its
    // caller.
    drawBitmapPart(bitmap, size, standardizedRect(dest), Rect{{0, 0}, size}, compositingOperation(),
                   fraction);
}

void GraphicsContext::drawBitmapPart(const BitmapImageRep& bitmap, Size imageSize, const Rect& d,
                                     const Rect& s, CompositingOperation op, double fraction) {
    if (isEmptyRect(d) || isEmptyRect(s) || !isFinite(d) || !isFinite(s) || !(imageSize.width > 0) ||
        !(imageSize.height > 0))
        return;
    cairo_surface_t* surface = createSurfaceFromBitmap(bitmap);
    if (!surface)
        return;
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    cairo_surface_destroy(surface);
    // Pattern space is the bitmap's pixels; source is in the image's points with y downward.
    double px = bitmap.pixelsWide() / imageSize.width, py = bitmap.pixelsHigh() / imageSize.height;
    cairo_matrix_t m;
    // Each later matrix call acts on a point before the earlier ones, so read upward: a user point
    // is taken relative to the destination, scaled, then moved to the source's corner. With 2
    // pixels per point, source x 10 and width 50, and destination x 30 and width 100, the scale is
    // 1; user x 30 reads pixel 20 and x 130 reads pixel 120.
    cairo_matrix_init_translate(&m, s.origin.x * px, s.origin.y * py);
    cairo_matrix_scale(&m, s.size.width * px / d.size.width, s.size.height * py / d.size.height);
    cairo_matrix_translate(&m, -d.origin.x, -d.origin.y);
    cairo_pattern_set_matrix(pattern, &m);
    cairo_pattern_set_filter(pattern, cairoFilter(impl->state.interpolation));
    // Keep the edge pixels from blurring into transparency when scaled up.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    // A fraction that is not finite draws at full strength.
    double alpha = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 1.0;
    if (alpha < 1 || bitmap.hasAlpha())
        impl->drewTranslucently = true;
    cairo_operator_t previous = cairo_get_operator(impl->cr);
    // The operator is set on the context itself before the effects run, because
    // drawWithContextEffects reads it from there and the shadow is composited with it as well. The
    // previous one is put back at the end, so state.op stays true.
    cairo_set_operator(impl->cr, cairoOperator(op));
    drawWithContextEffects(*this, [&](cairo_t* cr) {
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_rectangle(cr, d.origin.x, d.origin.y, d.size.width, d.size.height);
        // The padded pattern has no edge, so without this clip its border pixels would be smeared
        // across the whole page. The clip also confines operators that would otherwise clear
        // everything outside the image.
        cairo_clip(cr);
        cairo_set_source(cr, pattern);
        cairo_paint_with_alpha(cr, alpha);
        cairo_restore(cr);
    });
    cairo_set_operator(impl->cr, previous);
    cairo_pattern_destroy(pattern);
}

// Kept in both places: Cairo needs its own operator for drawing, and the enumeration cannot be
// read back from it because plusDarker and multiply map to the same one.
void GraphicsContext::setCompositingOperation(CompositingOperation op) {
    impl->state.op = op;
    cairo_set_operator(impl->cr, cairoOperator(op));
}

CompositingOperation GraphicsContext::compositingOperation() const {
    return impl->state.op;
}

void GraphicsContext::setImageInterpolation(ImageInterpolation quality) {
    // Cairo has no such setting on a context, so the value is only stored and is read when a
    // pattern is made.
    impl->state.interpolation = quality;
}

ImageInterpolation GraphicsContext::imageInterpolation() const {
    return impl->state.interpolation;
}

void GraphicsContext::setShouldAntialias(bool antialias) {
    impl->state.antialias = antialias;
    cairo_set_antialias(impl->cr, antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

bool GraphicsContext::shouldAntialias() const {
    return impl->state.antialias;
}

void GraphicsContext::setShadow(const Shadow* shadow) {
    // A copy is kept, so the caller may change or release its shadow afterwards. Null turns
    // shadows off.
    impl->state.shadow = shadow ? shadow->copy() : nullptr;
}

const Shadow* GraphicsContext::shadow() const {
    return impl->state.shadow.get();
}

void GraphicsContext::beginTransparencyLayer(double alpha) {
    // No cairo_save is needed, because pushing a group saves Cairo's state by itself and popping
    // it restores that state. The entry pushed here is the matching one for our own state.
    impl->saved.push_back(impl->state);
    impl->state.layer = true;
    impl->state.layerAlpha = std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 1.0;
    // The layer's shadow falls from the layer as a whole, not from each drawing inside it.
    impl->state.shadow = nullptr;
    cairo_push_group_with_content(impl->cr, CAIRO_CONTENT_COLOR_ALPHA);
}

void GraphicsContext::endTransparencyLayer() {
    // Does nothing unless the innermost open state is a layer, so each save made inside the layer
    // must be restored before this call; otherwise the layer stays open.
    if (!impl->state.layer)
        return;
    // Read before the state is replaced, since the alpha belongs to the layer's state and not to
    // the one beneath it.
    double alpha = impl->state.layerAlpha;
    impl->drewTranslucently = true;
    cairo_pattern_t* group = cairo_pop_group(impl->cr);
    // Bringing back the outer state before drawing restores the shadow that was set before the
    // layer began, so the group casts it as one shape.
    impl->state = impl->saved.back();
    impl->saved.pop_back();
    drawWithContextEffects(*this, [&](cairo_t* cr) {
        cairo_set_source(cr, group);
        cairo_paint_with_alpha(cr, alpha);
    });
    cairo_pattern_destroy(group);
}

Ref<BitmapImageRep> GraphicsContext::bitmapImageRepOfRect(const Rect& rect) {
    // Read from the context's own surface, so drawing inside a transparency layer that is still
    // open is not included. Only 4-byte ARGB image surfaces can be read, and vector targets give
    // null.
    cairo_surface_t* surface = impl->surface;
    if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
        return nullptr;
    Rect r = standardizedRect(rect);
    if (!isFinite(r))
        return nullptr;
    // All four corners are converted because the current transform may rotate or flip the
    // rectangle.
    double xs[4] = {minX(r), maxX(r), minX(r), maxX(r)}, ys[4] = {minY(r), minY(r), maxY(r), maxY(r)};
    double box[4] = {INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (int i = 0; i < 4; ++i) {
        cairo_user_to_device(impl->cr, &xs[i], &ys[i]);
        box[0] = std::min(box[0], xs[i]);
        box[1] = std::min(box[1], ys[i]);
        box[2] = std::max(box[2], xs[i]);
        box[3] = std::max(box[3], ys[i]);
    }
    // Rounded outward and cut to the surface, so partly covered pixels are included: 10.2 to 20.5
    // becomes 10 to 21, which is 11 pixels. A rectangle wholly off the surface gives null.
    int x0 = static_cast<int>(std::max(0.0, std::floor(box[0])));
    int y0 = static_cast<int>(std::max(0.0, std::floor(box[1])));
    int x1 = static_cast<int>(std::min<double>(cairo_image_surface_get_width(surface), std::ceil(box[2])));
    int y1 = static_cast<int>(std::min<double>(cairo_image_surface_get_height(surface), std::ceil(box[3])));
    if (x1 <= x0 || y1 <= y0)
        return nullptr;
    Ref<BitmapImageRep> rep =
        BitmapImageRep::create(x1 - x0, y1 - y0, 8, 4, true, false, kDeviceRGBColorSpace, 0, true);
    if (!rep)
        return nullptr;
    cairo_surface_flush(surface);
    int stride = cairo_image_surface_get_stride(surface);
    // The start pointer is moved to the first wanted pixel, at 4 bytes each, while the stride
    // stays that of the full surface so that each row steps down correctly.
    rep->setFromPremultipliedARGB32(
        cairo_image_surface_get_data(surface) + std::size_t(y0) * stride + std::size_t(x0) * 4, stride);
    rep->setSize(r.size);
    return rep;
}

void GraphicsContext::flushGraphics() {
    // Cairo must complete its pending drawing first; then the backend passes the pixels on where
    // it has somewhere to put them, as BitmapBackend does.
    cairo_surface_flush(impl->surface);
    impl->flush();
}

} // namespace platform
