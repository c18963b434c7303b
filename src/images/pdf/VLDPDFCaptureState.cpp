#include "images/pdf/VLDPDFCaptureState.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDPattern.h"
#include "attributes/VLDShadow.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezBoolean.h"
#include "geometry/VLDShapeRecognition.h"
#include "images/VLDImage.h"
#include "images/VLDJPGImage.h"
#include "images/pdf/VLDPDFSampledFunction.h"
#include "model/GraphicHooks.h"
#include "model/VLDCrop.h"
#include "shapes/VLDBezier.h"

#include "platform/BitmapImageRep.h"
#include "platform/Image.h"

#include <algorithm>
#include <cmath>

using platform::BezierPath;
using platform::Color;
using platform::ColorSpaceModel;
using platform::PdfObject;
using platform::Ref;

namespace pdfstatedetail {

// Nested colour spaces and soft masks deeper than this are refused: real files nest two or three.
constexpr int kMaxNesting = 8;
// Images with more pixels than this are refused before any buffer is made.
constexpr std::uint64_t kMaxImagePixels = std::uint64_t(64) << 20;
// Widths that come out thinner than this are drawn one point wide.
constexpr double kThinnestWidth = 0.0125;

double meanScale(const platform::AffineTransform& t) {
    const auto& m = t.transformStruct();
    return (std::fabs(m.m11) + std::fabs(m.m22)) / 2;
}

bool numberOf(PdfObject object, double* value) {
    if (!object.isNumber())
        return false;
    *value = object.numberValue();
    return std::isfinite(*value);
}

// The entry of a named resource.
PdfObject entry(const PdfObject& dict, const std::string& name) {
    return dict.isDictionary() ? dict.get(name) : PdfObject();
}

// The image filters that leave compressed picture data: the last filter's name.
std::string lastFilter(PdfObject dict) {
    PdfObject filter = dict.get("Filter");
    if (filter.isArray() && filter.count() > 0)
        filter = filter.at(filter.count() - 1);
    return filter.name();
}

Ref<VLDBezier> cropPathGraphic(const BezierPath& clip, Ref<const VLDGraphicStyle> style,
                               Ref<const VLDDashPattern> dash) {
    const Ref<VLDBezier> cropPath = platform::make<VLDBezier>(std::move(style), std::move(dash), nullptr);
    cropPath->setGraphicShadow(VLDShadow::sharedDefaultDefault());
    cropPath->setGraphicPattern(VLDPattern::sharedDefaultDefault());
    cropPath->setGradientFill(VLDGradientFill::sharedDefaultDefault());
    cropPath->setBezPath(clip.copy());
    return cropPath;
}

// Wraps graphic and a crop path holding the clip into a new crop, each with a new tag.
void addCropped(PDFGraphics& graphics, const Ref<VLDGraphic>& graphic, const Ref<VLDBezier>& cropPath) {
    std::uint32_t tag = 0;
    cropPath->setGraphicTagString(buildGraphicTagStringSettingTag(&tag));
    cropPath->setGraphicTag(tag);
    const Ref<VLDCrop> crop = platform::make<VLDCrop>();
    crop->setGraphicTagString(buildGraphicTagStringSettingTag(&tag));
    crop->setGraphicTag(tag);
    graphic->setGraphicTagString(buildGraphicTagStringSettingTag(&tag));
    graphic->setGraphicTag(tag);
    crop->groupAddGraphic(graphic);
    crop->groupAddGraphic(cropPath);
    crop->setCropPathID(cropPath->graphicTagString());
    graphics.push_back(crop);
}

Ref<platform::Image> imageFromRep(const Ref<platform::BitmapImageRep>& rep) {
    return rep ? platform::Image::imageWithBitmapImageRep(rep) : nullptr;
}

// The mask's one sample at (x, y) when it is a one-sample bitmap of the image's size.
const platform::BitmapImageRep* usableMask(const Ref<platform::Image>& mask, std::uint32_t width,
                                           std::uint32_t height) {
    if (!mask || mask->representations().empty())
        return nullptr;
    const platform::BitmapImageRep* rep = mask->representations().front().get();
    if (rep->numberOfPlanes() != 1 || rep->samplesPerPixel() != 1 || rep->bitsPerSample() != 8 ||
        rep->pixelsWide() != static_cast<int>(width) || rep->pixelsHigh() != static_cast<int>(height))
        return nullptr;
    return rep;
}

} // namespace pdfstatedetail

using namespace pdfstatedetail;

// Colour spaces.

PDFColorSpaceRef PDFColorSpace::ofModel(ColorSpaceModel model, int components) {
    auto space = std::make_shared<PDFColorSpace>();
    space->model = model;
    space->components = components;
    return space;
}

PDFColorSpaceRef PDFColorSpace::deviceGray() {
    static const PDFColorSpaceRef space = ofModel(ColorSpaceModel::gray, 1);
    return space;
}

PDFColorSpaceRef PDFColorSpace::deviceRGB() {
    static const PDFColorSpaceRef space = ofModel(ColorSpaceModel::rgb, 3);
    return space;
}

PDFColorSpaceRef PDFColorSpace::deviceCMYK() {
    static const PDFColorSpaceRef space = ofModel(ColorSpaceModel::cmyk, 4);
    return space;
}

PDFColorSpaceRef PDFColorSpace::patternSpace() {
    static const PDFColorSpaceRef space = [] {
        auto made = std::make_shared<PDFColorSpace>();
        made->model = ColorSpaceModel::pattern;
        made->components = 0;
        made->pattern = true;
        return made;
    }();
    return space;
}

VLDPDFResourceContent::VLDPDFResourceContent(PdfObject streamDict, PdfObject resources) {
    if (!resources.isDictionary())
        resources = streamDict.get("Resources");
    if (!resources.isDictionary())
        return;
    resourcesDict = resources;
    const auto take = [&resources](const char* key) {
        PdfObject found = resources.get(key);
        return found.isDictionary() ? found : PdfObject();
    };
    colorSpacesDict = take("ColorSpace");
    extGStatesDict = take("ExtGState");
    fontDict = take("Font");
    patternDict = take("Pattern");
    shadingDict = take("Shading");
    xObjectDict = take("XObject");
}

PdfObject PDFOperandStack::pop() {
    if (items.empty())
        return PdfObject();
    PdfObject top = std::move(items.back());
    items.pop_back();
    return top;
}

bool PDFOperandStack::popNumber(double* value) {
    return numberOf(pop(), value);
}

bool PDFOperandStack::popName(std::string* value) {
    PdfObject top = pop();
    if (!top.isName())
        return false;
    *value = top.name();
    return true;
}

bool PDFOperandStack::popInteger(long long* value) {
    PdfObject top = pop();
    if (!top.isInteger())
        return false;
    *value = top.integerValue();
    return true;
}

VLDPDFCaptureState::VLDPDFCaptureState()
    : style(VLDMutableGraphicStyle::withGraphicStyle(*VLDGraphicStyle::sharedDefaultDefault())),
      pattern(VLDPattern::sharedDefaultDefault()), dash(VLDDashPattern::sharedDefaultDefault()),
      strokeSpace(PDFColorSpace::deviceRGB()), fillSpace(PDFColorSpace::deviceRGB()),
      clip(BezierPath::path()) {
    style->setFillColor(Color::black());
    style->setLineColor(Color::black());
    style->setLineCapStyle(0);
    style->setLineJoinStyle(0);
    style->setStrokePosition(kStrokePositionFront);
    style->setLineWidth(1.0);
    style->setMiterLimit(10.0);
    style->setVLDWindingRule(0);
}

VLDPDFCaptureState::~VLDPDFCaptureState() = default;

void VLDPDFCaptureState::setSMaskImage(Ref<platform::Image> image) {
    softMask = std::move(image);
}

Ref<VLDPDFCaptureState> VLDPDFCaptureState::copy() const {
    const Ref<VLDPDFCaptureState> made = platform::make<VLDPDFCaptureState>();
    made->style = VLDMutableGraphicStyle::withGraphicStyle(*style);
    made->pattern = pattern;
    made->dash = dash;
    made->flatness = flatness;
    made->strokeSpace = strokeSpace;
    made->fillSpace = fillSpace;
    made->ctm = ctm;
    made->clip = clip->copy();
    made->intent = intent;
    made->softMask = softMask;
    return made;
}

void VLDPDFCaptureState::setClippingPathCaptureState(const BezierPath* path) {
    if (path == clip.get())
        return;
    clip = path ? path->copy() : BezierPath::path();
}

PDFColorSpaceRef VLDPDFCaptureState::genericColorSpaceFromPDFColorSpaceName(const std::string& name,
                                                                            std::int32_t* rootType) {
    const auto found = [rootType](PDFColorSpaceRef space, std::int32_t root) {
        if (rootType)
            *rootType = root;
        return space;
    };
    if (name == "DeviceGray" || name == "G")
        return found(PDFColorSpace::deviceGray(), kPDFRootDeviceGray);
    if (name == "DeviceRGB" || name == "RGB")
        return found(PDFColorSpace::deviceRGB(), kPDFRootDeviceRGB);
    if (name == "DeviceCMYK" || name == "CMYK")
        return found(PDFColorSpace::deviceCMYK(), kPDFRootDeviceCMYK);
    if (name == "Pattern")
        return found(PDFColorSpace::patternSpace(), kPDFRootPattern);
    return nullptr;
}

PDFColorSpaceRef VLDPDFCaptureState::iccColorSpaceFromPDFStream(PdfObject stream, std::int32_t* rootType) {
    if (!stream.isStream())
        return nullptr;
    PdfObject dict = stream.streamDict();
    PdfObject n = dict.get("N");
    PDFColorSpaceRef fallback;
    PdfObject alternate = dict.get("Alternate");
    if (n.isInteger() && alternate.isName())
        fallback = genericColorSpaceFromPDFColorSpaceName(alternate.name(), rootType);
    // Without colour management a profile stands for the device space of its component count.
    if (n.isInteger()) {
        switch (n.integerValue()) {
        case 1:
            return PDFColorSpace::deviceGray();
        case 3:
            return PDFColorSpace::deviceRGB();
        case 4:
            return PDFColorSpace::deviceCMYK();
        default:
            break;
        }
    }
    return fallback;
}

PDFColorSpaceRef VLDPDFCaptureState::colorSpaceFromPDFArray(PdfObject array, std::int32_t* rootType,
                                                            int depth) {
    if (!array.isArray() || array.count() == 0 || depth > kMaxNesting)
        return nullptr;
    const int count = array.count();
    const std::string kind = array.at(0).name();
    if (kind == "ICCBased")
        return count > 1 ? iccColorSpaceFromPDFStream(array.at(1), rootType) : nullptr;
    if (kind == "Separation") {
        if (count < 4 || !array.at(1).isName())
            return nullptr;
        PdfObject alternate = array.at(2);
        if (!array.at(3).isStream() && !array.at(3).isDictionary())
            return nullptr;
        PDFColorSpaceRef space;
        if (alternate.name() == "DeviceCMYK") {
            space = PDFColorSpace::deviceCMYK();
            if (rootType)
                *rootType = kPDFRootSeparation;
        } else if (alternate.isArray()) {
            space = colorSpaceFromPDFArray(alternate, rootType, depth + 1);
        }
        return space;
    }
    if (kind == "Indexed" || kind == "I") {
        if (count != 4)
            return nullptr;
        PdfObject baseArray = array.at(1);
        if (!baseArray.isArray() || baseArray.count() == 0)
            return nullptr;
        const std::string baseKind = baseArray.at(0).name();
        if (baseKind.empty() || baseKind == "Indexed" || baseKind == "Pattern")
            return nullptr;
        std::int32_t baseRoot = kPDFRootUndetermined;
        PDFColorSpaceRef base = colorSpaceFromPDFArray(baseArray, &baseRoot, depth + 1);
        PdfObject hival = array.at(2);
        PdfObject table = array.at(3);
        if (!base || !hival.isInteger() || !table.isString() || base->components < 1)
            return nullptr;
        const long long high = hival.integerValue();
        const std::string bytes = table.stringValue();
        if (high < 0 || high > 255 ||
            bytes.size() != static_cast<std::size_t>(high + 1) * static_cast<std::size_t>(base->components))
            return nullptr;
        auto space = std::make_shared<PDFColorSpace>();
        space->model = ColorSpaceModel::indexed;
        space->components = 1;
        space->base = base;
        space->lookup.assign(bytes.begin(), bytes.end());
        if (rootType)
            *rootType = kPDFRootIndexed;
        return space;
    }
    if (count == 1)
        return genericColorSpaceFromPDFColorSpaceName(kind, rootType);
    return nullptr;
}

PDFColorSpaceRef VLDPDFCaptureState::colorSpaceFromScanner(PDFOperandStack& stack, PdfObject spaces) {
    std::string name;
    if (!stack.popName(&name))
        return nullptr;
    if (PDFColorSpaceRef space = genericColorSpaceFromPDFColorSpaceName(name, nullptr))
        return space;
    PdfObject found = entry(spaces, name);
    return found.isArray() ? colorSpaceFromPDFArray(found, nullptr) : nullptr;
}

// Colours.

Ref<const Color> VLDPDFCaptureState::colorFromScanner(PDFOperandStack& stack, const PDFColorSpace& space,
                                                      const VLDPDFResourceContent* resources,
                                                      PDFCaptureHost* host) {
    if (space.pattern)
        return patternColorFromScanner(stack, resources, host);
    const int n = space.components;
    if (n < 1 || n > 6)
        return nullptr;
    double values[6] = {};
    int tried = 0;
    for (int i = n - 1; i >= 0; --i) {
        ++tried;
        if (!stack.popNumber(&values[i])) {
            // Fewer operands than the space wants: read as grey, with alpha when two were given.
            if (tried == 2)
                return Color::deviceWhite(values[i + 1]);
            if (tried == 3)
                return Color::deviceWhite(values[i + 1], values[i + 2]);
            return nullptr;
        }
    }
    switch (space.model) {
    case ColorSpaceModel::gray:
        return Color::deviceWhite(values[0]);
    case ColorSpaceModel::rgb:
        return Color::deviceRGB(values[0], values[1], values[2]);
    case ColorSpaceModel::cmyk:
        return Color::deviceCMYK(values[0], values[1], values[2], values[3]);
    case ColorSpaceModel::indexed: {
        const PDFColorSpace& base = *space.base;
        const int k = base.components;
        const long index = std::lround(values[0]);
        if (index < 0 || static_cast<std::size_t>(index + 1) * k > space.lookup.size())
            return Color::black();
        double c[4] = {};
        for (int i = 0; i < std::min(k, 4); ++i)
            c[i] = space.lookup[index * k + i] / 255.0;
        if (base.model == ColorSpaceModel::gray)
            return Color::deviceWhite(c[0]);
        if (base.model == ColorSpaceModel::cmyk)
            return Color::deviceCMYK(c[0], c[1], c[2], c[3]);
        return Color::deviceRGB(c[0], c[1], c[2]);
    }
    default:
        return nullptr;
    }
}

Ref<const Color> VLDPDFCaptureState::patternColorFromScanner(PDFOperandStack& stack,
                                                             const VLDPDFResourceContent* resources,
                                                             PDFCaptureHost* host) {
    std::string name;
    if (!stack.popName(&name) || !resources || !host)
        return nullptr;
    PdfObject cell = entry(resources->patternDict, name);
    if (!cell.isStream())
        return nullptr;
    PdfObject dict = cell.streamDict();
    PdfObject patternType = dict.get("PatternType");
    PdfObject paintType = dict.get("PaintType");
    if (!patternType.isInteger() || patternType.integerValue() != 1 || !paintType.isInteger() ||
        paintType.integerValue() != 1)
        return nullptr;
    PDFGraphics& graphics = host->graphicsArray();
    const std::size_t before = graphics.size();
    host->scanNestedStream(cell, VLDPDFResourceContent(dict));
    Ref<const Color> color;
    if (graphics.size() == before + 1)
        if (const auto* image = dynamic_cast<const VLDImage*>(graphics.back().get()); image && image->image())
            color = Color::patternWithImage(image->image());
    if (graphics.size() > before)
        graphics.resize(before);
    return color;
}

namespace {

Ref<const Color> initialColor(const PDFColorSpace& space) {
    switch (space.model) {
    case ColorSpaceModel::rgb:
        return Color::deviceRGB(0, 0, 0);
    case ColorSpaceModel::cmyk:
        return Color::deviceCMYK(0, 0, 0, 1);
    case ColorSpaceModel::deviceN:
        return Color::white();
    default:
        return Color::deviceWhite(0);
    }
}

} // namespace

void VLDPDFCaptureState::initStrokeColorWithColorSpace(const PDFColorSpace& space) {
    style->setLineColor(initialColor(space));
}

void VLDPDFCaptureState::initNonstrokeColorWithColorSpace(const PDFColorSpace& space) {
    style->setFillColor(initialColor(space));
    pattern = VLDPattern::sharedDefaultDefault();
}

void VLDPDFCaptureState::setStrokeColor(const Ref<const Color>& color) {
    if (color)
        style->setLineColor(color);
}

void VLDPDFCaptureState::setNonStrokeColor(const Ref<const Color>& color) {
    if (!color)
        return;
    style->setFillColor(color);
    if (color->colorSpaceName() == platform::kPatternColorSpace && color->patternImage()) {
        const Ref<VLDMutablePattern> made =
            VLDMutablePattern::withPattern(*VLDPattern::sharedDefaultDefault());
        made->setImagePattern(color->patternImage());
        made->setPatternFill(true);
        made->setPatternOverlay(false);
        pattern = VLDPattern::withPattern(*made);
    } else {
        pattern = VLDPattern::sharedDefaultDefault();
    }
}

// Line attributes.

void VLDPDFCaptureState::setLineWidthCaptureState(double userWidth) {
    const double width = userWidth * meanScale(ctm.affineTransform());
    style->setLineWidth(width < kThinnestWidth ? 1.0 : width);
}

void VLDPDFCaptureState::scaleLineWidthWithCatTransform(const platform::AffineTransform& t) {
    const double width = style->lineWidth() * meanScale(t);
    style->setLineWidth(width < kThinnestWidth ? 1.0 : width);
}

void VLDPDFCaptureState::setMiterLimitWithPDFReal(double limit) {
    style->setMiterLimit(limit);
}

void VLDPDFCaptureState::setLineCapStyleWithPDFInt(long long value) {
    style->setLineCapStyle(value == 0 || value == 1 ? static_cast<unsigned>(value) : 2);
}

void VLDPDFCaptureState::setLineJoinStyleWithPDFInt(long long value) {
    style->setLineJoinStyle(value == 0 || value == 1 ? static_cast<unsigned>(value) : 2);
}

void VLDPDFCaptureState::setDashPatternWithArray(PdfObject array) {
    if (!array.isArray() || array.count() == 0)
        return;
    const std::size_t count =
        std::min<std::size_t>(static_cast<std::size_t>(array.count()), VLDDashPattern::kMaxDashLengths);
    std::vector<double> lengths(count, 0.0);
    for (std::size_t i = 0; i < count; ++i)
        if (!numberOf(array.at(static_cast<int>(i)), &lengths[i]))
            break;
    const Ref<VLDMutableDashPattern> made = VLDMutableDashPattern::withDashPattern(*dash);
    made->setDash(true);
    made->setPatternDash(std::move(lengths));
    dash = VLDDashPattern::withDashPattern(*made);
}

void VLDPDFCaptureState::setDashPatternWithScannerStack(PDFOperandStack& stack) {
    PdfObject phase = stack.pop();
    if (dash->dash()) {
        const Ref<VLDMutableDashPattern> off = VLDMutableDashPattern::withDashPattern(*dash);
        off->setDash(false);
        dash = VLDDashPattern::withDashPattern(*off);
    }
    if (phase.isNumber())
        setDashPatternWithArray(stack.pop());
}

void VLDPDFCaptureState::setNonZeroWinding() {
    style->setVLDWindingRule(0);
}

void VLDPDFCaptureState::setEvenOddWinding() {
    style->setVLDWindingRule(1);
}

std::int32_t VLDPDFCaptureState::renderingIntentWithString(const std::string& name) {
    if (name == "RelativeColorimetric")
        return kPDFIntentRelativeColorimetric;
    if (name == "Saturation")
        return kPDFIntentSaturation;
    if (name == "Perceptual")
        return kPDFIntentPerceptual;
    return kPDFIntentAbsoluteColorimetric;
}

bool VLDPDFCaptureState::affineTransformFromScanner(PDFOperandStack& stack, platform::AffineTransform* t) {
    double v[6];
    bool read = true;
    for (int i = 5; i >= 0; --i)
        read = stack.popNumber(&v[i]) && read;
    if (!read)
        return false;
    *t = platform::AffineTransform(platform::AffineTransformStruct{v[0], v[1], v[2], v[3], v[4], v[5]});
    return true;
}

Ref<VLDPDFCaptureState> VLDPDFCaptureState::graphicStateFromScanner(PDFOperandStack& stack,
                                                                    PdfObject extGStatesDict) const {
    std::string name;
    if (!stack.popName(&name))
        return nullptr;
    PdfObject dict = entry(extGStatesDict, name);
    if (!dict.isDictionary())
        return nullptr;
    Ref<VLDPDFCaptureState> result;
    const auto changed = [&result, this]() -> VLDPDFCaptureState& {
        if (!result)
            result = copy();
        return *result;
    };
    double number = 0;
    if (numberOf(dict.get("LW"), &number))
        changed().style->setLineWidth(number);
    if (PdfObject cap = dict.get("LC"); cap.isInteger())
        changed().setLineCapStyleWithPDFInt(cap.integerValue());
    if (PdfObject join = dict.get("LJ"); join.isInteger())
        changed().setLineJoinStyleWithPDFInt(join.integerValue());
    if (numberOf(dict.get("ML"), &number))
        changed().style->setMiterLimit(number);
    if (PdfObject dashEntry = dict.get("D"); dashEntry.isArray()) {
        VLDPDFCaptureState& state = changed();
        if (dashEntry.count() > 0 && dashEntry.at(0).isArray())
            state.setDashPatternWithArray(dashEntry.at(0));
    }
    if (PdfObject ri = dict.get("RI"); ri.isName())
        changed().intent = renderingIntentWithString(ri.name());
    return result;
}

// Painting.

Ref<VLDGraphic> VLDPDFCaptureState::newPathGraphic(const BezierPath& path, bool fill) const {
    const Ref<VLDMutableGraphicStyle> drawn = VLDMutableGraphicStyle::withGraphicStyle(*style);
    drawn->setDrawsLine(!fill);
    drawn->setDrawsFill(fill && !pattern->patternFill());
    const Ref<VLDBezier> bezier = platform::make<VLDBezier>(VLDGraphicStyle::withGraphicStyle(*drawn), dash,
                                                            VLDArrow::sharedDefaultDefault());
    bezier->setGraphicShadow(VLDShadow::sharedDefaultDefault());
    bezier->setGraphicPattern(fill ? pattern : VLDPattern::sharedDefaultDefault());
    bezier->setGradientFill(VLDGradientFill::sharedDefaultDefault());
    const Ref<BezierPath> placed = path.copy();
    placed->transformUsing(ctm.affineTransform());
    bezier->setBezPath(placed);
    return bezier;
}

void VLDPDFCaptureState::fillPathWithGraphicsArray(PDFCaptureHost& host, const BezierPath& currentPath) {
    if (currentPath.isEmpty() || !host.graphicBudgetLeft())
        return;
    const Ref<VLDGraphic> graphic = newPathGraphic(currentPath, true);
    if (!clip->isEmpty())
        clipWithGraphicsArray(host, graphic);
    else
        host.graphicsArray().push_back(graphic);
}

void VLDPDFCaptureState::strokePathWithGraphicsArray(PDFCaptureHost& host, const BezierPath& currentPath) {
    if (currentPath.isEmpty() || !host.graphicBudgetLeft())
        return;
    const Ref<VLDGraphic> graphic = newPathGraphic(currentPath, false);
    if (!clip->isEmpty())
        clipWithGraphicsArray(host, graphic);
    else
        host.graphicsArray().push_back(graphic);
}

void VLDPDFCaptureState::commonLoadClippingPath(const BezierPath& path) {
    const Ref<BezierPath> placed = path.copy();
    placed->transformUsing(ctm.affineTransform());
    if (clip->elementCount() > 1) {
        const Ref<BezierPath> narrowed = intersectWithPath(*clip, placed.get());
        setClippingPathCaptureState(narrowed.get());
    } else {
        setClippingPathCaptureState(placed.get());
    }
}

void VLDPDFCaptureState::setClippingPathNonZeroCaptureState(const BezierPath& currentPath) {
    commonLoadClippingPath(currentPath);
    clip->setWindingRule(platform::WindingRule::nonZero);
}

void VLDPDFCaptureState::setClippingPathEvenOddCaptureState(const BezierPath& currentPath) {
    commonLoadClippingPath(currentPath);
    clip->setWindingRule(platform::WindingRule::evenOdd);
}

void VLDPDFCaptureState::clipWithGraphicsArray(PDFCaptureHost& host, const Ref<VLDGraphic>& graphic) {
    const platform::Rect g = rectWithMinimumThickness(graphic->hiddenBounds());
    const platform::Rect c = clip->isEmpty() ? platform::Rect{} : clip->bounds();
    if (!platform::intersectsRect(g, c))
        return;
    platform::Rect rect;
    if (checkForRectangle(*clip, &rect) && rectContainsRectWithTolerance(c, g)) {
        host.graphicsArray().push_back(graphic);
        return;
    }
    const Ref<VLDMutableGraphicStyle> clipStyle = VLDMutableGraphicStyle::withGraphicStyle(*style);
    clipStyle->setDrawsLine(true);
    clipStyle->setDrawsFill(false);
    clipStyle->setVLDWindingRule(clip->windingRule() == platform::WindingRule::evenOdd ? 1 : 0);
    addCropped(host.graphicsArray(), graphic,
               cropPathGraphic(*clip, VLDGraphicStyle::withGraphicStyle(*clipStyle), dash));
}

void VLDPDFCaptureState::clipWithGraphicsArrayNextImage(PDFCaptureHost& host, const Ref<VLDGraphic>& image) {
    const platform::Rect g = rectWithMinimumThickness(image->hiddenBounds());
    const platform::Rect c = clip->isEmpty() ? platform::Rect{} : clip->bounds();
    if (!platform::intersectsRect(g, c))
        return;
    if (rectContainsRectWithTolerance(c, g)) {
        host.graphicsArray().push_back(image);
        return;
    }
    const Ref<VLDBezier> cropPath = platform::make<VLDBezier>();
    cropPath->loadNullProperties();
    const Ref<VLDMutableGraphicStyle> clipStyle =
        VLDMutableGraphicStyle::withGraphicStyle(*cropPath->graphicStyle());
    clipStyle->setDrawsLine(false);
    clipStyle->setDrawsFill(false);
    cropPath->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*clipStyle));
    cropPath->setBezPath(clip->copy());
    addCropped(host.graphicsArray(), image, cropPath);
}

// Images.

std::size_t pdfimage::rowBytes(std::uint32_t width, int bitsPerComponent, int components) {
    return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bitsPerComponent) *
                static_cast<std::size_t>(components) +
            7) /
           8;
}

double pdfimage::component(const std::uint8_t* bytes, std::size_t rowBytes, std::uint32_t across,
                           std::uint32_t down, int bits, int components, int i) {
    const std::size_t index = static_cast<std::size_t>(across) * components + i;
    const std::uint8_t* row = bytes + static_cast<std::size_t>(down) * rowBytes;
    switch (bits) {
    case 1:
        return (row[index / 8] >> (7 - index % 8)) & 1;
    case 2:
        return ((row[index / 4] >> (6 - 2 * (index % 4))) & 3) / 3.0;
    case 4:
        return ((row[index / 2] >> (index % 2 == 0 ? 4 : 0)) & 15) / 15.0;
    case 8:
        return row[index] / 255.0;
    case 16:
        return ((row[index * 2] << 8) | row[index * 2 + 1]) / 65535.0;
    case 24:
        return ((row[index * 3] << 16) | (row[index * 3 + 1] << 8) | row[index * 3 + 2]) / 16777215.0;
    case 32: {
        const std::uint32_t v = (std::uint32_t(row[index * 4]) << 24) | (row[index * 4 + 1] << 16) |
                                (row[index * 4 + 2] << 8) | row[index * 4 + 3];
        return v / 4294967295.0;
    }
    default:
        return 0;
    }
}

namespace {

using platform::BitmapImageRep;

struct SampleSource {
    const std::uint8_t* bytes;
    std::size_t length;
    std::uint32_t width;
    std::uint32_t height;
    int bits;
    int components;
};

std::uint8_t toByte(double v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0, 1.0) * 255);
}

// RGB or RGBA by the space's model; alpha from the mask when it fits.
Ref<BitmapImageRep> rgbaImage(const SampleSource& s, const PDFColorSpace& space, const BitmapImageRep* mask) {
    const std::size_t row = pdfimage::rowBytes(s.width, s.bits, s.components);
    if (s.components > 7 || row * s.height > s.length)
        return nullptr;
    const Ref<BitmapImageRep> rep =
        BitmapImageRep::create(static_cast<int>(s.width), static_cast<int>(s.height), 8, 4, true, false,
                               platform::kCalibratedRGBColorSpace, 0, false);
    if (!rep)
        return nullptr;
    unsigned char* out = rep->bitmapData();
    double c[8] = {};
    for (std::uint32_t y = 0; y < s.height; ++y) {
        unsigned char* pixel = out + static_cast<std::size_t>(y) * rep->bytesPerRow();
        for (std::uint32_t x = 0; x < s.width; ++x, pixel += 4) {
            for (int i = 0; i < s.components; ++i)
                c[i] = pdfimage::component(s.bytes, row, x, y, s.bits, s.components, i);
            double rgb[3] = {};
            if (space.model == ColorSpaceModel::gray) {
                rgb[0] = rgb[1] = rgb[2] = c[0];
            } else if (space.model == ColorSpaceModel::cmyk) {
                rgb[0] = std::max(0.0, 1 - (c[0] + c[3]));
                rgb[1] = std::max(0.0, 1 - (c[1] + c[3]));
                rgb[2] = std::max(0.0, 1 - (c[2] + c[3]));
            } else {
                rgb[0] = c[0];
                rgb[1] = c[1];
                rgb[2] = c[2];
            }
            pixel[0] = toByte(rgb[0]);
            pixel[1] = toByte(rgb[1]);
            pixel[2] = toByte(rgb[2]);
            unsigned alpha = 255;
            if (mask)
                mask->getPixel(static_cast<int>(x), static_cast<int>(y), &alpha);
            pixel[3] = static_cast<unsigned char>(alpha);
        }
    }
    return rep;
}

Ref<BitmapImageRep> grayscaleImage(const SampleSource& s) {
    if (s.height == 0 || s.length / s.height < pdfimage::rowBytes(s.width, s.bits, 1))
        return nullptr;
    const std::size_t stride = s.length / s.height;
    const Ref<BitmapImageRep> rep =
        BitmapImageRep::create(static_cast<int>(s.width), static_cast<int>(s.height), 8, 1, false, false,
                               platform::kCalibratedWhiteColorSpace);
    if (!rep)
        return nullptr;
    for (std::uint32_t y = 0; y < s.height; ++y) {
        unsigned char* out = rep->bitmapData() + static_cast<std::size_t>(y) * rep->bytesPerRow();
        const std::uint8_t* in = s.bytes + static_cast<std::size_t>(y) * stride;
        for (std::uint32_t x = 0; x < s.width; ++x) {
            if (s.bits == 1)
                out[x] = ((in[x / 8] >> (7 - x % 8)) & 1) ? 255 : 0;
            else if (s.bits == 8)
                out[x] = in[x];
        }
    }
    return rep;
}

Ref<BitmapImageRep> indexImage(const SampleSource& s, const PDFColorSpace& space) {
    if (!space.base || space.base->components != 3 || space.base->model != ColorSpaceModel::rgb ||
        space.lookup.empty() || static_cast<std::size_t>(s.width) * s.height > s.length || s.bits != 8)
        return nullptr;
    const Ref<BitmapImageRep> rep =
        BitmapImageRep::create(static_cast<int>(s.width), static_cast<int>(s.height), 8, 4, true, false,
                               platform::kCalibratedRGBColorSpace, 0, false);
    if (!rep)
        return nullptr;
    const std::size_t entries = space.lookup.size() / 3;
    for (std::uint32_t y = 0; y < s.height; ++y) {
        unsigned char* pixel = rep->bitmapData() + static_cast<std::size_t>(y) * rep->bytesPerRow();
        for (std::uint32_t x = 0; x < s.width; ++x, pixel += 4) {
            const std::size_t index = s.bytes[static_cast<std::size_t>(y) * s.width + x];
            for (int i = 0; i < 3; ++i)
                pixel[i] = index < entries ? space.lookup[index * 3 + i] : 0;
            pixel[3] = 255;
        }
    }
    return rep;
}

} // namespace

Ref<platform::Image> VLDPDFCaptureState::imageWithStream(PdfObject stream, std::vector<std::uint8_t>* jpgData,
                                                         int depth) const {
    if (!stream.isStream() || depth > kMaxNesting)
        return nullptr;
    PdfObject dict = stream.streamDict();
    const std::string filter = lastFilter(dict);
    if (filter == "JPXDecode")
        return nullptr;
    if (filter == "DCTDecode") {
        PdfObject filters = dict.get("Filter");
        // Only a lone DCT filter leaves the raw bytes as they are.
        if (filters.isArray() && filters.count() != 1)
            return nullptr;
        std::vector<std::uint8_t> raw;
        if (!stream.streamData(&raw, true) || raw.size() < 6)
            return nullptr;
        const Ref<platform::Image> image = platform::Image::imageWithData(raw.data(), raw.size());
        if (image && jpgData)
            *jpgData = std::move(raw);
        return image;
    }
    Ref<platform::Image> mask = softMask;
    if (dict.has("SMask")) {
        PdfObject maskStream = dict.get("SMask");
        mask = maskStream.isStream() && !(maskStream.objectId() == stream.objectId())
                   ? imageWithStream(maskStream, nullptr, depth + 1)
                   : nullptr;
    }
    double width = 0, height = 0;
    PdfObject bits = dict.get("BitsPerComponent");
    PdfObject spaceEntry = dict.get("ColorSpace");
    if (!numberOf(dict.get("Width"), &width) || !numberOf(dict.get("Height"), &height) || !bits.isInteger() ||
        spaceEntry.isNull())
        return nullptr;
    if (width < 1 || height < 1 || width > BitmapImageRep::kMaxPixelsPerSide ||
        height > BitmapImageRep::kMaxPixelsPerSide || width * height > static_cast<double>(kMaxImagePixels))
        return nullptr;
    std::int32_t root = kPDFRootDeviceRGB;
    PDFColorSpaceRef space = PDFColorSpace::deviceRGB();
    if (spaceEntry.isArray())
        space = colorSpaceFromPDFArray(spaceEntry, &root);
    else if (spaceEntry.isName())
        space = genericColorSpaceFromPDFColorSpaceName(spaceEntry.name(), &root);
    else
        space = nullptr;
    if (!space)
        return nullptr;
    std::vector<std::uint8_t> data;
    if (!stream.streamData(&data))
        return nullptr;
    const long long bitDepth = bits.integerValue();
    if (bitDepth < 1 || bitDepth > 32)
        return nullptr;
    const SampleSource source{data.data(),
                              data.size(),
                              static_cast<std::uint32_t>(width),
                              static_cast<std::uint32_t>(height),
                              static_cast<int>(bitDepth),
                              space->components};
    const BitmapImageRep* maskRep = usableMask(mask, source.width, source.height);
    Ref<BitmapImageRep> rep;
    switch (root) {
    case kPDFRootDeviceGray:
        rep = mask ? rgbaImage(source, *space, maskRep) : grayscaleImage(source);
        break;
    case kPDFRootDeviceRGB:
    case kPDFRootDeviceCMYK:
    case kPDFRootSeparation:
    case kPDFRootUndetermined:
        rep = rgbaImage(source, *space, maskRep);
        break;
    case kPDFRootIndexed:
        rep = mask ? nullptr : indexImage(source, *space);
        break;
    default:
        break;
    }
    return imageFromRep(rep);
}

void VLDPDFCaptureState::paintImageWithStream(PDFCaptureHost& host, PdfObject stream) {
    if (!host.graphicBudgetLeft())
        return;
    std::vector<std::uint8_t> jpg;
    const Ref<platform::Image> image = imageWithStream(stream, &jpg);
    if (!image)
        return;
    const platform::Size size = image->size();
    if (!(size.width > 0) || !(size.height > 0))
        return;
    platform::AffineTransform t = platform::AffineTransform::scaling(1 / size.width, -1 / size.height);
    t.appendTransform(platform::AffineTransform::translation(0, 1));
    t.appendTransform(ctm.affineTransform());
    Ref<VLDImage> graphic;
    if (!jpg.empty()) {
        graphic = VLDJPGImage::imageWithData(std::make_shared<const platform::PlistData>(std::move(jpg)));
    } else {
        graphic = platform::make<VLDImage>();
        graphic->setImage(image);
    }
    graphic->setHiddenBounds({{0, 0}, size});
    graphic->setHiddenBoundsValid(true);
    graphic->setImagePoint({0, 0});
    graphic->setGraphicDocument(host.captureDocument());
    graphic->didChange();
    graphic->transformGraphic(VLDAffineTrans(t));
    graphic->didChange();
    if (fillSpace->pattern || clip->isEmpty())
        host.graphicsArray().push_back(graphic);
    else
        clipWithGraphicsArrayNextImage(host, graphic);
}

// Shadings.

namespace {

bool numbersOf(PdfObject array, std::size_t count, double* out) {
    if (!array.isArray() || static_cast<std::size_t>(array.count()) != count)
        return false;
    for (std::size_t i = 0; i < count; ++i)
        if (!numberOf(array.at(static_cast<int>(i)), &out[i]))
            return false;
    return true;
}

struct ShadingCommon {
    double t0 = 0, t1 = 1;
    PDFColorSpaceRef space;
    Ref<VLDPDFSampledFunction> function;
};

bool readShading(PdfObject shading, ShadingCommon* common) {
    double domain[2];
    if (numbersOf(shading.get("Domain"), 2, domain)) {
        common->t0 = domain[0];
        common->t1 = domain[1];
    }
    PdfObject spaceEntry = shading.get("ColorSpace");
    if (spaceEntry.isArray())
        common->space = VLDPDFCaptureState::colorSpaceFromPDFArray(spaceEntry, nullptr);
    else if (spaceEntry.isName())
        common->space =
            VLDPDFCaptureState::genericColorSpaceFromPDFColorSpaceName(spaceEntry.name(), nullptr);
    if (!common->space || common->space->pattern || common->space->model == ColorSpaceModel::indexed)
        return false;
    PdfObject functionEntry = shading.get("Function");
    if (functionEntry.isNull())
        return false;
    common->function = pdfFunctionFromObject(functionEntry);
    return common->function && common->function->validPDFFunction() &&
           common->function->numberOutputValues() == static_cast<std::size_t>(common->space->components);
}

} // namespace

void VLDPDFCaptureState::axialShadeWithDictionary(PDFCaptureHost& host, PdfObject shading) {
    double coords[4];
    ShadingCommon common;
    if (!numbersOf(shading.get("Coords"), 4, coords) || !readShading(shading, &common))
        return;
    const Ref<const VLDGradientFill> made =
        VLDGradientFill::withPDFFunction(3, common.function, common.space->model, common.t0, common.t1);
    if (!made)
        return;
    const Ref<VLDMutableGradientFill> gradient = VLDMutableGradientFill::withGradientFill(*made);
    gradient->setGradientAngle(
        reflectedAngle(angleFromPointToPoint({coords[0], -coords[1]}, {coords[2], -coords[3]})));
    shadeWithGradientFill(host, VLDGradientFill::withGradientFill(*gradient));
}

void VLDPDFCaptureState::radialShadeWithDictionary(PDFCaptureHost& host, PdfObject shading) {
    double coords[6];
    ShadingCommon common;
    if (!numbersOf(shading.get("Coords"), 6, coords) || !readShading(shading, &common))
        return;
    const Ref<const VLDShadingFunction> flipped = common.function->flippedOutputs();
    const Ref<const VLDGradientFill> made =
        VLDGradientFill::withPDFFunction(4, flipped, common.space->model, common.t0, common.t1);
    if (!made)
        return;
    const Ref<VLDMutableGradientFill> gradient = VLDMutableGradientFill::withGradientFill(*made);
    gradient->setGradientRadius(coords[5]);
    shadeWithGradientFill(host, VLDGradientFill::withGradientFill(*gradient));
}

void VLDPDFCaptureState::shadeWithGradientFill(PDFCaptureHost& host,
                                               const Ref<const VLDGradientFill>& gradient) {
    if (!host.graphicBudgetLeft())
        return;
    const Ref<VLDMutableGraphicStyle> drawn =
        VLDMutableGraphicStyle::withGraphicStyle(*VLDGraphicStyle::sharedDefaultDefault());
    drawn->setDrawsLine(false);
    drawn->setDrawsFill(false);
    drawn->setVLDWindingRule(clip->windingRule() == platform::WindingRule::evenOdd ? 1 : 0);
    const Ref<VLDBezier> bezier =
        platform::make<VLDBezier>(VLDGraphicStyle::withGraphicStyle(*drawn),
                                  VLDDashPattern::sharedDefaultDefault(), VLDArrow::sharedDefaultDefault());
    bezier->setGraphicShadow(VLDShadow::sharedDefaultDefault());
    bezier->setGraphicPattern(VLDPattern::sharedDefaultDefault());
    bezier->setGradientFill(gradient);
    bezier->setBezPath(clip->copy());
    host.graphicsArray().push_back(bezier);
}
