#include "model/VLDGraphic.h"

#include <fmt/format.h>

using platform::Point;
using platform::Ref;

namespace {

// The application's tag generator; main thread only.
GraphicTagGenerator& tagGenerator() {
    static GraphicTagGenerator generator;
    return generator;
}

} // namespace

void installGraphicTagGenerator(GraphicTagGenerator generator) {
    tagGenerator() = std::move(generator);
}

std::string buildGraphicTagStringSettingTag(std::uint32_t* tag) {
    return tagGenerator() ? tagGenerator()(tag) : std::string();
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
    std::string made = buildGraphicTagStringSettingTag(&fresh);
    document->setTagStringForGraphic(*this, fresh, std::move(made));
}

void VLDGraphic::loadGraphicTags(std::vector<std::string>* tagStrings) const {
    if (!tagString.empty())
        tagStrings->push_back(tagString);
}

// Debugging descriptions

std::string VLDGraphic::description() const {
    return fmt::format("<{}: {}>\n", className(), static_cast<const void*>(this));
}
