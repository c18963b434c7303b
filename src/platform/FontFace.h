#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A glyph index within one face; 0 is the face's missing glyph and is never drawn.
using Glyph = std::uint32_t;

// Design metrics of a face, in font units with y growing upward.
struct FaceMetrics {
    double unitsPerEm = 1000;
    double ascender = 0;
    double descender = 0; // negative below the baseline
    double leading = 0;   // extra gap the face asks for between lines
    double capHeight = 0;
    double xHeight = 0;
    double italicAngle = 0; // degrees, negative leaning right
    double underlinePosition = 0;
    double underlineThickness = 0;
    // How far sub- and superscripts sit below and above the baseline; zero when the face does not say.
    double subscriptOffset = 0;
    double superscriptOffset = 0;
    Rect boundingBox;
};

// One element of a glyph outline in font units, y up: a move or line has one point, a curve
// {control1, control2, end}, a close none. Quadratic segments arrive already raised to cubics.
struct OutlineElement {
    enum class Kind { moveTo, lineTo, curveTo, closePath };
    Kind kind = Kind::moveTo;
    Point points[3];
};

// One installed face, as fontconfig lists it, with its FreeType file opened on first use.
// Faces are made once for the life of the program and shared; every call is thread-safe.
class FontFace : public Object {
public:
    ~FontFace() override;

    // Every installed scalable face, sorted by family, then weight, slant and width.
    static const std::vector<Ref<const FontFace>>& installedFaces();
    // The installed face stored in a font file; null when fontconfig does not list it.
    static Ref<const FontFace> faceForFile(std::string_view file, int index);
    // A font file the text system takes for the rest of the run (fontconfig's application fonts), found
    // by its family name as installed faces are; null when fontconfig cannot read it.
    static Ref<const FontFace> addApplicationFontFile(const std::string& file);
    // The same for a font in memory, kept in a private file; the same bytes give the same face. Null
    // with *error set when it cannot be kept or read.
    static Ref<const FontFace> addApplicationFont(const std::vector<std::uint8_t>& data, std::string* error);
    // The faces added so, in the order added.
    static std::vector<Ref<const FontFace>> applicationFaces();
    // Counts the faces added, so that layout sessions know when to look for fonts again.
    static unsigned applicationFontGeneration();

    const std::string& file() const { return filePath; }
    int index() const { return faceIndex; }
    const std::string& familyName() const { return family; }
    // Every family name fontconfig gives the face, the primary one first.
    const std::vector<std::string>& familyNames() const { return families; }
    const std::string& styleName() const { return style; }
    const std::string& postScriptName() const { return psName; }
    const std::string& fullName() const { return full; }
    int fontconfigWeight() const { return weight; }
    int fontconfigSlant() const { return slant; }
    int fontconfigWidth() const { return width; }
    bool isFixedPitch() const { return fixedPitch; }
    bool coversLatin() const { return latin; }
    // Whether the face was added for this run rather than installed.
    bool isApplicationFont() const { return applicationFont; }

    const FaceMetrics& metrics() const;
    Glyph glyphForCharacter(char32_t c) const;
    // Horizontal advance in font units; 0 for a glyph the face does not have.
    double advance(Glyph g) const;
    // Outline bounds in font units; the zero rect for a blank or unknown glyph.
    Rect glyphBounds(Glyph g) const;
    // False when the face has no such glyph; a blank glyph gives true and no elements.
    bool outline(Glyph g, std::vector<OutlineElement>* elements) const;

private:
    struct Loaded;
    FontFace() = default;
    friend struct FaceCatalogue;
    const Loaded& loaded() const;

    std::string filePath;
    int faceIndex = 0;
    std::string family;
    std::vector<std::string> families;
    std::string style;
    std::string psName;
    std::string full;
    int weight = 80;
    int slant = 0;
    int width = 100;
    bool fixedPitch = false;
    bool latin = true;
    bool applicationFont = false;
    mutable std::unique_ptr<Loaded> state;
    // The loaded face's metrics, which never change once read: layout asks for them for every line, from
    // several threads at once, and need not take the lock each time.
    mutable std::atomic<const FaceMetrics*> loadedMetrics{nullptr};
};

} // namespace platform
