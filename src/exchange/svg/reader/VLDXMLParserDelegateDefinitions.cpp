// The SVG reader's definitions that are drawn only where something refers to them: definition blocks,
// style sheets, markers, gradients, clip paths and patterns, read in their own coordinates and kept by id.

#include "exchange/svg/reader/VLDXMLParserDelegate.h"

#include "attributes/VLDGraphicStyle.h"
#include "exchange/svg/reader/VLDSVGClipPath.h"
#include "exchange/svg/reader/VLDSVGGradient.h"
#include "exchange/svg/reader/VLDSVGGraphicStyle.h"
#include "exchange/svg/reader/VLDSVGMarker.h"
#include "exchange/svg/reader/VLDSVGPaintServers.h"
#include "exchange/svg/reader/VLDSVGPattern.h"
#include "exchange/svg/reader/VLDSVGPlacedCopy.h"
#include "exchange/svg/reader/VLDSVGStyleStack.h"
#include "exchange/svg/reader/VLDSVGStyleText.h"
#include "exchange/svg/reader/VLDSVGValues.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDErrorCatalogue.h"
#include "model/VLDGraphic.h"
#include "model/VLDGroup.h"
#include "model/VLDGroupEdit.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/TextCompare.h"

using platform::Ref;

namespace {

// A style sheet this short holds no rule.
constexpr std::size_t kShortestStyleSheetText = 3;

// Line widths of graphic and its members times factor: placing a copy moves its outline only, and a
// marker's content strokes in the units of the marker.
void scaleLineWidths(VLDGraphic& graphic, double factor) {
    if (auto* group = graphic.asGroup()) {
        for (const Ref<VLDGraphic>& member : group->groupArray())
            scaleLineWidths(*member, factor);
        return;
    }
    const Ref<const VLDGraphicStyle> style = graphic.graphicStyle();
    if (!style || !style->drawsLine())
        return;
    const auto* svg = dynamic_cast<const VLDSVGGraphicStyle*>(style.get());
    const Ref<VLDMutableGraphicStyle> scaled =
        svg ? Ref<VLDMutableGraphicStyle>(svg->copy()) : VLDMutableGraphicStyle::withGraphicStyle(*style);
    scaled->setLineWidth(style->lineWidth() * factor);
    graphic.setGraphicStyle(scaled);
}

} // namespace

void VLDXMLParserDelegate::startDefs() {
    defsHold.push_back({std::move(groupStack), std::move(transformStack)});
    groupStack.clear();
    // Definitions are read in their own coordinates: where they are used, the user's transform places them.
    transformStack.assign(1, AffineTransform());
    // Definitions after drawing content are only usable when the drawing is read again.
    if (!drawingGraphics->empty())
        needsSecondPass = true;
}

void VLDXMLParserDelegate::endDefs() {
    if (defsHold.empty())
        return;
    groupStack = std::move(defsHold.back().groups);
    transformStack = std::move(defsHold.back().transforms);
    defsHold.pop_back();
}

void VLDXMLParserDelegate::startStyle(const Attributes& attributes) {
    // A style sheet without a type is CSS, as SVG defines.
    const std::string* type = svgAttribute(attributes, "type");
    lookingForStyleSubstitutions = !type || type->empty() || platform::equalsIgnoringCase(*type, "text/css");
    styleSheetText.clear();
}

void VLDXMLParserDelegate::endStyle() {
    if (lookingForStyleSubstitutions && !secondPass)
        readStyleSheet(styleSheetText);
    styleSheetText.clear();
    lookingForStyleSubstitutions = false;
}

void VLDXMLParserDelegate::readStyleSheet(std::string_view text) {
    if (text.size() < kShortestStyleSheetText)
        return;
    if (!css)
        css = std::make_unique<VLDSVGStyleSubstitutions>();
    Ref<const platform::ErrorInfo> sheetError;
    // A broken rule ends the sheet; the rules before it apply and the drawing is still read.
    if (!parseCSSStyleSheetText(text, css.get(), &sheetError))
        readerWarnings.push_back("style sheet: " + sheetError->description());
    // Rules for graphics already read take effect when the drawing is read again.
    if (!drawingGraphics->empty() && !css->empty())
        needsSecondPass = true;
}

bool VLDXMLParserDelegate::endMarker(const Open& open) {
    if (groupStack.empty())
        return svgParseError(&error);
    OpenGroup ended = std::move(groupStack.back());
    groupStack.pop_back();
    const bool popped = popAttributes(open);
    endDefs();
    if (!popped)
        return false;
    if (secondPass) {
        // Content that named what comes later in the file found nothing the first time: the marker
        // takes what it finds now.
        const std::string* id = svgAttribute(open.attributes, "id");
        const auto found = id && open.firstOfId ? markerIds.find(*id) : markerIds.end();
        if (found != markerIds.end() && found->second->markerGraphics().empty())
            found->second->markerAddGraphics(ended.members);
        return true;
    }
    const Ref<VLDSVGMarker> marker = platform::make<VLDSVGMarker>();
    std::vector<std::string> leftOut;
    marker->loadFromAttributes(open.attributes, referenceSize, readSettings.pixelScale, &leftOut);
    for (const std::string& name : leftOut)
        leaveOut(name, *svgAttribute(open.attributes, name));
    marker->markerAddGraphics(ended.members);
    if (open.firstOfId) {
        markers.push_back(marker);
        markerIds.try_emplace(marker->markerID(), marker.get());
    }
    return true;
}

bool VLDXMLParserDelegate::applyMarkers(VLDGraphic& graphic, const platform::BezierPath* markerPath,
                                        std::vector<Ref<VLDGraphic>>* markerGraphics) {
    const VLDSVGMarkerSet set{markerForProperty("marker-start"), markerForProperty("marker-mid"),
                              markerForProperty("marker-end")};
    const Ref<platform::BezierPath> path = markerPath ? markerPath->copy() : graphic.bezPath();
    if (set.empty() || !path)
        return true;
    const platform::AffineTransform& transform = transformStack.back();
    // Markers in stroke-width units scale by the stroke's width in the path's own user units.
    const double lineWidth = styleStack->zeroLineWidth() ? 0
                             : graphic.graphicStyle()    ? graphic.graphicStyle()->lineWidth()
                                                         : 1;
    const double scale = VLDAffineTrans(transform).transformScalar(1) * readSettings.pixelScale;
    const double strokeWidth = scale > 0 ? lineWidth / scale : 0;
    // A gradient or pattern the graphic paints with is laid on its markers as on the graphic.
    const VLDSVGPaintServers servers = paintServers();
    const VLDSVGContextPaintServers contextServers{servers, transform, referenceSize, graphic.bezPath()};
    for (const VLDSVGMarkerPlacement& placement :
         svgMarkerPlacements(set, transform, strokeWidth, readSettings.pixelScale, *path)) {
        // A copy squeezed to nothing (sized by a stroke of no width) draws nothing and is not made.
        if (!placement.content.isInvertible())
            continue;
        std::vector<Ref<VLDGraphic>> copies;
        for (const Ref<VLDGraphic>& member : placement.marker->markerGraphics()) {
            if (graphicsMade >= readSettings.maxGraphics)
                return fail(&svgTooManyGraphicsError);
            Ref<VLDGraphic> copy = svgCopyForPlacement(*member, placement.content);
            copy->transformGraphicAndGradientFill(VLDAffineTrans(placement.content));
            scaleLineWidths(*copy, VLDAffineTrans(placement.content).transformScalar(1));
            if (const Ref<VLDGraphic> painter =
                    applySVGContextPaint(*copy, *member, graphic.graphicStyle().get(), &contextServers))
                copy = svgWithStrokePainter(copy, painter);
            clearCopiedNames(*copy);
            copies.push_back(copy);
            ++graphicsMade;
        }
        if (copies.empty())
            continue;
        Ref<VLDGraphic> made = copies.front();
        if (copies.size() > 1) {
            const Ref<VLDGroup> group = platform::make<VLDGroup>();
            group->setGroupEdit(kGroupEditFixed);
            group->setGroupArray(std::move(copies));
            made = group;
        }
        retagMembers(*made);
        if (placement.clip)
            made = clippedToViewport(made, *placement.clip, placement.clipTransform);
        if (made)
            markerGraphics->push_back(made);
    }
    return true;
}

const VLDSVGPattern* VLDXMLParserDelegate::patternWithID(std::string_view id) const {
    for (const Ref<VLDSVGPattern>& pattern : patterns)
        if (pattern->patternID() == id)
            return pattern.get();
    return nullptr;
}

const VLDSVGPattern* VLDXMLParserDelegate::patternNamed(std::string_view reference) const {
    if (reference.size() < 2 || reference.front() != '#')
        return nullptr;
    const VLDSVGPattern* pattern = patternWithID(reference.substr(1));
    if (!pattern || pattern->patternLink().empty())
        return pattern;
    // A linked pattern is drawn as it stands once its links are followed: made once, on first use.
    Ref<VLDSVGPattern>& followed = linkedPatterns[pattern];
    if (!followed)
        followed = pattern->withLinksFollowed([this](std::string_view id) { return patternWithID(id); });
    return followed.get();
}

bool VLDXMLParserDelegate::endPattern(const Open& open) {
    if (groupStack.empty())
        return svgParseError(&error);
    OpenGroup ended = std::move(groupStack.back());
    groupStack.pop_back();
    const bool popped = popAttributes(open);
    endDefs();
    if (!popped || secondPass)
        return popped;
    const Ref<VLDSVGPattern> pattern = platform::make<VLDSVGPattern>();
    if (!pattern->loadFromAttributes(open.attributes, readSettings.pixelScale, &error))
        return false;
    pattern->setTransformOrigin(definitionTransformOrigin(open.attributes));
    pattern->patternAddGraphics(ended.members);
    if (open.firstOfId)
        patterns.push_back(pattern);
    return true;
}

Ref<VLDSVGMarker> VLDXMLParserDelegate::markerForProperty(std::string_view property) {
    const std::string* value = styleStack->markerProperty(property);
    if (!value || *value == "none")
        return nullptr;
    std::string reference;
    Ref<const platform::ErrorInfo> ignored;
    if (!parseSVGClipPathReference(*value, &reference, &ignored) || reference.size() < 2)
        return nullptr;
    if (const auto found = markerIds.find(reference.substr(1)); found != markerIds.end())
        return Ref<VLDSVGMarker>::retaining(found->second);
    // A marker further down the file is known when the drawing is read again.
    if (!secondPass)
        needsSecondPass = true;
    return nullptr;
}

bool VLDXMLParserDelegate::startGradient(std::string_view name, const Attributes& attributes) {
    openGradient = platform::make<VLDSVGGradient>(name == "linearGradient" ? VLDSVGGradient::Kind::linear
                                                                           : VLDSVGGradient::Kind::radial);
    std::vector<std::string> leftOut;
    openGradient->loadFromAttributes(attributes, readSettings.pixelScale, &leftOut);
    openGradient->setTransformOrigin(definitionTransformOrigin(attributes));
    for (const std::string& attribute : leftOut)
        leaveOut(attribute, *svgAttribute(attributes, attribute));
    return true;
}

VLDSVGStopSurroundings VLDXMLParserDelegate::stopSurroundings() {
    const auto colorOf = [](const std::string* value) -> Ref<const platform::Color> {
        Ref<const platform::Color> color;
        std::string reference;
        Ref<const platform::ErrorInfo> unread;
        if (!value || *value == "inherit" || *value == "currentColor" ||
            !parseSVGPaint(*value, &color, &reference, &unread, 1.0))
            return nullptr;
        return color;
    };
    VLDSVGStopSurroundings surroundings;
    // The gradient's own colour, else the one in force where it stands.
    surroundings.currentColor =
        openElements.empty() ? nullptr : colorOf(ownProperty(openElements.back(), "color"));
    if (!surroundings.currentColor)
        surroundings.currentColor =
            styleStack->svgGraphicStyleWithTransform(AffineTransform())->svgCurrentColor();
    // stop-color is not inherited: "inherit" takes the gradient's own (not along its link), else black.
    if (!openElements.empty())
        surroundings.stopColor = colorOf(ownProperty(openElements.back(), "stop-color"));
    return surroundings;
}

bool VLDXMLParserDelegate::addGradientStop(const Attributes& attributes) {
    VLDSVGGradientStop stop;
    std::vector<std::string> leftOut;
    if (!stop.loadFromAttributes(attributes, stopSurroundings(), &leftOut, &error))
        return abortWithRecordedError();
    for (const std::string& attribute : leftOut)
        if (const std::string* value = svgAttribute(attributes, attribute))
            leaveOut(attribute, *value);
        else
            leaveOut(attribute, "");
    if (openGradient)
        openGradient->addGradientStop(std::move(stop));
    return true;
}

VLDSVGGradient* VLDXMLParserDelegate::gradientNamed(std::string_view reference) const {
    if (reference.size() < 2 || reference.front() != '#')
        return nullptr;
    const auto found = gradientIds.find(std::string(reference.substr(1)));
    return found == gradientIds.end() ? nullptr : found->second;
}

const VLDSVGClipPath* VLDXMLParserDelegate::clipPathNamed(std::string_view reference) const {
    if (reference.size() < 2 || reference.front() != '#')
        return nullptr;
    const auto found = clipPathIds.find(std::string(reference.substr(1)));
    return found == clipPathIds.end() ? nullptr : found->second;
}
