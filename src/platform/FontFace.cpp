/*
 * Lists the outline faces fontconfig knows, opens their files through FreeType on demand, and
 * answers questions about metrics, glyphs and outlines in font units. The catalogue is built once,
 * at the first lookup, and holds plain descriptions copied out of fontconfig; faces added at run
 * time go to a second, locked list and raise a counter. A face's file is opened by the first call
 * that needs its contents, and the result, success or failure, stays with the face. Glyph queries
 * take the FreeType lock, make sure the face is loaded, then read the glyph slot before letting
 * go, because the next load overwrites that slot. Metrics are published through an atomic pointer,
 * so later reads skip the lock.
 */
#include "platform/FontFace.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

// The system fontconfig (2.14) loses a few small blocks while it parses its configuration files, once
// per process. Its library is built without frame pointers, so the leak checker of sanitizer builds
// sees no deeper than fontconfig itself and is told to ignore allocations made there; our own objects
// from fontconfig are all released right after use.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace platform {

namespace {

// FreeType libraries and faces are not thread-safe; every FreeType call goes through this lock.
std::mutex& freeTypeLock() {
    static std::mutex lock;
    return lock;
}

// Started at the first call and kept for the rest of the run. A failed start is kept too, as null,
// so callers have to test for it.
FT_Library freeTypeLibrary() {
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0)
            lib = nullptr;
        return lib;
    }();
    return library;
}

// Copies the text, because the pattern owns the original and is destroyed soon after. An absent
// property, or an n past the last value, gives an empty string, which is how the family loop in
// faceFromPattern finds its end.
std::string patternString(FcPattern* pattern, const char* object, int n = 0) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, n, &value) == FcResultMatch && value)
        return reinterpret_cast<const char*>(value);
    return {};
}

// A value that can only be read as a double is truncated toward zero, so 80.5 gives 80.
int patternInteger(FcPattern* pattern, const char* object, int fallback) {
    int value = 0;
    if (FcPatternGetInteger(pattern, object, 0, &value) == FcResultMatch)
        return value;
    double real = 0;
    if (FcPatternGetDouble(pattern, object, 0, &real) == FcResultMatch)
        return static_cast<int>(real);
    return fallback;
}

// State passed through the FreeType outline callbacks. current is the pen position, which
// conicToSink needs because FreeType hands over only the control and end points; open says that a
// contour still awaits its closePath.
struct OutlineSink {
    std::vector<OutlineElement>* elements;
    Point current;
    bool open = false;
};

Point toPoint(const FT_Vector* v) {
    return {static_cast<double>(v->x), static_cast<double>(v->y)};
}

// FreeType reports no end of contour, so each move closes the contour before it, and outline()
// closes the last one. Returning 0 tells FreeType to go on; another value would stop the walk.
int moveToSink(const FT_Vector* to, void* user) {
    auto* sink = static_cast<OutlineSink*>(user);
    if (sink->open)
        sink->elements->push_back({OutlineElement::Kind::closePath, {}});
    sink->current = toPoint(to);
    sink->elements->push_back({OutlineElement::Kind::moveTo, {sink->current}});
    sink->open = true;
    return 0;
}

int lineToSink(const FT_Vector* to, void* user) {
    auto* sink = static_cast<OutlineSink*>(user);
    sink->current = toPoint(to);
    sink->elements->push_back({OutlineElement::Kind::lineTo, {sink->current}});
    return 0;
}

// A quadratic with control c from p0 to p3 is the cubic with controls p0 + 2/3 (c - p0) and
// p3 + 2/3 (c - p3): exact, so outlines keep their shape.
int conicToSink(const FT_Vector* control, const FT_Vector* to, void* user) {
    auto* sink = static_cast<OutlineSink*>(user);
    const Point p0 = sink->current, c = toPoint(control), p3 = toPoint(to);
    // With p0 (0,0), c (3,3) and p3 (6,0), the cubic controls are (2,2) and (4,2).
    const Point c1 = p0 + 2.0 / 3.0 * (c - p0);
    const Point c2 = p3 + 2.0 / 3.0 * (c - p3);
    sink->elements->push_back({OutlineElement::Kind::curveTo, {c1, c2, p3}});
    sink->current = p3;
    return 0;
}

int cubicToSink(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user) {
    auto* sink = static_cast<OutlineSink*>(user);
    sink->current = toPoint(to);
    sink->elements->push_back(
        {OutlineElement::Kind::curveTo, {toPoint(control1), toPoint(control2), sink->current}});
    return 0;
}

} // namespace

// What opening the file gave. A null face means it could not be used, and the metrics then keep
// their defaults, whose unitsPerEm of 1000 keeps a division by it valid.
struct FontFace::Loaded {
    FT_Face face = nullptr;
    FaceMetrics metrics;
};

// A friend of FontFace, so the code that fills a face's private fields sits here. The list does
// not change once built, which lets readers go through it without a lock.
struct FaceCatalogue {
    std::vector<Ref<const FontFace>> faces;

    static FaceCatalogue& shared() {
        static FaceCatalogue catalogue = build();
        return catalogue;
    }

    // The face fontconfig describes in pattern; null without a file or a family.
    static Ref<FontFace> faceFromPattern(FcPattern* font) {
        auto face = Ref<FontFace>::adopt(new FontFace);
        face->filePath = patternString(font, FC_FILE);
        if (face->filePath.empty())
            return nullptr;
        face->faceIndex = patternInteger(font, FC_INDEX, 0);
        for (int n = 0;; ++n) {
            std::string name = patternString(font, FC_FAMILY, n);
            if (name.empty())
                break;
            face->families.push_back(std::move(name));
        }
        if (face->families.empty())
            return nullptr;
        face->family = face->families.front();
        face->style = patternString(font, FC_STYLE);
        face->psName = patternString(font, FC_POSTSCRIPT_NAME);
        face->full = patternString(font, FC_FULLNAME);
        // The names fall back in this order because psName may borrow full. Family "Foo" with
        // style "Bold" and no stored names gets "Foo Bold" for both.
        if (face->full.empty())
            face->full = face->style.empty() ? face->family : face->family + " " + face->style;
        if (face->psName.empty())
            face->psName = face->full;
        face->weight = patternInteger(font, FC_WEIGHT, FC_WEIGHT_REGULAR);
        face->slant = patternInteger(font, FC_SLANT, FC_SLANT_ROMAN);
        face->width = patternInteger(font, FC_WIDTH, FC_WIDTH_NORMAL);
        // The spacing values are ordered: proportional 0, dual 90, mono 100, charcell 110.
        // Charcell therefore counts as fixed pitch and dual does not.
        face->fixedPitch = patternInteger(font, FC_SPACING, FC_PROPORTIONAL) >= FC_MONO;
        FcCharSet* charset = nullptr;
        // Two letters stand in for the Latin alphabet. Without a character set the field keeps its
        // default, true.
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) == FcResultMatch && charset)
            face->latin = FcCharSetHasChar(charset, 'a') && FcCharSetHasChar(charset, 'Z');
        return face;
    }

    static FaceCatalogue build() {
        FaceCatalogue catalogue;
        if (!FcInit())
            return catalogue;
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
        // The listed patterns carry only the properties named here. One that faceFromPattern reads
        // but this list lacks would quietly take its fallback value.
        FcObjectSet* objects =
            FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FULLNAME, FC_POSTSCRIPT_NAME, FC_FILE, FC_INDEX,
                             FC_WEIGHT, FC_SLANT, FC_WIDTH, FC_SPACING, FC_CHARSET, FC_VARIABLE, nullptr);
        FcFontSet* set = FcFontList(nullptr, pattern, objects);
        if (set) {
            for (int i = 0; i < set->nfont; ++i) {
                FcPattern* font = set->fonts[i];
                FcBool variable = FcFalse;
                // A variable font's own entry stands for all its instances, which are listed apart.
                if (FcPatternGetBool(font, FC_VARIABLE, 0, &variable) == FcResultMatch && variable)
                    continue;
                if (Ref<FontFace> face = faceFromPattern(font))
                    catalogue.faces.push_back(std::move(face));
            }
            // Frees the patterns as well; the faces hold copies of their strings, so nothing
            // points into the set.
            FcFontSetDestroy(set);
        }
        FcObjectSetDestroy(objects);
        FcPatternDestroy(pattern);
        // The order also serves the removal of duplicates below: std::unique compares neighbours
        // only, and copies that agree in the leading keys end up side by side, with the file path
        // deciding which comes first.
        std::sort(catalogue.faces.begin(), catalogue.faces.end(), [](const auto& a, const auto& b) {
            return std::tie(a->family, a->weight, a->slant, a->width, a->style, a->filePath, a->faceIndex) <
                   std::tie(b->family, b->weight, b->slant, b->width, b->style, b->filePath, b->faceIndex);
        });
        // The same face may be listed twice (two font folders); keep the first.
        auto same = [](const auto& a, const auto& b) {
            return a->psName == b->psName && a->style == b->style && a->family == b->family;
        };
        catalogue.faces.erase(std::unique(catalogue.faces.begin(), catalogue.faces.end(), same),
                              catalogue.faces.end());
        return catalogue;
    }
};

// Faces added while the program runs; guarded, since any thread may look fonts up.
struct ApplicationFaceList {
    std::mutex lock;
    std::vector<Ref<const FontFace>> faces;
    std::atomic<unsigned> generation{0};

    static ApplicationFaceList& shared() {
        static ApplicationFaceList list;
        return list;
    }
};

// Closing a face changes the library's own list of faces, hence the lock. A face that was never
// opened skips it.
FontFace::~FontFace() {
    if (state && state->face) {
        std::lock_guard guard(freeTypeLock());
        FT_Done_Face(state->face);
    }
}

const std::vector<Ref<const FontFace>>& FontFace::installedFaces() {
    return FaceCatalogue::shared().faces;
}

// The path is compared as text, so another spelling of the same path does not match. The index
// tells apart the faces of a collection file. Installed faces win over added ones.
Ref<const FontFace> FontFace::faceForFile(std::string_view file, int index) {
    for (const auto& face : installedFaces())
        if (face->filePath == file && face->faceIndex == index)
            return face;
    for (const auto& face : applicationFaces())
        if (face->filePath == file && face->faceIndex == index)
            return face;
    return nullptr;
}

// Reads the face at index 0 of the file. A path that is already on the list gives back its earlier
// face, and a failure leaves the list as it was.
Ref<const FontFace> FontFace::addApplicationFontFile(const std::string& file) {
    ApplicationFaceList& list = ApplicationFaceList::shared();
    {
        std::lock_guard guard(list.lock);
        for (const auto& face : list.faces)
            if (face->filePath == file)
                return face;
    }
    int count = 0;
    FcPattern* pattern = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(file.c_str()), 0, nullptr, &count);
    if (!pattern)
        return nullptr;
    Ref<FontFace> face = FaceCatalogue::faceFromPattern(pattern);
    FcPatternDestroy(pattern);
    if (!face || !FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(file.c_str())))
        return nullptr;
    face->applicationFont = true;
    std::lock_guard guard(list.lock);
    list.faces.push_back(face);
    // Raised after the push and under the same lock, so a thread that sees the new count and then
    // asks for the list finds the face in it.
    ++list.generation;
    return face;
}

// Returns a copy, so callers can walk it without the lock while other faces are added.
std::vector<Ref<const FontFace>> FontFace::applicationFaces() {
    ApplicationFaceList& list = ApplicationFaceList::shared();
    std::lock_guard guard(list.lock);
    return list.faces;
}

unsigned FontFace::applicationFontGeneration() {
    return ApplicationFaceList::shared().generation.load();
}

// Called with the FreeType lock held.
const FontFace::Loaded& FontFace::loaded() const {
    if (state)
        return *state;
    // Set before anything can fail, so a file that cannot be opened is tried once and later calls
    // get the same empty result.
    state = std::make_unique<Loaded>();
    FT_Library library = freeTypeLibrary();
    FT_Face face = nullptr;
    if (!library || FT_New_Face(library, filePath.c_str(), faceIndex, &face) != 0 || !face)
        return *state;
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        // state->face is still null here, so the destructor would not close this face.
        FT_Done_Face(face);
        return *state;
    }
    state->face = face;
    FaceMetrics& m = state->metrics;
    m.unitsPerEm = face->units_per_EM;
    m.ascender = face->ascender;
    m.descender = face->descender;
    // FreeType's height is the full line distance. Height 1200 with ascender 900 and descender
    // -250 leaves a gap of 50; height 1100 would give -50 and is raised to 0.
    m.leading = std::max(0.0, static_cast<double>(face->height) - (face->ascender - face->descender));
    m.underlinePosition = face->underline_position;
    m.underlineThickness = face->underline_thickness;
    m.boundingBox = makeRect(face->bbox.xMin, face->bbox.yMin, face->bbox.xMax - face->bbox.xMin,
                             face->bbox.yMax - face->bbox.yMin);
    if (auto* post = static_cast<TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST)))
        m.italicAngle = static_cast<double>(post->italicAngle) / 65536.0;
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // FreeType marks a missing OS/2 table with version 0xFFFF, and the two heights exist only from
    // version 2 on.
    if (os2 && os2->version != 0xFFFF && os2->version >= 2) {
        m.capHeight = os2->sCapHeight;
        m.xHeight = os2->sxHeight;
    }
    if (os2 && os2->version != 0xFFFF) {
        m.subscriptOffset = os2->ySubscriptYOffset;
        m.superscriptOffset = os2->ySuperscriptYOffset;
    }
    // Older faces do not store the heights; the outlines of 'H' and 'x' give them.
    auto glyphTop = [face](FT_ULong c) {
        const FT_UInt g = FT_Get_Char_Index(face, c);
        if (g == 0 || FT_Load_Glyph(face, g, FT_LOAD_NO_SCALE) != 0 ||
            face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
            return 0.0;
        FT_BBox box;
        FT_Outline_Get_CBox(&face->glyph->outline, &box);
        return static_cast<double>(box.yMax);
    };
    // Zero covers both a table without the height and a face without the table. If the letter is
    // missing too, the height stays 0.
    if (m.capHeight <= 0)
        m.capHeight = glyphTop('H');
    if (m.xHeight <= 0)
        m.xHeight = glyphTop('x');
    return *state;
}

// The release store pairs with the acquire load, so a thread that sees the pointer also sees the
// finished metrics. The pointer stays good as long as the face, since state is never replaced once
// set.
const FaceMetrics& FontFace::metrics() const {
    if (const FaceMetrics* known = loadedMetrics.load(std::memory_order_acquire))
        return *known;
    std::lock_guard guard(freeTypeLock());
    const FaceMetrics& read = loaded().metrics;
    loadedMetrics.store(&read, std::memory_order_release);
    return read;
}

// Gives 0 both for a character the face lacks and for a face whose file could not be opened.
Glyph FontFace::glyphForCharacter(char32_t c) const {
    std::lock_guard guard(freeTypeLock());
    FT_Face face = loaded().face;
    return face ? FT_Get_Char_Index(face, c) : 0;
}

double FontFace::advance(Glyph g) const {
    std::lock_guard guard(freeTypeLock());
    FT_Face face = loaded().face;
    if (!face || g == 0 || g >= static_cast<Glyph>(face->num_glyphs))
        return 0;
    // Unscaled loading leaves the advance in font units, with no pixel size set on the face.
    if (FT_Load_Glyph(face, g, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0)
        return 0;
    return static_cast<double>(face->glyph->advance.x);
}

Rect FontFace::glyphBounds(Glyph g) const {
    std::lock_guard guard(freeTypeLock());
    FT_Face face = loaded().face;
    if (!face || g == 0 || g >= static_cast<Glyph>(face->num_glyphs))
        return {};
    if (FT_Load_Glyph(face, g, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE || face->glyph->outline.n_points == 0)
        return {};
    FT_BBox box;
    // The control box encloses the curve control points too, so it can be somewhat larger than the
    // drawn shape.
    FT_Outline_Get_CBox(&face->glyph->outline, &box);
    return makeRect(box.xMin, box.yMin, box.xMax - box.xMin, box.yMax - box.yMin);
}

bool FontFace::outline(Glyph g, std::vector<OutlineElement>* elements) const {
    std::lock_guard guard(freeTypeLock());
    FT_Face face = loaded().face;
    if (!face || g >= static_cast<Glyph>(face->num_glyphs))
        return false;
    if (FT_Load_Glyph(face, g, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return false;
    // A null elements asks only whether the glyph has an outline. Otherwise the elements are
    // appended to what the vector already holds.
    if (!elements)
        return true;
    OutlineSink sink{elements, {}, false};
    // The two zeros are FreeType's shift and delta, so coordinates arrive unchanged in font units.
    const FT_Outline_Funcs funcs{moveToSink, lineToSink, conicToSink, cubicToSink, 0, 0};
    if (FT_Outline_Decompose(&face->glyph->outline, &funcs, &sink) != 0)
        return false;
    if (sink.open)
        elements->push_back({OutlineElement::Kind::closePath, {}});
    return true;
}

} // namespace platform
