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
#include "text/VLDTextArea.h"
#include "text/VLDTextAreaGlyphMeasures.h"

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
    if (ended.members.size() == 1 && ended.members[0]->asGroup())
        result = ended.members[0];
    else
        ended.group->setGroupArray(std::move(ended.members));
    if (auto* group = result->asGroup())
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
    if (const auto* group = graphic.asGroup())
        for (const Ref<VLDGraphic>& member : group->groupArray())
            count += graphicCount(*member);
    return count;
}

// Where a placed copy was read and where it is placed: the levels of the element placed and of the use.
struct UseDepths {
    std::size_t target = 0;
    std::size_t use = 0;
};

// Gives every graphic of a placed copy the placing element's style where neither its own element nor one
// within the placed element set a value: what the placed element's parents set is the use's to give. The
// style's colours carry the opacity of the use and the groups around it; the colours the copy keeps of its
// own take that opacity too.
void applyUseStyle(VLDGraphic& graphic, const VLDGraphicStyle& style, double opacity, UseDepths depths) {
    if (auto* group = graphic.asGroup()) {
        for (const Ref<VLDGraphic>& member : group->groupArray())
            applyUseStyle(*member, style, opacity, depths);
        return;
    }
    // A text area's style paints its box, which text read from a file leaves bare; its letters carry their
    // own paint.
    if (!graphic.graphicStyle() || graphic.isTextArea())
        return;
    Ref<VLDMutableGraphicStyle> own;
    Ref<VLDSVGGraphicStyle> ownSVG;
    std::uint32_t inherits = VLDSVGGraphicStyle::kInheritAll;
    const auto* svg = dynamic_cast<const VLDSVGGraphicStyle*>(graphic.graphicStyle().get());
    if (svg) {
        ownSVG = svg->copy();
        inherits = ownSVG->inheritOutside(depths.target);
        own = ownSVG;
    } else {
        own = VLDMutableGraphicStyle::withGraphicStyle(*graphic.graphicStyle());
    }
    applySVGGraphicStyle(*own, style);
    // A currentColor paint of a definition that set no colour takes the use's.
    const auto* placing = dynamic_cast<const VLDSVGGraphicStyle*>(&style);
    if (ownSVG && placing)
        ownSVG->takeInheritance(*placing, inherits, depths.use);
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
    auto* group = graphic.asGroup();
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
    const std::string* href = svgLinkAttribute(a);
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
        return fail(&svgTooManyGraphicsError);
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
    } else if (const auto drawn = idRecords.find(href->substr(1));
               drawn != idRecords.end() && drawn->second.parentTransform) {
        // A drawn graphic stands where its parents put it: taken back out of their space first.
        AffineTransform unplaced = *drawn->second.parentTransform;
        if (unplaced.invert()) {
            unplaced.appendTransform(placement);
            placement = unplaced;
        }
    }
    placement.appendTransform(transform);
    Ref<VLDGraphic> copy = svgCopyForPlacement(*target, placement);
    copy->transformGraphicAndGradientFill(VLDAffineTrans(placement));
    giveUseTextSize(*copy, *target, placement);
    const Ref<VLDSVGGraphicStyle> style = styleStack->svgGraphicStyleWithTransform(transform);
    UseDepths depths{.target = 0, .use = styleStack->depth() - 1};
    if (const auto named = idRecords.find(href->substr(1)); named != idRecords.end())
        depths.target = named->second.styleDepth;
    applyUseStyle(*copy, *style, styleStack->elementOpacity(), depths);
    giveUseTextPaint(*copy, *target, *style, depths.target, std::sqrt(std::fabs(placement.determinant())));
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

void VLDXMLParserDelegate::giveUseTextSize(VLDGraphic& copy, const VLDGraphic& target,
                                           const AffineTransform& placement) {
    auto* area = copy.isTextArea() ? static_cast<VLDTextArea*>(&copy) : nullptr;
    const auto inherited = inheritedTextSizes.find(&target);
    if (!area || inherited == inheritedTextSizes.end() || !area->vldContents() ||
        inherited->second.size <= 0 || area->rotationRadians() != 0)
        return;
    const double scale = styleStack->svgFont().pointSize() / inherited->second.size;
    if (!(scale > 0) || scale == 1)
        return;
    // The line grows about the point its anchor stands on, which stays where the use put it.
    const platform::Point anchor = placement.transformPoint(inherited->second.anchor);
    const platform::Point glyph = VLDTextAreaGlyphMeasures(*area).glyphOrigin();
    const platform::Point wanted{anchor.x + (glyph.x - anchor.x) * scale,
                                 anchor.y + (glyph.y - anchor.y) * scale};
    const Ref<platform::MutableAttributedString> text = area->vldContents()->mutableCopy();
    svgScaleTextSizes(*text, scale);
    area->setVLDContents(text);
    platform::Rect box = area->hiddenBounds();
    box.size = {box.size.width * scale, box.size.height * scale};
    area->setHiddenBounds(box);
    const platform::Point scaled = VLDTextAreaGlyphMeasures(*area).glyphOrigin();
    box.origin = {box.origin.x + wanted.x - scaled.x, box.origin.y + wanted.y - scaled.y};
    area->setHiddenBounds(box);
}

void VLDXMLParserDelegate::giveUseTextPaint(VLDGraphic& copy, const VLDGraphic& target,
                                            const VLDSVGGraphicStyle& style, std::size_t targetDepth,
                                            double scale) {
    const auto* group = copy.asGroup();
    const auto* read = target.asGroup();
    if (group && read && group->groupArray().size() == read->groupArray().size()) {
        for (std::size_t i = 0; i < group->groupArray().size(); ++i)
            giveUseTextPaint(*group->groupArray()[i], *read->groupArray()[i], style, targetDepth, scale);
        return;
    }
    auto* area = copy.isTextArea() ? static_cast<VLDTextArea*>(&copy) : nullptr;
    const auto found = definitionTextStyles.find(&target);
    if (!area || found == definitionTextStyles.end() || !area->vldContents() ||
        area->vldContents()->length() == 0)
        return;
    using S = VLDSVGGraphicStyle;
    const Ref<VLDSVGGraphicStyle> painted = found->second->copy();
    const std::uint32_t inherits = painted->inheritOutside(targetDepth);
    constexpr std::uint32_t kPaint =
        S::kInheritFillColor | S::kInheritDrawsFill | S::kInheritLineColor | S::kInheritDrawsLine;
    if ((inherits & kPaint) == 0)
        return;
    // A gradient or pattern the use would give the letters is no colour of theirs: they keep theirs.
    const bool takesFill = (inherits & (S::kInheritFillColor | S::kInheritDrawsFill)) != 0;
    const bool takesStroke = (inherits & (S::kInheritLineColor | S::kInheritDrawsLine)) != 0;
    if ((takesFill && style.drawsFill() && !style.svgStyleURI().empty()) ||
        (takesStroke && style.drawsLine() && !style.svgStrokeURI().empty()))
        return;
    applySVGGraphicStyle(*painted, style);
    // A width of the text's own grows with the copy, as its letters do; the use's is where the use is.
    if (!(inherits & S::kInheritLineWidth))
        painted->setLineWidth(found->second->lineWidth() * scale);
    const Ref<platform::MutableAttributedString> text = area->vldContents()->mutableCopy();
    const platform::TextAttributes& first = text->attributesAtIndex(0);
    const Ref<const platform::Font> font = first.font();
    platform::TextAttributes paint;
    svgSetTextPaint(paint, *painted, font ? font->pointSize() : 0);
    const platform::Range whole = platform::makeRange(0, text->length());
    for (const std::string_view name :
         {platform::kForegroundColorAttributeName, platform::kStrokeColorAttributeName,
          platform::kStrokeWidthAttributeName}) {
        text->removeAttribute(name, whole);
        if (const platform::AttributeValue* value = paint.find(name))
            text->addAttribute(name, *value, whole);
    }
    area->setVLDContents(text);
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
