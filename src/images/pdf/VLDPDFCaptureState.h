#pragma once

#include "foundation/VLDAffineTrans.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/ColorProfile.h"
#include "platform/Object.h"

#include "images/pdf/VLDPDFFonts.h"
#include "platform/AttributedString.h"
#include "platform/PdfObjects.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GraphicDocument;
class VLDDashPattern;
class VLDGraphic;
class VLDGradientFill;
class VLDGraphicStyle;
class VLDMutableGraphicStyle;
class VLDPattern;
class VLDImage;
namespace platform {
class Image;
}

using PDFGraphics = std::vector<platform::Ref<VLDGraphic>>;

// Which kind of PDF colour space a reader recognised; the image decoder picks its pixel layout by it.
enum PDFColorSpaceRootType : std::int32_t {
    kPDFRootDeviceGray = 66221,
    kPDFRootDeviceRGB = 66222,
    kPDFRootDeviceCMYK = 66223,
    kPDFRootPattern = 66224,
    kPDFRootIndexed = 66225,
    kPDFRootSeparation = 66226,
    kPDFRootUndetermined = 66227,
};

// Rendering intent codes, recorded and carried along.
inline constexpr std::int32_t kPDFIntentAbsoluteColorimetric = 9978;
inline constexpr std::int32_t kPDFIntentRelativeColorimetric = 9979;
inline constexpr std::int32_t kPDFIntentSaturation = 9980;
inline constexpr std::int32_t kPDFIntentPerceptual = 9981;

// A colour space read from a PDF: its model and component count, an indexed space's table over its base,
// the marker space of pattern colours. Shared between the states copied from one another.
struct PDFColorSpace {
    platform::ColorSpaceModel model = platform::ColorSpaceModel::rgb;
    int components = 3;
    bool pattern = false;
    // Indexed: the base and (hival + 1) × base components bytes.
    std::shared_ptr<const PDFColorSpace> base;
    std::vector<std::uint8_t> lookup;
    // ICC-based: the embedded profile its components are converted through; null for a device space.
    platform::Ref<const platform::ColorProfile> profile;

    static std::shared_ptr<const PDFColorSpace> deviceGray();
    static std::shared_ptr<const PDFColorSpace> deviceRGB();
    static std::shared_ptr<const PDFColorSpace> deviceCMYK();
    static std::shared_ptr<const PDFColorSpace> patternSpace();
    static std::shared_ptr<const PDFColorSpace> ofModel(platform::ColorSpaceModel model, int components);
    // The colour of components in this space (grey, RGB or CMYK, or through its profile), or null for
    // another model.
    platform::Ref<const platform::Color> colorOfComponents(const double* components) const;
};
using PDFColorSpaceRef = std::shared_ptr<const PDFColorSpace>;

// The resources of one content stream being scanned: a page, a form or a pattern cell.
class VLDPDFResourceContent {
public:
    VLDPDFResourceContent() = default;
    // Reads "Resources" of the stream dictionary, or takes resources when given (a page's inherited ones).
    VLDPDFResourceContent(platform::PdfObject streamDict,
                          platform::PdfObject resources = platform::PdfObject());

    platform::PdfObject resourcesDict;
    platform::PdfObject colorSpacesDict;
    platform::PdfObject fontDict;
    platform::PdfObject extGStatesDict;
    platform::PdfObject patternDict;
    platform::PdfObject shadingDict;
    platform::PdfObject xObjectDict;
};

// What the states ask of the running capture: its graphics array, its document, and the scan of a
// pattern cell's content (which lands in the same array).
class PDFCaptureHost {
public:
    virtual ~PDFCaptureHost() = default;
    virtual PDFGraphics& graphicsArray() = 0;
    virtual GraphicDocument* captureDocument() const = 0;
    // Scans stream (a tiling pattern's cell) with its resources on the current state stack.
    virtual void scanNestedStream(platform::PdfObject stream, const VLDPDFResourceContent& resources) = 0;
    // Whether another graphic may still be added.
    virtual bool graphicBudgetLeft() const = 0;
};

// The operands of the operator being handled, the last one on top.
class PDFOperandStack {
public:
    void push(platform::PdfObject object) { items.push_back(std::move(object)); }
    bool empty() const { return items.empty(); }
    std::size_t size() const { return items.size(); }
    // The top operand, or a null object when none is left.
    platform::PdfObject pop();
    // The top number (integers accepted); false when none or not a number, the operand popped either way.
    bool popNumber(double* value);
    bool popName(std::string* value);
    bool popInteger(long long* value);
    void clear() { items.clear(); }

private:
    std::vector<platform::PdfObject> items;
};

// The text state of a capture state: the font and its decoding, the text matrix and the geometry of the
// run being collected.
// The text-space advance the PDF gives a character, held on the captured text until the run is laid out,
// where it becomes the kerning that puts the next character where the PDF put it; never left on a text.
inline constexpr std::string_view kPDFAdvanceAttributeName = "VLDPDFAdvance";
// The share of that advance the glyph itself is wide, by the font's widths, without character, word and
// TJ spacing: how much the drawing font's glyph must be stretched to stand for the PDF's; likewise held
// only until the run is laid out.
inline constexpr std::string_view kPDFGlyphWidthAttributeName = "VLDPDFGlyphWidth";
// Turns the PDF advances on string, scaled by scale to its drawn size, into kerning over each character's
// own advance in its font.
void fitPDFAdvances(platform::MutableAttributedString& string, double scale);

struct PDFTextState {
    PDFTextFont font;
    std::int32_t renderingMode = 0;
    platform::AffineTransform textMatrix;
    platform::Point beginPosition;
    platform::Point position;
    bool firstLinePositionSet = false;
    double widestTextPosition = 0;
    double averageAdvance = 0;
    long long averageAdvanceCount = 0;
    long long estimatedLineCount = 0;
    double leading = 0;
    double charSpace = 0;
    double wordSpace = 0;
    double horizontalScaling = 1.0;
    double rise = 0;
    bool holdOffTextCombine = false;
    bool autoCombineText = true;
};

// One graphics state of a PDF capture: colours, line attributes, clip and transformation kept in the form
// native graphics need them (widths in device units, the clip in device space).
class VLDPDFCaptureState : public platform::Object {
public:
    VLDPDFCaptureState();
    ~VLDPDFCaptureState() override;
    // The copy that q pushes: its own style, transform and clip; dash, pattern and spaces shared.
    platform::Ref<VLDPDFCaptureState> copy() const;

    // Fields.
    const platform::Ref<VLDMutableGraphicStyle>& graphicStyleCaptureState() const { return style; }
    const platform::Ref<const VLDPattern>& graphicPatternCaptureState() const { return pattern; }
    const platform::Ref<const VLDDashPattern>& dashPatternCaptureState() const { return dash; }
    VLDAffineTrans& transformCaptureState() { return ctm; }
    const VLDAffineTrans& transformCaptureState() const { return ctm; }
    const platform::BezierPath& clippingPathCaptureState() const { return *clip; }
    // Copies the path's elements into the state's own clip; null empties it.
    void setClippingPathCaptureState(const platform::BezierPath* path);
    const PDFColorSpaceRef& strokeColorSpace() const { return strokeSpace; }
    const PDFColorSpaceRef& nonStrokeColorSpace() const { return fillSpace; }
    void setStrokeColorSpace(PDFColorSpaceRef space) { strokeSpace = std::move(space); }
    void setNonStrokeColorSpace(PDFColorSpaceRef space) { fillSpace = std::move(space); }
    double flatnessTolerance() const { return flatness; }
    void setFlatnessTolerance(double value) { flatness = value; }
    std::int32_t renderingIntentCaptureState() const { return intent; }
    void setRenderingIntentCaptureState(std::int32_t value) { intent = value; }
    const platform::Ref<platform::Image>& sMaskImage() const { return softMask; }
    void setSMaskImage(platform::Ref<platform::Image> image);

    // Text: copied into the state q pushes, the code table shared with it.
    PDFTextState& textState() { return text; }
    const PDFTextState& textState() const { return text; }
    // Attributes of newly shown text: the font and, by rendering mode, colours and stroke width.
    platform::TextAttributes textAttributesCaptureState() const;
    // A shown string decoded through the font; null when it cannot be decoded.
    platform::Ref<platform::AttributedString> attributedText(std::string_view bytes,
                                                             PDFFontService& fonts) const;
    // UTF-8 text with the current attributes (the line feeds and spaces the capture inserts).
    platform::Ref<platform::AttributedString> returnAttributedText(std::string_view utf8) const;

    // Colour spaces.
    static PDFColorSpaceRef genericColorSpaceFromPDFColorSpaceName(const std::string& name,
                                                                   std::int32_t* rootType);
    static PDFColorSpaceRef iccColorSpaceFromPDFStream(platform::PdfObject stream, std::int32_t* rootType);
    static PDFColorSpaceRef colorSpaceFromPDFArray(platform::PdfObject array, std::int32_t* rootType,
                                                   int depth = 0);
    static PDFColorSpaceRef colorSpaceFromScanner(PDFOperandStack& stack,
                                                  platform::PdfObject colorSpacesDict);

    // Colours.
    static platform::Ref<const platform::Color> colorFromScanner(PDFOperandStack& stack,
                                                                 const PDFColorSpace& space,
                                                                 const VLDPDFResourceContent* resources,
                                                                 PDFCaptureHost* host);
    static platform::Ref<const platform::Color>
    patternColorFromScanner(PDFOperandStack& stack, const VLDPDFResourceContent* resources,
                            PDFCaptureHost* host);
    void initStrokeColorWithColorSpace(const PDFColorSpace& space);
    void initNonstrokeColorWithColorSpace(const PDFColorSpace& space);
    void setStrokeColor(const platform::Ref<const platform::Color>& color);
    void setNonStrokeColor(const platform::Ref<const platform::Color>& color);

    // Line attributes.
    void setLineWidthCaptureState(double userWidth);
    void scaleLineWidthWithCatTransform(const platform::AffineTransform& t);
    void setMiterLimitWithPDFReal(double limit);
    void setLineCapStyleWithPDFInt(long long value);
    void setLineJoinStyleWithPDFInt(long long value);
    void setDashPatternWithArray(platform::PdfObject array);
    void setDashPatternWithScannerStack(PDFOperandStack& stack);
    void setNonZeroWinding();
    void setEvenOddWinding();
    static std::int32_t renderingIntentWithString(const std::string& name);

    // Transform and extended graphics state.
    static bool affineTransformFromScanner(PDFOperandStack& stack, platform::AffineTransform* t);
    // A changed copy of the state, or null when the named dictionary holds nothing this state keeps.
    platform::Ref<VLDPDFCaptureState> graphicStateFromScanner(PDFOperandStack& stack,
                                                              platform::PdfObject extGStatesDict) const;

    // Painting.
    void fillPathWithGraphicsArray(PDFCaptureHost& host, const platform::BezierPath& currentPath);
    void strokePathWithGraphicsArray(PDFCaptureHost& host, const platform::BezierPath& currentPath);
    void setClippingPathNonZeroCaptureState(const platform::BezierPath& currentPath);
    void setClippingPathEvenOddCaptureState(const platform::BezierPath& currentPath);
    void clipWithGraphicsArray(PDFCaptureHost& host, const platform::Ref<VLDGraphic>& graphic);
    void clipWithGraphicsArrayNextImage(PDFCaptureHost& host, const platform::Ref<VLDGraphic>& image);

    // Images.
    void paintImageWithStream(PDFCaptureHost& host, platform::PdfObject stream);
    // The stream's picture, or null; a JPEG's compressed bytes through jpgData when asked for.
    platform::Ref<platform::Image> imageWithStream(platform::PdfObject stream,
                                                   std::vector<std::uint8_t>* jpgData, int depth = 0) const;

    // Shadings.
    void axialShadeWithDictionary(PDFCaptureHost& host, platform::PdfObject shading);
    void radialShadeWithDictionary(PDFCaptureHost& host, platform::PdfObject shading);
    void shadeWithGradientFill(PDFCaptureHost& host, const platform::Ref<const VLDGradientFill>& gradient);

private:
    void commonLoadClippingPath(const platform::BezierPath& path);
    platform::Ref<VLDGraphic> newPathGraphic(const platform::BezierPath& path, bool fill) const;

    platform::Ref<VLDMutableGraphicStyle> style;
    platform::Ref<const VLDPattern> pattern;
    platform::Ref<const VLDDashPattern> dash;
    double flatness = 0;
    PDFColorSpaceRef strokeSpace;
    PDFColorSpaceRef fillSpace;
    VLDAffineTrans ctm;
    platform::Ref<platform::BezierPath> clip;
    std::int32_t intent = 0;
    platform::Ref<platform::Image> softMask;
    PDFTextState text;
};

// Decoding of image samples, shared with the tests.
namespace pdfimage {
// Bytes in one row of packed samples.
std::size_t rowBytes(std::uint32_t width, int bitsPerComponent, int components);
// Component i of pixel (across, down), normalised to 0…1; 0 for a depth that is not 1, 2, 4, 8, 16, 24, 32.
double component(const std::uint8_t* bytes, std::size_t rowBytes, std::uint32_t across, std::uint32_t down,
                 int bitsPerComponent, int components, int i);
} // namespace pdfimage
