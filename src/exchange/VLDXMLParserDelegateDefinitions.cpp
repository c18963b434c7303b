// The SVG reader's definitions that are drawn only where something refers to them: markers and
// patterns, read in their own coordinates and kept by id.

#include "exchange/VLDXMLParserDelegate.h"

#include "exchange/svg/reader/VLDSVGMarker.h"
#include "exchange/svg/reader/VLDSVGPattern.h"
#include "foundation/VLDErrorCatalogue.h"
#include "model/VLDGraphic.h"
#include "model/VLDGroup.h"

#include "platform/BezierPath.h"

using platform::Ref;

bool VLDXMLParserDelegate::endMarker(const Open& open) {
    if (groupStack.empty())
        return svgParseError(&error);
    OpenGroup ended = std::move(groupStack.back());
    groupStack.pop_back();
    const bool popped = popAttributes(open);
    endDefs();
    if (!popped || secondPass)
        return popped;
    const Ref<VLDSVGMarker> marker = platform::make<VLDSVGMarker>();
    if (!marker->loadFromAttributes(open.attributes, referenceSize, readSettings.pixelScale, &error))
        return false;
    marker->markerAddGraphics(ended.members);
    if (open.firstOfId)
        markers.push_back(marker);
    return true;
}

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
    if (!pattern->loadFromAttributes(open.attributes, readSettings.pixelScale, &error))
        return false;
    pattern->patternAddGraphics(ended.members);
    if (open.firstOfId)
        patterns.push_back(pattern);
    return true;
}
