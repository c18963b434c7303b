#include "document/VLDDocument.h"

#include "document/VLDLayer.h"
#include "images/VLDPDFImage.h"
#include "images/VLDSharedData.h"
#include "model/VLDGraphic.h"

#include <cstdint>
#include <limits>

using platform::PlistValue;
using platform::Ref;

namespace {

// Tags that never identify one graphic: unset, and all bits set.
constexpr std::uint32_t kUnsetGraphicTag = 0;
constexpr std::uint32_t kAllBitsGraphicTag = std::numeric_limits<std::uint32_t>::max();
// What a search by tag answers for a graphic that has none to look up.
constexpr std::uint64_t kTagNotFound = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());

} // namespace

std::string VLDDocument::newGraphicTagString(std::uint32_t* tag) const {
    DocumentAppHooks* services = documentAppHooks();
    return services ? services->buildGraphicTagStringSettingTag(tag) : std::string();
}

bool VLDDocument::createTagForGraphic(VLDGraphic& graphic) {
    std::uint32_t tag = graphic.graphicTag();
    std::string tagString = graphic.graphicTagString();
    if (tagString.empty())
        tagString = newGraphicTagString(&tag);
    setTagStringForGraphic(graphic, tag, std::move(tagString));
    return true;
}

bool VLDDocument::isUniqueTag(std::uint32_t tag, const VLDGraphic* skippingGraphic) const {
    if (tag == kUnsetGraphicTag || tag == kAllBitsGraphicTag)
        return false;
    for (const Ref<VLDLayer>& layer : layerList)
        for (const Ref<VLDGraphic>& graphic : layer->layerGraphics())
            if (graphic.get() != skippingGraphic && graphic->matchTag(tag, skippingGraphic))
                return false;
    return true;
}

void VLDDocument::setTagStringForGraphic(VLDGraphic& graphic, std::uint32_t tag, std::string tagString) {
    // Without the application's generator no fresh tag can be had; the graphic keeps what it was given.
    while (!isUniqueTag(tag, &graphic) && documentAppHooks()) {
        std::uint32_t fresh = kUnsetGraphicTag;
        tagString = newGraphicTagString(&fresh);
        tag = fresh;
    }
    graphic.setGraphicTag(tag);
    graphic.setGraphicTagString(std::move(tagString));
}

VLDGraphic* VLDDocument::graphicWithTag(std::uint64_t tag, const std::vector<Ref<VLDGraphic>>& graphics) {
    for (const Ref<VLDGraphic>& graphic : graphics)
        if (VLDGraphic* found = graphic->graphicWithTag(tag))
            return found;
    return nullptr;
}

VLDGraphic* VLDDocument::graphicWithTagString(const std::string& tagString,
                                              const std::vector<Ref<VLDGraphic>>& graphics) {
    for (const Ref<VLDGraphic>& graphic : graphics)
        if (VLDGraphic* found = graphic->graphicWithTagString(tagString))
            return found;
    return nullptr;
}

VLDGraphic* VLDDocument::graphicWithTag(std::uint64_t tag) const {
    if (tag == kUnsetGraphicTag || tag == kTagNotFound)
        return nullptr;
    if (VLDGraphic* found = graphicWithTag(tag, graphicsForSelectionCheckIncludeGuides(true)))
        return found;
    if (VLDGraphic* found = graphicWithTag(tag, graphicsForActiveLayer()))
        return found;
    if (VLDGraphic* found = graphicWithTag(tag, graphicsForOnLayersIncludeGuides(true)))
        return found;
    return graphicWithTag(tag, graphicsForOffLayersIncludeGuides(true));
}

VLDGraphic* VLDDocument::graphicWithTagString(const std::string& tagString) const {
    if (tagString.empty())
        return nullptr;
    if (VLDGraphic* found = graphicWithTagString(tagString, graphicsForSelectionCheckIncludeGuides(true)))
        return found;
    if (VLDGraphic* found = graphicWithTagString(tagString, graphicsForActiveLayer()))
        return found;
    if (VLDGraphic* found = graphicWithTagString(tagString, graphicsForOnLayersIncludeGuides(true)))
        return found;
    return graphicWithTagString(tagString, graphicsForOffLayersIncludeGuides(true));
}

std::string VLDDocument::getDocumentTagString() {
    if (!docTagString)
        setDocumentTagString(newGraphicTagString(nullptr));
    return *docTagString;
}

// Shared data

void VLDDocument::addSharedData(const Ref<VLDSharedData>& record) {
    if (!record)
        return;
    if (!sharedRecords)
        sharedRecords.emplace();
    sharedRecords->push_back(record);
}

VLDSharedData* VLDDocument::sharedDataWithTag(const std::optional<std::string>& tagString) const {
    if (!tagString || !sharedRecords)
        return nullptr;
    for (const Ref<VLDSharedData>& record : *sharedRecords)
        if (record->sharedDataTagString() == *tagString)
            return record.get();
    return nullptr;
}

const std::vector<std::uint8_t>*
VLDDocument::sharedDataDataWithTag(const std::optional<std::string>& tagString) const {
    const VLDSharedData* record = sharedDataWithTag(tagString);
    return record && record->sharedData() ? &*record->sharedData() : nullptr;
}

void VLDDocument::subscribeGraphicWithTag(const std::optional<std::string>& graphicTagString,
                                          const std::optional<std::string>& sharedTagString,
                                          std::vector<std::uint8_t> data) {
    if (VLDSharedData* record = sharedDataWithTag(sharedTagString)) {
        if (graphicTagString)
            record->subscribeGraphicWithTagString(*graphicTagString);
        return;
    }
    std::optional<std::vector<std::string>> subscribers;
    if (graphicTagString)
        subscribers.emplace(1, *graphicTagString);
    addSharedData(platform::make<VLDSharedData>(std::move(data), sharedTagString.value_or(std::string()),
                                                std::move(subscribers)));
}

void VLDDocument::unsubscribeGraphicWithTag(const std::optional<std::string>& graphicTagString,
                                            const std::optional<std::string>& sharedTagString) {
    if (!sharedTagString || !sharedRecords)
        return;
    auto& records = *sharedRecords;
    for (auto it = records.begin(); it != records.end(); ++it) {
        if ((*it)->sharedDataTagString() != *sharedTagString)
            continue;
        if (graphicTagString)
            (*it)->unsubscribeGraphicWithTagString(*graphicTagString);
        if ((*it)->sharedDataClear())
            records.erase(it);
        if (records.empty())
            sharedRecords.reset();
        return;
    }
}

void VLDDocument::loadSharedDataFromArchiveArray(const PlistValue& records) {
    sharedRecords.reset();
    const platform::PlistArray* list = records.asArray();
    if (!list)
        return;
    sharedRecords.emplace();
    for (const PlistValue& record : *list)
        if (record.isDictionary())
            sharedRecords->push_back(VLDSharedData::sharedDataWithPropertyList(record));
}

PlistValue VLDDocument::sharedDataArchiveArray() const {
    if (!sharedRecords)
        return {};
    platform::PlistArray list;
    for (const Ref<VLDSharedData>& record : *sharedRecords)
        list.push_back(record->propertyListRepresentation());
    return PlistValue::array(std::move(list));
}

void VLDDocument::installSharedDataWithArray(const PlistValue& records) {
    const platform::PlistArray* list = records.asArray();
    if (!list)
        return;
    for (const PlistValue& record : *list) {
        if (!record.isDictionary() ||
            sharedDataDataWithTag(std::string(record["SharedDataTag"].stringValue())))
            continue;
        addSharedData(VLDSharedData::sharedDataWithPropertyList(record));
    }
}

void VLDDocument::buildSharedPDFImages() {
    if (!sharedRecords)
        return;
    const Ref<PDFImageList> found = platform::make<PDFImageList>();
    for (const Ref<VLDLayer>& layer : layerList)
        for (const Ref<VLDGraphic>& graphic : layer->layerGraphics())
            graphic->loadPDFImages(found.get());
    // Drawn empty until now: each is drawn again with its page.
    GraphicView* view = graphicView();
    for (const Ref<VLDPDFImage>& image : found->images) {
        image->buildImageFromImageData();
        if (view)
            view->invalidateGraphic(*image);
    }
    sharedRecords.reset();
}
