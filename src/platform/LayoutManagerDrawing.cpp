#include "platform/LayoutManager.h"

#include "platform/Color.h"
#include "platform/GlyphOutline.h"
#include "platform/GraphicsContext.h"
#include "platform/GraphicsContextInternal.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

namespace platform {

namespace {

// Strikethrough sits at half the x-height; stroke widths are percentages of the point size.
constexpr double kStrikethroughHeight = 0.5;
constexpr double kStrokeWidthScale = 0.01;
// The expansion attribute is a logarithm; beyond this it would only make glyphs vanish or explode.
constexpr double kMaxExpansion = 4;

// Cairo faces made once for each key: they live as long as the program.
template <typename Key> class CairoFaceCache {
public:
    template <typename Make> cairo_font_face_t* faceFor(Key key, Make make) {
        std::lock_guard guard(lock);
        auto it = faces.find(key);
        if (it != faces.end())
            return it->second;
        cairo_font_face_t* face = make(key);
        if (face && cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
            cairo_font_face_destroy(face);
            face = nullptr;
        }
        faces.emplace(key, face);
        return face;
    }

    ~CairoFaceCache() {
        for (auto& [key, face] : faces)
            if (face)
                cairo_font_face_destroy(face);
    }

private:
    std::mutex lock;
    std::map<Key, cairo_font_face_t*> faces;
};

// The Cairo face of one of our faces.
cairo_font_face_t* cairoFaceFor(const FontFace& face) {
    static CairoFaceCache<const FontFace*> cache;
    return cache.faceFor(&face, [](const FontFace* face) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(face->file().c_str()));
        FcPatternAddInteger(pattern, FC_INDEX, face->index());
        cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_pattern(pattern);
        FcPatternDestroy(pattern);
        return cairoFace;
    });
}

// Glyphs drawn as laid out: unhinted, their advances not rounded.
void setUnhinted(cairo_t* cr) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

// Steps a glyph may stand at across a pixel on a raster target. Cairo's glyph cache draws every glyph
// image on the nearest whole pixel, which spaces small letters unevenly; a face of our own whose glyph
// g * kGlyphPhases + k is glyph g moved k steps right keeps one image for each step in that cache.
constexpr int kGlyphPhases = 4;
// Device coordinates past this are far off any surface: their glyphs are drawn as they come.
constexpr double kMostPhasedCoordinate = 1e9;
// A baseline this little above a pixel boundary lies on it: layout sums and scales miss whole pixels
// by their rounding, and such a baseline would otherwise jump a whole pixel up.
constexpr double kBaselineOnPixelSlack = 1.0 / 64;

cairo_user_data_key_t phasedOutlinesKey;

// Fills the outline in font space, where the face's size, widening and slant are already the scale,
// moved by its step in device pixels.
cairo_status_t renderPhasedGlyph(cairo_scaled_font_t* scaled, unsigned long index, cairo_t* cr,
                                 cairo_text_extents_t*) {
    auto* outlines = static_cast<cairo_font_face_t*>(
        cairo_font_face_get_user_data(cairo_scaled_font_get_font_face(scaled), &phasedOutlinesKey));
    if (!outlines)
        return CAIRO_STATUS_USER_FONT_ERROR;
    cairo_matrix_t scale;
    cairo_scaled_font_get_scale_matrix(scaled, &scale);
    const double step = static_cast<double>(index % kGlyphPhases) / kGlyphPhases;
    const cairo_glyph_t glyph{index / kGlyphPhases, scale.xx != 0 ? step / scale.xx : 0, 0};
    cairo_set_font_face(cr, outlines);
    cairo_set_font_size(cr, 1);
    setUnhinted(cr);
    cairo_glyph_path(cr, &glyph, 1);
    cairo_fill(cr);
    return CAIRO_STATUS_SUCCESS;
}

// The face drawing the glyphs of outlines at steps of a pixel; outlines lives as long as the program.
cairo_font_face_t* phasedFaceFor(cairo_font_face_t* outlines) {
    static CairoFaceCache<cairo_font_face_t*> cache;
    return cache.faceFor(outlines, [](cairo_font_face_t* outlines) {
        cairo_font_face_t* face = cairo_user_font_face_create();
        cairo_user_font_face_set_render_glyph_func(face, renderPhasedGlyph);
        cairo_font_face_set_user_data(face, &phasedOutlinesKey, outlines, nullptr);
        return face;
    });
}

// Glyphs of upright text on a raster target set where the layout puts them across, to the step, and
// each on the whole device pixel at or above its baseline, as poppler's raster output sets PDF text: the
// feet of letters stay sharp and a page converted from a PDF lines up with poppler's picture of it. Turned
// text, vector targets and drawing without antialiasing (whose cached glyphs stay smooth as they were)
// keep the glyphs as they are; the result is empty then.
std::vector<cairo_glyph_t> phasedGlyphs(cairo_t* cr, std::vector<cairo_glyph_t>& glyphs) {
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    if (cairo_surface_get_type(cairo_get_group_target(cr)) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_get_antialias(cr) == CAIRO_ANTIALIAS_NONE || matrix.xy != 0 || matrix.yx != 0)
        return {};
    std::vector<cairo_glyph_t> phased;
    phased.reserve(glyphs.size());
    for (const cairo_glyph_t& glyph : glyphs) {
        double x = glyph.x, y = glyph.y;
        cairo_user_to_device(cr, &x, &y);
        if (!(std::abs(x) < kMostPhasedCoordinate && std::abs(y) < kMostPhasedCoordinate))
            return {};
        const double stepped = std::round(x * kGlyphPhases);
        double wholeX = std::floor(stepped / kGlyphPhases), footY = std::floor(y + kBaselineOnPixelSlack);
        const auto step = static_cast<unsigned long>(stepped - wholeX * kGlyphPhases);
        cairo_device_to_user(cr, &wholeX, &footY);
        phased.push_back({glyph.index * kGlyphPhases + step, wholeX, footY});
    }
    // The outlines of stroked text stand on the same pixels as the filled glyphs.
    for (std::size_t i = 0; i < glyphs.size(); ++i)
        glyphs[i].y = phased[i].y;
    return phased;
}

void rgbaOf(const Ref<const Color>& color, double rgba[4]) {
    rgba[0] = rgba[1] = rgba[2] = 0;
    rgba[3] = 1;
    if (color && !color->getRGBA(rgba))
        rgba[0] = rgba[1] = rgba[2] = 0, rgba[3] = 1;
}

double finiteOr(double v, double fallback) {
    return std::isfinite(v) ? v : fallback;
}

// Sets the font, unhinted as laid out, slanted and widened as the attributes ask.
bool useFont(cairo_t* cr, const Font& font, double obliqueness, double expansion) {
    cairo_font_face_t* face = cairoFaceFor(font.face());
    if (!face)
        return false;
    cairo_set_font_face(cr, face);
    const double size = font.pointSize();
    // Font space has y down here: a positive obliqueness leans the tops of the glyphs to the right.
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, size * expansion, 0, -size * obliqueness, size, 0, 0);
    cairo_set_font_matrix(cr, &matrix);
    setUnhinted(cr);
    return true;
}

void setDash(cairo_t* cr, std::int64_t style, double thickness) {
    const double t = std::max(thickness, 0.5);
    switch (style & 0x0F00) {
    case 0x0100: { // dot
        const double d[] = {t, t};
        cairo_set_dash(cr, d, 2, 0);
        break;
    }
    case 0x0200: { // dash
        const double d[] = {4 * t, 2 * t};
        cairo_set_dash(cr, d, 2, 0);
        break;
    }
    case 0x0300: { // dash dot
        const double d[] = {4 * t, 2 * t, t, 2 * t};
        cairo_set_dash(cr, d, 4, 0);
        break;
    }
    case 0x0400: { // dash dot dot
        const double d[] = {4 * t, 2 * t, t, 2 * t, t, 2 * t};
        cairo_set_dash(cr, d, 6, 0);
        break;
    }
    default:
        cairo_set_dash(cr, nullptr, 0, 0);
    }
}

// Lines under or through [x0, x1) at y (the centre of a single line), in the style's kind and pattern.
void strokeDecoration(cairo_t* cr, std::int64_t style, double x0, double x1, double y, double thickness,
                      const double rgba[4]) {
    const std::int64_t kind = style & 0x0F;
    if (kind == 0 || !(x1 > x0))
        return;
    const double t = kind == 0x02 ? 2 * thickness : thickness;
    cairo_set_source_rgba(cr, rgba[0], rgba[1], rgba[2], rgba[3]);
    cairo_set_line_width(cr, t);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    setDash(cr, style, t);
    if (kind == 0x09) {
        for (double dy : {-t, t}) {
            cairo_move_to(cr, x0, y + dy);
            cairo_line_to(cr, x1, y + dy);
        }
    } else {
        cairo_move_to(cr, x0, y);
        cairo_line_to(cr, x1, y);
    }
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

} // namespace

void LayoutManager::drawBackgroundForGlyphRange(Range glyphRange, Point origin, GraphicsContext& context) {
    ensureLayout();
    if (!text)
        return;
    const std::size_t end =
        std::min(glyphs.size(), glyphRange.location + std::min(glyphRange.length, glyphs.size()));
    std::size_t g = std::min(glyphRange.location, glyphs.size());
    while (g < end) {
        // One fill per stretch of a line in one background colour, so no seams show between letters.
        const PlacedGlyph& first = glyphs[g];
        Range run;
        const AttributeValue* value =
            text->attributeAtIndex(kBackgroundColorAttributeName, first.characterIndex, &run);
        std::size_t stop = g + 1;
        while (stop < end && glyphs[stop].lineFragmentIndex == first.lineFragmentIndex &&
               locationInRange(glyphs[stop].characterIndex, run))
            ++stop;
        const Ref<const Color> color = value ? value->color() : nullptr;
        if (first.lineFragmentIndex != kNotFound && color) {
            const LineFragment& line = lines[first.lineFragmentIndex];
            std::vector<Span> spans;
            for (std::size_t i = g; i < stop; ++i)
                spans.emplace_back(glyphs[i].location.x, glyphs[i].location.x + glyphs[i].advance);
            for (const auto& [x0, x1] : joinSpans(std::move(spans)))
                context.fillRect(makeRect(origin.x + minX(line.rect) + x0, origin.y + minY(line.rect),
                                          x1 - x0, height(line.rect)),
                                 *color);
        }
        g = stop;
    }
}

void LayoutManager::drawGlyphsForGlyphRange(Range glyphRange, Point origin, GraphicsContext& context) {
    ensureLayout();
    if (!text)
        return;
    const std::u16string& s = text->string();
    const std::size_t end =
        std::min(glyphs.size(), glyphRange.location + std::min(glyphRange.length, glyphs.size()));
    std::size_t g = std::min(glyphRange.location, glyphs.size());
    while (g < end) {
        // One pass per stretch of glyphs that share a line, a font and an attribute run.
        const PlacedGlyph& first = glyphs[g];
        Range run;
        const TextAttributes& attributes = text->attributesAtIndex(first.characterIndex, &run);
        std::size_t stop = g + 1;
        while (stop < end && glyphs[stop].lineFragmentIndex == first.lineFragmentIndex &&
               glyphs[stop].font == first.font && locationInRange(glyphs[stop].characterIndex, run))
            ++stop;
        if (first.lineFragmentIndex == kNotFound || !first.font) {
            g = stop;
            continue;
        }
        const LineFragment& line = lines[first.lineFragmentIndex];
        const Point lineOrigin{origin.x + minX(line.rect), origin.y + minY(line.rect)};
        std::vector<cairo_glyph_t> cairoGlyphs;
        std::vector<std::size_t> missing;
        for (std::size_t i = g; i < stop; ++i) {
            if (glyphs[i].glyph != 0)
                cairoGlyphs.push_back({glyphs[i].glyph, lineOrigin.x + glyphs[i].location.x,
                                       lineOrigin.y + glyphs[i].location.y});
            else if (glyphs[i].missing)
                missing.push_back(i);
        }

        double fill[4], stroke[4], underline[4], strike[4];
        rgbaOf(attributes.color(kForegroundColorAttributeName), fill);
        const Ref<const Color> strokeColor = attributes.color(kStrokeColorAttributeName);
        rgbaOf(strokeColor ? strokeColor : attributes.color(kForegroundColorAttributeName), stroke);
        const Ref<const Color> underlineColor = attributes.color(kUnderlineColorAttributeName);
        rgbaOf(underlineColor ? underlineColor : attributes.color(kForegroundColorAttributeName), underline);
        const Ref<const Color> strikeColor = attributes.color(kStrikethroughColorAttributeName);
        rgbaOf(strikeColor ? strikeColor : attributes.color(kForegroundColorAttributeName), strike);
        if (fill[3] < 1 || stroke[3] < 1 || underline[3] < 1 || strike[3] < 1)
            noteTranslucentDrawing(context);
        const double strokeWidth = finiteOr(attributes.number(kStrokeWidthAttributeName), 0);
        const double obliqueness = finiteOr(attributes.number(kObliquenessAttributeName), 0);
        const double expansion = std::exp(std::clamp(finiteOr(attributes.number(kExpansionAttributeName), 0),
                                                     -kMaxExpansion, kMaxExpansion));
        const std::int64_t underlineStyle = attributes.find(kUnderlineStyleAttributeName)
                                                ? attributes.find(kUnderlineStyleAttributeName)->integer()
                                                : 0;
        const std::int64_t strikeStyle = attributes.find(kStrikethroughStyleAttributeName)
                                             ? attributes.find(kStrikethroughStyleAttributeName)->integer()
                                             : 0;
        const Font& font = *first.font;

        // Underline and strikethrough stretches: the whole run, or its words only with the by-word bit,
        // joined where the glyphs meet on screen, whichever way the run reads.
        auto decorationSpans = [&](std::int64_t style) {
            std::vector<Span> spans;
            for (std::size_t i = g; i < stop; ++i) {
                const char16_t c = s[glyphs[i].characterIndex];
                const bool blank = c == u'\n' || c == u'\r' || c == u'\u2029' || c == u'\u2028' ||
                                   ((style & 0x8000) && (c == u' ' || c == u'\t'));
                const double x0 = lineOrigin.x + glyphs[i].location.x;
                if (!blank)
                    spans.emplace_back(x0, x0 + glyphs[i].advance);
            }
            return joinSpans(std::move(spans));
        };
        const double baselineY = lineOrigin.y + line.baseline;

        context.saveGraphicsState();
        if (const Ref<const Shadow> shadow = attributes.shadow())
            context.setShadow(shadow.get());
        drawWithContextEffects(context, [&](cairo_t* cr) {
            cairo_save(cr);
            if (!cairoGlyphs.empty() && useFont(cr, font, obliqueness, expansion)) {
                const std::vector<cairo_glyph_t> phased =
                    strokeWidth <= 0 ? phasedGlyphs(cr, cairoGlyphs) : std::vector<cairo_glyph_t>();
                if (strokeWidth <= 0) {
                    cairo_set_source_rgba(cr, fill[0], fill[1], fill[2], fill[3]);
                    cairo_font_face_t* phasedFace =
                        phased.empty() ? nullptr : phasedFaceFor(cairo_get_font_face(cr));
                    if (phasedFace) {
                        cairo_set_font_face(cr, phasedFace);
                        cairo_show_glyphs(cr, phased.data(), static_cast<int>(phased.size()));
                        cairo_set_font_face(cr, cairoFaceFor(font.face()));
                    } else {
                        cairo_show_glyphs(cr, cairoGlyphs.data(), static_cast<int>(cairoGlyphs.size()));
                    }
                }
                if (strokeWidth != 0) {
                    cairo_new_path(cr);
                    cairo_glyph_path(cr, cairoGlyphs.data(), static_cast<int>(cairoGlyphs.size()));
                    cairo_set_source_rgba(cr, stroke[0], stroke[1], stroke[2], stroke[3]);
                    cairo_set_line_width(cr, font.pointSize() * std::fabs(strokeWidth) * kStrokeWidthScale);
                    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
                    cairo_stroke(cr);
                }
            }
            if (!missing.empty()) {
                const double* ink = strokeWidth > 0 ? stroke : fill;
                cairo_new_path(cr);
                double lineWidth = 0;
                for (std::size_t i : missing) {
                    const Rect box = missingGlyphBox(font, glyphs[i].advance, &lineWidth);
                    cairo_rectangle(cr, lineOrigin.x + glyphs[i].location.x + minX(box),
                                    lineOrigin.y + glyphs[i].location.y + minY(box), width(box), height(box));
                }
                cairo_set_source_rgba(cr, ink[0], ink[1], ink[2], ink[3]);
                cairo_set_line_width(cr, lineWidth);
                cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
                cairo_set_dash(cr, nullptr, 0, 0);
                cairo_stroke(cr);
            }
            if (underlineStyle & 0x0F)
                for (const auto& [x0, x1] : decorationSpans(underlineStyle))
                    strokeDecoration(cr, underlineStyle, x0, x1, baselineY - font.underlinePosition(),
                                     font.underlineThickness(), underline);
            if (strikeStyle & 0x0F)
                for (const auto& [x0, x1] : decorationSpans(strikeStyle))
                    strokeDecoration(cr, strikeStyle, x0, x1,
                                     baselineY - font.xHeight() * kStrikethroughHeight,
                                     font.underlineThickness(), strike);
            cairo_restore(cr);
        });
        context.restoreGraphicsState();
        g = stop;
    }
}

} // namespace platform
