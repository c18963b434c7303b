// The SVG reader's definitions that are drawn only where something refers to them: markers and
// patterns, read in their own coordinates and kept by id.

#include "exchange/VLDXMLParserDelegate.h"

#include "attributes/VLDGraphicStyle.h"
#include "exchange/svg/reader/VLDSVGMarker.h"
#include "exchange/svg/reader/VLDSVGPaintServers.h"
#include "exchange/svg/reader/VLDSVGPattern.h"
#include "exchange/svg/reader/VLDSVGPlacedCopy.h"
#include "exchange/svg/reader/VLDSVGStyleStack.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDErrorCatalogue.h"
#include "model/VLDGraphic.h"
#include "model/VLDGroup.h"
#include "model/VLDGroupEdit.h"

#include "platform/BezierPath.h"

using platform::Ref;

// Ends a marker element: the group collecting its content comes off groupStack, the attribute and
// definition states are unwound, and the collected members move into a new VLDSVGMarker. An empty
// stack is a parse error, so each call needs an earlier push.
bool VLDXMLParserDelegate::endMarker(const Open& open) {
    if (groupStack.empty())
        return svgParseError(&error);
    // Moved out before pop_back destroys the entry; its members are still needed below.
    OpenGroup ended = std::move(groupStack.back());
    groupStack.pop_back();
    // The result is held rather than returned at once, so that endDefs runs even when the pop
    // fails.
    const bool popped = popAttributes(open);
    endDefs();
    // A second pass builds nothing here, so a marker is not listed twice.
    if (!popped || secondPass)
        return popped;
    const Ref<VLDSVGMarker> marker = platform::make<VLDSVGMarker>();
    std::vector<std::string> leftOut;
    marker->loadFromAttributes(open.attributes, referenceSize, readSettings.pixelScale, &leftOut);
    for (const std::string& name : leftOut)
        leaveOut(name, *svgAttribute(open.attributes, name));
    marker->markerAddGraphics(ended.members);
    // A marker without the firstOfId flag is still built and its left-out attributes reported, but
    // it is then dropped.
    if (open.firstOfId)
        markers.push_back(marker);
    return true;
}

// Appends at most one graphic per placement to markerGraphics. Without markers or a path it
// succeeds and adds nothing; on failure, graphics from earlier placements stay in the list.
bool VLDXMLParserDelegate::applyMarkers(VLDGraphic& graphic, const platform::BezierPath* markerPath,
                                        std::vector<Ref<VLDGraphic>>* markerGraphics) {
    const VLDSVGMarkerSet set{markerForProperty("marker-start"), markerForProperty("marker-mid"),
                              markerForProperty("marker-end")};
    const Ref<platform::BezierPath> path = markerPath ? markerPath->copy() : graphic.bezPath();
    if (set.empty() || !path)
        return true;
    const platform::AffineTransform& transform = transformStack.back();
    // Markers in stroke-width units scale by the stroke's width in the path's own user units.
    const double lineWidth = styleStack->zeroLineWidth()  ? 0
                             : graphic.graphicStyle() ? graphic.graphicStyle()->lineWidth()
                                                      : 1;
    const double scale = VLDAffineTrans(transform).transformScalar(1) * readSettings.pixelScale;
    // Undoes the transform and pixel scale: if transformScalar gives 2 and pixelScale is 0.8,
    // scale is 1.6, and a line width of 3.2 becomes 2 user units. A scale of zero gives 0 instead
    // of a division by zero.
    const double strokeWidth = scale > 0 ? lineWidth / scale : 0;
    for (const VLDSVGMarkerPlacement& placement :
         svgMarkerPlacements(set, transform, strokeWidth, readSettings.pixelScale, *path)) {
        // A copy squeezed to nothing (sized by a stroke of no width) draws nothing and is not made.
        if (!placement.content.isInvertible())
            continue;
        std::vector<Ref<VLDGraphic>> copies;
        for (const Ref<VLDGraphic>& member : placement.marker->markerGraphics()) {
            // Tested before each copy against the count kept across calls, so the copy that would
            // exceed maxGraphics is never made.
            if (graphicsMade >= readSettings.maxGraphics)
                return fail(&svgParseError);
            const Ref<VLDGraphic> copy = svgCopyForPlacement(*member, placement.content);
            copy->transformGraphicAndGradientFill(VLDAffineTrans(placement.content));
            applySVGContextPaint(*copy, *member, graphic.graphicStyle().get());
            clearCopiedNames(*copy);
            copies.push_back(copy);
            ++graphicsMade;
        }
        if (copies.empty())
            continue;
        Ref<VLDGraphic> made = copies.front();
        // A lone copy stands as itself; several are wrapped in a fixed group, so that clipping and
        // the caller handle one graphic.
        if (copies.size() > 1) {
            const Ref<VLDGroup> group = platform::make<VLDGroup>();
            group->setGroupEdit(kGroupEditFixed);
            group->setGroupArray(std::move(copies));
            made = group;
        }
        retagMembers(*made);
        if (placement.clip)
            made = clippedToViewport(made, *placement.clip, placement.clipTransform);
        // Tested after the clipping step, so a null result adds nothing.
        if (made)
            markerGraphics->push_back(made);
    }
    return true;
}

// Takes a reference of the form "#id" and compares what follows the '#'; a bare "#" or a name
// without it gives null. The first match wins, and the pointer is borrowed from the patterns list.
const VLDSVGPattern* VLDXMLParserDelegate::patternNamed(std::string_view reference) const {
    if (reference.size() < 2 || reference.front() != '#')
        return nullptr;
    for (const Ref<VLDSVGPattern>& pattern : patterns)
        if (pattern->patternID() == reference.substr(1))
            return pattern.get();
    return nullptr;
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
    // Unlike a marker, a pattern can refuse its attributes; the load is given error to fill, and
    // the pattern is not listed.
    if (!pattern->loadFromAttributes(open.attributes, readSettings.pixelScale, &error))
        return false;
    pattern->patternAddGraphics(ended.members);
    if (open.firstOfId)
        patterns.push_back(pattern);
    return true;
}
