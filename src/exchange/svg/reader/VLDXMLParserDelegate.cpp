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
// An id of this many hexadecimal digits is a graphic tag written by this program.
constexpr std::size_t kTagStringLength = 8;

bool contains(std::span<const std::string_view> names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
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
    for (auto& [id, record] : idRecords)
        record.metThisPass = false;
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
    namespaces.clear();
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

void VLDXMLParserDelegate::didStartElementTaking(std::string_view writtenName, Attributes&& attributes) {
    ++depth;
    if (error || skipDepth != 0)
        return;
    const std::string_view name = namespaces.enter(writtenName, attributes, depth);
    // An element of another namespace draws nothing, nor does its content; as the root it is no drawing.
    if (name.empty() && drawingGraphics) {
        skipDepth = depth;
        return;
    }
    const SVGLengthContextScope lengths(lengthContext());
    Open open;
    open.name = std::string(name);
    open.attributes = trimSVGAttributeWhitespace(std::move(attributes));
    if (const std::string* id = svgAttribute(open.attributes, "id")) {
        IdRecord& record = idRecords[*id];
        open.firstOfId = !record.metThisPass;
        record.metThisPass = true;
        // Inside definitions too: their transform stack starts afresh, so this is the transform of the
        // element's parents within them.
        if (open.firstOfId) {
            record.parentTransform = transformStack.back();
            record.styleDepth = styleStack->depth();
        }
        startRecordingCharacters(open, record);
    }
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
    const bool region = name == "flowRegion" || name == "flowRegionExclude";
    // A link inside text is a span of it.
    const bool span = inText && (contains(kSpanElements, name) || name == "a");
    if (inText && !span && !region) {
        skipDepth = depth;
        return;
    }
    // A span that does not display takes no room either: its text is left out.
    if (span)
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
    if (name == "text" || name == "flowRoot" || span) {
        open.kind = name == "text" || name == "flowRoot" ? Kind::text : Kind::tspan;
        if (startTextElement(open, entry))
            openElements.push_back(std::move(open));
        return;
    }
    if (contains(kSpanElements, name)) {
        skipDepth = depth;
        return;
    }
    if (region) {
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
    namespaces.leave(closing);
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
    const std::string lower = svgLowercased(text);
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
    const platform::Point origin = transformOriginOf(styleStack->elementTransformOrigin());
    AffineTransform own;
    if (!parseSVGTransformAttribute(transform, &own, &error, readSettings.pixelScale))
        return false;
    composed->prependTransform(AffineTransform::about(origin, own));
    return true;
}

platform::Point VLDXMLParserDelegate::transformOriginOf(const std::string* value) {
    platform::Point origin;
    if (value &&
        !parseSVGTransformOrigin(*value, {{0, 0}, referenceSize}, &origin, &error, readSettings.pixelScale)) {
        leaveOut("transform-origin", *value);
        return {};
    }
    return origin;
}

platform::Point VLDXMLParserDelegate::definitionTransformOrigin(const Attributes& attributes) {
    const platform::Point origin = transformOriginOf(svgAttribute(attributes, "transform-origin"));
    // Gradients and patterns keep their transforms in user units.
    return {origin.x / readSettings.pixelScale, origin.y / readSettings.pixelScale};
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
    return fail(&svgTooManyGraphicsError);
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
    if (auto* group = graphic.asGroup())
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
            // A radius in percent is of the viewport's diagonal over the square root of two.
            if (!length("r", std::hypot(ref.width, ref.height) / M_SQRT2, &rx))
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
        return svgLowercased(language);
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
        std::string tag = svgLowercased(std::string_view(*languages).substr(at, end - at));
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
    // The clip's own transform in the drawing: what its members were read with beyond its parent's.
    AffineTransform own;
    if (open.pushedTransform && transformStack.size() >= 2) {
        own = transformStack[transformStack.size() - 2];
        if (!own.invert())
            own = AffineTransform();
        own.appendTransform(transformStack.back());
    }
    const bool popped = popAttributes(open);
    endDefs();
    if (!popped || secondPass)
        return popped;
    const std::string* id = svgAttribute(open.attributes, "id");
    const std::string* units = svgAttribute(open.attributes, "clipPathUnits");
    const Ref<VLDSVGClipPath> clip = platform::make<VLDSVGClipPath>(
        id ? *id : std::string(), units && svgLowercased(*units) == "objectboundingbox"
                                      ? VLDSVGClipPath::Units::boundingBox
                                      : VLDSVGClipPath::Units::userSpace);
    clip->setClipVLDGraphics(ended.members);
    clip->setOwnTransform(own);
    if (open.firstOfId) {
        clipPaths.push_back(clip);
        clipPathIds.try_emplace(clip->clipPathID(), clip.get());
    }
    return true;
}
