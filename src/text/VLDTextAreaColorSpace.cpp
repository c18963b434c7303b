// The text area's side of colour-space conversion: the colours of its text, run by run, and those of its
// tab leaders; the colours of its box are left to the graphic it is drawn as.

#include "text/TextColorSpace.h"
#include "text/VLDTextArea.h"

#include "attributes/VLDTabLeader.h"
#include "attributes/VLDTabs.h"

#include "platform/AttributedString.h"

using platform::Ref;

namespace {

// The order, set by set, has to stay the same from call to call, because mapWithColorDictionaries
// pairs leaders with stored colours by position.
std::vector<Ref<VLDTabLeader>> coloredLeaders(const std::vector<Ref<VLDTabs>>& tabSets) {
    std::vector<Ref<VLDTabLeader>> leaders;
    for (const Ref<VLDTabs>& tabs : tabSets)
        tabs->loadAllColorSpaceTargets(&leaders);
    return leaders;
}

} // namespace

std::optional<std::string> VLDTextArea::vldColorSpaceName() const {
    // Only the text's colours are asked; the tab leaders have no say in the name.
    return textColorSpaceName(*contents);
}

std::optional<std::vector<Ref<const VLDAttributeValue>>>
VLDTextArea::mappedColorDictionariesWithColorSpaceName(std::string_view colorSpaceName) const {
    std::vector<std::vector<platform::PlistValue>> leaders;
    for (const Ref<VLDTabLeader>& leader : coloredLeaders(tabSets))
        leaders.push_back(leader->mappedColorDictionariesWithColorSpaceName(colorSpaceName));
    // Text and leaders travel in one value, so the result has a single element.
    return std::vector<Ref<const VLDAttributeValue>>{platform::make<VLDTextColorList>(
        mappedTextColorDictionaries(*contents, colorSpaceName), std::move(leaders))};
}

// Has the same shape as the mapped result, so mapWithColorDictionaries can take either.
std::vector<Ref<const VLDAttributeValue>> VLDTextArea::unmappedColorDictionaries() const {
    std::vector<std::vector<platform::PlistValue>> leaders;
    for (const Ref<VLDTabLeader>& leader : coloredLeaders(tabSets))
        leaders.push_back(leader->unmappedColorDictionaries());
    return {platform::make<VLDTextColorList>(unmappedTextColorDictionaries(*contents), std::move(leaders))};
}

void VLDTextArea::mapWithColorDictionaries(const std::vector<Ref<const VLDAttributeValue>>& values) {
    for (const Ref<const VLDAttributeValue>& value : values) {
        // Values of another kind, or null ones, are passed over.
        const auto* list = dynamic_cast<const VLDTextColorList*>(value.get());
        if (!list)
            continue;
        swapOldTextContents(contents, attributedStringWithMappedColors(*contents, list->text()));
        const std::vector<Ref<VLDTabLeader>> leaders = coloredLeaders(tabSets);
        // Stops at the shorter list: with three leaders and two stored entries the third keeps its
        // colours.
        for (std::size_t i = 0; i < leaders.size() && i < list->leaders().size(); ++i)
            leaders[i]->mapWithColorDictionaries(list->leaders()[i]);
    }
}
