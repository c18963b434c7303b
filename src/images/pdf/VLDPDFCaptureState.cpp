/*
 * Turns the operands of PDF graphics operators into native styles, colours and clips, and painted
 * paths into graphics on the host's array. Operands come off the stack last first, are checked,
 * and then change the state's style, pattern, dash or clip. Painting copies that style into a new
 * graphic, places the path through the current transform and appends it plain or wrapped in a
 * crop. Line widths and clips are converted with the transform in force when they are set, so the
 * transform must be up to date before either arrives. The style and the clip are edited in place
 * and belong to one state, while patterns, dashes and colour spaces are replaced whole and may be
 * shared.
 */
#include "images/pdf/VLDPDFCaptureState.h"

#include "foundation/VLDProgramFonts.h"
#include "images/pdf/PDFCaptureDetail.h"
#include "images/pdf/PDFColorProfiles.h"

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
#include "model/GraphicTagGenerator.h"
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

// Widths that come out thinner than this are drawn one point wide.
constexpr double kThinnestWidth = 0.0125;

// Averages the absolute diagonal entries, so a mirrored axis still counts as a positive scale: m11
// = 2 and m22 = -4 give 3.
double meanScale(const platform::AffineTransform& t) {
    const auto& m = t.transformStruct();
    return (std::fabs(m.m11) + std::fabs(m.m22)) / 2;
}

} // namespace pdfstatedetail

using namespace pdfstatedetail;
using namespace pdfcapturedetail;

// Takes a copy of the clip because the state goes on changing its own clip path in place, and a
// graphic already captured must not change with it.
Ref<VLDBezier> pdfcapturedetail::cropPathGraphic(const BezierPath& clip, Ref<const VLDGraphicStyle> style,
                                                 Ref<const VLDDashPattern> dash) {
    const Ref<VLDBezier> cropPath = platform::make<VLDBezier>(std::move(style), std::move(dash), nullptr);
    cropPath->setGraphicShadow(VLDShadow::sharedDefaultDefault());
    cropPath->setGraphicPattern(VLDPattern::sharedDefaultDefault());
    cropPath->setGradientFill(VLDGradientFill::sharedDefaultDefault());
    cropPath->setBezPath(clip.copy());
    return cropPath;
}

// Wraps the graphic and its crop path in one crop group. All three get fresh tags here, so a tag
// the graphic carried before is replaced.
void pdfcapturedetail::addCropped(PDFGraphics& graphics, const Ref<VLDGraphic>& graphic,
                                  const Ref<VLDBezier>& cropPath) {
    std::uint32_t tag = 0;
    cropPath->setGraphicTagString(buildGraphicTagStringSettingTag(&tag));
    cropPath->setGraphicTag(tag);
    const Ref<VLDCrop> crop = platform::make<VLDCrop>();
    crop->setGraphicTagString(buildGraphicTagStringSettingTag(&tag));
    crop->setGraphicTag(tag);
    graphic->setGraphicTagString(buildGraphicTagStringSettingTag(&tag));
    graphic->setGraphicTag(tag);
    // The graphic goes in before the crop path, and the crop then finds its path by tag string.
    // The crop path must therefore have its tag before setCropPathID reads it.
    crop->groupAddGraphic(graphic);
    crop->groupAddGraphic(cropPath);
    crop->setCropPathID(cropPath->graphicTagString());
    graphics.push_back(crop);
}

// Colour spaces.

PDFColorSpaceRef PDFColorSpace::ofModel(ColorSpaceModel model, int components) {
    auto space = std::make_shared<PDFColorSpace>();
    space->model = model;
    space->components = components;
    return space;
}

PDFColorSpaceRef PDFColorSpace::deviceGray() {
    // Built on the first call and then handed out to every caller. It is shared, so a variant such
    // as a profiled space must be made from a copy.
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
    // A pattern space has no numeric components, so the count is 0. colorFromScanner has to test
    // the pattern flag before it checks the count, which would otherwise reject the space.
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
    // Resources passed in win over the stream's own. When neither is a dictionary, all the members
    // stay null objects.
    if (!resources.isDictionary())
        resources = streamDict.get("Resources");
    if (!resources.isDictionary())
        return;
    resourcesDict = resources;
    // An entry of the wrong type is replaced by a null object, so each member is either a
    // dictionary or null. The lambda holds resources by reference and so reads the dictionary
    // chosen above.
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

// The operand is gone even when it is not a name, and the output is written only on success. A
// caller cannot retry the same operand as another type.
bool PDFOperandStack::popName(std::string* value) {
    PdfObject top = pop();
    if (!top.isName())
        return false;
    *value = top.name();
    return true;
}

// As with popName, a failed read still consumes the operand and leaves the output as it was.
bool PDFOperandStack::popInteger(long long* value) {
    PdfObject top = pop();
    if (!top.isInteger())
        return false;
    *value = top.integerValue();
    return true;
}

// The style is a private mutable copy of the shared default, so the setters below do not touch the
// default itself. The empty clip path stands for no clipping when paths are painted.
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
    // A width of 1 and a mitre limit of 10 are the initial values PDF gives a page's graphics
    // state.
    style->setLineWidth(1.0);
    style->setMiterLimit(10.0);
    style->setVLDWindingRule(0);
    text.font.font = defaultFont();
}

// Defined here because the header only forward-declares the style, pattern, dash and image
// classes, and releasing the references needs the complete types.
VLDPDFCaptureState::~VLDPDFCaptureState() = default;

void VLDPDFCaptureState::setSMaskImage(Ref<platform::Image> image) {
    softMask = std::move(image);
}

Ref<VLDPDFCaptureState> VLDPDFCaptureState::copy() const {
    const Ref<VLDPDFCaptureState> made = platform::make<VLDPDFCaptureState>();
    // The style and the clip are duplicated because their setters change them in place; sharing
    // them would let changes made after q leak into the saved state. Pattern and dash can be
    // shared since they are only ever replaced. A field added to the class must be added here too,
    // or the copy falls back to its default.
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
    made->text = text;
    return made;
}

void VLDPDFCaptureState::setClippingPathCaptureState(const BezierPath* path) {
    // Passing the state's own clip back is a no-op. Otherwise the clip becomes a fresh copy or an
    // empty path, so it is never null and can be dereferenced without a test.
    if (path == clip.get())
        return;
    clip = path ? path->copy() : BezierPath::path();
}

// Accepts the full device names and the short forms that inline images use. An unknown name
// returns null and leaves rootType untouched, which lets the caller try the resources next.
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
    // N, the component count, decides the result. Alternate is used only when N is an integer
    // other than 1, 3 or 4, but a recognised Alternate name also fills in rootType whatever space
    // is returned. Without one, rootType keeps the value the caller gave it.
    PdfObject n = dict.get("N");
    PDFColorSpaceRef fallback;
    PdfObject alternate = dict.get("Alternate");
    if (n.isInteger() && alternate.isName())
        fallback = genericColorSpaceFromPDFColorSpaceName(alternate.name(), rootType);
    // The profile's colours are converted through it; a profile that cannot be used stands for the device
    // space of its component count.
    PDFColorSpaceRef device;
    if (n.isInteger()) {
        switch (n.integerValue()) {
        case 1:
            device = PDFColorSpace::deviceGray();
            break;
        case 3:
            device = PDFColorSpace::deviceRGB();
            break;
        case 4:
            device = PDFColorSpace::deviceCMYK();
            break;
        default:
            return fallback;
        }
    } else {
        return fallback;
    }
    Ref<const platform::ColorProfile> profile = PDFColorProfiles::profileOfStream(stream, device->components);
    if (!profile)
        return device;
    // Copies the shared device space before attaching the profile; setting it on the shared one
    // would convert every plain device colour through this profile.
    auto space = std::make_shared<PDFColorSpace>(*device);
    space->profile = std::move(profile);
    return space;
}

PDFColorSpaceRef VLDPDFCaptureState::colorSpaceFromPDFArray(PdfObject array, std::int32_t* rootType,
                                                            int depth) {
    // The depth limit ends the recursion through Separation alternates and Indexed bases, which a
    // file could nest very deeply or make refer to themselves.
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
        // The result is the alternate space itself; the colorant name and the tint function are
        // only checked for their type. A DeviceCMYK alternate reports the separation root, while
        // an array alternate reports whatever root its own reading finds.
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
        // The base reports its root into a local variable, so the caller sees kPDFRootIndexed or,
        // on failure, its own value unchanged.
        std::int32_t baseRoot = kPDFRootUndetermined;
        PDFColorSpaceRef base = colorSpaceFromPDFArray(baseArray, &baseRoot, depth + 1);
        PdfObject hival = array.at(2);
        PdfObject table = array.at(3);
        // The component check also rejects a pattern space reached through a nested alternate,
        // whose count of 0 would make an empty table look valid.
        if (!base || !hival.isInteger() || !table.isString() || base->components < 1)
            return nullptr;
        const long long high = hival.integerValue();
        const std::string bytes = table.stringValue();
        // The table must hold exactly one entry of base components for each index from 0 to hival.
        // With hival 3 over an RGB base that is 4 × 3 = 12 bytes; 11 or 13 are refused.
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
    // A one-element array such as [/DeviceRGB] means the same as the bare name.
    if (count == 1)
        return genericColorSpaceFromPDFColorSpaceName(kind, rootType);
    return nullptr;
}

PDFColorSpaceRef VLDPDFCaptureState::colorSpaceFromScanner(PDFOperandStack& stack, PdfObject spaces) {
    std::string name;
    if (!stack.popName(&name))
        return nullptr;
    // Device names are tried first, so a resource entry with the same name does not override them.
    // Other names must lead to an array in the resources.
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
    // The upper limit matches the size of the values array below, and a space with no components
    // has nothing to read.
    if (n < 1 || n > 6)
        return nullptr;
    double values[6] = {};
    int tried = 0;
    for (int i = n - 1; i >= 0; --i) {
        ++tried;
        // Filling runs from the last component down, so a short list ends up at the high indices.
        // In an RGB space the single operand 0.5 lands in values[2] and the read for values[1]
        // fails with tried at 2, giving grey 0.5. Operands 0.5 and 0.25 fill values[1] and
        // values[2], giving grey 0.5 with alpha 0.25.
        if (!stack.popNumber(&values[i])) {
            // Fewer operands than the space wants: read as grey, with alpha when two were given.
            if (tried == 2)
                return Color::deviceWhite(values[i + 1]);
            if (tried == 3)
                return Color::deviceWhite(values[i + 1], values[i + 2]);
            return nullptr;
        }
    }
    if (space.model != ColorSpaceModel::indexed)
        return space.colorOfComponents(values);
    const PDFColorSpace& base = *space.base;
    const int k = base.components;
    const long index = std::lround(values[0]);
    // The whole entry has to lie inside the table. Over an RGB base, index 2 uses bytes 6 to 8 and
    // so needs at least 9 bytes; an index outside the table paints black instead of failing.
    if (index < 0 || static_cast<std::size_t>(index + 1) * k > space.lookup.size())
        return Color::black();
    double c[4] = {};
    for (int i = 0; i < std::min(k, 4); ++i)
        c[i] = space.lookup[index * k + i] / 255.0;
    // A base whose model has no direct conversion returns null here. Its scaled bytes are then
    // taken as red, green and blue, with missing components left at 0.
    if (Ref<const Color> color = base.colorOfComponents(c))
        return color;
    return Color::deviceRGB(c[0], c[1], c[2]);
}

Ref<const Color> PDFColorSpace::colorOfComponents(const double* values) const {
    // The profile is tested first because a profiled space also carries a device model, and the
    // switch below would read its components as plain device colour. The caller must supply as
    // many values as the space has components.
    if (profile) {
        double rgb[3] = {};
        profile->convertToRGB(values, rgb);
        return Color::deviceRGB(rgb[0], rgb[1], rgb[2]);
    }
    switch (model) {
    case ColorSpaceModel::gray:
        return Color::deviceWhite(values[0]);
    case ColorSpaceModel::rgb:
        return Color::deviceRGB(values[0], values[1], values[2]);
    case ColorSpaceModel::cmyk:
        return Color::deviceCMYK(values[0], values[1], values[2], values[3]);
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
    // Only coloured tiling patterns pass: pattern type 1 is tiling, and paint type 1 means the
    // cell brings its own colours.
    if (!patternType.isInteger() || patternType.integerValue() != 1 || !paintType.isInteger() ||
        paintType.integerValue() != 1)
        return nullptr;
    PDFGraphics& graphics = host->graphicsArray();
    // The cell's graphics land in the same array as the page's, so the count before the scan marks
    // where they begin. With 7 graphics before, a size of 8 afterwards means the cell drew exactly
    // one; if that is an image, it becomes the pattern colour.
    const std::size_t before = graphics.size();
    host->scanNestedStream(cell, VLDPDFResourceContent(dict));
    Ref<const Color> color;
    if (graphics.size() == before + 1)
        if (const auto* image = dynamic_cast<const VLDImage*>(graphics.back().get()); image && image->image())
            color = Color::patternWithImage(image->image());
    // Removes what the cell drew whether or not a colour came of it, since the cell is not page
    // content itself. The colour is made first, while the image graphic still exists.
    if (graphics.size() > before)
        graphics.resize(before);
    return color;
}

namespace {

// Black in the terms of each model: zero light for grey and RGB, full black ink for CMYK. Indexed
// and pattern spaces take the default branch, and deviceN starts white.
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
    // A pattern left from an earlier colour would keep the plain fill switched off in
    // newPathGraphic, so choosing a new fill space drops it.
    pattern = VLDPattern::sharedDefaultDefault();
}

// A null colour, as colorFromScanner returns for operands it cannot read, keeps the current one.
void VLDPDFCaptureState::setStrokeColor(const Ref<const Color>& color) {
    if (color)
        style->setLineColor(color);
}

void VLDPDFCaptureState::setNonStrokeColor(const Ref<const Color>& color) {
    if (!color)
        return;
    style->setFillColor(color);
    // An image pattern colour is turned into a pattern that does the filling, and newPathGraphic
    // then turns the solid fill off. Any other colour restores the default pattern, so a solid
    // fill after a pattern fill shows again.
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
    // The width is converted once, with the transform current now. A user width of 2 under a scale
    // of 3 is stored as 6, and a width of 0, PDF's thinnest line, is stored as 1.
    const double width = userWidth * meanScale(ctm.affineTransform());
    style->setLineWidth(width < kThinnestWidth ? 1.0 : width);
}

void VLDPDFCaptureState::scaleLineWidthWithCatTransform(const platform::AffineTransform& t) {
    // The stored width is already scaled by the earlier transform, so only the newly concatenated
    // one is applied. A line raised to 1 goes on from there: a further scale of 0.5 gives 0.5.
    const double width = style->lineWidth() * meanScale(t);
    style->setLineWidth(width < kThinnestWidth ? 1.0 : width);
}

void VLDPDFCaptureState::setMiterLimitWithPDFReal(double limit) {
    style->setMiterLimit(limit);
}

void VLDPDFCaptureState::setLineCapStyleWithPDFInt(long long value) {
    // 0 and 1 pass through and every other value, negative ones included, becomes 2, so the style
    // only receives a cap from 0 to 2.
    style->setLineCapStyle(value == 0 || value == 1 ? static_cast<unsigned>(value) : 2);
}

void VLDPDFCaptureState::setLineJoinStyleWithPDFInt(long long value) {
    style->setLineJoinStyle(value == 0 || value == 1 ? static_cast<unsigned>(value) : 2);
}

void VLDPDFCaptureState::setDashPatternWithArray(PdfObject array) {
    // An empty array changes nothing here, so turning dashes off is left to the caller.
    if (!array.isArray() || array.count() == 0)
        return;
    const std::size_t count =
        std::min<std::size_t>(static_cast<std::size_t>(array.count()), VLDDashPattern::kMaxDashLengths);
    // Starts as zeros and holds at most kMaxDashLengths entries. Reading stops at the first
    // element that is not a number, and the lengths after it stay 0.
    std::vector<double> lengths(count, 0.0);
    for (std::size_t i = 0; i < count; ++i)
        if (!numberOf(array.at(static_cast<int>(i)), &lengths[i]))
            break;
    // The dash may be shared with other states, so it is edited as a mutable copy and then
    // replaced.
    const Ref<VLDMutableDashPattern> made = VLDMutableDashPattern::withDashPattern(*dash);
    made->setDash(true);
    made->setPatternDash(std::move(lengths));
    dash = VLDDashPattern::withDashPattern(*made);
}

void VLDPDFCaptureState::setDashPatternWithScannerStack(PDFOperandStack& stack) {
    // The phase lies above the array and must come off first; it serves only as a check that the
    // operands are in shape.
    PdfObject phase = stack.pop();
    // Dashing is switched off before the array is looked at, because an empty array, PDF's way of
    // asking for a solid line, returns early. A non-empty array switches it on again.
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
    // The call to popNumber stands left of && so that all six operands are consumed even after one
    // fails. For 1 0 0 1 10 20 the first pop gives v[5] = 20 and the next v[4] = 10. The output is
    // written only when all six were numbers.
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
    // Copies the state at the first recognised entry and returns that same copy afterwards, so
    // several entries add up in one result and this state stays unchanged. If no entry matches,
    // result stays null.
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
    // Works on a copy of the style, as the line and fill switches belong to this one graphic. A
    // path that is both filled and stroked becomes two graphics, each with one switch on; a
    // pattern fill has both off.
    const Ref<VLDMutableGraphicStyle> drawn = VLDMutableGraphicStyle::withGraphicStyle(*style);
    drawn->setDrawsLine(!fill);
    drawn->setDrawsFill(fill && !pattern->patternFill());
    const Ref<VLDBezier> bezier = platform::make<VLDBezier>(VLDGraphicStyle::withGraphicStyle(*drawn), dash,
                                                            VLDArrow::sharedDefaultDefault());
    bezier->setGraphicShadow(VLDShadow::sharedDefaultDefault());
    bezier->setGraphicPattern(fill ? pattern : VLDPattern::sharedDefaultDefault());
    bezier->setGradientFill(VLDGradientFill::sharedDefaultDefault());
    // The path arrives in user space and remains the caller's, so a copy is moved through the
    // transform.
    const Ref<BezierPath> placed = path.copy();
    placed->transformUsing(ctm.affineTransform());
    bezier->setBezPath(placed);
    return bezier;
}

void VLDPDFCaptureState::fillPathWithGraphicsArray(PDFCaptureHost& host, const BezierPath& currentPath) {
    if (currentPath.isEmpty() || !host.graphicBudgetLeft())
        return;
    const Ref<VLDGraphic> graphic = newPathGraphic(currentPath, true);
    // An empty clip means unclipped, so the graphic goes straight in; clipWithGraphicsArray would
    // test it against a zero rectangle instead.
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
    // The clip is kept in device space, so the path has to be transformed before the two can be
    // intersected.
    const Ref<BezierPath> placed = path.copy();
    placed->transformUsing(ctm.affineTransform());
    // A clip of at most one element encloses nothing and counts as not yet set; the new path then
    // becomes the clip as it is. Otherwise the clip can only get narrower.
    if (clip->elementCount() > 1) {
        const Ref<BezierPath> narrowed = intersectWithPath(*clip, placed.get());
        setClippingPathCaptureState(narrowed.get());
    } else {
        setClippingPathCaptureState(placed.get());
    }
}

void VLDPDFCaptureState::setClippingPathNonZeroCaptureState(const BezierPath& currentPath) {
    commonLoadClippingPath(currentPath);
    // Set after loading, because loading replaces the clip object and a rule set earlier would be
    // lost with it.
    clip->setWindingRule(platform::WindingRule::nonZero);
}

void VLDPDFCaptureState::setClippingPathEvenOddCaptureState(const BezierPath& currentPath) {
    commonLoadClippingPath(currentPath);
    // The rule is kept on the clip path and not in the style, whose winding rule belongs to
    // painted paths.
    clip->setWindingRule(platform::WindingRule::evenOdd);
}

void VLDPDFCaptureState::clipWithGraphicsArray(PDFCaptureHost& host, const Ref<VLDGraphic>& graphic) {
    // The bounds of a level or upright line have no height or width, so they are thickened to give
    // the overlap test an area.
    const platform::Rect g = rectWithMinimumThickness(graphic->hiddenBounds());
    const platform::Rect c = clip->isEmpty() ? platform::Rect{} : clip->bounds();
    if (!platform::intersectsRect(g, c))
        return;
    platform::Rect rect;
    // Lying inside the clip's bounds proves the graphic uncut only when the clip is itself a
    // rectangle; a circle's bounds can hold a graphic that the circle cuts. When both hold, the
    // crop is left out.
    if (checkForRectangle(*clip, &rect) && rectContainsRectWithTolerance(c, g)) {
        host.graphicsArray().push_back(graphic);
        return;
    }
    const Ref<VLDMutableGraphicStyle> clipStyle = VLDMutableGraphicStyle::withGraphicStyle(*style);
    clipStyle->setDrawsLine(true);
    clipStyle->setDrawsFill(false);
    // The copied style carries the rule of the painted path, so the clip's own rule has to replace
    // it or overlapping parts of the clip could open or close wrongly.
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
    // With neither line nor fill the crop path only limits the image and adds no marks of its own.
    // Its style is copied after loadNullProperties, so it starts from those values and not from
    // this state's style.
    clipStyle->setDrawsLine(false);
    clipStyle->setDrawsFill(false);
    cropPath->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*clipStyle));
    cropPath->setBezPath(clip->copy());
    addCropped(host.graphicsArray(), image, cropPath);
}
