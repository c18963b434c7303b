#include "exchange/svg/reader/VLDXMLParserDelegate.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDShadow.h"
#include "document/VLDLayer.h"
#include "exchange/svg/VLDSVGImageData.h"
#include "exchange/svg/reader/VLDSVGClipPath.h"
#include "exchange/svg/reader/VLDSVGCompositedPicture.h"
#include "exchange/svg/reader/VLDSVGEmbeddedFont.h"
#include "exchange/svg/reader/VLDSVGGradient.h"
#include "exchange/svg/reader/VLDSVGGraphicStyle.h"
#include "exchange/svg/reader/VLDSVGImportText.h"
#include "exchange/svg/reader/VLDSVGLinkedImage.h"
#include "exchange/svg/reader/VLDSVGMarker.h"
#include "exchange/svg/reader/VLDSVGPaintOrder.h"
#include "exchange/svg/reader/VLDSVGPaintServers.h"
#include "exchange/svg/reader/VLDSVGPattern.h"
#include "exchange/svg/reader/VLDSVGPlacedCopy.h"
#include "exchange/svg/reader/VLDSVGShapeGraphics.h"
#include "exchange/svg/reader/VLDSVGStyleStack.h"
#include "exchange/svg/reader/VLDSVGStyleText.h"
#include "exchange/svg/reader/VLDSVGValues.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDErrorCatalogue.h"
#include "foundation/VLDHexStrings.h"
#include "geometry/VLDSVGPathData.h"
#include "images/VLDImage.h"
#include "model/VLDCrop.h"
#include "model/VLDGroup.h"
#include "model/VLDGroupEdit.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Image.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

using platform::AffineTransform;
using platform::BezierPath;
using platform::Ref;

namespace {

// Elements whose content is not drawn yet: definitions reached by reference.
constexpr std::string_view kUnreadElements[] = {"mask", "foreignObject", "script"};
constexpr std::string_view kSpanElements[] = {"tspan", "textPath", "tref", "flowPara", "flowSpan"};
constexpr std::string_view kFontParts[] = {"font-face", "glyph", "missing-glyph"};
constexpr std::string_view kShapeElements[] = {"line",     "rect",    "circle", "ellipse",
                                               "polyline", "polygon", "path"};
// Elements that draw, which conditions and display decide on, and which a switch chooses among.
constexpr std::string_view kRenderingElements[] = {"g",       "svg",      "switch",  "a",    "use",
                                                   "image",   "text",     "line",    "rect", "circle",
                                                   "ellipse", "polyline", "polygon", "path"};
// A comment shorter than this names no program.
constexpr std::size_t kShortestGeneratorComment = 6;
// A root "class" this short names no class.
constexpr std::size_t kShortestRootClass = 2;
// Top-level groups beyond this many are graphics of one layer, not layers.
constexpr std::size_t kMostGroupLayers = 79;
// Sizes of the drawing and the viewBox within this many points are the same.
constexpr double kSizeSlack = 1;
// A viewBox origin within this many points of zero is not shifted.
constexpr double kOriginSlack = 1;
// A viewBox side this small cannot be scaled from.
constexpr double kSmallestViewBoxSide = 0.05;
// Scales closer than this are one uniform scale.
constexpr double kUniformScaleSlack = 0.02;
// An id of this many hexadecimal digits is a graphic tag written by this program.
constexpr std::size_t kTagStringLength = 8;

bool contains(std::span<const std::string_view> names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// One side of a sliced viewport: the pages along it, the drawing's extent and the viewing transform.
struct SliceAxis {
    std::int64_t pages;
    double extent;
    AffineTransform transform;
};

// scale is the other side's scale, which the content takes; viewSide the viewBox's side and side the
// viewport's, in points. Whole pages of side cover the content, one more for a centred alignment that
// would split the middle page; nothing when more than maxPages are needed.
std::optional<SliceAxis> sliceAxis(double scale, double viewSide, double side, bool mid, bool max,
                                   bool horizontal, std::size_t maxPages) {
    // A viewport without extent (a side of -0 included) holds no pages.
    if (!(side > 0))
        return std::nullopt;
    const double count = scale > 1 ? std::floor(scale) : std::floor(viewSide / side);
    const double covered = scale > 1 ? scale * side : viewSide;
    if (!(count >= 0 && count < static_cast<double>(maxPages)))
        return std::nullopt;
    auto n = static_cast<std::int64_t>(count);
    if (static_cast<double>(n) * side < covered)
        ++n;
    if (mid && n % 2 == 0)
        ++n;
    n = std::max<std::int64_t>(n, 1);
    if (static_cast<std::size_t>(n) > maxPages)
        return std::nullopt;
    const double extent = static_cast<double>(n) * side;
    const auto along = [horizontal](double d) {
        return horizontal ? AffineTransform::translation(d, 0) : AffineTransform::translation(0, d);
    };
    AffineTransform v;
    if (scale > 1) {
        v = AffineTransform::scaling(scale, scale);
        if (mid)
            v.appendTransform(along(extent / 2 - static_cast<double>(n / 2) * side));
    } else {
        v = along(mid ? extent / 2 - viewSide / 2 : max ? extent - viewSide : 0);
    }
    return SliceAxis{n, extent, v};
}

} // namespace

VLDXMLParserDelegate::VLDXMLParserDelegate(std::string fileURL, VLDSVGReadSettings settings)
    : url(std::move(fileURL)), readSettings(settings),
      styleStack(std::make_unique<VLDSVGStyleStack>(settings.pixelScale)) {
    transformStack.emplace_back();
    setStyleStackFonts();
    setStyleStackFilters();
}

void VLDXMLParserDelegate::setStyleStackFonts() {
    VLDSVGFontSource source;
    source.preferEmbeddedGlyphs = readSettings.preferEmbeddedGlyphs;
    source.recordConversions = readSettings.recordFontConversions;
    styleStack->setFontContext(&embeddedFonts, source);
}

VLDXMLParserDelegate::~VLDXMLParserDelegate() = default;

bool VLDXMLParserDelegate::parseSVGBytes(const std::vector<std::uint8_t>& contents, std::int64_t* line,
                                         Ref<const platform::ErrorInfo>* parserError) {
    platform::XmlParser first(contents, this);
    setParser(&first);
    platform::XmlParser* last = &first;
    std::optional<platform::XmlParser> second;
    bool parsed = first.parse();
    if (parsed && !error && secondPassNeeded()) {
        clearForSecondPass();
        second.emplace(contents, this);
        setParser(&*second);
        last = &*second;
        parsed = second->parse();
    }
    if (line)
        *line = last->lineNumber();
    if (parserError)
        *parserError = last->parserError();
    setParser(nullptr);
    return parsed && !error;
}

bool VLDXMLParserDelegate::secondPassNeeded() const {
    return needsSecondPass && (!defs.empty() || !gradients.empty() || !clipPaths.empty() ||
                               !patterns.empty() || !embeddedFonts.empty() || !markers.empty() ||
                               (css && !css->empty()) || (unresolvedUse && !firstPassGraphics.empty()));
}

void VLDXMLParserDelegate::clearForSecondPass() {
    secondPass = true;
    drawingGraphics.reset();
    firstPassIds = std::move(drawnIds);
    drawnIds = {};
    idsMet.clear();
    laterIdHolders.clear();
    linkedPatterns.clear();
    // The drawing is made again, its pictures too.
    blendPixelBudget = kMostBlendedPixels;
    openGradient = nullptr;
    defsHold.clear();
    groupStack.clear();
    openElements.clear();
    transformStack.assign(1, AffineTransform());
    styleStack = std::make_unique<VLDSVGStyleStack>(readSettings.pixelScale);
    setStyleStackFonts();
    setStyleStackFilters();
    openTexts.clear();
    openFont = nullptr;
    images = 0;
    graphicsMade = 0;
    embeddedPictureBytes = 0;
    depth = 0;
    skipDepth = 0;
    rootHidden = false;
    lookingForStyleSubstitutions = false;
    styleSheetText.clear();
    resultLayers.clear();
}

std::vector<std::string> VLDXMLParserDelegate::importWarnings() const {
    // Each thing left out once, however many elements wrote it.
    std::vector<std::string> all;
    std::set<std::string_view> seen;
    for (const auto* list : {&readerWarnings, &styleStack->warnings()})
        for (const std::string& warning : *list)
            if (seen.insert(warning).second)
                all.push_back(warning);
    return all;
}

void VLDXMLParserDelegate::leaveOut(std::string_view attribute, std::string_view value) {
    // A value quoted in the note is cut after this many characters.
    constexpr std::size_t kMostQuotedValue = 60;
    readerWarnings.push_back(std::string(attribute) + ": \"" +
                             std::string(value.substr(0, kMostQuotedValue)) + "\" is not read");
    error = nullptr;
}

std::vector<Ref<VLDLayer>> VLDXMLParserDelegate::parserResultLayers() const {
    for (std::size_t i = 0; i < resultLayers.size(); ++i)
        resultLayers[i]->setLayerState(i == 0 ? VLDLayer::kLayerStateActive : VLDLayer::kLayerStateOn);
    return resultLayers;
}

bool VLDXMLParserDelegate::fail(bool (*catalogueError)(Ref<const platform::ErrorInfo>*)) {
    Ref<const platform::ErrorInfo> made;
    catalogueError(&made);
    return fail(std::move(made));
}

bool VLDXMLParserDelegate::abortWithRecordedError() {
    return fail(Ref<const platform::ErrorInfo>());
}

bool VLDXMLParserDelegate::fail(Ref<const platform::ErrorInfo> value) {
    if (!error)
        error = std::move(value);
    if (!error)
        svgParseError(&error);
    if (parser)
        parser->abortParsing();
    return false;
}

void VLDXMLParserDelegate::readLength(const Attributes& attributes, std::string_view key, double reference,
                                      double* length) {
    const std::string* value = svgAttribute(attributes, key);
    if (!parseSVGLength(value, reference, length, &error, readSettings.pixelScale))
        leaveOut(key, *value);
}

SVGLengthContext VLDXMLParserDelegate::lengthContext() const {
    const double font = styleStack->fontPointSize();
    return {font, rootFontSize > 0 ? rootFontSize : font, referenceSize.width, referenceSize.height,
            readSettings.absoluteUnitScale};
}

void VLDXMLParserDelegate::didStartElementTaking(std::string_view name, Attributes&& attributes) {
    ++depth;
    if (error || skipDepth != 0)
        return;
    const SVGLengthContextScope lengths(lengthContext());
    Open open;
    open.name = std::string(name);
    open.attributes = trimSVGAttributeWhitespace(std::move(attributes));
    if (const std::string* id = svgAttribute(open.attributes, "id"))
        open.firstOfId = idsMet.insert(*id).second;
    startRecordingCharacters(open);
    const AffineTransform entry = transformStack.back();
    if (!drawingGraphics) {
        // The root must be svg: anything else (a prefixed svg too) is no drawing of ours.
        if (name != "svg") {
            fail(&svgParseError);
            return;
        }
        open.kind = Kind::root;
        if (!startSVGDrawing(open.attributes)) {
            abortWithRecordedError();
            return;
        }
        const std::string* classes = svgAttribute(open.attributes, "class");
        if (classes && classes->size() >= kShortestRootClass)
            needsSecondPass = true;
        // The root's presentation attributes and style are inherited by the whole drawing, as a group's
        // are by its members.
        if (!commonPush(open, transformStack.back()))
            return;
        rootFontSize = styleStack->fontPointSize();
        const std::string* display = ownProperty(open, "display");
        rootHidden = display && *display == "none";
        openElements.push_back(std::move(open));
        return;
    }
    if (rootHidden) {
        skipDepth = depth;
        return;
    }
    if (!openElements.empty() && openElements.back().kind == Kind::gradient) {
        // A gradient holds stops and nothing else.
        if (name == "stop" && !secondPass && !addGradientStop(open.attributes))
            return;
        skipDepth = depth;
        return;
    }
    if (name == "linearGradient" || name == "radialGradient") {
        open.kind = Kind::gradient;
        if (startGradient(name, open.attributes))
            openElements.push_back(std::move(open));
        return;
    }
    // A filter is read for the drop shadow it may make; its primitives are its parts, at any depth.
    if (!openElements.empty() &&
        (openElements.back().kind == Kind::filter || openElements.back().kind == Kind::filterPart)) {
        if (openFilter)
            openFilter->addPart(name, open.attributes);
        open.kind = Kind::filterPart;
        openElements.push_back(std::move(open));
        return;
    }
    if (name == "filter") {
        open.kind = Kind::filter;
        if (!secondPass)
            openFilter.emplace();
        openElements.push_back(std::move(open));
        return;
    }
    // The content of a use or an image draws nothing.
    const bool placedElementContent = !openElements.empty() && (openElements.back().kind == Kind::use ||
                                                                openElements.back().kind == Kind::image);
    if (placedElementContent || contains(kUnreadElements, name)) {
        skipDepth = depth;
        return;
    }
    // Elements that draw are read only when their conditions hold and they display; a switch reads only
    // its first such child, and nothing that does not draw.
    if (contains(kRenderingElements, name) && openTexts.empty()) {
        if (!rendersElement(open)) {
            skipDepth = depth;
            return;
        }
    } else if (!openElements.empty() && openElements.back().isSwitch) {
        skipDepth = depth;
        return;
    }
    bool started = true;
    // Inside text only spans and character data count.
    const bool inText = !openTexts.empty() && openElements.back().kind != Kind::flowRegion;
    // A flow division is a paragraph of its flow root: its own text, and the paragraphs it gathers, each
    // on lines of their own.
    if (inText && name == "flowDiv" && openTexts.back()->kind() == VLDSVGImportText::Kind::flowRoot) {
        open.kind = Kind::tspan;
        if (startTextElement(open, entry))
            openElements.push_back(std::move(open));
        return;
    }
    if (inText && !contains(kSpanElements, name) && name != "flowRegion") {
        skipDepth = depth;
        return;
    }
    // A span that does not display takes no room either: its text is left out.
    if (inText && contains(kSpanElements, name))
        if (const std::string* display = ownProperty(open, "display"); display && *display == "none") {
            skipDepth = depth;
            return;
        }
    if (name == "font" || contains(kFontParts, name)) {
        // Glyphs belong to the font they are in; a font inside a font is not read.
        if ((name == "font") == (openFont != nullptr) ||
            (name != "font" && openElements.back().kind != Kind::embeddedFont)) {
            skipDepth = depth;
            return;
        }
        startEmbeddedFontElement(open);
        if (error)
            return;
        if (name == "font")
            openElements.push_back(std::move(open));
        else
            skipDepth = depth;
        return;
    }
    if (name == "text" || name == "flowRoot" || (inText && contains(kSpanElements, name))) {
        open.kind = name == "text" || name == "flowRoot" ? Kind::text : Kind::tspan;
        if (startTextElement(open, entry))
            openElements.push_back(std::move(open));
        return;
    }
    if (contains(kSpanElements, name)) {
        skipDepth = depth;
        return;
    }
    if (name == "flowRegion") {
        if (openTexts.empty() || openTexts.back()->kind() != VLDSVGImportText::Kind::flowRoot) {
            skipDepth = depth;
            return;
        }
        open.kind = Kind::flowRegion;
        if (startGroup(open, entry))
            openElements.push_back(std::move(open));
        return;
    }
    if (name == "use" || name == "image") {
        open.kind = name == "use" ? Kind::use : Kind::image;
        if (commonPush(open, entry))
            openElements.push_back(std::move(open));
        return;
    }
    if (name == "symbol" || name == "clipPath" || name == "marker" || name == "pattern") {
        open.kind = name == "symbol"    ? Kind::symbol
                    : name == "marker"  ? Kind::marker
                    : name == "pattern" ? Kind::pattern
                                        : Kind::clipPath;
        started = startSymbol(open);
    } else if (name == "g" || name == "svg" || name == "switch" || name == "a") {
        // A switch and a link group what they hold, with their own transform and style, as a g does.
        open.kind = name == "svg" ? Kind::nestedSVG : Kind::group;
        open.isSwitch = name == "switch";
        started = startGroup(open, entry);
    } else if (contains(kShapeElements, name)) {
        open.kind = Kind::shape;
        started = countGraphic() && commonPush(open, entry);
    } else if (name == "defs") {
        open.kind = Kind::defs;
        startDefs();
    } else if (name == "style") {
        open.kind = Kind::style;
        startStyle(open.attributes);
    }
    // Other elements (title, metadata and unknown ones) are transparent: their children read as if they
    // stood in the enclosing element.
    if (started)
        openElements.push_back(std::move(open));
}

void VLDXMLParserDelegate::didEndElement(std::string_view) {
    const std::size_t closing = depth--;
    endRecordingCharacters(closing);
    if (skipDepth != 0) {
        if (skipDepth == closing)
            skipDepth = 0;
        return;
    }
    if (error || openElements.empty())
        return;
    // The element's own font sizes its "em" lengths.
    const SVGLengthContextScope lengths(lengthContext());
    const Open open = std::move(openElements.back());
    openElements.pop_back();
    bool ended = true;
    switch (open.kind) {
    case Kind::root:
        ended = popAttributes(open) && endSVGDrawing();
        break;
    case Kind::group:
    case Kind::nestedSVG:
        ended = endGroupGraphic(open);
        break;
    case Kind::shape:
        ended = endShape(open) && popAttributes(open);
        break;
    case Kind::gradient:
        if (!secondPass && openGradient) {
            gradients.push_back(openGradient);
            if (open.firstOfId)
                gradientIds.try_emplace(openGradient->gradientID(), openGradient.get());
        }
        openGradient = nullptr;
        break;
    case Kind::clipPath:
        ended = endClipPath(open);
        break;
    case Kind::marker:
        ended = endMarker(open);
        break;
    case Kind::pattern:
        ended = endPattern(open);
        break;
    case Kind::symbol:
        ended = endSymbol(open);
        break;
    case Kind::use:
        ended = endUseGraphic(open);
        break;
    case Kind::image:
        ended = endImageGraphic(open) && popAttributes(open);
        break;
    case Kind::defs:
        endDefs();
        break;
    case Kind::filter:
        if (const std::string* id = svgAttribute(open.attributes, "id");
            id && openFilter && open.firstOfId && openFilter->makesDropShadow())
            dropShadowFilters.try_emplace(*id, std::move(*openFilter));
        openFilter.reset();
        break;
    case Kind::filterPart:
        break;
    case Kind::style:
        endStyle();
        break;
    case Kind::text:
        ended = endTextGraphic(open);
        break;
    case Kind::tspan:
        ended = endTSpan(open);
        break;
    case Kind::flowRegion:
        ended = endFlowRegion(open);
        break;
    case Kind::embeddedFont:
        endEmbeddedFont();
        break;
    case Kind::transparent:
        break;
    }
    if (!ended)
        abortWithRecordedError();
}

void VLDXMLParserDelegate::foundCharacters(std::string_view text) {
    if (error || skipDepth != 0)
        return;
    recordCharacters(text);
    if (!openElements.empty() &&
        (openElements.back().kind == Kind::text || openElements.back().kind == Kind::tspan)) {
        textCharacters(text);
        return;
    }
    if (lookingForStyleSubstitutions && !secondPass)
        styleSheetText.append(text);
}

void VLDXMLParserDelegate::foundCDATA(std::string_view text) {
    foundCharacters(text);
}

void VLDXMLParserDelegate::foundComment(std::string_view text) {
    if (error) {
        if (parser)
            parser->abortParsing();
        return;
    }
    if (drawingGraphics || readSettings.generatorCode != VLDSVGReadSettings::kGeneratorUnknown ||
        text.size() < kShortestGeneratorComment)
        return;
    const std::string lower = lowered(text);
    if (lower.find("adobe illustrator") != std::string::npos)
        readSettings.generatorCode = VLDSVGReadSettings::kGeneratorIllustrator;
    else if (lower.find("velonmar") != std::string::npos)
        readSettings.generatorCode = VLDSVGReadSettings::kGeneratorVelonmar;
    else if (lower.find("coreldraw") != std::string::npos)
        readSettings.generatorCode = VLDSVGReadSettings::kGeneratorCorel;
}

bool VLDXMLParserDelegate::commonPush(Open& open, const AffineTransform& entry) {
    if (!styleStack->pushWithAttributes(&open.attributes, defs, css.get(), open.name, &error))
        return abortWithRecordedError();
    open.pushedStyle = true;
    // The style's transform is read after it, since a "style" or a CSS rule may give it.
    if (const std::string* transform = styleStack->elementTransform()) {
        // An empty list, which modern files write, moves nothing.
        if (transform->find_first_not_of(" \t\r\n") == std::string::npos) {
            readerWarnings.push_back("transform: an empty list is not read");
        } else {
            AffineTransform composed = entry;
            if (svgTransformAroundOrigin(*transform, &composed)) {
                transformStack.push_back(composed);
                open.pushedTransform = true;
            } else {
                leaveOut("transform", *transform);
            }
        }
    }
    return true;
}

bool VLDXMLParserDelegate::svgTransformAroundOrigin(std::string_view transform, AffineTransform* composed) {
    // The list turns and scales about the transform-origin: moved there, transformed, moved back.
    platform::Point origin;
    if (const std::string* value = styleStack->elementTransformOrigin();
        value &&
        !parseSVGTransformOrigin(*value, {{0, 0}, referenceSize}, &origin, &error, readSettings.pixelScale)) {
        leaveOut("transform-origin", *value);
        origin = {};
    }
    AffineTransform made = *composed;
    made.prependTransform(AffineTransform::translation(origin.x, origin.y));
    if (!parseSVGTransformAttribute(transform, &made, &error, readSettings.pixelScale))
        return false;
    made.prependTransform(AffineTransform::translation(-origin.x, -origin.y));
    *composed = made;
    return true;
}

bool VLDXMLParserDelegate::popAttributes(const Open& open) {
    if (open.pushedStyle && !styleStack->popWithError(&error))
        return false;
    const auto popTransform = [this] {
        if (transformStack.size() < 2)
            return svgParseError(&error);
        transformStack.pop_back();
        return true;
    };
    if (open.pushedTransform && !popTransform())
        return false;
    if (open.pushedViewport) {
        referenceSize = open.heldReference;
        if (!popTransform())
            return false;
    }
    return true;
}

void VLDXMLParserDelegate::loadGraphicTag(VLDGraphic& graphic, const Open& open) {
    const std::string* id = svgAttribute(open.attributes, "id");
    if (id && !open.firstOfId) {
        // References find the first element of an id. A later one restoring the same tag would be
        // renumbered by the document while the index still found it by the id; a later name is kept
        // for the user but found by no reference.
        if (id->size() == kTagStringLength && graphicTagFromString(*id) != 0) {
            giveNewTag(graphic);
            return;
        }
        graphic.setNameGraphic(*id);
        laterIdHolders.try_emplace(&graphic, platform::Ref<const VLDGraphic>::retaining(&graphic));
        return;
    }
    // A symbol names the group it wraps: that name is found again.
    if (id)
        laterIdHolders.erase(&graphic);
    if (id && id->size() == kTagStringLength && graphicTagFromString(*id) != 0) {
        graphic.setGraphicTag(graphicTagFromString(*id));
        graphic.setGraphicTagString(*id);
        return;
    }
    // Other graphics are tagged by the document that loads them: a tag made here would pass for an id
    // and make every group look like a named layer.
    if (id)
        graphic.setNameGraphic(*id);
}

void VLDXMLParserDelegate::giveNewTag(VLDGraphic& graphic) {
    // The reader numbers the graphics that others refer to (crop paths, the members of placed copies)
    // itself, in a range of its own: the loading document numbers the rest from the bottom, and a tag it
    // made twice would be renumbered behind the crop's back.
    const std::uint32_t tag = ++ownTags;
    std::string tagString;
    for (std::size_t digit = 0; digit < kTagStringLength; ++digit)
        tagString.push_back("0123456789ABCDEF"[(tag >> (4 * digit)) & 0xF]);
    graphic.setGraphicTag(tag);
    graphic.setGraphicTagString(std::move(tagString));
}

bool VLDXMLParserDelegate::countGraphic() {
    if (++graphicsMade <= readSettings.maxGraphics)
        return true;
    return fail(&svgParseError);
}

bool VLDXMLParserDelegate::startGroup(Open& open, const AffineTransform& entry) {
    if (!countGraphic())
        return false;
    if (!commonPush(open, entry))
        return false;
    if (open.kind == Kind::nestedSVG)
        startViewport(open);
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->setGroupEdit(kGroupEditFixed);
    loadGraphicTag(*group, open);
    groupStack.push_back({group, {}, styleStack->elementIsolates()});
    return true;
}

void VLDXMLParserDelegate::startViewport(Open& open) {
    // A nested drawing's viewport: x and y 0 and the size 100 % when not given; its viewBox is fitted into
    // it, and percentages inside refer to the viewBox, else to the viewport.
    const Attributes& a = open.attributes;
    const double k = readSettings.pixelScale;
    platform::Rect port{{0, 0}, referenceSize};
    readLength(a, "x", referenceSize.width, &port.origin.x);
    readLength(a, "y", referenceSize.height, &port.origin.y);
    readLength(a, "width", referenceSize.width, &port.size.width);
    readLength(a, "height", referenceSize.height, &port.size.height);
    AffineTransform placed = AffineTransform::translation(port.origin.x, port.origin.y);
    platform::Size inner = port.size;
    platform::Rect box;
    if (const std::string* viewBox = svgAttribute(a, "viewBox")) {
        if (parseSVGViewBox(viewBox, &box, &error, k) && box.size.width > 0 && box.size.height > 0) {
            open.viewBox = box;
            open.viewBoxFlags = aspectFlags(a);
            placed = svgViewBoxTransform(box, open.viewBoxFlags, port);
            inner = box.size;
        } else {
            leaveOut("viewBox", *viewBox);
        }
    }
    placed.appendTransform(transformStack.back());
    transformStack.push_back(placed);
    open.pushedViewport = true;
    open.heldReference = referenceSize;
    referenceSize = inner;
    // What lies outside the viewport is cut off unless overflow shows it.
    const std::string* overflow = ownProperty(open, "overflow");
    open.clipsViewport = !(overflow && (*overflow == "visible" || *overflow == "auto"));
    open.viewport = port;
    open.viewportTransform = transformStack[transformStack.size() - 2];
}

std::uint32_t VLDXMLParserDelegate::aspectFlags(const Attributes& attributes) {
    std::uint32_t flags = kSVGAspectDefault;
    const std::string* value = svgAttribute(attributes, "preserveAspectRatio");
    if (!parseSVGPreserveAspectRatio(value, &flags, &error)) {
        leaveOut("preserveAspectRatio", *value);
        flags = kSVGAspectDefault;
    }
    return flags;
}

Ref<VLDGraphic> VLDXMLParserDelegate::clippedToViewport(const Ref<VLDGraphic>& graphic,
                                                        const platform::Rect& port,
                                                        const AffineTransform& transform) {
    const Ref<VLDBezier> outline = platform::make<VLDBezier>();
    outline->loadNullProperties();
    outline->setBezPath(BezierPath::pathWithRect(port));
    VLDSVGClipPath clip({}, VLDSVGClipPath::Units::userSpace);
    clip.setClipVLDGraphics({outline});
    const Ref<VLDGraphic> placed = clip.vldCropGraphicWithGraphic(
        graphic, transform, readSettings.pixelScale, [this](VLDGraphic& made) { giveNewTag(made); });
    if (placed && placed != graphic)
        retagMembers(*placed);
    return placed;
}

Ref<VLDGraphic> VLDXMLParserDelegate::croppedToOutline(const Ref<VLDGraphic>& graphic,
                                                       const VLDGraphic& outlined) {
    const Ref<const BezierPath> path = outlined.bezPath();
    if (!path)
        return nullptr;
    // The outline crops by the rule the graphic fills with.
    const Ref<VLDBezier> outline = platform::make<VLDBezier>();
    outline->loadNullProperties();
    outline->setBezPath(path->copy());
    outline->setGraphicStyle(outlined.graphicStyle());
    VLDSVGClipPath clip({}, VLDSVGClipPath::Units::userSpace);
    clip.setClipVLDGraphics({outline});
    const Ref<VLDGraphic> placed = clip.vldCropGraphicWithGraphic(
        graphic, AffineTransform(), readSettings.pixelScale, [this](VLDGraphic& made) { giveNewTag(made); });
    if (placed && placed != graphic)
        retagMembers(*placed);
    return placed;
}

bool VLDXMLParserDelegate::endGroupGraphic(const Open& open) {
    if (groupStack.empty())
        return svgParseError(&error);
    OpenGroup ended = std::move(groupStack.back());
    groupStack.pop_back();
    // A group without members leaves no trace.
    if (!ended.members.empty()) {
        // Members that overlap show through each other when each carries the group's opacity: the group
        // is composed as a whole then.
        Ref<VLDGraphic> composed;
        if (styleStack->elementOwnOpacity() < 1)
            composed = svgGroupOpacityPicture(ended.members, styleStack->elementOpacity(), &blendPixelBudget);
        ended.group->setGroupArray(std::move(ended.members));
        Ref<VLDGraphic> placed = ended.group;
        if (composed) {
            composed->setGraphicTag(placed->graphicTag());
            composed->setGraphicTagString(placed->graphicTagString());
            composed->setNameGraphic(placed->nameGraphic());
            placed = composed;
            readerWarnings.emplace_back("opacity: a group whose members overlap is drawn as a picture");
        }
        if (open.pushedViewport)
            nestedViewports[placed.get()] = {open.viewport,
                                             open.viewBox,
                                             open.viewBoxFlags,
                                             open.viewportTransform,
                                             transformStack.back(),
                                             open.clipsViewport,
                                             placed};
        if (open.pushedViewport && open.clipsViewport)
            placed = clippedToViewport(placed, open.viewport, open.viewportTransform);
        if (placed && !pushClipped(placed, *styleStack->svgGraphicStyleWithTransform(transformStack.back())))
            return false;
    }
    return popAttributes(open);
}

void VLDXMLParserDelegate::pushGraphic(const Ref<VLDGraphic>& graphic) {
    if (!groupStack.empty())
        groupStack.back().members.push_back(graphic);
    else if (!defsHold.empty()) {
        // The first pass's definitions are already known to the second.
        if (!secondPass) {
            defs.push_back(graphic);
            indexIds(*graphic, defIds);
        }
    } else {
        drawingGraphics->push_back(graphic);
        indexIds(*graphic, drawnIds);
    }
}

void VLDXMLParserDelegate::indexIds(VLDGraphic& graphic, IdIndex& index) const {
    // The first graphic of an id keeps it: later elements of the same id are found by no reference.
    if (!graphic.graphicTagString().empty())
        index.tags.try_emplace(graphic.graphicTagString(), &graphic);
    if (graphic.nameGraphic() && !graphic.nameGraphic()->empty() && !laterIdHolders.contains(&graphic))
        index.names.try_emplace(*graphic.nameGraphic(), &graphic);
    if (auto* group = dynamic_cast<VLDGroup*>(&graphic))
        for (const Ref<VLDGraphic>& member : group->groupArray())
            indexIds(*member, index);
}

bool VLDXMLParserDelegate::endShape(const Open& open) {
    const Attributes& a = open.attributes;
    const double k = readSettings.pixelScale;
    const std::string_view name = open.name;
    const auto length = [&](std::string_view key, double reference, double* out) {
        readLength(a, key, reference, out);
        return true;
    };
    const auto given = [&](std::string_view key, double value) {
        return svgAttribute(a, key) ? std::optional<double>(value) : std::nullopt;
    };
    const platform::Size ref = referenceSize;
    const AffineTransform& transform = transformStack.back();
    const Ref<VLDSVGGraphicStyle> style = styleStack->svgGraphicStyleWithTransform(transform);
    // A polyline keeps its fill, which closes it as the SVG draws it; a line has nothing to fill.
    if (name == "line")
        applyLineStyle(*style);
    // The graphic keeps the SVG style, which remembers what its element set, for a use that places it.
    const VLDSVGShapeInk ink{style, styleStack->svgDashPatternWithTransform(transform)};
    Ref<VLDGraphic> graphic;
    // Markers of a circle or an ellipse sit where SVG's equivalent path has its vertices: the right, bottom,
    // left and top of the oval, and the right again.
    Ref<BezierPath> markerPath;
    if (name == "rect") {
        double x = 0, y = 0, w = 0, h = 0, rx = 0, ry = 0;
        if (!length("x", ref.width, &x) || !length("y", ref.height, &y) || !length("width", ref.width, &w) ||
            !length("height", ref.height, &h) || !length("rx", ref.width, &rx) ||
            !length("ry", ref.height, &ry))
            return false;
        graphic =
            svgRectGraphic(platform::makeRect(x, y, w, h), given("rx", rx), given("ry", ry), transform, ink);
    } else if (name == "circle" || name == "ellipse") {
        double cx = 0, cy = 0, rx = 0, ry = 0;
        if (!length("cx", ref.width, &cx) || !length("cy", ref.height, &cy))
            return false;
        if (name == "circle") {
            if (!length("r", ref.width, &rx))
                return false;
            graphic = svgCircleGraphic({cx, cy}, rx, transform, ink, &error);
            ry = rx;
        } else {
            if (!length("rx", ref.width, &rx) || !length("ry", ref.height, &ry))
                return false;
            graphic = svgEllipseGraphic({cx, cy}, given("rx", rx), given("ry", ry), transform, ink);
            // A radius not given is the other one.
            if (!svgAttribute(a, "rx"))
                rx = ry;
            else if (!svgAttribute(a, "ry"))
                ry = rx;
        }
        if (rx > 0 && ry > 0)
            markerPath = svgOvalMarkerPath({cx, cy}, rx, ry, transform);
    } else if (name == "line") {
        platform::Point from, to;
        if (!length("x1", ref.width, &from.x) || !length("y1", ref.height, &from.y) ||
            !length("x2", ref.width, &to.x) || !length("y2", ref.height, &to.y))
            return false;
        graphic = svgLineGraphic(from, to, transform, ink);
    } else {
        Ref<BezierPath> path = BezierPath::path();
        if (name == "path") {
            std::uint64_t kinds = 0;
            // Path data is drawn up to its first error.
            if (const std::string* data = svgAttribute(a, "d");
                data && !appendSVGPathData(*data, *path, kinds, &error, k))
                leaveOut("d", *data);
        } else if (const std::string* points = svgAttribute(a, "points")) {
            std::vector<platform::Point> list;
            if (!parseSVGPoints(*points, &list, &error, k))
                leaveOut("points", *points);
            if (list.size() < 2)
                return true;
            if (name == "polygon")
                svgClosedLoadPoints(*path, list);
            else
                svgLoadPoints(*path, list);
        }
        if (path->isEmpty())
            return true;
        path->transformUsing(transform);
        if (!platform::isFinite(path->bounds()))
            return svgGeometryError(&error);
        graphic = name == "path" ? svgPathGraphic(path, ink) : svgPointsGraphic(path, name == "polygon", ink);
    }
    // A shape whose geometry is in error (a negative radius) is not drawn; the rest of the file is.
    if (error) {
        readerWarnings.push_back(std::string(name) + ": invalid geometry is not drawn");
        error = nullptr;
        return true;
    }
    if (!graphic)
        return true;
    if (!platform::isFinite(graphic->hiddenBounds()))
        return svgGeometryError(&error);
    loadGraphicTag(*graphic, open);
    // The shape takes its paint before its markers take theirs from it; a stroke painted apart lies under
    // them.
    Ref<VLDGraphic> strokePainter, fillPicture;
    if (!paintGraphic(*graphic, *style, &strokePainter, &fillPicture))
        return false;
    std::vector<Ref<VLDGraphic>> markerGraphics;
    if (strokePainter)
        markerGraphics.push_back(strokePainter);
    if (!applyMarkers(*graphic, markerPath.get(), &markerGraphics))
        return false;
    const std::string* paintOrder = inheritedProperty(open, "paint-order");
    std::vector<Ref<VLDGraphic>> painted =
        svgPaintOrdered(graphic, std::move(markerGraphics), paintOrder ? *paintOrder : "",
                        [this](VLDGraphic& made) { giveNewTag(made); });
    // A fill drawn apart lies where the shape paints its fill: under the shape, over a stroke painted first.
    if (fillPicture) {
        const auto shape = std::find(painted.begin(), painted.end(), graphic);
        painted.insert(shape == painted.end() ? painted.begin() : shape, fillPicture);
    }
    if (painted.size() == 1)
        return pushClipped(painted.front(), *style);
    // The shape and what its markers draw stay together.
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->setGroupEdit(kGroupEditFixed);
    group->setGroupArray(std::move(painted));
    shapeGroups.insert_or_assign(graphic.get(),
                                 std::pair{Ref<const VLDGraphic>(graphic), Ref<VLDGraphic>(group)});
    return pushClipped(group, *style);
}

const std::string* VLDXMLParserDelegate::ownProperty(const Open& element, std::string_view name) {
    if (const std::string* style = svgAttribute(element.attributes, "style");
        style && style->find(name) != std::string::npos) {
        SVGAttributes declared;
        Ref<const platform::ErrorInfo> ignored;
        parseSVGStyleText(*style, &declared, &ignored);
        const SVGAttributes trimmed = trimSVGAttributeWhitespace(std::move(declared));
        if (const std::string* value = svgAttribute(trimmed, name)) {
            propertyScratch = *value;
            return &propertyScratch;
        }
    }
    return svgAttribute(element.attributes, name);
}

const std::string* VLDXMLParserDelegate::inheritedProperty(const Open& open, std::string_view name) {
    if (const std::string* value = ownProperty(open, name))
        return value;
    for (auto it = openElements.rbegin(); it != openElements.rend(); ++it)
        if (const std::string* value = ownProperty(*it, name))
            return value;
    return nullptr;
}

namespace {

// The reader's language for systemLanguage: the language of the locale, English when it names none.
std::string readerLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value)
            continue;
        std::string language(value);
        language = language.substr(0, language.find_first_of("_.@"));
        if (language.empty() || language == "C" || language == "POSIX")
            break;
        return lowered(language);
    }
    return "en";
}

// Whether a conditional attribute list holds: no extensions are supported; a language list holds when one
// of its languages is the reader's or a variant of it ("en-GB" for "en").
bool conditionsHold(const platform::XmlParserDelegate::Attributes& attributes) {
    if (svgAttribute(attributes, "requiredExtensions"))
        return false;
    const std::string* languages = svgAttribute(attributes, "systemLanguage");
    if (!languages)
        return true;
    static const std::string language = readerLanguage();
    std::size_t at = 0;
    while (at <= languages->size()) {
        const std::size_t end = std::min(languages->find(',', at), languages->size());
        std::string tag = lowered(std::string_view(*languages).substr(at, end - at));
        tag.erase(0, tag.find_first_not_of(" \t\r\n"));
        tag.erase(tag.find_last_not_of(" \t\r\n") + 1);
        if (tag == language ||
            (tag.starts_with(language) && tag.size() > language.size() && tag[language.size()] == '-'))
            return true;
        at = end + 1;
    }
    return false;
}

} // namespace

bool VLDXMLParserDelegate::rendersElement(const Open& open) {
    Open* parent = openElements.empty() ? nullptr : &openElements.back();
    const bool inSwitch = parent && parent->isSwitch;
    if (inSwitch && parent->switchChose)
        return false;
    if (!conditionsHold(open.attributes))
        return false;
    // The first child that qualifies is the switch's choice, even one that displays nothing.
    if (inSwitch)
        parent->switchChose = true;
    const std::string* display = ownProperty(open, "display");
    return !(display && *display == "none");
}

void VLDXMLParserDelegate::applyLineStyle(VLDSVGGraphicStyle& style) const {
    // Some producers write a line's colour as its fill: it is drawn as a stroke in that colour.
    if (readSettings.generatorCode == VLDSVGReadSettings::kGeneratorIllustrator && !style.drawsLine() &&
        style.drawsFill()) {
        style.setDrawsLine(true);
        style.setLineColor(style.fillColor());
    }
    style.setDrawsFill(false);
}

bool VLDXMLParserDelegate::placeGraphic(const Ref<VLDGraphic>& graphic, const VLDSVGGraphicStyle& style) {
    Ref<VLDGraphic> strokePainter, fillPicture;
    if (!paintGraphic(*graphic, style, &strokePainter, &fillPicture))
        return false;
    Ref<VLDGraphic> placed = strokePainter ? svgWithStrokePainter(graphic, strokePainter) : graphic;
    if (fillPicture) {
        const Ref<VLDGroup> group = platform::make<VLDGroup>();
        group->setGroupEdit(kGroupEditFixed);
        group->setGroupArray({fillPicture, placed});
        placed = group;
    }
    return pushClipped(placed, style);
}

VLDSVGPaintServers VLDXMLParserDelegate::paintServers() const {
    return {[this](std::string_view reference) { return gradientNamed(reference); },
            [this](std::string_view reference) { return patternNamed(reference); }};
}

bool VLDXMLParserDelegate::paintGraphic(VLDGraphic& graphic, const VLDSVGGraphicStyle& style,
                                        Ref<VLDGraphic>* strokePainter, Ref<VLDGraphic>* fillPicture,
                                        Ref<const BezierPath> box) {
    VLDSVGPaintServers servers = paintServers();
    servers.box = std::move(box);
    bool missing = false;
    // Leaning pattern tiles are pictures, which count against the pixels composed pictures may take.
    VLDSVGFillPicture picture{nullptr, &blendPixelBudget};
    if (!applySVGPaintServers(graphic, style, servers, transformStack.back(), referenceSize, &missing, &error,
                              strokePainter, fillPicture ? &picture : nullptr))
        return abortWithRecordedError();
    if (picture.picture && fillPicture)
        *fillPicture = croppedToOutline(picture.picture, graphic);
    // A gradient further down the file is known when the drawing is read again.
    if (missing && !secondPass)
        needsSecondPass = true;
    return true;
}

void VLDXMLParserDelegate::setStyleStackFilters() {
    styleStack->setFilterReadable([this](std::string_view value) { return dropShadowFilterNamed(value); });
}

const VLDSVGDropShadowFilter* VLDXMLParserDelegate::dropShadowFilterNamed(std::string_view value) const {
    const std::string reference = VLDSVGDropShadowFilter::filterReference(value);
    if (reference.empty())
        return nullptr;
    const auto found = dropShadowFilters.find(reference.substr(1));
    return found == dropShadowFilters.end() ? nullptr : &found->second;
}

bool VLDXMLParserDelegate::pushClipped(const Ref<VLDGraphic>& graphic, const VLDSVGGraphicStyle& style) {
    // A drop-shadow filter is the graphic's shadow; the clip cuts the shadow too, as SVG clips the
    // filtered picture.
    if (const std::string* filter = styleStack->elementFilter())
        if (const VLDSVGDropShadowFilter* drop = dropShadowFilterNamed(*filter))
            if (const Ref<const VLDShadow> shadow =
                    drop->shadowUnder(transformStack.back(), readSettings.pixelScale))
                graphic->setGraphicShadow(shadow);
    Ref<VLDGraphic> placed = graphic;
    if (!style.svgStyleClipURI().empty()) {
        if (const VLDSVGClipPath* clip = clipPathNamed(style.svgStyleClipURI())) {
            placed = clip->vldCropGraphicWithGraphic(graphic, transformStack.back(), readSettings.pixelScale,
                                                     [this](VLDGraphic& made) { giveNewTag(made); });
            if (placed && placed != graphic)
                // The crop path's reference must survive the document's tagging of the rest.
                retagMembers(*placed);
        } else if (!secondPass) {
            // Only a clip path further down the file is known when the drawing is read again; one known
            // already that changes nothing changes nothing then either.
            needsSecondPass = true;
        }
    }
    if (placed && !styleStack->elementBlendMode().empty())
        if (const Ref<VLDGraphic> blended = svgBlendedPicture(*placed, styleStack->elementBlendMode(),
                                                              blendBackdrop(), &blendPixelBudget)) {
            blended->setGraphicTag(placed->graphicTag());
            blended->setGraphicTagString(placed->graphicTagString());
            blended->setNameGraphic(placed->nameGraphic());
            placed = blended;
            readerWarnings.emplace_back("mix-blend-mode: the blended colours are drawn as a picture");
        }
    // A clip that misses the graphic leaves it out.
    if (placed)
        pushGraphic(placed);
    return true;
}

std::vector<const VLDGraphic*> VLDXMLParserDelegate::blendBackdrop() const {
    std::vector<const VLDGraphic*> backdrop;
    std::size_t first = groupStack.size();
    while (first > 0 && !groupStack[first - 1].isolated)
        --first;
    // Inside definitions nothing of the drawing lies below.
    if (first == 0 && defsHold.empty() && drawingGraphics)
        for (const Ref<VLDGraphic>& graphic : *drawingGraphics)
            backdrop.push_back(graphic.get());
    // An isolated group's own members still lie below what it places next.
    for (std::size_t i = first > 0 ? first - 1 : 0; i < groupStack.size(); ++i)
        for (const Ref<VLDGraphic>& member : groupStack[i].members)
            backdrop.push_back(member.get());
    return backdrop;
}

bool VLDXMLParserDelegate::endClipPath(const Open& open) {
    if (groupStack.empty())
        return svgParseError(&error);
    OpenGroup ended = std::move(groupStack.back());
    groupStack.pop_back();
    styleStack->setReadingClipPath(false);
    const bool popped = popAttributes(open);
    endDefs();
    if (!popped || secondPass)
        return popped;
    const std::string* id = svgAttribute(open.attributes, "id");
    const std::string* units = svgAttribute(open.attributes, "clipPathUnits");
    const Ref<VLDSVGClipPath> clip = platform::make<VLDSVGClipPath>(
        id ? *id : std::string(), units && lowered(*units) == "objectboundingbox"
                                      ? VLDSVGClipPath::Units::boundingBox
                                      : VLDSVGClipPath::Units::userSpace);
    clip->setClipVLDGraphics(ended.members);
    if (open.firstOfId) {
        clipPaths.push_back(clip);
        clipPathIds.try_emplace(clip->clipPathID(), clip.get());
    }
    return true;
}

bool VLDXMLParserDelegate::startSymbol(Open& open) {
    if (!countGraphic())
        return false;
    // A symbol is read in its own coordinates, like a definition, and drawn only where a use places it.
    defsHold.push_back({std::move(groupStack), std::move(transformStack)});
    groupStack.clear();
    transformStack.assign(1, AffineTransform());
    if (open.kind == Kind::clipPath)
        styleStack->setReadingClipPath(true);
    if (!commonPush(open, transformStack.back())) {
        endDefs();
        return false;
    }
    // A symbol takes no transform of its own, as SVG 1.1 has it: the use that places it does.
    if (open.kind == Kind::symbol && open.pushedTransform) {
        transformStack.pop_back();
        open.pushedTransform = false;
    }
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->setGroupEdit(kGroupEditFixed);
    groupStack.push_back({group, {}});
    return true;
}

bool VLDXMLParserDelegate::endSymbol(const Open& open) {
    if (groupStack.empty())
        return svgParseError(&error);
    OpenGroup ended = std::move(groupStack.back());
    groupStack.pop_back();
    const bool popped = popAttributes(open);
    endDefs();
    if (!popped)
        return false;
    if (ended.members.empty() || secondPass)
        return true;
    Ref<VLDGraphic> result = ended.group;
    // A symbol wrapping one group is that group.
    if (ended.members.size() == 1 && dynamic_cast<VLDGroup*>(ended.members[0].get()))
        result = ended.members[0];
    else
        ended.group->setGroupArray(std::move(ended.members));
    if (auto* group = dynamic_cast<VLDGroup*>(result.get()))
        group->setGroupEdit(kGroupEditFixed);
    loadGraphicTag(*result, open);
    SymbolViewport viewport;
    platform::Rect box;
    if (const std::string* viewBox = svgAttribute(open.attributes, "viewBox")) {
        if (parseSVGViewBox(viewBox, &box, &error, readSettings.pixelScale))
            viewport.box = box;
        else
            leaveOut("viewBox", *viewBox);
    }
    viewport.flags = aspectFlags(open.attributes);
    // Its "style" may show what overflows, as a nested svg's may.
    const std::string* overflow = ownProperty(open, "overflow");
    viewport.clips = !(overflow && (*overflow == "visible" || *overflow == "auto"));
    symbolViewports[result.get()] = viewport;
    defs.push_back(result);
    indexIds(*result, defIds);
    return true;
}

namespace {

std::size_t graphicCount(const VLDGraphic& graphic) {
    std::size_t count = 1;
    if (const auto* group = dynamic_cast<const VLDGroup*>(&graphic))
        for (const Ref<VLDGraphic>& member : group->groupArray())
            count += graphicCount(*member);
    return count;
}

// Gives every graphic of a placed copy the placing element's style where its own element set nothing. The
// style's colours carry the opacity of the use and the groups around it; the colours the copy keeps of its
// own take that opacity too.
void applyUseStyle(VLDGraphic& graphic, const VLDGraphicStyle& style, double opacity) {
    if (auto* group = dynamic_cast<VLDGroup*>(&graphic)) {
        for (const Ref<VLDGraphic>& member : group->groupArray())
            applyUseStyle(*member, style, opacity);
        return;
    }
    if (!graphic.graphicStyle())
        return;
    Ref<VLDMutableGraphicStyle> own;
    std::uint32_t inherits = VLDSVGGraphicStyle::kInheritAll;
    const auto* svg = dynamic_cast<const VLDSVGGraphicStyle*>(graphic.graphicStyle().get());
    if (svg) {
        own = svg->copy();
        inherits = svg->svgStyleInheritance();
    } else {
        own = VLDMutableGraphicStyle::withGraphicStyle(*graphic.graphicStyle());
    }
    applySVGGraphicStyle(*own, style);
    // A currentColor paint of a definition that set no colour takes the use's.
    const auto* placing = dynamic_cast<const VLDSVGGraphicStyle*>(&style);
    if (svg && placing && placing->svgCurrentColor() &&
        (inherits & VLDSVGGraphicStyle::kInheritCurrentColor)) {
        const Ref<const platform::Color>& current = placing->svgCurrentColor();
        const auto recoloured = [&](const Ref<const platform::Color>& color) {
            return current->colorWithAlphaComponent(color ? color->alphaComponent() : 1.0);
        };
        if (svg->svgFillIsCurrentColor())
            own->setFillColor(recoloured(own->fillColor()));
        if (svg->svgStrokeIsCurrentColor())
            own->setLineColor(recoloured(own->lineColor()));
    }
    if (opacity < 1) {
        const auto faded = [&](const Ref<const platform::Color>& color) {
            return color ? color->colorWithAlphaComponent(color->alphaComponent() * opacity) : color;
        };
        if (!(inherits & VLDSVGGraphicStyle::kInheritFillOpacity))
            own->setFillColor(faded(own->fillColor()));
        if (!(inherits & VLDSVGGraphicStyle::kInheritStrokeOpacity))
            own->setLineColor(faded(own->lineColor()));
    }
    graphic.setGraphicStyle(own);
}

} // namespace

void VLDXMLParserDelegate::retagMembers(VLDGraphic& graphic) {
    auto* group = dynamic_cast<VLDGroup*>(&graphic);
    if (!group)
        return;
    // Every copy is a graphic of its own; a crop keeps pointing at its path by the path's new tag.
    auto* crop = dynamic_cast<VLDCrop*>(group);
    const VLDGraphic* cropPath = crop ? crop->cropPath() : nullptr;
    for (const Ref<VLDGraphic>& member : group->groupArray()) {
        giveNewTag(*member);
        retagMembers(*member);
        if (member.get() == cropPath)
            crop->setCropPathID(member->graphicTagString());
    }
}

VLDGraphic* VLDXMLParserDelegate::linkObject(std::string_view reference) const {
    if (reference.size() < 2 || reference.front() != '#')
        return nullptr;
    // Looked up in indexes: a file of thousands of uses must not search every graphic for each.
    const std::string id(reference.substr(1));
    for (const bool byName : {false, true})
        for (const IdIndex* index : {&drawnIds, &defIds, &firstPassIds}) {
            const auto& ids = byName ? index->names : index->tags;
            if (const auto found = ids.find(id); found != ids.end())
                return found->second;
        }
    return nullptr;
}

bool VLDXMLParserDelegate::endUseGraphic(const Open& open) {
    const Attributes& a = open.attributes;
    const std::string* href = svgAttribute(a, "xlink:href");
    if (!href)
        href = svgAttribute(a, "href");
    // A use inside the element it names would hold itself: it draws nothing.
    const bool insideTarget = href && href->starts_with("#") &&
                              std::any_of(openElements.begin(), openElements.end(), [&](const Open& outer) {
                                  const std::string* id = svgAttribute(outer.attributes, "id");
                                  return id && outer.firstOfId && *id == std::string_view(*href).substr(1);
                              });
    if (insideTarget)
        return popAttributes(open);
    const VLDGraphic* target = href ? linkObject(*href) : nullptr;
    if (const auto drawn = target ? shapeGroups.find(target) : shapeGroups.end(); drawn != shapeGroups.end())
        target = drawn->second.second.get();
    if (!target) {
        // A definition or graphic further down the file is known when the drawing is read again.
        if (!secondPass && href && href->starts_with("#")) {
            needsSecondPass = true;
            unresolvedUse = true;
        }
        return popAttributes(open);
    }
    double x = 0, y = 0;
    readLength(a, "x", referenceSize.width, &x);
    readLength(a, "y", referenceSize.height, &y);
    // Copies of groups of uses multiply: the copy counts against the file's graphics as a whole.
    graphicsMade += graphicCount(*target);
    if (graphicsMade > readSettings.maxGraphics)
        return fail(&svgParseError);
    const AffineTransform& transform = transformStack.back();
    // A symbol is drawn in a viewport the use makes: at x and y, the use's width and height (100 % when
    // not given), its viewBox fitted into it. Other elements are placed by x and y alone.
    AffineTransform placement = AffineTransform::translation(x, y);
    std::optional<platform::Rect> port;
    AffineTransform portTransform = transform;
    if (const auto symbol = symbolViewports.find(target); symbol != symbolViewports.end()) {
        platform::Rect made{{x, y}, referenceSize};
        readLength(a, "width", referenceSize.width, &made.size.width);
        readLength(a, "height", referenceSize.height, &made.size.height);
        if (symbol->second.box)
            placement = svgViewBoxTransform(*symbol->second.box, symbol->second.flags, made);
        if (symbol->second.clips)
            port = made;
    } else if (const auto nested = nestedViewports.find(target); nested != nestedViewports.end()) {
        nestedUsePlacement(nested->second, a, x, y, &placement, &port, &portTransform);
        portTransform.appendTransform(transform);
    }
    placement.appendTransform(transform);
    Ref<VLDGraphic> copy = svgCopyForPlacement(*target, placement);
    copy->transformGraphicAndGradientFill(VLDAffineTrans(placement));
    const Ref<VLDSVGGraphicStyle> style = styleStack->svgGraphicStyleWithTransform(transform);
    applyUseStyle(*copy, *style, styleStack->elementOpacity());
    // A gradient or pattern the use paints with is laid over the box of what it places.
    const VLDSVGPaintServers servers = paintServers();
    const VLDSVGContextPaintServers contextServers{servers, transform, referenceSize,
                                                   BezierPath::pathWithRect(copy->hiddenBounds())};
    if (const Ref<VLDGraphic> painter = applySVGContextPaint(*copy, *target, style.get(), &contextServers))
        copy = svgWithStrokePainter(copy, painter);
    clearCopiedNames(*copy);
    retagMembers(*copy);
    const Ref<VLDGraphic> placed = port ? clippedToViewport(copy, *port, portTransform) : copy;
    if (!placed)
        return popAttributes(open);
    // The name goes to what is placed, its viewport's crop included, so that a use of this use is cut too.
    loadGraphicTag(*placed, open);
    // The use's context paints are the copy's, given above: placing the copy must not take them again.
    Ref<VLDSVGGraphicStyle> placing = style;
    for (const bool fill : {true, false}) {
        const std::string& reference = fill ? style->svgStyleURI() : style->svgStrokeURI();
        if (reference != kSVGContextFill && reference != kSVGContextStroke)
            continue;
        if (placing == style)
            placing = style->copy();
        fill ? placing->setSVGStyleURI({}) : placing->setSVGStrokeURI({});
    }
    return placeGraphic(placed, *placing) && popAttributes(open);
}

void VLDXMLParserDelegate::nestedUsePlacement(const NestedViewport& nested, const Attributes& a, double x,
                                              double y, AffineTransform* placement,
                                              std::optional<platform::Rect>* port,
                                              AffineTransform* portTransform) {
    // The use's width and height stand in for the svg's own; its x and y move the whole viewport.
    platform::Rect made = nested.port;
    readLength(a, "width", referenceSize.width, &made.size.width);
    readLength(a, "height", referenceSize.height, &made.size.height);
    AffineTransform inner = nested.box ? svgViewBoxTransform(*nested.box, nested.flags, made)
                                       : AffineTransform::translation(made.origin.x, made.origin.y);
    inner.appendTransform(nested.outer);
    // The content was read into the svg's own viewport: taken back out of it and into the use's.
    AffineTransform refit = nested.inner;
    if (refit.invert()) {
        refit.appendTransform(inner);
        refit.appendTransform(*placement);
        *placement = refit;
    }
    // The viewport is cut in the space around the svg, moved as the content is.
    *portTransform = nested.outer;
    portTransform->appendTransform(AffineTransform::translation(x, y));
    if (nested.clips)
        *port = made;
}

bool VLDXMLParserDelegate::startSVGDrawing(const Attributes& attributes) {
    const double k = readSettings.pixelScale;
    const std::string* width = svgAttribute(attributes, "width");
    const std::string* height = svgAttribute(attributes, "height");
    const std::string* viewBox = svgAttribute(attributes, "viewBox");
    platform::Size viewBoxSize;
    if (!viewBox) {
        if (!parseSVGLength(width, drawingSize.width, &drawingSize.width, &error, k) ||
            !parseSVGLength(height, drawingSize.height, &drawingSize.height, &error, k))
            return false;
    } else {
        platform::Rect box;
        if (!parseSVGViewBox(viewBox, &box, &error, k))
            return false;
        drawingSize = box.size;
        viewBoxSize = box.size;
        // A file has no window to take a percentage of: such a side is left to the viewBox's proportions,
        // as where the file is an image in a page.
        const auto given = [](const std::string* side) {
            return side &&
                   !std::string_view(*side).substr(0, side->find_last_not_of(" \t\r\n") + 1).ends_with('%');
        };
        if (!viewingTransform(attributes, box, given(width), given(height)))
            return false;
    }
    if (!(drawingSize.width > 0 && drawingSize.height > 0 && std::isfinite(drawingSize.width) &&
          std::isfinite(drawingSize.height)))
        return svgGeometryError(&error);
    if (readSettings.embeddingPlacement) {
        AffineTransform placed = viewingBoxTransform.value_or(AffineTransform());
        placed.appendTransform(readSettings.embeddingPlacement(drawingSize));
        viewingBoxTransform = placed;
    }
    if (viewingBoxTransform)
        transformStack.push_back(*viewingBoxTransform);
    drawingGraphics.emplace();
    // Percentages of user space refer to the viewBox, which the viewing transform then fits to the page.
    referenceSize = viewBox ? viewBoxSize : drawingSize;
    return true;
}

bool VLDXMLParserDelegate::viewingTransform(const Attributes& attributes, const platform::Rect& box,
                                            bool hasWidth, bool hasHeight) {
    const double k = readSettings.pixelScale;
    const double vx = box.origin.x, vy = box.origin.y, vw = box.size.width, vh = box.size.height;
    const bool shifted = std::fabs(vx) > kOriginSlack || std::fabs(vy) > kOriginSlack;
    // Without a size of its own the drawing is the viewBox, shifted to its origin.
    if (!hasWidth && !hasHeight) {
        if (shifted)
            viewingBoxTransform = AffineTransform::translation(-vx, -vy);
        return true;
    }
    double width = vw, height = vh;
    if (!parseSVGLength(svgAttribute(attributes, "width"), vw, &width, &error, k) ||
        !parseSVGLength(svgAttribute(attributes, "height"), vh, &height, &error, k))
        return false;
    // One side alone keeps the viewBox's proportions.
    if (!hasHeight && vw > 0)
        height = vh * width / vw;
    if (!hasWidth && vh > 0)
        width = vw * height / vh;
    drawingSize = {width, height};
    // A viewport without area shows nothing: no page can be made of it.
    if (!(width > 0 && height > 0 && std::isfinite(width) && std::isfinite(height)))
        return svgGeometryError(&error);
    if (std::fabs(width - vw) <= kSizeSlack && std::fabs(height - vh) <= kSizeSlack && !shifted)
        return true;

    const std::uint32_t flags = aspectFlags(attributes);
    AffineTransform v;
    if (vw > kSmallestViewBoxSide && vh > kSmallestViewBoxSide) {
        const double sx = width / vw, sy = height / vh;
        if (std::fabs(sx - sy) < kUniformScaleSlack) {
            v = AffineTransform::scaling(sx, sx);
        } else if (flags & kSVGAspectNone) {
            v = AffineTransform::scaling(sx, sy);
        } else if (flags & kSVGAspectMeet) {
            const double s = std::min(sx, sy);
            double tx = 0, ty = 0;
            if (s == sy)
                tx = flags & kSVGAlignXMid   ? width / 2 - vw * s / 2
                     : flags & kSVGAlignXMax ? width - vw * s
                                             : 0;
            else
                ty = flags & kSVGAlignYMid   ? height / 2 - vh * s / 2
                     : flags & kSVGAlignYMax ? height - vh * s
                                             : 0;
            v = AffineTransform::scaling(s, s);
            v.appendTransform(AffineTransform::translation(tx, ty));
        } else if (flags & kSVGAspectSlice) {
            // Slicing extends the drawing over more pages instead of cropping it.
            const bool across = sx < sy;
            const std::optional<SliceAxis> slice =
                across ? sliceAxis(sy, vw, width, flags & kSVGAlignXMid, flags & kSVGAlignXMax, true,
                                   readSettings.maxPagesPerSide)
                       : sliceAxis(sx, vh, height, flags & kSVGAlignYMid, flags & kSVGAlignYMax, false,
                                   readSettings.maxPagesPerSide);
            if (!slice)
                return svgGeometryError(&error);
            (across ? pagesAcross : pagesDown) = slice->pages;
            (across ? drawingSize.width : drawingSize.height) = slice->extent;
            v = slice->transform;
        }
    }
    if (shifted)
        v.prependTransform(AffineTransform::translation(-vx, -vy));
    viewingBoxTransform = v;
    return true;
}

bool VLDXMLParserDelegate::endSVGDrawing() {
    std::vector<Ref<VLDGraphic>> graphics = std::move(*drawingGraphics);
    drawingGraphics->clear();
    if (!secondPass && unresolvedUse)
        firstPassGraphics = graphics;
    // Graphics that wait for definitions further down appear when the drawing is read again.
    if (graphics.empty() && !secondPass && secondPassNeeded())
        return true;
    if (graphics.empty())
        return svgNoGraphicsError(&error);
    const auto groupName = [](const VLDGraphic& g) -> std::string {
        if (g.nameGraphic())
            return *g.nameGraphic();
        return g.graphicTagString();
    };
    bool allGroups = graphics.size() <= kMostGroupLayers;
    bool allNamed = true;
    bool someLayer = false;
    for (const Ref<VLDGraphic>& g : graphics) {
        if (!dynamic_cast<const VLDGroup*>(g.get())) {
            allGroups = false;
            break;
        }
        const std::string name = groupName(*g);
        allNamed = allNamed && name.size() >= 2;
        someLayer = someLayer || lowered(name).find("layer") != std::string::npos;
    }
    // A lone group is a layer unless it crops; a crop group is then a layer only when named.
    const bool loneGroup = graphics.size() == 1 && graphics[0]->isPlainGroup();
    resultLayers.clear();
    if (allGroups && (loneGroup || someLayer || allNamed)) {
        for (const Ref<VLDGraphic>& g : graphics) {
            const auto* group = static_cast<const VLDGroup*>(g.get());
            const Ref<VLDLayer> layer = platform::make<VLDLayer>();
            std::string name = groupName(*group);
            layer->setLayerName(name.empty() ? "Layer " + std::to_string(resultLayers.size() + 1) : name);
            layer->setLayerLoaded(true);
            // Groups of a kind of their own (a free transform) stay whole, so they keep what they carry.
            if (group->isPlainGroup())
                for (const Ref<VLDGraphic>& member : group->groupArray())
                    layer->addGraphic(member);
            else
                layer->addGraphic(g);
            resultLayers.insert(resultLayers.begin(), layer);
        }
        const auto named = [&](auto&& test) {
            return std::find_if(resultLayers.begin(), resultLayers.end(),
                                [&](const Ref<VLDLayer>& l) { return test(l->layerName().value_or("")); });
        };
        if (named([](const std::string& n) { return n == "Paper"; }) == resultLayers.end()) {
            auto paper = named([](const std::string& n) { return n == "layer_Paper"; });
            if (paper == resultLayers.end())
                paper =
                    named([](const std::string& n) { return lowered(n).find("paper") != std::string::npos; });
            if (paper != resultLayers.end())
                (*paper)->setLayerName("Paper");
            else if (resultLayers.size() == 1)
                resultLayers[0]->setLayerName("Paper");
            else
                resultLayers.push_back(VLDLayer::paperLayer());
        }
    } else {
        const Ref<VLDLayer> layer = platform::make<VLDLayer>();
        layer->setLayerName("Paper");
        layer->setLayerLoaded(true);
        for (const Ref<VLDGraphic>& g : graphics)
            layer->addGraphic(g);
        resultLayers.push_back(layer);
    }
    return true;
}
