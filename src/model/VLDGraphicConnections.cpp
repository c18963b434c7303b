/*
 * Gives graphics their tags and tag strings. New strings come from the hooks set with
 * installGraphicTagHooks; while none are installed, buildGraphicTagStringSettingTag returns an
 * empty string and leaves the tag alone. A graphic in a document goes through that document, and
 * one without a document stores the result itself.
 */
#include "model/VLDGraphic.h"

#include "model/GraphicTagHooks.h"

#include "platform/HookSlot.h"

#include <fmt/format.h>

using platform::Point;
using platform::Ref;

namespace {

HookSlot<GraphicTagHooks> tagHooksSlot;

} // namespace

void installGraphicTagHooks(GraphicTagHooks* hooks) {
    tagHooksSlot.install(hooks);
}

std::string buildGraphicTagStringSettingTag(std::uint32_t* tag) {
    GraphicTagHooks* hooks = tagHooksSlot.installed();
    return hooks ? hooks->newGraphicTagString(tag) : std::string();
}

std::vector<platform::Ref<VLDGraphic>>
GraphicDocument::flowAroundGraphicsForText(const VLDGraphic&, const GraphicLayer*,
                                           const platform::Rect&) const {
    return {};
}

bool GraphicDocument::createTagForGraphic(VLDGraphic&) {
    return true;
}

void GraphicDocument::setTagStringForGraphic(VLDGraphic& graphic, std::uint32_t tag, std::string tagString) {
    graphic.setGraphicTag(tag);
    graphic.setGraphicTagString(std::move(tagString));
}

// Tags

const std::string& VLDGraphic::graphicTagStringRequired() {
    if (!tagString.empty())
        return tagString;
    if (!document) {
        // The builder gets the current tag as its starting value and may replace it, so tag and
        // string are stored together from one call.
        std::uint32_t fresh = tag;
        std::string made = buildGraphicTagStringSettingTag(&fresh);
        tag = fresh;
        tagString = std::move(made);
        return tagString;
    }
    document->createTagForGraphic(*this);
    return tagString;
}

bool VLDGraphic::createTagWithDocument(GraphicDocument& graphicDocument) {
    return graphicDocument.createTagForGraphic(*this);
}

void VLDGraphic::makeTagUnique() {
    if (!document)
        return;
    std::uint32_t fresh = 0;
    // Built in its own statement because fresh must be filled before it is passed on, and the
    // arguments of one call have no fixed order of evaluation.
    std::string made = buildGraphicTagStringSettingTag(&fresh);
    document->setTagStringForGraphic(*this, fresh, std::move(made));
}

// A graphic without a tag string adds nothing; none is made for it here.
void VLDGraphic::loadGraphicTags(std::vector<std::string>* tagStrings) const {
    if (!tagString.empty())
        tagStrings->push_back(tagString);
}

// Debugging descriptions

std::string VLDGraphic::description() const {
    return fmt::format("<{}: {}>\n", className(), static_cast<const void*>(this));
}
